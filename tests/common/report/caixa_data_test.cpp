// The date box offscreen: the typed form while it has the focus, the date
// with the month's abbreviation once it loses it (and drawn so), the typed
// form again with the focus; a box that shows dates as typed never changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>

#include "common/ui/caixa_data.h"

namespace tavelo::report {
namespace {

void foco(QWidget* w, QEvent::Type tipo) {
  QFocusEvent e(tipo, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

TEST(CaixaData, ShowsTheMonthsAbbreviationWhileItLacksTheFocus) {
  CaixaData caixa(CaixaData::Exibicao::MesAbreviado);
  caixa.resize(120, 24);
  EXPECT_TRUE(caixa.vazia());
  EXPECT_EQ(caixa.textoExibido(), "__/__/__");
  caixa.setText("05/03/24");
  EXPECT_EQ(caixa.displayText(), "05/03/24") << "the text is always the typed form";
  EXPECT_EQ(caixa.data().data, QDate(2024, 3, 5));
  EXPECT_EQ(caixa.textoExibido(), "05-mar-24");
  const QImage semFoco = caixa.grab().toImage();

  foco(&caixa, QEvent::FocusIn);
  EXPECT_EQ(caixa.textoExibido(), "05/03/24");
  EXPECT_NE(caixa.grab().toImage(), semFoco) << "the typed form is drawn while typing";
  foco(&caixa, QEvent::FocusOut);
  EXPECT_EQ(caixa.textoExibido(), "05-mar-24");
  EXPECT_EQ(caixa.grab().toImage(), semFoco);

  caixa.setText("31/02/24");
  EXPECT_EQ(caixa.textoExibido(), "31/02/24") << "no date: shown as typed";
  caixa.setText("12/0");
  EXPECT_EQ(caixa.textoExibido(), "12/0_/__");
}

TEST(CaixaData, ABoxOfTypedDatesAlwaysShowsThemSo) {
  CaixaData caixa(CaixaData::Exibicao::Digitada);
  caixa.setText("05/03/24");
  EXPECT_EQ(caixa.textoExibido(), "05/03/24");
  foco(&caixa, QEvent::FocusIn);
  foco(&caixa, QEvent::FocusOut);
  EXPECT_EQ(caixa.textoExibido(), "05/03/24");
}

}  // namespace
}  // namespace tavelo::report
