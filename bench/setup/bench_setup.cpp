// The installer, measured.
//
// BM_CopiaPastasSobreSomenteLeitura: the suite folder of 5,000 files (200 MB,
// 40 KiB each, in 50 folders) copied over an earlier installation whose files
// and folders are all read-only: the read-only walk, the copy and the
// launchers, as Copia_Pastas runs them (no figure list on that disc).
// BM_ImportaImagens: a figure list of 2,000 lines against a companion disc that
// holds them all, into an installed folder that lacks them (first run) and
// that has them all (second run).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "common/util/msgbox.h"
#include "setup/core/importa_imagens.h"
#include "setup/core/setup_core.h"

namespace {

using namespace tavelo;
using namespace tavelo::setup;

constexpr int kPastas = 50;
constexpr int kArquivosPorPasta = 100;
constexpr int kTamanho = 40 * 1024;
constexpr int kLinhas = 2000;

void grava(const QString& arquivo, const QByteArray& conteudo) {
  QFile f(arquivo);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(conteudo);
}

// Every file and folder below the folder, with its write permission taken away.
void tornaSomenteLeitura(const QString& pasta) {
  QStringList pastas;
  QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    if (it.fileInfo().isDir()) {
      pastas << p;
    } else {
      ::chmod(QFile::encodeName(p).constData(), 0444);
    }
  }
  // Folders last, deepest first, so that the walk above could still list them.
  std::sort(pastas.begin(), pastas.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& p : pastas) ::chmod(QFile::encodeName(p).constData(), 0555);
}

// Answers every box with its default button, so that nothing waits.
struct SemCaixas {
  SemCaixas() {
    anterior = setMessageBoxHandler([](const QString&, int s, const QString&) { return defaultAnswer(s); });
  }
  ~SemCaixas() { setMessageBoxHandler(anterior); }
  MessageBoxHandler anterior;
};

void BM_CopiaPastasSobreSomenteLeitura(benchmark::State& state) {
  QTemporaryDir dir;
  const QString origem = dir.path() + "/disco/Lunetra/Tavelo2001";
  const QString sistema = dir.path() + "/sistema";
  QByteArray conteudo(kTamanho, 'x');
  for (int p = 0; p < kPastas; ++p) {
    const QString pasta = QStringLiteral("%1/Arqs/P%2").arg(origem).arg(p, 2, 10, QLatin1Char('0'));
    QDir().mkpath(pasta);
    for (int a = 0; a < kArquivosPorPasta; ++a) {
      conteudo[0] = char('a' + a % 26);
      grava(QStringLiteral("%1/arquivo%2.dat").arg(pasta).arg(a), conteudo);
    }
  }
  QDir().mkpath(sistema + "/Tavelo2001");
  grava(sistema + "/Tavelo2001/ruvo.mdb", "banco");
  QDir().mkpath(dir.path() + "/cd");
  qputenv("TAVELO_SETUP_DIR", QFile::encodeName(dir.path() + "/disco"));
  qputenv("TAVELO_SYSDIR", QFile::encodeName(sistema));
  qputenv("TAVELO_CD", QFile::encodeName(dir.path() + "/cd"));
  grava(dir.path() + "/cd/ruvo_cnf.txt", "");
  SemCaixas semCaixas;

  SetupCore instalacao;
  instalacao.Copia_Pastas();  // the earlier installation
  for (auto _ : state) {
    state.PauseTiming();
    tornaSomenteLeitura(sistema + "/Tavelo2001");
    state.ResumeTiming();
    instalacao.Copia_Pastas();
  }
  state.SetBytesProcessed(state.iterations() * qint64(kPastas) * kArquivosPorPasta * kTamanho);
  state.counters["arquivos"] = kPastas * kArquivosPorPasta;
}
BENCHMARK(BM_CopiaPastasSobreSomenteLeitura)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportaImagens(benchmark::State& state) {
  const bool segundaVez = state.range(0) == 1;
  QTemporaryDir dir;
  const QString lista = dir.path() + "/LstArqs.cfg";
  const QString destino = dir.path() + "/sistema/Tavelo2001";
  QByteArray texto;
  for (int i = 0; i < kLinhas; ++i) {
    // Five-letter names spread over the buckets, as the media lookup lays them out.
    const QString nome = QStringLiteral("%1%2").arg(QChar('A' + i % 26)).arg(i, 4, 10, QLatin1Char('0'));
    const QString balde = nome.left(1) + "/" + nome.mid(4, 1);
    QDir().mkpath(dir.path() + "/cd/ruvo_mm/fig/" + balde);
    QDir().mkpath(destino + "/Ruvo_MM/Fig/" + balde);
    grava(dir.path() + "/cd/ruvo_mm/fig/" + balde + "/" + nome + ".GIF", QByteArray(2048, 'g'));
    texto += "\\Ruvo_MM\\Fig\\" + balde.toLatin1().replace('/', '\\') + "\\" + nome.toLatin1() + ".GIF\r\n";
  }
  grava(lista, texto);
  grava(dir.path() + "/cd/ruvo_cnf.txt", "");
  qputenv("TAVELO_SYSDIR", QFile::encodeName(dir.path() + "/sistema"));
  qputenv("TAVELO_CD", QFile::encodeName(dir.path() + "/cd"));
  SemCaixas semCaixas;

  ImportacaoFiguras importacao(dir.path() + "/sistema\\Tavelo2001", lista);
  if (segundaVez) importacao.Importa_Imagens();
  for (auto _ : state) {
    if (!segundaVez) {
      state.PauseTiming();
      QDirIterator it(destino, {"*.GIF"}, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) QFile::remove(it.next());
      state.ResumeTiming();
    }
    importacao.Importa_Imagens();
  }
  state.counters["linhas"] = kLinhas;
}
BENCHMARK(BM_ImportaImagens)->Arg(0)->Arg(1)->ArgNames({"segunda"})->Unit(benchmark::kMillisecond);

}  // namespace
