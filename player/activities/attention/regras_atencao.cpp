/*
 * Option 1's seconds, clamped: zero or less gives 0 (stepping by hand), 8 gives 6.5, and 2.5 stays
 * 2.5.
 */
#include "player/activities/attention/regras_atencao.h"

#include "common/util/text_routines.h"

namespace tavelo::player {

double RegrasAtencao::intervalo(const QString& texto) {
  const double segundos = Valor_Decimal(texto);
  if (segundos <= 0) return 0;
  return segundos > 6.5 ? 6.5 : segundos;
}

}  // namespace tavelo::player
