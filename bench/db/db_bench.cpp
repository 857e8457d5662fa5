// The database object against the SQLite C API on one table of 100,000 rows:
// opening the record set, moving through it, finding and filtering in it.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/db/bd.h"

namespace {

// Rows carry codes 1 to kRows. The Find queries look for the name of code 99,999.
constexpr int kRows = 100000;

// The file is built on the first call and kept in function-local statics. The temporary directory
// therefore lives until the program exits, and every benchmark reads the same 100,000 rows.
const QString& databasePath() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath("BENCH.MDB");
    sqlite3* h = nullptr;
    sqlite3_open(p.toUtf8().constData(), &h);
    sqlite3_exec(
        h, "CREATE TABLE T (Cod INTEGER PRIMARY KEY, Nome TEXT COLLATE NOCASE, Valor DOUBLE, Grupo INTEGER)",
        nullptr, nullptr, nullptr);
    // All inserts share one transaction.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO T VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
      const std::string name = "Aluno " + std::to_string(i);
      sqlite3_bind_int(st, 1, i);
      // SQLITE_TRANSIENT makes SQLite copy the text, since name is destroyed at the end of each
      // loop pass.
      sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      // Valor = (i * 37) % 1000 / 10.0 lies in 0.0 to 99.9, for example i = 3 gives 111, which is
      // 11.1. Grupo = i % 50 lies in 0 to 49.
      sqlite3_bind_double(st, 3, (i * 37) % 1000 / 10.0);
      sqlite3_bind_int(st, 4, i % 50);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return p;
  }();
  return path;
}

struct RawRow {
  long long cod;
  std::string nome;
  double valor;
  long long grupo;
};

// The same query through the C API, its rows kept in memory.
std::vector<RawRow> rawSelect(sqlite3* h, const char* sql, int bind = -1) {
  // Every row is copied into memory, the counterpart of the record set that the database object
  // builds.
  std::vector<RawRow> rows;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  // Only a value of 0 or more is bound, to the statement's first parameter.
  if (bind >= 0) sqlite3_bind_int(st, 1, bind);
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.push_back({sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                    sqlite3_column_double(st, 2), sqlite3_column_int64(st, 3)});
  sqlite3_finalize(st);
  return rows;
}

void BM_BD_Open(benchmark::State& state) {
  tavelo::BD bd;
  if (!bd.Source(databasePath())) return state.SkipWithError("no database");
  for (auto _ : state) {
    // The record set "T" is built again in every round, then counted.
    if (!bd.Records_Set("Select * from T", "T")) {
      state.SkipWithError("no set");
      break;
    }
    benchmark::DoNotOptimize(bd.NumeroTotalDeRegistros("T"));
  }
}
BENCHMARK(BM_BD_Open)->Unit(benchmark::kMillisecond);

void BM_Raw_Open(benchmark::State& state) {
  sqlite3* h = nullptr;
  sqlite3_open(databasePath().toUtf8().constData(), &h);
  for (auto _ : state) benchmark::DoNotOptimize(rawSelect(h, "Select * from T").size());
  sqlite3_close(h);
}
BENCHMARK(BM_Raw_Open)->Unit(benchmark::kMillisecond);

void BM_BD_MoveThrough(benchmark::State& state) {
  tavelo::BD bd;
  if (!bd.Source(databasePath())) return state.SkipWithError("no database");
  if (!bd.Records_Set("Select * from T", "T")) return state.SkipWithError("no set");
  // The alias and the field index are made once, outside the loop. Field 2 matches column 2,
  // Valor, which the C API version sums.
  const QVariant alias = QStringLiteral("T");  // as a program keeps its aliases
  const QVariant field = 2;
  for (auto _ : state) {
    double sum = 0;
    // Each round rewinds, because the previous round stopped at the end of the file.
    bd.MoveParaComecoDeArquivo(alias);
    while (!bd.FimDeArquivo(alias)) {
      sum += bd.Campo(field, alias).toDouble();
      bd.MoveProximoRegistro(alias);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BD_MoveThrough)->Unit(benchmark::kMillisecond);

// Moving through the rows of the query: stepping the statement.
void BM_Raw_MoveThrough(benchmark::State& state) {
  sqlite3* h = nullptr;
  sqlite3_open(databasePath().toUtf8().constData(), &h);
  for (auto _ : state) {
    double sum = 0;
    sqlite3_stmt* st = nullptr;
    // The statement is prepared and finalized inside the round, as the record set is opened inside
    // the other rounds.
    sqlite3_prepare_v2(h, "Select * from T", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_double(st, 2);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(h);
}
BENCHMARK(BM_Raw_MoveThrough)->Unit(benchmark::kMillisecond);

void BM_BD_Find(benchmark::State& state) {
  tavelo::BD bd;
  if (!bd.Source(databasePath())) return state.SkipWithError("no database");
  if (!bd.Records_Set("Select * from T", "T")) return state.SkipWithError("no set");
  for (auto _ : state) benchmark::DoNotOptimize(bd.Pesquisa("NOME = 'ALUNO 99999'", "T", "Cod"));
}
BENCHMARK(BM_BD_Find)->Unit(benchmark::kMillisecond);

void BM_Raw_Find(benchmark::State& state) {
  sqlite3* h = nullptr;
  sqlite3_open(databasePath().toUtf8().constData(), &h);
  for (auto _ : state)
    benchmark::DoNotOptimize(rawSelect(h, "Select * from T where Nome = 'ALUNO 99999'").size());
  sqlite3_close(h);
}
BENCHMARK(BM_Raw_Find)->Unit(benchmark::kMillisecond);

void BM_BD_Filter(benchmark::State& state) {
  tavelo::BD bd;
  if (!bd.Source(databasePath())) return state.SkipWithError("no database");
  if (!bd.Records_Set("Select * from T", "T")) return state.SkipWithError("no set");
  for (auto _ : state) {
    // The filter is applied again every round to the same set, then the rows are counted.
    bd.Filtro("Grupo = 7 AND Valor >= 50", "T");
    benchmark::DoNotOptimize(bd.NumeroTotalDeRegistros("T"));
  }
}
BENCHMARK(BM_BD_Filter)->Unit(benchmark::kMillisecond);

void BM_Raw_Filter(benchmark::State& state) {
  sqlite3* h = nullptr;
  sqlite3_open(databasePath().toUtf8().constData(), &h);
  for (auto _ : state)
    benchmark::DoNotOptimize(rawSelect(h, "Select * from T where Grupo = 7 AND Valor >= 50").size());
  sqlite3_close(h);
}
BENCHMARK(BM_Raw_Filter)->Unit(benchmark::kMillisecond);

// Prints the runs and, at the end, each operation's time over the C API's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // OO_Tabular prints the results as a table.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.aggregate_name.empty()) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Runs after the last benchmark. It prints each pair's ratio, so 12 ms against 4 ms prints
  // 3.00x. A pair is left out when either run is missing, for example filtered out or failed, or
  // when the C API time is zero.
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* op : {"Open", "MoveThrough", "Find", "Filter"}) {
      const std::string ours = std::string("BM_BD_") + op, raw = std::string("BM_Raw_") + op;
      if (times_.count(ours) && times_.count(raw) && times_[raw] > 0)
        std::printf("%-12s database object / C API: %.2fx\n", op, times_[ours] / times_[raw]);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // The QCoreApplication exists for the whole run, before any benchmark opens the database object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The results go to the custom reporter instead of the default one.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
