#include "calc/core/avaliador.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "calc/core/cell_grid.h"
#include "calc/core/numeros.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {
namespace {

bool isOperator(QChar c) { return c == u'+' || c == u'-' || c == u'x' || c == u'*' || c == u'/'; }

// A whole number written in the text (blanks around it allowed); no value for
// anything else or for more digits than an index can hold.
std::optional<int> wholeIndex(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 9) return std::nullopt;
  bool ok = false;
  const int v = t.toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

// A value with the decimals it can carry, so that the noise of binary
// fractions (1,3 - 0,3 = 0,99999994 in single precision, 4,35 x 100 =
// 434,99999999999994 in double) is rounded away before the value is judged or
// written: a sum or a difference carries the most decimals of its operands, a
// product their sum; a quotient is bound by none (casas -1).
struct Valor {
  double v = 0;
  int casas = 0;
};

// The decimals of a number as read: those of its shortest decimal form.
int casasDe(double v) {
  if (!std::isfinite(v)) return 0;
  const QString t = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
  const qsizetype ponto = t.indexOf(u'.');
  return ponto < 0 ? 0 : int(t.size() - ponto - 1);
}

Valor lido(double v) { return {v, casasDe(v)}; }

// A cell as a number: an empty or wordy text, or one beyond a single's range, counts 0.
Valor cellValue(const CellGrid& grade, int row, int col) {
  const double v = readNumber(grade.text(row, col));
  return lido(std::fabs(v) > double(std::numeric_limits<float>::max()) ? 0 : v);
}

int somaCasas(int a, int b, bool produto) {
  if (a < 0 || b < 0) return -1;
  return produto ? a + b : std::max(a, b);
}

// The calculator's four operations on values: a product with 0 is 0, a
// quotient with a 0 operand is 0, any other operator gives 0.
Valor combina(const Valor& a, const Valor& b, const QString& op) {
  if (op == QLatin1String("+")) return {a.v + b.v, somaCasas(a.casas, b.casas, false)};
  if (op == QLatin1String("-")) return {a.v - b.v, somaCasas(a.casas, b.casas, false)};
  if (op == QLatin1String("x") || op == QLatin1String("*"))
    return {a.v * b.v, somaCasas(a.casas, b.casas, true)};
  if (op == QLatin1String("/")) return (a.v == 0 || b.v == 0) ? Valor{} : Valor{a.v / b.v, -1};
  return {};
}

// The value rounded to the decimals it carries; a quotient to nine significant
// digits, beyond what a single shows. Beyond a single's range it is 0 (an
// overflow).
double arredondado(const Valor& x) {
  if (!std::isfinite(x.v) || std::fabs(x.v) > double(std::numeric_limits<float>::max())) return 0;
  int casas = x.casas;
  if (casas < 0) {
    const double inteiro = std::floor(std::fabs(x.v));
    const int digitos = inteiro < 1 ? 0 : int(std::floor(std::log10(inteiro))) + 1;
    casas = std::max(0, 9 - digitos);
  }
  return arredonda(x.v, std::min(casas, 12));
}

struct Walk {
  Valor value;
  bool failed = false;
};

// «A1+B», each operand a column letter and an optional row number above 0
// (else the formula cell's own row).
Walk plain(const CellGrid& grade, int ownRow, const QString& e) {
  std::vector<QString> operands(1);
  std::vector<QString> operators;
  for (QChar c : e) {
    if (isOperator(c)) {
      operators.emplace_back(c);
      operands.emplace_back();
    } else {
      operands.back() += c;
    }
  }
  std::vector<Valor> values;
  for (const QString& operand : operands) {
    if (operand.isEmpty()) break;
    const int col = operand[0].toUpper().unicode() - u'A';
    qsizetype i = 1;
    while (i < operand.size() && operand[i].isDigit() && operand[i].unicode() < 128) ++i;
    const auto written = i > 1 ? wholeIndex(operand.mid(1, i - 1)) : std::optional<int>(0);
    const int row = written && *written > 0 ? *written : ownRow;
    if (!written || !grade.contains(row, col)) break;
    values.push_back(cellValue(grade, row, col));
  }
  // A reference outside the grid leaves the formula's first operand.
  if (values.size() != operands.size()) return {values.empty() ? Valor{} : values.front(), true};
  Valor v = values.front();
  for (std::size_t k = 0; k < operators.size(); ++k) v = combina(v, values[k + 1], operators[k]);
  return {v, false};
}

// «[+D(1:5)]» over the cell's column, any other «[op?(a:b)]» over its row.
Walk block(const CellGrid& grade, int ownRow, int ownCol, const QString& e) {
  const QString inner = e.mid(1, e.size() - 2);
  if (inner.isEmpty()) return {{}, true};
  const QString op(inner[0]);
  const QString upper = e.toUpper();
  const bool column = upper.contains(QLatin1String("[+D")) || upper.contains(QLatin1String("[*D")) ||
                      upper.contains(QLatin1String("[-D"));
  const UtilTexto& ut = utilTexto();
  const QString range = ut.Antes(ut.Depois(inner, QStringLiteral("(")), QStringLiteral(")"));
  const auto first = wholeIndex(ut.Antes(range, QStringLiteral(":")));
  const auto last = wholeIndex(ut.Depois(range, QStringLiteral(":")));
  if (!first || !last) return {{}, true};
  if (*first > *last) return {{}, false};
  auto at = [&](int k) { return column ? std::pair{k, ownCol} : std::pair{ownRow, k}; };
  const auto [r0, c0] = at(*first);
  const auto [r1, c1] = at(*last);
  if (!grade.contains(r0, c0) || !grade.contains(r1, c1))
    return {grade.contains(r0, c0) ? cellValue(grade, r0, c0) : Valor{}, true};
  Valor v = cellValue(grade, r0, c0);
  for (int k = *first + 1; k <= *last; ++k) {
    const auto [r, c] = at(k);
    v = combina(v, cellValue(grade, r, c), op);
  }
  return {v, false};
}

// A number of a pair formula; none beyond a single's range.
std::optional<Valor> numeroDoPar(const std::optional<double>& v) {
  if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max())) return std::nullopt;
  return lido(*v);
}

