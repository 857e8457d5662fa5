#include "common/util/msgbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include "common/util/fim_da_sessao.h"
#include "common/util/handler_gate.h"

#include <cstdio>

namespace tavelo {
namespace {

MessageBoxHandler& handler() {
  static MessageBoxHandler h;
  return h;
}

MessageBoxHandler& shower() {
  static MessageBoxHandler s;
  return s;
}

QList<int> buttonsOf(int style) {
  switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
  }
  return {vbOK};
}

}  // namespace

int defaultAnswer(int style) {
  const QList<int> buttons = buttonsOf(style);
  const int index = (style & vbDefaultButton2) && buttons.size() > 1 ? 1 : 0;
  return buttons[index];
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler h) {
  MessageBoxHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

MessageBoxHandler setMessageBoxShower(MessageBoxHandler s) {
  MessageBoxHandler old = std::move(shower());
  shower() = std::move(s);
  return old;
}

namespace {

// The handler, else the log, else the screen, else the default button.
int show(const QString& prompt, int style, const QString& title) {
  if (handler()) return handler()(prompt, style, title);

  const QString log = qEnvironmentVariable("TAVELO_MSGBOX_LOG");
  if (!log.isEmpty()) {
    QFile f(log);
    if (f.open(QIODevice::Append | QIODevice::Text)) {
      f.write(QStringLiteral("%1\t%2\t%3\n").arg(title).arg(style).arg(prompt).toUtf8());
    }
    // A question (more than an OK button) takes the answer a test left for
    // it, once: the first line of the file; the next question takes the next line.
    const QString resposta = qEnvironmentVariable("TAVELO_MSGBOX_RESPOSTA");
    if (!resposta.isEmpty() && (style & 7) != vbOKOnly && !(style & vbAviso)) {
      QFile r(resposta);
      if (r.open(QIODevice::ReadOnly)) {
        QList<QByteArray> linhas = r.readAll().trimmed().split('\n');
        r.close();
        bool ok = false;
        const int dada = linhas.takeFirst().trimmed().toInt(&ok);
        if (linhas.isEmpty() || !r.open(QIODevice::WriteOnly | QIODevice::Truncate))
          r.remove();
        else
          r.write(linhas.join('\n'));
        if (ok) return dada;
      }
    }
    return defaultAnswer(style);
  }
  // The session ends: a box that only tells would hold the program's close
  // until the system kills it, and nobody is there to read it.
  if (sessaoTerminando() && (style & 7) == vbOKOnly) {
    std::fprintf(stderr, "%s: %s\n",
                 qUtf8Printable(title.isEmpty() ? QCoreApplication::applicationName() : title),
                 qUtf8Printable(prompt));
    return vbOK;
  }
  if (!shower()) return defaultAnswer(style);
  return shower()(prompt, style, title);
}

}  // namespace

int MsgBox(const QString& prompt, int style, const QString& title) {
  HandlerGate& gate = HandlerGate::program();
  // A box that only tells, of work whose peer waits for its answer, comes
  // once the peer has it: the other program goes on meanwhile.
  if (gate.peerWaits() && (style & 7) == vbOKOnly) {
    gate.afterAnswer([prompt, style, title] { MsgBox(prompt, style, title); });
    return vbOK;
  }
  // Messages that come while the box is open wait for it to close.
  const HandlerGate::Hold open = gate.hold();
  return show(prompt, style & ~vbAviso, title);
}

void MsgAviso(const QString& prompt, int style, const QString& title) {
  // Nothing waits for a notice, so nothing is held while it is up.
  (void)show(prompt, style | vbAviso, title);
}

}  // namespace tavelo
