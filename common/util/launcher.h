#pragma once
// Starting programs and opening documents: the two platform back ends behind
// UtilTexto::Executa and the "OPEN" of documents and pages. Each is one small
// interface with a real implementation and a recording double for tests;
// install a double with setProgramRunner / setDocumentOpener (or the scoped
// helpers below) and every program's calls land in it.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo {

// A command line cut into a program and its arguments.
struct ProgramCall {
  QString program;  // the executable: a native path when found, else the name
  QStringList arguments;
  int style = 1;      // 1 normal, 6 minimized without focus (a hint)
  bool wait = false;  // return only once the program has ended
  QString folder;     // working folder, empty for the current one
  bool operator==(const ProgramCall&) const = default;
};

// Cuts a command line the suite's way. The program is the text up to a name
// ending in ".exe" (letter case ignored; a path before it may hold blanks), or
// else the first word. "X.exe" becomes the executable "x" (lower case): one of
// the suite's own programs is found beside the running program, else in the
// line's folder, else on PATH; any other program only in the line's folder.
// A program found nowhere stays the bare name "x", which never starts. The rest
// of the line: words before its first command-line item are one argument each;
// each item ("/cfg:c:\a b\RUVO_CNF.TXT", "/Hook:", "/EDITA") is one argument
// as written, so a value with blanks stays whole. No shell ever sees the line.
ProgramCall parseProgramCall(const QString& commandLine);

// The suite's message for an outside program that is not installed here.
QString Mensagem_Programa_Ausente(const QString& programa);

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Starts the program (only a program found on disk); with call.wait returns
  // once it has ended, the event loop running meanwhile. True when it started.
  // The suite's pickers (lumbra, quenda) end with the program that started them.
  virtual bool run(const ProgramCall& call) = 0;
};

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Opens a document or page with the desktop's own handler; true when handed over.
  virtual bool open(const QString& nativePath) = 0;
};

// Ends the innermost run-and-wait in progress (a program started with
// call.wait): the program it waits for is ended and its run() returns. False
// when no such wait is in progress. For a person's Cancel while a program is
// awaited (the event loop runs during the wait, so a button can call this).
bool abandonProgramWait();

// The back ends in use (the real ones unless a double is installed).
ProgramRunner& programRunner();
DocumentOpener& documentOpener();
// Install a back end (nullptr: the real one again); return the one replaced.
ProgramRunner* setProgramRunner(ProgramRunner* runner);
DocumentOpener* setDocumentOpener(DocumentOpener* opener);

// Opens a document given as a suite path ("OPEN"): maps it with nativePath
// (an address with a scheme such as "http:" passes unchanged).
bool openDocument(const QString& path);

// Recording doubles: remember every call and answer with `result`; installed
// for their lifetime.
class RecordingProgramRunner : public ProgramRunner {
 public:
  RecordingProgramRunner();
  ~RecordingProgramRunner() override;
  RecordingProgramRunner(const RecordingProgramRunner&) = delete;
  RecordingProgramRunner& operator=(const RecordingProgramRunner&) = delete;
  bool run(const ProgramCall& call) override;
  QList<ProgramCall> calls;
  bool result = true;

 private:
  ProgramRunner* previous_;
};

class RecordingDocumentOpener : public DocumentOpener {
 public:
  RecordingDocumentOpener();
  ~RecordingDocumentOpener() override;
  RecordingDocumentOpener(const RecordingDocumentOpener&) = delete;
  RecordingDocumentOpener& operator=(const RecordingDocumentOpener&) = delete;
  bool open(const QString& nativePath) override;
  QStringList opened;
  bool result = true;

 private:
  DocumentOpener* previous_;
};

}  // namespace tavelo
