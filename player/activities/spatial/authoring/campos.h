#pragma once
// The editors' field controls, placed in twips of their frame: labels, boxes
// that show a media file's name (filled only through their menus; a right
// press opens the menu), typed boxes and the buttons that open a field's menu.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace tavelo::player {

class PlayerServices;

QLabel* rotuloDeCampo(QWidget* pai, const QString& texto, double esquerda, double topo, double largura);
QLineEdit* caixaDeNome(QWidget* pai, const QString& nome, double esquerda, double topo, double largura);
QLineEdit* caixaDeTexto(QWidget* pai, const QString& nome, double esquerda, double topo, double largura);
QPushButton* botaoDeMenu(QWidget* pai, const QString& nome, double esquerda, double topo);

// The name a box shows for a media file: without folder and extension.
QString nomeMostrado(const QString& arquivo);

// ---- What the spatial editors (steering game and path) share ----------------
// A media row of the options frame: its label, its name box and the button of
// its menu, stored where c and b point.
struct LinhaDeCampo {
  const char* rotulo;
  const char* caixa;
  const char* botao;
  QLineEdit** c;
  QPushButton** b;
};
// The rows from the frame's top down, 390 twips apart, the label at left 3720,
// the box at 5220 and the button at 7080; returns the top of the next row.
double linhasDeCampo(QWidget* frame, std::initializer_list<LinhaDeCampo> linhas);
// A choice row at the top a row would have: its label and its list.
QComboBox* escolhaDeCampo(QWidget* frame, const QString& rotulo, const QString& nome, double topo,
                          const QStringList& itens);

// Arrays of controls numbered 1 to n (index 0 unused).
template <class... Vetores>
void numeraDe1(int n, Vetores&... vetores) {
  (vetores.resize(n + 1), ...);
}

// The arrays of the piece frames' shared fields, 1 to 6.
struct CamposDasPecas {
  QVector<QLineEdit*>& figura;
  QVector<QPushButton*>& botaoFigura;
  QVector<QLineEdit*>& som;
  QVector<QPushButton*>& botaoSom;
  QVector<QLineEdit*>& tempo;
};
// Places the six piece frames side by side at a top and height and gives each
// its figure and sound rows and its time box labelled rotuloTempo: the boxes
// Txt_<figura>_k and Txt_<som>_k with their buttons Cmd_<figura>_k and
// Cmd_<som>_k, and Txt_Velocidade_k, stored at k in the arrays.
void criaCamposDasPecas(const QVector<QGroupBox*>& frames, double topo, double altura, const QString& figura,
                        const QString& som, const QString& rotuloTempo, const CamposDasPecas& campos);

// Opens *menu on a press of a piece's button, or on a right press of its name
// box, making piece k the editor's current one (*atual) first.
void abreMenuDaPeca(QPushButton* botao, int* atual, int k, QMenu* const* menu);
void abreMenuDaPeca(QLineEdit* caixa, int* atual, int k, QMenu* const* menu);

// The picture a name box names, as the core finds it: null for no name or no file.
QPixmap figuraDoNome(PlayerServices& s, const QString& nome);
// Shows that picture in a label, or nothing.
void mostraFiguraDoNome(QLabel* onde, PlayerServices& s, const QString& nome);

// The lesson's own fields, as item 1 holds them: the background and final
// figures, the start and end sounds, and whether the sound goes on.
struct CamposDaLicao {
  QLineEdit* fundo;
  QLineEdit* final;
  QLineEdit* somInicial;
  QLineEdit* somFinal;
  QComboBox* somContinuo;
};
void preencheCamposDaLicao(const CamposDaLicao& c, PlayerServices& s);

}  // namespace tavelo::player
