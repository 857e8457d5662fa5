/*
 * Reads a query's text as a flat list of tokens and answers from it the questions of query_keys.h.
 * tokenize drops whitespace and comments and tags each token with its parenthesis depth, so every
 * scan can tell the top-level query (depth 0) from subqueries. fromTables finds the top-level FROM
 * and hands the tokens to parseList. parseList alternates parseItem, for each table or
 * parenthesised join, with skipConstraint, for its ON or USING, collecting table and reference
 * names. groupsRows and withKeys look only at top-level words, and isDistinctRow matches the Jet
 * text with a regular expression.
 */
#include "common/db/query_keys.h"

#include <QRegularExpression>

namespace tavelo::db {

namespace {

enum class Kind { Word, Name, Text, Symbol };

// A token of the query: a word (keyword or bare name), a quoted name, a quoted
// text or one symbol, with its parenthesis depth ("(" and ")" carry the depth
// outside them) and where it ends in the query.
struct Token {
  Kind kind;
  QString text;
  // Index just past the token in the query; withKeys splices its keys in at this point.
  int end = 0;
  int depth = 0;
};

// Digits are word characters, so a number is read as a Word token too.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Reads a text quoted by q starting at s[i], a doubled q standing for one.
int readQuotedText(const QString& s, int i, QChar q, QString& inner) {
  const int n = int(s.size());
  for (int j = i + 1; j < n; ++j) {
    if (s[j] != q) {
      inner += s[j];
    } else if (j + 1 < n && s[j + 1] == q) {
      // A doubled quote adds one quote and skips the second: 'it''s' gives it's.
      inner += q;
      ++j;
    } else {
      return j + 1;
    }
  }
  // With no closing quote, the rest of the query is the text.
  return n;
}

std::vector<Token> tokenize(const QString& s) {
  std::vector<Token> out;
  const int n = int(s.size());
  int depth = 0;
  for (int i = 0; i < n;) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
      const int e = int(s.indexOf(u'\n', i));
      i = e < 0 ? n : e + 1;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const int e = int(s.indexOf(QStringLiteral("*/"), i + 2));
      i = e < 0 ? n : e + 2;
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      QString inner;
      const int e = readQuotedText(s, i, c, inner);
      // Single quotes make a text; double quotes and backquotes make a quoted name.
      out.push_back({c == u'\'' ? Kind::Text : Kind::Name, inner, e, depth});
      i = e;
    } else if (c == u'[') {
      // A bracketed name ends at the first ], with no doubling.
      const int e = int(s.indexOf(u']', i + 1));
      const int end = e < 0 ? n : e + 1;
      out.push_back({Kind::Name, s.mid(i + 1, end - i - 2), end, depth});
      i = end;
    } else if (isWordChar(c)) {
      int j = i;
      while (j < n && isWordChar(s[j])) ++j;
      out.push_back({Kind::Word, s.mid(i, j - i), j, depth});
      i = j;
    } else if (c == u'(') {
      // The post-increment here and the pre-decrement below give both parentheses the outer depth:
      // in "(a)" at depth 0, "(" and ")" carry 0 and a carries 1.
      out.push_back({Kind::Symbol, QString(c), i + 1, depth++});
      ++i;
    } else if (c == u')') {
      out.push_back({Kind::Symbol, QString(c), i + 1, --depth});
      ++i;
    } else {
      out.push_back({Kind::Symbol, QString(c), i + 1, depth});
      ++i;
    }
  }
  return out;
}

bool isWord(const std::vector<Token>& t, size_t i, const char* word) {
  return i < t.size() && t[i].kind == Kind::Word &&
         t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const std::vector<Token>& t, size_t i, char symbol) {
  return i < t.size() && t[i].kind == Kind::Symbol && t[i].text == QLatin1Char(symbol);
}

bool isOneOf(const std::vector<Token>& t, size_t i, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (isWord(t, i, w)) return true;
  return false;
}

