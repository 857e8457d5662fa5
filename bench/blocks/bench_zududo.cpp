// The block runner, measured.
//
// BM_CarregaZududo: the start-up's listing of a level of 120 block files (12
// months of 10 disciplines, 4 scripts of 6 lessons each), each read for its
// objective and month caption. BM_ParseBloco: a block of 16 scripts of 30
// lessons (lines of about 1,200 characters) parsed into its tables.
// BM_GravaLog: one log row written for a pupil who has 50,000 rows already, the
// pupil's log open as the dispatcher keeps it. BM_Planilha: the performance
// report's sheet, all disciplines: the 120 block files of a level read for
// their script names, 10,000 log rows of the pupil queried and counted.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <functional>
#include <tuple>

#include "blocks/core/blocks_core.h"
#include "blocks/core/desempenho.h"
#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "common/util/msgbox.h"
#include "tests/blocks/blocks_fixture.h"

namespace {

using namespace tavelo;
using namespace tavelo::blocks;

// A lesson line as long as a real player lesson of 20 pieces.
QString longLine(int code) {
  QString l = QStringLiteral("(20,1)");
  for (int p = 1; p <= 20; ++p)
    l += QStringLiteral(
             "%1<SPÇ>%2<SPÇ>1<SPÇ>0<SPÇ>90%2<SPÇ>90%2<SPÇ>0<SPÇ><SPÇ>Figura "
             "%2<SPÇ><SPÇ>fig%2<SPÇ>som%2<SPÇ><PÇ>")
             .arg(code)
             .arg(p);
  return l + QStringLiteral("<VAA>(1)%1\t1\t1\t1\t-1\t0\t-1\t0<MD><VOA><TA>ATENÇÃO").arg(code);
}

QString block(int scripts, int lessons, int month) {
  QList<test::Roteiro> rs;
  for (int s = 1; s <= scripts; ++s) {
    test::Roteiro r{.nome = QStringLiteral("Roteiro %1").arg(s), .codigo = QString::number(1000 * month + s)};
    for (int a = 1; a <= lessons; ++a)
      r.aulas << test::Licao{.nome = QStringLiteral("Aula %1").arg(a), .linha = longLine(a)};
    rs << r;
  }
  return test::textoBloco(rs, QStringLiteral("Mês %1").arg(month), QStringLiteral("Objetivo"));
}

// Writes n rows of pupil 9999's log in one transaction; row(i) gives row i's
// date, script and answers.
void gravaLogs(const QString& cadastros, int n,
               const std::function<std::tuple<QString, int, QString>(int)>& row) {
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(cadastros);
    db.open();
    QSqlQuery q(db);
    q.exec("BEGIN");
    q.prepare(
        "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, LG_Resp) VALUES (9999, 9999, ?, ?, "
        "?)");
    for (int i = 0; i < n; ++i) {
      const auto [data, roteiro, respostas] = row(i);
      q.bindValue(0, data);
      q.bindValue(1, roteiro);
      q.bindValue(2, respostas);
      q.exec();
    }
    q.exec("COMMIT");
  }
  QSqlDatabase::removeDatabase(name);
}

void BM_CarregaZududo(benchmark::State& state) {
  test::Instalacao inst;
  static const char* const disciplinas[] = {"AV", "CI", "DE", "DI", "ED", "ES", "GE", "HI", "MA", "PO"};
  for (int m = 1; m <= 12; ++m)
    for (const char* d : disciplinas)
      inst.escreveBloco(QStringLiteral("%1%2%3F1.kbx").arg(m, 2, 10, QLatin1Char('0')).arg(25).arg(d),
                        block(4, 6, m));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  test::FakePrograms programs;
  NoHost host;
  BlocksCore core(host, programs);
  core.LeParametros("/CD /NIVEL:F1 /CFG:" + inst.cfg());
  for (auto _ : state) {
    if (!core.CarregaZududo() || core.estado().VetZududo.size() != 120) state.SkipWithError("not 120 blocks");
  }
  setMessageBoxHandler({});
}
BENCHMARK(BM_CarregaZududo)->Unit(benchmark::kMillisecond);

void BM_ParseBloco(benchmark::State& state) {
  const QString texto = block(16, 30, 3);
  state.counters["chars"] = double(texto.size());
  for (auto _ : state) {
    const QList<RegRoteiro> r = parseRoteiros(texto);
    if (r.size() != 17 || r[16].aulas.size() != 31) state.SkipWithError("wrong tables");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ParseBloco)->Unit(benchmark::kMillisecond);

void BM_GravaLog(benchmark::State& state) {
  test::Instalacao inst;
  schema::criaBancoCadastros(inst.cadastros());
  gravaLogs(inst.cadastros(), 50000, [](int i) {
    const QString data = QStringLiteral("2024-%1-%2 10:00:00")
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return std::tuple(data, 4000 + i % 50, QStringLiteral("Matemática<disc>Somas<rot>5,A;7,E;3,A;;;2:"));
  });
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  test::FakePrograms programs;
  NoHost host;
  BlocksCore core(host, programs);
  core.LeParametros("/CD /CFG:" + inst.cfg());
  core.AbreCadastro();
  core.iniciaEstado();
  core.LeLogAluno();
  mDravin& st = core.estado();
  st.CodRoteiro = 4001;
  st.NomeRoteiro = QStringLiteral("Somas");
  st.NomeDisc = QStringLiteral("Matemática");
  for (auto _ : state) {
    st.RespostasRoteiro = QStringLiteral("5,A;7,E;3,A;;;2:");
    core.GravaLog();
    if (!st.RespostasRoteiro.isEmpty()) state.SkipWithError("the row was not written");
  }
  setMessageBoxHandler({});
}
BENCHMARK(BM_GravaLog)->Unit(benchmark::kMillisecond);

void BM_Planilha(benchmark::State& state) {
  test::Instalacao inst;
  static const char* const disciplinas[] = {"AV", "CI", "DE", "DI", "ED", "ES", "GE", "HI", "MA", "PO"};
  for (int m = 1; m <= 12; ++m)
    for (const char* d : disciplinas)
      inst.escreveBloco(QStringLiteral("%1%2%3F1.kbx").arg(m, 2, 10, QLatin1Char('0')).arg(25).arg(d),
                        block(4, 6, m));
  schema::criaBancoCadastros(inst.cadastros());
  gravaLogs(inst.cadastros(), 10000, [](int i) {
    const QString data = QStringLiteral("2024-%1-%2 10:%3:00")
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'));
    return std::tuple(data, 1000 * (1 + i % 12) + 1 + i % 4,
                      QStringLiteral("Matemática<disc>Roteiro<rot>5,A;7,E;3,A;;;2:4,A;:"));
  });
  BD bd;
  if (!bd.Source(inst.cadastros())) {
    state.SkipWithError("the pupils' database did not open");
    return;
  }
  for (auto _ : state) {
    ListasRoteiros listas;
    listas.leBlocos(inst.dados() + QStringLiteral("/Zududo"));
    const QList<LinhaLog> log = consultaLog(bd, 9999, 9999, QDate(2024, 1, 1), QDate(2025, 1, 1)).valor();
    const Planilha p = montaPlanilha(log, listas, true, QString());
    if (listas.lidos() != 120 || log.size() != 10000 || p.Totais[0][0] == 0)
      state.SkipWithError("wrong sheet");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Planilha)->Unit(benchmark::kMillisecond);

}  // namespace
