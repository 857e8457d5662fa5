/*
 * Holds the rows of one SQLite query in memory and writes edits back to the database one row at a
 * time. open() describes the query and, when it can, builds a keyed form of it whose first k
 * result columns are row keys. It reads every row flat into cells_ and keys_, then works out
 * column names, types and auto-increment flags. rebuildView() puts the visible rows, filtered and
 * sorted, into view_, and pos_ is always an index into view_. setValue() gathers a pending edit in
 * editValues_ and changed_; storeEdit(), reached from update() or from any move through
 * leaveRecord(), sends it through writeRow() inside a savepoint. deleteCurrent() keeps the deleted
 * record readable, with pos_ on the record after it, until the next move.
 */
#include "common/db/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include "common/db/engine.h"
#include "common/db/query_keys.h"

namespace tavelo::db {

namespace {

// Maps a declared column type to a FieldType by substring, and the first test that matches wins,
// so the order of the tests matters: "SMALLINT" is tested before "INT", "DATETIME" is a date,
// "BIGINT" is an integer, and an empty or unmatched declaration is text.
int typeOfDecl(const QString& decl) {
  const QString d = decl.toUpper();
  if (d.isEmpty()) return kVarWChar;
  if (d.contains(u"BOOL") || d.contains(u"BIT") || d.contains(u"YESNO") || d.contains(u"LOGICAL"))
    return kBoolean;
  if (d.contains(u"DATE") || d.contains(u"TIME")) return kDate;
  if (d.contains(u"SMALLINT") || d.contains(u"SHORT") || d.contains(u"BYTE")) return kSmallInt;
  // INT or COUNTER always gives an integer, but LONG gives one only without TEXT, so "LONGTEXT"
  // goes on to the memo test.
  if (d.contains(u"INT") || d.contains(u"COUNTER") || d.contains(u"LONG") && !d.contains(u"TEXT"))
    return kInteger;
  if (d.contains(u"SINGLE")) return kSingle;
  if (d.contains(u"REAL") || d.contains(u"DOUB") || d.contains(u"FLOA") || d.contains(u"NUM") ||
      d.contains(u"DEC") || d.contains(u"CURRENCY"))
    return kDouble;
  if (d.contains(u"BLOB") || d.contains(u"BINARY") || d.contains(u"IMAGE") || d.contains(u"OLE"))
    return kBinary;
  if (d.contains(u"MEMO") || d.contains(u"LONGTEXT") || d.contains(u"LONGCHAR")) return kLongVarWChar;
  return kVarWChar;
}

// Dates come back from storage as text. A date column's text is parsed as "yyyy-MM-dd HH:mm:ss",
// then as a bare "yyyy-MM-dd" at midnight. Text in neither form, and any value of another type, is
// returned unchanged.
QVariant fromStorage(const QVariant& v, int type) {
  if (type == kDate && v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (dt.isValid()) return QVariant(dt);
  }
  return v;
}

// An invalid QVariant and a typed null both count as null.
bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The value as the field keeps it: booleans -1/0, the empty text in a field
// that is not text becomes null (the engine would keep a text in a number).
QVariant toFieldValue(const QVariant& v, int type) {
  if (isNullValue(v)) return QVariant();
  // For a boolean field, a text is first read as a number ("0" is false, "2" is true). Otherwise
  // it is read as a word after trimming and upper-casing: TRUE, VERDADEIRO or SIM are true, and
  // any other word is false.
  if (type == kBoolean) {
    if (v.metaType().id() == QMetaType::QString) {
      const QString s = v.toString().trimmed().toUpper();
      if (s.isEmpty()) return QVariant();
      bool ok = false;
      const double d = s.toDouble(&ok);
      if (ok) return QVariant(d != 0 ? -1 : 0);
      return QVariant((s == u"TRUE" || s == u"VERDADEIRO" || s == u"SIM") ? -1 : 0);
    }
    // A value that is not text is true when it converts to true or to a non-zero number, and true
    // is stored as -1.
    return QVariant(v.toBool() || v.toDouble() != 0 ? -1 : 0);
  }
  // A bool given to a field of any other type is also stored as -1 or 0.
  if (v.metaType().id() == QMetaType::Bool) return QVariant(v.toBool() ? -1 : 0);
  if (type != kVarWChar && type != kLongVarWChar && type != kChar && type != kBinary &&
      v.metaType().id() == QMetaType::QString && v.toString().isEmpty())
    return QVariant();
  // A bare date given to a date field becomes a datetime at midnight, the same form fromStorage
  // produces.
  if (type == kDate && v.metaType().id() == QMetaType::QDate)
    return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
  return v;
}

bool isNumberField(int type) {
  return type == kSmallInt || type == kInteger || type == kSingle || type == kDouble;
}

// A text given to a number field as the number it holds (the engine would keep
// any other text as it is): "12", "12.5", or "12,5" with the decimal comma.
QVariant numberOfText(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  // Whole numbers stay integers: "12" gives 12 as a qlonglong. "12.5" is read as a double in the C
  // locale. "12,5" is read only by the Brazilian Portuguese locale, giving 12.5. An invalid
  // QVariant means no form matched.
  if (const qlonglong n = t.toLongLong(&ok); ok) return QVariant(n);
  if (const double d = t.toDouble(&ok); ok) return QVariant(d);
  if (const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok); ok) return QVariant(d);
  return QVariant();
}

// Quotes an identifier for SQL by doubling each double quote inside it, so a"b becomes "a""b".
QString quoteName(const QString& n) {
  QString s = n;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

}  // namespace

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;

Fault RecordSet::open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, bool readOnly,
                      bool distinctRow) {
  // close() clears sql_ and params_, and they are set again right after it. So an open that fails
  // below leaves the set closed but still holding its query, values and flags, and requery() can
  // read it again.
  close();
  askedReadOnly_ = readOnly;
  distinctRow_ = distinctRow;
  db_ = db;
  sql_ = sql;
  params_ = params;
  std::vector<ResultColumn> meta;
  // describe() gives the query's result columns with their tables, origin names and declared
  // types; if it fails, the open fails.
  if (Fault f = describe(db, sql, meta)) return f;

  // The distinct base tables of the result columns, ignoring case, in the order they first appear.
  QStringList tableNames;
  for (const auto& c : meta)
    if (!c.table.isEmpty() && !tableNames.contains(c.table, Qt::CaseInsensitive)) tableNames << c.table;
  // Each table is keyed by the name the query reaches it by (its alias, when it
  // has one). A table the FROM clause names twice, or not at all (through a
  // view or a subquery), is not keyed: its fields cannot be written.
  const std::vector<TableRef> refs = fromTables(sql);
  // For example, with FROM Cli c JOIN Ped p, table Cli is keyed by c. A Cli named twice, as in a
  // self join, has two refs and is left out. When fromTables finds no refs at all, each table is
  // keyed by its own name.
  QStringList keyedTables;
  QStringList keyRefs;
  for (const QString& t : tableNames) {
    QStringList found;
    for (const TableRef& r : refs)
      if (r.table.compare(t, Qt::CaseInsensitive) == 0) found << r.ref;
    if (refs.empty() || found.size() == 1) {
      keyedTables << t;
      keyRefs << (found.isEmpty() ? t : found.first());
    }
  }
  QString keyed;
  // The keyed form is built only when groupsRows() answers false and at least one table can be
  // keyed; otherwise k stays 0 and the set is read-only.
  if (!groupsRows(sql, distinctRow) && !keyedTables.isEmpty()) {
    keyed = withKeys(sql, keyRefs, distinctRow);
    std::vector<ResultColumn> probe;
    // A keyed query the engine does not take gives a set without keys (read
    // only); a database that fails to answer fails the open instead, or a
    // writable set would come back read-only.
    if (!keyed.isEmpty())
      if (Fault f = describe(db, keyed, probe)) {
        if (!refusedStatement(f)) return f;
        keyed.clear();
      }
  }
  // k is the number of key columns at the front of each result row: one per keyed table, or 0 when
  // the plain query is read.
  const int k = keyed.isEmpty() ? 0 : int(keyedTables.size());
  std::vector<ResultColumn> resultColumns;
  int rowCount = 0;
  // selectFlat reads all rows at once. cells_ gets the non-key values row after row and keys_ gets
  // k keys per row, so row r's cells start at r * fieldCount() and its keys at r * k.
  if (Fault f =
          selectFlat(db, keyed.isEmpty() ? sql : keyed, params, k, resultColumns, cells_, keys_, rowCount))
    return f;

  tables_.clear();
  if (k > 0)
    for (const QString& t : keyedTables) tables_.push_back(Table{t});
  // The set is writable only when the caller allowed writing and keys were read.
  readOnly_ = readOnly || k == 0;

  // Names as callers read them: a name the set holds twice becomes TABLE.FIELD.
  static const QRegularExpression dupSuffix(QStringLiteral("^(.*):\\d+$"));
  columns_.clear();
  QHash<QString, int> seen;
  for (size_t i = size_t(k); i < resultColumns.size(); ++i) {
    const ResultColumn& rc = resultColumns[i];
    Column c;
    c.name = rc.name;
    // A result name such as "Nome:1", whose part before the colon equals its origin name Nome, is
    // renamed Nome so the duplicate check below can qualify it.
    if (auto m = dupSuffix.match(rc.name);
        m.hasMatch() && !rc.origin.isEmpty() && m.captured(1).compare(rc.origin, Qt::CaseInsensitive) == 0)
      c.name = rc.origin;
    c.baseTable = rc.table;
    c.baseName = rc.origin;
    c.type = typeOfDecl(rc.declType);
    // Only a column of a keyed table gets a table index. Computed columns and columns of an
    // unkeyed table keep -1 and cannot be written.
    if (k > 0 && !rc.table.isEmpty()) {
      for (int t = 0; t < int(tables_.size()); ++t)
        if (tables_[size_t(t)].name.compare(rc.table, Qt::CaseInsensitive) == 0) c.table = t;
    }
    seen[c.name.toUpper()]++;
    columns_.push_back(c);
  }
  // Each name held more than once becomes TABLE.FIELD, so two ID columns from Cli and Ped become
  // Cli.ID and Ped.ID. A computed duplicate has no base table and keeps its name.
  for (auto& c : columns_)
    if (seen.value(c.name.toUpper()) > 1 && !c.baseTable.isEmpty()) c.name = c.baseTable + u'.' + c.baseName;
  const size_t nf = columns_.size();
  // A computed column takes its type from its first value.
  for (size_t ci = 0; ci < nf; ++ci) {
    // resultColumns is offset by k because its first k entries are keys. For example, an
    // expression with no declared type whose first non-null value is a LongLong becomes kInteger.
    // A column whose values are all null keeps the text type typeOfDecl gave it.
    if (!resultColumns[ci + size_t(k)].declType.isEmpty()) continue;
    for (int r = 0; r < rowCount; ++r) {
      const QVariant& v = cells_[qsizetype(size_t(r) * nf + ci)];
      if (isNullValue(v)) continue;
      const int id = v.metaType().id();
      columns_[ci].type = id == QMetaType::Int || id == QMetaType::LongLong ? kInteger
                          : id == QMetaType::Double                         ? kDouble
                          : id == QMetaType::QByteArray                     ? kBinary
                                                                            : kVarWChar;
      break;
    }
  }
  // A table's INTEGER PRIMARY KEY is filled by the database.
  for (int t = 0; t < int(tables_.size()); ++t) {
    Result info;
    if (Fault f = select(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(tables_[size_t(t)].name)),
                         {}, info)) {
      // A statement the engine refuses skips this table; any other failure fails the open.
      if (!refusedStatement(f)) return f;
      continue;
    }
    QString pk;
    int pks = 0;
    for (const auto& r : info.rows)
      if (r.size() > 5 && r[5].toInt() > 0) {
        ++pks;
        if (r[2].toString().compare(u"INTEGER", Qt::CaseInsensitive) == 0) pk = r[1].toString();
      }
    if (pks != 1 || pk.isEmpty()) continue;
    for (auto& c : columns_)
      if (c.table == t && c.baseName.compare(pk, Qt::CaseInsensitive) == 0) c.autoIncrement = true;
  }
  // Each date column's stored text is turned into a QDateTime before callers read it.
  for (size_t ci = 0; ci < nf; ++ci)
    if (columns_[ci].type == kDate)
      for (int r = 0; r < rowCount; ++r) {
        QVariant& v = cells_[qsizetype(size_t(r) * nf + ci)];
        v = fromStorage(v, kDate);
      }

  // Each row gets a fresh bookmark from nextId_, which close() never resets. So a bookmark taken
  // before a requery never names a row read after it.
  rows_.assign(size_t(rowCount), Row{});
  for (auto& r : rows_) r.id = nextId_++;
  open_ = true;
  // A new open starts with no filter and no sort; requery() puts its own filter and sort back
  // after calling open().
  filter_.reset();
  filterText_.clear();
  sortText_.clear();
  sortKeys_.clear();
  rebuildView(0);
  pos_ = view_.empty() ? -1 : 0;
  ++version_;
  emit rowsChanged();
  emit currentChanged();
  return {};
}

