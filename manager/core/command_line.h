#pragma once
// The manager's command-line options, read once at start. Every item of the
// line is read, whatever the blanks between items (a path with blanks stays
// whole in its value).
#include <QString>
#include <QtGlobal>

namespace tavelo::manager {

struct CommandOptions {
  bool cfgGiven = false;
  QString cfg;            // CFG: the configuration file (or folder) for Cfg.Init
  bool rotGiven = false;  // ROT: a script to run once the form has loaded
  qint32 rot = 0;
  bool cursoGiven = false;
  QString curso;          // CURSO
  bool form = false;      // FORM: show the main form
  bool aluGiven = false;  // ALU / ALUNO
  qint32 alu = 0;
  bool classeGiven = false;
  qint32 classe = 0;     // CLASSE
  bool video = false;    // VIDEO
  bool edita = false;    // "/EDITA" anywhere in the line
  bool mount = false;    // MOUNT / MNT: authoring mode and the choice mode
  bool elGiven = false;  // EL: EEG mode with its three fields
  QString el;
};

// Reads the options of a command line (the arguments joined by one blank).
// Unknown keys are ignored; a later item wins over an earlier one.
CommandOptions LeParametros(const QString& line);

// number(t) as a 32-bit integer: the leading number of t (blanks skipped, "."
// as decimal mark), rounded half to even; 0 when t does not start with a
// number or the value does not fit.
qint32 numero32(const QString& text);

// The same as a 16-bit integer (lesson codes).
qint16 numero16(const QString& text);

}  // namespace tavelo::manager
