/*
 * Makes a private temporary folder on first use, hands out numbered file names in it and writes
 * pages there. newFile records each name so removeFiles can delete those files while the folder
 * stays.
 */
#include "common/util/page_folder.h"

#include "common/util/ansi.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace tavelo {

PageFolder::PageFolder() : PageFolder(Options{}) {}

PageFolder::PageFolder(Options options) : options_(std::move(options)) {}

PageFolder::~PageFolder() = default;

QString PageFolder::folder() const {
  // Made on the first call only; a folder that could not be made is not tried again, so every
  // later call returns "".
  if (!dir_)
    dir_ = options_.name.isEmpty()
               ? std::make_unique<QTemporaryDir>()
               : std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + options_.name);
  return dir_->isValid() ? QDir::toNativeSeparators(dir_->path()) : QString();
}

QString PageFolder::newFile(const QString& extension) {
  const QString p = folder();
  if (p.isEmpty()) return QString();
  QString name;
  do {
    // The counter rises before each try, so the first name is TMP1, or TMP0001 with four digits; a
    // number whose file already exists is skipped for good.
    name = QDir(p).filePath(QStringLiteral("TMP%1").arg(++counter_, options_.digits, 10, QLatin1Char('0')) +
                            extension);
  } while (QFile::exists(name));
  files_.append(name);
  return name;
}

QString PageFolder::writePage(const QString& html) {
  const QString name = newFile(QStringLiteral(".HTML"));
  if (name.isEmpty()) return QString();
  QByteArray bytes;
  if (options_.utf8) {
    // The page viewer reads pages as Windows-1252 unless they say otherwise;
    // UTF-8 keeps every name as it was typed.
    QString page = html;
    const qsizetype title = html.indexOf(QLatin1String("<TITLE>"));
    if (html.startsWith(QLatin1String("<HTML>")) && title >= 0)
      page.insert(title, QStringLiteral("<META charset=\"utf-8\">"));
    bytes = page.toUtf8();
  } else {
    bytes = toAnsi(html);
  }
  QSaveFile f(name);
  // QSaveFile replaces the file only at commit, so a failed write leaves no partial page, though
  // its name stays in files_.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) return QString();
  return name;
}

void PageFolder::removeFiles() {
  for (const QString& f : files_) QFile::remove(f);
  files_.clear();
}

}  // namespace tavelo