Fault RecordSet::rereadAfterRollback() {
  // The pending edit is dropped first, so requery's leaveRecord has nothing to store.
  cancelUpdate();
  // The record stood on, by the keys of its tables.
  std::vector<qint64> keys;
  // The current row's keys are copied before requery replaces rows_, keys_ and view_. At BOF, at
  // EOF, on a deleted record, or in a set with no tables, the list is empty and the set stays on
  // its first record.
  if (open_ && !onDeleted_ && !bof() && !eof()) {
    const size_t row = size_t(view_[size_t(pos_)]);
    keys.assign(keys_.begin() + ptrdiff_t(row * tables_.size()),
                keys_.begin() + ptrdiff_t((row + 1) * tables_.size()));
  }
  if (Fault f = requery()) return f;
  if (keys.empty()) return {};
  // The first visible row whose keys all match becomes current. When none match, requery's first
  // record stays current.
  for (int i = 0; i < int(view_.size()); ++i) {
    const size_t row = size_t(view_[size_t(i)]);
    if (std::equal(keys.begin(), keys.end(), keys_.begin() + ptrdiff_t(row * tables_.size()))) {
      setPos(i);
      break;
    }
  }
  return {};
}

Fault RecordSet::requery() {
  // Only a set with no query is refused here: one never opened, or one closed by close(). A set
  // whose open failed still has sql_.
  if (!open_ && sql_.isEmpty())
    return Fault{kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
  // Reading the set again must not lose a record being edited or added.
  if (open_)
    if (Fault f = leaveRecord()) return f;
  // The filter and the sort stay; the set stands on its first record.
  const QString filter = filterText_;
  const auto criterion = filter_;
  const QString sort = sortText_;
  // open() takes its arguments by reference and first calls close(), which clears sql_ and
  // params_. Passing the members themselves would hand it emptied values, so copies are passed.
  const QSqlDatabase db = db_;
  const QString sql = sql_;
  const QVariantList params = params_;
  if (Fault f = open(db, sql, params, askedReadOnly_, distinctRow_)) return f;
  filter_ = criterion;
  filterText_ = filter;
  // setSort() resolves the sort text again against the columns just read.
  if (!sort.isEmpty()) setSort(sort);
  // The view is rebuilt once the filter is put back, because open() built it without one.
  rebuildView(0);
  pos_ = view_.empty() ? -1 : 0;
  emit rowsChanged();
  emit currentChanged();
  return {};
}

// Keeps db_ and nextId_ but clears sql_, so requery() is refused afterwards.
void RecordSet::close() {
  const bool was = open_;
  open_ = false;
  sql_.clear();
  params_.clear();
  rows_.clear();
  cells_.clear();
  keys_.clear();
  view_.clear();
  columns_.clear();
  tables_.clear();
  pos_ = -1;
  editMode_ = kEditNone;
  refused_ = Fault{};
  onDeleted_ = false;
  // rowsChanged is emitted only when the set was open, so the close() inside open() on a closed
  // set is silent.
  if (was) emit rowsChanged();
}

// A numeric QVariant is a 0-based field number, giving -1 when out of range; any other value is
// trimmed and matched as a name, ignoring case.
int RecordSet::fieldIndex(const QVariant& field) const {
  const int id = field.metaType().id();
  if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double ||
      id == QMetaType::Short || id == QMetaType::UInt) {
    const int i = field.toInt();
    return i >= 0 && i < fieldCount() ? i : -1;
  }
  const QString name = field.toString().trimmed();
  for (int i = 0; i < fieldCount(); ++i)
    if (columns_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  // A dotted name finds its field by table and name; a bare name finds a
  // TABLE.FIELD column when only one field has that name.
  int found = -1;
  // For example, with columns Cli.ID and Ped.ID, "Ped.ID" matches by table and name, while a bare
  // "ID" matches both and gives -1.
  for (int i = 0; i < fieldCount(); ++i) {
    const Column& c = columns_[size_t(i)];
    if (c.baseName.isEmpty()) continue;
    if ((c.baseTable + u'.' + c.baseName).compare(name, Qt::CaseInsensitive) == 0) return i;
    if (c.baseName.compare(name, Qt::CaseInsensitive) == 0 && c.name.contains(u'.')) {
      if (found >= 0) return -1;
      found = i;
    }
  }
  return found;
}

int RecordSet::absolutePosition() const {
  if (view_.empty()) return -1;
  if (pos_ < 0) return -2;
  // Past the end while on a deleted record (the last one was deleted), the answer is one more than
  // the count: the 1-based position the deleted record held.
  if (pos_ >= int(view_.size())) return onDeleted_ ? int(view_.size()) + 1 : -3;
  return pos_ + 1;
}

// Reads in this order: the pending edit, then the record just deleted, then the stored row. BOF
// and EOF give an invalid QVariant.
QVariant RecordSet::value(int field) const {
  if (field < 0 || field >= fieldCount()) return QVariant();
  if (editMode_ != kEditNone) return editValues_[size_t(field)];
  if (onDeleted_) return deletedValues_[size_t(field)];
  if (bof() || eof()) return QVariant();
  return cells(view_[size_t(pos_)])[field];
}

qint64 RecordSet::currentKey(int t) const {
  // A new record has no key until it is stored, and a deleted one no longer has a row, so both
  // answer 0. Keys are laid out row * tables_.size() + t.
  if (t < 0 || t >= int(tables_.size()) || editMode_ == kEditAdd || onDeleted_ || bof() || eof()) return 0;
  return keys_[size_t(view_[size_t(pos_)]) * tables_.size() + size_t(t)];
}

QVariant RecordSet::valueAt(int row, int field) const {
  if (row < 0 || row >= int(view_.size()) || field < 0 || field >= fieldCount()) return QVariant();
  // Only the current row shows its pending edit. A record being added is not in the view yet, so
  // no row shows it.
  if (editMode_ == kEditInProgress && row == pos_) return editValues_[size_t(field)];
  return cells(view_[size_t(row)])[field];
}

// Bookmarks are Row ids starting at 1, so 0 can stand for no row.
int RecordSet::bookmarkAt(int row) const {
  if (row < 0 || row >= int(view_.size())) return 0;
  return rows_[size_t(view_[size_t(row)])].id;
}

// A linear search of the view, so a deleted or filtered-out row is not found.
int RecordSet::rowOfBookmark(int bookmark) const {
  for (int i = 0; i < int(view_.size()); ++i)
    if (rows_[size_t(view_[size_t(i)])].id == bookmark) return i;
  return -1;
}

int RecordSet::bookmark() const {
  if (editMode_ == kEditAdd) return 0;
  // A deleted record keeps answering its bookmark until the next move, though setBookmark() can no
  // longer find it.
  if (onDeleted_) return deletedId_;
  if (bof() || eof()) return 0;
  return rows_[size_t(view_[size_t(pos_)])].id;
}

void RecordSet::setPos(int p) {
  // changed is also true when pos_ stays the same but the set was on a deleted record, so leaving
  // that state still clears a refusal and signals.
  const bool changed = p != pos_ || onDeleted_;
  pos_ = p;
  onDeleted_ = false;
  if (changed) refused_ = Fault{};  // a refused change belongs to the record it was meant for
  if (changed) emit currentChanged();
}

// Every move stores the pending edit through this first; when the store fails, the move returns
// its fault and the set stays where it was.
Fault RecordSet::leaveRecord() { return storeEdit(); }

Fault RecordSet::setBookmark(int bookmark) {
  const int r = rowOfBookmark(bookmark);
  if (r < 0)
    return Fault{kNoCurrentRecord, QStringLiteral("O indicador não é válido ou o registro foi excluído.")};
  if (Fault f = leaveRecord()) return f;
  setPos(r);
  return {};
}

Fault RecordSet::moveFirst() {
  if (Fault f = leaveRecord()) return f;
  setPos(view_.empty() ? -1 : 0);
  return {};
}

Fault RecordSet::moveLast() {
  if (Fault f = leaveRecord()) return f;
  setPos(view_.empty() ? -1 : int(view_.size()) - 1);
  return {};
}

Fault RecordSet::moveNext() {
  if (Fault f = leaveRecord()) return f;
  // After a delete pos_ already holds the following record, so moveNext stays there and only
  // leaves the deleted state.
  if (onDeleted_) {
    setPos(pos_);
    return {};
  }
  if (eof())
    return Fault{kNoCurrentRecord,
                 QStringLiteral("Não há registro atual: o fim do conjunto já foi atingido.")};
  setPos(pos_ + 1);
  return {};
}

Fault RecordSet::movePrevious() {
  if (Fault f = leaveRecord()) return f;
  // From a deleted record, movePrevious goes to the record before it, at pos_ - 1.
  if (onDeleted_) {
    setPos(pos_ - 1);
    return {};
  }
  if (bof())
    return Fault{kNoCurrentRecord,
                 QStringLiteral("Não há registro atual: o começo do conjunto já foi atingido.")};
  setPos(pos_ - 1);
  return {};
}

Fault RecordSet::move(int count, int start) {
  if (Fault f = leaveRecord()) return f;
  // start 1 counts from the first record, 2 from the last, and any other value from pos_, though
  // only 0 is refused at BOF or EOF. For example, from a deleted record with pos_ 4, move(1, 0)
  // counts from 3 and lands on 4, the record after it. The target is clamped to -1 (BOF) or the
  // view size (EOF).
  int base = start == 1 ? 0 : start == 2 ? int(view_.size()) - 1 : pos_;
  if (start == 0 && (bof() || eof()) && !onDeleted_)
    return Fault{kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  if (start == 0 && onDeleted_) --base;
  const int target = base + count;
  setPos(std::clamp(target, -1, int(view_.size())));
  return {};
}

Fault RecordSet::setPosition(int viewIndex) {
  if (Fault f = leaveRecord()) return f;
  setPos(std::clamp(viewIndex, -1, int(view_.size())));
  return {};
}

Fault RecordSet::bindCriterion(Criterion& c) const {
  QString missing;
  // Each name in the criterion is resolved by fieldIndex, and the first one not found is reported
  // as kNoField.
  if (!c.bind([this](const QString& n) { return fieldIndex(n); }, &missing)) return fieldNotFound(missing);
  return {};
}

bool RecordSet::find(const Criterion& c, int from, bool forwards) {
  // The pending edit is stored first because the search tests stored cells; a failed store answers
  // false without moving. A from outside the view tests nothing and ends on EOF forwards, BOF
  // backwards.
  if (leaveRecord()) return false;
  const int n = int(view_.size());
  const int nf = fieldCount();
  for (int i = from; i >= 0 && i < n; i += forwards ? 1 : -1) {
    const QVariant* r = cells(view_[size_t(i)]);
    if (c.test([r, nf](int f) { return f >= 0 && f < nf ? r[f] : QVariant(); })) {
      setPos(i);
      return true;
    }
  }
  setPos(forwards ? n : -1);
  return false;
}

bool RecordSet::rowVisible(int row) const {
  // A row is hidden when it was deleted through the set or fails the filter. The filter sees an
  // invalid QVariant for a field number out of range.
  if (rows_[size_t(row)].deleted) return false;
  if (!filter_) return true;
  const QVariant* r = cells(row);
  const int nf = fieldCount();
  return filter_->test([r, nf](int f) { return f >= 0 && f < nf ? r[f] : QVariant(); });
}

// view_ holds visible row indexes in read order, then stable-sorted by each key in turn, so rows
// with equal keys keep their read order. keepBookmark > 0 puts pos_ on that bookmark's new index,
// or on the first record if it is no longer visible; 0 leaves pos_ for the caller to set.
void RecordSet::rebuildView(int keepBookmark) {
  view_.clear();
  view_.reserve(rows_.size());
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rowVisible(i)) view_.push_back(i);
  if (!sortKeys_.empty()) {
    std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
      for (const auto& [f, desc] : sortKeys_) {
        const int r = Criterion::compare(cells(a)[f], cells(b)[f]);
        if (r != 0) return desc ? r > 0 : r < 0;
      }
      return false;
    });
  }
  // The deleted-record state ends here; the deleted row stays out of the view through its flag.
  onDeleted_ = false;
  if (keepBookmark > 0) {
    const int r = rowOfBookmark(keepBookmark);
    pos_ = r >= 0 ? r : (view_.empty() ? -1 : 0);
  }
}

