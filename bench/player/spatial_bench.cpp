// The path activity's geometry: one step of the figure judged against a
// reference path of 100 points while the pupil's path holds 500, and the
// thickening of a 100-point path.
#include <benchmark/benchmark.h>

#include <cmath>

#include "player/activities/path/regras_percurso.h"
#include "player/activities/point_list/pontos.h"

namespace {

using namespace tavelo::player;

// A reference path of n points along a wave across the play area.
void onda(pontos& p, int n, double passo) {
  for (int i = 0; i < n; ++i)
    p.Inclui_Ponto(static_cast<float>(5 + i * passo), static_cast<float>(50 + 20 * std::sin(i / 8.0)));
}

// One key step on a full reference path; the pupil's path is kept at 499
// points so that every step records one and none is refused for room.
void BM_PathStep(benchmark::State& state) {
  pontos referencia([](const QString&) {});
  referencia.Seta_Nro_Pontos(100);
  onda(referencia, 100, 0.9);
  pontos aluno([](const QString&) {});
  aluno.Seta_Nro_Pontos(500);
  for (int i = 0; i < 499; ++i) aluno.Inclui_Ponto(10, 50);
  RegrasPercurso::Estado e;
  e.figura = {40, 40, 8, 8};
  e.passoPC = 1;
  for (auto _ : state) {
    int d = 6;
    benchmark::DoNotOptimize(RegrasPercurso::passo(d, e, referencia, aluno, nullptr));
    // Back where it was, the pupil's path full but one again (no reallocation).
    aluno.Seta_Nro_Pontos(499);
    aluno.Seta_Nro_Pontos(500);
    e.figura.Left = 40;
    e.ultimoIndice = 0;
  }
}
BENCHMARK(BM_PathStep);

// The nearest point of 100 alone.
void BM_NearestOf100(benchmark::State& state) {
  pontos referencia([](const QString&) {});
  referencia.Seta_Nro_Pontos(100);
  onda(referencia, 100, 0.9);
  for (auto _ : state) benchmark::DoNotOptimize(referencia.Distancia_Min(47.5f, 52.5f));
}
BENCHMARK(BM_NearestOf100);

// Thickening a path of 100 points about 3 units apart with a limit of 1 (each
// segment halved twice), in a list with room for all of them.
void BM_Interpola100(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    pontos p([](const QString&) {});
    p.Seta_Nro_Pontos(500);
    onda(p, 100, 3);
    state.ResumeTiming();
    p.Interpola(1);
    benchmark::DoNotOptimize(p.Num());
  }
}
BENCHMARK(BM_Interpola100);

}  // namespace
