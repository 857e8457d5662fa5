#include "common/util/marks_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/ansi.h"
#include "common/util/paths.h"

namespace tavelo {

namespace {

// Appends bytes to the file; a write that fails halfway is taken back (a file
// this write made goes again), so that nothing of it stays to be added twice.
bool acrescenta(const QString& arquivo, const QByteArray& bytes, bool criaPasta) {
  const QString caminho = nativePath(arquivo);
  const QFileInfo info(caminho);
  if (criaPasta && !info.exists()) QDir().mkdir(info.absolutePath());
  const qint64 antes = info.exists() ? info.size() : -1;
  // Unbuffered: a write the disk refuses is seen here, not at the close.
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  if (f.write(bytes) == bytes.size()) return true;
  f.close();
  if (antes >= 0)
    QFile::resize(caminho, antes);
  else
    QFile::remove(caminho);
  return false;
}

}  // namespace

bool MarksWriter::sameFile(const QString& a, const QString& b) {
  return QDir::cleanPath(nativePath(a)) == QDir::cleanPath(nativePath(b));
}

bool MarksWriter::retry() {
  QList<Kept> restam;
  for (Kept& k : kept_)
    if (!acrescenta(k.file, toAnsi(k.text), makeFolder_)) restam.append(std::move(k));
  kept_ = std::move(restam);
  return kept_.isEmpty();
}

bool MarksWriter::write(const QString& file, const QString& text) {
  retry();
  if (file.isEmpty()) return true;
  // After the lines of its own file that still wait, never before them.
  for (Kept& k : kept_) {
    if (sameFile(k.file, file)) {
      k.text += text;
      return false;
    }
  }
  if (text.isEmpty() || acrescenta(file, toAnsi(text), makeFolder_)) return true;
  kept_.append({file, text});
  return false;
}

QStringList MarksWriter::lastTry(const QString& except) {
  QStringList perdidos;
  QList<Kept> restam;
  for (Kept& k : kept_) {
    if (!except.isEmpty() && sameFile(k.file, except))
      restam.append(std::move(k));
    else if (!acrescenta(k.file, toAnsi(k.text), makeFolder_))
      perdidos << k.file;
  }
  kept_ = std::move(restam);
  return perdidos;
}

QString marksNotWrittenMessage(const QStringList& files) {
  QStringList nomes;
  for (const QString& f : files) nomes << QStringLiteral("\"%1\"").arg(f);
  if (nomes.size() == 1)
    return QStringLiteral("As marcas de eventos não foram gravadas: o arquivo %1 não pôde ser escrito.")
        .arg(nomes.first());
  const QString ultimo = nomes.takeLast();
  return QStringLiteral(
             "As marcas de eventos não foram gravadas: os arquivos %1 e %2 não puderam ser escritos.")
      .arg(nomes.join(QStringLiteral(", ")), ultimo);
}

}  // namespace tavelo
