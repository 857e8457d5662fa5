// Start-up: from starting a program to its published window (the moment a hub
// can reach it), for the player and the script manager, beside an empty Qt
// Widgets program shown on the same platform (offscreen).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "demo/instalacao.h"

namespace tavelo {
namespace {

// Resolves a program in the bin folder next to the parent of the benchmark's own folder; with an
// empty name it gives that bin folder with a trailing slash, which BM_StartupManager hands to the
// demo installation.
QString programa(const QString& nome) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + nome;
}

// Each started program gets the system environment with its run folder, message-box log, HOME and
// XDG data home moved into the temporary directory, and the offscreen platform forced, so no
// window reaches the screen.
QProcessEnvironment ambiente(const QTemporaryDir& dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), dir.filePath(QStringLiteral("msgbox.log")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/.local/share")));
  return env;
}

// Starts the program and times it to its window under the caption; ends it.
void inicioAteJanela(benchmark::State& state, const QString& nome, const QStringList& argumentos,
                     const QString& titulo, const QString& cfg = QString()) {
  QTemporaryDir dir;
  // The benchmark sets the same run folder as the child gets in ambiente, so the findWindow poll
  // below looks where the child publishes its window.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  QStringList args = argumentos;
  // The configuration goes in as one "/cfg:<path>" argument, only when a path is given.
  if (!cfg.isEmpty()) args << QStringLiteral("/cfg:") + cfg;
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(ambiente(dir));
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa(nome), args);
    qint32 janela = 0;
    // Polls every 200 µs for up to 20 s; the clock is read right after the loop, so a result can
    // run up to one poll interval past the moment the window appeared.
    const QDeadlineTimer ate(20000);
    while (!(janela = findWindow(titulo, 2)) && !ate.hasExpired()) QThread::usleep(200);
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    // On a timeout the round still records about 20 s, but the run is marked as failed.
    if (!janela) state.SkipWithError("no window");
    state.SetIterationTime(segundos);
    // The program is killed once it is timed, and waited on for up to 10 s, so the next round
    // starts without it.
    p.kill();
    p.waitForFinished(10000);
  }
}

void BM_StartupEmptyQt(benchmark::State& state) {
  QTemporaryDir dir;
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(ambiente(dir));
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa(QStringLiteral("tavelo_empty_qt")));
    // The empty program prints "shown" from a zero-delay timer after showing its window, then
    // quits; this waits until a whole line can be read, or until 20 s pass with no data.
    while (!p.canReadLine() && p.waitForReadyRead(20000)) {
    }
    state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
    p.waitForFinished(10000);
  }
}
BENCHMARK(BM_StartupEmptyQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupPlayer(benchmark::State& state) {
  // The player is started with "/HOOK:" and no value after it.
  inicioAteJanela(state, QStringLiteral("ruvo"), {QStringLiteral("/HOOK:")}, caption::Player);
}
BENCHMARK(BM_StartupPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupManager(benchmark::State& state) {
  QTemporaryDir dados;
  // The demo is installed into its own temporary folder, and the configuration path it reports
  // goes to every manager start.
  demo::Instalacao inst{dados.filePath(QStringLiteral("tavelo")), programa(QString())};
  QString cfg, erro;
  if (!demo::instala(inst, &cfg, &erro)) {
    state.SkipWithError("no demo installation");
    return;
  }
  inicioAteJanela(state, QStringLiteral("kestal"), {}, caption::ScriptManager, cfg);
}
BENCHMARK(BM_StartupManager)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace tavelo
