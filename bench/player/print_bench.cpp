// The time from F8 to the print preview shown, for the attention form on a
// 1280x1024 screen: the capture, its PNG file, the page, and the preview
// loading it. On an X display (a virtual one is started here when none is set
// and Xvfb is installed) the capture is the whole screen; on the offscreen
// platform, which gives no screen picture, it is the form itself.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/f_html.h"
#include "common/util/msgbox.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/forms/print/impressao.h"

namespace {

using namespace tavelo;

QString attentionLesson() {
  lesson::Aula a;
  a.Pecas.redim(4, 1);
  for (int i = 1; i <= 4; ++i) a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = QStringLiteral("0");
  return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
}

void BM_F8ToPreviewShown(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  player::usePlayerForms();
  auto nucleo = std::make_unique<player::PlayerCore>(&player::createActivityForms);
  nucleo->coreState().Linha_Comando = QStringLiteral("/HOOK:");
  nucleo->TrataWM_COPYDATA(0, MSG_TEXTO_AULA, attentionLesson());
  QApplication::processEvents();
  for (auto _ : state) {
    int f8 = 119;
    nucleo->Teclas_Globais(f8);
    QApplication::processEvents();
    F_Html* previa = nucleo->lessonPrint().preview();
    if (!previa || !previa->isVisible()) state.SkipWithError("no preview shown");
  }
  const QImage& captura = nucleo->lessonPrint().capture();
  state.counters["capture_w"] = captura.width();
  state.counters["capture_h"] = captura.height();
  state.counters["screen_grab"] = QGuiApplication::platformName() == QLatin1String("xcb") ? 1 : 0;
  nucleo.reset();  // its prints' files go with it
}
BENCHMARK(BM_F8ToPreviewShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A virtual X display of 1280x1024 for the run; empty when none could start.
QString startDisplay(QProcess& xvfb) {
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (programa.isEmpty()) return {};
  for (int n = 180; n < 260; ++n) {
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) continue;
    const QString tela = QStringLiteral(":%1").arg(n);
    xvfb.start(programa,
               {tela, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!xvfb.waitForStarted()) return {};
    for (int i = 0; i < 100 && xvfb.state() == QProcess::Running; ++i) {
      if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) return tela;
      QThread::msleep(50);
    }
    xvfb.kill();
    xvfb.waitForFinished();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QProcess xvfb;
  QTemporaryDir config;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString tela =
        qEnvironmentVariableIsEmpty("DISPLAY") ? startDisplay(xvfb) : qEnvironmentVariable("DISPLAY");
    if (!tela.isEmpty()) {
      qputenv("DISPLAY", tela.toLocal8Bit());
      qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
      // The offscreen platform with a screen of the same size.
      const QString arquivo = config.filePath(QStringLiteral("tela.json"));
      QFile f(arquivo);
      if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(arquivo));
    }
  }
  {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  if (xvfb.state() == QProcess::Running) {
    xvfb.terminate();
    xvfb.waitForFinished(5000);
  }
  return 0;
}
