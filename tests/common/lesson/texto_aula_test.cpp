// The lesson text reader and writer, held against hand-written texts and each other.
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"

namespace tavelo::lesson {
namespace {

// Joins fields with a separator; the helpers below build records from them.
QString join(const QStringList& fields, const QString& sep) { return fields.join(sep); }
// A piece record: fields joined by <SPÇ> and closed by <PÇ>, the markers the reader cuts records
// on.
QString piece(const QStringList& fields) {
  return join(fields, QStringLiteral("<SPÇ>")) + QStringLiteral("<PÇ>");
}
// Mode, option and command records all join their fields with TAB and differ only in the closing
// marker the reader looks for.
QString mode(const QStringList& fields) {
  return join(fields, QStringLiteral("\t")) + QStringLiteral("<MD>");
}
QString option(const QStringList& fields) {
  return join(fields, QStringLiteral("\t")) + QStringLiteral("<OP>");
}
QString command(const QStringList& fields) {
  return join(fields, QStringLiteral("\t")) + QStringLiteral("<CM>");
}

TEST(LeTextoAula, ReadsAHandWrittenLesson) {
  // Mode fields, as the checks below read them: lesson code, slot, two numbers, three flags, a
  // value. "-1" and "1" read as true, "0" and the word "True" as false, an empty value as "0", and
  // "3.50" comes back as "3.5".
  const QString modesPart =
      QStringLiteral("(3) ") + mode({"7", "1", "2", "4", "-1", "0", "True", ""}) +
      mode({"7", "9", "5", "6", "0", "-1", "1", "3.50"});  // index 9 of 3 lands on mode 3
  // Header: lesson code before <CODAULA>, then rows and columns in parentheses. Piece fields are
  // lesson code, row, column, then the part's values, so the second piece lands at (2,3), the last
  // cell. Options follow <VOA> with their count, and commands follow <VCM>.
  QString text = QStringLiteral("7<CODAULA>(2,3) ") +
                 piece({"7", "1", "1", "11", "12", "13", "5", "opA", "Casa", "10/20&30/40", "casa.gif",
                        "casa.wav", "anim", "-1"}) +
                 QStringLiteral("<PÇ>") +  // an empty record
                 piece({"8", "2", "3", "0", "0", "0", "-2", "", "Sol@x", "", ".", ".", "", "0"}) +
                 QStringLiteral("<VETPECA>") +
                 piece({"9", "1", "2", "0", "0", "0", "0", "", "skipped", "", "", "", "", "0"}) +
                 QStringLiteral("<VAA>") + modesPart + QStringLiteral("<VOA>(3)") +
                 option({"7", "0", "2", "", "21", "99", "Sim", "Aula B", "b.gif", "0"}) +
                 QStringLiteral("<VCM>") + command({"7", "Imprimir", "501"}) + command({"7", "Sair", "502"});

  Aula aula;
  // The text goes in by non-const reference because the read cuts it; the last check shows what is
  // left.
  const ReadReport report = aula.Le_TextoAula(text);
  EXPECT_TRUE(report.accepted) << report.reason.toStdString();
  EXPECT_EQ(report.skippedRecords, 0);

  // Worked trace: 7 from the header, then 7 from piece (1,1), then 8 from piece (2,3); the piece
  // with code 9 sits after <VETPECA> and never counts.
  EXPECT_EQ(aula.CodAula, 8.0f) << "the last piece read gives the code";
  ASSERT_EQ(aula.Pecas.ubound(1), 2);
  ASSERT_EQ(aula.Pecas.ubound(2), 3);
  EXPECT_EQ(aula.Pecas.lbound(1), 1);
  EXPECT_EQ(aula.Pecas.lbound(2), 1);
  SubPeca first{"Casa", "casa.gif", 12, "casa.wav", 13, "10/20&30/40", "anim", 11, 5, "opA", false};
  EXPECT_EQ(aula.Pecas(1, 1), first) << "field 14 is not read";
  SubPeca last;
  last.Texto = "Sol@x";
  last.Figura = ".";
  last.Som = ".";
  last.Valor = -2;
  EXPECT_EQ(aula.Pecas(2, 3), last);
  EXPECT_EQ(aula.Pecas(1, 2), SubPeca{}) << "records after <VETPECA> are not read";

  ASSERT_EQ(aula.Modos.ubound(), 3);
  EXPECT_EQ(aula.Modos(1), (ModoAula{2, 4, true, false, false, "0"})) << "a word reads as 0";
  EXPECT_EQ(aula.Modos(2), ModoAula{});
  EXPECT_EQ(aula.Modos(3), (ModoAula{5, 6, false, true, true, "3.5"}));

  ASSERT_EQ(aula.Opcoes.ubound(), 3);
  const OpcaoAula& o1 = aula.Opcoes(1);
  // Commands take slots in the order given, each name prefixed with its slot number and a dash;
  // only slot 1, which holds no option, ends flagged as a command.
  EXPECT_TRUE(o1.Comando);
  EXPECT_EQ(o1.NomeComando, "1-Imprimir");
  EXPECT_EQ(o1.CodComando, 501);
  // The option of slot 2 completes the command of slot 2.
  const OpcaoAula o2 = aula.Opcoes(2);
  EXPECT_FALSE(o2.Comando);
  EXPECT_EQ(o2.NomeComando, "2-Sair");
  EXPECT_EQ(o2.CodComando, 502);
  EXPECT_EQ(o2.CodFigura, 21);
  EXPECT_EQ(o2.CodAulaOpcao, 99);
  EXPECT_EQ(o2.Texto, "Sim");
  EXPECT_EQ(o2.NomeAula, "Aula B");
  EXPECT_EQ(o2.Figura, "b.gif");
  EXPECT_EQ(aula.Opcoes(3), OpcaoAula{});

  // The caller's text is left holding what follows the first "<VAA>".
  EXPECT_TRUE(text.startsWith(modesPart)) << text.toStdString();
}

TEST(LeTextoAula, CommandsBeyondTheSlotsShareTheLastOne) {
  // Zero counts: the piece table falls back to 21 by 10 and the modes to one slot; with a single
  // option slot, command B overwrites A there and keeps the prefix 1.
  QString text =
      QStringLiteral("(0,0) <VAA>(0) <VOA>(1)<VCM>") + command({"1", "A", "10"}) + command({"1", "B", "20"});
  Aula aula;
  ASSERT_TRUE(aula.Le_TextoAula(text).accepted);
  ASSERT_EQ(aula.Opcoes.ubound(), 1);
  EXPECT_EQ(aula.Opcoes(1).NomeComando, "1-B");
  EXPECT_EQ(aula.Opcoes(1).CodComando, 20);
  EXPECT_EQ(aula.Pecas.ubound(1), 21);
  EXPECT_EQ(aula.Pecas.ubound(2), 10);
  EXPECT_EQ(aula.Modos.ubound(), 1);
}

TEST(LeTextoAula, ZeroBoundsGiveTheDefaultTableAndIgnoreThePieces) {
  // The piece record sits between the bounds and <VAA> yet is dropped, because zero bounds give
  // the default table instead.
  QString text = QStringLiteral("(0,0) ") +
                 piece({"6", "1", "1", "0", "0", "0", "3", "", "ignored", "", "", "", "", "0"}) +
                 QStringLiteral("<VAA>(1) <VOA>(1)");
  Aula aula;
  ASSERT_TRUE(aula.Le_TextoAula(text).accepted);
  ASSERT_EQ(aula.Pecas.ubound(1), 21);
  ASSERT_EQ(aula.Pecas.ubound(2), 10);
  EXPECT_EQ(aula.Pecas, PieceTable(21, 10)) << "no piece record is read";
  EXPECT_EQ(aula.CodAula, 0.0f) << "nor does a piece record give the lesson code";
}

// A lesson filled field by field with distinct values.
Aula sampleLesson(int rows, int cols) {
  Aula a;
  a.CodAula = 42;
  a.Pecas.redim(rows, cols);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) {
      SubPeca& p = a.Pecas(i, j);
      if ((i + j) % 3 == 0) continue;  // some parts stay empty
      p.Texto = QStringLiteral("Texto ção %1,%2 `~").arg(i).arg(j);
      p.Figura = QStringLiteral("fig%1.gif").arg(i);
      p.CodFigura = 100000 + i;
      p.Som = QStringLiteral("som%1.wav").arg(j);
      p.CodSom = -j;
      p.Contorno = QStringLiteral("10.5/20&30/40");
      p.Animacao = QStringLiteral("anim@1");
      p.CodAnimacao = i * j;
      p.Valor = std::int16_t(-32768 + i);
      p.Opcao = QStringLiteral("op");
    }
  }
  a.Modos.redim(2);
  a.Modos(1) = {3, 4, true, false, true, "0"};
  a.Modos(2) = {5, 6, false, true, false, "12"};
  // Slot 2 stays default, so an empty option sits between two filled ones.
  a.Opcoes.redim(3);
  a.Opcoes(1) = {"Um", "", "um.gif", 11, "Aula um", 101, "", 0, false};
  a.Opcoes(3) = {"Tres", "", "tres.gif", 33, "Aula tres", 303, "", 0, false};
  return a;
}

