/*
 * Reads the rows of the manager's replies: it cuts texts at CR LF or at a separator, takes 1-based
 * fields, and maps a TAB-split row into a list or level record whose missing fields read empty.
 */
#include "lessons/core/linhas.h"

#include "lessons/core/numeros.h"

namespace tavelo::lessons {

QString campo(const QString& texto, int i, const QString& separador) {
  return campo(texto.split(separador), i);
}

int contaLinhas(const QString& texto) { return static_cast<int>(texto.count(kCrLf)); }

QStringList pedacos(const QString& texto) { return texto.split(kCrLf); }

LinhaLista leLinhaLista(const QString& linha) {
  const QStringList c = linha.split(QLatin1Char('\t'));
  return {campo(c, 1), campo(c, 2), campo(c, 3), campo(c, 4)};
}

int LinhaNivel::indice() const {
  // A field that is no number reads 0 and so places nothing.
  const qint64 d = arredondaPar(valorInicial(numero) - 1);
  // Only 0 to 9 pass. For example, numero "3" gives 2 (the third option button), "9" gives 8 (the
  // story), and "0" gives -1.
  return d < -1 || d > 9 ? -1 : static_cast<int>(d);
}

LinhaNivel leLinhaNivel(const QString& linha) {
  const QStringList c = linha.split(QLatin1Char('\t'));
  return {campo(c, 1), campo(c, 2), campo(c, 3), campo(c, 4), campo(c, 5)};
}

bool temHistorias(const QString& texto) { return texto.contains(QStringLiteral("\tAP\t")); }

}  // namespace tavelo::lessons
