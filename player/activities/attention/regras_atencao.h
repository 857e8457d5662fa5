#pragma once
// The attention activity's rules, apart from its form: the pace of the passing
// items, stepping through them, the target and the judging of a click.
#include <QString>

#include <cmath>
#include <functional>

namespace tavelo::player {

class RegrasAtencao {
 public:
  // The lesson suits the activity only in variant 1 and with an item that
  // shows something: a lesson that declares no items comes with blank ones,
  // whose picture stays empty and on which every click would be right.
  static bool aceita(int atividade, bool algumItemMostra) { return atividade == 1 && algumItemMostra; }

  // Seconds between two items from option 1's text ("," or "." as decimal
  // mark), at most 6.5; 0 (or less) means the pupil steps by hand.
  static double intervalo(const QString& texto);
  // The timer's interval: the nearest whole number of milliseconds (1.001 s is
  // 1000.9999... in binary and must still give 1001).
  static int milissegundos(double segundos) { return static_cast<int>(std::nearbyint(segundos * 1000)); }

  // The next and the previous item of 1..n, wrapping around.
  static int proximo(int atual, int n) { return atual >= n ? 1 : atual + 1; }
  static int anterior(int atual, int n) { return atual <= 1 ? (n < 1 ? 1 : n) : atual - 1; }

  // The target: the marked item, else one drawn from 1..n.
  static int alvo(int marcado, int n, const std::function<int(int)>& sorteia) {
    return marcado != 0 ? marcado : sorteia(n);
  }

  // In modes 3 and 4 the target place shows the target's second part.
  static int parteDoAlvo(int modo) { return modo == 3 || modo == 4 ? 2 : 1; }
  // In modes 2 and 4 the items are shuffled first.
  static bool embaralha(int modo) { return modo == 2 || modo == 4; }

  // A click is right when the passing item's key equals the target's.
  static bool certo(const QString& chaveAtual, const QString& chaveAlvo) { return chaveAtual == chaveAlvo; }
};

}  // namespace tavelo::player
