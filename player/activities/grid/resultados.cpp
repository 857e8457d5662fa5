// The marker engine's passes 2 and 3: results and their copies, exact
// division, place parts and partial results.
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

#include "player/activities/grid/marcadores_corrida.h"

namespace tavelo::player::grade {

namespace {

int digitos(qint64 v) { return static_cast<int>(QString::number(v < 0 ? -v : v).size()); }

// How an exact division draws its quotient for the kind of its dividend: q is
// the whole part of r x faixa + base, and q x divisor is taken when it lies
// strictly between acima and abaixo.
struct Faixa {
  int faixa = 0;
  int base = 0;
  qint64 acima = 0;
  qint64 abaixo = 0;
  bool aceita(qint64 p) const { return p > acima && p < abaixo; }
  // r is taken in [0, 1), and the clamp keeps q from base to base + faixa - 1, so RND's 11 and 10
  // give quotients 10 to 20.
  qint64 quociente(double r) const {
    return static_cast<qint64>(
        std::clamp(std::floor(r * faixa + base), double(base), double(base) + faixa - 1));
  }
};

// The range comes from the dividend's kept text. RN0 or RN1 gives quotients 1 to 9 with products
// below 10, RND 10 to 20 with products 11 to 99, RNC 100 to 200 under 1000, and RNM 1000 to 2000
// under 10000.
std::optional<Faixa> faixaDoDividendo(const QString& guardado, const QString& nomeDoMarcador) {
  static const QRegularExpression rd(QStringLiteral("^RD([1-9])$"));
  if (guardado.contains(QLatin1String("RN0")) || guardado.contains(QLatin1String("RN1")))
    return Faixa{9, 1, std::numeric_limits<qint64>::min(), 10};
  if (guardado.contains(QLatin1String("RD"))) {
    if (const QRegularExpressionMatch m = rd.match(nomeDoMarcador.toUpper()); m.hasMatch()) {
      const int k = m.captured(1).toInt();
      // For RD3 this gives faixa 26, quotients 10 to 35, and products strictly between 10 and 39.
      return Faixa{10 * k - 4, 10, 10, 10 * k + 9};
    }
  }
  if (guardado.contains(QLatin1String("RND"))) return Faixa{11, 10, 10, 100};
  if (guardado.contains(QLatin1String("RNC"))) return Faixa{101, 100, 100, 1000};
  if (guardado.contains(QLatin1String("RNM"))) return Faixa{1001, 1000, 1000, 10000};
  return std::nullopt;
}

bool ehSorteado(const QString& nomeMaiusculo) {
  // Only these whole names count as drawn, so redesenhaZero replaces no other marker's zero.
  static const QRegularExpression sorteados(QStringLiteral("^(RN0|RN1|RND|RNC|RNM|RD[1-9])$"));
  return sorteados.match(nomeMaiusculo).hasMatch();
}

// Maps a place letter to its index in the D1, D2 and RE arrays; any other suffix gives -1, which
// callers skip.
int casaDoNome(const QString& sufixo) {
  if (sufixo == QLatin1String("U")) return Unidade;
  if (sufixo == QLatin1String("D")) return Dezena;
  if (sufixo == QLatin1String("C")) return Centena;
  if (sufixo == QLatin1String("M")) return Milhar;
  return -1;
}

}  // namespace

// ---- Pass 2 ------------------------------------------------------------------------

void MotorMarcadores::Corrida::passo2() {
  // Item 1 is not visited. On an item's first visit (f) its text is kept before rewriting; on
  // later visits only result, copy and decomposition markers are rewritten again.
  for (int k = 2; k <= ultimoItem() && !parou; ++k) {
    bool f = false;
    const QString t = lePasso2(k, &f);
    if (!t.contains(QLatin1Char('<'))) continue;
    if (!f && !t.contains(QLatin1String("<RR")) && !t.contains(QLatin1String("<D")) &&
        !t.contains(QLatin1String("<RES")))
      continue;
    if (t.contains(QLatin1String("<RES>"))) {
      if (f) {
        // The first reading of "<RES>" ties the operation to this item, so that "<RR" copies and
        // the position passes can find it.
        guarda(k);
        if (const std::optional<int> i = indice(t, nome(t)))
          operacao(*i).PecaResultado = static_cast<qint16>(k);
      }
      Acerta_Result(t, k);
    } else if (t.contains(QLatin1String("<RR"))) {
      const std::optional<int> i = indice(t, nome(t));
      const int fonte =
          i && *i < static_cast<int>(m.Operacoes.size()) ? m.Operacoes[size_t(*i)].PecaResultado : 0;
      if (existe(fonte)) {
        if (f) guarda(k);
        // A copy takes the result item's word and keeps its own start and direction.
        texto(k) = palavra(texto(fonte)) + cauda(t);
      }
    } else if (t.contains(QLatin1String("<D1")) || t.contains(QLatin1String("<D2"))) {
      if (f) guarda(k);
      texto(k) = InsereInterrog(Decomp_Num(t, k)) + cauda(t);
    }
    // Kept texts already carry their moves; only a first rewrite moves the next items.
    if (f && (t.contains(QLatin1String("<D1")) ||
              (t.contains(QLatin1String("<RE")) && !t.contains(QLatin1String("<RES>")))))
      AcertaPosDecomp(k);
  }
}

// Swaps only the words: each item keeps its own start and direction, and the operation's values
// are not touched.
void MotorMarcadores::Corrida::trocaPalavras(int a, int b) {
  if (a == b || !existe(a) || !existe(b)) return;
  const QString ta = texto(a), tb = texto(b);
  texto(a) = palavra(tb) + cauda(ta);
  texto(b) = palavra(ta) + cauda(tb);
}

// Returns false only when a zero cannot be replaced, because the item is missing or its kept
// marker is not a drawn kind. A drawn zero is drawn again up to 100 times and written back into
// the item's text.
bool MotorMarcadores::Corrida::redesenhaZero(qint32& valor, int peca) {
  if (valor != 0) return true;
  if (!existe(peca)) return false;
  const QString n = nome(guardado(peca)).toUpper();
  if (!ehSorteado(n)) return false;
  qint32 novo = 0;
  for (int tentativa = 0; tentativa < 100 && novo == 0; ++tentativa) novo = numero(n).value_or(0);
  if (novo == 0) novo = 1;  // a source that keeps giving 0 still ends with a divisor
  valor = novo;
  texto(peca) = InsereInterrog(QString::number(novo)) + cauda(texto(peca));
  return true;
}

void MotorMarcadores::Corrida::Acerta_Result(const QString& t, int k) {
  const QString tail = cauda(t);
  const std::optional<int> i = indice(t, nome(t));
  if (!i) return;
  operacao(*i);
  deixaEventos();
  Operacao& op = m.Operacoes[size_t(*i)];
  // An operand is missing when no marker set it: a drawn 0 is an operand like any other.
  if (op.Operador.isEmpty() || op.PecaNum1 == 0 || op.PecaNum2 == 0) return;
  // With a carry, an across result longer than both operands starts one cell earlier: 7+5 gives
  // 12, written from one cell left of the tail's start.
  auto escreve = [&](qint64 r, bool vaiUm) {
    QString cauda = tail;
    if (vaiUm && digitos(r) > digitos(op.Num1) && digitos(r) > digitos(op.Num2) && direcao(tail) == 2)
      cauda = comInicio(tail, inicio(tail) - 1);
    op.PecaResultado = static_cast<qint16>(k);
    op.Resultado = static_cast<qint32>(r);
    texto(k) = QString::number(r) + cauda;
  };
  const qint64 n1 = op.Num1, n2 = op.Num2;
  if (op.Operador == QLatin1String("+")) {
    const qint64 r = n1 + n2;
    // A sum outside 32 bits leaves the result unwritten.
    if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min()) return;
    escreve(r, true);
  } else if (op.Operador == QLatin1String("-")) {
    if (n1 >= n2) {
      escreve(n1 - n2, false);
    } else {
      trocaPalavras(op.PecaNum1, op.PecaNum2);
      escreve(n2 - n1, false);
    }
  } else if (op.Operador == QLatin1String("*")) {
    const qint64 r = n1 * n2;
    if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min()) return;
    escreve(r, true);
  } else if (op.Operador == QLatin1String("/")) {
    // No division by zero: a drawn 0 is drawn again, a fixed one leaves the result unwritten.
    if (!redesenhaZero(op.Num2, op.PecaNum2) || !redesenhaZero(op.Num1, op.PecaNum1)) return;
    const qint64 a = op.Num1, b = op.Num2;
    if (a <= 0 || b <= 0) return;
    if (a >= b) {
      if (a % b == 0) {
        escreve(a / b, false);
      } else {
        op.PecaResultado = static_cast<qint16>(k);
        AcertaDivisaoExata(*i, k, tail);
      }
    } else {
      trocaPalavras(op.PecaNum1, op.PecaNum2);
      op.PecaResultado = static_cast<qint16>(k);
      if (b % a == 0) escreve(b / a, false);
    }
  }
}

