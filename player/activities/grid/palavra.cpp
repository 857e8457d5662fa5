#include "player/activities/grid/palavra.h"

#include <QStringList>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"

namespace tavelo::player::grade {

QString escreveLetras(const QString& letras) {
  QString t = letras;
  t.replace(QLatin1Char('$'), QLatin1Char('^'));
  t.replace(QLatin1Char('<'), QLatin1String("<>"));
  return t;
}

QString leLetras(const QString& escritas) {
  // Every "<" written stands before its own ">": read left to right, each
  // pair gives back the one "<" (a ">" typed after a "<" stays its own).
  QString t = escritas;
  t.replace(QLatin1String("<>"), QLatin1String("<"));
  t.replace(QLatin1Char('^'), QLatin1Char('$'));
  return t;
}

bool Palavra::atravessa() const { return leadingNumber(direcao) == 2; }

int Palavra::passo(int colunas) const { return atravessa() ? 1 : colunas; }

Palavra lePalavra(const QString& texto) {
  const QStringList campos = texto.split(QLatin1Char('$'));
  Palavra p;
  p.letras = leLetras(campos.value(0));
  if (campos.size() > 1) {
    if (const std::optional<double> v = lesson::wholeNumber(campos[1])) {
      if (const std::optional<std::int16_t> n = lesson::toInt16(*v)) p.inicio = *n;
    }
  }
  p.direcao = campos.value(2);
  return p;
}

}  // namespace tavelo::player::grade
