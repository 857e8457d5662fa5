#pragma once
// A hub for the player's benchmarks: it notes when the first, or the last, ready
// message (2123) of a lesson start came, on the clock the benchmark restarts.
#include <QElapsedTimer>
#include <QWidget>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"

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
      if (code == MSG_DADOS_JOGO && (marca == Marca::Ultimo || prontoNs < 0)) prontoNs = relogio.nsecsElapsed();
      return true;
    });
  }
  ~ReadyHub() { ModKestal::Unhook(); }
};

}  // namespace tavelo::bench
