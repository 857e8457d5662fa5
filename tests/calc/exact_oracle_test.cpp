// The calculator against arithmetic done on paper (decimal_oracle.h), read off
// what its forms show: random worksheets of every code's range and every
// formula kind typed in and checked twice ("Confere"), the answer key, and key
// sequences pressed on the keypad's buttons (the display and the tape).
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/core/avaliador.h"
#include "calc/core/cell_grid.h"
#include "calc/core/exercicio.h"
#include "calc/core/planilha.h"
#include "calc/core/state.h"
#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/colors.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/decimal_oracle.h"
#include "tests/calc/program_fixture.h"

namespace tavelo::calc {
namespace {

using test::Fracao;

// A large sample unless the run asks for another.
const bool amostraGrande = [] { return setenv("RC_PARAMS", "max_success=250", 0) == 0; }();

QString q(const std::string& s) { return QString::fromStdString(s); }

// ---------------------------------------------------------------- operands

// A number as an author writes it in a cell: a sign, a whole part of one of
// the codes' sizes or larger, up to two decimals, thousands marks sometimes.
rc::Gen<std::string> numeroEscrito() {
  return rc::gen::exec([] {
    static const long long limites[] = {0, 9, 99, 999, 9999, 999999999};
    const long long limite =
        *rc::gen::elementOf(std::vector<long long>(std::begin(limites), std::end(limites)));
    const long long inteiro = *rc::gen::inRange<long long>(0, limite + 1);
    const int casas = *rc::gen::inRange(0, 3);
    std::string t = std::to_string(inteiro);
    const bool marcas = casas > 0 && inteiro >= 1000 && *rc::gen::arbitrary<bool>();
    if (marcas)
      for (int k = int(t.size()) - 3; k > 0; k -= 3) t.insert(std::size_t(k), ".");
    if (casas > 0) {
      t += ",";
      for (int k = 0; k < casas; ++k) t += char('0' + *rc::gen::inRange(0, 10));
    }
    if (*rc::gen::inRange(0, 4) == 0) t = "-" + t;
    return t;
  });
}

// An operand cell: a random-number code (drawn as the sheet is built) or a number.
rc::Gen<std::string> operando() {
  return rc::gen::oneOf(rc::gen::element<std::string>("<RN0>", "<RN1>", "<RND>", "<RNC>", "<RNM>", "<RN0I>",
                                                      "<RN1I>", "<RNDI>", "<RNCI>", "<RNMI>"),
                        numeroEscrito());
}

// ---------------------------------------------------------------- formulas

// A formula of column C over A and B of its own row r (grid row), and what
// it is on paper. The free entry is the pupil's own number.
struct Formula {
  std::string texto;
  enum Tipo { Simples, Bloco, Par, ParNumero, Livre } tipo = Simples;
  std::vector<char> ops;  // plain: one between each two operands
  std::string numero;     // pair with a number
};

rc::Gen<Formula> formulaDeC(int r) {
  return rc::gen::exec([r] {
    Formula f;
    const int tipo = *rc::gen::inRange(0, 6);
    const std::string rr = std::to_string(r);
    if (tipo <= 1) {
      f.tipo = Formula::Simples;
      const int n = *rc::gen::inRange(1, 3);
      const char* nomes[] = {"A", "B", "A"};
      f.texto = "<";
      for (int k = 0; k <= n; ++k) {
        if (k > 0) {
          const char op = *rc::gen::element('+', '-', 'x', '*', '/');
          f.ops.push_back(op);
          f.texto += op;
        }
        f.texto += nomes[k];
        if (tipo == 1) f.texto += rr;  // rows written, or the formula's own
      }
      f.texto += ">";
    } else if (tipo == 2) {
      f.tipo = Formula::Bloco;
      const char op = *rc::gen::element('+', '-', 'x', '*', '/');
      f.ops = {op};
      f.texto = std::string("<[") + op + "L(0:1)]>";
    } else if (tipo == 3) {
      f.tipo = Formula::Par;
      const char op = *rc::gen::element('+', '-', '*', 'X', '/', '%', '\\');
      f.ops = {op};
      f.texto = "<[C(" + rr + ",1)" + op + "C(" + rr + ",2)]>";
    } else if (tipo == 4) {
      f.tipo = Formula::ParNumero;
      const char op = *rc::gen::element('+', '-', '*', '/', '\\');
      f.ops = {op};
      f.numero = *rc::gen::element<std::string>("2", "3", "2,5", "0,25", "4,35", "7", "0");
      f.texto = "<[C(" + rr + ",1)" + op + f.numero + "]>";
    } else {
      f.tipo = Formula::Livre;
      f.texto = "<<>>";
    }
    return f;
  });
}

using Talvez = std::optional<Fracao>;

// The calculator's four operations as the worksheet's rules state them: a
// quotient with a 0 operand is 0; any other operator gives 0.
Talvez calcula(const Fracao& a, const Fracao& b, char op) {
  switch (op) {
    case '+': return a.mais(b);
    case '-': return a.menos(b);
    case 'x':
    case '*': return a.vezes(b);
    case '/': return a.zero() || b.zero() ? Talvez(Fracao()) : a.dividido(b);
    default: return Fracao();
  }
}

// The pair formulas' operators: "\" keeps the first operand unless the quotient is whole.
Talvez doPar(const Fracao& a, const Fracao& b, char op) {
  switch (op) {
    case 'X': return a.vezes(b);
    case '%': return calcula(a, b, '/');
    case '\\': {
      if (b.zero()) return a;
      const Talvez quociente = a.dividido(b);
      if (!quociente) return std::nullopt;
      return quociente->inteira() ? quociente : a;
    }
    default: return calcula(a, b, op);
  }
}

// Left to right, no precedence.
Talvez dobra(const std::vector<Fracao>& v, const std::vector<char>& ops) {
  Talvez r = v.front();
  for (std::size_t k = 0; k < ops.size() && r; ++k) r = calcula(*r, v[k + 1], ops[k]);
  return r;
}

// ---------------------------------------------------------------- the sheet

// Rows 1..n hold A and B operands, C a formula over them, D a formula reading
// C as the sheet shows it (a sum, a difference, a product, a quotient), or
// growing the D above it (C's in row 1) by the sheet's rate, whose decimals
// pile up row by row past what the keypad shows and what the money format
// writes; a growth table has it in every row, for up to 14 years. Row n + 1
// totals columns C and D by column blocks over the figures above.
struct Folha {
  int n = 0;
  bool crescimento = false;  // D grows in every row
  std::vector<std::string> a, b;
  std::vector<Formula> c;
  std::vector<std::string> d;
  std::vector<char> opD;
  char blocoC = '+';
  char blocoD = '+';
  std::string taxa = "1,05";
};

// Shown in a counterexample: the cells row by row, then the column blocks.
void showValue(const Folha& f, std::ostream& os) {
  for (int r = 0; r < f.n; ++r)
    os << "[" << f.a[std::size_t(r)] << " | " << f.b[std::size_t(r)] << " | " << f.c[std::size_t(r)].texto
       << " | " << f.d[std::size_t(r)] << "] ";
  os << "blocks " << f.blocoC << f.blocoD << ", rate " << f.taxa;
}

rc::Gen<Folha> folha() {
  return rc::gen::exec([] {
    Folha f;
    const bool crescimento = *rc::gen::inRange(0, 4) == 0;
    f.crescimento = crescimento;
    f.n = crescimento ? *rc::gen::inRange(6, 15) : *rc::gen::inRange(1, 7);
    f.taxa = *rc::gen::element<std::string>("1,05", "1,0725", "0,875", "0,05");
    for (int r = 1; r <= f.n; ++r) {
      f.a.push_back(*operando());
      f.b.push_back(*operando());
      f.c.push_back(*formulaDeC(r));
      const std::string rr = std::to_string(r);
      switch (crescimento ? 3 : *rc::gen::inRange(0, 6)) {
        case 3:
          f.d.push_back(r == 1 ? "<[C(1,3)*" + f.taxa + "]>"
                               : "<[C(" + std::to_string(r - 1) + ",4)*" + f.taxa + "]>");
          f.opD.push_back('G');
          break;
        case 0:
          f.d.push_back("<C" + rr + "-A" + rr + ">");
          f.opD.push_back('-');
          break;
        case 1:
          f.d.push_back("<CxB>");
          f.opD.push_back('x');
          break;
        case 2:
          f.d.push_back("<[C(" + rr + ",3)-C(" + rr + ",1)]>");
          f.opD.push_back('P');
          break;
        case 4:
          f.d.push_back("<C/B>");
          f.opD.push_back('/');
          break;
        default:
          f.d.push_back("<C+A>");
          f.opD.push_back('+');
          break;
      }
    }
    f.blocoC = crescimento ? *rc::gen::element('+', '-') : *rc::gen::element('+', '-', '*');
    f.blocoD = *rc::gen::element('+', '-');
    return f;
  });
}

// Draws for the random codes, each in [0, 1).
rc::Gen<std::vector<float>> sorteios() {
  return rc::gen::container<std::vector<float>>(
      40, rc::gen::map(rc::gen::inRange(0, 1 << 24), [](int k) { return float(k) / float(1 << 24); }));
}

lesson::Aula aulaDaFolha(const Folha& f, int linhas, int colunas, int atividade, int modo) {
  lesson::Aula a;
  a.Pecas = lesson::PieceTable(linhas, colunas);
  const char* titulos[] = {"A", "B", "C", "D"};
  for (int c = 1; c <= 4; ++c) a.Pecas(1, c).Texto = QString::fromLatin1(titulos[c - 1]);
  for (int r = 1; r <= f.n; ++r) {
    a.Pecas(r + 1, 1).Texto = q(f.a[r - 1]);
    a.Pecas(r + 1, 2).Texto = q(f.b[r - 1]);
    a.Pecas(r + 1, 3).Texto = q(f.c[r - 1].texto);
    a.Pecas(r + 1, 4).Texto = q(f.d[r - 1]);
  }
  const std::string fim = "(1:" + std::to_string(f.n) + ")]>";
  a.Pecas(f.n + 2, 3).Texto = q(std::string("<[") + f.blocoC + "D" + fim);
  a.Pecas(f.n + 2, 4).Texto = q(std::string("<[") + f.blocoD + "D" + fim);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = qint16(atividade);
  a.Modos(1).CodModo = qint16(modo);
  return a;
}

// ---------------------------------------------------------------- the keypad

// A number typed on the keypad: a whole part of a code's size or larger, and
// up to three decimals.
rc::Gen<std::string> numeroTeclado() {
  return rc::gen::exec([] {
    static const long long limites[] = {0, 9, 99, 999, 9999, 99999999, 999999999999LL};
    const long long limite =
        *rc::gen::elementOf(std::vector<long long>(std::begin(limites), std::end(limites)));
    std::string t = std::to_string(*rc::gen::inRange<long long>(0, limite + 1));
    const int casas = *rc::gen::element(0, 0, 1, 2, 3);
    if (casas > 0) {
      t += ",";
      for (int k = 0; k < casas; ++k) t += char('0' + *rc::gen::inRange(0, 10));
    }
    return t;
  });
}

int casasDe(const std::string& t) {
  const auto v = t.find(',');
  return v == std::string::npos ? 0 : int(t.size() - v - 1);
}

// The decimals the display rounds a result at: every decimal when they end
// and the text fits its LarguraDoVisor characters, else as many decimals as
// fit without trailing zeros; nothing when even the whole part is wider.
QString semZeros(QString t) {
  if (!t.contains(u',')) return t;
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u',')) t.chop(1);
  return t;
}

