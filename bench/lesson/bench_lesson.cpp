// Reading and writing the largest lesson in practice: 21 pieces by 10 parts,
// every part carrying texts of a few hundred characters.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "common/lesson/estr_peca.h"

namespace {

using tavelo::lesson::Aula;

// Each text is "Peça i.j " repeated 30 times and cut to 300 characters: "Peça 1.1 " (9 characters)
// gives 270 and is kept whole, while "Peça 10.10 " (11 characters) gives 330 and is cut.
Aula largestLesson() {
  Aula a;
  a.CodAula = 1234;
  a.Pecas.redim(21, 10);
  for (int i = 1; i <= 21; ++i) {
    for (int j = 1; j <= 10; ++j) {
      auto& p = a.Pecas(i, j);
      p.Texto = QStringLiteral("Peça %1.%2 ").arg(i).arg(j).repeated(30).left(300);
      // The outline is 14 characters times 15, or 210.
      p.Contorno = QStringLiteral("12.5/40&13/41&").repeated(15);
      p.Figura = QStringLiteral("FIGURA%1.GIF@dados da atividade").arg(i);
      p.Som = QStringLiteral("SOM%1.WAV").arg(j);
      p.Animacao = QStringLiteral("MOVE 10,20;ESPERA 5;").repeated(10);
      p.Opcao = QStringLiteral("opção");
      p.CodFigura = 100000 + i;
      p.CodSom = 200000 + j;
      p.CodAnimacao = i * j;
      p.Valor = static_cast<std::int16_t>(i);
    }
  }
  a.Modos.redim(3);
  a.Modos(1) = {2, 1, true, true, false, "0"};
  a.Opcoes.redim(10);
  for (int k = 1; k <= 10; ++k) a.Opcoes(k).Texto = QStringLiteral("Opção %1").arg(k);
  return a;
}

// The lesson is built once outside the loop, so only text assembly is timed.
void BM_Monta_TextoAula(benchmark::State& state) {
  const Aula a = largestLesson();
  qsizetype size = 0;
  for (auto _ : state) {
    QString text = a.Monta_TextoAula();
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["chars"] = double(size);
  // The byte rate counts two bytes per QChar for the last text length.
  state.SetBytesProcessed(state.iterations() * size * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_Monta_TextoAula)->Unit(benchmark::kMicrosecond);

// With a running application the reader lets events through after every piece record.
void BM_Le_TextoAula(benchmark::State& state) {
  const QString text = largestLesson().Monta_TextoAula();
  Aula a;
  for (auto _ : state) {
    // The text is copied for every pass, so each read starts from the full lesson text.
    QString t = text;
    benchmark::DoNotOptimize(a.Le_TextoAula(t));
  }
  state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_Le_TextoAula)->Unit(benchmark::kMicrosecond);

}  // namespace
