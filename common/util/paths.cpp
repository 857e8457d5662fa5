/*
 * Maps suite paths to native ones: nativePath rewrites separators and the drive letter, then walks
 * the components, taking each one's spelling on disk from matchEntry until one is not found.
 */
#include "common/util/paths.h"

#include <QDir>
#include <QFileInfo>

namespace tavelo {

QString setting(const char* name, const QString& defaultValue) {
  const QString v = qEnvironmentVariable(name);
  return v.isEmpty() ? defaultValue : v;
}

namespace {

// The entry of folder whose name equals name ignoring case; exact matches first.
QString matchEntry(const QString& folder, const QString& name) {
  const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
  // The exact name is tried first, sparing a listing; otherwise the first listed entry equal
  // ignoring case wins, hidden and system entries included.
  if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return name;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  return QString();
}

}  // namespace

QString nativePath(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // "\\srv\share" has become "//srv/share" here and is returned without any case matching.
  if (p.startsWith(QLatin1String("//"))) return p;

  QString root;
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    // "C:\Dados" with TAVELO_DRIVE_C unset gives root "/" and rest "Dados"; set to "/mnt/c", the
    // root becomes "/mnt/c/".
    const QByteArray key = "TAVELO_DRIVE_" + QString(p[0].toUpper()).toLatin1();
    root = setting(key.constData(), QStringLiteral("/"));
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    p = p.mid(2);
    while (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  } else if (p.startsWith(QLatin1Char('/'))) {
    root = QStringLiteral("/");
    while (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  }

  const QStringList parts = p.split(QLatin1Char('/'));
  QString out = root;
  bool matching = true;
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (part.isEmpty()) {
      // A doubled or trailing separator: keep a trailing one so folders stay folders.
      if (i == parts.size() - 1 && !out.isEmpty() && !out.endsWith(QLatin1Char('/'))) out += QLatin1Char('/');
      continue;
    }
    QString name = part;
    if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
      QString base = out;
      // The folder searched loses its trailing separator except for the root "/"; an empty one,
      // for a relative path, is searched as ".".
      if (base.endsWith(QLatin1Char('/')) && base.size() > 1) base.chop(1);
      const QString found = matchEntry(base, part);
      if (found.isEmpty()) {
        // Nothing can exist under a component that matches nothing, so it and all after it stay as
        // written.
        matching = false;
      } else {
        name = found;
      }
    }
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('/'))) out += QLatin1Char('/');
    out += name;
  }
  return out;
}

}  // namespace tavelo
