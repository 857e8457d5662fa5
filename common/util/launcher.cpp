#include "common/util/launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "common/util/cmdline.h"
#include "common/util/paths.h"

namespace tavelo {
namespace {

// The run-and-wait loops in progress, innermost last.
QList<QEventLoop*>& waitLoops() {
  static QList<QEventLoop*> loops;
  return loops;
}

class RealProgramRunner : public ProgramRunner {
 public:
  bool run(const ProgramCall& call) override {
    // Only programs found on disk start: a bare name would be looked up on PATH
    // by the system, which resolveProgram allows for the suite's own programs only.
    if (!QFileInfo(call.program).isAbsolute()) return false;
    if (call.wait) {
      QProcess p;
      p.setProgram(call.program);
      p.setArguments(call.arguments);
      if (!call.folder.isEmpty()) p.setWorkingDirectory(nativePath(call.folder));
      p.start();
      if (!p.waitForStarted(-1)) return false;
      // The caller waits for the program's end while the event loop serves the
      // program's own windows (input, timers, a Cancel calling
      // abandonProgramWait). A nested wait: any message of another program
      // can arrive here, and waits in the program's gate (the caller is a
      // handler) to run after it, in order; this wait takes none.
      QEventLoop espera;
      QObject::connect(&p, &QProcess::finished, &espera, &QEventLoop::quit);
      QObject::connect(&p, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
      if (p.state() != QProcess::NotRunning) {
        waitLoops().append(&espera);
        espera.exec();
        waitLoops().removeOne(&espera);
      }
      // An abandoned wait ends its program (QProcess would on leaving this scope).
      if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(3000);
      }
      return true;
    }
    if (endsWithCaller(call.program)) return startOwned(call);
    return QProcess::startDetached(call.program, call.arguments,
                                   call.folder.isEmpty() ? QString() : nativePath(call.folder));
  }

 private:
  // The pickers answer the program that started them, on the clipboard: one
  // left behind by its caller answers nobody. They end with the caller, also
  // when it is killed (the kernel signals them).
  static bool endsWithCaller(const QString& program) {
    const QString base = QFileInfo(program).completeBaseName().toLower();
    return base == QLatin1String("lumbra") || base == QLatin1String("quenda");
  }
  static bool startOwned(const ProgramCall& call) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
      return QProcess::startDetached(call.program, call.arguments,
                                     call.folder.isEmpty() ? QString() : nativePath(call.folder));
    auto* p = new QProcess(app);
    p->setProgram(call.program);
    p->setArguments(call.arguments);
    if (!call.folder.isEmpty()) p->setWorkingDirectory(nativePath(call.folder));
    // Its output goes where the caller's goes, as a detached program's does.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    const pid_t caller = ::getpid();
    p->setChildProcessModifier([caller] {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The caller ended before the line above: nothing would signal it then.
      if (::getppid() != caller) ::raise(SIGTERM);
    });
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    p->start();
    if (p->waitForStarted(-1)) return true;
    p->deleteLater();
    return false;
  }
};

class RealDocumentOpener : public DocumentOpener {
 public:
  bool open(const QString& nativePath) override {
    const QUrl url = hasScheme(nativePath) ? QUrl(nativePath) : QUrl::fromLocalFile(nativePath);
    return QDesktopServices::openUrl(url);
  }
  static bool hasScheme(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(//|[^\\\\/])"));
    return re.match(text).hasMatch();
  }
};

RealProgramRunner& realRunner() {
  static RealProgramRunner r;
  return r;
}
RealDocumentOpener& realOpener() {
  static RealDocumentOpener o;
  return o;
}
ProgramRunner*& currentRunner() {
  static ProgramRunner* r = nullptr;
  return r;
}
DocumentOpener*& currentOpener() {
  static DocumentOpener* o = nullptr;
  return o;
}

bool isExecutableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

// The suite's own programs (the nine and the pickers and outline tool that
// stand for outside ones): found beside the running program or on PATH. Any
// other program named by a lesson, a games folder or a database row is looked
// for only in the folder the line names (the configured programs folder), so a
// file such as "SH.EXE" in a games folder cannot start the system's shell.
bool isSuiteProgram(const QString& base) {
  static const QStringList suite = {
      QStringLiteral("ruvo"),   QStringLiteral("kestal"),  QStringLiteral("zududo"),
      QStringLiteral("siltra"), QStringLiteral("zudozir"), QStringLiteral("vudero"),
      QStringLiteral("calc"),   QStringLiteral("frel"),    QStringLiteral("setup"),
      QStringLiteral("lumbra"), QStringLiteral("quenda"),  QStringLiteral("ravesk")};
  return suite.contains(base);
}

// The executable of a program named in a command line.
QString resolveProgram(const QString& programText) {
  QString text = programText;
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  const QString name = slash < 0 ? text : text.mid(slash + 1);
  const QString folder = slash < 0 ? QString() : programText.left(slash);
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
    const QString base = name.chopped(4).toLower();
    const bool suite = isSuiteProgram(base);
    QStringList candidates;
    if (suite && QCoreApplication::instance())
      candidates << nativePath(QCoreApplication::applicationDirPath() + "/" + base);
    if (!folder.isEmpty()) candidates << nativePath(folder + "/" + base);
    for (const QString& c : candidates) {
      if (isExecutableFile(c)) return c;
    }
    if (!suite) return base;
    const QString onPath = QStandardPaths::findExecutable(base);
    return onPath.isEmpty() ? base : onPath;
  }
  if (slash >= 0) return nativePath(programText);
  const QString onPath = QStandardPaths::findExecutable(name);
  return onPath.isEmpty() ? name : onPath;
}

}  // namespace

