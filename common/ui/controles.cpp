/*
 * Builds the suite's buttons with their objectName set and their place given in twips through
 * setTwipsGeometry. formButton makes a fixed push button in one call. configuraBotao applies a
 * BotaoForm to any button and touches only what the form sets.
 */
#include "common/ui/controles.h"

#include <QToolButton>

#include "common/ui/geometria.h"

namespace tavelo {

// For example, "Cmd" with index 3 gives "Cmd_3".
QString arrayName(const QString& nome, int indice) { return QStringLiteral("%1_%2").arg(nome).arg(indice); }

QPushButton* formButton(QWidget* pai, const QString& nome, const QString& texto, double esquerda, double topo,
                        double largura, double altura, bool visivel) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  setTwipsGeometry(b, esquerda, topo, largura, altura);
  b->setFocusPolicy(Qt::NoFocus);
  b->setVisible(visivel);
  return b;
}

void configuraBotao(QAbstractButton* b, const QString& nome, const BotaoForm& o) {
  b->setObjectName(nome);
  // An empty text, a null icon or an invalid size means unset, so the button keeps what it already
  // had.
  if (!o.texto.isEmpty()) b->setText(o.texto);
  if (!o.dica.isEmpty()) b->setToolTip(o.dica);
  if (!o.figura.isNull()) b->setIcon(o.figura);
  if (o.tamanhoFigura.isValid()) b->setIconSize(o.tamanhoFigura);
  if (o.lugar) setTwipsGeometry(b, o.lugar->x(), o.lugar->y(), o.lugar->width(), o.lugar->height());
  if (o.semFoco) b->setFocusPolicy(Qt::NoFocus);
  if (auto* t = qobject_cast<QToolButton*>(b); t && o.plano) t->setAutoRaise(true);
  // A button is only ever hidden here: showing a child of a form already on
  // screen is the form's decision.
  if (!o.visivel) b->hide();
}

}  // namespace tavelo
