// The lesson runner's performance work on large data: the sheet built from a
// 2116 reply of 5,000 runs, and the pupil's history and today's gauges read
// from a log of 100,000 rows (many pupils, classes and days).
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "lessons/core/desempenho.h"
#include "lessons/core/historico.h"

namespace {

using namespace tavelo;
using namespace tavelo::lessons;

// A "Disciplina n#" line comes before every 500 runs (ten for 5,000), and the minute field is k%60
// padded to two digits, so k=7 gives "09:07:00".
QString resposta(int runs) {
  QString t;
  for (int k = 0; k < runs; ++k) {
    if (k % 500 == 0) t += QStringLiteral("Disciplina %1#\r\n").arg(k / 500);
    t += QStringLiteral("01/05/2024 09:%1:00\tRoteiro %2\t3,A;4,A;2,E;;0:5,A;;0:\r\n")
             .arg(k % 60, 2, 10, QChar('0'))
             .arg(k);
  }
  return t;
}

void BM_PlanilhaDe5000Runs(benchmark::State& state) {
  const QString texto = resposta(5000);
  for (auto _ : state) {
    const Planilha p = montaPlanilha(texto);
    benchmark::DoNotOptimize(p.linhas.size());
  }
}
BENCHMARK(BM_PlanilhaDe5000Runs)->Unit(benchmark::kMillisecond);

// A pupils' database with 100,000 log rows: 200 pupils in 10 classes over 500
// days; pupil 7 (of class 7) has a run about every day.
struct Log100k {
  QTemporaryDir pasta;
  // arquivo is initialized from pasta, which works because pasta is declared first.
  QString arquivo = pasta.filePath(QStringLiteral("CADASTROS.MDB"));
  BD bd;
  Log100k() {
    schema::criaBancoCadastros(arquivo);
    // A unique connection name keeps addDatabase from clashing, and the inner block ends before
    // removeDatabase so that the database and query objects are gone first.
    const QString nome = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(arquivo);
      db.open();
      // All 100,000 inserts go into one transaction.
      db.transaction();
      QSqlQuery q(db);
      q.prepare(
          QStringLiteral("INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
                         "VALUES (?, ?, ?, ?, ?, ?)"));
      const QDateTime agora = QDateTime::currentDateTime();
      for (int k = 0; k < 100000; ++k) {
        // Pupil 7 falls in class 7 and gets every 200th row; each row is 430 s older than the one
        // before, so the pupil's rows are 86,000 s (about a day) apart over about 498 days.
        const int aluno = k % 200;
        q.addBindValue(aluno);
        q.addBindValue(aluno % 10);
        q.addBindValue(schema::textoData(agora.addSecs(-qint64(k) * 430)));
        q.addBindValue(9000 + k % 50);
        q.addBindValue(k % 7);
        q.addBindValue(QStringLiteral("3,A;4,A;2,E;;0:5,A;;0:"));
        q.exec();
      }
      db.commit();
    }
    QSqlDatabase::removeDatabase(nome);
    // The process stops with qFatal if the filled database cannot be opened.
    if (!bd.Source(arquivo)) qFatal("the benchmark's database did not open");
  }
};

// The function-local static builds the database once, on first use, and both benchmarks share it.
Log100k& log100k() {
  static Log100k l;
  return l;
}

void BM_HistoricoEm100000Linhas(benchmark::State& state) {
  Log100k& l = log100k();
  for (auto _ : state) benchmark::DoNotOptimize(textoHistorico(l.bd, 7, 7).valor().size());
}
BENCHMARK(BM_HistoricoEm100000Linhas)->Unit(benchmark::kMillisecond);

void BM_HojeEm100000Linhas(benchmark::State& state) {
  Log100k& l = log100k();
  for (auto _ : state) {
    // Rows count back from the moment of filling, so today's rows are the newest ones.
    const auto d = desempenhoDoDia(l.bd, 7, 7, QDate::currentDate());
    benchmark::DoNotOptimize(d.valor().has_value());
  }
}
BENCHMARK(BM_HojeEm100000Linhas)->Unit(benchmark::kMillisecond);

}  // namespace
