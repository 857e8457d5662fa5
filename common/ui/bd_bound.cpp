// Data-bound controls and pictures read from binary fields, record sets as text
// lists, and copying between sets.
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>

#include "common/db/bd.h"
#include "common/db/bd_p.h"
#include "common/db/recordset_model.h"
#include "common/util/msgbox.h"

namespace tavelo {

using db::Fault;
using db::isEmptyText;
using db::isEmptyValue;
using db::RecordSet;
using db::RecordSetModel;
using db::toText;

namespace {

// Column widths come in twips and are divided by this to give pixels, with the remainder dropped:
// 1500 gives 100 pixels, and 1510 also gives 100.
constexpr int kTwipsPerPixel = 15;

// Replaces a view's model by one fed from the set; a model this object made
// earlier goes with the view it was made for.
RecordSetModel* bindModel(QAbstractItemView* view, const std::shared_ptr<RecordSet>& rs) {
  // The old model is read before setModel replaces it, so it can still be released afterwards.
  auto* old = qobject_cast<RecordSetModel*>(view->model());
  // The new model is parented to the view, so it is destroyed with the view if nothing else
  // removes it first.
  auto* model = new RecordSetModel(rs, view);
  view->setModel(model);
  // Only a model parented to this view is deleted; a model owned elsewhere is left alone.
  // deleteLater defers the deletion until control returns to the event loop, after the view has
  // dropped it.
  if (old && old->parent() == view) old->deleteLater();
  return model;
}

// Null for a null view, and also for a model that is not a RecordSetModel.
RecordSetModel* modelOf(QAbstractItemView* view) {
  return view ? qobject_cast<RecordSetModel*>(view->model()) : nullptr;
}

// The chosen record of a bound control: its bookmark, or 0 when none is chosen.
int chosenBookmark(RecordSetModel* model, int row) { return model && row >= 0 ? model->bookmark(row) : 0; }

// The field a bound control lists: vCampo, or the set's first field when it
// is empty (the name is then written back).
int listedField(RecordSet* rs, QString& vCampo) {
  // vCampo is a reference, so the chosen name reaches the caller. A set with no fields leaves
  // vCampo empty, and that empty name is looked up as it stands.
  if (vCampo.isEmpty() && rs->fieldCount() > 0) vCampo = rs->column(0).name;
  return rs->fieldIndex(vCampo);
}

// Follows the current record of a set into a widget's user property.
class FieldBinding : public QObject {
 public:
  // The binding is parented to the widget and goes with it. Holding the shared set keeps that set
  // alive as long as the binding lives.
  FieldBinding(QWidget* widget, std::shared_ptr<RecordSet> rs, int field)
      : QObject(widget), widget_(widget), rs_(std::move(rs)), field_(field) {
    setObjectName(QStringLiteral("tavelo_db_binding"));
    connect(rs_.get(), &RecordSet::currentChanged, this, &FieldBinding::refresh);
    connect(rs_.get(), &RecordSet::rowsChanged, this, &FieldBinding::refresh);
    // Called once here so the widget shows the current record at once, not only after the set's
    // next change.
    refresh();
  }
  void refresh() {
    // The widget's user property, such as a line edit's text or a check box's state; a widget
    // without one is left untouched.
    const QMetaProperty p = widget_->metaObject()->userProperty();
    if (!p.isValid()) return;
    const QVariant v = rs_->value(field_);
    // A bool property gets the value's integer tested against zero (1 checks the box, 0 clears
    // it); any other property gets the value as text.
    p.write(widget_, p.metaType().id() == QMetaType::Bool ? QVariant(v.toInt() != 0) : QVariant(toText(v)));
  }

 private:
  QWidget* widget_;
  std::shared_ptr<RecordSet> rs_;
  int field_;
};

}  // namespace

// A missing set or a null grid both go to reportUntrapped; a width of zero or less leaves that
// column's width as it is.
void BD::Grid_Set(QTableView* Grid, const QVariant& Alias, qint32 col0Width, qint32 col1Width) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  if (!d->recordSet(slot, f) || !Grid) return reportUntrapped(Alias, f, QStringLiteral("Grid_Set"));
  bindModel(Grid, d->Tabelas[size_t(slot)]);
  if (col0Width > 0) Grid->setColumnWidth(0, col0Width / kTwipsPerPixel);
  if (col1Width > 0) Grid->setColumnWidth(1, col1Width / kTwipsPerPixel);
}

