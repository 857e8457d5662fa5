// The book viewer's speed: a book of 200,000 characters from its lesson text
// received (2060) to the ready message (2123) and to its first screen shown,
// in the form inside this program and in the viewer as its own process; a
// word search over 1,000 pages; laying out a 5 x 5 screen.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "books/core/layout.h"
#include "books/core/word_search.h"
#include "books/forms/f_livro.h"
#include "books/forms/program.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/window_registry.h"

namespace {

using namespace tavelo;
using namespace tavelo::books;

// A 2 x 2 book of about `caracteres` characters: pages of a few lines with a
// figure, a sound and every fourth an animation script.
QString livroDePaginas(int paginas) {
  lesson::Aula a;
  const QString linha = QStringLiteral("Era uma vez um gato que morava numa casa amarela perto do rio. ");
  // Piece (1,1) holds the book's header and cover figure and pieces 2 to paginas + 1 of the one
  // column hold the pages, so 100 pages need 101 rows.
  a.Pecas.redim(paginas + 1, 1);
  // The "2-2<$>" prefix is what BM_LayoutFiveByFiveOnTheForm rewrites to "5-5<$>" to get a 5 x 5
  // book from the same text.
  a.Pecas(1, 1).Texto = QStringLiteral("2-2<$>Livro grande");
  a.Pecas(1, 1).Figura = QStringLiteral("livro");
  for (int k = 2; k <= paginas + 1; ++k) {
    lesson::SubPeca& p = a.Pecas(k, 1);
    // Page k is numbered k - 1, so piece 2 reads "Página 1" followed by the sentence four times.
    p.Texto = QStringLiteral("Página %1<ENTER>").arg(k - 1) + linha.repeated(4);
    p.Figura = QStringLiteral("FIG%1").arg(k);
    p.Som = QStringLiteral("SOM%1").arg(k);
    // k = 4, 8, 12 and so on, which puts an animation on pages 3, 7, 11 and onward, a quarter of
    // the pages.
    if (k % 4 == 0) p.Animacao = QStringLiteral("(A%1)B&10/10-C&90/90(0.5/D/2)").arg(k);
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Opcoes.redim(1);
  // The lesson code 9999 is the one BM_BookOpenedViewerProcess rewrites to 9998 in its second
  // book.
  a.CodAula = 9999;
  // The lesson is turned into the text that the benchmarks send as MSG_TEXTO_AULA.
  return a.Monta_TextoAula();
}

QString livroGrande(int caracteres) {
  const int amostra = 100;
  // Characters per page come from a 100-page sample, with the header spread over the pages and the
  // integer division truncating. With a sample of 50,000 characters that is 500 per page, so
  // 200,000 characters asks for 400 pages and the result is only close to the target.
  const qsizetype porPagina = livroDePaginas(amostra).size() / amostra;
  return livroDePaginas(static_cast<int>(caracteres / porPagina));
}

// Stands in the sending side of the transport. It records, from relogio.start(), the time of the
// first MSG_DADOS_JOGO that reaches its window. prontoNs stays -1 until then and each round resets
// it.
struct Hub {
  QWidget janela;
  qint32 handle = 0;
  QElapsedTimer relogio;
  qint64 prontoNs = -1;
  Hub() {
    janela.setWindowTitle(caption::ScriptManager);
    handle = ModKestal::handleOf(&janela);
    ModKestal::Hook(handle, [this](qint32, quint32 code, const QString&) {
      // The prontoNs < 0 test keeps the first ready message of a round and ignores any later ones.
      if (code == MSG_DADOS_JOGO && prontoNs < 0) prontoNs = relogio.nsecsElapsed();
      return true;
    });
  }
  // The hook's lambda captures this, so it is removed before the Hub goes away.
  ~Hub() { ModKestal::Unhook(); }
};

void BM_BookOpenedInProcess(benchmark::State& state) {
  QTemporaryDir dir;
  // The runtime directory lives inside the temporary directory, so whatever the program writes
  // there is removed with it.
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  // Each message box gets its default answer, so no dialog waits for a click during the run.
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  Hub hub;
  Program programa;
  programa.inicia(QString());
  const QString texto = livroGrande(200000);
  state.counters["text_chars"] = double(texto.size());
  qint64 pronto = 0;
  for (auto _ : state) {
    // A different code each time, so that every message reads the book anew.
    programa.core().estado().aula.CodAula = -1;
    hub.prontoNs = -1;
    hub.relogio.start();
    // The check below needs the ready message to have reached the hook before this call returns.
    programa.core().TrataWM_COPYDATA(hub.handle, MSG_TEXTO_AULA, texto);
    // The time until the dispatch returns is taken as the first screen shown, and it is the
    // round's manual time. The ready time goes only into the counter.
    const qint64 tela = hub.relogio.nsecsElapsed();
    if (hub.prontoNs < 0) {
      state.SkipWithError("no ready message");
      break;
    }
    pronto += hub.prontoNs;
    state.SetIterationTime(double(tela) / 1e9);
  }
  // Average time to the ready message: the summed nanoseconds / 1e6 / iterations. With 10 rounds
  // summing 500,000,000 ns this gives 50 ms.
  state.counters["to_2123_ms"] = benchmark::Counter(double(pronto) / 1e6 / double(state.iterations()));
  setMessageBoxHandler(nullptr);
}
BENCHMARK(BM_BookOpenedInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BookOpenedViewerProcess(benchmark::State& state) {
  QTemporaryDir dir;
  const QByteArray run = QFile::encodeName(dir.filePath(QStringLiteral("run")));
  qputenv("TAVELO_RUNTIME_DIR", run);
  Hub hub;
  // The viewer runs from ../bin beside this executable, on the offscreen platform. It shares this
  // runtime directory, logs its message boxes to a file and has its standard error discarded.
  QProcess vudero;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVELO_RUNTIME_DIR"), QString::fromLocal8Bit(run));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), dir.filePath(QStringLiteral("msgbox.log")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  vudero.setProcessEnvironment(env);
  vudero.setStandardErrorFile(QProcess::nullDevice());
  vudero.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vudero"),
               {QStringLiteral("/Hook:")});
  qint32 viewer = 0;
  // The viewer's window is polled every 10 ms for up to 20 seconds.
  QDeadlineTimer ate(20000);
  while (!(viewer = findWindow(caption::BookViewer, 2)) && !ate.hasExpired()) QThread::msleep(10);
  if (!viewer) {
    state.SkipWithError("the viewer did not start");
    return;
  }
  // Two books taking turns, so that each message is a new book.
  const QStringList textos{livroGrande(200000), livroGrande(199000).replace(QStringLiteral("9999<SPÇ>"),
                                                                            QStringLiteral("9998<SPÇ>"))};
  qint64 pronto = 0;
  int i = 0;
  for (auto _ : state) {
    hub.prontoNs = -1;
    hub.relogio.start();
    // Sending alternates between the two books, i = 0, 1, 0, and so on.
    ModKestal::SendCopyData(viewer, hub.handle, MSG_TEXTO_AULA, textos[i++ % 2]);
    const qint64 tela = hub.relogio.nsecsElapsed();
    if (hub.prontoNs < 0) {
      state.SkipWithError("no ready message");
      break;
    }
    pronto += hub.prontoNs;
    state.SetIterationTime(double(tela) / 1e9);
  }
  state.counters["to_2123_ms"] = benchmark::Counter(double(pronto) / 1e6 / double(state.iterations()));
  // MSG_ENCERRA is sent to the viewer, which then gets up to 10 seconds to end.
  ModKestal::SendCopyData(viewer, hub.handle, MSG_ENCERRA, QString());
  vudero.waitForFinished(10000);
}
BENCHMARK(BM_BookOpenedViewerProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SearchThousandPages(benchmark::State& state) {
  QStringList textos;
  for (int k = 1; k <= 1000; ++k)
    textos << QStringLiteral(
                  "Página %1\r\nO menino correu pela rua até a escola, onde encontrou os amigos "
                  "para brincar de roda e cantar.")
                  .arg(k);
  // Only page 1,000 holds the word, so the search goes through every page before the first match.
  textos[999] += QStringLiteral(" tesouro");
  for (auto _ : state) {
    WordSearch p(textos, QStringLiteral("tesouro"), false, 4);
    benchmark::DoNotOptimize(p.next());
  }
}
BENCHMARK(BM_SearchThousandPages)->Unit(benchmark::kMicrosecond);

void BM_LayoutFiveByFive(benchmark::State& state) {
  GridLayout g;
  g.kind = LayoutKind::TwoPagesGrid;
  g.tabWidth = 10575;
  g.tabHeight = 6795;
  g.linhas = 5;
  g.colunas = 5;
  g.buttonWidth = 375;
  g.buttonHeight = 375;
  // Only the arithmetic of the grid is measured: no widget is made.
  for (auto _ : state) benchmark::DoNotOptimize(gridLayout(g, 5, 5));
}
BENCHMARK(BM_LayoutFiveByFive)->Unit(benchmark::kMicrosecond);

// The whole 5 x 5 screen on the form: the cells made again and filled.
void BM_LayoutFiveByFiveOnTheForm(benchmark::State& state) {
  QTemporaryDir dir;
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  Program programa;
  programa.inicia(QString());
  F_Livro& livro = programa.livro();
  // Handle 1 is given as the sender. The 20,000-character book is loaded once, and each round
  // rebuilds and shows its pages.
  programa.core().TrataWM_COPYDATA(
      1, MSG_TEXTO_AULA, livroGrande(20000).replace(QStringLiteral("2-2<$>"), QStringLiteral("5-5<$>")));
  for (auto _ : state) {
    livro.Monta_Paginas();
    livro.Mostra_Pagina();
    // Queued events run inside the timed loop, so the work they carry is counted too.
    QCoreApplication::processEvents();
  }
  setMessageBoxHandler(nullptr);
}
BENCHMARK(BM_LayoutFiveByFiveOnTheForm)->Unit(benchmark::kMillisecond);

}  // namespace
