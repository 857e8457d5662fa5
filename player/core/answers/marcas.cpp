#include "player/core/answers/marcas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/ansi.h"
#include "common/util/clock_text.h"
#include "common/util/paths.h"

namespace tavelo::player {

bool appendMarksLine(const QString& arquivo, const QString& linha) {
  if (arquivo.isEmpty()) return false;
  const QString caminho = tavelo::nativePath(arquivo);
  QFile f(caminho);
  if (!f.exists()) {
    // A missing folder one level up is made, as the file creation did.
    QDir().mkdir(QFileInfo(caminho).absolutePath());
  }
  if (!f.open(QIODevice::Append)) return false;
  f.write(tavelo::toAnsi(linha));
  return true;
}

}  // namespace tavelo::player
