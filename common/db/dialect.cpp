/*
 * Rewrites Jet SQL into SQLite SQL in one left-to-right scan. The scan copies the text piece by
 * piece and rewrites quoted texts, [names], #dates#, &, words and numbers as it meets them.
 * readQuoted and jetDateToIso read the quoted texts and the dates. Three pieces of state carry
 * along the scan: whether string literals are LIKE patterns, the last word read, and the TOP
 * count. The TOP count becomes a LIMIT after the rest.
 */
#include "common/db/dialect.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace tavelo::db {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Re-quotes in single quotes with inner single quotes doubled, so a "..." Jet text comes out as
// SQLite text: It's becomes 'It''s'.
QString quoteText(const QString& inner) {
  QString s = inner;
  s.replace(u'\'', QStringLiteral("''"));
  return u'\'' + s + u'\'';
}

// * and ? of a LIKE pattern become % and _; [*] and [?] stay literal characters.
QString likePattern(const QString& p) {
  QString out;
  for (int i = 0; i < p.size(); ++i) {
    const QChar c = p[i];
    // A bracketed * or ? is written bare, which SQLite LIKE treats as literal: a[*]b gives a*b,
    // while a*b gives a%b.
    if (c == u'[' && i + 2 < p.size() && p[i + 2] == u']' && (p[i + 1] == u'*' || p[i + 1] == u'?')) {
      out += p[i + 1];
      i += 2;
    } else if (c == u'*') {
      out += u'%';
    } else if (c == u'?') {
      out += u'_';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Example: for 'it''s' at index 0, inner is it's and the answer is 7.
int readQuoted(const QString& s, int start, QString& inner) {
  const QChar q = s[start];
  const int n = int(s.size());
  inner.clear();
  for (int j = start + 1; j < n; ++j) {
    if (s[j] == q) {
      if (j + 1 < n && s[j + 1] == q) {
        inner += q;
        ++j;
        continue;
      }
      return j + 1;
    }
    inner += s[j];
  }
  return -1;
}

QString jetDateToIso(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression us(QStringLiteral(
      "^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?$"));
  static const QRegularExpression iso(
      QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  bool hasTime = false;
  QString ampm;
  if (auto m = us.match(t); m.hasMatch()) {
    mo = m.captured(1).toInt();
    d = m.captured(2).toInt();
    y = m.captured(3).toInt();
    // Two-digit years pivot at 30: 29 gives 2029, 30 gives 1930.
    if (m.captured(3).size() <= 2) y += y < 30 ? 2000 : 1900;
    hasTime = m.hasCaptured(4) && !m.captured(4).isEmpty();
    h = m.captured(4).toInt();
    mi = m.captured(5).toInt();
    s = m.captured(6).toInt();
    ampm = m.captured(7).toUpper();
  } else if (auto m2 = iso.match(t); m2.hasMatch()) {
    y = m2.captured(1).toInt();
    mo = m2.captured(2).toInt();
    d = m2.captured(3).toInt();
    hasTime = !m2.captured(4).isEmpty();
    h = m2.captured(4).toInt();
    mi = m2.captured(5).toInt();
    s = m2.captured(6).toInt();
  } else {
    return QString();
  }
  // A 12-hour clock: 3 PM gives 15, 12 AM gives 0, 12 PM stays 12; 13 PM gives 25, which makes the
  // time invalid and the answer empty.
  if (ampm == u"PM" && h < 12) h += 12;
  if (ampm == u"AM" && h == 12) h = 0;
  const QDate date(y, mo, d);
  const QTime time(h, mi, s);
  if (!date.isValid() || !time.isValid()) return QString();
  // A time of exactly midnight is dropped, so 12/31/2001 00:00 gives 2001-12-31.
  if (!hasTime || time == QTime(0, 0)) return date.toString(QStringLiteral("yyyy-MM-dd"));
  return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString translateJetSql(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  QString top;            // the n of TOP n
  bool likeMode = false;  // string literals are LIKE patterns
  QString lastWord;       // last keyword or name, in capitals
  const int n = int(sql.size());
  for (int i = 0; i < n;) {
    const QChar c = sql[i];
    // An unclosed quote takes the rest of the text as its literal and ends the scan.
    if (c == u'\'' || c == u'"') {
      QString inner;
      const int end = readQuoted(sql, i, inner);
      out += quoteText(likeMode ? likePattern(inner) : inner);
      i = end < 0 ? n : end;
      continue;
    }
    // Without a closing ] the [ falls through and is copied as a plain character.
    if (c == u'[') {
      const int j = sql.indexOf(u']', i + 1);
      if (j > i) {
        QString name = sql.mid(i + 1, j - i - 1);
        name.replace(u'"', QStringLiteral("\"\""));
        out += u'"' + name + u'"';
        lastWord = name.toUpper();
        i = j + 1;
        continue;
      }
    }
    // A #...# that is not a date falls through, and the # is copied unchanged.
    if (c == u'#') {
      const int j = sql.indexOf(u'#', i + 1);
      if (j > i) {
        const QString iso = jetDateToIso(sql.mid(i + 1, j - i - 1));
        if (!iso.isEmpty()) {
          out += u'\'' + iso + u'\'';
          i = j + 1;
          continue;
        }
      }
    }
    if (c == u'&') {
      out += QStringLiteral("||");
      ++i;
      continue;
    }
    if (isWordStart(c)) {
      int j = i;
      while (j < n && isWordChar(sql[j])) ++j;
      const QString word = sql.mid(i, j - i);
      const QString up = word.toUpper();
      // A word after a dot is a qualified name, so t.True stays a name; True followed by a dot is
      // also kept.
      const bool qualified = i > 0 && sql[i - 1] == u'.';
      i = j;
      if (!qualified && up == u"DISTINCTROW") {
        out += QStringLiteral("DISTINCT");
      } else if (!qualified && (up == u"TRUE" || up == u"FALSE") && (j >= n || sql[j] != u'.')) {
        out += up == u"TRUE" ? QStringLiteral("-1") : QStringLiteral("0");
      } else if (!qualified && up == u"TOP" && top.isEmpty() &&
                 (lastWord == u"SELECT" || lastWord == u"DISTINCT" || lastWord == u"DISTINCTROW")) {
        int k = j;
        while (k < n && sql[k].isSpace()) ++k;
        int e = k;
        while (e < n && sql[e].isDigit()) ++e;
        if (e > k) {
          top = sql.mid(k, e - k);
          i = e;
          while (i < n && sql[i].isSpace()) ++i;
          continue;
        }
        // TOP without a number after it is copied as it is.
        out += word;
      } else {
        out += word;
      }
      // Literals after LIKE stay patterns until one of these keywords ends the condition.
      if (up == u"LIKE") {
        likeMode = true;
      } else if (up == u"AND" || up == u"OR" || up == u"ORDER" || up == u"GROUP" || up == u"WHERE" ||
                 up == u"HAVING" || up == u"UNION" || up == u"ESCAPE") {
        likeMode = false;
      }
      lastWord = up;
      continue;
    }
    if (c.isDigit()) {
      int j = i;
      while (j < n && (isWordChar(sql[j]) || sql[j] == u'.')) ++j;
      out += sql.mid(i, j - i);
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  if (!top.isEmpty()) {
    while (!out.isEmpty() && (out.back().isSpace() || out.back() == u';')) out.chop(1);
    out += QStringLiteral(" LIMIT ") + top;
  }
  return out;
}

}  // namespace tavelo::db
