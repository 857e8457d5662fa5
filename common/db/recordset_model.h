#pragma once
// A Qt model fed from a record set: one row per visible record, one column per
// field, refreshed whenever the set's rows change (requery, filter, sort,
// add, delete). Qt::UserRole of any cell gives the record's bookmark, so a
// bound control finds its chosen record again through it.
#include <QAbstractTableModel>

#include <memory>

#include "common/db/recordset.h"

namespace tavelo::db {

class RecordSetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RecordSetModel(std::shared_ptr<RecordSet> rs, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  RecordSet* recordSet() const { return rs_.get(); }
  // The bookmark of a model row; 0 when there is none.
  int bookmark(int row) const;
  int rowOfBookmark(int bookmark) const;

 private:
  std::shared_ptr<RecordSet> rs_;
};

}  // namespace tavelo::db