void BD::Grid_Zera(QTableView* Grid) {
  if (!Grid) return;
  auto* old = modelOf(Grid);
  // The view is detached first, so it never points at a model that is about to go.
  Grid->setModel(nullptr);
  if (old && old->parent() == Grid) old->deleteLater();
}

// The set a bound control's choice is read from. A control whose set has left
// its slot (its alias opened again, or closed) keeps to that set: its
// bookmarks mean nothing in the set that took the slot; once closed it
// answers nothing. A control filled from another alias that is still open is
// asked about the alias given, as ever.
static RecordSet* setOfControl(const BD::Impl& d, RecordSet* slotSet, RecordSetModel* model, Fault& f) {
  // With no bound model, or a model fed by this very slot's set, the slot's set answers.
  if (!model || model->recordSet() == slotSet) return slotSet;
  RecordSet* own = model->recordSet();
  // The control's set still sits in some slot (another alias that is open), so the alias given is
  // asked instead.
  for (const auto& inSlot : d.Tabelas)
    if (inSlot.get() == own) return slotSet;
  // The alias lookup's fault is cleared because the control's own set answers now; a closed one
  // yields null without a fault.
  f = Fault{};
  return own && own->isOpen() ? own : nullptr;
}

// The code of the chosen row of a bound list, grid or combo.
static QVariant chosenCode(const BD::Impl& d, RecordSet* rs, RecordSetModel* model, int row,
                           bool firstFieldOnly, Fault& f) {
  rs = setOfControl(d, rs, model, f);
  if (!rs) return QVariant();
  // An empty set has no code to give, so the result is a null value.
  if (rs->bof() && rs->eof()) return QVariant();
  // A set that stands past its end is brought to its first record before any value is read.
  if (rs->eof()) f = rs->moveFirst();
  if (f) return QVariant();
  const int mark = chosenBookmark(model, row);
  // Nothing chosen (no model, or row -1) gives 0 for an empty set, or else the first field of
  // whatever record is current.
  if (mark == 0) {
    if (rs->recordCount() < 1) return QVariant(0);
    return rs->value(0);
  }
  // setBookmark moves the set to the chosen record, and the set stays there after the call.
  if ((f = rs->setBookmark(mark))) return QVariant();
  const QVariant code = rs->value(0);
  if (firstFieldOnly) return code;
  const QVariant v = code.isNull() ? QVariant(QString("")) : code;
  // When contiguousLeadingNumber of the first field's text is zero or below, and a second field
  // exists, the second field is returned instead. A null code is tested as an empty string.
  if (db::contiguousLeadingNumber(v.toString()) <= 0 && rs->fieldCount() > 1) return rs->value(1);
  return code;
}

QVariant BD::Grid_Cod(QTableView* Grid, const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  QVariant v;
  // A grid bound to a set that has left its slot can still answer through its own model, even when
  // the alias no longer gives a set.
  if (Grid && (rs || modelOf(Grid)))
    v = chosenCode(*d, rs, modelOf(Grid), Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1,
                   false, f);
  // Called on every path with whatever fault is left, including an empty one.
  reportUntrapped(Alias, f, QStringLiteral("Grid_Cod"));
  return v;
}

void BD::Combo_Set(QComboBox* Combo, const QVariant& AliasDataSource, QString& vCampo,
                   const QVariant& vBoundColumn) {
  Q_UNUSED(vBoundColumn);
  const int slot = Resolve_Alias(AliasDataSource, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs || !Combo) return reportUntrapped(AliasDataSource, f, QStringLiteral("Combo_Set"));
  // An empty set leaves the combo's old model in place; only the choice and edit text below are
  // cleared.
  if (rs->recordCount() > 0) {
    const int field = listedField(rs, vCampo);
    if (field < 0)
      return reportUntrapped(AliasDataSource, db::fieldNotFound(vCampo), QStringLiteral("Combo_Set"));
    // The combo deletes a model it parents itself; a guard sees that.
    QPointer<RecordSetModel> old = qobject_cast<RecordSetModel*>(Combo->model());
    auto* model = new RecordSetModel(d->Tabelas[size_t(slot)], Combo);
    Combo->setModel(model);
    // The combo shows the listed field's column.
    Combo->setModelColumn(field);
    if (old && old->parent() == Combo) old->deleteLater();
  }
  // No row is chosen after binding, so Combo_Cod returns the current record's first field until
  // the user picks one.
  Combo->setCurrentIndex(-1);
  if (Combo->isEditable()) Combo->setEditText(QString());
}

