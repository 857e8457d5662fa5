#pragma once
// The original engine's SQL dialect, rewritten for SQLite in one place:
// TOP n (becomes LIMIT n), DISTINCTROW (DISTINCT), True/False (-1/0), #date#
// literals (ISO text), & concatenation (||), * and ? wildcards inside LIKE
// patterns (% and _), [bracketed names] ("quoted"), and nested INNER JOINs in
// parentheses (the parentheses dropped). Quoted texts are left as they are.
#include <QString>

namespace tavelo::db {

QString translateJetSql(const QString& sql);

// A Jet date literal's inside ("12/31/2001", "2001-12-31 10:00:00", "10/5/2003
// 3:04:05 PM") as ISO text; the empty text when it is not a date.
QString jetDateToIso(const QString& text);

}  // namespace tavelo::db
