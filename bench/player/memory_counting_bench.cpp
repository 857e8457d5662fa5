// The time from a lesson text received (2060) to the last ready message (2123)
// of its start for a counting lesson of 40 figures (four kinds of ten, each a
// picture file, laid out in the grid), and the time of a memory lesson's
// reload between two models (the form unloaded and started again with the
// next model of its list); on the offscreen platform, the player core inside
// this program.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/player/ready_hub.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"

namespace {

using namespace tavelo;

// A figure of 320 x 240 in its own colour. Figure names are cut at "-": the
// folder has none.
QString figure(const QTemporaryDir& dir, const QString& nome, int tom) {
  QImage img(320, 240, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setBrush(QColor::fromHsv(tom % 360, 180, 220));
  p.drawEllipse(QRect(20, 20, 280, 200));
  p.end();
  const QString arquivo = dir.filePath(nome + QStringLiteral(".png"));
  img.save(arquivo, "PNG");
  return arquivo;
}

lesson::Aula base(int itens, int partes, int atividade, int modo) {
  lesson::Aula a;
  a.Pecas.redim(itens, partes);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Modos(1).ComFigura = true;
  a.Modos(1).ComTexto = true;
  a.Opcoes.redim(4);
  return a;
}

// Counting, mode 3 in the stacked layout (a grid of 2 x 5): four kinds of ten
// figures, the box one area taking all forty.
QString counting(const QTemporaryDir& dir) {
  lesson::Aula a = base(4, 13, 2, 3);
  a.Pecas(1, 1).Figura = figure(dir, QStringLiteral("mesa"), 30);
  a.Pecas(1, 2).Figura = figure(dir, QStringLiteral("caixa"), 200);
  for (int k = 1; k <= 4; ++k) {
    a.Pecas(2, k).Figura = figure(dir, QStringLiteral("fig%1").arg(k), 60 * k);
    a.Pecas(2, k).Texto = QStringLiteral("10");
  }
  a.Pecas(4, 1).Texto = QStringLiteral("40");
  return a.Monta_TextoAula() + QStringLiteral("<TA>CONTAR");
}

// Memory, variant 1: five items with figures and names.
QString memory(const QTemporaryDir& dir) {
  lesson::Aula a = base(5, 2, 1, 1);
  for (int i = 1; i <= 5; ++i) {
    a.Pecas(i, 1).Figura = figure(dir, QStringLiteral("m%1").arg(i), 70 * i);
    a.Pecas(i, 1).Texto = QStringLiteral("FIGURA %1").arg(i);
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>MEMÓRIA");
}

struct Ambiente {
  QTemporaryDir run;
  Ambiente() {
    qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(run.filePath(QStringLiteral("run"))));
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  }
  ~Ambiente() { setMessageBoxHandler(nullptr); }
};

void BM_CountingStartFortyFigures(benchmark::State& state) {
  Ambiente ambiente;
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/figurasXXXXXX"));
  const QString texto = counting(dir);
  bench::ReadyHub hub;
  player::usePlayerForms();
  player::PlayerCore nucleo(&player::createActivityForms);
  for (auto _ : state) {
    if (!hub.mede(state, nucleo, texto)) break;
  }
}
BENCHMARK(BM_CountingStartFortyFigures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Reloads within one lesson; the lesson is sent again once its list of models ran out.
void BM_MemoryReload(benchmark::State& state) {
  Ambiente ambiente;
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/figurasXXXXXX"));
  const QString texto = memory(dir);
  bench::ReadyHub hub;
  player::usePlayerForms();
  player::PlayerCore nucleo(&player::createActivityForms);
  int recargas = 0;
  for (auto _ : state) {
    if (recargas++ % 4 == 0) {
      state.PauseTiming();
      nucleo.coreState().Linha_Comando = QStringLiteral("/HOOK:");
      nucleo.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto);
      state.ResumeTiming();
    }
    QElapsedTimer relogio;
    relogio.start();
    nucleo.Reinicia_Atividade();
    state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_MemoryReload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