// The cell of a reference "r,c" (c from 1) read as a number.
std::optional<Valor> referenced(const CellGrid& grade, const QString& reference) {
  const qsizetype comma = reference.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const auto row = wholeIndex(reference.left(comma));
  const auto col = wholeIndex(reference.mid(comma + 1));
  if (!row || !col || !grade.contains(*row, *col - 1)) return std::nullopt;
  return numeroDoPar(cellNumber(grade.text(*row, *col - 1)));
}

std::optional<Valor> pair(const CellGrid& grade, const QString& e) {
  const QString u = e.toUpper();
  const QString ref = QStringLiteral("C(");
  const qsizetype count = u.count(ref);
  if (count < 1 || count > 2) return std::nullopt;
  const qsizetype open1 = u.indexOf(ref) + ref.size();
  const qsizetype close1 = u.indexOf(u')', open1);
  if (close1 < 0) return std::nullopt;
  const auto x = referenced(grade, u.mid(open1, close1 - open1));
  if (!x) return std::nullopt;
  QString op;
  std::optional<Valor> y;
  if (count == 2) {
    const qsizetype start2 = u.indexOf(ref, open1);
    if (start2 < close1) return std::nullopt;
    op = u.mid(close1 + 1, start2 - close1 - 1).trimmed();
    const qsizetype open2 = start2 + ref.size();
    const qsizetype close2 = u.indexOf(u')', open2);
    if (close2 < 0) return std::nullopt;
    y = referenced(grade, u.mid(open2, close2 - open2));
  } else {
    if (close1 + 1 >= u.size()) return std::nullopt;
    op = u.mid(close1 + 1, 1);
    const qsizetype end = u.indexOf(u']', close1 + 2);
    y = numeroDoPar(cellNumber(end < 0 ? u.mid(close1 + 2) : u.mid(close1 + 2, end - close1 - 2)));
  }
  if (!y) return std::nullopt;
  const Valor a = *x, b = *y;
  if (op == QLatin1String("+") || op == QLatin1String("-")) return combina(a, b, op);
  if (op == QLatin1String("*") || op == QLatin1String("X")) return combina(a, b, QStringLiteral("*"));
  if (op == QLatin1String("/") || op == QLatin1String("%")) return combina(a, b, QStringLiteral("/"));
  if (op == QLatin1String("\\")) {
    if (b.v == 0) return a;
    // Whole as the pupil reckons it: 0,6 \ 0,2 is 3, not 2,9999999999999996.
    const Valor q{a.v / b.v, -1};
    const double r = arredondado(q);
    return r == std::floor(r) ? Valor{r, 0} : a;
  }
  return std::nullopt;
}

}  // namespace

double valorFormula(const CellGrid& grade, int row, int col, const QString& t, bool* aberto) {
  bool open = false;
  Valor v;
  if (t.contains(QLatin1String("<[C"))) {
    const QString e = t.mid(1, t.size() - 2);
    const auto p = pair(grade, e);
    open = !p;
    v = p.value_or(Valor{});
  } else if (t.contains(QLatin1String("<<>>"))) {
    const auto n = numeroDoPar(cellNumber(grade.text(row, col)));
    open = !n;
    v = n.value_or(Valor{});
  } else {
    const QString e = t.size() >= 2 ? t.mid(1, t.size() - 2) : QString();
    v = e.startsWith(u'[') ? block(grade, row, col, e).value : plain(grade, row, e).value;
  }
  if (aberto) *aberto = open;
  return arredondado(v);
}
void Avalia_Formula(CellGrid& grade, const QString& lista, int modo, bool reais) {
  const UtilTexto& ut = utilTexto();
  // The entries are the fields closed by ";"; a last one without it is not one.
  QStringList entradas = lista.split(u';');
  entradas.removeLast();
  for (const QString& entrada : entradas) {
    const auto col = wholeIndex(ut.PegaCampos(entrada, 1, QStringLiteral("!")));
    const auto row = wholeIndex(ut.PegaCampos(entrada, 2, QStringLiteral("!")));
    if (!col || !row || !grade.contains(*row, *col)) continue;
    const QString texto = ut.Depois(ut.Depois(entrada, QStringLiteral("!")), QStringLiteral("!"));
    if (texto.isEmpty()) continue;
    bool aberto = false;
    const double v = valorFormula(grade, *row, *col, texto, &aberto);
    if (modo == 3) {
      const QString entry = grade.text(*row, *col);
      const auto lido = entry.trimmed().isEmpty() ? std::optional<double>(0) : cellNumber(entry);
      if (aberto || !lido || std::floor(*lido) != std::floor(v)) {
        grade.select(*row, *col);
        grade.setColor(*row, *col, CorVermelha);
        grade.setEmphasis(*row, *col, true);
      }
    }
    grade.setText(*row, *col, reais ? moneyText(v) : singleTextBr(float(v)));
  }
}

}  // namespace tavelo::calc
