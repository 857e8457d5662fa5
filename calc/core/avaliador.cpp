#include "calc/core/avaliador.h"

#include <QStringList>

#include <optional>
#include <vector>

#include "calc/core/cell_grid.h"
#include "calc/core/numeros.h"
#include "calc/core/teclado.h"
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

// The cells a formula reads: each by the text it shows (lido), but for the
// exact reference, where a formula cell worked out reads as its exact value.
struct Celulas {
  const CellGrid& grade;
  const std::vector<std::optional<Numero>>* exatos = nullptr;  // by row * cols + col

  bool contains(int row, int col) const { return grade.contains(row, col); }
  std::optional<Numero> le(int row, int col, Leitura como) const {
    if (exatos && contains(row, col))
      if (const std::optional<Numero>& v =
              (*exatos)[std::size_t(row) * std::size_t(grade.cols()) + std::size_t(col)])
        return v;
    return lido(grade, row, col, como);
  }
};

// A cell as plain formulas and blocks read it: an empty or wordy text counts 0.
Numero cellValue(const Celulas& grade, int row, int col) {
  return grade.le(row, col, Leitura::Inicial).value_or(Numero(0));
}

// A cell that must be a number and nothing else.
std::optional<Numero> cellNumber(const Celulas& grade, int row, int col) {
  return grade.le(row, col, Leitura::Estrita);
}

struct Walk {
  Numero value;
  bool failed = false;
};

// «A1+B», each operand a column letter and an optional row number above 0
// (else the formula cell's own row).
Walk plain(const Celulas& grade, int ownRow, const QString& e) {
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
  std::vector<Numero> values;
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
  if (values.size() != operands.size()) return {values.empty() ? Numero(0) : values.front(), true};
  Numero v = values.front();
  for (std::size_t k = 0; k < operators.size(); ++k) v = Calcula(v, values[k + 1], operators[k]);
  return {v, false};
}

// «[+D(1:5)]» over the cell's column, any other «[op?(a:b)]» over its row.
Walk block(const Celulas& grade, int ownRow, int ownCol, const QString& e) {
  const QString inner = e.mid(1, e.size() - 2);
  if (inner.isEmpty()) return {0, true};
  const QString op(inner[0]);
  const QString upper = e.toUpper();
  const bool column = upper.contains(QLatin1String("[+D")) || upper.contains(QLatin1String("[*D")) ||
                      upper.contains(QLatin1String("[-D"));
  const UtilTexto& ut = utilTexto();
  const QString range = ut.Antes(ut.Depois(inner, QStringLiteral("(")), QStringLiteral(")"));
  const auto first = wholeIndex(ut.Antes(range, QStringLiteral(":")));
  const auto last = wholeIndex(ut.Depois(range, QStringLiteral(":")));
  if (!first || !last) return {0, true};
  if (*first > *last) return {0, false};
  auto at = [&](int k) { return column ? std::pair{k, ownCol} : std::pair{ownRow, k}; };
  const auto [r0, c0] = at(*first);
  const auto [r1, c1] = at(*last);
  if (!grade.contains(r0, c0) || !grade.contains(r1, c1))
    return {grade.contains(r0, c0) ? cellValue(grade, r0, c0) : Numero(0), true};
  Numero v = cellValue(grade, r0, c0);
  for (int k = *first + 1; k <= *last; ++k) {
    const auto [r, c] = at(k);
    v = Calcula(v, cellValue(grade, r, c), op);
  }
  return {v, false};
}

// The cell of a reference "r,c" (c from 1) read as a number.
std::optional<Numero> referenced(const Celulas& grade, const QString& reference) {
  const qsizetype comma = reference.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const auto row = wholeIndex(reference.left(comma));
  const auto col = wholeIndex(reference.mid(comma + 1));
  if (!row || !col || !grade.contains(*row, *col - 1)) return std::nullopt;
  return cellNumber(grade, *row, *col - 1);
}