void BD::Combo_Set(QComboBox* Combo, const QVariant& AliasDataSource, const QString& vCampo,
                   const QVariant& vBoundColumn) {
  // The name written back by the reference overload is dropped with this copy.
  QString copy = vCampo;
  Combo_Set(Combo, AliasDataSource, copy, vBoundColumn);
}

void BD::Combo_Zera(QComboBox* Combo) {
  if (!Combo) return;
  QPointer<RecordSetModel> old = qobject_cast<RecordSetModel*>(Combo->model());
  // An empty model parented to the combo takes the place of the bound one.
  Combo->setModel(new QStandardItemModel(Combo));
  if (old && old->parent() == Combo) old->deleteLater();
  Combo->setCurrentIndex(-1);
  if (Combo->isEditable()) Combo->setEditText(QString());
}

QVariant BD::Combo_Cod(QComboBox* Combo, const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, false), f);
  QVariant v;
  auto* model = Combo ? qobject_cast<RecordSetModel*>(Combo->model()) : nullptr;
  // Combos pass firstFieldOnly, so they never fall back to the second field. The alias is resolved
  // with false here, unlike the other readers.
  if (Combo && (rs || model)) v = chosenCode(*d, rs, model, Combo->currentIndex(), true, f);
  reportUntrapped(Alias, f, QStringLiteral("Combo_Cod"));
  return v;
}

void BD::List_Set(QListView* List, const QVariant& AliasDataSource, QString& vCampo,
                  const QVariant& vBoundColumn) {
  Q_UNUSED(vBoundColumn);
  const int slot = Resolve_Alias(AliasDataSource, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  // Unlike Combo_Set, the list is bound even when the set has no records.
  if (!rs || !List) return reportUntrapped(AliasDataSource, f, QStringLiteral("List_Set"));
  const int field = listedField(rs, vCampo);
  // The field is checked before binding, so an unknown name leaves the list's old model in place.
  if (field < 0)
    return reportUntrapped(AliasDataSource, db::fieldNotFound(vCampo), QStringLiteral("List_Set"));
  bindModel(List, d->Tabelas[size_t(slot)]);
  List->setModelColumn(field);
  // No row is chosen, so List_Cod reads the current record until the user picks a row.
  List->setCurrentIndex(QModelIndex());
}

void BD::List_Set(QListView* List, const QVariant& AliasDataSource, const QString& vCampo,
                  const QVariant& vBoundColumn) {
  // The copy takes the written-back field name and is then discarded.
  QString copy = vCampo;
  List_Set(List, AliasDataSource, copy, vBoundColumn);
}

void BD::List_Zera(QListView* List) {
  if (!List) return;
  auto* old = modelOf(List);
  List->setModel(nullptr);
  // The old model is released only after the view no longer refers to it.
  if (old && old->parent() == List) old->deleteLater();
}

QVariant BD::List_Cod(QListView* List, const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  QVariant v;
  if (List && (rs || modelOf(List)))
    v = chosenCode(*d, rs, modelOf(List), List->currentIndex().isValid() ? List->currentIndex().row() : -1,
                   false, f);
  reportUntrapped(Alias, f, QStringLiteral("List_Cod"));
  return v;
}

void BD::Obj_Set(QWidget* O, const QVariant& Alias, const QString& Campo) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs || !O) return reportUntrapped(Alias, f, QStringLiteral("Obj_Set"));
  // An empty set is a silent no-op: the widget keeps its value and any earlier binding.
  if (rs->recordCount() == 0) return;
  const int field = rs->fieldIndex(Campo);
  if (field < 0) return reportUntrapped(Alias, db::fieldNotFound(Campo), QStringLiteral("Obj_Set"));
  // The widget's earlier binding is removed first, so only one binding feeds it at a time;
  // deleting null does nothing.
  delete O->findChild<QObject*>(QStringLiteral("tavelo_db_binding"), Qt::FindDirectChildrenOnly);
  new FieldBinding(O, d->Tabelas[size_t(slot)], field);
}

