#pragma once
// A small installation for the manager's tests and benchmarks: a data folder
// with the configuration file, the lesson and pupils' databases (schema plus
// the rows a test adds), a system folder, a window registry folder and a
// programs' folder. Everything lives under one root folder that the caller owns.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

#include "tests/support/wait.h"

namespace tavelo::manager::test {

struct Installation {
  QString root;
  QString dataDir;    // RUVO.MDB and CADASTROS.MDB
  QString sysDir;     // TAVELO_SYSDIR
  QString runDir;     // TAVELO_RUNTIME_DIR
  QString binDir;     // RUVO_EXE: the programs the manager starts
  QString cfgFile;    // RUVO_CNF.TXT
  QString msgLog;     // TAVELO_MSGBOX_LOG of the programs started
  QString eletroDir;  // DIR_ELETRO, DIR_MARCAS and DIR_WINMAP of the EEG mode
  QString marcasDir;
  QString winmapDir;
  QString ruvoMdb() const { return dataDir + QStringLiteral("/RUVO.MDB"); }
  QString cadastrosMdb() const { return dataDir + QStringLiteral("/CADASTROS.MDB"); }
};

// Lays out the folders, the configuration file and both databases under root.
Installation makeInstallation(const QString& root);

// Runs statements on a database file (each with its own bound values when
// given); false with the first error in *error.
bool runSql(const QString& dbFile, const QStringList& statements, QString* error = nullptr);

// The rows of a query, each row's columns joined by TAB.
QStringList queryRows(const QString& dbFile, const QString& sql);

// A folder of the build: the environment setting (TAVELO_BIN_DIR,
// TAVELO_TEST_BIN_DIR), else the folder of this test program followed by fromTests.
QString buildFolder(const char* setting, const QString& fromTests);

// Lets events run until done() holds; false once ms have passed. Programs
// started by these tests may take long on a loaded machine, hence the bound.
inline bool waitFor(const std::function<bool()>& done, int ms = 60000) {
  return tavelo::test::waitFor(done, ms);
}

// The three-lesson fixture: figures, sounds, an animation, kinds with and
// without commands, lessons 101 to 106, script 40 (101, 102, 103), script 39
// (105), script 41 (104, whose scheme name is an unknown kind), script 50
// (110, an HTML lesson showing "pagina.htm", then 102).
QStringList lessonFixture();

}  // namespace tavelo::manager::test
