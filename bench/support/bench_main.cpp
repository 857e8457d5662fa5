// The main of the benchmark programs that need a Qt application: widgets run on
// the offscreen platform unless one is set, inside the programs' own application
// object, with the window commands and captions the programs install, so that a
// hub made here is found by its caption and its messages pass the handler gate
// as in the programs.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "common/ui/aplicacao.h"
#include "common/ui/instalacao.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A window registry of its own: hubs of programs running beside the
  // benchmark are never found by caption and talked to.
  QTemporaryDir registry;
  if (qEnvironmentVariableIsEmpty("TAVELO_RUNTIME_DIR") && registry.isValid())
    qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(registry.path()));
  tavelo::Aplicacao app(argc, argv);
  tavelo::instalaFormularios();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
