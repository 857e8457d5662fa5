/*
 * Turns criterion texts such as "NOME LIKE 'A%' AND CODIGO >= 10" into trees of Criterion nodes
 * and tests them against a record's values. CriterionParser reads one token ahead into cur_ and
 * descends from expr (OR) through term (AND) and factor (NOT and parentheses) to condition (field,
 * operator, value). It keeps only the first error, and run then returns null with that message. A
 * tree must be bound to field indexes with bind before test, which fetches each value by the index
 * stored in its node. compare puts nulls first, then compares texts as names, integers exactly,
 * dates, numbers, and otherwise the values as text.
 */
#include "common/db/criteria.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include "common/db/dialect.h"
#include "common/util/ordem_nomes.h"

namespace tavelo::db {

namespace {

enum class Tok { End, Name, Text, Number, Date, Op, LParen, RParen, Word };

struct Token {
  Tok kind = Tok::End;
  QString text;  // names and words in capitals for words only
  QVariant value;
};

bool nameStart(QChar c) { return c.isLetter() || c == u'_'; }
// "." is a name character, so T.F reads as one name, the same one that [T].[F] gives.
bool nameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }

QDateTime isoToDateTime(const QString& iso) {
  QDateTime dt = QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // A date with no time gives midnight of that day.
  if (!dt.isValid()) dt = QDateTime(QDate::fromString(iso, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
  return dt;
}

// A value read as a number: numeric types, or a text that is wholly a number.
bool asNumber(const QVariant& v, double& out) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long: out = v.toDouble(); return true;
    // TRUE counts as -1 and FALSE as 0, as the parser reads those words.
    case QMetaType::Bool: out = v.toBool() ? -1 : 0; return true;
    case QMetaType::QString: {
      bool ok = false;
      // Blanks around the text are allowed: " 12 " is 12, while "12a" is not a number.
      out = v.toString().trimmed().toDouble(&ok);
      return ok;
    }
    default: return false;
  }
}

bool asDate(const QVariant& v, QDateTime& out) {
  if (v.metaType().id() == QMetaType::QDateTime) {
    out = v.toDateTime();
    return true;
  }
  if (v.metaType().id() == QMetaType::QDate) {
    out = QDateTime(v.toDate(), QTime(0, 0));
    return true;
  }
  if (v.metaType().id() == QMetaType::QString) {
    // An empty result from jetDateToIso means the text is not a date.
    const QString iso = jetDateToIso(v.toString());
    if (iso.isEmpty()) return false;
    out = isoToDateTime(iso);
    return out.isValid();
  }
  return false;
}

bool isDateValue(const QVariant& v) {
  return v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate;
}

}  // namespace

class CriterionParser {
 public:
  explicit CriterionParser(const QString& s) : s_(s) {}

  std::shared_ptr<Criterion> run(QString* error) {
    next();
    auto c = expr();
    // Text left after a whole expression is an error: "A=1 B" fails with "Texto inesperado: B".
    if (c && cur_.kind != Tok::End) fail(QStringLiteral("Texto inesperado: %1").arg(cur_.text));
    if (!error_.isEmpty()) {
      if (error) *error = error_;
      return nullptr;
    }
    return c;
  }

 private:
  void fail(const QString& e) {
    // Only the first error is kept: failures found while parsing goes on cannot replace it.
    if (error_.isEmpty()) error_ = e;
  }

