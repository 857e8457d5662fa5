/*
 * Opens a games-folder file named by a tag, once the tag is checked to be a bare file name. The
 * folder path is tried as given, then with the system folder before it. The first candidate that
 * is a real file is opened, after the window has dropped its stay-on-top.
 */
#include "common/ui/games.h"

#include <QFileInfo>
#include <QWidget>

#include "common/util/launcher.h"
#include "common/util/paths.h"
#include "common/ui/stay_on_top.h"
#include "common/util/util_ambiente.h"

namespace tavelo {

namespace {

// A tag names one file of the games folder, never a path elsewhere.
bool plainFileName(const QString& tag) {
  return !tag.trimmed().isEmpty() && !tag.contains(QLatin1Char('/')) && !tag.contains(QLatin1Char('\\')) &&
         !tag.contains(QLatin1String("..")) && !tag.contains(QChar(0));
}

QString joined(const QString& pasta, const QString& tag) {
  // A separator is added only when missing: "jogos" and "x.exe" give "jogos\x.exe", and an empty
  // folder leaves the tag alone.
  if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/'))) return pasta + tag;
  return pasta + QLatin1Char('\\') + tag;
}

}  // namespace

bool Abre_Jogo(const QString& tag, QWidget* janela, const QString& pasta) {
  if (!plainFileName(tag)) return false;
  const QString completo = joined(pasta, tag);
  for (const QString& candidato : {completo, utilAmbiente().PastaSistema() + completo}) {
    const QString native = nativePath(candidato);
    if (!QFileInfo(native).isFile()) continue;
    if (janela) setStaysOnTop(janela, false);
    return openDocument(candidato);
  }
  return false;
}

}  // namespace tavelo
