#include "common/util/msgbox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

namespace tavelo {
namespace {

MessageBoxHandler& handler() {
  static MessageBoxHandler h;
  return h;
}

QMessageBox::StandardButton toQt(int answer) {
  switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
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

int MsgBox(const QString& prompt, int style, const QString& title) {
  if (handler()) return handler()(prompt, style, title);

  const QString log = qEnvironmentVariable("TAVELO_MSGBOX_LOG");
  if (!log.isEmpty()) {
    QFile f(log);
    if (f.open(QIODevice::Append | QIODevice::Text)) {
      f.write(QStringLiteral("%1\t%2\t%3\n").arg(title).arg(style).arg(prompt).toUtf8());
    }
    return defaultAnswer(style);
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return defaultAnswer(style);

  QMessageBox box;
  box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
  box.setText(prompt);
  switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
  }
  QMessageBox::StandardButtons set;
  for (int b : buttonsOf(style)) set |= toQt(b);
  box.setStandardButtons(set);
  box.setDefaultButton(toQt(defaultAnswer(style)));
  const int pressed = box.exec();
  for (int b : buttonsOf(style)) {
    if (toQt(b) == pressed) return b;
  }
  return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

}  // namespace tavelo