  void next() {
    const int n = int(s_.size());
    while (i_ < n && s_[i_].isSpace()) ++i_;
    cur_ = Token{};
    if (i_ >= n) return;
    const QChar c = s_[i_];
    if (c == u'\'' || c == u'"') {
      QString t;
      // readQuoted gives the index after the closing quote, or -1 when there is none; the rest of
      // the text is then skipped.
      const int end = readQuoted(s_, i_, t);
      if (end < 0) fail(QStringLiteral("Texto sem aspas de fechamento"));
      cur_ = Token{Tok::Text, t, QVariant(t)};
      i_ = end < 0 ? n : end;
      return;
    }
    if (c == u'#') {
      const int j = s_.indexOf(u'#', i_ + 1);
      // The text between the two "#" goes to jetDateToIso; an empty result, or a missing second
      // "#", is a date error.
      const QString iso = j > i_ ? jetDateToIso(s_.mid(i_ + 1, j - i_ - 1)) : QString();
      if (iso.isEmpty()) {
        fail(QStringLiteral("Data inválida"));
        i_ = n;
        return;
      }
      cur_ = Token{Tok::Date, iso, QVariant(isoToDateTime(iso))};
      i_ = j + 1;
      return;
    }
    if (c == u'[') {
      const int j = s_.indexOf(u']', i_ + 1);
      if (j < 0) {
        fail(QStringLiteral("Nome sem colchete de fechamento"));
        i_ = n;
        return;
      }
      QString name = s_.mid(i_ + 1, j - i_ - 1);
      i_ = j + 1;
      while (i_ + 1 < n && s_[i_] == u'.' && s_[i_ + 1] == u'[') {  // [T].[F]
        const int k = s_.indexOf(u']', i_ + 2);
        if (k < 0) break;
        name += u'.' + s_.mid(i_ + 2, k - i_ - 2);
        i_ = k + 1;
      }
      cur_ = Token{Tok::Name, name, {}};
      return;
    }
    // A sign or "." followed by a digit or "." starts a number, so "-5" is one token, not an
    // operator and a number.
    if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i_ + 1 < n &&
                        (s_[i_ + 1].isDigit() || s_[i_ + 1] == u'.'))) {
      int j = i_ + 1;
      while (j < n && (s_[j].isDigit() || s_[j] == u'.')) ++j;
      if (j < n && (s_[j] == u'e' || s_[j] == u'E')) {
        int k = j + 1;
        if (k < n && (s_[k] == u'-' || s_[k] == u'+')) ++k;
        if (k < n && s_[k].isDigit()) {
          j = k;
          while (j < n && s_[j].isDigit()) ++j;
        }
      }
      const QString t = s_.mid(i_, j - i_);
      bool ok = false;
      const double d = t.toDouble(&ok);
      if (!ok) fail(QStringLiteral("Número inválido: %1").arg(t));
      const qint64 whole = qint64(d);
      cur_ = Token{Tok::Number, t,
                   (double(whole) == d && !t.contains(u'.')) ? QVariant(qlonglong(whole)) : QVariant(d)};
      i_ = j;
      // A letter right after a number is an error: "12AB" fails with "Número inválido: 12A".
      if (i_ < n && nameStart(s_[i_])) fail(QStringLiteral("Número inválido: %1").arg(t + s_[i_]));
      return;
    }
    if (nameStart(c)) {
      int j = i_;
      while (j < n && nameChar(s_[j])) ++j;
      const QString w = s_.mid(i_, j - i_);
      i_ = j;
      const QString up = w.toUpper();
      static const QStringList words = {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "TRUE", "FALSE"};
      // Reserved words are stored in capitals, so any case matches; other names keep their case.
      if (words.contains(up))
        cur_ = Token{Tok::Word, up, {}};
      else
        cur_ = Token{Tok::Name, w, {}};
      return;
    }
    if (c == u'(') {
      cur_ = Token{Tok::LParen, QStringLiteral("("), {}};
      ++i_;
      return;
    }
    if (c == u')') {
      cur_ = Token{Tok::RParen, QStringLiteral(")"), {}};
      ++i_;
      return;
    }
    // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
    for (const char* op : {"<>", "<=", ">=", "!=", "=", "<", ">"}) {
      const QString o = QString::fromLatin1(op);
      if (s_.mid(i_, o.size()) == o) {
        cur_ = Token{Tok::Op, o, {}};
        i_ += int(o.size());
        return;
      }
    }
    fail(QStringLiteral("Caractere inesperado: %1").arg(c));
    i_ = n;
  }

  bool word(const char* w) const { return cur_.kind == Tok::Word && cur_.text == QLatin1String(w); }

  std::shared_ptr<Criterion> node(Criterion::Op op) {
    auto c = std::make_shared<Criterion>();
    c->op_ = op;
    return c;
  }

  std::shared_ptr<Criterion> expr() {
    auto left = term();
    // AND binds tighter than OR and both group from the left: "A=1 OR B=2 AND C=3" gives Or(A=1,
    // And(B=2, C=3)).
    while (left && word("OR")) {
      next();
      auto right = term();
      if (!right) return nullptr;
      auto o = node(Criterion::Op::Or);
      o->kids_ = {left, right};
      left = o;
    }
    return left;
  }

  std::shared_ptr<Criterion> term() {
    auto left = factor();
    while (left && word("AND")) {
      next();
      auto right = factor();
      if (!right) return nullptr;
      auto o = node(Criterion::Op::And);
      o->kids_ = {left, right};
      left = o;
    }
    return left;
  }

  std::shared_ptr<Criterion> factor() {
    // Once an error is recorded no further node is built, so parsing unwinds at once.
    if (!error_.isEmpty()) return nullptr;
    if (word("NOT")) {
      next();
      auto inner = factor();
      if (!inner) return nullptr;
      auto o = node(Criterion::Op::Not);
      o->kids_ = {inner};
      return o;
    }
    if (cur_.kind == Tok::LParen) {
      next();
      auto inner = expr();
      if (!inner) return nullptr;
      if (cur_.kind != Tok::RParen) {
        fail(QStringLiteral("Falta fechar parênteses"));
        return nullptr;
      }
      next();
      return inner;
    }
    return condition();
  }

  bool value(QVariant& out) {
    switch (cur_.kind) {
      case Tok::Text:
      case Tok::Number:
      case Tok::Date:
        out = cur_.value;
        next();
        return true;
      case Tok::Word:
        // TRUE and FALSE become the integers -1 and 0.
        if (cur_.text == u"TRUE" || cur_.text == u"FALSE") {
          out = QVariant(cur_.text == u"TRUE" ? -1 : 0);
          next();
          return true;
        }
        [[fallthrough]];
      default:
        fail(cur_.kind == Tok::End ? QStringLiteral("Falta o valor do critério")
                                   : QStringLiteral("Valor inválido no critério: %1").arg(cur_.text));
        return false;
    }
  }

  std::shared_ptr<Criterion> condition() {
    if (cur_.kind != Tok::Name) {
      fail(cur_.kind == Tok::End ? QStringLiteral("Critério incompleto")
                                 : QStringLiteral("Nome de campo esperado: %1").arg(cur_.text));
      return nullptr;
    }
    const QString field = cur_.text;
    next();
    std::shared_ptr<Criterion> c;
    // Three forms follow a field name: IS [NOT] NULL, [NOT] LIKE value, and a comparison operator
    // with a value.
    if (word("IS")) {
      next();
      bool negate = false;
      if (word("NOT")) {
        negate = true;
        next();
      }
      if (!word("NULL")) {
        fail(QStringLiteral("NULL esperado"));
        return nullptr;
      }
      next();
      c = node(negate ? Criterion::Op::IsNotNull : Criterion::Op::IsNull);
    } else if (word("LIKE") || word("NOT")) {
      const bool negate = word("NOT");
      next();
      if (negate) {
        if (!word("LIKE")) {
          fail(QStringLiteral("LIKE esperado"));
          return nullptr;
        }
        next();
      }
      c = node(negate ? Criterion::Op::NotLike : Criterion::Op::Like);
      if (!value(c->value_)) return nullptr;
    } else if (cur_.kind == Tok::Op) {
      const QString o = cur_.text;
      next();
      c = node(o == u"="                  ? Criterion::Op::Eq
               : o == u"<>" || o == u"!=" ? Criterion::Op::Ne
               : o == u"<"                ? Criterion::Op::Lt
               : o == u">"                ? Criterion::Op::Gt
               : o == u"<="               ? Criterion::Op::Le
                                          : Criterion::Op::Ge);
      if (!value(c->value_)) return nullptr;
    } else {
      fail(QStringLiteral("Operador esperado depois de %1").arg(field));
      return nullptr;
    }
    // The field is set only once the whole condition has parsed.
    c->field_ = field;
    return c;
  }

  QString s_;
  int i_ = 0;
  Token cur_;
  QString error_;
};

