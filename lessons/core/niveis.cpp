/*
 * Table lookups: field n of a ";"-joined table, and a level code's position, where indexOf's -1
 * becomes 0.
 */
#include "lessons/core/niveis.h"

#include <QStringList>

namespace tavelo::lessons {

QString campoTabela(const QString& tabela, int n) {
  const QStringList campos = tabela.split(QLatin1Char(';'));
  return n >= 1 && n <= campos.size() ? campos[n - 1] : QString();
}

int posicaoNivel(const QString& codigo) {
  return static_cast<int>(kCodigosNiveis.split(QLatin1Char(';')).indexOf(codigo)) + 1;
}

}  // namespace tavelo::lessons
