#pragma once
// What every program of the suite sets up right after its application object:
// Qt's own texts in Brazilian Portuguese (the standard buttons of dialogs and
// message boxes), the suite's font, and the style that lets a caption break
// over lines where its control is too narrow for it, as the forms expect.
#include <QApplication>
#include <QFont>
#include <QSize>
#include <QString>

#include <functional>

class QStyle;

namespace tavelo {

// The application object of every program of the suite: each event its
// outermost loop delivers is one handler of the program's gate
// (handler_gate.h), so that a message arriving through a nested wait of that
// event's work runs after it. The transport's socket events are left out:
// their messages enter the gate themselves.
//
// The session's end (the system's SIGTERM, SIGINT or SIGHUP at a shutdown, a
// logout or a kill; the desktop's quit at a logout) ends a program that gave
// its close to fechaNoFimDaSessao by that close, as its window's close does:
// from the event loop, behind the handler that runs; ends that come while it
// waits are one, and a later one takes the road again (the programs' closes
// do nothing twice). A box that only
// tells and stands then is closed, and none more is shown (fim_da_sessao.h),
// so the close is not held by one; questions are still asked. Such a program
// ends itself with QCoreApplication::exit: a quit would be taken for the
// desktop's. A program that gave none ends on a signal at once, as before.
class Aplicacao : public QApplication {
 public:
  Aplicacao(int& argc, char** argv);
  ~Aplicacao() override;
  bool notify(QObject* receiver, QEvent* event) override;

  // The program's close for the session's end. An end that came before it
  // was given runs it as soon as the event loop does.
  void fechaNoFimDaSessao(std::function<void()> fecha);

 protected:
  bool event(QEvent* event) override;

 private:
  void fimDaSessao();

  std::function<void()> fecha_;
  bool pedido_ = false;    // the session's end came
  bool agendado_ = false;  // a close waits to run
};

// Installs the forms kit (instalacao.h), loads Qt's Portuguese translations,
// sets the suite's font and style. Call once per program, after the
// application object exists and before any form.
void preparaAplicacao(QApplication& app);

// Loads Qt's own Brazilian Portuguese texts (qtbase_pt_BR) into the
// application. False when the translation files are not installed.
bool carregaTraducaoQt(QApplication& app);

// The suite's font: the forms' sizes were laid out for it.
QFont fonteTavelo();

// The width and height texto takes drawn with fonte and flags in caixa (its
// width breaks the lines when flags ask for word wrap).
QSize tamanhoTexto(const QFont& fonte, const QString& texto, const QSize& caixa, int flags);

// The font lowered by whole points from its own size, no lower than minimo,
// until texto drawn with flags (word wrap among them, when wanted) fits caixa.
QFont fonteQueCabe(QFont fonte, const QString& texto, const QSize& caixa, int flags, int minimo = 6);

// The smallest size the suite's style lowers a text to.
inline constexpr int kMenorFonte = 6;

// The suite's style over the platform's: captions of buttons, check boxes and
// labels break at blanks instead of being cut when one line does not fit; a
// text that still does not fit, a grid cell's among them, is drawn smaller.
QStyle* estiloTavelo();
// Whether a style is the suite's, which breaks captions over lines.
bool quebraLegendas(const QStyle* estilo);

}  // namespace tavelo