std::optional<Numero> pair(const Celulas& grade, const QString& e) {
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
  std::optional<Numero> y;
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
    y = numeroDaCelula(end < 0 ? u.mid(close1 + 2) : u.mid(close1 + 2, end - close1 - 2));
  }
  if (!y) return std::nullopt;
  const Numero& a = *x;
  const Numero& b = *y;
  if (op == QLatin1String("+") || op == QLatin1String("-")) return Calcula(a, b, op);
  if (op == QLatin1String("*") || op == QLatin1String("X")) return Calcula(a, b, QStringLiteral("*"));
  if (op == QLatin1String("/") || op == QLatin1String("%")) return Calcula(a, b, QStringLiteral("/"));
  if (op == QLatin1String("\\")) {
    if (b == 0) return a;
    const Numero q = a / b;
    if (!dentroDoAlcance(q)) return Numero(0);
    return ehInteiro(q) ? q : a;
  }
  return std::nullopt;
}

Numero valorFormula(const Celulas& grade, int row, int col, const QString& t, bool* aberto) {
  bool open = false;
  Numero v;
  if (t.contains(QLatin1String("<[C"))) {
    const QString e = t.mid(1, t.size() - 2);
    const auto p = pair(grade, e);
    open = !p;
    v = p.value_or(Numero(0));
  } else if (t.contains(QLatin1String("<<>>"))) {
    const auto n = cellNumber(grade, row, col);
    open = !n;
    v = n.value_or(Numero(0));
  } else {
    const QString e = t.size() >= 2 ? t.mid(1, t.size() - 2) : QString();
    v = e.startsWith(u'[') ? block(grade, row, col, e).value : plain(grade, row, e).value;
  }
  if (aberto) *aberto = open;
  return v;
}

}  // namespace

Numero valorFormula(const CellGrid& grade, int row, int col, const QString& t, bool* aberto) {
  return valorFormula(Celulas{grade}, row, col, t, aberto);
}

namespace {

// Whether the answer is the value rounded at `casas`: a value kept whole
// there takes only itself, a rounded one any answer that rounds to it.
bool arredondaComo(const Numero& resposta, const Numero& valor, int casas) {
  const Numero alvo = arredondado(valor, casas);
  if (alvo == valor) return resposta == valor;
  return arredondado(resposta, casas) == alvo;
}

// A value as the cell writes it: the money format's cents, else its digits.
QString escritoNaCelula(const Numero& valor, bool reais) {
  return reais ? textoMoeda(valor) : textoNumero(valor);
}

}  // namespace

bool respostaCerta(const Numero& resposta, const Numero& valor, bool reais) {
  const int casas = reais ? 2 : casasExatas(valor).value_or(CasasDeDizima);
  if (arredondaComo(resposta, valor, casas)) return true;
  // What the keypad shows is judged in its own decimals, apart from the
  // cell's: rounding either text again at the other's may go the other way.
  const std::optional<int> visor = casasNoVisor(valor);
  return visor && arredondaComo(resposta, valor, *visor);
}

Conferida confereCelula(const CellGrid& grade, int row, int col, const Numero& valor, const Numero& exato,
                        bool aberto, bool julga, bool reais) {
  if (!julga) return {true, escritoNaCelula(valor, reais)};
  // The pupil's entry as she wrote it, or as an earlier check left it: right
  // when it is either reference in the judgement's rounding.
  const auto certa = [&](const Numero& r) {
    return respostaCerta(r, valor, reais) || respostaCerta(r, exato, reais);
  };
  const std::optional<Numero> resposta = lido(grade, row, col, Leitura::BrancoZero);
  if (aberto || !resposta || !certa(*resposta)) return {false, escritoNaCelula(valor, reais)};
  // Her figure's cents may round the other way from the value's, where the
  // keypad's display sits on a half cent: the cell then writes the value it
  // was right against, so that a second check takes what the first wrote.
  const QString dela = escritoNaCelula(*resposta, reais);
  if (const std::optional<Numero> escrita = numeroDaCelula(dela); escrita && certa(*escrita))
    return {true, dela};
  return {true, escritoNaCelula(respostaCerta(*resposta, valor, reais) ? valor : exato, reais)};
}

