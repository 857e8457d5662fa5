#include "common/ui/instalacao.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "common/ui/stay_on_top.h"
#include "common/util/janelas.h"
#include "common/util/msgbox.h"

namespace tavelo {
namespace {

// How often a notice that is up comes back above the other windows.
constexpr int kAvisoAcimaMs = 500;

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

// The transport's windows are widgets: a published object stands for its top-level window.
class JanelasWidgets : public Janelas {
 public:
  QObject* janelaDe(QObject* objeto) override {
    auto* widget = qobject_cast<QWidget*>(objeto);
    return widget ? widget->window() : objeto;
  }
  QString titulo(const QObject* janela) override {
    const auto* widget = qobject_cast<const QWidget*>(janela);
    return widget ? widget->windowTitle() : QString();
  }
  QMetaObject::Connection segueTitulo(QObject* janela, QObject* contexto,
                                      std::function<void(const QString&)> muda) override {
    auto* widget = qobject_cast<QWidget*>(janela);
    if (!widget) return {};
    return QObject::connect(widget, &QWidget::windowTitleChanged, contexto, std::move(muda));
  }
  bool traz(QObject* janela) override {
    auto* widget = qobject_cast<QWidget*>(janela);
    if (!widget) return false;
    widget->raise();
    widget->activateWindow();
    return true;
  }
  bool ficaNoTopo(QObject* janela, bool noTopo) override {
    auto* widget = qobject_cast<QWidget*>(janela);
    if (!widget) return false;
    setStaysOnTop(widget, noTopo);
    return true;
  }
};

// The box as the style asks, on top of every window: a box of a program that
// sits behind another program's lesson window would never be seen.
void preparaCaixa(QMessageBox& box, const QString& prompt, int style, const QString& title) {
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
  // Set before the box is shown: changing it later makes the window anew.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

int mostraCaixaMensagem(const QString& prompt, int style, const QString& title) {
  // A program without widgets (a tool, a core's test) cannot draw it.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return defaultAnswer(style);

  if (style & vbAviso) {
    // A notice is not waited for: it closes itself when its button is pressed.
    auto* aviso = new QMessageBox;
    aviso->setObjectName(QStringLiteral("avisoTavelo"));
    aviso->setAttribute(Qt::WA_DeleteOnClose);
    aviso->setWindowModality(Qt::NonModal);
    preparaCaixa(*aviso, prompt, style, title);
    aviso->show();
    aviso->raise();
    // A lesson window put on top after it (the walk goes on) would hide it:
    // while it is up it comes back above, without taking the focus.
    auto* acima = new QTimer(aviso);
    QObject::connect(acima, &QTimer::timeout, aviso, &QWidget::raise);
    acima->start(kAvisoAcimaMs);
    return defaultAnswer(style);
  }
  QMessageBox box;
  preparaCaixa(box, prompt, style, title);
  // At the session's end such a box is closed for nobody (aplicacao.cpp).
  box.setProperty(kSoInforma, (style & 7) == vbOKOnly);
  // The box's own loop. MsgBox holds the program's gate while it runs: other
  // programs' messages, and clicks and timers whose work goes through the
  // gate, wait and run after the box, in order. Served here: the box itself,
  // painting, and events whose handlers never touch the program's state.
  const int pressed = box.exec();
  for (int b : buttonsOf(style)) {
    if (toQt(b) == pressed) return b;
  }
  return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

void instalaFormularios() {
  static JanelasWidgets janelasWidgets;
  instalaJanelas(&janelasWidgets);
  setMessageBoxShower(&mostraCaixaMensagem);
}

}  // namespace tavelo
