#pragma once
// The editors' field controls, placed in twips of their frame: labels, boxes
// that show a media file's name (filled only through their menus; a right
// press opens the menu), typed boxes and the buttons that open a field's menu.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace tavelo::player {

QLabel* rotuloDeCampo(QWidget* pai, const QString& texto, double esquerda, double topo, double largura);
QLineEdit* caixaDeNome(QWidget* pai, const QString& nome, double esquerda, double topo, double largura);
QLineEdit* caixaDeTexto(QWidget* pai, const QString& nome, double esquerda, double topo, double largura);
QPushButton* botaoDeMenu(QWidget* pai, const QString& nome, double esquerda, double topo);

// The name a box shows for a media file: without folder and extension.
QString nomeMostrado(const QString& arquivo);

}  // namespace tavelo::player
