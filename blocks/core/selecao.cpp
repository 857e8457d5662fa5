/*
 * Decides whether a script code is in the allowed list and where the list's file goes. It is
 * written under DIRTAVELO when that is set, and read from there only when the file exists, else
 * from the Windows folder's copy.
 */
#include "blocks/core/selecao.h"

#include <QStringList>

#include "common/util/util_texto.h"

namespace tavelo::blocks {

bool roteiroAutorizado(const QString& lista, qint32 codigo) {
  if (lista.isEmpty()) return true;
  const QString c = QString::number(codigo);
  const QStringList linhas = lista.split(QLatin1Char('\n'));
  for (QString l : linhas) {
    // Dropping a trailing CR lets both CR LF and bare LF lists match, so code 12 matches a line "
    // 12" but not "112".
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (l.trimmed() == c) return true;
  }
  return false;
}

QString arquivoSelecaoGravacao(const QString& dirTavelo, const QString& windows) {
  if (!dirTavelo.isEmpty()) return dirTavelo + QStringLiteral("\\RotSelec.cfg");
  return windows + QStringLiteral("\\TAVELO2001\\RotSelec.cfg");
}

QString arquivoSelecaoLeitura(const QString& dirTavelo, const QString& windows) {
  const UtilTexto& ut = utilTexto();
  const QString proprio = dirTavelo + QStringLiteral("\\RotSelec.cfg");
  if (!dirTavelo.isEmpty() && ut.ExisteArquivo(proprio)) return proprio;
  const QString doSistema = windows + QStringLiteral("\\TAVELO2001\\RotSelec.cfg");
  if (ut.ExisteArquivo(doSistema)) return doSistema;
  return QString();
}

}  // namespace tavelo::blocks
