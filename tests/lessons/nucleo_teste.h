#pragma once
// The core with an in-test manager and recording teacher windows.
#include "lessons/core/lessons_core.h"
#include "tests/lessons/gerente_falso.h"
#include "tests/lessons/janelas_falsas.h"

namespace tavelo::lessons::teste {

struct Nucleo {
  GerenteFalso gerente;
  SomSiltra som{true};
  LessonsCore core{gerente, som};
  JanelasFalsas janelas;

  Nucleo() {
    gerente.core = &core;
    core.setJanelas(&janelas);
  }
  const TelaSiltra& tela() const { return core.tela(); }
  EstadoSiltra& estado() { return core.estado(); }
  // A reply as the manager would send it unasked.
  void recebe(quint32 codigo, const QString& texto) { core.TrataWM_COPYDATA(1, codigo, texto); }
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
