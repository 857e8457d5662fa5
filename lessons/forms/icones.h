#pragma once
// The runner's picture buttons and designed pictures, drawn by code.
#include <QPixmap>

namespace tavelo::lessons {

enum class Icone {
  Inicio,      // Image1: back to the first level
  Volta,       // Image2: one level back
  Historico,   // CmdFHist
  Desempenho,  // CmdDesempenho
  Ajuda,       // Command1
  Internet,    // CmdInternet
  Visualiza,   // Vizualiza
  Imprime,     // CmdImprimir
  Fecha,       // Fecha
  Estrela,     // FB(0), FB(1): the designed pictures beside the level options
  Historias,   // FB(2): the story button
};

// The picture at that size in pixels.
QPixmap icone(Icone qual, int lado);

}  // namespace tavelo::lessons