std::optional<int> casasDoVisor(const Fracao& v) {
  if (v.casasFinitas() >= 0) {
    const std::optional<QString> exato = v.fixo(v.casasFinitas());
    if (exato && exato->size() <= LarguraDoVisor) return v.casasFinitas();
  }
  for (int casas = LarguraDoVisor; casas >= 0; --casas) {
    const std::optional<QString> t = v.fixo(casas);
    // A value too large for the oracle is dropped, never taken for one the display cannot show.
    if (!t) RC_DISCARD("the oracle overflows");
    if (semZeros(*t).size() <= LarguraDoVisor) return casas;
  }
  return std::nullopt;
}

// What the display shows of a result: rounded at casasDoVisor, without trailing zeros.
std::optional<QString> noVisor(const Fracao& v) {
  const std::optional<int> casas = casasDoVisor(v);
  if (!casas) return std::nullopt;
  const std::optional<QString> t = v.fixo(*casas);
  return t ? std::optional<QString>(semZeros(*t)) : std::nullopt;
}

// Keys that work a value out on the keypad, from its first operand on as
// its operators chain (each operator shows the result so far), and that
// value on paper.
struct NoTeclado {
  QString teclas;
  Fracao valor;
};

// A number the pupil types: its digits, without thousands marks, as many as
// the display holds.
std::optional<QString> digitado(const Fracao& v) {
  if (v.piso() < 0 || v.casasFinitas() < 0) return std::nullopt;
  const std::optional<QString> t = v.escrita(0);
  if (!t || t->size() > LarguraDoVisor) return std::nullopt;
  return t;
}