std::shared_ptr<Criterion> Criterion::parse(const QString& text, QString* error) {
  return CriterionParser(text).run(error);
}

std::shared_ptr<Criterion> Criterion::equals(const QString& field, const QVariant& value) {
  auto c = std::make_shared<Criterion>();
  // A null or invalid value gives IS NULL, so equals never compares with a null.
  c->op_ = value.isValid() && !value.isNull() ? Op::Eq : Op::IsNull;
  c->field_ = field;
  c->value_ = value;
  return c;
}

std::shared_ptr<Criterion> Criterion::allOf(const std::vector<std::shared_ptr<Criterion>>& parts) {
  // Several parts chain to the left: three parts give And(And(p0, p1), p2), sharing the parts'
  // nodes.
  if (parts.empty()) return std::make_shared<Criterion>();
  std::shared_ptr<Criterion> all = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) {
    auto both = std::make_shared<Criterion>();
    both->op_ = Op::And;
    both->kids_ = {all, parts[i]};
    all = both;
  }
  return all;
}

bool Criterion::bind(const std::function<int(const QString&)>& fieldIndex, QString* missing) {
  if (!field_.isEmpty()) {
    // Each node with a field stores its index; the first name the lookup rejects is given back,
    // and binding stops there.
    index_ = fieldIndex(field_);
    if (index_ < 0) {
      if (missing) *missing = field_;
      return false;
    }
  }
  for (auto& k : kids_)
    if (!k->bind(fieldIndex, missing)) return false;
  return true;
}

