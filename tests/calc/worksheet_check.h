#pragma once
// One round of the worksheet with any cell texts: a 21 by 10 lesson built
// running and in authoring, its formulas worked out and checked, plain and in
// the money format. Answers an empty text when every rule held, else what broke.
#include <QString>
#include <QStringList>

namespace tavelo::calc::test {

QString checkWorksheet(const QStringList& cells);

// Cell texts from bytes: fields cut at a line feed, as UTF-8.
QStringList cellsFromBytes(const QByteArray& bytes);

}  // namespace tavelo::calc::test