bool isJoinWord(const std::vector<Token>& t, size_t i) {
  return isOneOf(t, i, {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER"});
}

// Words that end a FROM clause.
bool isEndWord(const std::vector<Token>& t, size_t i) {
  return isOneOf(t, i,
                 {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "UNION", "INTERSECT", "EXCEPT", "WINDOW"});
}

// Words that may follow a table but are not its alias.
bool isReserved(const std::vector<Token>& t, size_t i) {
  return isJoinWord(t, i) || isEndWord(t, i) || isOneOf(t, i, {"ON", "USING", "INDEXED", "NOT", "AS"});
}

bool isNameToken(const std::vector<Token>& t, size_t i) {
  // A quoted name is always a name. A bare word is one only when not reserved, so WHERE after a
  // table is never its alias, while a quoted "Where" could be.
  return i < t.size() && (t[i].kind == Kind::Name || (t[i].kind == Kind::Word && !isReserved(t, i)));
}

// Moves i past the ")" that closes the "(" at t[i].
void skipParentheses(const std::vector<Token>& t, size_t& i) {
  // The matching ")" carries the same depth as its "(", so the first ")" back at that depth closes
  // it; with none, i ends past the last token.
  const int depth = t[i].depth;
  for (++i; i < t.size(); ++i)
    if (isSymbol(t, i, ')') && t[i].depth == depth) {
      ++i;
      return;
    }
}

void skipAlias(const std::vector<Token>& t, size_t& i) {
  if (isWord(t, i, "AS"))
    i += 2;
  else if (isNameToken(t, i))
    ++i;
}

void parseList(const std::vector<Token>& t, size_t& i, int depth, std::vector<TableRef>& out);

void parseItem(const std::vector<Token>& t, size_t& i, int depth, std::vector<TableRef>& out) {
  if (isSymbol(t, i, '(')) {
    if (isOneOf(t, i + 1, {"SELECT", "WITH", "VALUES"})) {
      skipParentheses(t, i);  // a subquery: its rows are not rows of a table here
    } else {
      ++i;
      // A parenthesised join list is read one level deeper, and its tables are entries like any
      // others; an alias after its ")" names none of them.
      parseList(t, i, depth + 1, out);
      if (isSymbol(t, i, ')')) ++i;
    }
    skipAlias(t, i);
    return;
  }
  // A symbol, a text or a reserved word gives no entry and leaves i where it is, for parseList to
  // decide.
  if (!isNameToken(t, i)) return;
  QString name = t[i++].text;
  if (isSymbol(t, i, '.') && isNameToken(t, i + 1)) {  // schema.table
    // Only the table's name is kept: main.Alunos gives Alunos.
    name = t[i + 1].text;
    i += 2;
  }
  if (isSymbol(t, i, '(')) {  // a table-valued function
    skipParentheses(t, i);
    skipAlias(t, i);
    return;
  }
  // The ref is the alias when one follows, else the name: "Alunos AS a" and "Alunos a" give
  // {Alunos, a}, while "Alunos WHERE" gives {Alunos, Alunos}.
  QString ref = name;
  if (isWord(t, i, "AS") && i + 1 < t.size()) {
    ref = t[i + 1].text;
    i += 2;
  } else if (isNameToken(t, i)) {
    ref = t[i++].text;
  }
  if (isWord(t, i, "INDEXED"))
    i += 3;  // INDEXED BY index
  else if (isWord(t, i, "NOT") && isWord(t, i + 1, "INDEXED"))
    i += 2;
  out.push_back({name, ref});
}

// Moves past an ON or USING constraint, to the next item of this level.
void skipConstraint(const std::vector<Token>& t, size_t& i, int depth) {
  if (!isOneOf(t, i, {"ON", "USING"})) return;
  for (++i; i < t.size(); ++i) {
    // A depth below this list's means its closing ")" was reached; i stays on it for the caller.
    if (t[i].depth < depth) return;
    // In "a JOIN b ON a.x = b.x WHERE ..." the constraint is passed over up to WHERE; parentheses
    // inside it are deeper and never stop the scan.
    if (t[i].depth == depth &&
        (isSymbol(t, i, ',') || isJoinWord(t, i) || isEndWord(t, i) || isSymbol(t, i, ';')))
      return;
  }
}

void parseList(const std::vector<Token>& t, size_t& i, int depth, std::vector<TableRef>& out) {
  // The list ends at a word that ends FROM, at the ")" of a nested list, or at ";".
  while (i < t.size() && !isEndWord(t, i) && !isSymbol(t, i, ')') && !isSymbol(t, i, ';')) {
    const size_t before = i;
    parseItem(t, i, depth, out);
    skipConstraint(t, i, depth);
    if (isSymbol(t, i, ',')) {
      ++i;
    } else if (isJoinWord(t, i)) {
      while (isJoinWord(t, i)) ++i;
    } else {
      return;
    }
    if (i == before) return;
  }
}

}  // namespace

std::vector<TableRef> fromTables(const QString& sql) {
  const std::vector<Token> t = tokenize(sql);
  // A text opening with anything but SELECT, WITH included, gives no tables.
  if (!isWord(t, 0, "SELECT")) return {};
  size_t i = 1;
  while (i < t.size() && !(t[i].depth == 0 && isWord(t, i, "FROM"))) ++i;
  std::vector<TableRef> out;
  if (i >= t.size()) return out;
  ++i;
  parseList(t, i, 0, out);
  return out;
}

bool groupsRows(const QString& sql, bool distinctRow) {
  const std::vector<Token> t = tokenize(sql);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].depth != 0) continue;
    // With distinctRow, only the DISTINCT right after the opening SELECT is passed over: "SELECT
    // DISTINCT a FROM t" groups rows without the flag and does not with it.
    if (distinctRow && i == 1 && isWord(t, 0, "SELECT") && isWord(t, 1, "DISTINCT")) continue;
    // Only bare words at depth 0 count: a DISTINCT inside a subquery, or a quoted name "Group",
    // does not.
    if (isOneOf(t, i, {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT"})) return true;
  }
  return false;
}

QString withKeys(const QString& sql, const QStringList& refs, bool distinctRow) {
  const std::vector<Token> t = tokenize(sql);
  if (!isWord(t, 0, "SELECT")) return QString();
  int at = t[0].end;
  // Keys go after DISTINCT (when it stands for DISTINCTROW) or after ALL, since that word must
  // stay first.
  if ((distinctRow && isWord(t, 1, "DISTINCT")) || isWord(t, 1, "ALL")) at = t[1].end;
  QString keys;
  for (const QString& r : refs) {
    QString quoted = r;
    quoted.replace(u'"', QStringLiteral("\"\""));
    // Each ref is double-quoted, with its own quotes doubled, and followed by a comma.
    keys += QStringLiteral(" \"%1\".rowid,").arg(quoted);
  }
  // For example, "SELECT * FROM Alunos a" with refs {a} becomes SELECT "a".rowid, * FROM Alunos a.
  return sql.left(at) + keys + sql.mid(at);
}

bool isDistinctRow(const QString& jetSql) {
  // The pattern is anchored at the start, allows leading whitespace and ignores case; \b stops a
  // longer word such as DISTINCTROWS from matching.
  static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s+DISTINCTROW\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re.match(jetSql).hasMatch();
}

}  // namespace tavelo::db
