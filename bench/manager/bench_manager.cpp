// Lesson text assembly and the script walk, measured.
//
// BM_TextoAulaBanco, BM_PecasAulaRoteiro: the text of a lesson of 21 pieces by
// 10 sub-pieces, with modes and options, from a lesson database of 5,000
// lessons, read as stored when it is built: as the walk sends it, and as an
// author is given it. BM_ScriptWalk: a script of 50 lessons walked against the
// fake player process (2060 out, 2123 and its reply, 2069 back at once) to its
// log row. BM_GravaAula: a 2119 save of the big lesson, receipt to commit.
// The last two run with the rollback journal every connection of the suite
// uses (journal 0), and beside it with WAL (journal 1), as the suite once
// wrote a local disk.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QWidget>

#include "common/db/engine.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/instalacao.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "manager/core/manager_core.h"
#include "tests/manager/kestal_fixture.h"

namespace {

using namespace tavelo;
using namespace tavelo::manager;

constexpr int kLessons = 5000;
constexpr int kBigLesson = 2500;
constexpr int kWalkScript = 7;
constexpr int kWalkLessons = 50;

// 5,000 lessons of 2 by 2 sub-pieces, lesson 2500 of 21 by 10, three modes
// each, one option each; script 1 holds the big lesson, script 7 fifty lessons.
void fill(const QString& file) {
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    q.exec("BEGIN");
    q.exec("INSERT INTO FI_Figuras VALUES (1, 'fig1.bmp'), (2, 'fig2.bmp')");
    q.exec("INSERT INTO SO_Sons VALUES (1, 'som1.wav')");
    q.prepare("INSERT INTO AU_Aulas VALUES (?, ?, 8, 0)");
    for (int a = 1; a <= kLessons; ++a) {
      q.bindValue(0, a);
      q.bindValue(1, QStringLiteral("Aula %1").arg(a));
      q.exec();
    }
    q.prepare("INSERT INTO SP_SubPecas VALUES (?, ?, ?, 0, ?, ?, ?, '0', ?, '10/10&20/20')");
    for (int a = 1; a <= kLessons; ++a) {
      const int rows = a == kBigLesson ? 21 : 2;
      const int cols = a == kBigLesson ? 10 : 2;
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
          q.bindValue(0, a);
          q.bindValue(1, r);
          q.bindValue(2, c);
          q.bindValue(3, (r + c) % 3);
          q.bindValue(4, c % 2);
          q.bindValue(5, r * 100 + c);
          q.bindValue(6, QStringLiteral("texto %1 %2").arg(r).arg(c));
          q.exec();
        }
    }
    q.prepare("INSERT INTO SM_SubModos VALUES (?, ?, 1, 1, -1, 0, 0, 0)");
    for (int a = 1; a <= kLessons; ++a)
      for (int m = 1; m <= 3; ++m) {
        q.bindValue(0, a);
        q.bindValue(1, m);
        q.exec();
      }
    q.prepare("INSERT INTO OA_OpcoesDeAula VALUES (?, 14, 1, 0, 'op')");
    for (int a = 1; a <= kLessons; ++a) {
      q.bindValue(0, a);
      q.exec();
    }
    q.exec(
        "INSERT INTO RO_Roteiros VALUES (1, 'Grande', 0, 0, 1, 1, 1, -1), (7, 'Longo', 0, 0, 1, 1, 1, -1)");
    q.exec(QStringLiteral("INSERT INTO ROxAU VALUES (1, %1, 1)").arg(kBigLesson));
    q.prepare("INSERT INTO ROxAU VALUES (7, ?, ?)");
    for (int i = 1; i <= kWalkLessons; ++i) {
      q.bindValue(0, 100 + i);
      q.bindValue(1, i);
      q.exec();
    }
    q.exec("COMMIT");
  }
  QSqlDatabase::removeDatabase(name);
}

