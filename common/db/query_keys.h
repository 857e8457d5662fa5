#pragma once
// The shape of a record set's query, as far as writing its rows back needs it:
// which tables its FROM clause names and by what name, whether its rows are
// rows of those tables, and the query with the tables' row keys in front.
// The query is in SQLite's dialect (after the translation of dialect.h).
#include <QString>
#include <QStringList>

#include <vector>

namespace tavelo::db {

// One table of a FROM clause: its name, and the name the query reaches it by
// (its alias, or the name itself).
struct TableRef {
  QString table;
  QString ref;
};

// The tables of the top-level FROM clause, joins and comma lists included;
// subqueries in FROM give no entry. Empty when the text is not a SELECT.
std::vector<TableRef> fromTables(const QString& sql);

// True when the top-level query makes rows that are not rows of its tables
// (DISTINCT, GROUP BY, UNION ...). With distinctRow the DISTINCT that opens the
// select list stands for the dialect's DISTINCTROW, which keeps table rows.
bool groupsRows(const QString& sql, bool distinctRow);

// The query with "<ref>.rowid" of each ref as its first columns (after a
// leading DISTINCT when distinctRow, so that duplicates are judged by the
// rows' keys); the empty text when the text is not a SELECT.
QString withKeys(const QString& sql, const QStringList& refs, bool distinctRow);

// True when a query in the Jet dialect opens with SELECT DISTINCTROW.
bool isDistinctRow(const QString& jetSql);

}  // namespace tavelo::db
