/*
 * Test helpers that stand in for the hub window and run the player binary in isolation. FakeHub
 * hooks its widget's native handle, records every copy-data message it gets, and answers
 * MSG_DADOS_JOGO by sending gamesReply_ to the player window. PlayerSandbox points
 * TAVELO_RUNTIME_DIR at its own run directory while it lives, launches ruvo offscreen, and waits
 * for the player window to appear.
 */
#include "player/core/fake_hub.h"

#include <QFile>
#include <QProcessEnvironment>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "support/wait.h"

namespace tavelo::test {

FakeHub::FakeHub(const QString& caption) : window_(std::make_unique<QWidget>()) {
  window_->setWindowTitle(caption);
  handle_ = ModKestal::handleOf(window_.get());
  ModKestal::Hook(handle_, [this](qint32 wParam, quint32 code, const QString& text) {
    messages_.append({code, text, wParam});
    // The reply goes out only when gamesReply_ is non-empty and a player window is found;
    // otherwise the message is just recorded.
    if (code == MSG_DADOS_JOGO && !gamesReply_.isEmpty()) {
      if (const qint32 player = findWindow(caption::Player, 2)) {
        ModKestal::SendCopyData(player, handle_, MSG_DADOS_JOGO, gamesReply_);
      }
    }
    return true;
  });
}

FakeHub::~FakeHub() {
  // Unhooking before the widget is destroyed stops the callback, which captures this, from running
  // on a dead object.
  ModKestal::Unhook();
  window_.reset();
}

int FakeHub::count(quint32 code) const {
  int n = 0;
  for (const HubMessage& m : messages_) n += m.code == code ? 1 : 0;
  return n;
}

QStringList FakeHub::texts(quint32 code) const {
  QStringList out;
  for (const HubMessage& m : messages_)
    if (m.code == code) out << m.text;
  return out;
}

bool FakeHub::waitUntil(const std::function<bool()>& done, int timeoutMs) { return test::waitFor(done, timeoutMs); }

bool FakeHub::waitFor(quint32 code, int n, int timeoutMs) {
  // count is re-evaluated on each poll, so messages arriving during the wait are seen.
  return waitUntil([&] { return count(code) >= n; }, timeoutMs);
}

bool FakeHub::sendTo(const QString& caption, quint32 code, const QString& text) {
  const qint32 target = findWindow(caption, 2);
  return target != 0 && ModKestal::SendCopyData(target, handle_, code, text);
}

// The previous value is kept so the destructor can restore it.
PlayerSandbox::PlayerSandbox() : oldRuntime_(qgetenv("TAVELO_RUNTIME_DIR")) {
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir_.filePath(QStringLiteral("run"))));
}

PlayerSandbox::~PlayerSandbox() {
  // The process is killed and awaited for up to 5 s before the environment is restored.
  if (player_.state() != QProcess::NotRunning) {
    player_.kill();
    player_.waitForFinished(5000);
  }
  qputenv("TAVELO_RUNTIME_DIR", oldRuntime_);
}

QString PlayerSandbox::msgboxLog() const {
  QFile f(dir_.filePath(QStringLiteral("msgbox.log")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool PlayerSandbox::startPlayer(const QStringList& arguments, const QStringList& extraEnv, int timeoutMs) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), dir_.filePath(QStringLiteral("msgbox.log")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const QString& kv : extraEnv) {
    // Entries are split at the first '=', so "A=b=c" gives key A and value "b=c"; they are applied
    // after the defaults and can override them.
    const qsizetype eq = kv.indexOf(QLatin1Char('='));
    env.insert(kv.left(eq), kv.mid(eq + 1));
  }
  player_.setProcessEnvironment(env);
  player_.setWorkingDirectory(dir_.path());
  // The offscreen platform's warnings are noise here.
  player_.setStandardErrorFile(QProcess::nullDevice());
  player_.setStandardOutputFile(QProcess::nullDevice());
  player_.start(qEnvironmentVariable("TAVELO_BIN_DIR") + QStringLiteral("/ruvo"), arguments);
  if (!player_.waitForStarted(10000)) return false;
  // Success needs the process to start within 10 s and the player window to appear within
  // timeoutMs.
  return FakeHub::waitUntil([] { return findWindow(caption::Player, 2) != 0; }, timeoutMs);
}

bool PlayerSandbox::waitForExit(int timeoutMs) {
  return FakeHub::waitUntil([this] { return player_.state() == QProcess::NotRunning; }, timeoutMs);
}

}  // namespace tavelo::test
