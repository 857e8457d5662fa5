#pragma once
// A hub for the player's benchmarks: it notes when the first, or the last, ready
// message (2123) of a lesson start came, on the clock the benchmark restarts.
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "player/core/player_core.h"

namespace tavelo::bench {

struct ReadyHub {
  enum class Marca { Primeiro, Ultimo };

  QWidget janela;
  qint32 handle = 0;
  QElapsedTimer relogio;
  qint64 prontoNs = -1;

  explicit ReadyHub(Marca marca = Marca::Ultimo) {
    janela.setWindowTitle(caption::ScriptManager);
    handle = ModKestal::handleOf(&janela);
    ModKestal::Hook(handle, [this, marca](qint32, quint32 code, const QString&) {
      if (code == MSG_DADOS_JOGO && (marca == Marca::Ultimo || prontoNs < 0))
        prontoNs = relogio.nsecsElapsed();
      return true;
    });
  }
  ~ReadyHub() { ModKestal::Unhook(); }

  // One iteration, timed from envia (which sends a lesson) to the ready message.
  // False when none came: the measurement is marked failed, and the caller
  // leaves its loop (the library allows no timing calls after that).
  template <class Envia>
  [[nodiscard]] bool mede(benchmark::State& state, Envia&& envia) {
    prontoNs = -1;
    relogio.start();
    envia();
    if (prontoNs < 0) {
      state.SkipWithError("no ready message");
      return false;
    }
    state.SetIterationTime(double(prontoNs) / 1e9);
    return true;
  }

  // One iteration of a lesson start in a player core of this program; the
  // lesson is stopped again outside the timing.
  [[nodiscard]] bool mede(benchmark::State& state, player::PlayerCore& nucleo, const QString& texto) {
    nucleo.coreState().Linha_Comando = QStringLiteral("/HOOK:");
    if (!mede(state, [&] { nucleo.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto); })) return false;
    state.PauseTiming();
    nucleo.Interrompe_Aula();
    state.ResumeTiming();
    return true;
  }
};

}  // namespace tavelo::bench
