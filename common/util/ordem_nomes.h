#pragma once
// The order of names as a Brazilian teacher reads a list: Portuguese
// collation, accents after their plain letter ("Ana, Ângela, Bruno, Érica,
// Zeca"), letter case ignored. The one order of every name-ordered list of the
// suite: the databases' ORDER BY and comparisons of text columns, the record
// sets' sorts and filters, and the ordering of text rows.
#include <QStringView>

namespace tavelo {

// <0, 0 or >0. Two names that differ only in letter case are equal.
int comparaNomes(QStringView a, QStringView b);

}  // namespace tavelo
