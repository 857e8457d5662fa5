// The marker engine's position rules: once the numbers are known, written
// operations close up around their actual digits by moving the start cells of
// some items.
#include "player/activities/grid/marcadores_corrida.h"

namespace tavelo::player::grade {

namespace {

// Digits of the magnitude: -305 and 305 give 3, 0 gives 1.
int digitos(qint64 v) { return static_cast<int>(QString::number(v < 0 ? -v : v).size()); }

}  // namespace

// When item k+1 starts exactly 7 cells after item k (its kept start when the kept text has one), a
// D1 or RE place marker pulls k+1 left by 5 for U, 4 for D, 3 for C and 2 for M: from 10 and 17
// with "<D1D>", k+1 goes to 13.
void MotorMarcadores::Corrida::AcertaPosDecomp(int k) {
  if (!existe(k + 1)) return;
  const QString atual = texto(k), guardo = guardado(k);
  const int p0 =
      !guardo.isEmpty() && !guardo.section(QLatin1Char('$'), 1, 1).isEmpty() ? inicio(guardo) : inicio(atual);
  const int p1 = inicio(texto(k + 1));
  const int p2 = existe(k + 2) ? inicio(!guardado(k + 2).isEmpty() ? guardado(k + 2) : texto(k + 2)) : 0;
  const QString t = !guardo.isEmpty() ? guardo : atual;
  auto tem = [&](const char* s) {
    return atual.contains(QLatin1String(s)) || guardo.contains(QLatin1String(s));
  };

  int novo = 0;
  bool move = false;
  if (p1 - p0 == 7) {
    const char* const* marcadores = nullptr;
    static const char* const d1[] = {"<D1U>", "<D1D>", "<D1C>", "<D1M>"};
    static const char* const re[] = {"<REU>", "<RED>", "<REC>", "<REM>"};
    if (tem("<D1"))
      marcadores = d1;
    else if (tem("<RE"))
      marcadores = re;
    if (marcadores) {
      for (int c = 0; c < 4 && !move; ++c) {
        if (t.contains(QLatin1String(marcadores[c]))) {
          novo = p1 - (5 - c);
          move = true;
        }
      }
    }
  }
  if (!move || novo < 1) return;
  this->move(k + 1, novo, true);
  // An item two cells past k+1 keeps that gap, going from 19 to 15 in the example above.
  if (existe(k + 2) && p2 - p1 == 2) this->move(k + 2, novo + 2, true);
}

// The first operand's drawn kind gives its digit count d: 1 for RN0 or RN1, 2 for RND, 3 for RNC
// and 4 for RNM. Any other kind, or an operator 8 or more cells past the first operand, leaves the
// operation in place.
void MotorMarcadores::Corrida::AcertaPos(int i) {
  const Operacao op = m.Operacoes[size_t(i)];
  if (!existe(op.PecaNum1) || !existe(op.PecaNum2) || !existe(op.PecaOperador) || !existe(op.PecaNum2 + 1))
    return;
  const int p1 = inicio(texto(op.PecaNum1));
  const int p2 = inicio(texto(op.PecaNum2));
  const int pop = inicio(texto(op.PecaOperador));
  if (pop - p1 >= 8) return;
  const QString g1 = guardado(op.PecaNum1).toUpper();
  int d = 0;
  if (g1.contains(QLatin1String("<RN0>")) || g1.contains(QLatin1String("<RN1>")))
    d = 1;
  else if (g1.contains(QLatin1String("<RND>")))
    d = 2;
  else if (g1.contains(QLatin1String("<RNC>")))
    d = 3;
  else if (g1.contains(QLatin1String("<RNM>")))
    d = 4;
  else
    return;
  const int s = 6 - d;
  const int novoOp = pop - s;
  const bool longo = guardado(op.PecaOperador).toUpper().contains(QLatin1String("PER"));
  // With d 2, the operator at 14 and the second operand at 20, s is 4: the operator goes to 10,
  // the operand to 11 (9 when the operator's kept text holds "PER"), the next item to 14 and the
  // result to 16.
  const int novoP2 = p2 - (longo ? s + 7 : s + 5);
  const int novoDepois = novoP2 + d + 1;
  if (novoOp < 1) return;
  move(op.PecaOperador, novoOp, true, true);
  move(op.PecaNum2, novoP2, true, true);
  move(op.PecaNum2 + 1, novoDepois, false, true);
  if (existe(op.PecaResultado)) move(op.PecaResultado, novoDepois + 2, true, true);
}

// Moves an across result one cell left when it has more digits than at least one operand (9+8
// gives 17), the next item starts 5 or more cells on, and the item before it holds no "=".
void MotorMarcadores::Corrida::AcertaPosRes(int i) {
  const Operacao& op = m.Operacoes[size_t(i)];
  const int r = op.PecaResultado;
  if (r < 1 || !existe(r) || !existe(r + 1) || !existe(r - 1)) return;
  if (direcao(guardado(r)) != 2) return;
  if (texto(r + 1).isEmpty() || inicio(texto(r + 1)) - inicio(texto(r)) < 5) return;
  if (texto(r - 1).contains(QLatin1Char('='))) return;
  const int n = digitos(op.Resultado);
  if (n <= digitos(op.Num2) && n <= digitos(op.Num1)) return;
  move(r, inicio(texto(r)) - 1, false);
}

void MotorMarcadores::Corrida::fasePosicoes() {
  const int ultima = static_cast<int>(m.Operacoes.size()) - 1;
  // Operation 0 is not visited. The closing moves run once per engine, guarded by
  // PosicoesAcertadas; the result moves run on each call.
  for (int i = 1; i <= ultima; ++i) {
    if (!m.PosicoesAcertadas) AcertaPos(i);
    // The operation with the highest index keeps its result where it is.
    if (i < ultima) AcertaPosRes(i);
  }
  m.PosicoesAcertadas = true;
}

}  // namespace tavelo::player::grade
