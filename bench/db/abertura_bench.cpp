// Opening a lesson database at the current version for a program (abreBanco:
// the version check, then the connection) beside the bare connection of the
// database object, on the same file at rest.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "common/db/bd.h"
#include "common/schema/abertura.h"

namespace {

using tavelo::schema::Banco;

const QString& lessonDatabase() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath("RUVO.MDB");
    tavelo::schema::criaBanco(Banco::Aulas, p);
    return p;
  }();
  return path;
}

void BM_AbreBanco_Atual(benchmark::State& state) {
  for (auto _ : state) {
    tavelo::BD bd;
    if (!tavelo::schema::abreBanco(bd, Banco::Aulas, lessonDatabase(), tavelo::SourceMode::Existing))
      state.SkipWithError("not opened");
    (void)bd.Fechar();
  }
}
BENCHMARK(BM_AbreBanco_Atual)->Unit(benchmark::kMicrosecond);

void BM_Source_SemVerificacao(benchmark::State& state) {
  for (auto _ : state) {
    tavelo::BD bd;
    if (!bd.Source(lessonDatabase())) state.SkipWithError("not opened");
    (void)bd.Fechar();
  }
}
BENCHMARK(BM_Source_SemVerificacao)->Unit(benchmark::kMicrosecond);

}  // namespace
