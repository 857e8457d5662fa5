/*
 * Walks the command-line items in order and writes each recognised key into the run state or the
 * returned parameters, so a later item of the same key overwrites an earlier one. Keys are
 * compared in capitals after toUpper, so "alu" and "ALU" both reach the pupil branch.
 */
#include "lessons/core/command_line.h"

#include "common/util/cmdline.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

ParametrosSiltra LeParametros(const QString& linha, EstadoSiltra& estado) {
  ParametrosSiltra p;
  for (const CommandItem& item : commandLineItems(linha)) {
    const QString chave = item.key.toUpper();
    const QString& valor = item.value;
    if (chave == QLatin1String("CFG")) {
      p.temCfg = true;
      p.cfg = valor;
    } else if (chave == QLatin1String("ALU") || chave == QLatin1String("AL")) {
      // inteiro32 gives nothing for a value that is no number, so a value such as "abc" leaves the
      // pupil code as it was.
      if (const auto v = inteiro32(valor)) estado.aluno = *v;
    } else if (chave == QLatin1String("CLASSE") || chave == QLatin1String("CLA") ||
               chave == QLatin1String("CL")) {
      if (const auto v = inteiro32(valor)) estado.classe = *v;
    } else if (chave == QLatin1String("CURSO")) {
      estado.curso = valor;
    } else if (chave == QLatin1String("FILTRO")) {
      estado.filtro = valor;
    } else if (chave == QLatin1String("EL")) {
      // EL empties the filter whatever FILTRO said before it; a FILTRO that comes after it sets
      // the filter again.
      estado.filtro.clear();
      p.el = true;
    }
  }
  return p;
}

}  // namespace tavelo::lessons
