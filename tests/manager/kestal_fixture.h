#pragma once
// A small installation for the manager's tests and benchmarks: a data folder
// with the configuration file, the lesson and pupils' databases (schema plus
// the rows a test adds), a system folder, a window registry folder and a
// programs' folder. Everything lives under one root folder that the caller owns.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tavelo::kestal::test {

struct Installation {
  QString root;
  QString dataDir;   // RUVO.MDB and CADASTROS.MDB
  QString sysDir;    // TAVELO_SYSDIR
  QString runDir;    // TAVELO_RUNTIME_DIR
  QString binDir;    // RUVO_EXE: the programs the manager starts
  QString cfgFile;   // RUVO_CNF.TXT
  QString msgLog;    // TAVELO_MSGBOX_LOG of the programs started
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

// The three-lesson fixture: figures, sounds, an animation, kinds with and
// without commands, lessons 101 to 106, script 40 (101, 102, 103), script 39
// (105), script 41 (104, whose scheme name is an unknown kind), script 50
// (110, an HTML lesson showing "pagina.htm", then 102).
QStringList lessonFixture();

}  // namespace tavelo::kestal::test
