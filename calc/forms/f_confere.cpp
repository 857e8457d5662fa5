/*
 * Builds the answer-key window: a fixed-size table of 16 rows and 4 columns plus a close button,
 * redrawn from the core's answer grid on each sync. Every way of closing it (the button, Esc,
 * Return, Enter or the window's close box) goes to the core's Confere_Fechar_Click, so the core
 * alone decides whether it goes away.
 */
#include "calc/forms/f_confere.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "calc/core/calc_core.h"
#include "calc/forms/grid_view.h"
#include "common/util/twips.h"

namespace tavelo::calc {

F_Confere::F_Confere(CalcCore& core, QWidget* parent) : QWidget(parent, Qt::Window), core_(core) {
  setObjectName(QStringLiteral("F_Confere"));
  setWindowTitle(QStringLiteral("Gabarito"));
  Grd_Gabarito_ = new QTableWidget(this);
  Grd_Gabarito_->setObjectName(QStringLiteral("Grd_Gabarito"));
  Grd_Gabarito_->setGeometry(twipsRect(0, 0, 4695, 4935));
  preparaTabela(Grd_Gabarito_, 16, 4);
  const int larguras[] = {500, 2150, 950, 950};
  // Widths are in twips: 500 + 2150 + 950 + 950 = 4550, which fits inside the table's 4695.
  for (int c = 0; c < 4; ++c) Grd_Gabarito_->setColumnWidth(c, pixels(larguras[c]));
  Bt_Fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  Bt_Fechar_->setObjectName(QStringLiteral("Bt_Fechar"));
  Bt_Fechar_->setGeometry(twipsRect(3840, 5040, 855, 375));
  connect(Bt_Fechar_, &QPushButton::clicked, this, [this] { core_.Confere_Fechar_Click(); });
  setFixedSize(twipsSize(4695, 5520));
}

// Row 0 is painted as the fixed title row.
void F_Confere::sync() { desenhaGrade(Grd_Gabarito_, core_.gabarito, 1); }

void F_Confere::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
    core_.Confere_Fechar_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void F_Confere::closeEvent(QCloseEvent* event) {
  // The close is refused so Qt does not hide the window on its own; the core's handler decides
  // instead.
  event->ignore();
  core_.Confere_Fechar_Click();
}

}  // namespace tavelo::calc
