// The lesson runner's lists, measured on a catalogue of 5,000 ready scripts,
// each reached through a project linked to two disciplines (10,000 records in
// the selection).
//
// BM_TreeWalk: one walk down the tree, 2089 to 2095, each level asked with the
// first entry of the level above. BM_History: 2111 with 20 log rows of 20
// scripts, each named with its six-part path. BM_ReportByDiscipline: 2116 with
// 2,000 report rows, for all disciplines and for one. BM_Selection: the
// selection of every course's ready scripts opened again (2096, and twice in
// every 2116).
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "common/util/msgbox.h"
#include "manager/core/manager_core.h"
#include "tests/manager/kestal_fixture.h"

namespace {

using namespace tavelo;
using namespace tavelo::manager;

constexpr int kScripts = 5000;
constexpr int kProjects = 10;
constexpr int kTopicsPerProject = 5;
constexpr int kThemesPerTopic = 5;
constexpr int kLevels = 5;
// 10 projects times 5 topics times 5 themes gives 250 themes.
constexpr int kThemes = kProjects * kTopicsPerProject * kThemesPerTopic;

// All inserts run on one connection with a unique name, inside a single BEGIN/COMMIT.
void fill(const QString& file) {
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    q.exec("BEGIN");
    q.exec("INSERT INTO FI_Figuras VALUES (1, 'fig1'), (2, 'fig2')");
    q.exec("INSERT INTO SO_Sons VALUES (1, 'som1')");
    q.exec("INSERT INTO DI_Disciplinas VALUES (1, 'Português', 'EX', 1, 1), (2, 'Matemática', 'EX', 2, 0)");
    q.exec("INSERT INTO CL_ClassificaBancoDeDados VALUES (1, 'Curso')");
    for (int p = 1; p <= kProjects; ++p) {
      q.exec(QStringLiteral("INSERT INTO PR_Projeto VALUES (%1, 'Projeto %1', 1, 1)").arg(p));
      // Every project is linked to both disciplines, so each of the 5,000 scripts is reached
      // twice, giving 10,000 records in the selection.
      q.exec(QStringLiteral("INSERT INTO PRxDI VALUES (%1, 1), (%1, 2)").arg(p));
      for (int t = 1; t <= kTopicsPerProject; ++t) {
        // Topics and themes are numbered straight through, so project 3, topic 2 is topic 12, and
        // its theme 4 is theme 59; the last theme is 250.
        const int topic = (p - 1) * kTopicsPerProject + t;
        q.exec(QStringLiteral("INSERT INTO TO_Topicos VALUES (%1, 'Tópico %1', 1, 0, %2)").arg(topic).arg(p));
        for (int e = 1; e <= kThemesPerTopic; ++e) {
          const int theme = (topic - 1) * kThemesPerTopic + e;
          q.exec(
              QStringLiteral("INSERT INTO TE_Temas VALUES (%1, 'Tema %1', 2, 0, %2)").arg(theme).arg(topic));
        }
      }
    }
    for (int n = 1; n <= kLevels; ++n)
      q.exec(QStringLiteral("INSERT INTO NI_Niveis VALUES (%1, 'N%1', 0, 0, %1)").arg(n));
    // Script r gets theme 1+r%250 (r=250 gives 1), level 1+r%5, and 1 or 2 alternating in the
    // fifth column.
    q.prepare("INSERT INTO RO_Roteiros VALUES (?, ?, 1, 1, ?, ?, ?, -1)");
    for (int r = 1; r <= kScripts; ++r) {
      q.bindValue(0, r);
      // Names are padded to five digits, so r=42 gives "Roteiro 00042".
      q.bindValue(1, QStringLiteral("Roteiro %1").arg(r, 5, 10, QLatin1Char('0')));
      q.bindValue(2, 1 + r % kThemes);
      q.bindValue(3, 1 + r % kLevels);
      q.bindValue(4, 1 + r % 2);
      q.exec();
    }
    // Every script is linked to classification 1.
    q.prepare("INSERT INTO ROxCL VALUES (?, 1)");
    for (int r = 1; r <= kScripts; ++r) {
      q.bindValue(0, r);
      q.exec();
    }
    q.exec("COMMIT");
  }
  // The connection is removed only after the block has destroyed its database and query objects.
  QSqlDatabase::removeDatabase(name);
}