void Avalia_Formula(CellGrid& grade, const QString& lista, int modo, bool reais) {
  const UtilTexto& ut = utilTexto();
  struct Entrada {
    int row, col;
    QString texto;
    bool livre;  // a free entry: the pupil's own number
    Numero valor;
    bool aberto = false;
    std::optional<Numero> exato;  // the exact reference, on a check
    Conferida conferida;
    std::optional<QString> anterior;  // what the cell held after the last round
  };
  std::vector<Entrada> entradas;
  // The entries are the fields closed by ";"; a last one without it is not one.
  QStringList campos = lista.split(u';');
  campos.removeLast();
  for (const QString& entrada : campos) {
    const auto col = wholeIndex(ut.PegaCampos(entrada, 1, QStringLiteral("!")));
    const auto row = wholeIndex(ut.PegaCampos(entrada, 2, QStringLiteral("!")));
    if (!col || !row || !grade.contains(*row, *col)) continue;
    const QString texto = ut.Depois(ut.Depois(entrada, QStringLiteral("!")), QStringLiteral("!"));
    if (texto.isEmpty()) continue;
    const bool livre = !texto.contains(QLatin1String("<[C")) && texto.contains(QLatin1String("<<>>"));
    entradas.push_back({*row, *col, texto, livre, Numero(0)});
  }
  // Each formula is worked out round after round, in the list's order, while
  // one reads a formula cell further on that changed since.
  const auto emVoltas = [&entradas](const auto& passo) {
    for (std::size_t volta = 0; volta <= entradas.size(); ++volta) {
      bool mudou = false;
      for (Entrada& e : entradas)
        if (!e.livre && passo(e)) mudou = true;
      if (!mudou) break;
    }
  };
  // The formulas read each formula cell as the check leaves it, never a
  // pupil's wrong entry (which stays on the grid): they are worked out on a
  // copy where a formula cell is empty until worked out (a formula over its
  // own cell, a total whose range takes in its row, reads it so). A free
  // entry is the pupil's own number as the cell writes it, in both references.
  const bool julga = modo == 3;
  CellGrid valores = grade;
  for (const Entrada& e : entradas) valores.setText(e.row, e.col, QString());
  for (Entrada& e : entradas) {
    if (!e.livre) continue;
    e.valor = valorFormula(grade, e.row, e.col, e.texto, &e.aberto);
    e.conferida = confereCelula(grade, e.row, e.col, e.valor, e.valor, e.aberto, julga, reais);
    valores.setText(e.row, e.col, e.conferida.texto);
  }
  // A check's second reference, worked out once before the judgement: every
  // formula with exact values all the way, as the keypad chains them.
  if (julga) {
    std::vector<std::optional<Numero>> exatos(std::size_t(grade.rows()) * std::size_t(grade.cols()));
    const Celulas celulas{valores, &exatos};
    emVoltas([&](Entrada& e) {
      std::optional<Numero>& naCelula =
          exatos[std::size_t(e.row) * std::size_t(grade.cols()) + std::size_t(e.col)];
      naCelula.reset();
      naCelula = valorFormula(celulas, e.row, e.col, e.texto, nullptr);
      const bool mudou = e.exato != naCelula;
      e.exato = naCelula;
      return mudou;
    });
  }
  emVoltas([&](Entrada& e) {
    valores.setText(e.row, e.col, QString());
    e.valor = valorFormula(valores, e.row, e.col, e.texto, &e.aberto);
    e.conferida =
        confereCelula(grade, e.row, e.col, e.valor, e.exato.value_or(e.valor), e.aberto, julga, reais);
    const bool mudou = e.anterior != e.conferida.texto;
    e.anterior = e.conferida.texto;
    valores.setText(e.row, e.col, e.conferida.texto);
    return mudou;
  });
  for (const Entrada& e : entradas) {
    if (julga) {
      if (!e.conferida.certa) {
        // Marked, and the pupil's answer stays for the pupil to mend.
        grade.select(e.row, e.col);
        grade.setColor(e.row, e.col, CorVermelha);
        grade.setEmphasis(e.row, e.col, true);
        continue;
      }
      // An answer mended since an earlier check is no longer marked.
      if (grade.color(e.row, e.col) == CorVermelha) grade.setColor(e.row, e.col, CorVerdeClaro);
      grade.setEmphasis(e.row, e.col, false);
    }
    grade.setText(e.row, e.col, e.conferida.texto);
  }
}

}  // namespace tavelo::calc
