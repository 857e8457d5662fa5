/*
 * Counts, per table, the SQLite statements that read or write it on one Qt connection, and makes
 * chosen ones fail, through an authorizer callback SQLite calls while preparing each statement.
 * authorize sorts each callback into the statement kind held in State, and State::count tallies
 * each table once per statement, logs it and checks it against the armed failures; SQLITE_DENY
 * makes the prepare fail. failRead and failWrite turn a position relative to the current count
 * into an absolute one. The State outlives every callback because its address is the authorizer's
 * data pointer.
 */
#include "support/table_faults.h"

#include <QSet>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace tavelo::test {

struct TableFaults::State {
  struct Arm {
    QString table;
    bool write = false;
    int from = 0;  // the count at which statements start failing
    // Consecutive counts that fail from `from` on: with from 4 and times 2, counts 4 and 5 fail.
    int times = 1;
  };
  QSqlDatabase db;
  sqlite3* handle = nullptr;
  QHash<QString, int> reads;
  QHash<QString, int> writes;
  QList<TableFaults::Read> readLog;
  QList<TableFaults::Read> writeLog;
  QList<Arm> arms;
  int failed = 0;
  // The statement being prepared: the tables it was counted for.
  enum class Kind { Other, Read, Write } kind = Kind::Other;
  // Tables already counted for the current statement, so a table named twice in one SELECT counts
  // once.
  QSet<QString> seen;
  QSet<QString> columnsUpdated;

  void begin(Kind k) {
    kind = k;
    seen.clear();
    columnsUpdated.clear();
  }
  // Counts the statement for the table once; true when it must fail.
  bool count(const QString& table, bool write) {
    if (seen.contains(table)) return false;
    seen.insert(table);
    const int n = ++(write ? writes : reads)[table];
    (write ? writeLog : readLog).append({table, n});
    // Only the first matching arm fails the statement; an arm past its range is dropped, and one
    // at its last failing count is removed before failing, so armed() turns false once nothing is
    // left to fail.
    for (qsizetype i = 0; i < arms.size(); ++i) {
      Arm& a = arms[i];
      if (a.write != write || a.table != table || n < a.from) continue;
      if (n >= a.from + a.times) {
        // The decrement keeps the index on the arm that moved into this slot.
        arms.removeAt(i--);
        continue;
      }
      if (n == a.from + a.times - 1) arms.removeAt(i);
      ++failed;
      return true;
    }
    return false;
  }
};

namespace {

// Null unless the connection is open and its driver's handle is a sqlite3*; with null no
// authorizer is set and nothing is counted.
sqlite3* handleOf(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.data());
}

int authorize(void* data, int action, const char* a, const char* b, const char*, const char*) {
  auto* s = static_cast<TableFaults::State*>(data);
  using Kind = TableFaults::State::Kind;
  const QString table = QString::fromUtf8(a).toLower();
  switch (action) {
    case SQLITE_SELECT: s->begin(Kind::Read); return SQLITE_OK;
    case SQLITE_READ:
      // READ callbacks outside a SELECT are not reads; tables named sqlite_ are the engine's own.
      if (s->kind != Kind::Read || table.startsWith(QLatin1String("sqlite_"))) return SQLITE_OK;
      return s->count(table, false) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_DELETE:
      s->begin(Kind::Write);
      if (table.startsWith(QLatin1String("sqlite_"))) return SQLITE_OK;
      return s->count(table, true) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_UPDATE: {
      // One callback per column assigned: a column seen again is the next statement.
      const QString column = table + u'.' + QString::fromUtf8(b).toLower();
      if (s->kind != Kind::Write || s->columnsUpdated.contains(column)) s->begin(Kind::Write);
      s->columnsUpdated.insert(column);
      return s->count(table, true) ? SQLITE_DENY : SQLITE_OK;
    }
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_PRAGMA:
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_CREATE_TRIGGER:
    // These end the statement's kind, so later READ callbacks go uncounted until the next SELECT.
    case SQLITE_DROP_TRIGGER: s->begin(Kind::Other); return SQLITE_OK;
    default: return SQLITE_OK;
  }
}

}  // namespace

TableFaults::TableFaults(const QSqlDatabase& connection) : s_(std::make_unique<State>()) {
  s_->db = connection;
  s_->handle = handleOf(connection);
  if (s_->handle) sqlite3_set_authorizer(s_->handle, &authorize, s_.get());
}

TableFaults::~TableFaults() {
  // A connection closed meanwhile took its authorizer with it.
  if (s_->handle && handleOf(s_->db) == s_->handle) sqlite3_set_authorizer(s_->handle, nullptr, nullptr);
}

void TableFaults::failRead(const QString& table, int nth, int times) {
  const QString t = table.toLower();
  // With 3 reads counted and nth 1, `from` is 4: the next read fails.
  s_->arms.append({t, false, s_->reads.value(t) + nth, times});
}

void TableFaults::failWrite(const QString& table, int nth, int times) {
  const QString t = table.toLower();
  s_->arms.append({t, true, s_->writes.value(t) + nth, times});
}

int TableFaults::reads(const QString& table) const { return s_->reads.value(table.toLower()); }
int TableFaults::writes(const QString& table) const { return s_->writes.value(table.toLower()); }
QList<TableFaults::Read> TableFaults::readLog() const { return s_->readLog; }
QList<TableFaults::Read> TableFaults::writeLog() const { return s_->writeLog; }
int TableFaults::failed() const { return s_->failed; }
bool TableFaults::armed() const { return !s_->arms.isEmpty(); }

}  // namespace tavelo::test
