#pragma once
// A record set: the rows of one query held in memory with their row keys, a
// current position, an optional filter and sort, and the pending edit of the
// current record. Writes go back to the database row by row with bound
// parameters. Positions: BOF before the first visible row, EOF after the last.
//
// Every operation that can fail answers a Fault (number 0 on success); the
// numbers are the ones the database object tells apart in its messages.
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "common/db/criteria.h"

namespace tavelo::db {

struct Fault {
  int number = 0;
  QString description;
  int engineCode = 0;  // the engine's own result code, when the engine failed
  explicit operator bool() const { return number != 0; }
};

// The fault numbers.
enum FaultNumber : int {
  kSubscript = 9,           // no such slot
  kNoCurrentRecord = 3021,  // at BOF or EOF, or the record was deleted
  kNotAllowed = 3219,       // operation not allowed in this context
  kReadOnly = 3251,         // the set cannot be written
  kNoField = 3265,          // no field of that name or number
  kWrongType = 3421,        // a value of the wrong type for the field (a text in a number field)
  kClosed = 3704,           // the set is not open
  kProvider = -2147467259,  // the engine refused (SQL error, constraint, busy ...)
};

// The fault of a field the set does not have.
inline Fault fieldNotFound(const QString& field) {
  return Fault{kNoField,
               QStringLiteral("O item não pode ser encontrado na coleção correspondente ao nome ou ao "
                              "número solicitado: ") +
                   field};
}

// Edit modes, as callers read them.
enum EditMode : int { kEditNone = 0, kEditInProgress = 1, kEditAdd = 2, kEditDelete = 4 };

// ADO-style field types, used by the copy members.
enum FieldType : int {
  kSmallInt = 2,
  kInteger = 3,
  kSingle = 4,
  kDouble = 5,
  kDate = 7,
  kBoolean = 11,
  kBinary = 205,
  kChar = 129,
  kVarWChar = 202,
  kLongVarWChar = 203,
};

struct Column {
  QString name;       // as callers read it ("TABLE.FIELD" for a name the set holds twice)
  QString baseTable;  // the table it comes from, empty for a computed column
  QString baseName;   // its name in that table
  int table = -1;     // index into the set's tables, -1 when not writable
  int type = kVarWChar;
  bool autoIncrement = false;  // filled by the database (INTEGER PRIMARY KEY)
};

class RecordSet : public QObject {
  Q_OBJECT
 public:
  RecordSet();
  ~RecordSet() override;

  // Runs the query (already in SQLite's dialect) with its bound values.
  // distinctRow: the query's leading DISTINCT stands for DISTINCTROW, so its
  // rows are rows of its tables, told apart by their keys.
  Fault open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, bool readOnly,
             bool distinctRow = false);
  // Reads the rows again; a pending edit is stored first (its fault, when it
  // cannot be, leaves the set as it was). A read that fails closes the set: it
  // then refuses like a set that did not open, never reads as an empty one,
  // and keeps its query, values, filter and sort, so that requery() reads it
  // again. A set that close() closed has nothing to read again.
  [[nodiscard]] Fault requery();
  void close();
  bool isOpen() const { return open_; }
  // The connection the set reads and writes through.
  const QSqlDatabase& database() const { return db_; }
  // Grows at every reading of the rows and every change stored or deleted
  // through the set: a transaction rolled back reads again the sets whose
  // rows it saw read or changed.
  int version() const { return version_; }
  // After a rollback: the pending edit is dropped, the rows are read again,
  // and the set stands on the record it stood on (by its keys), else on its
  // first. A read that fails closes the set, as requery's does.
  Fault rereadAfterRollback();
  bool readOnly() const { return readOnly_; }

  int fieldCount() const { return int(columns_.size()); }
  const Column& column(int i) const { return columns_[size_t(i)]; }
  // A field by name (ignoring case) or number; -1 when there is none.
  int fieldIndex(const QVariant& field) const;

  // Visible rows (after the filter).
  int recordCount() const { return int(view_.size()); }
  // A record being added, or one just deleted, is current: neither BOF nor EOF.
  bool bof() const { return editMode_ != kEditAdd && !onDeleted_ && (pos_ < 0 || view_.empty()); }
  bool eof() const {
    return editMode_ != kEditAdd && !onDeleted_ && (pos_ >= int(view_.size()) || view_.empty());
  }
  // 1-based; -2 at BOF, -3 at EOF, -1 when unknown.
  int absolutePosition() const;
  // The value of a field of the current record (the pending edit included).
  QVariant value(int field) const;
  // The value of a field of visible row r (0-based), for views.
  QVariant valueAt(int row, int field) const;
  // The key of the current record's row of the set's table t (0 before the
  // first or after the last record, on a new record, or for no such table):
  // the row it is in the database, whatever is changed in it meanwhile.
  qint64 currentKey(int t = 0) const;
  int bookmarkAt(int row) const;
  int rowOfBookmark(int bookmark) const;  // -1 when not visible