// Draws quotients in the dividend's range until quotient times divisor falls inside it. It then
// writes the product as the new dividend and the quotient as the result, with no carry shift. With
// RND and divisor 7, a quotient of 12 gives 84 and is taken; 15 gives 105 and is drawn again.
void MotorMarcadores::Corrida::AcertaDivisaoExata(int i, int k, const QString& tail) {
  Operacao& op = m.Operacoes[size_t(i)];
  if (!existe(op.PecaNum1)) return;
  const QString guardadoDividendo = guardado(op.PecaNum1);
  const std::optional<Faixa> faixa = faixaDoDividendo(guardadoDividendo, nome(guardadoDividendo));
  // A fixed dividend that does not divide has no quotient to draw: no result is written.
  if (!faixa) return;
  qint64 d = op.Num2;
  qint64 q = 0, produto = 0;
  int falhas = 0, falhasComUm = 0, sorteiosDoDivisor = 0;
  for (;;) {
    q = faixa->quociente(rnd());
    produto = q * d;
    if (faixa->aceita(produto)) break;
    if (d == 1 && ++falhasComUm >= 100) {
      // Even a divisor of 1 found nothing: the kind's smallest quotient that divides by 1.
      q = faixa->base;
      while (!faixa->aceita(q) && q < faixa->base + faixa->faixa - 1) ++q;
      produto = q;
      break;
    }
    if (++falhas >= 100) {
      falhas = 0;
      // A source that never lets the divisor shrink still ends: after 100 new
      // divisors the divisor is 1.
      d = ++sorteiosDoDivisor >= 100
              ? 1
              : std::clamp<qint64>(static_cast<qint64>(std::floor(double(d) * rnd() + 1)), 1, d);
      // The shrunken divisor is written to the operation and to its item, so the shown operands
      // agree with the quotient.
      op.Num2 = static_cast<qint32>(d);
      if (existe(op.PecaNum2))
        texto(op.PecaNum2) = InsereInterrog(QString::number(d)) + cauda(texto(op.PecaNum2));
    }
  }
  op.Num1 = static_cast<qint32>(produto);
  op.Resultado = static_cast<qint32>(q);
  texto(k) = QString::number(q) + tail;
  texto(op.PecaNum1) = InsereInterrog(QString::number(produto)) + cauda(texto(op.PecaNum1));
}

