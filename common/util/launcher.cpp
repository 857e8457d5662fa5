#include "common/util/launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "common/util/cmdline.h"
#include "common/util/paths.h"

namespace tavelo {
namespace {

class RealProgramRunner : public ProgramRunner {
 public:
  bool run(const ProgramCall& call) override {
    if (call.wait) {
      QProcess p;
      p.setProgram(call.program);
      p.setArguments(call.arguments);
      if (!call.folder.isEmpty()) p.setWorkingDirectory(nativePath(call.folder));
      p.start();
      if (!p.waitForStarted(-1)) return false;
      // Run-and-wait blocks its caller until the program ends, as it always did.
      p.waitForFinished(-1);
      return true;
    }
    return QProcess::startDetached(call.program, call.arguments,
                                   call.folder.isEmpty() ? QString() : nativePath(call.folder));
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

// The executable of a program named in a command line.
QString resolveProgram(const QString& programText) {
  QString text = programText;
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  const QString name = slash < 0 ? text : text.mid(slash + 1);
  const QString folder = slash < 0 ? QString() : programText.left(slash);
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
    const QString base = name.chopped(4).toLower();
    // The suite's programs sit beside each other; then the named folder, then PATH.
    QStringList candidates;
    if (QCoreApplication::instance()) candidates << nativePath(QCoreApplication::applicationDirPath() + "/" + base);
    if (!folder.isEmpty()) candidates << nativePath(folder + "/" + base);
    for (const QString& c : candidates) {
      if (isExecutableFile(c)) return c;
    }
    const QString onPath = QStandardPaths::findExecutable(base);
    return onPath.isEmpty() ? base : onPath;
  }
  if (slash >= 0) return nativePath(programText);
  const QString onPath = QStandardPaths::findExecutable(name);
  return onPath.isEmpty() ? name : onPath;
}

}  // namespace

ProgramCall parseProgramCall(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  static const QRegularExpression exe(QStringLiteral("\\.exe(?=\\s|$)"), QRegularExpression::CaseInsensitiveOption);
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