  int bookmark() const;  // 0 at BOF/EOF
  Fault setBookmark(int bookmark);
  // Moving off a record being edited or added stores it first, so a move
  // answers the fault of that store.
  Fault moveFirst();
  Fault moveLast();
  Fault moveNext();
  Fault movePrevious();
  Fault move(int count, int start);
  Fault setPosition(int viewIndex);  // -1 BOF, recordCount() EOF
  int position() const { return pos_; }

  // Finds the first visible row from `from` (a view index) forwards (or
  // backwards) that meets the criterion; moves there, or to EOF (BOF).
  bool find(const Criterion& c, int from, bool forwards = true);
  // Binds a criterion's field names to this set's fields.
  Fault bindCriterion(Criterion& c) const;
  Fault setFilter(const QString& criterion);
  Fault setFilter(std::shared_ptr<const Criterion> c);
  QString filter() const { return filterText_; }
  Fault setSort(const QString& sortList);
  QString sort() const { return sortText_; }

  int editMode() const;
  // A record being edited or added, not yet stored.
  bool hasPendingEdit() const { return editMode_ == kEditInProgress || editMode_ == kEditAdd; }
  // Stores a pending edit (nothing when there is none), as moving off it does.
  Fault storePending() { return leaveRecord(); }
  Fault addNew();
  Fault setValue(int field, const QVariant& v);
  // Sends the pending edit or new record. A change refused since the last
  // update or cancel (the set or the field cannot be written, a text that is
  // no number for a number field) is answered here instead, once, with the
  // record left pending, so that an update never succeeds while a change was
  // lost and the caller may still cancel what it began.
  Fault update();
  void cancelUpdate();  // drops the pending edit or new record
  // Whether the refusal update() would answer has already been shown.
  bool refusalReported() const { return refused_ && refusalReported_; }
  void markRefusalReported() { refusalReported_ = true; }
  // Deletes the current record in the database; a record another program
  // deleted already is answered kNoCurrentRecord.
  Fault deleteCurrent();
  Fault resync();  // reads the current record again

  int cacheSize = 10;

 signals:
  // The visible rows changed (requery, filter, sort, add, delete, edit stored).
  void rowsChanged();
  // The current record changed.
  void currentChanged();

 private:
  struct Row {
    int id = 0;  // the bookmark
    bool deleted = false;
  };
  struct Table {
    QString name;
  };
  // Rows are stored flat: cells_ holds fieldCount() values per row, keys_ one
  // row key per table per row.
  const QVariant* cells(int row) const { return cells_.constData() + size_t(row) * columns_.size(); }
  QVariant* cells(int row) { return cells_.data() + size_t(row) * columns_.size(); }
  bool rowVisible(int row) const;
  Fault leaveRecord();
  Fault storeEdit();
  Fault refuse(const Fault& f);
  Fault takeRefusal();
  void setPos(int p);
  void rebuildView(int keepBookmark);
  Fault readRowBack(QVariant* values, const qint64* keys, int table);
  Fault writeRow(std::vector<QVariant>& values, std::vector<qint64>& keys, bool insert,
                 const std::vector<bool>& changed);

  QSqlDatabase db_;
  QString sql_;
  QVariantList params_;
  bool open_ = false;
  bool readOnly_ = true;
  bool askedReadOnly_ = false;
  bool distinctRow_ = false;
  std::vector<Column> columns_;
  std::vector<Table> tables_;
  std::vector<Row> rows_;
  QList<QVariant> cells_;  // a QList grows by moving its bytes
  std::vector<qint64> keys_;
  std::vector<int> view_;  // indexes into rows_
  int pos_ = -1;
  int nextId_ = 1;
  int version_ = 0;
  std::shared_ptr<const Criterion> filter_;
  QString filterText_;
  QString sortText_;
  std::vector<std::pair<int, bool>> sortKeys_;  // field, descending
  // The pending edit: the values and keys of the current row, or of a new one.
  int editMode_ = kEditNone;
  std::vector<QVariant> editValues_;
  std::vector<qint64> editKeys_;
  std::vector<bool> changed_;
  Fault refused_;
  bool refusalReported_ = false;
  // The record just deleted stays readable until the next move.
  bool onDeleted_ = false;  // pos_ is then the record after it
  std::vector<QVariant> deletedValues_;
  int deletedId_ = 0;
};

}  // namespace tavelo::db
