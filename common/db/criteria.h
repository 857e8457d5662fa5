#pragma once
// Criteria of finds and filters: "FIELD op value" conditions joined by AND/OR
// (with NOT and parentheses), op one of = <> < > <= >= LIKE, values quoted
// texts ('...' or "..."), numbers, #dates#, True/False or Null. They are parsed
// into typed conditions and evaluated in memory against a record's values, so a
// value never becomes SQL text. Texts compare in Portuguese order ignoring
// letter case, as the databases' text columns do; LIKE takes
// * and % for any run and ? and _ for one character.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace tavelo::db {

class Criterion {
 public:
  enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike, IsNull, IsNotNull, And, Or, Not, True };

  // Parses a criterion; null with a description in *error when it cannot be read.
  static std::shared_ptr<Criterion> parse(const QString& text, QString* error = nullptr);
  // One condition: field = value.
  static std::shared_ptr<Criterion> equals(const QString& field, const QVariant& value);
  // Every one of the conditions (any record when there are none).
  static std::shared_ptr<Criterion> allOf(const std::vector<std::shared_ptr<Criterion>>& parts);

  // Resolves the field names to field numbers; false (and the name in *missing)
  // when a field is unknown.
  bool bind(const std::function<int(const QString&)>& fieldIndex, QString* missing = nullptr);
  // Evaluates against a record: value(i) gives field i.
  bool test(const std::function<QVariant(int)>& value) const;

  // The field names it reads.
  QStringList fields() const;

  // Compares two values as the engine does: numbers as numbers, dates as
  // dates, texts in Portuguese order ignoring case (comparaNomes); nulls sort
  // first. <0, 0, >0.
  static int compare(const QVariant& a, const QVariant& b);
  // LIKE with * % ? _ wildcards (only % _ when jetWildcards is false), ignoring case.
  static bool like(const QString& text, const QString& pattern, bool jetWildcards = true);

 private:
  Op op_ = Op::True;
  QString field_;
  int index_ = -1;
  QVariant value_;
  std::vector<std::shared_ptr<Criterion>> kids_;
  friend class CriterionParser;
};

}  // namespace tavelo::db
