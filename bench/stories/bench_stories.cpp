// The story board on the offscreen platform: the time from a story received
// (2060) to the ready message sent (2123) for a palette of 20 tabs of 20
// figures, one scanning step with its repaint, and the set-up of the largest
// story the lesson reader takes (65,536 sub-pieces), with the memory it holds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "stories/forms/fp.h"
#include "stories/forms/program.h"

namespace {

using namespace tavelo;

// Figure files whose names, holding ".", the media lookup takes as paths.
QStringList figurasEm(const QTemporaryDir& dir, int n) {
  QStringList arquivos;
  for (int k = 0; k < n; ++k) {
    QImage i(300, 300, QImage::Format_RGB32);
    i.fill(QColor::fromHsv(k * 360 / n, 200, 230));
    const QString arquivo = dir.filePath(QStringLiteral("fig%1.png").arg(k));
    i.save(arquivo);
    arquivos << arquivo;
  }
  return arquivos;
}

// A kind-2 story of `pecas` tabs of `subPecas` figures with texts and sounds.
QString historia(int pecas, int subPecas, const QStringList& figuras, float codigo) {
  lesson::Aula a;
  a.Pecas.redim(pecas, subPecas);
  for (int i = 1; i <= pecas; ++i) {
    for (int j = 1; j <= subPecas; ++j) {
      lesson::SubPeca& p = a.Pecas(i, j);
      p.Figura = figuras[(i * subPecas + j) % figuras.size()];
      p.Texto = QStringLiteral("Figura %1 da aba %2").arg(j).arg(i);
      p.Som = QStringLiteral("som%1").arg(j);
    }
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 2;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComSom = true;
  a.CodAula = codigo;
  return a.Monta_TextoAula();
}

// The hub's window in this process: notes when the ready message arrives.
struct Hub {
  QWidget janela;
  qint32 handle = 0;
  QElapsedTimer relogio;
  qint64 prontoNs = -1;
  Hub() {
    janela.setWindowTitle(caption::ScriptManager);
    handle = ModKestal::handleOf(&janela);
    ModKestal::Hook(handle, [this](qint32, quint32 code, const QString&) {
      if (code == MSG_DADOS_JOGO && prontoNs < 0) prontoNs = relogio.nsecsElapsed();
      return true;
    });
  }
  ~Hub() { ModKestal::Unhook(); }
};

struct Ambiente {
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/frelXXXXXX")};
  Ambiente() {
    qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  }
  ~Ambiente() { setMessageBoxHandler(nullptr); }
};

void BM_StorySetUp20x20(benchmark::State& state) {
  Ambiente amb;
  Hub hub;
  stories::Program programa;
  stories::FP& fp = programa.fp();
  stories::StoriesCore& core = programa.core();
  core.setJanela(ModKestal::handleOf(&fp));
  const QStringList figuras = figurasEm(amb.dir, 8);
  // Each round a different story, so that none is replayed from the memory.
  float codigo = 1;
  for (auto _ : state) {
    const QString texto = historia(20, 20, figuras, codigo++);
    hub.prontoNs = -1;
    hub.relogio.start();
    core.TrataWM_COPYDATA(MSG_TEXTO_AULA, texto);
    if (hub.prontoNs < 0) {
      state.SkipWithError("no ready message");
      break;
    }
    state.SetIterationTime(double(hub.prontoNs) / 1e9);
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["figures"] = double(fp.modelo().Fig().size() - 1);
}
BENCHMARK(BM_StorySetUp20x20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScanningStep(benchmark::State& state) {
  Ambiente amb;
  stories::Program programa;
  stories::FP& fp = programa.fp();
  stories::StoriesCore& core = programa.core();
  core.setJanela(ModKestal::handleOf(&fp));
  core.Monta_Historia(historia(20, 20, figurasEm(amb.dir, 8), 1));
  QCoreApplication::processEvents();
  fp.RF_Click();
  fp.Timer->blockSignals(true);
  for (auto _ : state) {
    // The step and the repaint of the palette and the preview it asks for.
    fp.Timer_Timer();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ScanningStep)->Unit(benchmark::kMicrosecond);

long maxRssKb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

void BM_LargestStorySetUp(benchmark::State& state) {
  Ambiente amb;
  stories::Program programa;
  stories::FP& fp = programa.fp();
  stories::StoriesCore& core = programa.core();
  core.setJanela(ModKestal::handleOf(&fp));
  const QStringList figuras = figurasEm(amb.dir, 4);
  const long antes = maxRssKb();
  float codigo = 1;
  for (auto _ : state) {
    const QString texto = historia(256, 256, figuras, codigo++);
    QElapsedTimer t;
    t.start();
    core.Monta_Historia(texto);
    QCoreApplication::processEvents();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
  state.counters["figures"] = double(fp.modelo().Fig().size() - 1);
  state.counters["decoded_files"] = core.figuras().decodificacoes();
  state.counters["peak_rss_growth_MB"] = double(maxRssKb() - antes) / 1024.0;
}
BENCHMARK(BM_LargestStorySetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
