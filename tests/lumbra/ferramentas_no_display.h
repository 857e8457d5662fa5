#pragma once
// The suite's tools (lumbra, quenda, ravesk) still running on one X display,
// the keepers of their answers included: what an authoring walk leaves behind.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tavelo::test {

inline int ferramentasNoDisplay(const QString& display) {
  int n = 0;
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;
    pid.toInt(&numero);
    if (!numero) continue;
    // A process that has ended (a zombie not yet reaped) has no program any more.
    const QString programa = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
    const QString nome = QFileInfo(programa).fileName();
    if (nome != QLatin1String("lumbra") && nome != QLatin1String("quenda") && nome != QLatin1String("ravesk"))
      continue;
    QFile ambiente(proc.filePath(pid + QStringLiteral("/environ")));
    if (!ambiente.open(QIODevice::ReadOnly)) continue;
    if (ambiente.readAll().split('\0').contains(QByteArray("DISPLAY=") + display.toUtf8())) ++n;
  }
  return n;
}

}  // namespace tavelo::test
