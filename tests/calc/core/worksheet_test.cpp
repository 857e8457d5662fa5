// The worksheet's build from the lesson's pieces: codes worked out row by row,
// formula cells, authoring's raw view, the row of instructions and files.
#include <gtest/gtest.h>

#include "calc/core/avaliador.h"
#include "calc/core/planilha.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "support/recording_msgbox.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

// Keeps the lesson, the face and the state of one build together, since Monta_Grid_Plan writes
// into all three and the tests read each of them.
struct Built {
  lesson::Aula aula;
  PlanFace plan;
  EstadoCalc estado;
};

// Builds a worksheet with Modo 3 and Atividade 1, running or authoring, from a source that returns
// r on every draw, so each drawn number is the same on every run; the lesson comes back as the
// build changed it.
Built build(lesson::Aula aula, bool authoring = false, float r = 0.5f) {
  Built b{std::move(aula), PlanFace{}, EstadoCalc{}};
  b.estado.Modo = 3;
  b.estado.Atividade = 1;
  b.estado.Em_Montagem = authoring;
  RandomSource source([r] { return r; });
  Monta_Grid_Plan(b.aula, b.plan, b.estado, source);
  return b;
}

// Piece (r, c) lands in grid cell (r - 1, c - 1), and a code's C(row, col) names grid row `row`,
// column col - 1, so most codes here read the text in grid cell (1, 0). U, D, C and M take the
// units, tens, hundreds and thousands digit at its place value (347 gives 7, 40, 300), an
// arithmetic tail then acts on that value, decimals and sign are dropped, an empty cell reads as
// 0, and P copies the text as it is.
TEST(Worksheet, PlaceValueAndCopyCodes) {
  const struct {
    const char* referenced;
    const char* code;
    const char* shown;
  } cases[] = {
      {"347", "<UCC(1,1)>", "7"},      {"347", "<DCC(1,1)>", "40"},    {"347", "<CCC(1,1)>", "300"},
      {"12347", "<MCC(1,1)>", "2000"}, {"7", "<UCC(1,1)>", "7"},       {"7", "<DCC(1,1)>", "0"},
      {"347", "<DCC(1,1)+10>", "50"},  {"347", "<UCC(1,1)/2>", "3,5"}, {"347", "<UCC(1,1)*3>", "21"},
      {"347", "<UCC(1,1)-2>", "5"},    {"347", "<UCC(1,1)+0>", "7"},   {"347,9", "<UCC(1,1)>", "7"},
      {"", "<UCC(1,1)>", "0"},         {"-347", "<DCC(1,1)>", "40"},   {"347", "<ucc(1,1)>", "7"},
      {"40000", "<UCC(1,1)>", ""},     {"347", "<UCC(30,1)>", ""},     {"347", "<PCC(1,1)>", "347"},
      {"abc", "<pcc(1,1)>", "abc"},
  };
  // None of these is a formula: no message is shown and Lista_Formulas gets no entry for row 1.
  for (const auto& c : cases) {
    tavelo::test::RecordingMessageBoxes boxes;
    Built b = build(lessonWith(21, 10, 1, 3, {{2, 1, c.referenced}, {2, 2, c.code}}));
    EXPECT_EQ(b.plan.grade.text(1, 1), QString::fromUtf8(c.shown)) << c.code << " on " << c.referenced;
    EXPECT_TRUE(boxes.shown().isEmpty()) << c.code;
    EXPECT_FALSE(b.estado.Lista_Formulas.contains("!1!")) << c.code << " is no formula";
  }
}

