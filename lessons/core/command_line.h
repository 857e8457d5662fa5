#pragma once
// The lesson runner's command line: the program's arguments joined by one
// blank, cut into items by the suite's command-line rule, keys compared in
// capitals, values taken as written.
#include <QString>

#include "lessons/core/state.h"

namespace tavelo::lessons {

// What the command line asked for beside the run state.
struct ParametrosSiltra {
  bool temCfg = false;  // a CFG item was given
  QString cfg;          // its value
  bool el = false;      // an EL item was given
};

// Applies the items of a command line to the run state, in order: ALU/AL the
// pupil, CLASSE/CLA/CL the class, CURSO the course, FILTRO the discipline
// filter, EL an empty filter; SOM, DM and DEMO are taken and do nothing, other
// keys are ignored. A value that is no number keeps the code it had.
ParametrosSiltra LeParametros(const QString& linha, EstadoSiltra& estado);

}  // namespace tavelo::lessons
