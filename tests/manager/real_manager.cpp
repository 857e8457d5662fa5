/*
 * Runs the real manager executable as a child process on a fixture installation in a temporary
 * folder. The process is pointed at the test's own window registry and a message-box log, and is
 * stopped when the object is destroyed.
 */
#include "tests/manager/real_manager.h"

#include <QFile>

#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"

namespace tavelo::manager::test {

RealManager::RealManager() {
  in = makeInstallation(dir_.path());
  runSql(in.ruvoMdb(), lessonFixture());
}

RealManager::~RealManager() {
  // Returns at once when start was never called or the process has already exited.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  // Asks the process to end first, and kills it only if it has not finished within 10 seconds.
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished();
  }
}

bool RealManager::start(QString* error) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The test's own registry: the programs it runs find the manager there.
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), windowRegistryFolder());
  env.insert(QStringLiteral("TAVELO_SYSDIR"), in.sysDir);
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), in.msgLog);
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.start(buildFolder("TAVELO_BIN_DIR", QStringLiteral("/../bin")) + QStringLiteral("/kestal"),
                 {QStringLiteral("/cfg:") + in.cfgFile});
  // The manager counts as up only when the process started and its window is found in the registry
  // within 60 seconds. On failure the box log is added to the error, so that a box the manager
  // showed explains why.
  const bool up =
      process_.waitForStarted() && waitFor([] { return findWindow(caption::ScriptManager, 2) != 0; }, 60000);
  if (!up && error) *error = QStringLiteral("the manager did not start: ") + boxes();
  return up;
}

QString RealManager::boxes() const {
  QFile f(in.msgLog);
  // Empty while the manager has written no box, because the log file cannot be opened yet.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace tavelo::manager::test