// A first operand; a negative one is taken from 0.
std::optional<NoTeclado> primeiro(const Fracao& a) {
  if (const std::optional<QString> t = digitado(a)) return NoTeclado{*t, a};
  const Talvez oposto = Fracao().menos(a);
  const std::optional<QString> t = oposto ? digitado(*oposto) : std::nullopt;
  if (!t) return std::nullopt;
  return NoTeclado{"0-" + *t, a};
}

// One operator and operand more; none where the keypad cannot follow the
// sheet: a negative operand, a division by zero (which the sheet counts 0),
// a result so far that the display cannot show.
std::optional<NoTeclado> seguinte(const std::optional<NoTeclado>& antes, char op, const Fracao& b) {
  if (!antes || !noVisor(antes->valor)) return std::nullopt;
  const std::optional<QString> t = digitado(b);
  if (!t || (op == '/' && b.zero())) return std::nullopt;
  const Talvez r = calcula(antes->valor, b, op);
  if (!r) return std::nullopt;
  return NoTeclado{antes->teclas + QChar(op == '*' ? 'x' : op) + *t, *r};
}

// An operand as the tape writes it: its decimals as typed.
QString naFita(const std::string& typed) {
  const Fracao v = *Fracao::le(q(typed));
  const int casas = casasDe(typed);
  return casas > 0 ? *v.fixo(casas) : v.inteira() ? *v.fixo(0) : *v.fixo(1);
}

// What the cell writes of a value: every decimal (six for decimals that
// never end), or the money format's cents.
std::optional<QString> escrito(const Fracao& v, bool reais) {
  return reais ? v.fixo(2, true) : v.escrita(CasasDeDizima);
}

// A text the pupil writes, as read on paper; a case whose text is too long
// for the oracle is dropped.
Fracao lida(const QString& texto) {
  const std::optional<Fracao> v = Fracao::le(texto);
  if (!v) RC_DISCARD("the oracle overflows");
  return *v;
}

// An answer is right on paper when it is the value in the decimals its cell
// writes, or in the keypad's where its display holds fewer, each apart: the
// value itself when that rounds nothing, else any number that rounds as the
// value does.
bool certaNoPapel(const Fracao& resposta, const Fracao& v, bool reais) {
  const int finitas = v.casasFinitas();
  const auto em = [&](int casas) {
    if (finitas >= 0 && finitas <= casas) return resposta == v;
    const std::optional<QString> a = resposta.fixo(casas), b = v.fixo(casas);
    return a && b && *a == *b;
  };
  const int casas = reais ? 2 : finitas >= 0 ? finitas : CasasDeDizima;
  const std::optional<int> visor = casasDoVisor(v);
  return em(casas) || (visor && em(*visor));
}

// What a cell writes for an answer right against the value worked from the
// sheet's figures or the exact one: her figure as the cell writes it, or
// where that would be right against neither (in cents, a display sitting on
// a half cent), the value she is right against, the first where both.
std::optional<QString> escritaDaCerta(const Fracao& resposta, const Fracao& daFolha, const Talvez& exato,
                                      bool reais) {
  const std::optional<QString> dela = escrito(resposta, reais);
  if (!dela) return std::nullopt;
  const Fracao figura = lida(*dela);
  if (certaNoPapel(figura, daFolha, reais)) return dela;
  if (!exato) RC_DISCARD("the oracle overflows");
  if (certaNoPapel(figura, *exato, reais)) return dela;
  return escrito(certaNoPapel(resposta, daFolha, reais) ? daFolha : *exato, reais);
}

// A formula cell: grid row and column.
using Celula = std::pair<int, int>;

// A formula cell worked out on paper: its value, and the keys that work it
// out on the keypad from the figures it reads, where a pupil can; a free
// entry is the pupil's own number.
struct Conta {
  Fracao valor;
  std::optional<NoTeclado> teclas;
  bool livre = false;
};

// Keys for operands joined left to right by operators; none where the
// keypad cannot follow, or there is nothing to work out (one operand). The
// first operand goes on from `cadeia`, the keys that worked it out, where
// they give it.
std::optional<NoTeclado> teclasDe(const std::vector<Fracao>& v, const std::vector<char>& ops,
                                  const std::optional<NoTeclado>& cadeia = std::nullopt) {
  if (ops.empty()) return std::nullopt;
  std::optional<NoTeclado> k = cadeia && cadeia->valor == v.front() ? cadeia : primeiro(v.front());
  for (std::size_t i = 0; i < ops.size(); ++i) k = seguinte(k, ops[i], v[i + 1]);
  if (!k || !noVisor(k->valor)) return std::nullopt;
  return k;
}

// The figure the sheet counts in a formula cell once worked out: what
// `figura` gives for its value (the pupil's answer there where it is right,
// else the value, as the cell writes it); none drops the case.
using Figura = std::function<std::optional<Fracao>(Celula, const Conta&)>;

