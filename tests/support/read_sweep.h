#pragma once
// The sweep of an action's reads (or writes), as SQLite's fault loops make it:
// the action runs once fault-free while every read it makes is recorded
// (table and read number, on each watched connection); then, from a fresh
// start each time, once per recorded read with that one read failing. A read
// added to the program later is swept without a line of the test changing.
//
// After each failing run the databases must equal either the fault-free
// result or the state before the action (no row deleted, doubled or moved),
// and so must what else the action does (`effect`). When the action did not
// happen the user must have been told, and never with a word of success; the
// same action repeated with the database answering must then give the
// fault-free result.
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavelo::test {

// The tables of SQLite files, each one's rows as sorted texts ("file:table"
// names the table): the user's data, compared whole. The lessons' revisions
// (RV_RevisoesAula) count by the lessons that have one: their values are
// drawn anew at each write.
using DatabaseImage = QMap<QString, QStringList>;
DatabaseImage databaseImage(const QStringList& files);
// The tables and rows that differ, for a failure's message.
QString imageDifference(const DatabaseImage& expected, const DatabaseImage& got);

struct ReadSweep {
  // Makes the program and its data afresh; every run starts from it.
  std::function<void()> prepare;
  // The connections whose reads are swept (asked after prepare).
  std::function<QList<QSqlDatabase>()> connections;
  // The database files compared (asked after prepare).
  std::function<QStringList()> files;
  // The action, as the user (or the peer program) does it.
  std::function<void()> action;
  // Everything the user has been told so far (boxes, notices, status texts).
  std::function<QStringList()> told;
  // Optional: what else the action did so far, as one text (what was sent to
  // another program, what a window shows ...); compared like the databases.
  std::function<QString()> effect;
  // Optional: run after each failing run (and its repetition), to check the
  // program still answers.
  std::function<void()> stillRuns;
  // Words that must not be told by a run whose action did not happen ("Gravado").
  QStringList successWords;
  // Optional: reads left out of the sweep (table in lower case), for a read
  // that is retried in the background by design and tested apart.
  QStringList unswept;
};

struct SweptRead {
  int connection = 0;
  QString table;
  int nth = 0;
  bool failed = false;    // the armed read (or write) was reached
  bool happened = false;  // the action took place in spite of it
};

// Runs the sweep; each failure names the read that caused it. Answers the
// reads swept, so that a test can check it reached the ones it is about.
QList<SweptRead> sweepReads(const ReadSweep& s);
// The same sweep over the action's writes (INSERT, UPDATE and DELETE
// statements, each refused once, as a locked or full database refuses them):
// a write refused inside a change takes the whole change back. An action that
// writes nothing answers an empty list.
QList<SweptRead> sweepWrites(const ReadSweep& s);

}  // namespace tavelo::test
