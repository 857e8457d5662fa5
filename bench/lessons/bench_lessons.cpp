// The lesson runner's main window on the offscreen platform: a list reply of
// 200 rows with pictures, from its receipt by the dispatcher to the 200 buttons
// shown with their pictures; once with every picture read from its file, once
// with the pictures already read (a list shown again).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "common/transport/cod_mensagem.h"
#include "common/ui/imagem_botao.h"
#include "lessons/core/gerente.h"
#include "lessons/core/lessons_core.h"
#include "lessons/forms/f.h"

namespace {

using namespace tavelo;
using namespace tavelo::lessons;

// A manager that takes every request and answers later: each list reply
// below answers a request the window made.
struct GerenteCalado : Gerente {
  qint32 janela(int) const override { return 1; }
  bool envia(quint32, const QString&, int) override { return true; }
};

// 200 rows, each with a picture file of its own (a 160 x 160 PNG) and a sound path.
QString resposta(const QTemporaryDir& pasta, int linhas) {
  QString texto;
  for (int k = 0; k < linhas; ++k) {
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("fig%1.png").arg(k));
    if (!QFile::exists(arquivo)) {
      QImage i(160, 160, QImage::Format_RGB32);
      i.fill(QColor::fromHsv(k * 360 / linhas, 180, 220));
      i.save(arquivo);
    }
    texto += QStringLiteral("%1\tRoteiro %1\t%2\tc:\\som\\r%1.WAV\r\n").arg(9000 + k).arg(arquivo);
  }
  return texto;
}

void mostra(benchmark::State& state, bool lidas) {
  QTemporaryDir pasta;
  const QString texto = resposta(pasta, 200);
  GerenteCalado gerente;
  SomSiltra som;
  LessonsCore core(gerente, som);
  F f(core);
  f.show();
  const int dono = core.canal().novoDono();
  core.canal().pede(dono, MSG_LISTA_ROTEIROS, QString());
  core.TrataWM_COPYDATA(1, MSG_LISTA_ROTEIROS, texto);
  for (auto _ : state) {
    state.PauseTiming();
    core.OcultaBotoes(0);
    if (!lidas) QPixmapCache::clear();
    core.canal().pede(dono, MSG_LISTA_ROTEIROS, QString());
    state.ResumeTiming();
    core.TrataWM_COPYDATA(1, MSG_LISTA_ROTEIROS, texto);
    QApplication::processEvents();
  }
  int vistos = 0;
  for (int k = 0; k < f.botoesCriados(); ++k)
    vistos += f.botao(k)->isVisible() && !f.botao(k)->pixmap().isNull();
  if (vistos != 200) state.SkipWithError("not every button shows its picture");
}

void BM_Lista200PicturesRead(benchmark::State& state) { mostra(state, false); }
void BM_Lista200PicturesKept(benchmark::State& state) { mostra(state, true); }

BENCHMARK(BM_Lista200PicturesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lista200PicturesKept)->Unit(benchmark::kMillisecond);

}  // namespace
