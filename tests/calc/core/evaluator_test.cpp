// The formula evaluator on a worksheet grid: values worked out by hand, the
// check of the pupil's entries, the money format and the open cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/core/avaliador.h"
#include "calc/core/cell_grid.h"
#include "calc/core/teclado.h"
#include "tests/calc/decimal_oracle.h"

namespace tavelo::calc {
namespace {

using Cells = std::initializer_list<std::pair<const char*, const char*>>;

// "B3" is column 1, grid row 3 (row 0 holds the titles).
std::pair<int, int> at(const char* name) { return {QString(name + 1).toInt(), name[0] - 'A'}; }

CellGrid sheet(Cells cells) {
  CellGrid g(20, 10);
  for (const auto& [name, text] : cells) {
    const auto [r, c] = at(name);
    g.setText(r, c, QString::fromUtf8(text));
  }
  return g;
}

QString entry(const char* cell, const char* formula) {
  const auto [r, c] = at(cell);
  return QStringLiteral("%1!%2!%3;").arg(c).arg(r).arg(QString::fromUtf8(formula));
}

TEST(Evaluator, ValuesWorkedOutByHand) {
  const struct {
    const char* name;
    Cells cells;
    const char* cell;
    const char* formula;
    const char* result;
  } cases[] = {
      {"tenths add up", {{"A1", "0,1"}, {"B1", "0,2"}}, "C1", "<A1+B1>", "0,3"},
      {"row taken from the formula cell", {{"A3", "12"}, {"B3", "30"}}, "C3", "<A+B>", "42"},
      {"one row written, one not", {{"A1", "5"}, {"B3", "30"}}, "C3", "<A1+B>", "35"},
      {"three operands", {{"A1", "1"}, {"B1", "2"}, {"C1", "3"}}, "D1", "<A1+B1+C1>", "6"},
      {"left to right, no precedence", {{"A1", "5"}, {"B1", "2"}, {"C1", "3"}}, "D1", "<A1-B1xC1>", "9"},
      {"star multiplies", {{"A1", "5"}, {"B1", "2"}}, "D1", "<A1*B1>", "10"},
      {"a product with 0 is 0", {{"A1", "4"}, {"B1", "0"}}, "C1", "<A1xB1>", "0"},
      {"0 divided is 0", {{"A1", "0"}, {"B1", "4"}}, "C1", "<A1/B1>", "0"},
      {"a quarter", {{"A1", "1"}, {"B1", "4"}}, "C1", "<A1/B1>", "0,25"},
      {"division by 0 is 0", {{"A1", "4"}, {"B1", ""}}, "C1", "<A1/B1>", "0"},
      {"one operand", {{"A1", "7,5"}}, "C1", "<A1>", "7,5"},
      {"thousands marks read", {{"A1", "1.234.567,3"}, {"B1", "0,5"}}, "C1", "<A1+B1>", "1234567,8"},
      {"an empty or wordy cell counts 0", {{"A1", "abc"}, {"B1", "3"}}, "C1", "<A1+B1>", "3"},
      {"a column beyond J keeps the first operand", {{"A1", "8"}}, "C1", "<A1+K1>", "8"},
      {"a row beyond the sheet keeps the first operand", {{"A1", "8"}}, "C1", "<A1+B25>", "8"},
      {"a capital X is no operator", {{"A1", "8"}, {"B1", "2"}}, "C1", "<A1XB1>", "8"},
      {"column block", {{"D2", "1"}, {"D3", "2"}, {"D4", "3"}, {"D5", "100"}}, "D6", "<[+D(2:4)]>", "6"},
      {"row block with a 0", {{"A1", "2"}, {"B1", "0"}, {"C1", "5"}}, "D1", "<[*L(0:2)]>", "0"},
      {"row block", {{"A1", "2"}, {"B1", "3"}, {"C1", "5"}}, "D1", "<[*L(0:2)]>", "30"},
      {"block with an unknown operator", {{"A1", "2"}, {"B1", "3"}}, "D1", "<[XL(0:1)]>", "0"},
      {"block past the sheet keeps its first cell", {{"A15", "4"}}, "A16", "<[+D(15:25)]>", "4"},
      {"pair percent", {{"A1", "7"}, {"B1", "2"}}, "C1", "<[C(1,1)%C(1,2)]>", "3,5"},
      {"pair product with 0", {{"A1", "4"}, {"B1", "0"}}, "C1", "<[C(1,1)*C(1,2)]>", "0"},
      {"pair division with 0", {{"A1", "0"}, {"B1", "5"}}, "C1", "<[C(1,1)/C(1,2)]>", "0"},
      {"pair with a number", {{"A2", "6"}}, "C1", "<[C(2,1)-2,5]>", "3,5"},
      {"whole quotient", {{"A1", "6"}}, "C1", "<[C(1,1)\\2]>", "3"},
      {"broken quotient keeps the first", {{"A1", "7"}}, "C1", "<[C(1,1)\\2]>", "7"},
      {"quotient by 0 keeps the first", {{"A1", "7"}}, "C1", "<[C(1,1)\\0]>", "7"},
      {"lower-case pair", {{"A1", "3"}, {"B1", "2"}}, "C1", "<[C(1,1)xc(1,2)]>", "6"},
      {"a product of two thousands", {{"A1", "4567"}, {"B1", "8901"}}, "C1", "<A1xB1>", "40650867"},
      {"a quotient of nine whole digits", {{"A1", "999999999"}, {"B1", "2"}}, "C1", "<A1/B1>", "499999999,5"},
      {"a broken quotient of nine digits keeps the first",
       {{"A1", "123456789"}},
       "C1",
       "<[C(1,1)\\4,35]>",
       "123456789"},
      {"a quotient that never ends", {{"A1", "10"}, {"B1", "3"}}, "C1", "<A1/B1>", "3,333333"},
  };
  for (const auto& c : cases) {
    CellGrid g = sheet(c.cells);
    Avalia_Formula(g, entry(c.cell, c.formula), 1, false);
    const auto [r, col] = at(c.cell);
    EXPECT_EQ(g.text(r, col), QString::fromUtf8(c.result)) << c.name;
    EXPECT_FALSE(g.emphasis(r, col)) << c.name << ": the answer key marks nothing";
  }
}

// "Confere" judges each entry in the decimals its cell writes the value with:
// a value written whole takes only itself, a rounded one (a quotient that
// never ends, the money format's cents) any answer that rounds to it. A wrong
// entry is marked and stays as the pupil wrote it; a right one is written as
// the cell writes her figure (the money format's cents, else her digits), the
// figure the cells below read. Row 3: A3, B3, the formula and the pupil's
// entry in C3.
TEST(Evaluator, WorksheetJudgesEntriesInTheCellsOwnDecimals) {
  const struct {
    const char* a;
    const char* b;
    const char* formula;
    bool reais;
    const char* entry;
    bool marked;
    const char* shown;
  } cases[] = {
      {"12", "30", "<A+B>", false, "42", false, "42"},
      {"12", "30", "<A+B>", false, "41", true, "41"},
      {"12", "30", "<A+B>", false, "42,9", true, "42,9"},
      {"12", "30", "<A+B>", false, "42,0", false, "42"},
      {"12", "30", "<A+B>", false, "42.0", false, "42"},
      {"12", "30", "<A+B>", false, "", true, ""},
      {"12", "30", "<A+B>", false, "dois", true, "dois"},
      {"-30", "30", "<A+B>", false, "0", false, "0"},
      {"-30", "30", "<A+B>", false, "-0,5", true, "-0,5"},
      {"486", "0,5", "<A+B>", false, "486,9", true, "486,9"},
      {"486", "0,5", "<A+B>", false, "486,5", false, "486,5"},
      {"486", "0,5", "<A+B>", false, "486,50", false, "486,5"},
      {"486", "0,5", "<A+B>", false, "486,54", true, "486,54"},
      {"486", "0,5", "<A+B>", false, "486", true, "486"},
      {"999999999", "2", "<A/B>", false, "499999999,5", false, "499999999,5"},
      {"999999999", "2", "<A/B>", false, "499999999", true, "499999999"},
      // written with six decimals: the keypad's sixteen characters round to them
      {"10", "3", "<A/B>", false, "3,333333", false, "3,333333"},
      {"10", "3", "<A/B>", false, "3,33333333333333", false, "3,33333333333333"},
      {"10", "3", "<A/B>", false, "3,33", true, "3,33"},
      {"10", "3", "<A/B>", false, "3", true, "3"},
      {"-1", "3000000000", "<A/B>", false, "0", false, "0"},
      {"-1", "3000000000", "<A/B>", false, "-0,0000000003", false, "-0,0000000003"},
      {"-1", "3000000000", "<A/B>", false, "-0,000001", true, "-0,000001"},
      // decimals that end beyond what the keypad's sixteen characters hold are
      // judged in the keypad's: its 1477,45544378906 is right, one off is not
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,45544378906", false, "1477,45544378906"},
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,4554437890625", false, "1477,4554437890625"},
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,455443789063", false, "1477,455443789063"},
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,45544378907", true, "1477,45544378907"},
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,4554437890", true, "1477,4554437890"},
      {"1000", "1,4774554437890625", "<AxB>", false, "1477,46", true, "1477,46"},
      // and so are six decimals the keypad cannot hold whole
      {"12345678901", "3", "<A/B>", false, "4115226300,33333", false, "4115226300,33333"},
      {"12345678901", "3", "<A/B>", false, "4115226300,333333", false, "4115226300,333333"},
      {"12345678901", "3", "<A/B>", false, "4115226300,33334", true, "4115226300,33334"},
      {"12345678901", "3", "<A/B>", false, "4115226300,3333", true, "4115226300,3333"},
      {"1234567890123456", "0,7", "<A+B>", false, "1234567890123457", false, "1234567890123457"},
      {"1234567890123456", "0,7", "<A+B>", false, "1234567890123456", true, "1234567890123456"},
      // where both round, the cell's own text (its answer key's) is right as
      // the keypad's is, though it rounds again the other way at fewer
      {"3703703670,370364", "3", "<A/B>", false, "1234567890,123455", false, "1234567890,123455"},
      {"3703703670,370364", "3", "<A/B>", false, "1234567890,12345", false, "1234567890,12345"},
      {"3703703670,370364", "3", "<A/B>", false, "1234567890,12346", true, "1234567890,12346"},
      {"-370370367,370364", "3", "<A/B>", false, "-123456789,123455", false, "-123456789,123455"},
      {"-370370367,370364", "3", "<A/B>", false, "-123456789,12345", false, "-123456789,12345"},
      {"-370370367,370364", "3", "<A/B>", false, "-123456789,12346", true, "-123456789,12346"},
      {"12345678901234,449", "1", "<AxB>", true, "12.345.678.901.234,45", false, "12.345.678.901.234,45"},
      {"12345678901234,449", "1", "<AxB>", true, "12345678901234,4", false, "12.345.678.901.234,40"},
      {"12345678901234,449", "1", "<AxB>", true, "12345678901234,5", true, "12345678901234,5"},
      {"123456789012345,499", "1", "<AxB>", true, "123.456.789.012.345,50", false, "123.456.789.012.345,50"},
      {"123456789012345,499", "1", "<AxB>", true, "123456789012345", false, "123.456.789.012.345,00"},
      {"123456789012345,499", "1", "<AxB>", true, "123456789012346", true, "123456789012346"},
      // a value the keypad cannot show at all is judged in the cell's decimals
      {"99999999999999999", "0,5", "<A+B>", false, "99999999999999999,5", false, "99999999999999999,5"},
      {"99999999999999999", "0,5", "<A+B>", false, "100000000000000000", true, "100000000000000000"},
      // the money format writes cents
      {"1", "8", "<A/B>", true, "0,13", false, "0,13"},
      {"1", "8", "<A/B>", true, "0,125", false, "0,13"},
      {"1", "8", "<A/B>", true, "0,12", true, "0,12"},
      {"5", "1", "<A/B>", true, "5", false, "5,00"},
      {"5", "1", "<A/B>", true, "5,001", true, "5,001"},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.a) + c.formula + c.b + (c.reais ? " R$ " : " ") + c.entry;
    CellGrid g = sheet({{"A3", c.a}, {"B3", c.b}, {"C3", c.entry}});
    Avalia_Formula(g, entry("C3", c.formula), 3, c.reais);
    EXPECT_EQ(g.emphasis(3, 2), c.marked) << name;
    EXPECT_EQ(g.color(3, 2), c.marked ? CorVermelha : CorPadrao) << name;
    EXPECT_EQ(g.text(3, 2), QString::fromUtf8(c.shown)) << name;
    if (c.marked) {
      EXPECT_EQ(g.row, 3) << name;
      EXPECT_EQ(g.col, 2) << name;
    }
  }
}

// What the keypad shows for keys pressed one after the other ("10/3x7=").
QString noTeclado(const QString& teclas) {
  Teclado t;
  for (QChar k : teclas) t.tecla(teclaDe(k == u'x' ? QChar(u'*') : k, 0));
  EXPECT_FALSE(t.emErro()) << teclas.toStdString();
  return t.visor();
}

// A growth table of 5 % a year (each year the one above x 1,05) as two
// pupils fill it from the keypad, each copying every display (in the money
// format its cents): one works each year from the year above as the sheet
// shows it, re-typing her own answer there, the other chains the keypad
// (1000 x 1,05 =, x 1,05 =, ...) and never re-types. Both are right every
// year and stay so at a second check, and each cell writes her figure.
// Counted from each year's exact value alone, the first was marked in years
// 9, 17 and 18 (the keypad's last decimals) and in cents from the fifth on;
// counted from the figures above alone, the second from the ninth year on.
TEST(Evaluator, AGrowthTableWorkedFromTheYearAboveOrChainedIsRight) {
  for (const bool reais : {false, true}) {
    for (const bool encadeia : {false, true}) {
      SCOPED_TRACE(std::string(reais ? "R$, " : "") + (encadeia ? "chained" : "re-typed"));
      CellGrid g(20, 10);
      g.setText(1, 0, "1000");
      QString lista;
      QString acima = "1000";
      Teclado cadeia;
      for (QChar k : QString("1000")) cadeia.tecla(teclaDe(k, 0));
      for (int ano = 1; ano <= 18; ++ano) {
        lista += QStringLiteral("0!%1!<[C(%2,1)*1,05]>;").arg(ano + 1).arg(ano);
        QString visor;
        if (encadeia) {
          for (QChar k : QString("*1,05=")) cadeia.tecla(teclaDe(k, 0));
          visor = cadeia.visor();
        } else {
          visor = noTeclado(acima + "x1,05=");
        }
        acima = reais ? *test::Fracao::le(visor)->fixo(2) : visor;
        g.setText(ano + 1, 0, acima);
      }
      const CellGrid digitada = g;
      for (int vez = 1; vez <= 2; ++vez) {
        Avalia_Formula(g, lista, 3, reais);
        for (int ano = 1; ano <= 18; ++ano) {
          EXPECT_FALSE(g.emphasis(ano + 1, 0)) << "check " << vez << ", year " << ano << ", the pupil's "
                                               << digitada.text(ano + 1, 0).toStdString();
          EXPECT_EQ(numeroDaCelula(g.text(ano + 1, 0)), numeroDaCelula(digitada.text(ano + 1, 0)))
              << "the cell writes her figure, year " << ano;
        }
      }
      if (reais) continue;
      EXPECT_EQ(digitada.text(9, 0), "1477,45544378906");
      EXPECT_EQ(digitada.text(10, 0), encadeia ? "1551,32821597852" : "1551,32821597851")
          << "from the eighth year as typed, or from its exact value on the keypad";
    }
  }
}

// Each sheet as a pupil fills it above the judged cell, and the answer there
// worked from the figures the sheet shows or chained on the keypad from the
// numbers given: both are right and written as she typed them (in the money
// format their cents), also at a second check; an answer off from both, by
// more than the cell's or the keypad's rounding, is marked.
TEST(Evaluator, AnAnswerFromTheSheetsFiguresOrFromTheKeypadsChainIsRight) {
  const auto crescimento = [](int anos) {
    QString lista;
    for (int ano = 1; ano <= anos; ++ano)
      lista += QStringLiteral("0!%1!<[C(%2,1)*1,05]>;").arg(ano + 1).arg(ano);
    return lista;
  };
  const struct {
    const char* name;
    bool reais;
    Cells cells;  // the numbers given and the pupil's answers above
    QString list;
    const char* cell;
    std::vector<const char*> right;  // from the sheet's figures, then from the keypad's chain
    std::vector<const char*> wrong;
  } cases[] = {
      {"C1 = 10 / 3 written 3,33, D1 = C1 x 7",
       true,
       {{"A1", "10"}, {"B1", "3"}, {"E1", "7"}, {"C1", "3,33"}},
       entry("C1", "<A1/B1>") + entry("D1", "<C1xE1>"),
       "D1",
       {"23,31", "23,33", "23,3333333333333"},
       {"23,32", "23,30", "23,34", "23,3"}},
      {"three rows of 10 / 3 written 3,33 and their total",
       true,
       {{"A1", "10"},
        {"B1", "3"},
        {"A2", "10"},
        {"B2", "3"},
        {"A3", "10"},
        {"B3", "3"},
        {"C1", "3,33"},
        {"C2", "3,33"},
        {"C3", "3,33"}},
       entry("C1", "<A1/B1>") + entry("C2", "<A2/B2>") + entry("C3", "<A3/B3>") + entry("C4", "<[+D(1:3)]>"),
       "C4",
       {"9,99", "10,00", "10"},
       {"9,98", "10,01"}},
      {"the same without the money format",
       false,
       {{"A1", "10"},
        {"B1", "3"},
        {"A2", "10"},
        {"B2", "3"},
        {"A3", "10"},
        {"B3", "3"},
        {"C1", "3,333333"},
        {"C2", "3,333333"},
        {"C3", "3,333333"}},
       entry("C1", "<A1/B1>") + entry("C2", "<A2/B2>") + entry("C3", "<A3/B3>") + entry("C4", "<[+D(1:3)]>"),
       "C4",
       {"9,999999", "10"},
       {"9,999998", "10,000001", "9,99999"}},
      {"a growth table's fifth year in cents",
       true,
       {{"A1", "1000"}, {"A2", "1050,00"}, {"A3", "1102,50"}, {"A4", "1157,63"}, {"A5", "1215,51"}},
       crescimento(5),
       "A6",
       {"1276,29", "1276,28", "1276,2815625"},
       {"1276,27", "1276,30"}},
      {"a growth table's ninth year from the keypad's eighth",
       false,
       {{"A1", "1000"},
        {"A2", "1050"},
        {"A3", "1102,5"},
        {"A4", "1157,625"},
        {"A5", "1215,50625"},
        {"A6", "1276,2815625"},
        {"A7", "1340,095640625"},
        {"A8", "1407,10042265625"},
        {"A9", "1477,45544378906"}},
       crescimento(9),
       "A10",
       {"1551,32821597851", "1551,328215978513", "1551,32821597852", "1551,328215978515625"},
       {"1551,3282159785", "1551,32821597853", "1551,33"}},
  };
  for (const auto& c : cases) {
    const auto [r, col] = at(c.cell);
    for (const bool certa : {true, false}) {
      for (const char* resposta : certa ? c.right : c.wrong) {
        SCOPED_TRACE(std::string(c.name) + ": " + resposta);
        CellGrid g = sheet(c.cells);
        g.setText(r, col, QString::fromUtf8(resposta));
        const QString escrito = c.reais ? textoMoeda(*numeroDaCelula(resposta)) : QString::fromUtf8(resposta);
        for (int vez = 1; vez <= 2; ++vez) {
          Avalia_Formula(g, c.list, 3, c.reais);
          EXPECT_EQ(g.emphasis(r, col), !certa) << "check " << vez;
          EXPECT_EQ(g.text(r, col), certa ? escrito : QString::fromUtf8(resposta)) << "check " << vez;
          for (int k = 0; k < g.rows(); ++k)
            if (k != r) {
              EXPECT_FALSE(g.emphasis(k, col)) << "row " << k << ", check " << vez;
            }
        }
      }
    }
  }
  // What the keypad shows chained: 10 / 3 x 7, and 1000 x 1,05 nine times.
  EXPECT_EQ(noTeclado("10/3x7="), "23,3333333333333");
  EXPECT_EQ(noTeclado("1000x1,05x1,05x1,05x1,05x1,05x1,05x1,05x1,05x1,05="), "1551,32821597852");
}

// One year typed with its last digit wrong counts as the value the cell
// writes, so the year below, worked from the figure she meant, is marked too;
// mended, both are right.
TEST(Evaluator, AYearTypedWrongCountsAsItsValueUntilMended) {
  CellGrid g(20, 10);
  g.setText(1, 0, "1000");
  QString lista;
  QString acima = "1000";
  for (int ano = 1; ano <= 9; ++ano) {
    lista += QStringLiteral("0!%1!<[C(%2,1)*1,05]>;").arg(ano + 1).arg(ano);
    acima = noTeclado(acima + "x1,05=");
    g.setText(ano + 1, 0, acima);
  }
  ASSERT_EQ(g.text(9, 0), "1477,45544378906");
  g.setText(9, 0, "1477,45544378907");
  Avalia_Formula(g, lista, 3, false);
  EXPECT_TRUE(g.emphasis(9, 0));
  EXPECT_TRUE(g.emphasis(10, 0)) << "the eighth year counts as 1477,4554437890625";
  EXPECT_FALSE(g.emphasis(8, 0));
  g.setText(9, 0, "1477,45544378906");
  Avalia_Formula(g, lista, 3, false);
  EXPECT_FALSE(g.emphasis(9, 0));
  EXPECT_FALSE(g.emphasis(10, 0));
  EXPECT_EQ(g.text(10, 0), "1551,32821597851");
}

// Every road of the evaluator reads a formula cell as the cell writes it:
// 10 / 3, written 3,33 in the money format and 3,333333 without, read by a
// plain formula, a pair with a cell and with a number, a column total over
// three of them and a row block; a free entry as the cell writes the pupil's
// number. In the answer key and at "Confere" alike, where answers worked from
// those figures are right and stay so at a second check.
TEST(Evaluator, EveryFormulaReadsAFormulaCellAsItIsWritten) {
  const QString list = entry("C1", "<A1/B1>") + entry("C2", "<A2/B2>") + entry("C3", "<A3/B3>") +
                       entry("D1", "<C1xE1>") + entry("F1", "<[C(1,3)*C(1,5)]>") +
                       entry("G1", "<[C(1,3)*7]>") + entry("C4", "<[+D(1:3)]>") + entry("H1", "<[+L(2:2)]>") +
                       entry("J1", "<<>>") + entry("J2", "<J1xE1>");
  using Written = std::vector<std::pair<const char*, const char*>>;
  const struct {
    bool reais;
    Written written;
  } cases[] = {
      {true,
       {{"C1", "3,33"},
        {"C2", "3,33"},
        {"C3", "3,33"},
        {"D1", "23,31"},
        {"F1", "23,31"},
        {"G1", "23,31"},
        {"C4", "9,99"},
        {"H1", "3,33"},
        {"J1", "3,33"},
        {"J2", "23,31"}}},
      {false,
       {{"C1", "3,333333"},
        {"C2", "3,333333"},
        {"C3", "3,333333"},
        {"D1", "23,333331"},
        {"F1", "23,333331"},
        {"G1", "23,333331"},
        {"C4", "9,999999"},
        {"H1", "3,333333"},
        {"J1", "3,3333"},
        {"J2", "23,3331"}}},
  };
  for (const auto& c : cases) {
    for (const int modo : {1, 3}) {
      SCOPED_TRACE(std::string(c.reais ? "R$ " : "") + (modo == 3 ? "worksheet" : "answer key"));
      CellGrid g = sheet({{"A1", "10"},
                          {"B1", "3"},
                          {"A2", "10"},
                          {"B2", "3"},
                          {"A3", "10"},
                          {"B3", "3"},
                          {"E1", "7"},
                          {"J1", "3,3333"}});
      // On the worksheet the pupil types each figure as the cell writes it.
      if (modo == 3)
        for (const auto& [cell, text] : c.written) {
          const auto [r, col] = at(cell);
          if (std::string(cell) != "J1") g.setText(r, col, QString::fromUtf8(text));
        }
      for (int vez = 1; vez <= 2; ++vez) {
        Avalia_Formula(g, list, modo, c.reais);
        for (const auto& [cell, text] : c.written) {
          const auto [r, col] = at(cell);
          EXPECT_EQ(g.text(r, col), QString::fromUtf8(text)) << cell << ", check " << vez;
          EXPECT_FALSE(g.emphasis(r, col)) << cell << ", check " << vez;
        }
      }
    }
  }
}

// A formula reads a formula cell as the pupil's answer there where it is
// right, as the cell writes it (the money format's cents, else her own
// digits), else as the value (C1 = 10 / 3, D1 = C1 x 7): an answer worked
// from the figure the sheet shows is right, and so is one chained on the
// keypad from the numbers given (the exact value); one worked from anything
// else is marked, also from a wrong C1. Checked twice, the same.
TEST(Evaluator, AFormulaReadsThePupilsRightAnswerAsTheCellWritesIt) {
  const struct {
    const char* name;
    bool reais;
    const char* c1;
    const char* d1;
    bool c1Marked, d1Marked;
    const char* c1Shown;
  } cases[] = {
      {"cents", true, "3,33", "23,31", false, false, "3,33"},
      {"the exact value's cents", true, "3,33", "23,33", false, false, "3,33"},
      {"more than cents typed", true, "3,3333", "23,31", false, false, "3,33"},
      {"no answer counts as the value", true, "", "23,31", true, false, ""},
      {"a wrong answer counts as the value", true, "3,34", "23,38", true, true, "3,34"},
      {"the keypad's display", false, "3,33333333333333", "23,3333333333333", false, false,
       "3,33333333333333"},
      {"the cell's text", false, "3,333333", "23,333331", false, false, "3,333333"},
      {"the keypad's chain", false, "3,333333", "23,3333333333333", false, false, "3,333333"},
      {"neither the figure nor the chain", false, "3,333333", "23,333332", false, true, "3,333333"},
      {"from a wrong figure", false, "4", "28", true, true, "4"},
      {"from the value beside a wrong figure", false, "4", "23,333331", true, false, "4"},
  };
  for (const auto& c : cases) {
    CellGrid g = sheet({{"A1", "10"}, {"B1", "3"}, {"E1", "7"}, {"C1", c.c1}, {"D1", c.d1}});
    const QString list = entry("C1", "<A1/B1>") + entry("D1", "<C1xE1>");
    for (int vez = 1; vez <= 2; ++vez) {
      Avalia_Formula(g, list, 3, c.reais);
      EXPECT_EQ(g.emphasis(1, 2), c.c1Marked) << c.name << ", check " << vez;
      EXPECT_EQ(g.emphasis(1, 3), c.d1Marked) << c.name << ", check " << vez;
      EXPECT_EQ(g.text(1, 2), QString::fromUtf8(c.c1Shown)) << c.name;
      EXPECT_EQ(g.text(1, 3), QString::fromUtf8(c.d1)) << c.name;
    }
  }
  // The keypad's display of 10 / 3 x 7, worked from the figure C1 shows.
  EXPECT_EQ(noTeclado("3,33333333333333x7="), "23,3333333333333");
}

// A formula reads the value worked out for a cell above it, never the pupil's
// wrong entry kept there; an entry mended since is right at the next check.
TEST(Evaluator, AWrongEntryStaysTheFormulasBelowReadTheValue) {
  // C1 = A1 + B1 = 5, D1 = C1 x A1 = 10; the pupil wrote 6 and 12 (6 x 2).
  CellGrid g = sheet({{"A1", "2"}, {"B1", "3"}, {"C1", "6"}, {"D1", "12"}, {"E1", "10"}});
  const QString list = entry("C1", "<A1+B1>") + entry("D1", "<C1xA1>") + entry("E1", "<C1xA1>");
  Avalia_Formula(g, list, 3, false);
  EXPECT_EQ(g.text(1, 2), "6");
  EXPECT_TRUE(g.emphasis(1, 2));
  EXPECT_EQ(g.text(1, 3), "12");
  EXPECT_TRUE(g.emphasis(1, 3)) << "12 follows the wrong 6, not the sum";
  EXPECT_EQ(g.text(1, 4), "10");
  EXPECT_FALSE(g.emphasis(1, 4));

  // Checked again as it stands: the same marks. Mended: right, and no longer red.
  Avalia_Formula(g, list, 3, false);
  EXPECT_EQ(g.text(1, 2), "6");
  EXPECT_TRUE(g.emphasis(1, 2));
  EXPECT_EQ(g.color(1, 2), CorVermelha);
  g.setText(1, 2, "5");
  g.setText(1, 3, "10");
  Avalia_Formula(g, list, 3, false);
  for (int c : {2, 3}) {
    EXPECT_FALSE(g.emphasis(1, c)) << c;
    EXPECT_EQ(g.color(1, c), CorVerdeClaro) << c << ": back to a cell to fill in";
  }
  EXPECT_EQ(g.text(1, 2), "5");
}

// Every sum, difference, product and quotient of two one-decimal numbers below
// 20, checked against the answer a pupil works out on paper (every decimal,
// or six for a quotient that never ends): the right answer is never marked,
// and the value written is the same.
TEST(Evaluator, RightAnswersOfOneDecimalOperandsAreNeverMarked) {
  const auto decimal = [](qint64 n) {
    QString t = QString::number(std::llabs(n) / 10);
    if (n % 10 != 0) t += u',' + QString::number(std::llabs(n) % 10);
    return (n < 0 ? QStringLiteral("-") : QString()) + t;
  };
  int errados = 0;
  for (qint64 a = 1; a < 200; ++a) {
    for (qint64 b = 1; b < 200; ++b) {
      const test::Fracao x = *test::Fracao::le(decimal(a));
      const test::Fracao y = *test::Fracao::le(decimal(b));
      const struct {
        const char* formula;
        std::optional<test::Fracao> valor;
      } contas[] = {
          {"<A1+B1>", x.mais(y)},
          {"<A1-B1>", x.menos(y)},
          {"<A1xB1>", x.vezes(y)},
          {"<A1/B1>", x.dividido(y)},
      };
      for (const auto& c : contas) {
        const QString certo = *c.valor->escrita(CasasDeDizima);
        CellGrid g(2, 3);
        g.setText(1, 0, decimal(a));
        g.setText(1, 1, decimal(b));
        g.setText(1, 2, certo);
        Avalia_Formula(g, entry("C1", c.formula), 3, false);
        if (g.emphasis(1, 2) || g.text(1, 2) != certo) {
          if (++errados <= 10)
            ADD_FAILURE() << decimal(a).toStdString() << " " << c.formula << " " << decimal(b).toStdString()
                          << ": the pupil's " << certo.toStdString() << " is "
                          << (g.emphasis(1, 2) ? "marked" : "not marked") << ", written "
                          << g.text(1, 2).toStdString();
        }
      }
    }
  }
  EXPECT_EQ(errados, 0);
}

TEST(Evaluator, OpenCasesAreZeroAndAlwaysMarked) {
  const struct {
    const char* name;
    Cells cells;
    const char* formula;
  } cases[] = {
      {"three references", {{"A1", "1"}, {"B1", "2"}, {"C1", "3"}}, "<[C(1,1)+C(1,2)+C(1,3)]>"},
      {"unknown pair operator", {{"A1", "1"}, {"B1", "2"}}, "<[C(1,1)^C(1,2)]>"},
      {"wordy pair operand", {{"A1", "um"}, {"B1", "2"}}, "<[C(1,1)+C(1,2)]>"},
      {"empty pair operand", {{"B1", "2"}}, "<[C(1,1)+C(1,2)]>"},
      {"reference off the sheet", {{"A1", "1"}}, "<[C(1,11)+C(1,1)]>"},
      {"number not a number", {{"A1", "1"}}, "<[C(1,1)+dois]>"},
  };
  for (const auto& c : cases) {
    CellGrid g = sheet(c.cells);
    g.setText(1, 4, "0");
    Avalia_Formula(g, entry("E1", c.formula), 3, false);
    EXPECT_EQ(g.text(1, 4), "0") << c.name;
    EXPECT_TRUE(g.emphasis(1, 4)) << c.name;
  }
}

// A formula reading formula cells further on reads them as worked out, in
// every grammar and down a chain of them, on the answer key (empty formula
// cells) and on the worksheet over the pupil's wrong entries alike.
TEST(Evaluator, FormulasFurtherOnAreReadAsWorkedOut) {
  // A1 = 2, B1 = 3; the chain C1 <- C2 <- C3 <- C4 is listed top first.
  const QString list = entry("C1", "<C2+A1>") + entry("C2", "<[C(3,3)x2]>") + entry("C3", "<[+D(4:4)]>") +
                       entry("C4", "<A1+B1>") + entry("D1", "<[C(1,5)+C(1,1)]>") + entry("E1", "<<>>");
  // C4 = 5, C3 = 5, C2 = 10, C1 = 12, D1 = E1 + A1 with the pupil's free 7: 9.
  const std::pair<const char*, const char*> paper[] = {
      {"C1", "12"}, {"C2", "10"}, {"C3", "5"}, {"C4", "5"}, {"D1", "9"}};
  for (const int modo : {1, 3}) {
    SCOPED_TRACE(modo);
    // On the sheet the pupil wrote wrong values in the chain and the right
    // ones above it; the key has the formula cells empty.
    CellGrid g = modo == 3 ? sheet({{"A1", "2"},
                                    {"B1", "3"},
                                    {"C2", "11"},
                                    {"C3", "1"},
                                    {"C4", "4"},
                                    {"E1", "7"},
                                    {"C1", "12"},
                                    {"D1", "9"}})
                           : sheet({{"A1", "2"}, {"B1", "3"}, {"E1", "7"}});
    Avalia_Formula(g, list, modo, false);
    for (const auto& [cell, value] : paper) {
      const auto [r, c] = at(cell);
      const bool pupilWrong = modo == 3 && !g.text(r, c).isEmpty() && g.emphasis(r, c);
      if (modo == 1 || QString::fromUtf8(cell) == "C1" || QString::fromUtf8(cell) == "D1") {
        EXPECT_EQ(g.text(r, c), QString::fromUtf8(value)) << cell;
        EXPECT_FALSE(g.emphasis(r, c)) << cell;
      } else {
        EXPECT_TRUE(pupilWrong) << cell << " holds the pupil's wrong entry, marked";
      }
    }
  }
}

// A total whose range takes in its own row (rows 1 to 4 and the total in 4)
// reads its own cell as empty, on the key and however many formulas the
// sheet lists: 2 + 3 + 5.
TEST(Evaluator, ATotalOverItsOwnCellReadsItEmpty) {
  for (const int others : {0, 1, 5}) {
    SCOPED_TRACE(others);
    CellGrid g = sheet({{"A1", "2"}, {"A2", "3"}, {"A3", "5"}});
    QString list = entry("A4", "<[+D(1:4)]>");
    for (int k = 1; k <= others; ++k) list += QStringLiteral("2!%1!<A1+A2>;").arg(k);
    Avalia_Formula(g, list, 1, false);
    EXPECT_EQ(g.text(4, 0), "10");
  }
}

TEST(Evaluator, FreeEntryTakesAnyNumberThePupilWrites) {
  CellGrid g = sheet({{"A1", "12,5"}, {"A2", "x"}, {"A3", ""}});
  Avalia_Formula(g, entry("A1", "<<>>") + entry("A2", "<<>>") + entry("A3", "<<>>"), 3, true);
  EXPECT_EQ(g.text(1, 0), "12,50");
  EXPECT_FALSE(g.emphasis(1, 0));
  EXPECT_EQ(g.text(2, 0), "x");
  EXPECT_TRUE(g.emphasis(2, 0));
  EXPECT_EQ(g.text(3, 0), "");
  EXPECT_TRUE(g.emphasis(3, 0));
}

// A free entry counts as the cell writes it, in the money format its cents,
// in both references: a check writes 3,333 as 3,33, so a product worked from
// 3,333 would be right at the first check and marked at the second.
TEST(Evaluator, AFreeEntryCountsAsTheCellWritesIt) {
  const struct {
    const char* product;
    bool marked;
  } cases[] = {{"33,30", false}, {"33,33", true}};
  for (const auto& c : cases) {
    CellGrid g = sheet({{"A1", "3,333"}, {"B1", "10"}, {"C1", c.product}});
    for (int vez = 1; vez <= 2; ++vez) {
      Avalia_Formula(g, entry("A1", "<<>>") + entry("C1", "<A1xB1>"), 3, true);
      EXPECT_EQ(g.text(1, 0), "3,33") << vez;
      EXPECT_FALSE(g.emphasis(1, 0)) << vez;
      EXPECT_EQ(g.emphasis(1, 2), c.marked) << c.product << ", check " << vez;
    }
  }
}

// In the money format the keypad's display of a value just under a half
// cent (0,015 / 3,0000000000000001) sits on it, 0,005: right, yet its cents
// 0,01 would not be. The cell writes the value's cents, which the cell below
// reads and a second check takes; the cents of the display stay wrong.
TEST(Evaluator, ADisplayOnAHalfCentIsWrittenInTheValuesCents) {
  const struct {
    const char* answer;
    bool marked;
    const char* shown;
  } cases[] = {{"0,005", false, "0,00"}, {"0,00", false, "0,00"}, {"0,01", true, "0,01"}};
  for (const auto& c : cases) {
    CellGrid g = sheet({{"A1", "0,015"}, {"B1", "3,0000000000000001"}, {"C1", c.answer}, {"E1", "100"}});
    const QString list = entry("C1", "<A1/B1>") + entry("D1", "<C1xE1>");
    for (int vez = 1; vez <= 2; ++vez) {
      Avalia_Formula(g, list, 3, true);
      EXPECT_EQ(g.emphasis(1, 2), c.marked) << c.answer << ", check " << vez;
      EXPECT_EQ(g.text(1, 2), QString::fromUtf8(c.shown)) << c.answer << ", check " << vez;
      if (!c.marked) {
        EXPECT_EQ(g.text(1, 3), "0,00") << c.answer << ", check " << vez;
      }
    }
  }
  EXPECT_EQ(
      textoNoVisor(Numero(15, 1000) / Numero(mpz_class("30000000000000001"), mpz_class("10000000000000000"))),
      "0,005");
}

TEST(Evaluator, MoneyFormat) {
  const struct {
    const char* a;
    const char* result;
  } cases[] = {
      {"1234,5", "1.234,50"},   {"5", "5,00"},     {"1.234.567,25", "1.234.567,25"},
      {"-1234,5", "-1.234,50"}, {"0,125", "0,13"},
  };
  for (const auto& c : cases) {
    CellGrid g = sheet({{"A1", c.a}});
    Avalia_Formula(g, entry("B1", "<A1>"), 1, true);
    EXPECT_EQ(g.text(1, 1), QString::fromUtf8(c.result)) << c.a;
  }
  // The sum of the cells as written, not of their nearest singles.
  CellGrid g = sheet({{"A1", "1.234.567,3"}, {"B1", "0,5"}});
  Avalia_Formula(g, entry("C1", "<A1+B1>"), 1, true);
  EXPECT_EQ(g.text(1, 2), "1.234.567,80");
}

TEST(Evaluator, DamagedListEntriesAreSkipped) {
  CellGrid g = sheet({{"A1", "2"}});
  // Only entries closed by ";" count; an entry without a formula names nothing.
  const QString list = "x!y!<A1>;99!1!<A1>;1!-3!<A1>;1!2;!!;;1!1!<A1>;1!3!<A1>";
  Avalia_Formula(g, list, 1, false);
  EXPECT_EQ(g.text(1, 1), "2");
  EXPECT_EQ(g.text(2, 1), "");
  EXPECT_EQ(g.text(3, 1), "");
}

// Each cell the product of all above it doubles its digits: past the bound a
// value is an overflow and counts 0, so the sheet is worked out at once.
TEST(Evaluator, AValueBeyondTheBoundIsAnOverflowAndCountsZero) {
  CellGrid g(20, 10);
  g.setText(1, 0, QString(60, u'9'));
  QString lista;
  for (int r = 2; r <= 19; ++r)
    lista += entry(qPrintable(QStringLiteral("A%1").arg(r)),
                   qPrintable(QStringLiteral("<[*D(1:%1)]>").arg(r - 1)));
  Avalia_Formula(g, lista, 1, false);
  EXPECT_EQ(g.text(2, 0), QString(60, u'9'));
  EXPECT_EQ(g.text(3, 0).size(), 120);
  EXPECT_EQ(g.text(4, 0).size(), 240) << "still within the bound";
  EXPECT_EQ(g.text(5, 0), "0") << "beyond the bound";
  EXPECT_EQ(g.text(19, 0), "0");
}

}  // namespace
}  // namespace tavelo::calc
