// A tool as the pickers and the outline tool are, for the keeper's tests: hands
// the answer given as its argument over and prints "1" when a keeper took it,
// "0" when it holds it alone. As its own keeper it first waits
// TAVELO_ATRASO_GUARDA_MS milliseconds, as a keeper starting on a busy machine
// does; with TAVELO_GUARDA_FALHA set it ends without taking the answer.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>

#include "common/util/picker_answer.h"

int main(int argc, char** argv) {
  using namespace tavelo;
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == seletor::ArgumentoGuarda) {
    if (!qEnvironmentVariableIsEmpty("TAVELO_GUARDA_FALHA")) return 1;
    QThread::msleep(qEnvironmentVariableIntValue("TAVELO_ATRASO_GUARDA_MS"));
    return seletor::guardaResposta(args.value(1));
  }
  seletor::entregaResposta(args.value(0), [](bool guardada) {
    std::printf("%d\n", guardada ? 1 : 0);
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  return app.exec();
}
