#pragma once
// A database that fails once, as a busy or locked one does, on a program's own
// connection: SQLite's authorizer denies the Nth statement, counted from when
// the failure is armed, that reads (or writes) a named table. The statement
// fails as the engine's own failures do ("not authorized"); the statements
// after it go through. Reads are SELECT statements (opening or re-reading a
// record set is two or three of them: one failing fails the read); writes are
// INSERT, UPDATE and DELETE statements.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace tavelo::test {

class TableFaults {
 public:
  // Watches the connection (a database object's: BD::Source()) until destroyed.
  explicit TableFaults(const QSqlDatabase& connection);
  ~TableFaults();
  TableFaults(const TableFaults&) = delete;
  TableFaults& operator=(const TableFaults&) = delete;

  // The nth statement from now that reads the table fails, and so do the
  // (times - 1) after it.
  void failRead(const QString& table, int nth = 1, int times = 1);
  void failWrite(const QString& table, int nth = 1, int times = 1);

  // Statements that read or wrote the table since the connection was watched.
  int reads(const QString& table) const;
  // Every read counted since the connection was watched, in order: the table
  // (in lower case) and its number among that table's reads.
  struct Read {
    QString table;
    int nth = 0;
  };
  QList<Read> readLog() const;
  int writes(const QString& table) const;
  // Every write counted, in order, as readLog.
  QList<Read> writeLog() const;
  // Statements that were made to fail so far.
  int failed() const;
  // A failure armed is still to come.
  bool armed() const;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace tavelo::test
