#pragma once
// A sandbox for tests that start the suite's programs as real processes: a
// temporary folder holding the window registry (TAVELO_RUNTIME_DIR, set in this
// test process too for the sandbox's lifetime, so that FakeHub and the programs
// meet), the message-box log, and a home folder with its XDG folders, so that
// no program reads or writes the user's own files. Programs run on the
// offscreen platform unless a display is given. Every program still running
// when the sandbox ends is killed.
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tavelo::test {

class PlayerSandbox {
 public:
  PlayerSandbox();
  ~PlayerSandbox();
  PlayerSandbox(const PlayerSandbox&) = delete;
  PlayerSandbox& operator=(const PlayerSandbox&) = delete;

  // A file or folder inside the sandbox.
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString runtimeDir() const { return path(QStringLiteral("run")); }
  QString homeDir() const { return path(QStringLiteral("home")); }
  // What the programs' message boxes said: one line each, title TAB style TAB text.
  QString msgboxLog() const;
  // The standard error a program wrote (all its runs in this sandbox).
  QString errors(const QString& program) const;

  // Programs started later run on this X display (":n") instead of offscreen.
  void setDisplay(const QString& display) { display_ = display; }
  // A setting given to every program started later ("NAME=value" in extraEnv
  // gives one to a single start).
  void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
  // The environment a program started now gets.
  QProcessEnvironment environment(const QStringList& extraEnv = {}) const;

  // Starts a program: a name of the build's programs (TAVELO_BIN_DIR) or test
  // programs (TAVELO_TEST_BIN_DIR), or a path. With a caption, waits until a
  // window whose caption equals it (mode 2) or starts with it (mode 0) is
  // published. Null when the program did not start or no window appeared (the
  // process is then left running for the test to look at).
  QProcess* start(const QString& program, const QStringList& arguments, const QString& caption = QString(),
                  int captionMode = 2, const QStringList& extraEnv = {}, int timeoutMs = 20000);
  // The process of the last start of that program; null when none.
  QProcess* process(const QString& program) const;
  // Waits until the process has ended by itself.
  static bool waitForExit(QProcess* process, int timeoutMs = 20000);

  // The player: started with its caption "Ruvo - Tavelo".
  bool startPlayer(const QStringList& arguments, const QStringList& extraEnv = {}, int timeoutMs = 20000);
  QProcess& player();
  // A player configuration in the sandbox (config/RUVO_CNF.TXT) whose feedback
  // settings set rewards at once (rewardsWithoutFlight); the "/CNF:" item
  // that gives it to the player, empty when it could not be written.
  QString configWithoutFlight();
  bool waitForExit(int timeoutMs = 20000) { return waitForExit(&player(), timeoutMs); }

 private:
  struct Started {
    QString name;
    std::unique_ptr<QProcess> process;
  };
  QTemporaryDir dir_;
  QByteArray oldRuntime_;
  bool hadRuntime_ = false;
  QString display_;
  QProcessEnvironment env_;
  std::vector<Started> started_;
};

// Makes the player's feedback settings file (ruvo.cfg, read from the RUVO_CFG
// folder of its configuration) set a reward at once instead of flying it in
// (ANIMA: 0), for tests that do not look at the flight: the player takes no
// keys while a reward flies. A file that exists (a demo installation's) keeps
// its other settings. False when the file could not be written.
bool rewardsWithoutFlight(const QString& ruvoCfg);

// Where a program of the build lives: TAVELO_BIN_DIR/name, else
// TAVELO_TEST_BIN_DIR/name; a name holding "/" is taken as it is.
QString programPath(const QString& name);

}  // namespace tavelo::test
