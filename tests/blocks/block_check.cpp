/*
 * Gives the block parser's fuzz checks three things. A fixed list of seed texts, a single random
 * edit drawn from marker and key fragments, and a checker that parses a text and returns a message
 * for the first property broken. The checker parses twice and compares. It also counts the "[ROT<"
 * markers itself, tests lesson codes, looks codes up with BuscaAulaCodigo and finally runs
 * DicaBloco on parts of the text. Each check returns early, so only the first failure is reported.
 */
#include "tests/blocks/block_check.h"

#include "blocks/core/blocos.h"

namespace tavelo::blocks::test {

// The seeds range from a full block with two scripts to headers with no bodies, a cut-off marker,
// an empty name with a negative code, a doubled lesson header, only the caption and objective, and
// the empty string.
QStringList blockSeeds() {
  return {
      QStringLiteral(
          "<TM>Março</TM>\r\n<OBJ>Contar</OBJ>\r\n[ROT<1>]\r\nNomeRot =Somas\r\nCODROT:4001\r\nFIG:bola\r\n"
          "SOM:\r\n<DESC> Somar </DESC>\r\n[<1>1]\r\nNome =Um\r\nLinha =(1,1)2610<SPÇ>1<SPÇ><PÇ><VAA>(1)<VOA>"
          "<TA>ATENÇÃO\r\n\tTipo = Ruvo\tJogo = j.htm;Jogo#\r\n[<1>2]\r\nNome =Dois\r\nLinha =99\r\n"
          "\tTipo = Calc\r\n[ROT<2>]\r\nNomeRot =CALC\r\nCODROT:7\r\n[<2>1]\r\nLinha =(1,1)2610<SPÇ>\r\n"
          "\tTipo = Calculadora\r\n"),
      QStringLiteral("[ROT<1>][ROT<2>][<1>1]\r\n[<2>1]\r\n[ROT<"),
      QStringLiteral("[ROT<3>]\r\nNomeRot =\r\nCODROT:-5\r\n[<3>1]\r\nTipo = \r\n[<3>1]\r\n[<3>2"),
      QStringLiteral("<TM></TM><OBJ>"),
      QString(),
  };
}

QString mutateBlockText(const QString& text, QRandomGenerator& rng) {
  static const QStringList pieces = {"[ROT<1>]",
                                     "[ROT<2>]",
                                     "[ROT<",
                                     "[<1>1]\r\n",
                                     "[<1>2]\r\n",
                                     "[<2>1]\r\n",
                                     "[<1>",
                                     "\r\n",
                                     "\t",
                                     "#",
                                     "NomeRot =",
                                     "CODROT:",
                                     "CODROT:99999999999",
                                     "FIG:",
                                     "<DESC>",
                                     "</DESC>",
                                     "Nome =",
                                     "Linha =",
                                     "\tTipo = ",
                                     "Jogo = ",
                                     "<SPÇ>",
                                     ")",
                                     "(1,1)",
                                     "<TM>",
                                     "</TM>",
                                     "<OBJ>",
                                     "CALC",
                                     "2610",
                                     "\x01\xff"};
  QString t = text;
  // The edit position runs from 0 to the text's length inclusive, so an edit can land at the very
  // end; an empty text always edits at 0.
  const qsizetype pos = t.isEmpty() ? 0 : qsizetype(rng.bounded(int(t.size()) + 1));
  // Six kinds of edit: insert a fragment, cut, duplicate, insert junk, rotate, and (case 5, the
  // default) replace one character with a fragment.
  switch (rng.bounded(6)) {
    case 0: t.insert(pos, pieces.at(int(rng.bounded(int(pieces.size()))))); break;
    // Cutting past the end removes only what is left of the text.
    case 1: t.remove(pos, qsizetype(rng.bounded(1, 40))); break;
    // The copy is up to 199 characters starting at the position, shorter near the end.
    case 2: t.insert(pos, t.mid(pos, qsizetype(rng.bounded(1, 200)))); break;
    case 3: {
      QString junk;
      // Between 1 and 15 random UTF-16 units, never zero, which can include unpaired surrogates.
      for (int i = int(rng.bounded(1, 16)); i > 0; --i) junk += QChar(char16_t(rng.bounded(1, 0xFFFF)));
      t.insert(pos, junk);
      break;
    }
    // Rotation: the part from the position moves to the front, so "abcd" at 1 becomes "bcda".
    case 4: t = t.mid(pos) + t.left(pos); break;
    default: t.replace(pos, 1, pieces.at(int(rng.bounded(int(pieces.size()))))); break;
  }
  return t;
}

QString checkBlockText(const QString& text) {
  const QList<RegRoteiro> r = parseRoteiros(text);
  int markers = 0;
  // The search restarts five characters on, the marker's length, so "[ROT<1>][ROT<2>]" counts 2
  // and the parse must give 3 entries.
  for (qsizetype i = text.indexOf(QStringLiteral("[ROT<")); i >= 0;
       i = text.indexOf(QStringLiteral("[ROT<"), i + 5))
    ++markers;
  if (r.size() != markers + 1)
    return QStringLiteral("%1 scripts for %2 markers").arg(r.size() - 1).arg(markers);
  // Entry 0 is a placeholder and must hold neither a name nor lessons, whatever the text.
  if (!r.front().nome.isEmpty() || !r.front().aulas.isEmpty()) return QStringLiteral("entry 0 is not empty");
  // Parsing the same text again must give the same names, codes and lesson counts for every
  // script.
  const QList<RegRoteiro> again = parseRoteiros(text);
  for (int i = 0; i < r.size(); ++i) {
    if (again[i].nome != r[i].nome || again[i].codigo != r[i].codigo ||
        again[i].aulas.size() != r[i].aulas.size())
      return QStringLiteral("a second parse differs at script %1").arg(i);
    for (int j = 0; j < r[i].aulas.size(); ++j) {
      bool ok = false;
      r[i].aulas[j].codigo.toLongLong(&ok);
      // A lesson's code may be empty, but a code that is present must read as a number; lesson 0
      // of each script is exempt.
      if (j > 0 && !r[i].aulas[j].codigo.isEmpty() && !ok)
        return QStringLiteral("lesson %1.%2 has the code \"%3\"").arg(i).arg(j).arg(r[i].aulas[j].codigo);
    }
  }
  if (r.size() > 1) {
    const RegRoteiro& ultimo = r.back();
    for (int j = 1; j < ultimo.aulas.size(); ++j) {
      // Each lesson code of the last script is looked up across all scripts; the text found must
      // hold "<TIPO>".
      const QString achado = BuscaAulaCodigo(r, ultimo.aulas[j].codigo);
      if (!achado.endsWith(QStringLiteral("<TIPO>")) && !achado.contains(QStringLiteral("<TIPO>")))
        return QStringLiteral("lesson code %1 of the last script is not found").arg(ultimo.aulas[j].codigo);
    }
  }
  // The hint is built only to run DicaBloco on this text, with a subject from its first two
  // characters and the objective between "<OBJ>" and "</OBJ>"; its result is discarded.
  DicaBloco({RegBloco{1, NomeDisciplina(text.left(2)), QString(), textoEntre(text, "<OBJ>", "</OBJ>")}},
            text.left(20), 1);
  // Empty means every check held.
  return QString();
}

}  // namespace tavelo::blocks::test
