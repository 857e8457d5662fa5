/*
 * Turns the name typed in the file dialog into a .vdx file name and a full path, and finds the
 * first list entry that a typed prefix matches.
 */
#include "drawing/core/editor/dialogos.h"

namespace tavelo::drawing {

QString nomeArquivoVdx(const QString& digitado) {
  const QString nome = digitado.trimmed();
  if (nome.isEmpty()) return QString();
  // Only the last three letters are tested, so "mapavdx" stays as it is while "mapa" becomes
  // "mapa.vdx".
  return nome.right(3).toUpper() == QLatin1String("VDX") ? nome : nome + QStringLiteral(".vdx");
}

QString caminhoArquivoVdx(const QString& pasta, const QString& digitado) {
  const QString nome = nomeArquivoVdx(digitado);
  if (nome.isEmpty()) return QString();
  return pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/'))
             ? pasta + nome
             : pasta + QLatin1Char('\\') + nome;
}

int procuraPrefixo(const QStringList& nomes, const QString& digitado) {
  if (digitado.isEmpty()) return -1;
  for (int i = 0; i < nomes.size(); ++i)
    if (nomes[i].startsWith(digitado, Qt::CaseInsensitive)) return i;
  return -1;
}

}  // namespace tavelo::drawing
