#pragma once
// Message boxes: every program shows its fixed Portuguese texts through MsgBox,
// never through QMessageBox directly, so that tests can read what would have
// been shown and answer it, and so that no modal dialog blocks a headless run.
#include <QString>

#include <functional>

namespace tavelo {

// Button sets and icons, combined by addition.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  // Not a button set: the mark of a notice (MsgAviso), as handlers and the log see it.
  vbAviso = 0x10000,
};

enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7
};

// Shows the box and returns the button pressed. With a handler installed, the
// handler answers instead. With the environment setting TAVELO_MSGBOX_LOG set to
// a file, the box is appended there (one line: title TAB style TAB text) and
// answered with its default button: programs started by tests use it; a
// question (a box with more than an OK button) is answered instead with the
// number held by the file that TAVELO_MSGBOX_RESPOSTA names, when it is there,
// and that file is removed (a test gives one answer at a time). Otherwise
// the installed shower draws it; with none, it is answered with its default button.
// A box with the OK button alone, shown by work whose peer waits for its answer
// (HandlerGate::PeerWaits), is shown once the peer has it (afterAnswer): the
// call then returns vbOK at once.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// A notice: the box of a failure the program goes on after (a write that is
// tried again later, a lesson that could not be sent). It is shown on top of
// every window and not waited for: the caller goes on at once, and the
// program's gate is not held while it is up, so that a handler that tells of
// a failure never holds the other programs' messages. A handler and the log
// see it as a box whose style carries vbAviso; its answer is not read.
void MsgAviso(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// The default button of a style: the first button, or the second with vbDefaultButton2.
int defaultAnswer(int style);

using MessageBoxHandler = std::function<int(const QString& prompt, int style, const QString& title)>;

// Installs a handler (empty to remove it) and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Installs what draws a box on the screen (the forms kit's, installed when a
// program starts: common/ui/instalacao.h) and returns the one it replaces.
// Handlers and the log go before it. A style with vbAviso asks for a notice:
// shown without waiting, answered at once.
MessageBoxHandler setMessageBoxShower(MessageBoxHandler shower);

}  // namespace tavelo