// Splits operand 1 (D1) or operand 2 (D2) by place, records the part with item k, and returns its
// digits; a bad index, place or prefix gives "0". For 347, U drops the leading digit to give 47, D
// gives 340, C 300 and M 0.
QString MotorMarcadores::Corrida::Decomp_Num(const QString& t, int k) {
  const QString n = nome(t);
  const QString u = n.toUpper();
  const std::optional<int> i = indice(t, n);
  const int casa = u.size() == 3 ? casaDoNome(u.mid(2)) : -1;
  if (!i || casa < 0 || (!u.startsWith(QLatin1String("D1")) && !u.startsWith(QLatin1String("D2"))))
    return QStringLiteral("0");
  Operacao& op = operacao(*i);
  const bool primeiro = u.startsWith(QLatin1String("D1"));
  const qint32 v = primeiro ? op.Num1 : op.Num2;
  qint32 valor = 0;
  switch (casa) {
    case Unidade: valor = v >= 10 ? QString::number(v).mid(1).toInt() : v; break;
    case Dezena: valor = v / 10 * 10; break;
    case Centena: valor = v / 100 * 100; break;
    default: valor = v / 1000 * 1000; break;
  }
  (primeiro ? op.D1 : op.D2)[size_t(casa)] = Parte{valor, static_cast<qint16>(k)};
  return QString::number(valor);
}

// ---- Pass 3 ------------------------------------------------------------------------

void MotorMarcadores::Corrida::passo3() {
  // Each "<RE" place item gets the D1 and D2 parts of its place, subtracted for "-" and added
  // otherwise: RED for 347-125 gives 340-120, which is 220. An unknown index stops the whole pass.
  // "<RES>" passes the index check but is skipped because "S" names no place.
  for (int k = 2; k <= ultimoItem() && !parou; ++k) {
    bool f = false;
    const QString t = lePasso2(k, &f);
    if (!t.contains(QLatin1String("<RE"))) continue;
    const QString n = nome(t);
    const std::optional<int> i = indice(t, n);
    if (!i || *i < 1) {
      erroIndice(n);
      return;
    }
    const QString u = n.toUpper();
    if (u.size() != 3 || !u.startsWith(QLatin1String("RE"))) continue;
    const int casa = casaDoNome(u.mid(2));
    if (casa < 0) continue;
    if (f) guarda(k);
    Operacao& op = operacao(*i);
    const qint64 a = op.D1[size_t(casa)].valor, b = op.D2[size_t(casa)].valor;
    const qint64 v = op.Operador == QLatin1String("-") ? a - b : a + b;
    op.RE[size_t(casa)] = Parte{static_cast<qint32>(v), static_cast<qint16>(k)};
    texto(k) = QString::number(v) + cauda(t);
  }
}

}  // namespace tavelo::player::grade
