/*
 * Presents a shared RecordSet as a flat Qt table and keeps no copy of its own. Every count, cell
 * and header is read from the set at the moment a view asks for it. When the set emits
 * rowsChanged, the model resets as a whole, so views ask again for the counts and cells. Bookmarks
 * map rows to records and back.
 */
#include "common/db/recordset_model.h"

namespace tavelo::db {

RecordSetModel::RecordSetModel(std::shared_ptr<RecordSet> rs, QObject* parent)
    : QAbstractTableModel(parent), rs_(std::move(rs)) {
  // The model is the connection's context, so Qt drops the connection when the model is destroyed;
  // a full reset is used because the signal does not say which rows changed.
  connect(rs_.get(), &RecordSet::rowsChanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for children, and a flat table has none; a closed set reports no rows, so
  // views never read from it.
  return parent.isValid() || !rs_->isOpen() ? 0 : rs_->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !rs_->isOpen() ? 0 : rs_->fieldCount();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  // UserRole is answered before the role filter below, so the bookmark comes from any column of
  // the row.
  if (role == Qt::UserRole) return rs_->bookmarkAt(index.row());
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  const QVariant v = rs_->valueAt(index.row(), index.column());
  // This applies to both DisplayRole and EditRole: a value at exactly 00:00:00 shows as
  // dd/MM/yyyy, and any other time also shows HH:mm:ss.
  if (v.metaType().id() == QMetaType::QDateTime) {
    const QDateTime dt = v.toDateTime();
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  return v;
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal && section >= 0 && section < rs_->fieldCount())
    return rs_->column(section).name;
  // Row headers count from 1, so section 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QVariant();
}

int RecordSetModel::bookmark(int row) const { return rs_->bookmarkAt(row); }

int RecordSetModel::rowOfBookmark(int bookmark) const { return rs_->rowOfBookmark(bookmark); }

}  // namespace tavelo::db
