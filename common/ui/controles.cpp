#include "common/ui/controles.h"

#include "common/ui/geometria.h"

namespace tavelo {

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

}  // namespace tavelo
