#pragma once
// The texts of a sheet that do not fit their column, in the font each is drawn
// with (the item's own, else the header's or the sheet's), as "row,column: text";
// row -1 is the header.
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace tavelo::test {

inline QStringList textosCortados(const QTableWidget& g) {
  QStringList cortados;
  for (int c = 0; c < g.columnCount(); ++c) {
    for (int r = g.horizontalHeader()->isHidden() ? 0 : -1; r < g.rowCount(); ++r) {
      const QTableWidgetItem* i = r < 0 ? g.horizontalHeaderItem(c) : g.item(r, c);
      if (!i) continue;
      const QFont base = r < 0 ? g.horizontalHeader()->font() : g.font();
      const QFont f = i->data(Qt::FontRole).isValid() ? i->font() : base;
      if (QFontMetrics(f).horizontalAdvance(i->text()) >= g.columnWidth(c))
        cortados << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(i->text());
    }
  }
  return cortados;
}

}  // namespace tavelo::test
