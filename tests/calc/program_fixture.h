#pragma once
// The calculator program in a test, on a runtime folder of its own so that no
// other program's windows are found, its random draw fixed.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <memory>
#include <utility>

#include "calc/forms/program.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"

namespace tavelo::calc::test {

class ProgramaCalc {
 protected:
  void iniciaPrograma(float sorteio = 0.5f) {
    iniciaPrograma(RandomSource([sorteio] { return sorteio; }));
  }
  void iniciaPrograma(RandomSource sorteio) {
    qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
    program = std::make_unique<Program>(std::move(sorteio));
    program->inicia(QString());
  }
  void encerraPrograma() {
    program.reset();
    qputenv("TAVELO_RUNTIME_DIR", oldRuntime);
  }
  // A lesson as the hub sends it, its message taken from the event loop, which
  // first deletes what the forms let go of since: the chart's old bars and axes.
  // No loop runs in a test, and left there they slow every later key a little.
  void lesson(const lesson::Aula& a) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program->core().TrataWM_COPYDATA(MSG_TEXTO_AULA, a.Monta_TextoAula());
  }

  QTemporaryDir dir;
  QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  std::unique_ptr<Program> program;
};

}  // namespace tavelo::calc::test