// A code reads the cell it names as this build makes it, also a cell further
// on (built first), never what an earlier build or lesson left on the sheet;
// codes that read each other read the empty cell the other still is.
TEST(Worksheet, ACodeReadsTheCellAsThisBuildMakesIt) {
  // Earlier text in grid rows 2 and 3 must be overwritten, never read.
  PlanFace before;
  before.grade.setText(2, 0, "antigo");
  before.grade.setText(3, 0, "347");
  Built b{lessonWith(21, 10, 1, 3,
                     {{2, 1, "347"},
                      {2, 2, "<UCC(1,1)+1>"},
                      {2, 3, "<DCC(1,1)>"},
                      {2, 4, "<PCC(2,1)>"},
                      {2, 5, "<UCC(3,1)>"},
                      {2, 6, "<DCC(4,1)>"},
                      {2, 7, "<PCC(1,8)>"},
                      {2, 8, "<PCC(1,7)>"},
                      {3, 1, "novo"},
                      {4, 1, "52"},
                      {5, 1, "<RNC>"}}),
          before, EstadoCalc{}};
  b.estado.Modo = 3;
  float r = 0.5f;
  RandomSource source([&r] { return r; });
  Monta_Grid_Plan(b.aula, b.plan, b.estado, source);
  const CellGrid& g = b.plan.grade;
  // UCC(1,1)+1 is 7 + 1; DCC(4,1) takes the tens of the 550 that <RNC> drew in grid cell (4, 0);
  // PCC(1,8) and PCC(1,7) copy each other, so each finds the other still empty.
  EXPECT_EQ(g.text(1, 1), "8") << "the operation belongs to its own cell";
  EXPECT_EQ(g.text(1, 2), "40");
  EXPECT_EQ(g.text(1, 3), "novo");
  EXPECT_EQ(g.text(1, 4), "2");
  EXPECT_EQ(g.text(4, 0), "550");
  EXPECT_EQ(g.text(1, 5), "50");
  EXPECT_EQ(g.text(1, 6), "") << "a copy of a copy of itself";
  EXPECT_EQ(g.text(1, 7), "");
  EXPECT_EQ(g.text(2, 0), "novo");

  // "Modifica" draws again: the code reads the new number, not the last one.
  r = 0.25f;
  // A new draw is asked for by setting Modificado, with Lista_Formulas emptied first; at r = 0.25
  // <RNC> gives 325, whose tens are 20.
  b.estado.Modificado = true;
  b.estado.Lista_Formulas.clear();
  Monta_Grid_Plan(b.aula, b.plan, b.estado, source);
  EXPECT_EQ(g.text(4, 0), "325");
  EXPECT_EQ(g.text(1, 5), "20");
}

// A code's value written rounded (7 / 3 as 2,333333) is a text like any
// other: a copy copies it, and formulas over either read what it shows.
TEST(Worksheet, ACodesRoundedValueIsReadAsItShows) {
  Built b = build(lessonWith(21, 10, 1, 3,
                             {{2, 1, "347"},
                              {2, 2, "<UCC(1,1)/3>"},
                              {2, 3, "<PCC(1,2)>"},
                              {2, 4, "<[C(1,2)*3]>"},
                              {2, 5, "<[C(1,3)*3]>"},
                              {2, 6, "<BxC>"}}));
  // 7 / 3 is written with six decimals, and PCC(1,2) copies that text.
  EXPECT_EQ(b.plan.grade.text(1, 1), "2,333333");
  EXPECT_EQ(b.plan.grade.text(1, 2), "2,333333");
  // Evaluating row 1 reads the shown texts, so [C(1,2)*3] gives 6,999999 rather than 7, and <BxC>
  // multiplies columns B and C of the row: 2,333333 × 2,333333 = 5,444442888889.
  Avalia_Formula(b.plan.grade, b.estado.Lista_Formulas, 1, false);
  EXPECT_EQ(b.plan.grade.text(1, 3), "6,999999");
  EXPECT_EQ(b.plan.grade.text(1, 4), "6,999999");
  EXPECT_EQ(b.plan.grade.text(1, 5), "5,444442888889");
}

TEST(Worksheet, ACodeThatIsNotANumberIsReportedOnlyWhenRunning) {
  const struct {
    const char* referenced;
    const char* code;
    const char* field;
  } cases[] = {
      {"347", "<UCC(x,1)>", "CC(x,1)"},
      {"347", "<DCC(1,)+10>", "CC(1,)+10"},
      {"abc", "<UCC(1,1)>", "CC(1,1)"},
      {"347", "<DCC(1,1)+dez>", "CC(1,1)+dez"},
  };
  // A code whose row, column or tail is not a number, or whose referenced text is not, shows one
  // message naming the piece as C(3,2) in lesson coordinates and the field without the code's
  // first letter, and leaves its cell empty; the same lesson built for authoring shows nothing.
  for (const auto& c : cases) {
    tavelo::test::RecordingMessageBoxes boxes;
    Built b = build(lessonWith(21, 10, 1, 3, {{2, 1, c.referenced}, {3, 2, c.code}}));
    ASSERT_EQ(boxes.shown().size(), 1) << c.code;
    EXPECT_EQ(boxes.shown()[0].prompt,
              QString("Erro na montagem\nVerifique a célula C(3,2) que contém o Campo %1").arg(c.field));
    EXPECT_EQ(boxes.shown()[0].title, "");
    EXPECT_EQ(b.plan.grade.text(2, 1), "") << c.code;
    boxes.clear();
    build(lessonWith(21, 10, 1, 3, {{2, 1, c.referenced}, {3, 2, c.code}}), true);
    EXPECT_TRUE(boxes.shown().isEmpty()) << c.code;
  }
}

