#pragma once
// The core with an in-test manager and recording teacher windows.
#include <utility>

#include "common/transport/cod_mensagem.h"
#include "lessons/core/lessons_core.h"
#include "tests/lessons/gerente_falso.h"
#include "tests/lessons/janelas_falsas.h"

namespace tavelo::lessons::teste {

struct Nucleo {
  GerenteFalso gerente;
  SomSiltra som{true};
  LessonsCore core{gerente, som};
  JanelasFalsas janelas;
  int donoDoTeste = core.canal().novoDono();

  Nucleo() {
    gerente.core = &core;
    core.setJanelas(&janelas);
  }
  // A request of the test's own, taken by the manager without a word.
  void deve(quint32 codigo, const QString& texto) {
    const bool presente = std::exchange(gerente.presente, true);
    gerente.calado = true;
    core.canal().pede(donoDoTeste, codigo, texto, CaptionInteira, false);
    gerente.calado = false;
    gerente.presente = presente;
  }
  const TelaSiltra& tela() const { return core.tela(); }
  EstadoSiltra& estado() { return core.estado(); }
  // A reply of the manager to a request the core sent it before (taken while
  // it was busy): the request is owed, then its reply comes. Any other
  // message simply comes.
  void recebe(quint32 codigo, const QString& texto) {
    if (codigo == MSG_ROTEIROS_SELECIONADOS)
      deve(MSG_SELECIONA_ROTEIROS, QStringLiteral("\tClick"));
    else if (CanalGerente::respostaDe(codigo, QString()) == codigo)
      deve(codigo, QString());
    chega(codigo, texto);
  }
  // A message as it comes from the manager, whether a request owes it or not.
  void chega(quint32 codigo, const QString& texto) { core.TrataWM_COPYDATA(1, codigo, texto); }
  int visiveis() const {
    int n = 0;
    for (const BotaoItem& b : core.tela().botoes) n += b.visivel ? 1 : 0;
    return n;
  }
  QStringList sequenciaVisivel() const {
    QStringList r;
    for (const SlotSequencia& s : core.tela().seq)
      if (s.visivel) r << s.titulo + QLatin1Char(':') + s.nome;
    return r;
  }
};

}  // namespace tavelo::lessons::teste
