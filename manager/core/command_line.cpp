/*
 * Reads the manager's start options from the items of its command line, turning numeric values
 * into bounded integers.
 */
#include "manager/core/command_line.h"

#include "common/lesson/lesson_numbers.h"
#include "common/util/cmdline.h"
#include "common/util/text_routines.h"

namespace tavelo::manager {
// Anything that is no number, or does not fit, gives 0: "12abc" gives 12, "x" gives 0, "70000" as
// 16 bits gives 0.
qint32 numero32(const QString& text) { return lesson::toInt32(leadingNumber(text)).value_or(0); }
qint16 numero16(const QString& text) { return lesson::toInt16(leadingNumber(text)).value_or(0); }

CommandOptions LeParametros(const QString& line) {
  CommandOptions o;
  for (const CommandItem& item : commandLineItems(line)) {
    // Keys are compared upper-cased, so /rot:5 and /ROT:5 are the same option; a later item
    // overwrites an earlier value.
    const QString key = item.key.toUpper();
    if (key == QLatin1String("CFG")) {
      o.cfgGiven = true;
      o.cfg = item.value;
    } else if (key == QLatin1String("ROT")) {
      o.rotGiven = true;
      o.rot = numero32(item.value);
    } else if (key == QLatin1String("CURSO")) {
      o.cursoGiven = true;
      o.curso = item.value;
    } else if (key == QLatin1String("FORM")) {
      // FORM, VIDEO, MOUNT and EDITA are switches: their values are ignored.
      o.form = true;
    } else if (key == QLatin1String("ALU") || key == QLatin1String("ALUNO")) {
      o.aluGiven = true;
      o.alu = numero32(item.value);
    } else if (key == QLatin1String("CLASSE")) {
      o.classeGiven = true;
      o.classe = numero32(item.value);
    } else if (key == QLatin1String("VIDEO")) {
      o.video = true;
    } else if (key == QLatin1String("EL")) {
      o.elGiven = true;
      o.el = item.value;
    } else if (key == QLatin1String("MOUNT") || key == QLatin1String("MNT")) {
      o.mount = true;
    } else if (key == QLatin1String("EDITA")) {
      // An item, not any "/EDITA" in the line: native paths hold folders like "/editora".
      o.edita = true;
    }
  }
  return o;
}

}  // namespace tavelo::manager