void BD::CampoImagem(QWidget* pct, const QVariant& NomeCampo, const QVariant& Alias,
                     const QVariant& nvBookMark) {
  // No field name, or no table open, gives nothing and reports nothing.
  if (isEmptyValue(NomeCampo) || !d->TabelaAberta) return;
  const int slot = Resolve_Alias(Alias, true);
  // Each failure is reported with the field's name appended to the description.
  auto report = [&](const Fault& f) {
    Reporta_Erro(Alias, f.number,
                 f.description + kCrLf + QStringLiteral("Campo (") + toText(NomeCampo) + u')',
                 QStringLiteral("CampoImagem"));
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return report(f);
  // A set that stands before its start or past its end ends the call silently, even when a
  // bookmark is given.
  if (rs->bof() || rs->eof()) return;
  if (!isEmptyText(nvBookMark))
    if (Fault g = rs->setBookmark(nvBookMark.toInt())) return report(g);
  const int i = rs->fieldIndex(NomeCampo);
  if (i < 0) return report(noField(NomeCampo));
  const QByteArray bytes = rs->value(i).toByteArray();
  // Empty bytes or a null widget leave the picture as it was.
  if (bytes.isEmpty() || !pct) return;
  QPixmap pixmap;
  // The image format is taken from the bytes themselves; data that loads as no known format is
  // reported.
  if (!pixmap.loadFromData(bytes))
    return report(Fault{db::kProvider, QStringLiteral("Formato de imagem inválido")});
  pct->setProperty("pixmap", pixmap);
}

QString BD::lista(const QVariant& Alias, const QString& Campo, const QVariant& Deli, const QString& campos,
                  const QString& deli_campos) {
  // A missing set gives a null string, while an empty set gives an empty string; callers can tell
  // the two apart.
  RecordSet* rs = setOrReport(Alias, QStringLiteral("lista"));
  if (!rs) return QString();
  if (rs->bof() && rs->eof()) return QString("");
  const QString deli = Deli.toString();
  // Bookmark 0 stands for no current record; in that case the set is moved to recordCount after
  // the loop.
  const int mark = (!rs->bof() && !rs->eof()) ? rs->bookmark() : 0;
  auto fieldOf = [&](const QString& name) {
    // A name that begins with a digit is taken as a field position, so "2" selects the field at
    // index 2.
    if (!name.isEmpty() && name[0].isDigit()) return rs->fieldIndex(int(db::contiguousLeadingNumber(name)));
    return rs->fieldIndex(name);
  };
  const int first = Campo.isEmpty() ? -1 : fieldOf(Campo);
  const int second = campos.isEmpty() ? -1 : fieldOf(campos);
  // The second name is checked only when the first name is given; with no first name, campos is
  // ignored entirely.
  if ((!Campo.isEmpty() && first < 0) || (!campos.isEmpty() && !Campo.isEmpty() && second < 0)) {
    reportUntrapped(Alias, db::fieldNotFound(first < 0 ? Campo : campos), QStringLiteral("lista"));
    return QString();
  }
  QString out;
  for (int r = 0; r < rs->recordCount(); ++r) {
    if (Campo.isEmpty()) {
      // With no field named, every field of the record is followed by deli_campos. For fields x
      // and y, ";" and ",", two records give "x;y;,x2;y2;," before the chop.
      for (int i = 0; i < rs->fieldCount(); ++i) out += toText(rs->valueAt(r, i)) + deli_campos;
    } else if (campos.isEmpty()) {
      out += toText(rs->valueAt(r, first));
    } else {
      out += toText(rs->valueAt(r, first)) + deli_campos + toText(rs->valueAt(r, second));
    }
    out += deli;
  }
  // The set is left where it stood (at its end when it stood nowhere).
  if (mark)
    rs->setBookmark(mark);
  else
    rs->setPosition(rs->recordCount());
  // Only the trailing record delimiter is cut, so "A,B," becomes "A,B"; an empty deli cuts
  // nothing.
  if (!deli.isEmpty() && out.endsWith(deli)) out.chop(deli.size());
  return out;
}

// ---------------------------------------------------------------- copying

namespace {

// A value converted for the destination field; every type is copied.
QVariant copyValue(const QVariant& value, int type) {
  // A missing value becomes an empty string for the numeric and Boolean branches.
  const QVariant v = (!value.isValid() || value.isNull()) ? QVariant(QString("")) : value;
  switch (type) {
    case db::kSmallInt:
    case db::kInteger:
    case db::kSingle:
    case db::kDouble:
      // Only text is converted, to its leading number; a value that is already numeric passes
      // through unchanged.
      return v.metaType().id() == QMetaType::QString ? QVariant(db::contiguousLeadingNumber(v.toString()))
                                                     : v;
    case db::kBoolean:
      // "True" in any letter case, or any value whose number is not zero, gives true; "yes" and
      // "0" give false.
      return QVariant(v.toString().compare(u"True", Qt::CaseInsensitive) == 0 || v.toDouble() != 0);
    case db::kChar:
    case db::kVarWChar:
    // The original value is used here, not the empty-string replacement.
    case db::kLongVarWChar: return QVariant(toText(value));
    default: return (!value.isValid() || value.isNull()) ? QVariant() : value;
  }
}

}  // namespace

// A failure of the destination is reported under its alias, so that the
// reporter also cancels the destination's half-filled new record.
void BD::CopiaRegistro(const QVariant& AliasOrigem, const QVariant& AliasDestino) {
  Fault f;
  RecordSet* src = d->recordSet(Resolve_Alias(AliasOrigem, true), f);
  // The destination is looked up only when the source lookup raised no fault.
  RecordSet* dst = f ? nullptr : d->recordSet(Resolve_Alias(AliasDestino, true), f);
  // A source found without a destination means the fault belongs to the destination's alias.
  bool atDestination = src && !dst;
  if (src && dst && (src->bof() || src->eof()))
    f = Fault{db::kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  if (!f) {
    std::vector<QVariant> values;
    // The source's fields are read in full before the destination's new record is started.
    for (int i = 0; i < src->fieldCount(); ++i) values.push_back(src->value(i));
    atDestination = true;
    f = dst->addNew();
    // Fields are paired by position, up to the shorter of the two sets; the first fault stops the
    // filling.
    for (int i = 0; !f && i < int(values.size()) && i < dst->fieldCount(); ++i) {
      const db::Column& c = dst->column(i);
      if (c.autoIncrement || c.table < 0) continue;  // filled by the database
      f = dst->setValue(i, copyValue(values[size_t(i)], c.type));
    }
    // update is called only when every value was set without a fault.
    if (!f) f = dst->update();
  }
  if (f)
    Reporta_Erro(atDestination ? AliasDestino : AliasOrigem, f.number, f.description,
                 QStringLiteral("CopiaRegistro"));
}

void BD::CopiaTabela(const QVariant& AliasOrigem, const QVariant& AliasDestino, bool AutoIncremental) {
  Fault f;
  RecordSet* src = d->recordSet(Resolve_Alias(AliasOrigem, true), f);
  RecordSet* dst = f ? nullptr : d->recordSet(Resolve_Alias(AliasDestino, true), f);
  bool atDestination = src && !dst;
  // Copying starts from the source's current record and runs to its end, so the records before it
  // are not copied. On success the source is left past its end.
  while (!f && !src->eof()) {
    atDestination = false;
    // A source that stands before its start is moved to its first record, and the loop checks
    // again.
    if (src->bof()) {
      f = src->moveFirst();
      continue;
    }
    std::vector<QVariant> values;
    for (int i = 0; i < src->fieldCount(); ++i) values.push_back(src->value(i));
    atDestination = true;
    f = dst->addNew();
    for (int i = 0; !f && i < int(values.size()) && i < dst->fieldCount(); ++i) {
      // With AutoIncremental, field 0 of each new record is left for the database. Unlike
      // CopiaRegistro, no column flags are checked.
      if (AutoIncremental && i == 0) continue;
      f = dst->setValue(i, copyValue(values[size_t(i)], dst->column(i).type));
    }
    if (!f) f = dst->update();
    // The first fault ends the whole copy; the records already updated stay in the destination.
    if (f) break;
    // A fault from moving the source belongs to the source's alias.
    atDestination = false;
    f = src->moveNext();
  }
  if (f)
    Reporta_Erro(atDestination ? AliasDestino : AliasOrigem, f.number, f.description,
                 QStringLiteral("CopiaTabela"));
}

}  // namespace tavelo
