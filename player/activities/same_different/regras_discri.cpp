/*
 * Pure rules of the same/different activity: command codes map to the stimuli they present and the
 * answer they expect, key codes map to command codes, and an answer is judged against the
 * expectation. No state is kept between calls.
 */
#include "player/activities/same_different/regras_discri.h"

namespace tavelo::player {

RegrasDiscri::Comando RegrasDiscri::comando(int codigo, bool* valido) {
  // valido is set whenever it is given, including for codes that return an empty command.
  if (valido) *valido = codigo >= 1 && codigo <= 5;
  if (codigo >= 1 && codigo <= 3) {
    // Code 1 gives {1, 1} and Igual, code 2 gives {1, 2} and Diferente, and code 3 gives {2, 2}
    // and Igual.
    const int a = codigo == 3 ? 2 : 1;
    const int b = codigo == 1 ? 1 : 2;
    return {{a, b}, a == b ? Igual : Diferente};
  }
  if (codigo == 4) return {{1}, Igual};
  if (codigo == 5) return {{2}, Diferente};
  return {};
}

int RegrasDiscri::comandoDaTecla(int codigoTecla) {
  switch (codigoTecla) {
    case 49:
    case 46: return 1;
    case 50:
    case 35: return 2;
    case 51:
    case 34: return 3;
    case 43:
    case 107: return 4;
    case 45:
    case 109: return 5;
    default: return 0;
  }
}

RegrasDiscri::Julgamento RegrasDiscri::julga(int esperada, bool igual) {
  if (esperada == Igual) return igual ? Julgamento::Certa : Julgamento::Errada;
  if (esperada == Diferente) return igual ? Julgamento::Errada : Julgamento::Certa;
  return Julgamento::Nada;
}

}  // namespace tavelo::player