// The environment variables are set and the database is filled before the core is built and opens
// its lesson database.
struct Setup {
  QTemporaryDir dir;
  manager::test::Installation in;
  std::unique_ptr<ManagerCore> core;
  Setup() {
    in = manager::test::makeInstallation(dir.path());
    qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
    fill(in.ruvoMdb());
    // Message boxes return their default answer, so no dialog blocks a measurement.
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
    core = std::make_unique<ManagerCore>();
    core->LeParametros(QStringLiteral("/cfg:") + in.cfgFile);
    core->AbreBancoAulas();
  }
};

// The static Setup is built once on the first call and shared by every benchmark in the file.
ManagerCore& core() {
  static Setup s;
  return *s.core;
}

QString firstCode(const QString& reply) { return reply.section(QLatin1Char('\t'), 0, 0); }

void BM_TreeWalk(benchmark::State& state) {
  ManagerCore& c = core();
  int rows = 0;
  for (auto _ : state) {
    // The path starts with the first discipline code for "EX" and gains ';' plus the first code of
    // each level it visits.
    QString path = firstCode(c.tree().ListaDisciplinas(QStringLiteral("EX")).valor());
    rows = 0;
    // Codes 2090 to 2095 are the six levels below the discipline.
    for (quint32 code = 2090; code <= 2095; ++code) {
      const QString reply = c.tree().lista(code, path).valor();
      // The counter reports the row count from the last walk only.
      rows += int(reply.count(QStringLiteral("\r\n")));
      path += QLatin1Char(';') + firstCode(reply);
    }
    benchmark::DoNotOptimize(path);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_TreeWalk)->Unit(benchmark::kMillisecond);

void BM_History(benchmark::State& state) {
  ManagerCore& c = core();
  // A true result counts as failure, and the selection is read once before the history is timed.
  if (c.selection().SelecionaRoteiros(QString(), QString()))
    state.SkipWithError("the selection was not read");
  QString log;
  for (int i = 1; i <= 20; ++i)
    log += QStringLiteral("%1\t7\t3\t2024-05-02 10:00:00\t%2\t\t1,A;;;0:\r\n").arg(i).arg(i * 241);
  QString reply;
  for (auto _ : state) benchmark::DoNotOptimize(reply = c.history().CompletaHistorico(log).valor());
  state.counters["rows"] = double(reply.count(QStringLiteral("\r\n")));
}
BENCHMARK(BM_History)->Unit(benchmark::kMillisecond);

void BM_ReportByDiscipline(benchmark::State& state) {
  ManagerCore& c = core();
  // The first line is the benchmark argument, 0 or 1, followed by 2,000 rows naming scripts
  // 1+(i*7)%5000; i=2000 gives 4001.
  QString report = QString::number(state.range(0)) + QStringLiteral("\r\n");
  for (int i = 1; i <= 2000; ++i)
    report += QStringLiteral("2024-05-02 10:00:00\t%1\t0\t1,A;2,E;;;0:\r\n").arg(1 + (i * 7) % kScripts);
  QString reply;
  for (auto _ : state) benchmark::DoNotOptimize(reply = c.history().RoteirosDisciplina(report).valor());
  // The counter reports the line count from the last reply.
  state.counters["lines"] = double(reply.count(QStringLiteral("\r\n")));
}
BENCHMARK(BM_ReportByDiscipline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Each pass opens the full selection again; a true result marks the run as failed.
void BM_Selection(benchmark::State& state) {
  ManagerCore& c = core();
  for (auto _ : state)
    if (c.selection().SelecionaRoteiros(QString(), QString()))
      state.SkipWithError("the selection was not read");
}
BENCHMARK(BM_Selection)->Unit(benchmark::kMillisecond);
}  // namespace
