// The grid exercises: the time from a lesson text received (2060) to the grid
// shown for a 20 x 30 crossword of 60 words and 20 figures, with the player core
// inside this program on the offscreen platform; and the marker engine on a
// number lesson of 40 items; and saving a full authored 20 x 30 grid.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/grid/marcadores.h"
#include "player/activities/grid/montagem.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"

namespace {

using namespace tavelo;

// 30 words across and 30 down on a 20 x 30 grid, 20 of them with a figure and
// a sound of their own.
QString cruzadaGrande(const QString& pasta) {
  // Row 1 of the piece table carries the "20/30" header with Valor 1, and rows 2 to 61 carry one
  // word each, so the table needs 61 rows of one part.
  lesson::Aula a;
  a.Pecas.redim(61, 1);
  a.Pecas(1, 1).Texto = QStringLiteral("20/30");
  a.Pecas(1, 1).Valor = 1;
  for (int w = 0; w < 60; ++w) {
    lesson::SubPeca& p = a.Pecas(w + 2, 1);
    const bool atravessada = w < 30;
    // Across words fill rows 1 to 20 in three bands starting at columns 1, 13 and 25 (w=25 gives
    // row 6, column 13), while down words start on rows 1 to 10 at columns 1 to 30 (w=59 gives row
    // 10, column 30).
    const int linha = atravessada ? w % 20 + 1 : w % 10 + 1;
    const int coluna = atravessada ? (w / 20) * 12 + 1 : (w - 30) + 1;
    // The fields after the word are the digit w%10, the start cell numbered row by row from 1, and
    // 2 for across or 1 for down; w=25 gives cell 5*30+13=163 and ends in "$163$2".
    p.Texto = QStringLiteral("PAL!AVRA%1$%2$%3")
                  .arg(w % 10)
                  .arg((linha - 1) * 30 + coluna)
                  .arg(atravessada ? 2 : 1);
    // Only the first 20 words get a figure, and a figure file already in the folder is reused
    // rather than drawn again.
    if (w < 20) {
      const QString figura = pasta + QStringLiteral("/fig%1.png").arg(w);
      if (!QFile::exists(figura)) {
        QImage img(120, 80, QImage::Format_RGB32);
        // A hue of w*17 gives each figure its own colour, up to 19*17=323, inside the 0 to 359
        // range.
        img.fill(QColor::fromHsv(w * 17, 200, 220));
        img.save(figura, "PNG");
      }
      p.Figura = figura;
      // The outline is two points "x/y&x/y"; for w=13 it is "30/55&38/30", so words 10 to 19 sit
      // 40 units lower than words 0 to 9.
      p.Contorno = QStringLiteral("%1/%2&%3/%4")
                       .arg(w % 10 * 10)
                       .arg(95 - w / 10 * 40)
                       .arg(w % 10 * 10 + 8)
                       .arg(70 - w / 10 * 40);
    }
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 2;
  a.Opcoes.redim(1);
  // The kind tag "CRUZADA" appended after the lesson text is the same key the benchmark uses to
  // look up the crossword form.
  return a.Monta_TextoAula() + QStringLiteral("<TA>CRUZADA");
}

void BM_CrosswordShownInProcess(benchmark::State& state) {
  // The figures and the runtime folder named by the environment variable both live in this
  // temporary folder, set before the core is built.
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/gradeXXXXXX"));
  qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
  setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
  QWidget hub;
  hub.setWindowTitle(caption::ScriptManager);
  // The hub's hook accepts every message the player sends back, so the core has a hub to talk to;
  // it is removed once the loop ends.
  ModKestal::Hook(ModKestal::handleOf(&hub), [](qint32, quint32, const QString&) { return true; });
  player::usePlayerForms();
  player::PlayerCore nucleo(&player::createActivityForms);
  const QString texto = cruzadaGrande(dir.path());
  state.counters["text_chars"] = double(texto.size());
  // The form is looked up once, and after each delivery it must be visible with 20 figures or the
  // run is marked as failed.
  auto* forma = static_cast<player::Cruzada*>(nucleo.forms()->formForKind(QStringLiteral("CRUZADA")));
  for (auto _ : state) {
    // The command line is set again before every delivery, so each iteration begins from the same
    // core state.
    nucleo.coreState().Linha_Comando = QStringLiteral("/HOOK:");
    QElapsedTimer relogio;
    relogio.start();
    // Only this delivery is timed, and its nanoseconds become the iteration time because the
    // benchmark uses manual time.
    nucleo.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto);
    const qint64 ns = relogio.nsecsElapsed();
    if (!forma->isVisible() || forma->NumFigs != 20) state.SkipWithError("the grid did not show");
    state.SetIterationTime(double(ns) / 1e9);
    // Stopping the lesson falls outside the timing and returns the core to an idle state for the
    // next delivery.
    state.PauseTiming();
    nucleo.Interrompe_Aula();
    state.ResumeTiming();
  }
  ModKestal::Unhook();
  setMessageBoxHandler(nullptr);
}
BENCHMARK(BM_CrosswordShownInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Ten written operations of four items each (two drawn operands, an operator,
// the result), with divisions made exact.
lesson::PieceTable licaoDeContas() {
  // One header row plus ten operations of four rows each gives 41 rows.
  lesson::PieceTable p(41, 1);
  p(1, 1).Texto = QStringLiteral("20/30");
  const char* operadores[] = {"+", "-", "*", "/"};
  for (int i = 1; i <= 10; ++i) {
    // Operation i takes rows base to base+3 (i=10 gives rows 38 to 41) and a band of 60 cells; for
    // i=3 the band starts at cell 121, so the items sit at 123, 151, 153 and 161.
    const int base = (i - 1) * 4 + 2;
    const int celula = (i - 1) * 60 + 1;
    p(base, 1).Texto = QStringLiteral("<RND>%1$%2$2").arg(i).arg(celula + 2);
    p(base + 1, 1).Texto =
        QStringLiteral("<OP%1>%2$%3$2").arg(QLatin1String(operadores[i % 4])).arg(i).arg(celula + 30);
    p(base + 2, 1).Texto = QStringLiteral("<RN1>%1$%2$2").arg(i).arg(celula + 32);
    p(base + 3, 1).Texto = QStringLiteral("<RES>%1$%2$2").arg(i).arg(celula + 40);
  }
  return p;
}

// A fixed linear congruential draw, reset to 1 by Randomize, so every run draws the same numbers.
class Congruente : public player::grade::Sorteio {
 public:
  void Randomize() override { estado_ = 1; }
  double Rnd() override {
    // The multiplication wraps modulo 2^32 through quint32, and dividing the top 24 bits by 2^24
    // gives a value in [0, 1).
    estado_ = estado_ * 1103515245u + 12345u;
    return (estado_ >> 8) / 16777216.0;
  }

 private:
  quint32 estado_ = 1;
};

void BM_MarkerEngine40Items(benchmark::State& state) {
  const lesson::PieceTable licao = licaoDeContas();
  player::grade::MotorMarcadores motor;
  Congruente sorteio;
  QDateTime hora;
  player::grade::MotorMarcadores::Ambiente amb;
  amb.sorteio = &sorteio;
  // The clock is fixed so that time-dependent results are the same on every run; the marked time
  // lives in the local hora.
  amb.agora = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 35)); };
  amb.horaMarcada = [&] { return hora; };
  amb.setHoraMarcada = [&](const QDateTime& h) { hora = h; };
  for (auto _ : state) {
    // Each pass works on a fresh copy of the table, and the operations are reset to one default
    // entry, so no pass sees the previous pass's results.
    lesson::PieceTable p = licao;
    motor.Operacoes.assign(1, player::grade::Operacao{});
    motor.Acerta_Numeros(p, amb);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_MarkerEngine40Items)->Unit(benchmark::kMicrosecond);

// Saving an authored grid: the harvest of a full 20 x 30 grid (every cell a
// letter, words across each row) and the lesson text with 20 figures.
void BM_AuthoredGridToLessonText(benchmark::State& state) {
  player::grade::ModeloCelulas celulas;
  celulas.reinicia();
  celulas.setPapel(true, 1);
  celulas.dimensiona(player::grade::Geometria(20, 30, player::grade::LarguraExtendida));
  celulas.colocaLinhas();
  for (int k = 1; k <= celulas.Celulas(); ++k) {
    player::grade::Celula& c = celulas.celula(k);
    // Every cell gets the letter 'A'+k%26 (k=1 gives 'B', k=26 gives 'A'), with its expected text
    // being that letter followed by the literal "%2".
    c.texto = QString(QChar(u'A' + k % 26));
    c.esperado = c.texto + QStringLiteral("%2");
  }
  player::grade::TelaMontagem tela;
  tela.modos = {QStringLiteral(" 1-F"), QStringLiteral("2-TF")};
  tela.atividade = QStringLiteral("1");
  tela.cabecalho = player::grade::Cabecalho{QStringLiteral("20"), QStringLiteral("30"),
                                            QStringLiteral("mapa"), QStringLiteral("9"), 1};
  // The list is sized 21 so that figures use indices 1 to 20.
  tela.figuras.resize(21);
  for (int f = 1; f <= 20; ++f)
    tela.figuras[size_t(f)] = player::grade::FiguraGrade{
        QStringLiteral("fig%1").arg(f), f, QStringLiteral("som%1").arg(f), f, QStringLiteral(" 10/90&20/80")};
  qsizetype tamanho = 0;
  for (auto _ : state) {
    // The word harvest sits inside the loop, so it is measured together with assembly.
    tela.palavras = player::grade::colhePalavras(celulas);
    lesson::Aula aula;
    lesson::PieceTable copia;
    player::grade::Monta_Lista(tela, aula, copia);
    const QString texto = aula.Monta_TextoAula();
    tamanho = texto.size();
    benchmark::DoNotOptimize(texto);
  }
  // The counter reports the size from the last iteration.
  state.counters["text_chars"] = double(tamanho);
}
BENCHMARK(BM_AuthoredGridToLessonText)->Unit(benchmark::kMicrosecond);

}  // namespace
