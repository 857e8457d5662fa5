// The time from a lesson text received (2060) to the ready message sent (2123)
// for a full-size attention lesson, on the offscreen platform: the player core
// inside this program, and the player as its own process.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/player/ready_hub.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/window_registry.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"

namespace {

using namespace tavelo;

// A lesson close to the largest text a message carries: 90 items of 10 parts
// with texts, figures, sounds and regions, 10 modes and 20 options.
QString licaoCheia() {
  lesson::Aula a;
  // Ninety items of ten parts each, filled through 1-based indices like every other lesson here.
  a.Pecas.redim(90, 10);
  for (int i = 1; i <= 90; ++i) {
    for (int j = 1; j <= 10; ++j) {
      lesson::SubPeca& p = a.Pecas(i, j);
      p.Texto = QStringLiteral("Texto da peça %1 parte %2 com algumas palavras").arg(i).arg(j);
      p.Figura = QStringLiteral("FIG%1_%2").arg(i).arg(j);
      p.Som = QStringLiteral("SOM%1_%2").arg(i).arg(j);
      p.Contorno = QStringLiteral("10/10&90/10&90/90&10/90");
      // Only item 7, part 1 carries the "@" option; every other part's option stays empty.
      p.Opcao = i == 7 && j == 1 ? QStringLiteral("@") : QString();
    }
  }
  a.Modos.redim(10);
  for (int k = 1; k <= 10; ++k) {
    a.Modos(k).CodAtividade = 1;
    // k % 4 + 1 cycles the mode codes through 2, 3, 4, 1, so k = 1 gives 2, k = 4 gives 1 and k =
    // 10 gives 3.
    a.Modos(k).CodModo = static_cast<std::int16_t>(k % 4 + 1);
  }
  a.Opcoes.redim(20);
  a.Opcoes(1).Texto = QStringLiteral("0");
  return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
}

void BM_LessonStartInProcess(benchmark::State& state) {
  QTemporaryDir dir;
  // The runtime folder is set before the hub and the core are built, and it goes away with dir.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  // Primeiro keeps the first ready message of a start, since the hub's hook writes prontoNs only
  // while it is still -1.
  bench::ReadyHub hub(bench::ReadyHub::Marca::Primeiro);
  player::usePlayerForms();
  player::PlayerCore nucleo(&player::createActivityForms);
  const QString texto = licaoCheia();
  state.counters["text_chars"] = double(texto.size());
  for (auto _ : state) {
    // mede returns false once no ready message came and the run is marked failed; the loop must
    // stop, because no timing call is allowed after that.
    if (!hub.mede(state, nucleo, texto)) break;
  }
  setMessageBoxHandler(nullptr);
}
BENCHMARK(BM_LessonStartInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LessonStartPlayerProcess(benchmark::State& state) {
  QTemporaryDir dir;
  const QByteArray run = QFile::encodeName(dir.filePath(QStringLiteral("run")));
  qputenv("TAVELO_RUNTIME_DIR", run);
  bench::ReadyHub hub(bench::ReadyHub::Marca::Primeiro);
  QProcess ruvo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child gets the same runtime folder as this process's hub, along with the offscreen
  // platform.
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), QString::fromLocal8Bit(run));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), dir.filePath(QStringLiteral("msgbox.log")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ruvo.setProcessEnvironment(env);
  ruvo.setStandardErrorFile(QProcess::nullDevice());
  // The player program is looked for in ../bin beside this benchmark's own folder.
  ruvo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/ruvo"),
             {QStringLiteral("/HOOK:")});
  qint32 player = 0;
  QDeadlineTimer ate(20000);
  while (!(player = findWindow(caption::Player, 2)) && !ate.hasExpired()) QThread::msleep(10);
  if (!player) {
    state.SkipWithError("the player did not start");
    return;
  }
  const QString texto = licaoCheia();
  for (auto _ : state) {
    // Each iteration's time runs from just before this send until the hub's hook notes the ready
    // message.
    if (!hub.mede(state, [&] { ModKestal::SendCopyData(player, hub.handle, MSG_TEXTO_AULA, texto); })) break;
  }
  // After the loop, the player is told to end and is given up to 10 s to exit.
  ModKestal::SendCopyData(player, hub.handle, MSG_ENCERRA, QString());
  ruvo.waitForFinished(10000);
}
BENCHMARK(BM_LessonStartPlayerProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
