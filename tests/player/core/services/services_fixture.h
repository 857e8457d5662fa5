#pragma once
// A core state and hooks of the test's own, installed as the services' context:
// marks are collected in `marcas`, lesson stops counted in `paradas`.
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

#include "player/core/services/contexto.h"

namespace tavelo::player::test {

struct ServicosDeTeste {
  ServicosDeTeste() {
    ContextoServicos c;
    c.nucleo = nucleo.get();
    c.Grava_Marca = [this](int codigo, const QString& texto) { marcas.append({codigo, texto}); };
    c.Interrompe_Aula = [this] { ++paradas; };
    instalado = std::make_unique<ContextoInstalado>(c);
  }
  ContextoServicos& contexto() { return contextoServicos(); }

  std::unique_ptr<Nucleo> nucleo = std::make_unique<Nucleo>();
  QList<QPair<int, QString>> marcas;
  int paradas = 0;
  std::unique_ptr<ContextoInstalado> instalado;
};

}  // namespace tavelo::player::test

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
