#pragma once
// The engine behind the database object, chosen here and nowhere else: a
// connection string of the Jet form ("Provider=...;Data Source=<path>")
// or a bare path opens the SQLite file at that path (mapped like every suite
// path) with a busy timeout and SQLite's rollback journal (journal_mode
// DELETE), on a local disk and through a network folder alike: WAL keeps its
// index in one machine's shared memory, so a file one program put in WAL
// would refuse (or corrupt) the machines that reach it through a share.
// No connection of the suite can put a file in WAL or write through it: a
// file found in WAL (an older version of the suite, another tool) is
// switched back when it opens, or at the statement that meets it (inside a
// transaction too), as soon as no other program holds it so; while one
// does, its statements are refused with heldInWalMessage. Every connection
// of the suite to a database file is opened here (the schema's upgrades and
// the demo's catalogue too). A missing file is created empty only when the
// caller asks for it. Queries are run here too, with their values bound, and
// come back with the origin of every column so that record sets can write
// rows back.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

#include "common/db/recordset.h"

namespace tavelo::db {

// Milliseconds a statement waits for another program's write lock.
constexpr int kBusyTimeoutMs = 30000;

// The file named by a connection string's "Data Source=" (or the whole text).
QString dataSourceOf(const QString& connectionString);

// How a file is opened: an existing one read-write, one created empty when
// missing, or an existing one read-only (nothing written, no write lock).
enum class OpenMode { Existing, Create, ReadOnly };

// Why a database is not used while another program holds it in WAL (an
// older version of the suite, another tool), and what to do: for a
// connection already open, which is used again once the file is let go
// (heldInWalMessage), and for one that could not be opened (AtOpen).
QString heldInWalMessage(const QString& path);
QString heldInWalAtOpenMessage(const QString& path);
// Whether a failure is that refusal.
bool heldInWal(const Fault& f);
// Why a statement or an opening failed, without what to do about it: a
// message that tells what happens next puts it after its own words.
QString faultCause(const Fault& f);

// Benchmarks measure the rollback journal beside WAL on a local disk: while
// on, connections opened for writing use WAL, as the suite once did there.
// No program turns it on.
void setWalForComparison(bool on);

// The engine refused a statement's text (a syntax error, a name it does not
// know), as opposed to failing to reach the data (busy, locked, a failed read).
bool refusedStatement(const Fault& f);

// Opens a connection under a unique Qt connection name.
[[nodiscard]] Fault openDatabase(const QString& connectionString, const QString& connectionName,
                                 OpenMode mode, QSqlDatabase& out);
void closeDatabase(const QString& connectionName);

struct ResultColumn {
  QString name;      // as the engine names it
  QString table;     // origin table, empty for computed columns
  QString origin;    // origin column name
  QString declType;  // declared type of the origin column
};

struct Result {
  std::vector<ResultColumn> columns;
  std::vector<std::vector<QVariant>> rows;
};

// Runs a query with its bound values (small reads: metadata, rows read back).
[[nodiscard]] Fault select(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                           Result& out);
// Runs a query and keeps its rows flat: the first keyCount columns of each row
// go to keys (as whole numbers), the others to cells.
[[nodiscard]] Fault selectFlat(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                               int keyCount, std::vector<ResultColumn>& columns, QList<QVariant>& cells,
                               std::vector<qint64>& keys, int& rows);
// Reads only the column metadata of a query.
[[nodiscard]] Fault describe(const QSqlDatabase& db, const QString& sql, std::vector<ResultColumn>& out);
// Runs a statement with its bound values.
[[nodiscard]] Fault exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
                         qint64* lastInsertId = nullptr, int* changes = nullptr);

// How long the connection's statements wait for another program's lock;
// false when the connection is not open.
bool setBusyTimeout(const QSqlDatabase& db, int ms);
// Whether the connection is inside a transaction (false when it is not open).
bool inTransaction(const QSqlDatabase& db);

// The value as it is bound: booleans -1/0, dates as ISO text.
QVariant toStorage(const QVariant& v);

}  // namespace tavelo::db
