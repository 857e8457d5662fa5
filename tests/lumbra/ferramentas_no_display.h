#pragma once
// The suite's tools (lumbra, quenda, ravesk) still running on one X display,
// the keepers of their answers included: what an authoring walk leaves behind
// (at most the keeper of the last answer, which serves it until another
// program copies).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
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

// Another program of the display copies a text, as the user's next copy does.
inline bool outroProgramaCopia(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("TAVELO_TEST_BIN_DIR") + QStringLiteral("/le_area"),
          {QStringLiteral("--copia"), QStringLiteral("fim")});
  return p.waitForFinished(20000) && p.exitCode() == 0;
}

}  // namespace tavelo::test
