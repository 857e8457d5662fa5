// The pocket calculator without its form: key sequences from a fresh lesson
// to the display, the tape and the chart; the key map; Calcula.
#include <gtest/gtest.h>

#include "calc/core/teclado.h"

namespace tavelo::calc {
namespace {

// Presses the keys of a sequence: digits, "," for the point, "+-x/" for the
// operators, "=" and "C" for clear, "<" for backspace, "L" to clear the tape.
void press(Teclado& t, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    switch (*k) {
      case ',': t.Bt_Ponto(); break;
      case '+': t.Bt_Operador(1); break;
      case '-': t.Bt_Operador(2); break;
      case 'x': t.Bt_Operador(3); break;
      case '/': t.Bt_Operador(4); break;
      case '=': t.Bt_Igual(); break;
      case 'C': t.Bt_Limpa(); break;
      case '<': t.Backspace(); break;
      case 'L': t.Bt_ApagaLista(); break;
      case ' ': break;
      default: t.Bt_Number(*k - '0'); break;
    }
  }
}

Teclado afterLessonSetUp() {
  Teclado t;
  t.novaAula();
  return t;
}

TEST(Keypad, SequencesGiveTheDisplayTapeAndChart) {
  using Bars = std::array<double, 3>;
  const struct {
    const char* keys;
    const char* display;
    QStringList tape;
    std::optional<Bars> chart;
  } cases[] = {
      {"2+3=", "5", {"", "2", "+", "3", "=", "5"}, Bars{2, 3, 5}},
      {"1,5+2,25=", "3,75", {"", "1,5", "+", "2,25", "=", "3,75"}, Bars{1.5, 2.25, 3.75}},
      // a result shows what paper gives, whatever decimals its operands were typed with
      {"2,25+1,5=", "3,75", {"", "2,25", "+", "1,5", "=", "3,75"}, Bars{2.25, 1.5, 3.75}},
      {"2,5x2,5=", "6,25", {"", "2,5", "x", "2,5", "=", "6,25"}, Bars{2.5, 2.5, 6.25}},
      {"0,5x0,5=", "0,25", {"", "0,5", "x", "0,5", "=", "0,25"}, Bars{0.5, 0.5, 0.25}},
      {"1/8=", "0,125", {"", "1", "/", "8", "=", "0,125"}, std::nullopt},
      {"123,45x6,7=", "827,115", {"", "123,45", "x", "6,7", "=", "827,115"}, Bars{123.45, 6.7, 827.115}},
      {"1,5+0,5=", "2", {"", "1,5", "+", "0,5", "=", "2"}, Bars{1.5, 0.5, 2}},
      // decimals that never end fill the display
      {"10/3=", "3,33333333333333", {"", "10", "/", "3", "=", "3,33333333333333"}, Bars{10, 3, 10.0 / 3}},
      // a result goes on exact: only the display rounds it
      {"10/3=x3=",
       "10",
       {"", "10", "/", "3", "=", "3,33333333333333", "x", "3", "=", "10"},
       Bars{10.0 / 3, 3, 10}},
      {"1037x9815=", "10178155", {"", "1037", "x", "9815", "=", "10178155"}, Bars{1037, 9815, 10178155}},
      // subtraction and division chart only a first operand above the second
      {"7-9=", "-2", {"", "7", "-", "9", "=", "-2"}, std::nullopt},
      {"9-7=", "2", {"", "9", "-", "7", "=", "2"}, Bars{9, 7, 2}},
      // 0 is a number like any other, as an operand and as a result
      {"5x0=", "0", {"", "5", "x", "0", "=", "0"}, Bars{5, 0, 0}},
      {"5x0+3=", "3", {"", "5", "x", "0", "=", "0", "+", "3", "=", "3"}, Bars{0, 3, 3}},
      {"7x0-4=", "-4", {"", "7", "x", "0", "=", "0", "-", "4", "=", "-4"}, Bars{7, 0, 0}},
      {"3-3-2=", "-2", {"", "3", "-", "3", "=", "0", "-", "2", "=", "-2"}, std::nullopt},
      {"0-5=", "-5", {"", "0", "-", "5", "=", "-5"}, std::nullopt},
      {"0+0=", "0", {"", "0", "+", "0", "=", "0"}, Bars{0, 0, 0}},
      {"5x0=8-9=", "-1", {"", "5", "x", "0", "=", "0", "", "8", "-", "9", "=", "-1"}, Bars{5, 0, 0}},
      {"9-0=", "9", {"", "9", "-", "0", "=", "9"}, Bars{9, 0, 9}},
      // "=" without a second number, or before any operator, does nothing
      {"5+=", "5", {"", "5"}, std::nullopt},
      {"5+3<=", "", {"", "5", "+"}, std::nullopt},
      {"2+3+4=", "9", {"", "2", "+", "3", "=", "5", "+", "4", "=", "9"}, Bars{5, 4, 9}},
      // an operator after "=" goes on from the result
      {"2+3=+4=", "9", {"", "2", "+", "3", "=", "5", "+", "4", "=", "9"}, Bars{5, 4, 9}},
      // a number typed after "=" starts a new calculation
      {"2+3=4=", "4", {"", "2", "+", "3", "=", "5"}, Bars{2, 3, 5}},
      {"12+7=9x8=", "72", {"", "12", "+", "7", "=", "19", "", "9", "x", "8", "=", "72"}, Bars{9, 8, 72}},
      {"2+3=,5+1=", "1,5", {"", "2", "+", "3", "=", "5", "", "0,5", "+", "1", "=", "1,5"}, Bars{0.5, 1, 1.5}},
      // C/C abandons the calculation: its operands and operation are gone
      {"5x0=C7-9=", "-2", {"", "5", "x", "0", "=", "0", "", "7", "-", "9", "=", "-2"}, std::nullopt},
      {"5+6C7-9=", "-2", {"", "5", "+", "", "7", "-", "9", "=", "-2"}, std::nullopt},
      {"4+C6=", "6", {"", "4"}, std::nullopt},
      {"4+5C", "", {"", "4", "+"}, std::nullopt},
      {",,", "0,", {}, std::nullopt},
      {"3,,5", "3,5", {}, std::nullopt},
      {"12<<<", "", {}, std::nullopt},
      {"2+3=C", "", {"", "2", "+", "3", "=", "5"}, std::nullopt},
      {"2+3=L", "5", {}, Bars{2, 3, 5}},
      {"1,005x1,00=", "1,005", {"", "1,005", "x", "1,00", "=", "1,005"}, Bars{1.005, 1, 1.005}},
  };
  for (const auto& c : cases) {
    Teclado t = afterLessonSetUp();
    press(t, c.keys);
    EXPECT_EQ(t.visor(), QString::fromUtf8(c.display)) << c.keys;
    EXPECT_EQ(t.fita(), c.tape) << c.keys;
    EXPECT_EQ(t.fitaSelecionada(), c.tape.isEmpty() ? -1 : int(c.tape.size()) - 1) << c.keys;
    ASSERT_EQ(t.barras().has_value(), c.chart.has_value()) << c.keys;
    if (c.chart) {
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ((*t.barras())[i], (*c.chart)[i]) << c.keys << " bar " << i;
    }
  }
}

// A division by zero, and a result wider than the display, say so on the
// display and the tape, leave no chart, take no operator and let the next
// number start a new calculation: no operation goes on from a result the
// pupil never saw.
TEST(Keypad, ACalculationWithoutAResultToShowIsSaidAndTheNextNumberStartsAfresh) {
  const QString zero = MsgDivisaoPorZero;
  const QString largo = MsgExcedeVisor;
  const struct {
    const char* keys;
    QString display;
    QStringList tape;
  } cases[] = {
      {"8/0=", zero, {"", "8", "/", "0", "=", zero}},
      {"8/0+", zero, {"", "8", "/", "0", "=", zero}},
      {"8/0=+-=", zero, {"", "8", "/", "0", "=", zero}},
      {"8/0=6+1=", "7", {"", "8", "/", "0", "=", zero, "", "6", "+", "1", "=", "7"}},
      {"8/0=<", "", {"", "8", "/", "0", "=", zero}},
      {"8/0=C2x3=", "6", {"", "8", "/", "0", "=", zero, "", "2", "x", "3", "=", "6"}},
      {"0/4=", "0", {"", "0", "/", "4", "=", "0"}},
      {"123456789x987654321=", largo, {"", "123456789", "x", "987654321", "=", largo}},
      {"0-123456789x987654321=",
       largo,
       {"", "0", "-", "123456789", "=", "-123456789", "x", "987654321", "=", largo}},
      // an operator after it goes on from nothing, and the next number starts afresh
      {"123456789x987654321=+5=", "5", {"", "123456789", "x", "987654321", "=", largo}},
      {"999999999x999999999+1=", "1", {"", "999999999", "x", "999999999", "=", largo}},
      {"999999999x999999999x2+1=",
       "3",
       {"", "999999999", "x", "999999999", "=", largo, "", "2", "+", "1", "=", "3"}},
      {"9999999999999999+1=", largo, {"", "9999999999999999", "+", "1", "=", largo}},
      // the widest whole number still shows
      {"9999999999999999+0=",
       "9999999999999999",
       {"", "9999999999999999", "+", "0", "=", "9999999999999999"}},
      // the sign takes a character, and a rounding that carries a digit into
      // the whole part is judged as that wider whole part
      {"0-999999999999999=", "-999999999999999", {"", "0", "-", "999999999999999", "=", "-999999999999999"}},
      {"0-9999999999999999=", largo, {"", "0", "-", "9999999999999999", "=", largo}},
      {"999999999999999,5+0=",
       "1000000000000000",
       {"", "999999999999999,5", "+", "0", "=", "1000000000000000"}},
      {"9999999999999999,5+0=", largo, {"", "9999999999999999,5", "+", "0", "=", largo}},
      {"0-999999999999999,5=", largo, {"", "0", "-", "999999999999999,5", "=", largo}},
      {"0-99999999999999,95=",
       "-100000000000000",
       {"", "0", "-", "99999999999999,95", "=", "-100000000000000"}},
  };
  for (const auto& c : cases) {
    Teclado t = afterLessonSetUp();
    press(t, "2+3=");  // a chart from an earlier calculation
    t.Bt_ApagaLista();
    press(t, c.keys);
    const bool said = c.display == zero || c.display == largo;
    EXPECT_EQ(t.visor(), c.display) << c.keys;
    EXPECT_EQ(t.fita(), c.tape) << c.keys;
    EXPECT_EQ(t.emErro(), said) << c.keys;
    if (said) {
      EXPECT_FALSE(t.barras().has_value()) << c.keys;
    }
  }
  // A product of more digits than a value may hold is said too, never shown as 0.
  Teclado t = afterLessonSetUp();
  const QString digitos(MaxBitsCalculados / 4, u'9');
  for (QChar d : digitos) t.Bt_Number(d.digitValue());
  t.Bt_Operador(3);
  for (QChar d : digitos) t.Bt_Number(d.digitValue());
  t.Bt_Igual();
  EXPECT_EQ(t.visor(), largo);
  EXPECT_EQ(t.fita().last(), largo);
}

TEST(Keypad, GridFocusIgnoresDigitsAndPointButNotOperators) {
  Teclado t = afterLessonSetUp();
  press(t, "12+");
  t.Em_Grade = true;
  press(t, "34,");
  EXPECT_EQ(t.visor(), "");
  EXPECT_EQ(t.Operando1, 12);  // the first digit still marked the operator
  t.Em_Grade = false;
  press(t, "5=");
  EXPECT_EQ(t.visor(), "17");
}

TEST(Keypad, BackspaceOnAnEmptyDisplayMarksItCleared) {
  Teclado t;
  t.Visor_Limpo = false;
  t.Backspace();
  EXPECT_TRUE(t.Visor_Limpo);
  press(t, "4+");
  EXPECT_EQ(t.fita(), (QStringList{"", "4"}));
}

// The display holds LarguraDoVisor characters: a longer result loses
// decimals (rounded), and one whose whole part is longer is said not to fit.
TEST(Keypad, ALongResultFitsTheDisplayOrIsSaidNotToFit) {
  static_assert(LarguraDoVisor == 16, "the cases below are written for a display of 16 characters");
  const struct {
    const char* keys;
    const char* display;
  } cases[] = {
      {"12345678x87654321=", "1082152022374638"},
      {"123456789x987654321=", "Excede o visor"},
      {"99999999999999999999x99999999999999999999=", "Excede o visor"},
      {"1/3,000000000000000=", "0,33333333333333"},
      {"2/3,000000000000000=", "0,66666666666667"},
      {"1234567890,5x1,0000000=", "1234567890,5"},
      {"1/3,0=", "0,33333333333333"},
      {"0-1/3=", "-0,3333333333333"},
      {"1234567890123,4567x1=", "1234567890123,46"},
      // rounding carries into the whole part
      {"99999999999999,99+0,009=", "100000000000000"},
  };
  for (const auto& c : cases) {
    Teclado t = afterLessonSetUp();
    press(t, c.keys);
    EXPECT_EQ(t.visor(), QString::fromUtf8(c.display)) << c.keys;
  }
  // An operand of more digits than a number is read with counts as no operand.
  Teclado u = afterLessonSetUp();
  press(u, "2x");
  for (int i = 0; i < MaxDigitosLidos + 1; ++i) u.Bt_Number(9);
  u.Bt_Igual();
  EXPECT_EQ(u.visor().size(), MaxDigitosLidos + 1);
}

TEST(Keypad, KeysMapByTheCharacterTheyProduce) {
  const struct {
    QChar c;
    int key;
    TeclaAcao acao;
    int valor;
  } cases[] = {
      {u'7', Qt::Key_7, TeclaAcao::Digito, 7},
      {u'0', Qt::Key_0, TeclaAcao::Digito, 0},
      {u'+', Qt::Key_Plus, TeclaAcao::Operador, 1},
      {u'-', Qt::Key_Minus, TeclaAcao::Operador, 2},
      {u'*', Qt::Key_Asterisk, TeclaAcao::Operador, 3},
      {u'/', Qt::Key_Slash, TeclaAcao::Operador, 4},
      {u'=', Qt::Key_Equal, TeclaAcao::Igual, 0},
      {u'\r', Qt::Key_Return, TeclaAcao::Igual, 0},
      {u'\r', Qt::Key_Enter, TeclaAcao::Igual, 0},
      {u',', Qt::Key_Comma, TeclaAcao::Ponto, 0},
      {u'.', Qt::Key_Period, TeclaAcao::Ponto, 0},
      {QChar(27), Qt::Key_Escape, TeclaAcao::Limpa, 0},
      {QChar(8), Qt::Key_Backspace, TeclaAcao::Apaga, 0},
      {u'x', Qt::Key_X, TeclaAcao::Nenhuma, 0},
      {QChar(), Qt::Key_Shift, TeclaAcao::Nenhuma, 0},
  };
  for (const auto& c : cases) {
    const Tecla t = teclaDe(c.c, c.key);
    EXPECT_EQ(int(t.acao), int(c.acao)) << c.key;
    EXPECT_EQ(t.valor, c.valor) << c.key;
  }
}

TEST(Calcula, CombinesTwoNumbersAndNeverTurnsAZeroIntoOne) {
  const struct {
    const char* a;
    const char* b;
    const char* op;
    const char* r;
  } cases[] = {
      {"2", "3", "+", "5"}, {"2", "3", "-", "-1"},   {"4", "0", "x", "0"},       {"0", "4", "*", "0"},
      {"2", "3", "x", "6"}, {"1", "4", "/", "0,25"}, {"0", "4", "/", "0"},       {"4", "0", "/", "0"},
      {"2", "3", "X", "0"}, {"2", "3", "%", "0"},    {"0,1", "0,2", "+", "0,3"}, {"1", "3", "/", "0,333333"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textoNumero(Calcula(leNumero(c.a), leNumero(c.b), c.op)), c.r) << c.a << c.op << c.b;
}

}  // namespace
}  // namespace tavelo::calc
