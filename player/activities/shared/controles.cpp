#include "player/activities/shared/controles.h"

#include "player/activities/shared/geometria.h"

namespace tavelo::player {

ImagemClicavel* formImage(QWidget* pai, const QString& nome, double esquerda, double topo, double largura,
                          double altura, bool esticada) {
  auto* i = new ImagemClicavel(pai);
  i->setObjectName(nome);
  setTwipsGeometry(i, esquerda, topo, largura, altura);
  i->setStretch(esticada);
  return i;
}

FaixaBotoes formStrip(QWidget* forma, double esquerda, double topo, double largura, double altura,
                      const QString& memoria) {
  FaixaBotoes f;
  f.Fr_Ctr = new QWidget(forma);
  f.Fr_Ctr->setObjectName(QStringLiteral("Fr_Ctr"));
  setTwipsGeometry(f.Fr_Ctr, esquerda, topo, largura, altura);
  f.Limpa = formButton(f.Fr_Ctr, QStringLiteral("Limpa"), QStringLiteral("ESC: Limpa"), 240, 0, 1215, altura,
                       false);
  f.Memoria = formButton(f.Fr_Ctr, memoria, QStringLiteral("[ ]: Memória"), 3840, 0, 1215, altura, false);
  f.Help = formButton(f.Fr_Ctr, QStringLiteral("Help"), QStringLiteral("F1: Explica"), 7440, 0, 1215, altura,
                      false);
  f.Ok = formButton(f.Fr_Ctr, QStringLiteral("Ok"), QStringLiteral("Enter: Pronto"), 10440, 0, 1215, altura,
                    false);
  return f;
}

}  // namespace tavelo::player