struct Setup {
  QTemporaryDir dir;
  manager::test::Installation in;
  Setup() {
    in = manager::test::makeInstallation(dir.path());
    qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
    fill(in.ruvoMdb());
    // The forms kit, as the manager's own start installs it: windows are then
    // published under their captions, so that the player finds the hub.
    instalaFormularios();
    // Nothing may block a measurement.
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

// The databases opened with WAL instead of the rollback journal while it lives.
struct Diario {
  explicit Diario(const benchmark::State& state) { db::setWalForComparison(state.range(0) == 1); }
  ~Diario() { db::setWalForComparison(false); }
  Diario(const Diario&) = delete;
  Diario& operator=(const Diario&) = delete;
};

std::unique_ptr<ManagerCore> openCore(const QString& options = QString()) {
  auto core = std::make_unique<ManagerCore>();
  core->runner().setWindowWait(0);
  const CommandOptions o = core->LeParametros(QStringLiteral("/cfg:") + setup().in.cfgFile + ' ' + options);
  core->AbreBancoAulas();
  core->afterLoad(o);
  return core;
}

void BM_TextoAulaBanco(benchmark::State& state) {
  auto core = openCore();
  for (auto _ : state) benchmark::DoNotOptimize(core->texts().TextoAulaBanco(kBigLesson));
  state.counters["chars"] = double(core->texts().TextoAulaBanco(kBigLesson).size());
}
BENCHMARK(BM_TextoAulaBanco)->Unit(benchmark::kMillisecond);

void BM_PecasAulaRoteiro(benchmark::State& state) {
  auto core = openCore(QStringLiteral("/EDITA"));
  for (auto _ : state) benchmark::DoNotOptimize(core->texts().PecasAulaRoteiro(kBigLesson));
}
BENCHMARK(BM_PecasAulaRoteiro)->Unit(benchmark::kMillisecond);

// A 2119 save of the 21 by 10 lesson with 10 modes and 10 options, from the
// message's receipt to the commit (the rows already hold the lesson, as when
// an author saves again).
void BM_GravaAula(benchmark::State& state) {
  const Diario diario(state);
  auto core = openCore();
  lesson::Aula a;
  a.CodAula = kBigLesson;
  a.Pecas.redim(21, 10);
  for (int r = 1; r <= 21; ++r)
    for (int c = 1; c <= 10; ++c) {
      lesson::SubPeca& p = a.Pecas(r, c);
      p.Texto = QStringLiteral("editado %1 %2").arg(r).arg(c);
      p.CodFigura = c % 2;
      p.CodSom = (r + c) % 2;
      p.Contorno = QStringLiteral("10/10&20/20");
    }
  a.Modos.redim(10);
  for (int k = 1; k <= 10; ++k) a.Modos(k) = {1, qint16(k), true, false, true, QString::number(k)};
  a.Opcoes.redim(10);
  for (int k = 1; k <= 10; ++k)
    a.Opcoes(k) = {QStringLiteral("op %1").arg(k), {}, {}, 1, {}, 0, {}, 14, false};
  // Saved by one editing, as an author saves again and again.
  QString dada = *core->texts().LeTextoEdicao(kBigLesson);
  lesson::Aula editada;
  editada.Le_TextoAula(dada);
  a.Revisao = editada.Revisao;
  const QString text = a.Monta_TextoAula();
  core->TrataWM_COPYDATA(1, MSG_GRAVA_AULA, text);  // the rows take the lesson's shape once
  for (auto _ : state) core->TrataWM_COPYDATA(1, MSG_GRAVA_AULA, text);
  state.counters["chars"] = double(text.size());
  if (!core->BDAulas().TextoLog().isEmpty()) state.SkipWithError("the lesson was not stored");
}
BENCHMARK(BM_GravaAula)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

bool waitUntil(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void BM_ScriptWalk(benchmark::State& state) {
  const Diario diario(state);
  auto core = openCore();
  core->state().AlunoAtual = 1;
  QWidget window;
  window.setWindowTitle(caption::ScriptManager);
  int nexts = 0;
  ModKestal::Hook(&window, [&](qint32 w, quint32 code, const QString& text) {
    if (code == MSG_PROXIMA) ++nexts;
    return core->TrataWM_COPYDATA(w, code, text);
  });
  core->state().hWndKestal = ModKestal::hookedWindow();

  const QString testBin = manager::test::buildFolder("TAVELO_TEST_BIN_DIR", QStringLiteral("/../tests"));
  QProcess player;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TAVELO_RUNTIME_DIR", setup().in.runDir);
  env.insert("TAVELO_FAKE_PLAN", setup().dir.filePath("plan.txt"));
  env.insert("TAVELO_FAKE_PLAN_CYCLE", "1");
  env.insert("TAVELO_FAKE_DELAY_MS", "0");
  QFile plan(setup().dir.filePath("plan.txt"));
  plan.open(QIODevice::WriteOnly);
  plan.write("2069 12,A;3,E;;;0");
  plan.close();
  player.setProcessEnvironment(env);
  player.start(testBin + QStringLiteral("/fake_player"), {});
  if (!player.waitForStarted() ||
      !waitUntil([] { return utilAmbiente().AchaJanela(caption::Player, 2) != 0; }, 30000)) {
    state.SkipWithError("the fake player did not start");
    return;
  }
  for (auto _ : state) {
    const int target = nexts + kWalkLessons;
    core->runner().ExecutaRoteiro(kWalkScript);
    if (!waitUntil([&] { return nexts >= target; }, 60000)) {
      state.SkipWithError("the walk did not end");
      break;
    }
  }
  state.counters["lessons/s"] =
      benchmark::Counter(double(state.iterations()) * kWalkLessons, benchmark::Counter::kIsRate);
  core->FecharKestal();
  ModKestal::Unhook();
  player.waitForFinished(30000);
}
BENCHMARK(BM_ScriptWalk)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
