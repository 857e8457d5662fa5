#include "player/activities/spatial/authoring/campos.h"

#include <algorithm>

#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {

QLabel* rotuloDeCampo(QWidget* pai, const QString& texto, double esquerda, double topo, double largura) {
  auto* l = new QLabel(texto, pai);
  setTwipsGeometry(l, esquerda, topo, largura, 255);
  return l;
}

QLineEdit* caixaDeNome(QWidget* pai, const QString& nome, double esquerda, double topo, double largura) {
  QLineEdit* c = caixaDeTexto(pai, nome, esquerda, topo, largura);
  c->setReadOnly(true);
  c->setContextMenuPolicy(Qt::CustomContextMenu);
  return c;
}

QLineEdit* caixaDeTexto(QWidget* pai, const QString& nome, double esquerda, double topo, double largura) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(nome);
  setTwipsGeometry(c, esquerda, topo, largura, 315);
  return c;
}

QPushButton* botaoDeMenu(QWidget* pai, const QString& nome, double esquerda, double topo) {
  return formButton(pai, nome, QStringLiteral("..."), esquerda, topo, 375, 315);
}

QString nomeMostrado(const QString& arquivo) {
  if (arquivo.isEmpty()) return QString();
  const qsizetype barra =
      std::max(arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/')));
  const QString nome = arquivo.mid(barra + 1);
  const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
  return ponto < 0 ? nome : nome.left(ponto);
}

}  // namespace tavelo::player
