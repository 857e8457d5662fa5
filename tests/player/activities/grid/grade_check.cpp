/*
 * Gives the grid fuzz target and the random-text test their seed lessons, a mutation step and the
 * check itself. The check parses a lesson text and runs the marker engine twice, as a start and
 * then a restart. The engine uses a fixed number generator and a fixed clock, so a failing text
 * fails again on the next run. The same items then fill and are judged in a cell model in modes 1
 * to 6, and a few keys are sent to each. Texts that do not parse, or whose grid is too large,
 * return empty, as a pass.
 */
#include "grade_check.h"

#include "common/lesson/estr_peca.h"
#include "player/activities/grid/celulas.h"
#include "player/activities/grid/marcadores.h"
#include "player/core/activity_contract.h"

namespace tavelo::player::grade::test {

namespace {

// A small fixed generator: the same text always draws the same numbers.
class Congruente : public Sorteio {
 public:
  // Resets to the same seed as the field's initial value, so every Randomize restarts the same
  // sequence.
  void Randomize() override { estado_ = 12345; }
  double Rnd() override {
    // A linear congruential step: quint32 arithmetic wraps, so the update is taken modulo 2^32.
    estado_ = estado_ * 1103515245u + 12345u;
    // Shifting by 8 keeps 24 bits (at most 16777215); dividing by 2^24 puts every draw in [0, 1).
    return (estado_ >> 8) / 16777216.0;
  }

 private:
  quint32 estado_ = 12345;
};

// Piece 1 holds the size header ("10/12" by default) and each item becomes a later piece, under
// one mode entry (activity 1, mode 2).
QString licao(const QStringList& itens, const QString& tamanho = QStringLiteral("10/12")) {
  lesson::Aula a;
  // One row more than there are items, for the size header in row 1.
  a.Pecas.redim(static_cast<int>(itens.size()) + 1, 1);
  a.Pecas(1, 1).Texto = tamanho;
  for (int k = 0; k < itens.size(); ++k) a.Pecas(k + 2, 1).Texto = itens[k];
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 2;
  a.Opcoes.redim(1);
  return a.Monta_TextoAula();
}

}  // namespace

QStringList gradeSeeds() {
  return {
      licao({"C!ASA$23$2", "LA$14$1", "U^S!$1$2"}),
      licao({"<RND>1$16$2", "<OP+>1$26$2", "<RND>1$28$2", "<RES>1$52$2", "<D1U>1$74$2", "<D2U>1$76$2",
             "<REU>1$79$2", "<D1D>1$97$2", "<D2D>1$100$2", "<RED>1$103$2"}),
      licao({"<RNC>1$2$2", "<OPER/>1$12$2", "<RN1>1$22$2", "<RES>1$32$2", "<RR>1$42$2", "<RC1>1$50$2"}),
      licao({"<RNM>2$2$2", "<OP->2$12$2", "<RD3>2$22$2", "<RES>2$32$2", "<REM>2$40$2", "<D1M>2$50$2"}),
      licao({"<HOR>$1$2", "<V12;irei;vou;fui>$41$2", "<CHOR8>$60$2", "<FI0>1$70$2", "<OP/>1$80$2",
             "<RN0>1$90$2", "<RES>1$100$2"}),
      licao({"!4!7+12$1$2", "<OP*>$5$2"}, QStringLiteral("20/30")),
  };
}

QString mutateGrade(const QString& texto, QRandomGenerator& rng) {
  static const QStringList pedacos = {"<RND>", "<RN0>", "<OP/>", "<OP+>", "<RES>", "<REU>", "<RED>",
                                      "<D1U>", "<D2D>", "<RC1>", "<RR>",  "<HOR>", "<V",    "<CHOR",
                                      "<FI",   "$",     "!",     "^",     "<",     ">",     "%",
                                      "0",     "1",     "99999", "-7",    "32767", "<SPÇ>", "<PÇ>",
                                      ";",     "/",     "<VAA>", "<TA>",  "<OP>",  "\t"};
  QString t = texto;
  // The position may equal the length, so text can be inserted at the very end; an empty text
  // always edits at 0.
  const int p = t.isEmpty() ? 0 : int(rng.bounded(t.size() + 1));
  switch (rng.bounded(4)) {
    case 0: t.insert(p, pedacos.at(int(rng.bounded(pedacos.size())))); break;
    case 1: t.insert(p, QString::number(rng.bounded(200))); break;
    // Removes 1 to 11 characters; QString::remove clips a span that runs past the end.
    case 2: t.remove(p, int(rng.bounded(1, 12))); break;
    // Doubles a span of 1 to 39 characters starting at p; mid clips it to what is left of the
    // text.
    default: t.insert(p, t.mid(p, int(rng.bounded(1, 40)))); break;
  }
  return t;
}

QString checkGradeText(const QString& texto) {
  lesson::Aula a;
  QString t = texto;
  // A text that is refused, or whose pieces lack column 1, is not this check's concern, so it
  // passes.
  if (!a.Le_TextoAula(t).accepted || !a.Pecas.isDimensioned() || a.Pecas.ubound(2) < 1 ||
      a.Pecas.lbound(2) > 1)
    return QString();
  MotorMarcadores motor;
  Congruente sorteio;
  QDateTime hora;
  MotorMarcadores::Ambiente amb;
  amb.sorteio = &sorteio;
  // A fixed "now", so a clock marker reads the same time on every run.
  amb.agora = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 35)); };
  // The marked time lives in this local and is shared by both engine runs, so the restart reads
  // what the start wrote.
  amb.horaMarcada = [&] { return hora; };
  amb.setHoraMarcada = [&](const QDateTime& h) { hora = h; };
  for (int vez = 0; vez < 2; ++vez) {
    // Each run starts from a table holding one blank operation, so the size check below sees only
    // that run's growth.
    motor.Operacoes.assign(1, Operacao{});
    motor.Acerta_Numeros(a.Pecas, amb);
    if (motor.Operacoes.empty() || motor.Operacoes.size() > 32768)
      return QStringLiteral("operation table out of range");
  }
  const Tamanho tam = tamanhoDoCabecalho(Texto_Peca(a.Pecas, 1, 1));
  // The product is taken in 64 bits, so a header such as 65536/65536 cannot overflow int; grids
  // above MaxCelulas are skipped.
  if (qint64(tam.linhas) * tam.colunas > MaxCelulas) return QString();
  QStringList itens;
  for (int k = 2; k <= a.Pecas.ubound(1); ++k) itens << Texto_Peca(a.Pecas, k, 1);
  for (int modo = 1; modo <= 6; ++modo) {
    ModeloCelulas m;
    m.reinicia();
    // Mode 6 alone passes true and alone lays lines before the items are filled.
    m.setPapel(modo == 6, modo);
    m.dimensiona(Geometria(tam.linhas, tam.colunas, LarguraNormal));
    if (modo == 6) m.colocaLinhas();
    for (const QString& item : itens) m.preencheItem(item);
    // Items whose cell or length reach past the grid must not create cells beyond Celulas().
    if (m.maiorCriada() > m.Celulas()) return QStringLiteral("a cell outside the grid was made");
    const int erradas = m.confere(itens);
    if (erradas < 0) return QStringLiteral("negative count");
    // Typed letters and a digit, then the Windows key codes for the arrows, Backspace, Delete and
    // Enter.
    for (QChar c : QStringLiteral("ab1")) m.Form_KeyPress(c);
    for (int codigo : {37, 38, 39, 40, 8, 46, 13}) m.Form_KeyDown(codigo);
  }
  return QString();
}

}  // namespace tavelo::player::grade::test
