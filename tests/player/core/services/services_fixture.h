#pragma once
// A core state and hooks of the test's own, installed as the services' context:
// marks are collected in `marcas`, lesson stops counted in `paradas`.
#include <QDir>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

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

// Writes plain BMP figures of the given sizes into the folder (made when missing);
// false when one cannot be written.
inline bool criaFiguras(const QString& pasta, std::initializer_list<std::pair<const char*, QSize>> figuras) {
  QDir().mkpath(pasta);
  for (const auto& [nome, tamanho] : figuras) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::blue);
    if (!img.save(pasta + "/" + nome + ".bmp", "BMP")) return false;
  }
  return true;
}

}  // namespace tavelo::player::test

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