// The sheet worked out on paper in the pupil's order, row by row (C, then D)
// and then the totals under them, each formula from the figures its operand
// cells show: A and B as the grid shows them, a formula cell as `figura`
// counts it. Where the pupil chains the keypad (encadeia), a formula whose
// first operand is a formula cell goes on from the keys that worked that
// cell out, instead of typing its figure. The values on paper by cell; none
// when the oracle overflows.
std::optional<std::map<Celula, Fracao>> noPapel(const Folha& f, const QTableWidget& g,
                                                const std::map<int, Fracao>& livres, const Figura& figura,
                                                bool encadeia = false) {
  std::map<Celula, Fracao> valores;
  std::map<Celula, std::optional<NoTeclado>> teclasDaCelula;
  std::vector<Fracao> colC, colD;
  const Fracao taxa = *Fracao::le(q(f.taxa));
  auto conta = [&](Celula cel, const Talvez& valor, std::optional<NoTeclado> teclas,
                   bool livre = false) -> Talvez {
    if (!valor) return std::nullopt;
    valores[cel] = *valor;
    teclasDaCelula[cel] = teclas;
    return figura(cel, Conta{*valor, std::move(teclas), livre});
  };
  auto cadeia = [&](Celula cel) { return encadeia ? teclasDaCelula[cel] : std::nullopt; };
  for (int r = 1; r <= f.n; ++r) {
    const Talvez a = Fracao::le(g.item(r, 0)->text());
    const Talvez b = Fracao::le(g.item(r, 1)->text());
    RC_ASSERT(a.has_value());
    RC_ASSERT(b.has_value());
    const Formula& fc = f.c[r - 1];
    Talvez c;
    switch (fc.tipo) {
      case Formula::Simples: {
        std::vector<Fracao> ops{*a, *b, *a};
        ops.resize(fc.ops.size() + 1);
        c = conta({r, 2}, dobra(ops, fc.ops), teclasDe(ops, fc.ops));
        break;
      }
      case Formula::Bloco: c = conta({r, 2}, calcula(*a, *b, fc.ops[0]), teclasDe({*a, *b}, fc.ops)); break;
      case Formula::Par:
      case Formula::ParNumero: {
        const Fracao y = fc.tipo == Formula::Par ? *b : *Fracao::le(q(fc.numero));
        const char op = fc.ops[0] == 'X' ? 'x' : fc.ops[0] == '%' ? '/' : fc.ops[0];
        c = conta({r, 2}, doPar(*a, y, fc.ops[0]), op == '\\' ? std::nullopt : teclasDe({*a, y}, {op}));
        break;
      }
      case Formula::Livre: c = conta({r, 2}, livres.at(r), std::nullopt, true); break;
    }
    if (!c) return std::nullopt;
    Talvez d;
    const std::optional<NoTeclado> deC = cadeia({r, 2});
    switch (f.opD[r - 1]) {
      case '-':
      case 'P': d = conta({r, 3}, c->menos(*a), teclasDe({*c, *a}, {'-'}, deC)); break;
      case 'x': d = conta({r, 3}, calcula(*c, *b, 'x'), teclasDe({*c, *b}, {'x'}, deC)); break;
      case '/': d = conta({r, 3}, calcula(*c, *b, '/'), teclasDe({*c, *b}, {'/'}, deC)); break;
      case 'G': {
        const Fracao acima = r == 1 ? *c : colD.back();
        d = conta({r, 3}, acima.vezes(taxa),
                  teclasDe({acima, taxa}, {'x'}, r == 1 ? deC : cadeia({r - 1, 3})));
        break;
      }
      default: d = conta({r, 3}, c->mais(*a), teclasDe({*c, *a}, {'+'}, deC)); break;
    }
    if (!d) return std::nullopt;
    colC.push_back(*c);
    colD.push_back(*d);
  }
  const std::vector<char> opsC(colC.size() - 1, f.blocoC), opsD(colD.size() - 1, f.blocoD);
  if (!conta({f.n + 1, 2}, dobra(colC, opsC), teclasDe(colC, opsC, cadeia({1, 2}))) ||
      !conta({f.n + 1, 3}, dobra(colD, opsD), teclasDe(colD, opsD, cadeia({1, 3}))))
    return std::nullopt;
  return valores;
}

// How a pupil works the sheet out (Calculadora::folhaConferida).
enum class Pupila { Redigita, Encadeia };

struct Calculadora : ::testing::Test, test::ProgramaCalc {
  tavelo::test::RecordingMessageBoxes boxes;
  // The draws of the random codes, set by each case.
  std::shared_ptr<std::vector<float>> draws = std::make_shared<std::vector<float>>(1, 0.5f);
  std::shared_ptr<std::size_t> drawn = std::make_shared<std::size_t>(0);

