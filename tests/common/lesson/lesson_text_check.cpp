/*
 * Supports a randomized check of lesson texts with four parts: seed texts, a mutation step that
 * draws from the format's tags and awkward numbers, a property check on one text, and a driver
 * that feeds edited seeds and random byte moves to a caller's check. checkLessonText first cuts
 * the text, then reads it into an Aula, writes it with the checked writer and reads the result
 * back; it returns the first broken property as a message. firstProblemOfEditedLessons seeds its
 * generator through sementeDoTeste so that a failing round repeats, and it reports the offending
 * text along with what nomeDaSemente gives for the seed.
 */
#include "lesson_text_check.h"

#include "common/lesson/estr_peca.h"
#include "common/lesson/formato_aula.h"
#include "common/lesson/marcas_texto.h"
#include "tests/support/random_seed.h"
#include "tests/support/text_mutation.h"

namespace tavelo::lesson {

// The seeds run from a full lesson with a code, text after VETPECA, two modes, an option and a
// command, through the zero-sized lesson, one piece, and bare tags without counts, down to the
// empty string.
QStringList lessonTextSeeds() {
  return {
      QStringLiteral(
          "7<CODAULA>(2,2) 7<SPÇ>1<SPÇ>1<SPÇ>1<SPÇ>2<SPÇ>3<SPÇ>4<SPÇ>op<SPÇ>Texto<SPÇ>1/2&3/4<SPÇ>f.gif"
          "<SPÇ>s.wav<SPÇ>anim<SPÇ>0<PÇ><PÇ>7<SPÇ>2<SPÇ>2<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>B<SPÇ><SPÇ>"
          "<SPÇ><SPÇ><SPÇ>-1<PÇ><VETPECA>x<VAA>(2) 7\t1\t2\t3\t-1\t0\tTrue\t5<MD>7\t5\t1\t1\t0\t0\t0\t<MD>"
          "<VOA>(2)7\t0\t2\t\t1\t2\tSim\tAula\tf.gif\t0<OP><VCM>7\tSair\t9<CM>"),
      QStringLiteral("(0,0) <VAA>(0) <VOA>(0)"),
      QStringLiteral(
          "(1,1) 1<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>x<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ><VAA>(1) "
          "1\t1\t1\t1\t1\t1\t1\t1<MD><VOA>(1)1\t0\t1\t\t0\t0\tT\tN\tF\t0<OP>"),
      QStringLiteral("<VAA><VOA>"),
      QString(),
  };
}

QString mutateLessonText(const QString& text, QRandomGenerator& rng) {
  // Every tag of the format, plus bounds punctuation, numbers such as 32768 and 1e400 that do not
  // fit the reader's widths, a half for rounding, letters and a non-ASCII character.
  static const QStringList pieces = {
      QStringLiteral("<CODAULA>"), QStringLiteral("<VETPECA>"), QStringLiteral("<SPÇ>"),
      QStringLiteral("<PÇ>"),      QStringLiteral("<VAA>"),     QStringLiteral("<MD>"),
      QStringLiteral("<VOA>"),     QStringLiteral("<OP>"),      QStringLiteral("<VCM>"),
      QStringLiteral("<CM>"),      QStringLiteral("\t"),        QStringLiteral("("),
      QStringLiteral(")"),         QStringLiteral(","),         QStringLiteral("0"),
      QStringLiteral("-1"),        QStringLiteral("32768"),     QStringLiteral("1e400"),
      QStringLiteral("2.5"),       QStringLiteral("abc"),       QStringLiteral("99999999999"),
      QStringLiteral("21,10"),     QStringLiteral(" "),         QStringLiteral("ç")};
  return tavelo::test::mutateWithPieces(text, rng, pieces, 40);
}

QString checkLessonText(const QString& text) {
  // Every section the cutter gives is a part of the text.
  const SecoesAula secoes = Corta_TextoAula(text);
  // Each cut section must occur as a substring of the text. An empty section always passes,
  // because contains on an empty string is true.
  for (const QString* secao : {&secoes.limites, &secoes.pecas, &secoes.contagemModos, &secoes.modos,
                               &secoes.contagemOpcoes, &secoes.opcoes, &secoes.comandos})
    if (!text.contains(*secao)) return QStringLiteral("a section that is not part of the text");
  Aula a;
  QString t = text;
  const ReadReport first = a.Le_TextoAula(t);
  // A rejection passes only if it gives a reason and the Aula still equals a default one.
  if (!first.accepted) {
    if (first.reason.isEmpty()) return QStringLiteral("rejected without a reason");
    if (!(a == Aula{})) return QStringLiteral("a rejected text changed the lesson");
    return {};
  }
  // An accepted text must give pieces indexed from 1 in both dimensions and at least one mode and
  // one option.
  if (!a.Pecas.isDimensioned() || a.Pecas.lbound(1) != 1 || a.Pecas.lbound(2) != 1)
    return QStringLiteral("pieces not dimensioned from 1");
  if (a.Modos.ubound() < 1 || a.Opcoes.ubound() < 1) return QStringLiteral("modes or options missing");

  // A field holding one of the text's own marks cannot travel: the checked
  // writer refuses such a lesson, naming the field and what it holds.
  const TextoConferido conferido = Monta_TextoAula_Conferido(a);
  // The plain writer's text is what a refusal is checked against. Each mark the checked writer
  // names must occur in it, and a refusal must carry a message and no text.
  const QString raw = a.Monta_TextoAula();
  if (!conferido.aceito()) {
    if (conferido.mensagem().isEmpty() || !conferido.texto.isEmpty())
      return QStringLiteral("refused without a message");
    for (const QString& marca : conferido.marcas)
      if (!raw.contains(marca))
        return QStringLiteral("refused for a mark the lesson does not hold: ") + marca;
    return {};
  }
  // Accepted output must match the plain writer exactly, and reading it back must be accepted with
  // no record skipped.
  if (conferido.texto != raw) return QStringLiteral("the checked writer wrote another text");
  const QString written = conferido.texto;
  Aula b;
  QString w = written;
  const ReadReport second = b.Le_TextoAula(w);
  if (!second.accepted) return QStringLiteral("the written text was rejected: ") + second.reason;
  if (second.skippedRecords != 0) return QStringLiteral("the written text lost records");
  if (!(b.Pecas == a.Pecas)) return QStringLiteral("pieces differ after a round trip");
  // A mode never filled has no option text; written and read back it reads "0".
  for (ModoAula& m : a.Modos)
    if (m.Opcao.isEmpty()) m.Opcao = QStringLiteral("0");
  if (!(b.Modos == a.Modos)) return QStringLiteral("modes differ after a round trip");
  if (b.Opcoes.ubound() != a.Opcoes.ubound())
    return QStringLiteral("option count differs after a round trip");
  // Options are compared field by field rather than whole, and options that are commands are
  // passed over.
  for (int k = 1; k <= a.Opcoes.ubound(); ++k) {
    const OpcaoAula& x = a.Opcoes(k);
    const OpcaoAula& y = b.Opcoes(k);
    if (x.Comando) continue;  // commands are not written
    if (x.Texto != y.Texto || x.Figura != y.Figura || x.NomeAula != y.NomeAula ||
        x.CodFigura != y.CodFigura || x.CodAulaOpcao != y.CodAulaOpcao)
      return QStringLiteral("option %1 differs after a round trip").arg(k);
  }
  // The single-field cut finds the first piece's text where the writer put it.
  if (Campo_Primeira_Peca(written, campo_peca::Texto) != b.Pecas(1, 1).Texto)
    return QStringLiteral("the first piece's text is cut from the wrong place");
  return {};
}

QString firstProblemOfEditedLessons(quint32 randomSeed, const QStringList& seeds,
                                    const LessonMovesCheck& check, int rounds) {
  // sementeDoTeste may return a different seed from the one passed in. Its result drives both the
  // generator and the seed name in the failure message.
  randomSeed = ::tavelo::test::sementeDoTeste(randomSeed);
  QRandomGenerator rng(randomSeed);
  // Every seed is checked first with empty moves, and its failure is returned without the text or
  // seed appended.
  for (const QString& seed : seeds) {
    const QString problem = check(seed, QByteArray());
    if (!problem.isEmpty()) return problem;
  }
  for (int round = 0; round < rounds; ++round) {
    // Each round picks a seed, applies 0 to 5 edits (bounded(0,6) excludes 6) and pairs the result
    // with 0 to 79 random move bytes.
    QString text = seeds.at(int(rng.bounded(seeds.size())));
    const int edits = int(rng.bounded(0, 6));
    for (int e = 0; e < edits; ++e) text = mutateLessonText(text, rng);
    QByteArray moves(int(rng.bounded(0, 80)), '\0');
    for (char& b : moves) b = char(rng.bounded(256));
    const QString problem = check(text, moves);
    // Only the first 400 characters of the failing text are reported.
    if (!problem.isEmpty())
      return problem + QStringLiteral("\ntext: ") + text.left(400) + QStringLiteral("\n") +
             QString::fromStdString(::tavelo::test::nomeDaSemente(randomSeed));
  }
  return QString();
}

}  // namespace tavelo::lesson