QStringList Criterion::fields() const {
  QStringList out;
  // Names come in tree order, repeats kept.
  if (!field_.isEmpty()) out << field_;
  for (const auto& k : kids_) out << k->fields();
  return out;
}

int Criterion::compare(const QVariant& a, const QVariant& b) {
  const bool an = !a.isValid() || a.isNull();
  const bool bn = !b.isValid() || b.isNull();
  // Two nulls are equal, and a null sorts before any value.
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  // Text against text compares as text, whatever it holds.
  const int ta = a.metaType().id();
  const int tb = b.metaType().id();
  if (ta == QMetaType::QString && tb == QMetaType::QString)
    return comparaNomes(*static_cast<const QString*>(a.constData()),
                        *static_cast<const QString*>(b.constData()));
  if ((ta == QMetaType::Int || ta == QMetaType::LongLong) &&
      (tb == QMetaType::Int || tb == QMetaType::LongLong)) {
    const qlonglong x = a.toLongLong(), y = b.toLongLong();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (isDateValue(a) || isDateValue(b)) {
    QDateTime da, db;
    if (asDate(a, da) && asDate(b, db)) return da < db ? -1 : (db < da ? 1 : 0);
  }
  double x = 0, y = 0;
  // Numbers may come from texts here: "10" against the integer 9 gives 1.
  if (asNumber(a, x) && asNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  return comparaNomes(a.toString(), b.toString());
}

// "_" matches one character and "%" any run, with "?" and "*" too when jetWildcards is set,
// ignoring case. On a mismatch the match goes back to just after the last run and retries one text
// character further: "ABC" against "A%C" matches.
bool Criterion::like(const QString& text, const QString& pattern, bool jetWildcards) {
  // Iterative wildcard match with backtracking over the last run.
  const QString t = text.toCaseFolded();
  const QString p = pattern.toCaseFolded();
  const auto one = [jetWildcards](QChar c) { return c == u'_' || (jetWildcards && c == u'?'); };
  const auto run = [jetWildcards](QChar c) { return c == u'%' || (jetWildcards && c == u'*'); };
  qsizetype ti = 0, pi = 0, star = -1, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (one(p[pi]) || p[pi] == t[ti])) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && run(p[pi])) {
      star = pi++;
      mark = ti;
    } else if (star >= 0) {
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && run(p[pi])) ++pi;
  return pi == p.size();
}

bool Criterion::test(const std::function<QVariant(int)>& value) const {
  switch (op_) {
    case Op::True: return true;
    case Op::And: return kids_[0]->test(value) && kids_[1]->test(value);
    case Op::Or: return kids_[0]->test(value) || kids_[1]->test(value);
    case Op::Not: return !kids_[0]->test(value);
    default: break;
  }
  const QVariant v = value(index_);
  const bool isNull = !v.isValid() || v.isNull();
  switch (op_) {
    case Op::IsNull: return isNull;
    case Op::IsNotNull: return !isNull;
    default: break;
  }
  // A null value fails every other test, NOT LIKE and "<>" included; only IS NULL and IS NOT NULL
  // accept it.
  if (isNull) return false;
  if (op_ == Op::Like || op_ == Op::NotLike) {
    const bool m = like(v.toString(), value_.toString());
    return op_ == Op::Like ? m : !m;
  }
  const int r = compare(v, value_);
  switch (op_) {
    case Op::Eq: return r == 0;
    case Op::Ne: return r != 0;
    case Op::Lt: return r < 0;
    case Op::Gt: return r > 0;
    case Op::Le: return r <= 0;
    case Op::Ge: return r >= 0;
    default: return false;
  }
}

}  // namespace tavelo::db