  void SetUp() override {
    iniciaPrograma(RandomSource([d = draws, k = drawn] { return (*d)[(*k)++ % d->size()]; }));
  }
  void TearDown() override { encerraPrograma(); }
  void folhaConferida(bool reais, Pupila tipo);
  void drawsAre(const std::vector<float>& r) {
    *draws = r;
    *drawn = 0;
  }
  // A cell clicked and the text typed into it, as the pupil types.
  static void typeIn(QTableWidget* grid, int row, int column, const QString& text) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
    QTest::keyClicks(grid, text);
  }
  // Keys pressed on the keypad's buttons: digits, "+-x/", "=" and ",". The
  // event loop deletes between two clicks what the chart let go of; no loop
  // runs here, and left there it slows every later key.
  void press(const QString& keys) {
    F_Calc& f = program->fCalc();
    for (QChar c : keys) {
      const int op = QStringLiteral("+-x/").indexOf(c) + 1;
      const QString name = c.isDigit() ? QStringLiteral("Bt_Number_%1").arg(c)
                           : op > 0    ? QStringLiteral("Bt_Operador_%1").arg(op)
                           : c == u'=' ? QStringLiteral("Bt_Igual")
                                       : QStringLiteral("Bt_Ponto");
      tavelo::test::clickThrough(tavelo::test::named<QPushButton>(f, name));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  QString visor() { return tavelo::test::named<QLineEdit>(program->fCalc(), "Txt_Visor")->text(); }
  QStringList fita() {
    QStringList l;
    auto* lista = tavelo::test::named<QListWidget>(program->fCalc(), "Lst_Visor");
    for (int k = 0; k < lista->count(); ++k) l << lista->item(k)->text();
    return l;
  }
};

// Random calculations of up to three operations pressed on the buttons after
// a lesson starts: the display and the tape show what paper gives, the
// results going on exact from one operation to the next; a result the display
// cannot hold is said and ends the calculation.
TEST_F(Calculadora, KeySequencesOnTheButtonsAgreeWithPaper) {
  const lesson::Aula calculadora = test::lessonWith(16, 4, 1, 1, {});
  const bool ok = rc::check("key sequences against the oracle", [&] {
    const std::vector<std::string> numeros =
        *rc::gen::container<std::vector<std::string>>(std::size_t(*rc::gen::inRange(2, 5)), numeroTeclado());
    const std::vector<char> ops =
        *rc::gen::container<std::vector<char>>(numeros.size() - 1, rc::gen::element('+', '-', 'x', '/'));
    lesson(calculadora);
    QString teclas = q(numeros[0]);
    QStringList fitaEsperada{QString(), q(numeros[0])};
    QString visorEsperado = q(numeros[0]);
    Fracao acumulado = *Fracao::le(q(numeros[0]));
    for (std::size_t k = 1; k < numeros.size(); ++k) {
      const QString sinal = ops[k - 1] == 'x' ? QStringLiteral("x") : QString(QChar(ops[k - 1]));
      teclas += sinal + q(numeros[k]);
      fitaEsperada << sinal << q(numeros[k]);
      const Fracao b = *Fracao::le(q(numeros[k]));
      // Each operation ends with the next operator or with "=".
      const QString fim = k + 1 < numeros.size()
                              ? (ops[k] == 'x' ? QStringLiteral("x") : QString(QChar(ops[k])))
                              : QStringLiteral("=");
      teclas += fim;
      visorEsperado = q(numeros[k]);
      if (ops[k - 1] == '/' && b.zero()) {
        fitaEsperada.removeLast();
        fitaEsperada << naFita(numeros[k]) << "=" << MsgDivisaoPorZero;
        visorEsperado = MsgDivisaoPorZero;
        break;
      }
      const Talvez r = ops[k - 1] == '/' ? acumulado.dividido(b) : calcula(acumulado, b, ops[k - 1]);
      RC_PRE(r.has_value());
      const std::optional<QString> mostrado = noVisor(*r);
      if (!mostrado) {
        // Said, as a division by zero is: nothing goes on from it.
        fitaEsperada.removeLast();
        fitaEsperada << naFita(numeros[k]) << "=" << MsgExcedeVisor;
        visorEsperado = MsgExcedeVisor;
        break;
      }
      fitaEsperada.removeLast();
      fitaEsperada << naFita(numeros[k]) << "=" << *mostrado;
      visorEsperado = *mostrado;
      acumulado = *r;
    }
    press(teclas);
    RC_ASSERT(visor() == visorEsperado);
    RC_ASSERT(fita() == fitaEsperada);
  });
  EXPECT_TRUE(ok);
}

// ---------------------------------------------------------------- the sheet shown

// A worksheet as a pupil fills it from the keypad, of one of two kinds,
// writing each answer as the keypad shows it, as the cell writes it or (in
// the money format) as its cents:
// - Redigita works every answer from the figures the sheet shows (the
//   numbers given, her own answers above, in the money format as their
//   cents), pressing the keys from those figures where she can work the cell
//   out there;
// - Encadeia chains the keypad from the numbers given and never types a
//   rounded figure: a formula that starts from a result goes on from the keys
//   that worked it out (1000 x 1,05 =, x 1,05 =, ...), pressed in an order
//   that lets each chain she starts go on; a cell she cannot reach so (an
//   operand she could only type rounded) she works out exactly on paper.
//   Every figure she copies is the exact value's.
// One answer sometimes slips a last digit as she types it, off from both
// references (she goes on from what she meant). The first "Confere" marks
// the slip only and keeps it as typed, and writes each other answer as the
// cell writes her figure; pressed again it changes nothing.
void Calculadora::folhaConferida(bool reais, Pupila tipo) {
  const Folha f = *folha();
  RC_CLASSIFY(f.crescimento && f.n >= 10, "a growth table of 10 years or more");
  drawsAre(*sorteios());
  lesson::Aula aula = aulaDaFolha(f, 21, 10, 1, 3);
  if (reais) aula.Pecas(1, 1).Contorno = QStringLiteral("-1");
  lesson(aula);
  F_Plan& p = program->fPlan();
  RC_ASSERT(p.isVisible());
  auto* grid = tavelo::test::named<QTableWidget>(p, "Grd_Grid");

  std::map<int, Fracao> livres;
  std::vector<Celula> celulas;
  for (int k = 1; k <= f.n; ++k) {
    if (f.c[k - 1].tipo == Formula::Livre)
      livres[k] = *Fracao::le(q(*numeroEscrito()));
    else
      celulas.push_back({k, 2});
    celulas.push_back({k, 3});
  }
  celulas.insert(celulas.end(), {{f.n + 1, 2}, {f.n + 1, 3}});
  std::optional<Celula> errada;
  if (*rc::gen::arbitrary<bool>()) errada = *rc::gen::elementOf(celulas);

  // A figure as the sheet counts it: as its cell writes it, read back.
  const auto comoEscrito = [reais](const Fracao& v) -> Talvez {
    const std::optional<QString> t = escrito(v, reais);
    return t ? Fracao::le(*t) : std::nullopt;
  };
  // The exact reference: every formula worked out with exact values all the
  // way, a free entry as its cell writes it.
  const auto exato = noPapel(f, *grid, livres, [&](Celula, const Conta& c) {
    return c.livre ? comoEscrito(c.valor) : Talvez(c.valor);
  });
  // What each cell writes for a right answer, which the sheet then counts.
  std::map<Celula, QString> escritas;
  const auto escreve = [&](Celula cel, const Fracao& r, const Fracao& daFolha) -> Talvez {
    const std::optional<QString> t =
        escritaDaCerta(r, daFolha, exato ? Talvez(exato->at(cel)) : std::nullopt, reais);
    if (!t) return std::nullopt;
    escritas[cel] = *t;
    return lida(*t);
  };
  // The slip: the last digit one up.
  const auto escorrega = [](QString& r) {
    const QChar ultimo = r.back();
    r.back() = QChar(u'0' + (ultimo.unicode() - u'0' + 1) % 10);
  };

  std::map<Celula, QString> respostas;
  // The reference worked out from the figures the sheet shows.
  std::optional<std::map<Celula, Fracao>> daFolha;
  if (tipo == Pupila::Redigita) {
    const auto redigita = [&](Celula cel, const Conta& c) -> Talvez {
      const std::optional<QString> texto = escrito(c.valor, reais);
      if (!texto) return std::nullopt;
      QString& r = respostas[cel];
      if (c.livre) {
        r = *c.valor.escrita(0);
      } else if (const std::optional<QString> doVisor = noVisor(c.valor);
                 cel != errada && doVisor && *rc::gen::arbitrary<bool>()) {
        if (c.teclas) {
          RC_ASSERT(c.teclas->valor == c.valor);
          press(c.teclas->teclas + "=");
          RC_LOG() << "keys " << c.teclas->teclas.toStdString() << "= show " << visor().toStdString() << "\n";
          RC_ASSERT(visor() == *doVisor);
        }
        r = *doVisor;
      } else {
        r = reais ? *c.valor.fixo(2) : *texto;
      }
      RC_ASSERT(c.livre || certaNoPapel(lida(r), c.valor, reais));
      if (cel == errada) {
        escorrega(r);
        // What she meant: the cell's own text, which the sheet counts there.
        return Fracao::le(*texto);
      }
      return c.livre ? comoEscrito(lida(r)) : escreve(cel, lida(r), c.valor);
    };
    daFolha = noPapel(f, *grid, livres, redigita);
  } else {
    RC_PRE(exato.has_value());
    struct AoTeclado {
      QString teclas, visor;
      bool operator<(const AoTeclado& o) const { return teclas < o.teclas; }
    };
    std::vector<AoTeclado> contas;
    const auto encadeia = [&](Celula cel, const Conta& c) -> Talvez {
      const std::optional<QString> texto = escrito(c.valor, reais);
      if (!texto) return std::nullopt;
      QString& r = respostas[cel];
      if (c.livre) {
        r = *c.valor.escrita(0);
        return comoEscrito(c.valor);
      }
      const std::optional<QString> doVisor = noVisor(c.valor);
      if (c.teclas) {
        RC_ASSERT(c.teclas->valor == c.valor);
        contas.push_back({c.teclas->teclas, *doVisor});
      }
      r = doVisor && !(reais && *rc::gen::arbitrary<bool>()) ? *doVisor : reais ? *c.valor.fixo(2) : *texto;
      RC_ASSERT(certaNoPapel(lida(r), c.valor, reais));
      if (cel == errada) escorrega(r);
      return c.valor;
    };
    RC_PRE(noPapel(f, *grid, livres, encadeia, true).has_value());
    // In the keys' order a chain's keys come after those they go on from.
    // She works out some of her cells on the keypad, and goes on along every
    // chain she starts there.
    std::sort(contas.begin(), contas.end());
    QString antes;
    for (const AoTeclado& k : contas) {
      const bool segue = !antes.isEmpty() && k.teclas.size() > antes.size() && k.teclas.startsWith(antes) &&
                         QStringLiteral("+-x/").contains(k.teclas[antes.size()]);
      if (!segue && *rc::gen::arbitrary<bool>()) continue;
      press((segue ? k.teclas.mid(antes.size()) : k.teclas) + "=");
      RC_LOG() << "keys " << (segue ? "... " : "") << k.teclas.toStdString() << "= show "
               << visor().toStdString() << "\n";
      RC_ASSERT(visor() == k.visor);
      antes = k.teclas;
    }
    // The sheet counts her answers as their cells write them, the slip as the value.
    daFolha = noPapel(f, *grid, livres, [&](Celula cel, const Conta& c) -> Talvez {
      if (cel == errada || c.livre) return comoEscrito(c.livre ? lida(respostas.at(cel)) : c.valor);
      return escreve(cel, lida(respostas.at(cel)), c.valor);
    });
  }
  RC_PRE(daFolha.has_value());
  if (errada) {
    RC_PRE(exato.has_value());
    const Fracao slip = lida(respostas.at(*errada));
    RC_PRE(!certaNoPapel(slip, daFolha->at(*errada), reais) &&
           !certaNoPapel(slip, exato->at(*errada), reais));
  }
  for (const auto& [cel, r] : respostas) typeIn(grid, cel.first, cel.second, r);

  const QColor vermelho = colorFromBgr(CorVermelha);
  auto* confere = tavelo::test::named<QPushButton>(p, "CmdConfere");
  for (int vez = 1; vez <= 2; ++vez) {
    tavelo::test::clickThrough(confere);
    for (const auto& [cel, r] : respostas) {
      const bool marcada = grid->item(cel.first, cel.second)->background().color() == vermelho;
      const QString mostrado = grid->item(cel.first, cel.second)->text();
      const QString esperado = cel == errada            ? r
                               : escritas.contains(cel) ? escritas.at(cel)
                                                        : *escrito(lida(r), reais);
      if (marcada != (cel == errada) || mostrado != esperado)
        RC_LOG() << "check " << vez << ", cell " << cel.first << "," << cel.second << " typed "
                 << r.toStdString() << ", shows " << mostrado.toStdString() << (marcada ? " marked" : "")
                 << "\n";
      RC_ASSERT(marcada == (cel == errada));
      RC_ASSERT(mostrado == esperado);
    }
  }
}

TEST_F(Calculadora, AWorksheetTypedInIsCheckedTwiceAsOnPaper) {
  EXPECT_TRUE(
      rc::check("worksheets typed in and checked", [this] { folhaConferida(false, Pupila::Redigita); }));
}

TEST_F(Calculadora, TheMoneyFormatJudgesAndWritesTheCents) {
  EXPECT_TRUE(
      rc::check("money worksheets typed in and checked", [this] { folhaConferida(true, Pupila::Redigita); }));
}

TEST_F(Calculadora, AWorksheetChainedOnTheKeypadIsCheckedTwiceAsOnPaper) {
  EXPECT_TRUE(rc::check("worksheets chained on the keypad and checked",
                        [this] { folhaConferida(false, Pupila::Encadeia); }));
}

TEST_F(Calculadora, TheMoneyFormatTakesTheKeypadsChainToo) {
  EXPECT_TRUE(rc::check("money worksheets chained on the keypad and checked",
                        [this] { folhaConferida(true, Pupila::Encadeia); }));
}

// The answer key of an exercise grid holding the same sheet shows every
// formula as worked out on paper from the figures the key writes above it (no
// free entry there: the key has no pupil), and the exercise grid shows the
// formula cells empty.
TEST_F(Calculadora, TheAnswerKeyShowsThePaperValues) {
  EXPECT_TRUE(rc::check("answer keys", [this] {
    Folha f = *folha();
    for (Formula& c : f.c)
      if (c.tipo == Formula::Livre) c = Formula{"<A+B>", Formula::Simples, {'+'}, {}};
    drawsAre(*sorteios());
    lesson(aulaDaFolha(f, LinhasExercicio, ColunasExercicio, 2, 1));
    F_Calc& calc = program->fCalc();
    auto* exercicio = tavelo::test::named<QTableWidget>(calc, "Grd_Grid");
    tavelo::test::clickThrough(tavelo::test::named<QPushButton>(calc, "Bt_Confere"));
    RC_ASSERT(program->fConfere().isVisible());
    auto* gabarito = tavelo::test::named<QTableWidget>(program->fConfere(), "Grd_Gabarito");
    const auto comoEscrito = [](Celula, const Conta& c) -> std::optional<Fracao> {
      const std::optional<QString> t = escrito(c.valor, false);
      return t ? Fracao::le(*t) : std::nullopt;
    };
    const auto papel = noPapel(f, *gabarito, {}, comoEscrito);
    RC_PRE(papel.has_value());
    for (const auto& [cel, v] : *papel) {
      RC_ASSERT(gabarito->item(cel.first, cel.second)->text() == *escrito(v, false));
      RC_ASSERT(exercicio->item(cel.first, cel.second)->text().isEmpty());
    }
  }));
}

// ---------------------------------------------------------------- named cases

// The pupil copies the keypad's product into the worksheet, with a difference
// that reads that product back; "Confere" pressed twice marks neither.
TEST_F(Calculadora, AProductCopiedFromTheKeypadIsRightAtEachConfere) {
  lesson(test::lessonWith(21, 10, 1, 3,
                          {{1, 1, "A"},
                           {1, 2, "B"},
                           {1, 3, "AxB"},
                           {1, 4, "C-A"},
                           {2, 1, "4567"},
                           {2, 2, "8901"},
                           {2, 3, "<AxB>"},
                           {2, 4, "<[C(1,3)-C(1,1)]>"}}));
  F_Plan& p = program->fPlan();
  ASSERT_TRUE(p.isVisible());
  press("4567x8901=");
  ASSERT_EQ(visor(), "40650867");
  auto* grid = tavelo::test::named<QTableWidget>(p, "Grd_Grid");
  const auto escreve = [&](int row, int column, const char* texto) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
    QTest::keyClicks(grid, texto);
  };
  escreve(1, 2, "40650867");
  escreve(1, 3, "40646300");
  auto* confere = tavelo::test::named<QPushButton>(p, "CmdConfere");
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    QTest::mouseClick(confere, Qt::LeftButton);
    EXPECT_EQ(grid->item(1, 2)->text(), "40650867");
    EXPECT_EQ(grid->item(1, 3)->text(), "40646300");
    for (int c : {2, 3})
      EXPECT_NE(grid->item(1, c)->background().color(), colorFromBgr(CorVermelha)) << "column " << c;
  }
}