// Other work (a message, a close) never runs inside a read: the caller acts on
// the lesson it read before anything queued meanwhile can replace it, and a
// lesson read by that work afterwards stays.
TEST(LeTextoAula, NoOtherWorkRunsInsideAReadSoTheCallerActsOnTheLessonItRead) {
  // A lesson with the given code, `pieces` rows of one column and one mode; the code also fills
  // each record's first field.
  const auto lessonText = [](int code, int pieces) {
    QString t = QStringLiteral("%1<CODAULA>(%2,1) ").arg(code).arg(pieces);
    for (int i = 1; i <= pieces; ++i)
      t += piece(
          {QString::number(code), QString::number(i), "1", "0", "0", "0", "0", "", "p", "", "", "", "", "0"});
    return t + QStringLiteral("<VAA>(1) ") + mode({QString::number(code), "1", "1", "1", "0", "0", "0", ""});
  };
  Aula aula;
  QList<float> seen;
  QList<int> rowsSeen;
  bool ran = false;
  QObject dono;
  // A singleShot with delay 0 only queues the lambda; it runs only when the event loop turns, so a
  // read that pumped events would run it early and the lesson it reads would replace the caller's.
  QTimer::singleShot(0, &dono, [&] {
    ran = true;
    seen << aula.CodAula;
    // isDimensioned guards ubound on a table not yet sized; here the first read has already sized
    // it to 5 rows.
    rowsSeen << (aula.Pecas.isDimensioned() ? aula.Pecas.ubound(1) : 0);
    QString second = lessonText(20, 2);
    EXPECT_TRUE(aula.Le_TextoAula(second).accepted);
  });
  QString first = lessonText(10, 5);
  EXPECT_TRUE(aula.Le_TextoAula(first).accepted);
  EXPECT_FALSE(ran) << "queued work ran inside the read";
  EXPECT_EQ(aula.CodAula, 10.0f) << "the caller did not get the lesson it read";
  EXPECT_EQ(aula.Pecas.ubound(1), 5);
  // The queued work runs now: it must see lesson 10 with 5 rows, then its own read of lesson 20
  // replaces it and stays.
  QCoreApplication::processEvents();
  ASSERT_TRUE(ran);
  EXPECT_EQ(seen, QList<float>{10});
  EXPECT_EQ(rowsSeen, QList<int>{5});
  EXPECT_EQ(aula.CodAula, 20.0f) << "the lesson read afterwards did not stay";
  EXPECT_EQ(aula.Pecas.ubound(1), 2);
}

