/*
 * Small helpers over BD record sets: checking that the catalogue sets are open, parsing
 * whole-number codes from text, finding and filtering rows by equal fields, and reading a whole
 * set out as text.
 */
#include "manager/catalog_sets.h"

#include <cmath>

#include "common/db/bd.h"
#include "common/db/criteria.h"
#include "common/lesson/lesson_numbers.h"

namespace tavelo::kestal {

// True only when both "RSDisc" and "RSTudo" are open.
bool temCatalogo(BD& bd) { return bd.ExisteAlias(QStringLiteral("RSDisc")) && bd.ExisteAlias(QStringLiteral("RSTudo")); }

std::optional<qint32> codigoInteiro(const QString& field) {
  const auto v = lesson::wholeNumber(field);
  // A value with a fraction, such as "3.5", gives nothing rather than being cut down to 3.
  if (!v || *v != std::floor(*v)) return std::nullopt;
  return lesson::toInt32(*v);
}

// At least count fields are needed, and fields past count are ignored: "4;7;x" split on ";" with
// count 2 gives {4, 7}.
std::optional<QList<qint32>> codigosInteiros(const QString& text, const QString& sep, int count) {
  const QStringList fields = text.split(sep);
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
  // Success is read from the set's end-of-file state after the search, not from findEqual.
  return !bd.FimDeArquivo(alias);
}

void filtraIguais(BD& bd, const QString& alias, const QList<QPair<QString, QVariant>>& iguais) {
  db::RecordSet* rs = bd.GetRecordSet(alias);
  if (!rs) return;
  // An empty list clears the filter, which shows every row.
  if (iguais.isEmpty()) {
    rs->setFilter(QString());
    return;
  }
  std::vector<std::shared_ptr<db::Criterion>> parts;
  for (const auto& [field, value] : iguais) parts.push_back(db::Criterion::equals(field, value));
  auto all = db::Criterion::allOf(parts);
  // The criterion is bound first. Only when bindCriterion reports false is it set as a filter.
  if (rs->bindCriterion(*all)) return;
  rs->setFilter(std::shared_ptr<const db::Criterion>(all));
}

QString campoTexto(BD& bd, const QVariant& field, const QString& alias) {
  return bd.Campo(field, alias).toString();
}

QString todasAsLinhas(BD& bd, const QString& alias) {
  // A set with no rows gives an empty string. Otherwise the set is rewound and its records are
  // joined with kTab and kCrLf.
  if (bd.NumeroTotalDeRegistros(alias) < 1) return QString();
  bd.MoveParaComecoDeArquivo(alias);
  return bd.RetornaRegistroString(0, alias, kTab, kCrLf);
}

}  // namespace tavelo::kestal