TEST_F(Calculadora, TheAnswerKeyShowsTheExactProduct) {
  lesson(test::lessonWith(16, 4, 2, 1,
                          {{1, 1, "A"}, {2, 1, "4567"}, {2, 2, "8901"}, {2, 3, "<AxB>"}, {2, 4, "<C-A>"}}));
  QTest::mouseClick(tavelo::test::named<QPushButton>(program->fCalc(), "Bt_Confere"), Qt::LeftButton);
  F_Confere& key = program->fConfere();
  ASSERT_TRUE(key.isVisible());
  auto* grid = tavelo::test::named<QTableWidget>(key, "Grd_Gabarito");
  EXPECT_EQ(grid->item(1, 2)->text(), "40650867");
  EXPECT_EQ(grid->item(1, 3)->text(), "40646300");
}

// Every text a cell writes, in either format, comes back from its input box
// as it was and is read as the value it writes: the money format's thousands
// marks stay marks, never becoming decimal commas.
TEST(TextoDaCelula, EveryTextACellWritesComesBackFromTheInputBoxAsItWas) {
  const bool ok = rc::check("cell texts through the input box", [] {
    const long num = *rc::gen::inRange(-4000000000000L, 4000000000000L);
    const long den = *rc::gen::element(1L, 2L, 3L, 8L, 7L, 100L, 1000L, 1024L);
    Numero v{mpz_class(num), mpz_class(den)};
    v.canonicalize();
    for (const bool reais : {false, true}) {
      const QString t = reais ? textoMoeda(v) : textoNumero(v);
      RC_ASSERT(virgulaDecimal(t) == t);
      const int casas = reais ? 2 : casasExatas(v).value_or(CasasDeDizima);
      const std::optional<Numero> lido = numeroDaCelula(t);
      RC_ASSERT(lido.has_value());
      RC_ASSERT(bool(*lido == arredondado(v, casas)));
    }
  });
  EXPECT_TRUE(ok);
}

