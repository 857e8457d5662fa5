#pragma once
// The results sheet on screen: each column as wide as its widest text
// (captions included), so a date with its time and a long script or
// discipline name show whole; room left in the sheet brings the columns back
// towards their designed widths.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QTableWidget;
QT_END_NAMESPACE

namespace tavelo::report {

// Call after the rows are written.
void ajustaColunas(QTableWidget* grade);

}  // namespace tavelo::report