TEST(MontaTextoAula, ReadsBackTheSameArrays) {
  const Aula written = sampleLesson(4, 3);
  QString text = written.Monta_TextoAula();
  // The writer puts the bounds first, then pieces starting at cell (1,1), each record led by the
  // lesson code, row and column.
  EXPECT_TRUE(text.startsWith("(4,3) 42<SPÇ>1<SPÇ>1<SPÇ>")) << text.left(40).toStdString();
  // Modos(1) = {3,4,true,false,true,"0"} traced: code 42, slot 1, 3, 4, then true as -1, false as
  // 0, true as -1, then the value.
  EXPECT_TRUE(text.contains("42\t1\t3\t4\t-1\t0\t-1\t0<MD>")) << "mode flags are written as numbers";

  Aula read;
  const ReadReport report = read.Le_TextoAula(text);
  ASSERT_TRUE(report.accepted);
  EXPECT_EQ(report.skippedRecords, 0);
  EXPECT_EQ(read.CodAula, written.CodAula);
  EXPECT_EQ(read.Pecas, written.Pecas);
  EXPECT_EQ(read.Modos, written.Modos);
  EXPECT_EQ(read.Opcoes, written.Opcoes);
  // Writing the read lesson must give the first text character for character, so nothing drifts on
  // a second round.
  EXPECT_EQ(read.Monta_TextoAula(), written.Monta_TextoAula());
}

