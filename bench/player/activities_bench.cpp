// The time from a lesson text received (2060) to the last ready message (2123)
// of its start, with the form laid out, for a jigsaw of 9 cells cut from a
// 2000 x 1500 picture, for a pairing lesson and for a composition with four
// rulers; on the offscreen platform,
// the player core inside this program.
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

QString picture(const QTemporaryDir& dir, const QString& nome, int tom) {
  QImage img(2000, 1500, QImage::Format_RGB32);
  QPainter p(&img);
  for (int k = 0; k < 9; ++k)
    p.fillRect((k % 3) * 667, (k / 3) * 500, 667, 500, QColor::fromHsv((tom + 40 * k) % 360, 180, 220));
  p.setBrush(Qt::white);
  p.drawEllipse(QPoint(1000, 750), 600, 500);
  p.end();
  const QString arquivo = dir.filePath(nome);
  img.save(arquivo, "PNG");
  return arquivo;
}

QString jigsaw(const QString& figura) {
  lesson::Aula a;
  a.Pecas.redim(1, 3);
  a.Pecas(1, 1).Figura = figura;
  a.Pecas(1, 2).Figura = figura;
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Modos(1).Opcao = QStringLiteral("5");
  a.Opcoes.redim(1);
  return a.Monta_TextoAula() + QStringLiteral("<TA>QUEBRA CABEÇA");
}

QString pairing() {
  lesson::Aula a;
  a.Pecas.redim(5, 2);
  const char* nomes[] = {"bola", "casa", "sol", "lua", "flor"};
  for (int i = 1; i <= 5; ++i) {
    a.Pecas(i, 1).Texto = QString::fromUtf8(nomes[i - 1]);
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
    a.Pecas(i, 2).Texto = QStringLiteral("segunda parte %1").arg(i);
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 2;
  a.Modos(1).ComFigura = true;
  a.Modos(1).ComTexto = true;
  a.Opcoes.redim(1);
  return a.Monta_TextoAula() + QStringLiteral("<TA>COMPARAÇÃO");
}

// Starts the lessons in turn and times each start to its last ready message.
void timeStarts(benchmark::State& state, const QStringList& textos) {
  QTemporaryDir run;
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(run.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  bench::ReadyHub hub;
  player::usePlayerForms();
  player::PlayerCore nucleo(&player::createActivityForms);
  int k = 0;
  for (auto _ : state) {
    if (!hub.mede(state, nucleo, textos[k++ % textos.size()])) break;
  }
  setMessageBoxHandler(nullptr);
}

// Two pictures in turn: each start reads and cuts its picture afresh.
// Figure names are cut at "-": the pictures' folder has none.
QString pictureFolder() { return QDir::tempPath() + QStringLiteral("/figurasXXXXXX"); }

void BM_JigsawStartNineCells(benchmark::State& state) {
  QTemporaryDir dir(pictureFolder());
  timeStarts(state, {jigsaw(picture(dir, QStringLiteral("a.png"), 0)),
                     jigsaw(picture(dir, QStringLiteral("b.png"), 90))});
}
BENCHMARK(BM_JigsawStartNineCells)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same picture again: the cutter keeps it, and only cuts.
void BM_JigsawRestartSamePicture(benchmark::State& state) {
  QTemporaryDir dir(pictureFolder());
  timeStarts(state, {jigsaw(picture(dir, QStringLiteral("a.png"), 0))});
}
BENCHMARK(BM_JigsawRestartSamePicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PairingStart(benchmark::State& state) { timeStarts(state, {pairing()}); }
BENCHMARK(BM_PairingStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// A composition of parts to regions (variant 2, mode 2): a 2000 x 1500 board,
// six parts with their regions, and four rulers named by option records 3 to 6,
// each ruler figure four BMP pictures.
QString composition(const QTemporaryDir& dir) {
  lesson::Aula a;
  a.Pecas.redim(7, 2);
  a.Pecas(1, 1).Figura = picture(dir, QStringLiteral("tabuleiro.png"), 30);
  for (int i = 2; i <= 7; ++i) {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(50 * i % 360, 160, 230));
    const QString arquivo = dir.filePath(QStringLiteral("parte%1.png").arg(i));
    img.save(arquivo, "PNG");
    const int x = 5 + 15 * (i - 2);
    for (int j = 1; j <= 2; ++j) {
      a.Pecas(i, j).Figura = arquivo;
      a.Pecas(i, j).Contorno = QStringLiteral("%1/90&%2/90&%2/60&%1/60").arg(x).arg(x + 12);
    }
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 2;
  a.Modos(1).CodModo = 2;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(6);
  const char* const reguas[] = {"reguaAVC", "reguaBHC", "reguaCVD", "reguaDHD"};
  for (int k = 0; k < 4; ++k) {
    const QString indice = QString::fromLatin1(reguas[k]);
    const QString base = indice.left(indice.size() - 2);
    for (const char* letras : {"VC", "VD", "HC", "HD"}) {
      const bool vertical = letras[0] == 'V';
      QImage img(vertical ? QSize(60, 400) : QSize(400, 60), QImage::Format_RGB32);
      img.fill(Qt::yellow);
      img.save(dir.filePath(base + QString::fromLatin1(letras) + QStringLiteral(".BMP")), "BMP");
    }
    a.Opcoes(3 + k).Figura = dir.filePath(indice);
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>COMPOR");
}

void BM_CompositionStartFourRulers(benchmark::State& state) {
  QTemporaryDir dir(pictureFolder());
  timeStarts(state, {composition(dir)});
}
BENCHMARK(BM_CompositionStartFourRulers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
