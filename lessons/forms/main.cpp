// The lesson runner: the pupils' window onto the script manager's lesson tree.
#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "common/sound/dispositivo_som_qt.h"
#include "common/ui/aplicacao.h"
#include "common/ui/printer_qt.h"
#include "common/util/cmdline.h"
#include "lessons/forms/f.h"
#include "lessons/forms/program.h"

namespace {

int sinal[2] = {-1, -1};

void aoSinal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(sinal[0], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Siltra"));
  // The program ends through its own shut-down when the main window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::useQtSound();
  tavelo::usePrinter();
  tavelo::lessons::Program programa;
  const int inicio = programa.Main(tavelo::commandLineText(QApplication::arguments()));
  if (inicio != tavelo::lessons::Program::kContinua) return inicio;

  // Ended by the session (SIGTERM, SIGINT, SIGHUP), the runner closes its window
  // as a user would, so the script manager it started is closed too.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sinal) == 0) {
    auto* notificador = new QSocketNotifier(sinal[1], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, [&programa, notificador] {
      char c;
      [[maybe_unused]] const ssize_t n = ::read(sinal[1], &c, 1);
      notificador->setEnabled(false);
      if (programa.janela()) programa.janela()->close();
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &acao, nullptr);
  }
  return app.exec();
}
