#include "player/activities/grid/palavra.h"

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"

namespace tavelo::player::grade {

bool Palavra::atravessa() const { return leadingNumber(direcao) == 2; }

int Palavra::passo(int colunas) const { return atravessa() ? 1 : colunas; }

Palavra lePalavra(const QString& texto) {
  const QStringList campos = texto.split(QLatin1Char('$'));
  Palavra p;
  p.letras = campos.value(0);
  p.letras.replace(QLatin1Char('^'), QLatin1Char('$'));
  if (campos.size() > 1) {
    if (const std::optional<double> v = lesson::wholeNumber(campos[1])) {
      if (const std::optional<std::int16_t> n = lesson::toInt16(*v)) p.inicio = *n;
    }
  }
  p.direcao = campos.value(2);
  return p;
}

}  // namespace tavelo::player::grade