TEST(Worksheet, RandomCellsAndFormulaCellsAndANewDraw) {
  float r = 0.1f;
  Built b{lessonWith(21, 10, 1, 3, {{2, 1, "<RND>"}, {3, 1, "<RND>"}, {4, 1, "<A1+A2>"}, {5, 1, "<<>>"}}),
          PlanFace{}, EstadoCalc{}};
  b.estado.Modo = 3;
  RandomSource source([&r] { return r; });
  // Both <RND> cells draw from the same r, 0.1, and give 19; <A1+A2> and <<>> are formulas, shown
  // empty on light green and listed as column!row!text entries, each ended by a semicolon.
  Monta_Grid_Plan(b.aula, b.plan, b.estado, source);
  const CellGrid& g = b.plan.grade;
  EXPECT_EQ(g.text(1, 0), "19");
  EXPECT_EQ(g.text(2, 0), "19");
  EXPECT_EQ(g.text(3, 0), "");
  EXPECT_EQ(g.color(3, 0), CorVerdeClaro);
  EXPECT_EQ(g.color(4, 0), CorVerdeClaro);
  EXPECT_EQ(g.color(1, 0), CorPadrao);
  EXPECT_EQ(b.estado.Lista_Formulas, "0!3!<A1+A2>;0!4!<<>>;");
  // The drawn number is the piece's text now; the code stays in its Opcao.
  EXPECT_EQ(b.aula.Pecas(2, 1).Texto, "19");
  EXPECT_EQ(b.aula.Pecas(2, 1).Opcao, "<RND>");

  // The new draw erases an answer typed into a formula cell, gives 95 at r = 0.95, clears
  // Modificado and lists the same formulas again.
  b.plan.grade.setText(3, 0, "38");
  r = 0.95f;
  b.estado.Modificado = true;
  b.estado.Lista_Formulas.clear();
  Monta_Grid_Plan(b.aula, b.plan, b.estado, source);
  EXPECT_EQ(g.text(1, 0), "95");
  EXPECT_EQ(g.text(3, 0), "");
  EXPECT_EQ(g.color(3, 0), CorVerdeClaro);
  EXPECT_FALSE(b.estado.Modificado);
  EXPECT_EQ(b.estado.Lista_Formulas, "0!3!<A1+A2>;0!4!<<>>;");
}

TEST(Worksheet, RunningAndAuthoringShowCellsTheirOwnWay) {
  const struct {
    const char* text;
    const char* running;
    const char* authoring;
    bool formula;
  } cases[] = {
      {"<A1+A2>", "", "=A1+A2", true},
      {"<=>", "=", "==", false},
      {"<OPER>", "", "=OPER", false},
      {"<rnd>", "", "=rnd", false},
      {"<RNX>", "", "=RNX", false},
      {"Total", "Total", "Total", false},
      {"<UCC(1,1)>", "0", "=UCC(1,1)", false},
      {"<", "", "=", true},
  };
  // Running hides formula cells and the codes OPER, rnd and RNX, while <=> shows its inner =; only
  // <A1+A2> and the lone < go to Lista_Formulas. Authoring shows each code as = and its inner text
  // and leaves the piece untouched.
  for (const auto& c : cases) {
    Built run = build(lessonWith(21, 10, 1, 3, {{3, 2, c.text}}));
    EXPECT_EQ(run.plan.grade.text(2, 1), QString::fromUtf8(c.running)) << c.text;
    EXPECT_EQ(run.estado.Lista_Formulas.isEmpty(), !c.formula) << c.text;
    Built author = build(lessonWith(21, 10, 1, 3, {{3, 2, c.text}}), true);
    EXPECT_EQ(author.plan.grade.text(2, 1), QString::fromUtf8(c.authoring)) << c.text;
    EXPECT_EQ(author.aula.Pecas(3, 2).Texto, QString::fromUtf8(c.text)) << "authoring keeps the piece";
  }
}