bool abandonProgramWait() {
  if (waitLoops().isEmpty()) return false;
  waitLoops().last()->quit();
  return true;
}

ProgramCall parseProgramCall(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  static const QRegularExpression exe(QStringLiteral("\\.exe(?=\\s|$)"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString programText;
  QString rest;
  const QRegularExpressionMatch m = exe.match(line);
  if (m.hasMatch()) {
    programText = line.left(m.capturedEnd());
    rest = line.mid(m.capturedEnd());
  } else {
    static const QRegularExpression blank(QStringLiteral("\\s"));
    const qsizetype end = line.indexOf(blank);
    programText = end < 0 ? line : line.left(end);
    rest = end < 0 ? QString() : line.mid(end);
  }
  ProgramCall call;
  call.program = resolveProgram(programText);
  call.arguments = commandLineArguments(rest.trimmed());
  return call;
}

ProgramRunner& programRunner() { return currentRunner() ? *currentRunner() : realRunner(); }
DocumentOpener& documentOpener() { return currentOpener() ? *currentOpener() : realOpener(); }

ProgramRunner* setProgramRunner(ProgramRunner* runner) {
  ProgramRunner* old = currentRunner();
  currentRunner() = runner;
  return old;
}

DocumentOpener* setDocumentOpener(DocumentOpener* opener) {
  DocumentOpener* old = currentOpener();
  currentOpener() = opener;
  return old;
}

QString Mensagem_Programa_Ausente(const QString& programa) {
  return QStringLiteral("O programa \"%1\" não está instalado neste computador. A aula continua sem ele.")
      .arg(programa);
}

bool openDocument(const QString& path) {
  if (path.isEmpty()) return false;
  return documentOpener().open(RealDocumentOpener::hasScheme(path) ? path : nativePath(path));
}

RecordingProgramRunner::RecordingProgramRunner() : previous_(setProgramRunner(this)) {}
RecordingProgramRunner::~RecordingProgramRunner() { setProgramRunner(previous_); }
bool RecordingProgramRunner::run(const ProgramCall& call) {
  calls.append(call);
  return result;
}

RecordingDocumentOpener::RecordingDocumentOpener() : previous_(setDocumentOpener(this)) {}
RecordingDocumentOpener::~RecordingDocumentOpener() { setDocumentOpener(previous_); }
bool RecordingDocumentOpener::open(const QString& nativePath) {
  opened.append(nativePath);
  return result;
}

}  // namespace tavelo