// Any value, its whole part up to the display's edge and past it, in either
// format: the exact value, the cell's text and the keypad's display are
// right answers, and one unit off at the coarser of the cell's and the
// display's last decimal is wrong.
TEST(Julgamento, TheCellsTextAndTheKeypadsAreRightAndOneUnitOffIsWrong) {
  const bool ok = rc::check("answers judged at the cell's and the display's decimals", [] {
    const int digitos = *rc::gen::inRange(1, 19);
    std::string inteiros = "1";
    for (int k = 1; k < digitos; ++k) inteiros += char('0' + *rc::gen::inRange(0, 10));
    // Decimals that sit on a rounding's edge (4s, 5s and 9s), some never
    // ending in 3s or 6s, or a seventh's.
    const int casasDadas = *rc::gen::inRange(0, 20);
    std::string decimais = "0";
    for (int k = 0; k < casasDadas; ++k) decimais += *rc::gen::element('0', '4', '5', '9', '1', '7');
    const long cauda = *rc::gen::element(0L, 3L, 3L, 7L);
    Numero escala = 1;
    for (int k = 0; k < casasDadas; ++k) escala /= 10;
    Numero v = Numero(mpz_class(inteiros, 10)) + Numero(mpz_class(decimais, 10)) * escala;
    if (cauda != 0) v += escala * Numero(*rc::gen::inRange(1L, cauda), cauda);
    v.canonicalize();
    if (*rc::gen::arbitrary<bool>()) v = -v;
    RC_LOG() << "value " << v.get_str() << "\n";
    for (const bool reais : {false, true}) {
      const QString escrito = reais ? textoMoeda(v) : textoNumero(v);
      RC_ASSERT(respostaCerta(v, v, reais));
      RC_ASSERT(respostaCerta(*numeroDaCelula(escrito), v, reais));
      int casas = reais ? 2 : casasExatas(v).value_or(CasasDeDizima);
      if (const std::optional<QString> visor = textoNoVisor(v)) {
        RC_ASSERT(respostaCerta(*numeroDaCelula(*visor), v, reais));
        casas = std::min(casas, *casasNoVisor(v));
      }
      Numero unidade = 1;
      for (int k = 0; k < casas; ++k) unidade /= 10;
      for (const Numero& fora :
           {Numero(arredondado(v, casas) + unidade), Numero(arredondado(v, casas) - unidade)})
        RC_ASSERT(!respostaCerta(fora, v, reais));
    }
  });
  EXPECT_TRUE(ok);
}