TEST(Worksheet, InstructionsAndFilesComeFromRow21OrFromRow17) {
  // In a 21-row table row 21 gives the instructions, the editor tag and the files, and row 17 is
  // an ordinary row.
  Built full = build(
      lessonWith(21, 10, 1, 3,
                 {{21, 1, "Some as colunas"}, {21, 2, "rascunho"}, {21, 3, "tabela.pdf"}, {17, 1, "não"}}));
  EXPECT_EQ(full.plan.TxtInstruc, "Some as colunas");
  EXPECT_EQ(full.plan.CmdEditorTag, "rascunho");
  EXPECT_EQ(full.plan.CmdArquivosTag, "tabela.pdf");
  EXPECT_EQ(full.plan.txtArqv, "tabela.pdf");
  EXPECT_TRUE(full.plan.CmdArquivosVisivel);

  // A 17-row table takes its instructions from row 17 and offers no files button.
  Built old = build(lessonWith(17, 10, 1, 3, {{17, 1, "Instruções antigas"}}));
  EXPECT_EQ(old.plan.TxtInstruc, "Instruções antigas");
  EXPECT_FALSE(old.plan.CmdArquivosVisivel);
  // The running build keeps every cell's text beside it: the table grows to the sheet.
  EXPECT_EQ(old.aula.Pecas.ubound(1), 20);
  EXPECT_EQ(old.aula.Pecas.ubound(2), 10);
  EXPECT_EQ(old.aula.Pecas(17, 1).Opcao, "Instruções antigas");

  // A 2 by 2 table grows to 20 rows too; <RN1> drawn at 0.5 gives 5.
  Built small = build(lessonWith(2, 2, 1, 3, {{2, 2, "<RN1>"}}));
  EXPECT_EQ(small.plan.grade.text(1, 1), "5");
  EXPECT_EQ(small.aula.Pecas.ubound(1), 20);
}

TEST(Worksheet, MoneySwitchBoldFontAndTheTwoFaces) {
  lesson::Aula a = lessonWith(21, 10, 1, 3, {{1, 1, "Preço"}, {2, 1, "1234567"}});
  // A Contorno of -1 on piece (1, 1) turns the money format on when running.
  a.Pecas(1, 1).Contorno = "-1";
  Built run = build(a);
  EXPECT_TRUE(run.estado.Formato_Reais);
  EXPECT_TRUE(run.plan.OptReais);
  EXPECT_TRUE(run.plan.grade.bold);  // short texts make the whole grid bold
  EXPECT_EQ(run.plan.CmdConfere, "Confere");
  EXPECT_FALSE(run.plan.Frm_ColunasVisivel);
  EXPECT_TRUE(run.plan.CmdModificaVisivel);
  EXPECT_FALSE(run.plan.txtArqvVisivel);

  // Authoring with Contorno 0 leaves the money format off, labels the check button Apaga Planilha,
  // shows the column frame filled from the header cell and hides Modifica and Próxima.
  a.Pecas(1, 1).Contorno = "0";
  Built author = build(a, true);
  EXPECT_FALSE(author.estado.Formato_Reais);
  EXPECT_EQ(author.plan.CmdConfere, "Apaga Planilha");
  EXPECT_TRUE(author.plan.Frm_ColunasVisivel);
  EXPECT_EQ(author.plan.Txt_Coluna, "Preço");
  EXPECT_FALSE(author.plan.CmdModificaVisivel);
  EXPECT_FALSE(author.plan.CmdProximaVisivel);
  EXPECT_TRUE(author.plan.txtArqvVisivel);
}

TEST(Worksheet, ClearingAndErasing) {
  Built b =
      build(lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "5"}, {21, 1, "Instruções"}, {21, 3, "x.pdf"}}));
  // ZeraPlanilha keeps the header row, empties and greys every other cell and clears the
  // instructions and the files tag.
  ZeraPlanilha(b.plan);
  EXPECT_EQ(b.plan.grade.text(0, 0), "A");
  EXPECT_EQ(b.plan.grade.text(1, 0), "");
  EXPECT_EQ(b.plan.grade.color(1, 0), CorCinza);
  EXPECT_EQ(b.plan.grade.color(0, 0), CorPadrao);
  EXPECT_EQ(b.plan.TxtInstruc, "");
  EXPECT_EQ(b.plan.CmdArquivosTag, "");

  Built e = build(lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "5"}, {21, 3, "x.pdf"}}), true);
  e.plan.TxtInstruc = "Novas instruções";
  // ApagaPlanilha empties the grid, header included, stores the face's current instructions into
  // piece (21, 1) and empties the other pieces, which come back marked Nova.
  ApagaPlanilha(e.aula, e.plan);
  EXPECT_EQ(e.plan.grade.text(0, 0), "");
  EXPECT_EQ(e.plan.grade.text(1, 0), "");
  EXPECT_EQ(e.aula.Pecas(21, 1).Texto, "Novas instruções");
  EXPECT_EQ(e.aula.Pecas(21, 3).Texto, "");
  EXPECT_EQ(e.aula.Pecas(2, 1).Texto, "");
  EXPECT_TRUE(e.aula.Pecas(20, 10).Nova);
  EXPECT_FALSE(e.aula.Pecas(21, 1).Nova);
}

}  // namespace
}  // namespace tavelo::calc
