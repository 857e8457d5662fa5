/*
 * Helpers over the named record sets of BD. They open or re-read a set by alias and hand back its
 * read failure, turn request fields into whole-number codes, and find or filter by typed field
 * values. They also scan a set once to collect or index its whole-number codes. valoresDe and
 * IndiceCodigo share setAndField and codeOf, which skip any record whose value is not a whole
 * number.
 */
#include "manager/core/catalog_sets.h"

#include <cmath>

#include "common/db/bd.h"
#include "common/db/criteria.h"
#include "common/lesson/lesson_numbers.h"

namespace tavelo::manager {

db::Lido<bool> conjunto(BD& bd, const QString& alias) {
  // A set present under the alias answers at once; only an absent one is read again through
  // Reabre.
  if (bd.ExisteAlias(alias) || bd.Reabre(alias)) return true;
  // Reabre answers false, quietly, for a name that names no set.
  const db::Fault falha = bd.FalhaDeLeitura(alias);
  // No recorded failure means the alias was never opened, which is answered as false rather than
  // as an error.
  if (!falha) return false;
  return falha;
}

// A never-opened set gives false without a failure, so the loop goes on past it; only the first
// set with a read failure stops it.
db::Fault conjuntos(BD& bd, std::initializer_list<QString> aliases) {
  for (const QString& alias : aliases)
    if (const auto c = conjunto(bd, alias); !c) return c.falha();
  return {};
}

bool temCatalogo(BD& bd) {
  // A set that did not open still names its slot: its failure is known.
  return bd.ExisteAlias(QStringLiteral("RSDisc")) || bd.FalhaDeLeitura(QStringLiteral("RSDisc"));
}

std::optional<qint32> codigoInteiro(const QString& field) {
  const auto v = lesson::wholeNumber(field);
  // wholeNumber may give a fraction: 2.5 is refused here, 7.0 passes and then goes through
  // toInt32, which answers none when it does not fit.
  if (!v || *v != std::floor(*v)) return std::nullopt;
  return lesson::toInt32(*v);
}

std::optional<QList<qint32>> codigosInteiros(const QString& text, const QString& sep, int count) {
  const QStringList fields = text.split(sep);
  // Fields past count are ignored: "3;4;x" cut at ";" with count 2 gives {3, 4}.
  if (fields.size() < count) return std::nullopt;
  QList<qint32> codes;
  for (int i = 0; i < count; ++i) {
    const auto c = codigoInteiro(fields[i]);
    if (!c) return std::nullopt;
    codes << *c;
  }
  return codes;
}

bool achaIgual(BD& bd, const QString& field, const QVariant& value, const QString& alias) {
  bd.findEqual(field, value, alias, 0, false);
  // The find's own result is not used; the end-of-file state after it tells whether a record
  // matched.
  return !bd.FimDeArquivo(alias);
}

void filtraIguais(BD& bd, const QString& alias, const QList<QPair<QString, QVariant>>& iguais) {
  db::RecordSet* rs = bd.GetRecordSet(alias);
  if (!rs) return;
  // An empty list clears the filter rather than building an empty conjunction.
  if (iguais.isEmpty()) {
    rs->setFilter(QString());
    return;
  }
  // Each pair becomes a typed equality criterion joined by allOf, so no value is ever pasted into
  // filter text.
  std::vector<std::shared_ptr<db::Criterion>> parts;
  for (const auto& [field, value] : iguais) parts.push_back(db::Criterion::equals(field, value));
  auto all = db::Criterion::allOf(parts);
  // bindCriterion is tried first; only when it answers false is the criterion set as the filter.
  if (rs->bindCriterion(*all)) return;
  rs->setFilter(std::shared_ptr<const db::Criterion>(all));
}

namespace {

// The field's number in the set, and the set; none when either is missing.
db::RecordSet* setAndField(BD& bd, const QString& alias, const QString& field, int& index) {
  // A missing alias and a fieldIndex of -1 both end as a null set, so callers test only the
  // pointer.
  db::RecordSet* rs = bd.ExisteAlias(alias) ? bd.GetRecordSet(alias) : nullptr;
  index = rs ? rs->fieldIndex(field) : -1;
  return index < 0 ? nullptr : rs;
}

std::optional<qint64> codeOf(const QVariant& v) {
  bool ok = false;
  // A value that converts as an integer is taken directly; otherwise a double without fraction,
  // such as 12.0, gives 12, while 12.5 or text is skipped.
  const qint64 c = v.toLongLong(&ok);
  if (ok) return c;
  const double d = v.toDouble(&ok);
  if (ok && d == std::floor(d)) return qint64(d);
  return std::nullopt;
}

}  // namespace

QSet<qint64> valoresDe(BD& bd, const QString& alias, const QString& field) {
  QSet<qint64> values;
  int index = -1;
  db::RecordSet* rs = setAndField(bd, alias, field, index);
  if (!rs) return values;
  for (int r = 0; r < rs->recordCount(); ++r)
    if (const auto c = codeOf(rs->valueAt(r, index))) values.insert(*c);
  return values;
}

IndiceCodigo::IndiceCodigo(BD& bd, const QString& alias, const QString& field) : bd_(bd), alias_(alias) {
  int index = -1;
  db::RecordSet* rs = setAndField(bd, alias, field, index);
  if (!rs) return;
  // Only the first row of each code is kept: codes 5, 7, 5 in rows 0, 1, 2 map 5 to 0 and 7 to 1.
  for (int r = 0; r < rs->recordCount(); ++r)
    if (const auto c = codeOf(rs->valueAt(r, index)); c && !first_.contains(*c)) first_.insert(*c, r);
}

bool IndiceCodigo::vaiPara(qint64 code) {
  const auto it = first_.constFind(code);
  if (it == first_.constEnd()) return false;
  // The set is looked up again by alias on each call, so a set that is no longer there answers
  // false.
  db::RecordSet* rs = bd_.GetRecordSet(alias_);
  return rs && !rs->setPosition(*it);
}

QString campoTexto(BD& bd, const QVariant& field, const QString& alias) {
  return bd.Campo(field, alias).toString();
}

QString todasAsLinhas(BD& bd, const QString& alias) {
  // An empty set answers "" before any move; otherwise the set is put on its first record before
  // the rows are read out.
  if (bd.NumeroTotalDeRegistros(alias) < 1) return QString();
  bd.MoveParaComecoDeArquivo(alias);
  return bd.RetornaRegistroString(0, alias, kTab, kCrLf);
}

}  // namespace tavelo::manager
