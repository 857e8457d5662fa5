#pragma once
// The Jet SQL dialect, rewritten for SQLite in one place:
// TOP n (becomes LIMIT n), DISTINCTROW (DISTINCT), True/False (-1/0), #date#
// literals (ISO text), & concatenation (||), * and ? wildcards inside LIKE
// patterns (% and _), [bracketed names] ("quoted"), and nested INNER JOINs in
// parentheses (the parentheses dropped). Quoted texts are left as they are.
#include <QString>

namespace tavelo::db {

QString translateJetSql(const QString& sql);

// Reads the quoted text that starts at s[start] (a ' or "), a doubled quote
// standing for one; answers the index after the closing quote, or -1 when
// the text is not closed (inner then holds the rest).
int readQuoted(const QString& s, int start, QString& inner);

// A Jet date literal's inside ("12/31/2001", "2001-12-31 10:00:00", "10/5/2003
// 3:04:05 PM") as ISO text; the empty text when it is not a date.
QString jetDateToIso(const QString& text);

}  // namespace tavelo::db
