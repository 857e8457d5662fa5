/*
 * Holds the conditioning activity's rules over the items' texts, with no form involved: it maps a
 * typed character to an item, finds which items can be answered at all, builds the operator's list
 * lines, and judges a key by mode.
 */
#include "player/activities/conditioning/regras_condicionamento.h"

#include "common/util/text_routines.h"

namespace tavelo::player {

int RegrasCondicionamento::itemDaTecla(QChar c, const QStringList& textos) {
  for (int k = 0; k < textos.size(); ++k) {
    if (textos[k].contains(c, Qt::CaseSensitive)) return k + 1;
  }
  return 0;
}

QList<int> RegrasCondicionamento::itensRespondiveis(const QStringList& textos) {
  QList<int> itens;
  for (qsizetype k = 0; k < textos.size(); ++k) {
    for (const QChar c : textos[k]) {
      // An item counts as answerable only if one of its own characters maps back to it; with texts
      // "ab" and "b", item 2 never does, because "b" is found first in item 1.
      if (itemDaTecla(c, textos) == k + 1) {
        itens << static_cast<int>(k + 1);
        break;
      }
    }
  }
  return itens;
}

QString RegrasCondicionamento::linhaDaLista(const QString& texto, const QString& listaAula, int k) {
  const QString campo = Campo_Texto(listaAula, k, QStringLiteral(";"));
  return texto + QStringLiteral(" - ") + Campo_Texto(campo, 2, QStringLiteral("="));
}

RegrasCondicionamento::Efeito RegrasCondicionamento::julga(int modo, int esperado, int item) {
  if (modo == 1) return item > 0 ? Efeito::Apresenta : Efeito::Nada;
  if (modo == 2 && esperado > 0) return item == esperado ? Efeito::Certo : Efeito::Errado;
  return Efeito::Nada;
}

}  // namespace tavelo::player
