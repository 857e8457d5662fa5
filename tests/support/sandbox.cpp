/*
 * Runs the suite's programs inside a temporary folder, each with its own home, XDG folders and
 * runtime folder. The test process's TAVELO_RUNTIME_DIR points there for the sandbox's lifetime
 * and is restored when it ends. start builds each child's environment through environment(),
 * appends its stderr to a per-program file and can wait for a window with a given caption. process
 * and player find children by file name, latest first, and the destructor kills any still running.
 * The free functions locate a program binary and write a player configuration with ANIMA set to 0.
 */
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "support/wait.h"

namespace tavelo::test {

QString programPath(const QString& name) {
  // A path containing a slash is used as given. A bare name is looked for in TAVELO_BIN_DIR, then
  // in TAVELO_TEST_BIN_DIR, and otherwise falls back to the TAVELO_BIN_DIR path even when nothing
  // is there.
  if (name.contains(QLatin1Char('/'))) return name;
  for (const char* setting : {"TAVELO_BIN_DIR", "TAVELO_TEST_BIN_DIR"}) {
    const QString candidate = qEnvironmentVariable(setting) + QLatin1Char('/') + name;
    if (QFileInfo(candidate).isExecutable()) return candidate;
  }
  return qEnvironmentVariable("TAVELO_BIN_DIR") + QLatin1Char('/') + name;
}

bool rewardsWithoutFlight(const QString& ruvoCfg) {
  QFile f(ruvoCfg);
  // The player reads the file as ANSI text: Latin-1 keeps its bytes as they are.
  QString texto = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  f.close();
  // Matches a whole ANIMA line, with any leading blanks and spacing around the colon, in any
  // letter case and on any line of the file.
  static const QRegularExpression anima(
      QStringLiteral("^[ \\t]*ANIMA[ \\t]*:[^\\r\\n]*"),
      QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  // An existing ANIMA line is rewritten in place, a missing or empty file gets a full default, and
  // any other file has a new section with the line appended.
  if (texto.contains(anima)) {
    texto.replace(anima, QStringLiteral("ANIMA: 0"));
  } else if (texto.isEmpty()) {
    texto = QStringLiteral(
        "[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n");
  } else {
    texto += QStringLiteral("\r\n[RECOMPENSA]\r\nANIMA: 0\r\n");
  }
  // Written back as Latin-1, one byte per character. Success requires the byte count to equal the
  // text's length.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toLatin1()) == texto.size();
}

PlayerSandbox::PlayerSandbox()
    : oldRuntime_(qgetenv("TAVELO_RUNTIME_DIR")),
      hadRuntime_(qEnvironmentVariableIsSet("TAVELO_RUNTIME_DIR")) {
  // The XDG folders are created now, because environment() points every child at them.
  for (const char* sub : {"home/.local/share", "home/.config", "home/.cache"}) QDir(dir_.path()).mkpath(sub);
  // The test process itself also sees the sandbox's runtime folder; the old value and whether it
  // was set are kept so it can be restored.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(runtimeDir()));
}

PlayerSandbox::~PlayerSandbox() {
  for (Started& s : started_) {
    if (s.process->state() != QProcess::NotRunning) {
      s.process->kill();
      // Waits at most five seconds for each killed child to end.
      s.process->waitForFinished(5000);
    }
  }
  if (hadRuntime_) {
    qputenv("TAVELO_RUNTIME_DIR", oldRuntime_);
  } else {
    qunsetenv("TAVELO_RUNTIME_DIR");
  }
}

QString PlayerSandbox::msgboxLog() const {
  QFile f(path(QStringLiteral("msgbox.log")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PlayerSandbox::errors(const QString& program) const {
  QFile f(path(QFileInfo(program).fileName() + QStringLiteral(".stderr")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QProcessEnvironment PlayerSandbox::environment(const QStringList& extraEnv) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString home = homeDir();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  // The suite's own folders follow the home folder unless a test sets them.
  for (const char* setting : {"TAVELO_SYSDIR", "TAVELO_DATA_DIR"}) env.remove(QString::fromLatin1(setting));
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), runtimeDir());
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), path(QStringLiteral("msgbox.log")));
  // A disc mounted on the test machine must not change what the programs do.
  env.insert(QStringLiteral("TAVELO_CD"), QStringLiteral("-"));
  // Without a display, children use Qt's offscreen platform. With one, the platform and Wayland
  // settings are removed and DISPLAY names that display.
  if (display_.isEmpty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  } else {
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display_);
  }
  // Later inserts win: the sandbox-wide settings override the values above, and extraEnv overrides
  // both. An entry without "=" or with an empty name is ignored.
  for (const QString& name : env_.keys()) env.insert(name, env_.value(name));
  for (const QString& kv : extraEnv) {
    const qsizetype eq = kv.indexOf(QLatin1Char('='));
    if (eq > 0) env.insert(kv.left(eq), kv.mid(eq + 1));
  }
  return env;
}

QProcess* PlayerSandbox::start(const QString& program, const QStringList& arguments, const QString& caption,
                               int captionMode, const QStringList& extraEnv, int timeoutMs) {
  const QString name = QFileInfo(program).fileName();
  // started_ owns the process before it starts, so even a failed start is found by process() and
  // cleaned up by the destructor.
  started_.push_back({name, std::make_unique<QProcess>()});
  QProcess* p = started_.back().process.get();
  p->setProcessEnvironment(environment(extraEnv));
  p->setWorkingDirectory(dir_.path());
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(path(name + QStringLiteral(".stderr")), QIODevice::Append);
  p->start(programPath(program), arguments);
  if (!p->waitForStarted(10000)) return nullptr;
  if (caption.isEmpty()) return p;
  // captionMode goes to findWindow unchanged. When no window shows within timeoutMs, start returns
  // nullptr but leaves the process running.
  const bool shown = waitFor([&] { return findWindow(caption, captionMode) != 0; }, timeoutMs);
  return shown ? p : nullptr;
}

QProcess* PlayerSandbox::process(const QString& program) const {
  const QString name = QFileInfo(program).fileName();
  // Searching from the end finds the latest start of a program that was started more than once.
  for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
    if (it->name == name) return it->process.get();
  }
  return nullptr;
}

bool PlayerSandbox::waitForExit(QProcess* process, int timeoutMs) {
  return process && waitFor([process] { return process->state() == QProcess::NotRunning; }, timeoutMs);
}

bool PlayerSandbox::startPlayer(const QStringList& arguments, const QStringList& extraEnv, int timeoutMs) {
  return start(QStringLiteral("ruvo"), arguments, caption::Player, 2, extraEnv, timeoutMs) != nullptr;
}

QProcess& PlayerSandbox::player() {
  // With no ruvo started yet, an unstarted QProcess is added so that a reference can still be
  // returned.
  if (QProcess* p = process(QStringLiteral("ruvo"))) return *p;
  started_.push_back({QStringLiteral("ruvo"), std::make_unique<QProcess>()});
  return *started_.back().process;
}

QString PlayerSandbox::configWithoutFlight() {
  const QString pasta = path(QStringLiteral("config"));
  QFile cnf(pasta + QStringLiteral("/RUVO_CNF.TXT"));
  // Any failed step (the folder, ruvo.cfg or RUVO_CNF.TXT) gives an empty string. The file sets
  // RUVO_CFG to the config folder, followed by CRLF.
  if (!QDir().mkpath(pasta) || !rewardsWithoutFlight(pasta + QStringLiteral("/ruvo.cfg")) ||
      !cnf.open(QIODevice::WriteOnly) || cnf.write(("RUVO_CFG=" + pasta + "\r\n").toUtf8()) <= 0)
    return QString();
  // The result is a command-line argument naming the file, e.g.
  // "/CNF:<sandbox>/config/RUVO_CNF.TXT".
  return QStringLiteral("/CNF:") + cnf.fileName();
}

}  // namespace tavelo::test
