// One answer-log row: written by the suite's one writer (its own record set,
// a transaction of its own, the lock wait set and restored) against the same
// row inserted with the SQLite C API in a transaction of its own, in the same
// run and on the same kind of file. Each with the rollback journal every
// connection of the suite uses (journal 0), and beside it with WAL (journal 1).
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/log/answer_log_writer.h"
#include "common/schema/schema.h"

namespace {

QString freshPupilsDatabase(QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("CADASTROS.MDB"));
  tavelo::schema::criaBancoCadastros(path);
  return path;
}

const QString kAnswers = QStringLiteral("12,A;7,E;3,A;;;2:5,A;;;0:");

void BM_AnswerLogWriter(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = freshPupilsDatabase(dir);
  tavelo::BD bd;
  tavelo::db::setWalForComparison(state.range(0) == 1);
  const bool aberto = bd.Source(path);
  tavelo::db::setWalForComparison(false);
  if (!aberto) return state.SkipWithError("no database");
  tavelo::AnswerLogWriter writer(bd);
  const tavelo::LogRun run{12, 3, 40, kAnswers, QDateTime::currentDateTime()};
  for (auto _ : state)
    if (!writer.write(run)) return state.SkipWithError("the row was not written");
}
BENCHMARK(BM_AnswerLogWriter)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RawInsert(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = freshPupilsDatabase(dir);
  sqlite3* h = nullptr;
  sqlite3_open(path.toUtf8().constData(), &h);
  sqlite3_exec(h,
               state.range(0) == 1 ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL"
                                   : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      h, "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, LG_Resp) VALUES (?, ?, ?, ?, ?)", -1,
      &st, nullptr);
  const QByteArray answers = kAnswers.toUtf8();
  const QByteArray when =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(st, 1, 12);
    sqlite3_bind_int(st, 2, 3);
    sqlite3_bind_text(st, 3, when.constData(), int(when.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 4, 40);
    sqlite3_bind_text(st, 5, answers.constData(), int(answers.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("the row was not written");
    sqlite3_reset(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
}
BENCHMARK(BM_RawInsert)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
