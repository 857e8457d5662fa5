/*
 * Checks a game tag, joins it to the folder with a backslash, and hands the first candidate that
 * exists as a regular file to the desktop: the joined path itself, then the system folder prefixed
 * to it.
 */
#include "common/util/games.h"

#include <QFileInfo>

#include "common/util/janelas.h"
#include "common/util/launcher.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"

namespace tavelo {

namespace {

// A tag names one file of the games folder, never a path elsewhere.
bool plainFileName(const QString& tag) {
  // A blank tag, a slash or backslash, a ".." or a NUL character makes the tag refused.
  return !tag.trimmed().isEmpty() && !tag.contains(QLatin1Char('/')) && !tag.contains(QLatin1Char('\\')) &&
         !tag.contains(QLatin1String("..")) && !tag.contains(QChar(0));
}

QString joined(const QString& pasta, const QString& tag) {
  // An empty folder, or one already ending in a separator, takes the tag as is: "jogos\" and
  // "a.exe" give "jogos\a.exe".
  if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/')))
    return pasta + tag;
  return pasta + QLatin1Char('\\') + tag;
}

}  // namespace

bool Abre_Jogo(const QString& tag, QObject* janela, const QString& pasta) {
  if (!plainFileName(tag)) return false;
  const QString completo = joined(pasta, tag);
  for (const QString& candidato : {completo, utilAmbiente().PastaSistema() + completo}) {
    const QString native = nativePath(candidato);
    if (!QFileInfo(native).isFile()) continue;
    // Only once a file is found: the window drops stay-on-top so the game can come in front.
    if (janela && janelas()) janelas()->ficaNoTopo(janela, false);
    return openDocument(candidato);
  }
  return false;
}

}  // namespace tavelo
