#pragma once
// A small hub for the player's tests: a window published under the script
// manager's (or the block runner's) caption that records every message it gets,
// and a player started as a real process in a registry folder of its own.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavelo::test {

struct HubMessage {
  quint32 code = 0;
  QString text;
  qint32 wParam = 0;
};

class FakeHub {
 public:
  // Publishes and hooks a window titled caption in the folder of TAVELO_RUNTIME_DIR.
  explicit FakeHub(const QString& caption);
  ~FakeHub();

  const QList<HubMessage>& messages() const { return messages_; }
  int count(quint32 code) const;
  // The texts of the messages with the code, in arrival order.
  QStringList texts(quint32 code) const;
  // Spins the event loop until n messages with the code arrived (true) or the bound passed.
  bool waitFor(quint32 code, int n = 1, int timeoutMs = 20000);
  // Spins the event loop until the predicate holds or the bound passed.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
  // Sends to the window whose whole caption is caption.
  bool sendTo(const QString& caption, quint32 code, const QString& text);
  qint32 handle() const { return handle_; }
  // Answers 2123 with this text (none when empty).
  void setGamesReply(const QString& text) { gamesReply_ = text; }

 private:
  std::unique_ptr<QWidget> window_;
  qint32 handle_ = 0;
  QList<HubMessage> messages_;
  QString gamesReply_;
};

// A temporary registry folder, message-box log and working folder for one test,
// set in this process's environment for its lifetime.
class PlayerSandbox {
 public:
  PlayerSandbox();
  ~PlayerSandbox();
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString msgboxLog() const;
  // Starts the player with these arguments; false when it did not start or its
  // window did not appear in the registry.
  bool startPlayer(const QStringList& arguments, const QStringList& extraEnv = {}, int timeoutMs = 20000);
  QProcess& player() { return player_; }
  // Waits for the player to end by itself.
  bool waitForExit(int timeoutMs = 20000);

 private:
  QTemporaryDir dir_;
  QByteArray oldRuntime_;
  QProcess player_;
};

}  // namespace tavelo::test