Fault RecordSet::setFilter(const QString& criterion) {
  // A blank criterion clears the filter. The text is parsed and bound before anything changes, so
  // an invalid one leaves the filter as it was. filterText_ is set after the overload runs,
  // because the overload clears it.
  if (criterion.trimmed().isEmpty()) return setFilter(std::shared_ptr<const Criterion>());
  QString error;
  auto c = Criterion::parse(criterion, &error);
  if (!c) return Fault{kProvider, QStringLiteral("Critério inválido: %1").arg(error)};
  if (Fault f = bindCriterion(*c)) return f;
  Fault f = setFilter(std::shared_ptr<const Criterion>(c));
  filterText_ = criterion;
  return f;
}

Fault RecordSet::setFilter(std::shared_ptr<const Criterion> c) {
  if (Fault f = leaveRecord()) return f;
  filter_ = std::move(c);
  filterText_.clear();
  rebuildView(0);
  pos_ = view_.empty() ? -1 : 0;
  emit rowsChanged();
  emit currentChanged();
  return {};
}

Fault RecordSet::setSort(const QString& sortList) {
  std::vector<std::pair<int, bool>> keys;
  // Each comma-separated part may end in ASC or DESC and may be wrapped in brackets; "[Nome] DESC,
  // ID" gives Nome descending, then ID ascending. Every part is resolved before anything changes,
  // so an unknown field leaves the sort as it was.
  for (const QString& part : sortList.split(u',', Qt::SkipEmptyParts)) {
    QString p = part.trimmed();
    bool desc = false;
    static const QRegularExpression dir(QStringLiteral("\\s+(ASC|DESC)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (auto m = dir.match(p); m.hasMatch()) {
      desc = m.captured(1).compare(u"DESC", Qt::CaseInsensitive) == 0;
      p = p.left(m.capturedStart()).trimmed();
    }
    if (p.startsWith(u'[') && p.endsWith(u']')) p = p.mid(1, p.size() - 2);
    const int f = fieldIndex(p);
    if (f < 0) return fieldNotFound(p);
    keys.emplace_back(f, desc);
  }
  if (Fault f = leaveRecord()) return f;
  // The current bookmark is kept across the re-sort. At BOF or EOF it is 0, and the set goes to
  // its first record.
  const int keep = bookmark();
  sortKeys_ = std::move(keys);
  sortText_ = sortList;
  rebuildView(keep);
  if (keep == 0) pos_ = view_.empty() ? -1 : 0;
  emit rowsChanged();
  emit currentChanged();
  return {};
}

int RecordSet::editMode() const {
  if (onDeleted_) return kEditDelete;
  return editMode_;
}

Fault RecordSet::addNew() {
  if (!open_)
    return Fault{kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
  // refuse() keeps the fault, so the update() that follows answers it too.
  if (readOnly_)
    return refuse(Fault{kReadOnly, QStringLiteral("O conjunto de registros é somente leitura.")});
  if (Fault f = leaveRecord()) return f;
  // The new record starts with all values null, all keys 0 and no field changed; it enters the
  // view only when storeEdit appends it.
  editValues_.assign(columns_.size(), QVariant());
  editKeys_.assign(tables_.size(), 0);
  changed_.assign(columns_.size(), false);
  editMode_ = kEditAdd;
  onDeleted_ = false;
  emit currentChanged();
  return {};
}

Fault RecordSet::setValue(int field, const QVariant& v) {
  if (!open_)
    return Fault{kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
  if (field < 0 || field >= fieldCount()) return fieldNotFound(QString::number(field));
  const Column& c = columns_[size_t(field)];
  if (readOnly_ || c.table < 0)
    return refuse(Fault{kReadOnly, QStringLiteral("O campo %1 não pode ser atualizado.").arg(c.name)});
  // For example, " 12,5 " given to a kDouble field passes toFieldValue as text and numberOfText
  // turns it into 12.5. "abc" is refused with kWrongType, while "" has already become null in
  // toFieldValue.
  QVariant valor = toFieldValue(v, c.type);
  if (isNumberField(c.type) && valor.metaType().id() == QMetaType::QString) {
    valor = numberOfText(valor.toString());
    if (!valor.isValid())
      return refuse(Fault{
          kWrongType,
          QStringLiteral("O campo %1 só guarda números: \"%2\" não é um número.").arg(c.name, v.toString())});
  }
  // The first change to a stored record copies its cells and keys into the pending edit; later
  // changes only overwrite one value and mark it changed.
  if (editMode_ == kEditNone) {
    if (onDeleted_ || bof() || eof())
      return Fault{kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
    const int row = view_[size_t(pos_)];
    editValues_.assign(cells(row), cells(row) + fieldCount());
    editKeys_.assign(keys_.begin() + ptrdiff_t(size_t(row) * tables_.size()),
                     keys_.begin() + ptrdiff_t(size_t(row + 1) * tables_.size()));
    changed_.assign(columns_.size(), false);
    editMode_ = kEditInProgress;
  }
  // The pending edit holds dates as QDateTime, as the read rows do.
  editValues_[size_t(field)] = fromStorage(valor, c.type);
  changed_[size_t(field)] = true;
  return {};
}

// Reads one table's columns of a row by rowid into values, at those fields' indexes. A table with
// no columns in the set reads nothing, and a row no longer in the table answers kNoCurrentRecord.
Fault RecordSet::readRowBack(QVariant* values, const qint64* keys, int table) {
  QStringList cols;
  std::vector<int> fields;
  for (int i = 0; i < fieldCount(); ++i)
    if (columns_[size_t(i)].table == table) {
      cols << quoteName(columns_[size_t(i)].baseName);
      fields.push_back(i);
    }
  if (cols.isEmpty()) return {};
  Result res;
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                          .arg(cols.join(u','), quoteName(tables_[size_t(table)].name));
  if (Fault f = select(db_, sql, {keys[table]}, res)) return f;
  if (res.rows.empty())
    return Fault{kNoCurrentRecord, QStringLiteral("O registro foi excluído por outro usuário.")};
  for (size_t j = 0; j < fields.size(); ++j)
    values[fields[j]] = fromStorage(res.rows[0][j], columns_[size_t(fields[j])].type);
  return {};
}

Fault RecordSet::writeRow(std::vector<QVariant>& values, std::vector<qint64>& keys, bool insert,
                          const std::vector<bool>& changed) {
  // Everything for one record runs inside savepoint tavelo_row, so all its tables' statements are
  // undone together when any of them fails; fail() rolls back to the savepoint, releases it and
  // ignores their own faults.
  if (Fault f = exec(db_, QStringLiteral("SAVEPOINT tavelo_row"))) return f;
  // The row's own failure is what the caller is told.
  auto fail = [&](Fault f) {
    (void)exec(db_, QStringLiteral("ROLLBACK TO tavelo_row"));
    (void)exec(db_, QStringLiteral("RELEASE tavelo_row"));
    return f;
  };
  // Only changed fields are written. A new record always inserts into table 0, with DEFAULT VALUES
  // when nothing changed, but skips later tables with no changed field. An update skips every
  // table with nothing changed.
  for (int t = 0; t < int(tables_.size()); ++t) {
    QStringList names;
    QVariantList bound;
    bool inTable = false;
    for (int i = 0; i < fieldCount(); ++i) {
      const Column& c = columns_[size_t(i)];
      if (c.table != t) continue;
      inTable = true;
      if (!changed[size_t(i)]) continue;
      names << quoteName(c.baseName);
      bound << toStorage(values[size_t(i)]);
    }
    if (!inTable) continue;
    const QString table = quoteName(tables_[size_t(t)].name);
    if (insert) {
      if (names.isEmpty() && t > 0) continue;
      QString sql;
      if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
      } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
      }
      qint64 key = 0;
      if (Fault f = exec(db_, sql, bound, &key)) return fail(f);
      // The key exec gives back for the insert becomes the row's key for the read back and later
      // updates.
      keys[size_t(t)] = key;
    } else {
      if (names.isEmpty()) continue;
      QString sets;
      for (const QString& n : names)
        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + n + QStringLiteral(" = ?");
      bound << keys[size_t(t)];
      int changes = 0;
      if (Fault f = exec(db_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets), bound,
                         nullptr, &changes))
        return fail(f);
      // An update by rowid must touch exactly one row; none means the row is gone.
      if (changes != 1)
        return fail(Fault{kProvider, QStringLiteral("Não foi possível localizar a linha para atualização.")});
    }
  }
  // Read back what the database filled in (keys, defaults). A row whose read
  // back fails is not stored: no caller acts on values never read. (A row that
  // its new key moved is no longer found under the old one: it keeps its values.)
  for (int t = 0; t < int(tables_.size()); ++t)
    if (keys[size_t(t)] != 0)
      if (Fault f = readRowBack(values.data(), keys.data(), t); f && f.number != kNoCurrentRecord)
        return fail(f);
  // Releasing merges the savepoint's changes into any enclosing transaction.
  if (Fault f = exec(db_, QStringLiteral("RELEASE tavelo_row"))) return fail(f);
  return {};
}

// Keeps the fault for update() to answer and marks it not yet shown.
Fault RecordSet::refuse(const Fault& f) {
  refused_ = f;
  refusalReported_ = false;
  return f;
}

Fault RecordSet::takeRefusal() {
  const Fault f = refused_;
  refused_ = Fault{};
  return f;
}

Fault RecordSet::update() {
  // A kept refusal is answered once and cleared, with the edit left pending, so the next update()
  // stores it.
  if (refused_) return takeRefusal();
  return storeEdit();
}

Fault RecordSet::storeEdit() {
  if (editMode_ == kEditNone) return {};
  // Copies are written, so a failed write leaves the pending edit untouched for another try or a
  // cancel. A new record is appended to rows_, cells_, keys_ and the end of the view, whatever the
  // filter or sort, and becomes current; an edited record's cells take the values read back.
  std::vector<QVariant> values = editValues_;
  std::vector<qint64> keys = editKeys_;
  if (Fault f = writeRow(values, keys, editMode_ == kEditAdd, changed_)) return f;
  if (editMode_ == kEditAdd) {
    rows_.push_back(Row{nextId_++, false});
    for (const QVariant& v : values) cells_.append(v);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    view_.push_back(int(rows_.size()) - 1);
    pos_ = int(view_.size()) - 1;
  } else {
    std::copy(values.begin(), values.end(), cells(view_[size_t(pos_)]));
  }
  ++version_;
  editMode_ = kEditNone;
  changed_.clear();
  emit rowsChanged();
  emit currentChanged();
  return {};
}

void RecordSet::cancelUpdate() {
  // A kept refusal is cleared even when no edit is pending.
  refused_ = Fault{};
  if (editMode_ == kEditNone) return;
  editMode_ = kEditNone;
  changed_.clear();
  emit currentChanged();
}

Fault RecordSet::deleteCurrent() {
  if (!open_)
    return Fault{kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
  // Deleting a record being added only drops it.
  if (editMode_ == kEditAdd) {
    cancelUpdate();
    return {};
  }
  if (onDeleted_ || bof() || eof()) return Fault{kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  if (readOnly_) return Fault{kReadOnly, QStringLiteral("O conjunto de registros é somente leitura.")};
  // A pending edit of the current record is dropped without being stored.
  editMode_ = kEditNone;
  const int row = view_[size_t(pos_)];
  // The record goes from the table of the set's first writable field.
  int table = -1;
  for (const auto& c : columns_)
    if (c.table >= 0) {
      table = c.table;
      break;
    }
  if (table < 0) return Fault{kReadOnly, QStringLiteral("O conjunto de registros é somente leitura.")};
  int changes = 0;
  if (Fault f = exec(
          db_, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(tables_[size_t(table)].name)),
          {keys_[size_t(row) * tables_.size() + size_t(table)]}, nullptr, &changes))
    return f;
  // With nothing deleted, rows_ and view_ stay as they were.
  if (changes == 0)
    return Fault{kNoCurrentRecord, QStringLiteral("O registro foi excluído por outro usuário.")};
  // The row stays in rows_ and cells_, flagged deleted. Its values are copied for value(), and it
  // leaves the view, so pos_ now names the record after it.
  rows_[size_t(row)].deleted = true;
  deletedValues_.assign(cells(row), cells(row) + fieldCount());
  deletedId_ = rows_[size_t(row)].id;
  view_.erase(view_.begin() + pos_);
  onDeleted_ = true;
  ++version_;
  emit rowsChanged();
  return {};
}

Fault RecordSet::resync() {
  // Reads the current row again from each keyed table straight into its cells; a fault on one
  // table stops the read, leaving earlier tables already refreshed.
  if (onDeleted_ || bof() || eof()) return Fault{kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  const int row = view_[size_t(pos_)];
  for (int t = 0; t < int(tables_.size()); ++t)
    if (Fault f = readRowBack(cells(row), keys_.data() + size_t(row) * tables_.size(), t)) return f;
  // A pending edit keeps its changed fields over the values read again.
  if (editMode_ == kEditInProgress) {
    for (size_t i = 0; i < changed_.size(); ++i)
      if (!changed_[i]) editValues_[i] = cells(row)[i];
  }
  ++version_;
  emit rowsChanged();
  return {};
}

}  // namespace tavelo::db