TEST(MontaTextoAula, LeavesOutCommandsColumnZeroAndNovaOnReading) {
  Aula a = sampleLesson(2, 2);
  a.Opcoes(2).Comando = true;
  a.Opcoes(2).NomeComando = "2-Sair";
  // Nova set to true is written as -1 in the piece's last field, which the reader does not take
  // back.
  a.Pecas(1, 1).Nova = true;
  PieceTable withZero;
  withZero.redim(1, 2, 0, 1);  // the book viewer's shape: column 0 is never written
  withZero(1, 0).Texto = "hidden";
  withZero(2, 1).Texto = "shown";
  // book copies a and only swaps its pieces for the table with a column 0.
  Aula book = a;
  book.Pecas = withZero;

  QString text = a.Monta_TextoAula();
  EXPECT_TRUE(text.contains("<SPÇ>-1<PÇ>"));
  EXPECT_FALSE(text.contains("Sair"));
  Aula read;
  ASSERT_TRUE(read.Le_TextoAula(text).accepted);
  EXPECT_FALSE(read.Pecas(1, 1).Nova);
  EXPECT_EQ(read.Opcoes(2), OpcaoAula{});

  QString bookText = book.Monta_TextoAula();
  EXPECT_TRUE(bookText.startsWith("(2,1) "));
  EXPECT_FALSE(bookText.contains("hidden"));
  // The same Aula is reused: the second read replaces the first lesson's table, so ubound(2) comes
  // from the book text.
  ASSERT_TRUE(read.Le_TextoAula(bookText).accepted);
  EXPECT_EQ(read.Pecas.ubound(2), 1);
  EXPECT_EQ(read.Pecas(2, 1).Texto, "shown");
}

// The revision travels back as it came, unread; a text without one leaves
// none in the lesson that read it, whatever it held before.
TEST(MontaTextoAula, CarriesTheRevisionItWasGivenBack) {
  // Whatever follows <VETPECA> up to <VAA> is held as the revision, untouched; the piece record
  // before it is still read.
  QString text = QStringLiteral("(1,1) ") +
                 piece({"7", "1", "1", "0", "0", "0", "0", "", "um", "", "", "", "", "0"}) +
                 QStringLiteral("<VETPECA>REV=5;ED=9<VAA>(1) ") +
                 mode({"7", "1", "2", "1", "0", "0", "0", "0"}) + QStringLiteral("<VOA>(1)");
  Aula a;
  ASSERT_TRUE(a.Le_TextoAula(text).accepted);
  EXPECT_EQ(a.Revisao, "REV=5;ED=9");
  EXPECT_EQ(a.Pecas(1, 1).Texto, "um");
  const QString written = a.Monta_TextoAula();
  EXPECT_TRUE(written.contains(QStringLiteral("<PÇ><VETPECA>REV=5;ED=9<VAA>"))) << written.toStdString();
  Aula b;
  QString again = written;
  ASSERT_TRUE(b.Le_TextoAula(again).accepted);
  // Full equality: the revision, pieces, modes and options all survive a write and a read.
  EXPECT_EQ(b, a);

  // b holds REV=5;ED=9 here, so an empty Revisao afterwards shows that the read clears it.
  QString without = QStringLiteral("(1,1) <VAA>(1) <VOA>(1)");
  ASSERT_TRUE(b.Le_TextoAula(without).accepted);
  EXPECT_TRUE(b.Revisao.isEmpty());
  EXPECT_FALSE(b.Monta_TextoAula().contains(QStringLiteral("<VETPECA>")));
}