// A column of formulas each over the cell above (a rate, a quotient, a sum or
// a difference with a number), the pupil's answers above the last one each
// right against one reference or the other (as the keypad shows it, as the
// cell writes it, or its cents), and the last answer drawn near both: one of
// them rounded at the cents, at the six decimals of a quotient, at the
// display's or at every decimal, a unit or two off or not, or halfway between
// them. "Confere" marks it exactly when it is off from both references by
// more than that rounding, keeps the others, and judges the same again.
TEST(Julgamento, AnAnswerOffFromBothReferencesIsMarkedAndNoOther) {
  const bool ok = rc::check("answers near both references", [] {
    const bool reais = *rc::gen::arbitrary<bool>();
    const int n = *rc::gen::inRange(2, 16);
    CellGrid g(20, 10);
    const std::string inicio = *numeroEscrito();
    g.setText(1, 0, q(inicio));
    Fracao exato = lida(q(inicio));
    Fracao daFolha = exato, figura = exato;
    QString lista;
    for (int k = 2; k <= n; ++k) {
      const char op = *rc::gen::element('*', '/', '+', '-');
      const std::string numero =
          *rc::gen::element<std::string>("1,05", "1,0725", "0,875", "3", "7", "2,5", "0,3");
      lista += QStringLiteral("0!%1!<[C(%2,1)%3%4]>;").arg(k).arg(k - 1).arg(QChar(op)).arg(q(numero));
      const Fracao y = lida(q(numero));
      const Talvez x = calcula(exato, y, op), v = calcula(figura, y, op);
      RC_PRE(x.has_value() && v.has_value());
      exato = *x;
      daFolha = *v;
      if (k == n) break;
      const Fracao& ref = *rc::gen::arbitrary<bool>() ? exato : daFolha;
      std::vector<QString> certas;
      if (const std::optional<QString> t = noVisor(ref)) certas.push_back(*t);
      if (const std::optional<QString> t = reais ? ref.fixo(2) : escrito(ref, false)) certas.push_back(*t);
      RC_PRE(!certas.empty());
      const QString r = *rc::gen::elementOf(certas);
      RC_ASSERT(certaNoPapel(lida(r), ref, reais));
      g.setText(k, 0, r);
      const std::optional<QString> escrita = escritaDaCerta(lida(r), daFolha, exato, reais);
      RC_PRE(escrita.has_value());
      figura = lida(*escrita);
    }
    // The last answer, near both references.
    std::vector<int> casas{2, CasasDeDizima};
    for (const Fracao& ref : {exato, daFolha}) {
      if (const std::optional<int> c = casasDoVisor(ref)) casas.push_back(*c);
      if (ref.casasFinitas() >= 0) casas.push_back(ref.casasFinitas());
    }
    const int c = *rc::gen::elementOf(casas);
    Talvez base = *rc::gen::arbitrary<bool>() ? exato : daFolha;
    if (*rc::gen::inRange(0, 4) == 0)
      base = exato.mais(daFolha) ? exato.mais(daFolha)->dividido(Fracao(2)) : Talvez();
    RC_PRE(base.has_value());
    const std::optional<QString> arredondada = base->fixo(c);
    RC_PRE(arredondada.has_value());
    Talvez resposta = lida(*arredondada);
    const Fracao unidade = c > 0 ? lida(q("0," + std::string(std::size_t(c - 1), '0') + "1")) : Fracao(1);
    for (int passos = *rc::gen::inRange(-2, 3); passos != 0 && resposta; passos += passos > 0 ? -1 : 1)
      resposta = passos > 0 ? resposta->mais(unidade) : resposta->menos(unidade);
    RC_PRE(resposta.has_value());
    const std::optional<QString> texto = resposta->fixo(c);
    RC_PRE(texto.has_value());
    g.setText(n, 0, *texto);
    const bool certa = certaNoPapel(*resposta, daFolha, reais) || certaNoPapel(*resposta, exato, reais);
    const std::optional<QString> mostrada = certa ? escritaDaCerta(*resposta, daFolha, exato, reais) : texto;
    RC_PRE(mostrada.has_value());
    RC_CLASSIFY(certa, "right");
    RC_CLASSIFY(!certa, "wrong");
    RC_LOG() << "answer " << texto->toStdString() << ", from the sheet's figures "
             << escrito(daFolha, false).value_or("?").toStdString() << ", exact "
             << escrito(exato, false).value_or("?").toStdString() << "\n";
    for (int vez = 1; vez <= 2; ++vez) {
      Avalia_Formula(g, lista, 3, reais);
      RC_ASSERT(g.emphasis(n, 0) == !certa);
      RC_ASSERT(g.text(n, 0) == *mostrada);
      for (int k = 2; k < n; ++k) RC_ASSERT(!g.emphasis(k, 0));
    }
  });
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace tavelo::calc
