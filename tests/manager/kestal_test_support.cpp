/*
 * Builds an in-process manager core on a fixture installation in a temporary folder, and a window
 * in this process that records each message delivered to it. The fixture constructor prepares the
 * folders, data and environment before the core is made, then reads the command line,
 * configuration and lesson database in that order.
 */
#include "tests/manager/kestal_test_support.h"

#include "common/transport/mod_kestal.h"

namespace tavelo::manager::test {

ManagerOnFixture::ManagerOnFixture(const QString& options, const QStringList& extraRows) {
  in = makeInstallation(dir.path());
  // Set before the core is made, so that the core it makes finds this installation's folders.
  qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
  qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
  runSql(in.ruvoMdb(), lessonFixture() + extraRows);
  core = std::make_unique<ManagerCore>();
  core->runner().setWindowWait(0);
  // The parsed options are kept until afterLoad, which runs only once the configuration is read
  // and the database has been opened.
  const CommandOptions o =
      core->LeParametros(QStringLiteral("/cfg:") + in.cfgFile + QLatin1Char(' ') + options);
  core->LeCursoCfg();
  // Kept so that tests can assert that the database opened before they send anything.
  opened = core->AbreBancoAulas();
  core->afterLoad(o);
}

QStringList ManagerOnFixture::logRows() const {
  return queryRows(
      in.cadastrosMdb(),
      QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"));
}

PeerWindow::PeerWindow(const QString& caption) {
  window_.setWindowTitle(caption);
  // Each message is appended before onReceive runs, so a handler already sees it in received;
  // returning true reports it handled.
  ModKestal::Hook(&window_, [this](qint32, quint32 code, const QString& text) {
    received.append({code, text});
    if (onReceive) onReceive(code, text);
    return true;
  });
}

// Unhook takes no window, so a second PeerWindow alive at the same time would clash with this
// one's hook.
PeerWindow::~PeerWindow() { ModKestal::Unhook(); }

qint32 PeerWindow::handle() { return ModKestal::handleOf(&window_); }

}  // namespace tavelo::manager::test