TEST(MontaTextoAula, WritesAnUnreadLessonAsCountsOfZero) {
  const Aula empty;
  QString text = empty.Monta_TextoAula();
  // Each count is written as zero rather than left out, and the reader turns the zeros into the
  // default sizes checked below.
  EXPECT_EQ(text, "(0,0) <VAA>(0) <VOA>(0)");
  Aula read;
  ASSERT_TRUE(read.Le_TextoAula(text).accepted);
  EXPECT_EQ(read.Pecas.ubound(1), 21);
  EXPECT_EQ(read.Modos.ubound(), 1);
  EXPECT_EQ(read.Opcoes.ubound(), 1);
}

// One Pega_Campo call: field number n (1-based), separator, how many fields to take (0 meaning the
// rest), and the expected slice.
struct PegaCampoCase {
  const char* texto;
  int n;
  const char* sep;
  int qtde;
  const char* expected;
};

class PegaCampoTest : public ::testing::TestWithParam<PegaCampoCase> {};

TEST_P(PegaCampoTest, CutsFields) {
  const PegaCampoCase& c = GetParam();
  EXPECT_EQ(Pega_Campo(QString::fromUtf8(c.texto), c.n, QString::fromUtf8(c.sep), c.qtde),
            QString::fromUtf8(c.expected));
}

// Traces: in "xaaay" with "aa", hits at index 1 and 2 overlap, so field 3 starts at index 4 and is
// "y"; with an empty separator n and Qtde act as start and length, so "abcdef", 2, 3 gives "bcd";
// ",," gives an empty field 2 between its two commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, PegaCampoTest,
    ::testing::Values(PegaCampoCase{"a,b", 3, ",", 1, ""},   // fewer than n-1 separators
                      PegaCampoCase{"a,b", 2, ",", 0, "b"},  // Qtde 0: the rest
                      PegaCampoCase{"a,b,c", 2, ",", 0, "b,c"},
                      PegaCampoCase{"a,b,c,d", 2, ",", 2, "b,c"},  // separators between kept
                      PegaCampoCase{"a,b,c", 1, ",", 1, "a"},
                      PegaCampoCase{"a,b,c", 3, ",", 1, "c"},  // last field: the rest
                      PegaCampoCase{"a,b", 2, ",", 5, "b"},    // fewer found: the rest
                      PegaCampoCase{",,", 2, ",", 1, ""}, PegaCampoCase{"a<SPÇ>b<SPÇ>c", 2, "<SPÇ>", 1, "b"},
                      PegaCampoCase{"xaaay", 3, "aa", 0, "y"},   // searches go on one character after a hit
                      PegaCampoCase{"abcdef", 2, "", 3, "bcd"},  // no separator: a substring
                      PegaCampoCase{"abcdef", 3, "", 0, "cdef"}, PegaCampoCase{"abc", 9, "", 0, ""},
                      PegaCampoCase{"abc", 0, ",", 1, "abc"},     // n below 1 counts as 1
                      PegaCampoCase{"a,b", 1, ",", -1, "a,b"}));  // Qtde below 0 counts as 0

}  // namespace
}  // namespace tavelo::lesson
