/*
 * Tests that any text read as a drawing comes out within the object limit and rewrites stably, and
 * that the same text read as options or a games reply yields no unkeyed item and no visible entry
 * without a file. It also supplies seed texts and one random edit per call for fuzzing.
 * checkDrawingText reads the text, then writes and reads it twice, comparing the last two drawings
 * with compara and perto.
 */
#include "texto_desenho_check.h"

#include <cmath>

#include "common/util/games_reply.h"
#include "drawing/core/command_line.h"
#include "drawing/core/model/texto_desenho.h"

namespace tavelo::drawing {
namespace {

// Exact equality, or a gap within 1e-6 of a's magnitude, floored at 1.0. For a=450 the allowed gap
// is 4.5e-4, so 450.0004 matches; near zero the allowed gap is an absolute 1e-6.
bool perto(float a, float b) {
  return a == b || std::abs(double(a) - double(b)) <= 1e-6 * std::max(1.0, std::abs(double(a)));
}

QString compara(const Desenho& a, const Desenho& b) {
  if (!(a.cabecalho == b.cabecalho)) return QStringLiteral("header differs");
  if (a.AtividadesModos != b.AtividadesModos || a.Atividade != b.Atividade || a.ModoAtual != b.ModoAtual)
    return QStringLiteral("activity or mode differs");
  if (a.Carimbos != b.Carimbos) return QStringLiteral("stamps differ");
  if (a.Cores != b.Cores) return QStringLiteral("palette differs");
  if (a.Objetos.size() != b.Objetos.size()) return QStringLiteral("object count differs");
  for (qsizetype i = 0; i < a.Objetos.size(); ++i) {
    // Copies, so that the coordinates can be cleared without touching the drawings.
    ObjetoAula x = a.Objetos[i], y = b.Objetos[i];
    if (!perto(x.OB_X1, y.OB_X1) || !perto(x.OB_X2, y.OB_X2) || !perto(x.OB_Y1, y.OB_Y1) ||
        !perto(x.OB_Y2, y.OB_Y2))
      return QStringLiteral("coordinates of object %1 differ").arg(i);
    // With the coordinates already matched within tolerance, zeroing them on both copies lets ==
    // judge only the remaining fields.
    x.OB_X1 = x.OB_X2 = x.OB_Y1 = x.OB_Y2 = y.OB_X1 = y.OB_X2 = y.OB_Y1 = y.OB_Y2 = 0;
    if (!(x == y)) return QStringLiteral("object %1 differs").arg(i);
  }
  return QString();
}

}  // namespace

QString checkDrawingText(const QString& text) {
  Desenho primeiro;
  const int fora = Le_Texto_Desenho(text, primeiro);
  // The kept objects are checked against kMaxObjetos before the count the reader reports as left
  // out.
  if (limite(primeiro.Objetos) > kMaxObjetos) return QStringLiteral("more than 200 objects kept");
  if (fora < 0) return QStringLiteral("a negative count of objects left out");
  Desenho segundo;
  // The second and third readings are compared, not the first and second: a raw text may read
  // differently from its written form, but a written drawing must read back the same.
  Le_Texto_Desenho(Monta_Texto_Desenho(primeiro), segundo);
  Desenho terceiro;
  Le_Texto_Desenho(Monta_Texto_Desenho(segundo), terceiro);
  const QString diferenca = compara(segundo, terceiro);
  return diferenca.isEmpty() ? QString() : QStringLiteral("not stable after writing: ") + diferenca;
}

QString checkOptionsAndGamesReply(const QString& text) {
  for (const ItemOpcao& item : itensOpcoes(text))
    if (item.chave.isEmpty()) return QStringLiteral("an option item without a key");
  EstadoEditor estado;
  LeParametros(text, estado);
  if (estado.AulaBase != 0 && estado.CodigoAula == 0) return QStringLiteral("a base lesson without a lesson");
  const std::optional<GameEntry> jogo = parseGamesReply(text);
  // Only a visible entry must name a file.
  if (jogo && jogo->visible && jogo->file.isEmpty()) return QStringLiteral("a games button without a file");
  return QString();
}

QStringList drawingTextSeeds() {
  return {
      QString(),
      QStringLiteral("/cfg:/home/ana/RUVO_CNF.TXT /Hook: /AU:9101 /al:7 /AM:c:\\m\\x.mar /NA:casa /user:"),
      QStringLiteral("9007#casa.htm;Jogo da casa;Desenhe\r\noutro;Outro"),
      QStringLiteral("2<A>1<M>0<D>0<D>0<D><D><D><DS><CR>"),
      QStringLiteral(
          "2<A>1<M>11<D>007<D>255<D>CASA<D>SINO<D>Uma casa<DS>"
          "4<O>0<O>0<O>255<O>Casa;14.25<O><O>False<O>Texto<O>1<O>1<O><O>9<O>450<O>520.5<O>465<O>535<OB>"
          "0<O>0<O>0<O>0<O><O><O>False<O><O>0<O>0<O><O>0<O>0<O>0<O>0<O>0<OB>"
          "1<O>13<O>0<O>16777215<O><O>TRIAN01C<O>True<O><O>2<O>3<O><O>7<O>1,5<O>2,5<O>3<O>4<OB>"
          "<CR>BOLA<C>1<CR>CASA<C>12<CR>"),
  };
}

QString mutateDrawingText(const QString& text, QRandomGenerator& rng) {
  static const QStringList pecas = {"/AU:",        "/al:", " /",   ":",    "#",   "\r\n", "<A>", "<M>", "<D>",
                                    "<DS>",        "<O>",  "<OB>", "<CR>", "<C>", ",",    ".",   "-",   "1e9",
                                    "99999999999", "True", "x",    ";",    "é",   "<",    ">",   "0"};
  QString t = text;
  // The position runs from 0 to the size inclusive, so an insert can also append at the end.
  const int pos = t.isEmpty() ? 0 : int(rng.bounded(t.size() + 1));
  switch (rng.bounded(4)) {
    case 0: t.insert(pos, pecas.at(int(rng.bounded(pecas.size())))); break;
    case 1: t.remove(pos, int(rng.bounded(1, 6))); break;
    // Copies a piece of 1 to 39 characters from a random place in the text itself.
    case 2: t.insert(pos, t.mid(int(rng.bounded(t.size() + 1)), int(rng.bounded(1, 40)))); break;
    // One character with a code from 1 to 0x2FE.
    default: t.insert(pos, QChar(ushort(rng.bounded(1, 0x2FF)))); break;
  }
  return t;
}

}  // namespace tavelo::drawing
