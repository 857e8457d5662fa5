/*
 * Keeps a masked date that may be painted in a second form while the box lacks the focus. The
 * focus handlers set foco_ and repaint. textoExibido picks the text from foco_, the display mode
 * and whether the typed date is valid. paintEvent leaves painting to QLineEdit whenever that pick
 * equals displayText().
 */
#include "common/ui/caixa_data.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tavelo::report {

CaixaData::CaixaData(Exibicao exibicao, QWidget* parent) : QLineEdit(parent), exibicao_(exibicao) {
  // Each "9" takes one digit and every blank shows as "_", so a box with nothing typed reads
  // "__/__/__".
  setInputMask(QStringLiteral("99/99/99;_"));
}

QString CaixaData::textoExibido() const {
  if (foco_ || exibicao_ == Exibicao::Digitada) return displayText();
  const DataDigitada d = data();
  return d.estado == DataDigitada::Valida ? textoDataMesAbreviado(d.data) : displayText();
}

void CaixaData::focusInEvent(QFocusEvent* event) {
  foco_ = true;
  QLineEdit::focusInEvent(event);
  // foco_ has just changed what textoExibido returns, so the box is repainted to match.
  update();
}

void CaixaData::focusOutEvent(QFocusEvent* event) {
  foco_ = false;
  QLineEdit::focusOutEvent(event);
  update();
}

void CaixaData::paintEvent(QPaintEvent* event) {
  const QString exibido = textoExibido();
  if (exibido == displayText()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The box's own frame with the other form of the date in it; the typed text
  // comes back with the focus.
  QPainter p(this);
  QStyleOptionFrame opcao;
  initStyleOption(&opcao);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &p, this);
  const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this).adjusted(2, 0, -2, 0);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.drawText(area, int(alignment() | Qt::AlignVCenter), exibido);
}

}  // namespace tavelo::report
