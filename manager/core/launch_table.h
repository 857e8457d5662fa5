#pragma once
// The launch table: which program runs a lesson of each execution scheme
// (EX_Nome, compared exactly), by which whole caption its window is found,
// which executable of the suite starts it, how its window is placed and in
// which state field its handle is kept.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

#include "manager/core/state.h"

namespace tavelo::manager {

enum class Placement { Top, TopMost };

struct LaunchRow {
  QString exNome;      // "Ruvo", "Zudozir", "Frel", "Vudero", "Calculadora"
  QString caption;     // the program's main window
  QString executable;  // our executable's name
  Placement placement;
  qint32 ManagerState::*handle;
};

// Every row: the lesson programs the manager starts.
std::span<const LaunchRow> launchRows();

// The row of a scheme name; nullptr for "HTML" and for unknown names.
const LaunchRow* launchRow(const QString& exNome);

// The command that starts a lesson program: the stored program text with
// "{RUVO_EXE}" (exact case) replaced by the programs' folder, then " /cfg:" and
// the configuration file, " /Hook:", " /MT:" in authoring mode and " /video:"
// in video mode.
QString lessonCommand(const QString& exPrograma, const QString& ruvoExe, const QString& cfgFile, bool modoMT,
                      bool modoVideo);

// The command as the row's program gets it: the player's has "/cfg:" made
// "/cnf:" and the extra option behind; the drawing editor's gets " /al:", the
// pupil, a blank and the extra option; the others take it as it is.
QString programCommand(const LaunchRow& row, const QString& command, qint32 aluno, const QString& extra);

}  // namespace tavelo::manager
