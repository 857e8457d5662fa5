// The worksheet with 150 formula cells: its full build and its check
// ("Confere"); and the time from a lesson text received (2060) to the ready
// message sent (2123), in this program and with the calculator as its own
// process, on the offscreen platform.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "calc/core/avaliador.h"
#include "calc/core/planilha.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "calc/forms/program.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/window_registry.h"

namespace {

using namespace tavelo;
using namespace tavelo::calc;

// Column titles, two columns of drawn numbers, and 150 formula cells of every
// kind: six in each of rows 2 to 20, and column blocks in the last two columns
// of rows 2 to 19; row 20 ends with a place-value and a copy code.
lesson::Aula planilhaCheia() {
  lesson::Aula a;
  // A table of 21 x 10: row 1 holds the titles, rows 2 to 20 the formulas and row 21 the
  // instruction.
  a.Pecas = lesson::PieceTable(21, 10);
  const char* const titulos[] = {"A",   "B",     "Soma",  "Produto", "Bloco",
                                 "Par", "Resto", "Livre", "Dezenas", "Cópia"};
  for (int c = 1; c <= 10; ++c) a.Pecas(1, c).Texto = QString::fromUtf8(titulos[c - 1]);
  for (int r = 2; r <= 20; ++r) {
    // Formulas address cells by linha = r - 1, so piece row 2 refers to itself as C(1,1), the row
    // under the titles.
    const int linha = r - 1;
    a.Pecas(r, 1).Texto = QStringLiteral("<RNC>");
    a.Pecas(r, 2).Texto = QStringLiteral("<RND>");
    a.Pecas(r, 3).Texto = QStringLiteral("<A+B>");
    a.Pecas(r, 4).Texto = QStringLiteral("<AxB-A>");
    a.Pecas(r, 5).Texto = QStringLiteral("<[*L(0:1)]>");
    a.Pecas(r, 6).Texto = QStringLiteral("<[C(%1,1)%C(%1,2)]>").arg(linha);
    a.Pecas(r, 7).Texto = QStringLiteral("<[C(%1,1)\\2]>").arg(linha);
    a.Pecas(r, 8).Texto = QStringLiteral("<<>>");
    // Count of the formula cells: rows 2 to 20 with columns 3 to 8 give 19 x 6 = 114, and columns
    // 9 and 10 of rows 2 to 19 give 36, so 150 in all. Row 20 puts the DCC and PCC codes in those
    // two columns instead.
    const bool ultima = r == 20;
    a.Pecas(r, 9).Texto =
        ultima ? QStringLiteral("<DCC(%1,1)+10>").arg(linha) : QStringLiteral("<[+D(1:%1)]>").arg(linha);
    a.Pecas(r, 10).Texto =
        ultima ? QStringLiteral("<PCC(%1,2)>").arg(linha) : QStringLiteral("<[-D(1:%1)]>").arg(linha);
  }
  a.Pecas(21, 1).Texto = QStringLiteral("Complete a planilha.");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  // Mode 3 is the same one the benchmarks set in estado.Modo.
  a.Modos(1).CodModo = 3;
  return a;
}

// Counts the ';' in Lista_Formulas. The counters report this number as the formula count.
int formulas(const QString& lista) { return int(lista.count(QLatin1Char(';'))); }

void BM_WorksheetBuild(benchmark::State& state) {
  const lesson::Aula modelo = planilhaCheia();
  // One source serves every round, so the drawn numbers differ from round to round.
  RandomSource sorteio;
  int n = 0;
  for (auto _ : state) {
    // The lesson is copied from the model every round, so each build starts from the same table
    // whatever Monta_Grid_Plan does to it.
    lesson::Aula a = modelo;
    PlanFace plan;
    EstadoCalc estado;
    estado.Atividade = 1;
    estado.Modo = 3;
    Monta_Grid_Plan(a, plan, estado, sorteio);
    n = formulas(estado.Lista_Formulas);
    benchmark::DoNotOptimize(plan.grade);
  }
  // The count is the one from the last round.
  state.counters["formulas"] = n;
}
BENCHMARK(BM_WorksheetBuild)->Unit(benchmark::kMicrosecond);

void BM_WorksheetConfere(benchmark::State& state) {
  lesson::Aula a = planilhaCheia();
  RandomSource sorteio;
  PlanFace plan;
  EstadoCalc estado;
  estado.Atividade = 1;
  estado.Modo = 3;
  // The grid is built once, outside the timed loop. Only the check is measured.
  Monta_Grid_Plan(a, plan, estado, sorteio);
  // Every formula cell holds an entry, one in three of them wrong.
  for (int r = 1; r < 20; ++r)
    for (int c = 2; c < 10; ++c) plan.grade.setText(r, c, QString::number((r + c) % 3 == 0 ? 1 : 0));
  for (auto _ : state) {
    // The grid is copied every round, so each check starts from the same entries. In those entries
    // a cell holds "1" where (r + c) % 3 == 0, for example r = 1 and c = 2, and "0" elsewhere.
    CellGrid g = plan.grade;
    Avalia_Formula(g, estado.Lista_Formulas, 3, estado.Formato_Reais);
    benchmark::DoNotOptimize(g);
  }
  state.counters["formulas"] = formulas(estado.Lista_Formulas);
}
BENCHMARK(BM_WorksheetConfere)->Unit(benchmark::kMicrosecond);

// Receives the ready message. It works as the Hub of the book benchmarks: the first MSG_DADOS_JOGO
// after relogio.start() sets prontoNs, and the destructor removes the hook that captures this.
struct Hub {
  QWidget janela;
  qint32 handle = 0;
  QElapsedTimer relogio;
  qint64 prontoNs = -1;
  Hub() {
    janela.setWindowTitle(caption::ScriptManager);
    handle = ModKestal::handleOf(&janela);
    ModKestal::Hook(handle, [this](qint32, quint32 code, const QString&) {
      if (code == MSG_DADOS_JOGO && prontoNs < 0) prontoNs = relogio.nsecsElapsed();
      return true;
    });
  }
  ~Hub() { ModKestal::Unhook(); }
};

// The calculator's dispatcher is reached as the transport reaches it.
void BM_LessonStartInProcess(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  Hub hub;
  Program programa;
  programa.inicia(QString());
  const QString texto = planilhaCheia().Monta_TextoAula();
  state.counters["text_chars"] = double(texto.size());
  for (auto _ : state) {
    hub.prontoNs = -1;
    hub.relogio.start();
    // Unlike the book dispatcher, this one takes no sender handle. The ready message has to arrive
    // before the call returns for the check below to pass.
    programa.core().TrataWM_COPYDATA(MSG_TEXTO_AULA, texto);
    if (hub.prontoNs < 0) {
      state.SkipWithError("no ready message");
      break;
    }
    // The round's time runs to the ready message, not to the return of the dispatch.
    state.SetIterationTime(double(hub.prontoNs) / 1e9);
  }
  setMessageBoxHandler(nullptr);
}
BENCHMARK(BM_LessonStartInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LessonStartCalcProcess(benchmark::State& state) {
  QTemporaryDir dir;
  const QByteArray run = QFile::encodeName(dir.filePath(QStringLiteral("run")));
  qputenv("TAVELO_RUNTIME_DIR", run);
  Hub hub;
  QProcess calc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), QString::fromLocal8Bit(run));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), dir.filePath(QStringLiteral("msgbox.log")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  calc.setProcessEnvironment(env);
  calc.setStandardErrorFile(QProcess::nullDevice());
  // The calculator runs from ../bin beside this executable, on the offscreen platform, and shares
  // this runtime directory.
  calc.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/calc"),
             {QStringLiteral("/Hook:")});
  qint32 janela = 0;
  QDeadlineTimer ate(20000);
  while (!(janela = findWindow(caption::Calculator, 2)) && !ate.hasExpired()) QThread::msleep(10);
  if (!janela) {
    state.SkipWithError("the calculator did not start");
    return;
  }
  const QString texto = planilhaCheia().Monta_TextoAula();
  for (auto _ : state) {
    hub.prontoNs = -1;
    hub.relogio.start();
    ModKestal::SendCopyData(janela, hub.handle, MSG_TEXTO_AULA, texto);
    if (hub.prontoNs < 0) {
      state.SkipWithError("no ready message");
      break;
    }
    // The measured time ends at the ready message the calculator sends back.
    state.SetIterationTime(double(hub.prontoNs) / 1e9);
  }
  // MSG_ENCERRA is sent to the calculator, which then gets up to 10 seconds to end.
  ModKestal::SendCopyData(janela, hub.handle, MSG_ENCERRA, QString());
  calc.waitForFinished(10000);
}
BENCHMARK(BM_LessonStartCalcProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
