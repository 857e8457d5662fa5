#pragma once
// What a pupil, teacher or author does on a shown window, through the window
// system's way in: controls found by object name, clicks at the control's place
// (so a hidden, covered or disabled control shows as a click that does
// nothing), and a choice in a drop-down list made on its opened list.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "support/wait.h"

namespace tavelo::test {

// The window's control of that object name; a test that asks for a control the
// window lacks stops there.
template <class W = QWidget>
W* named(const QObject& janela, const QString& nome) {
  W* w = janela.findChild<W*>(nome);
  if (w == nullptr) throw std::runtime_error("no control named " + nome.toStdString());
  return w;
}

// A click at the centre of the control, delivered to its window at that point.
inline void clickThrough(const QWidget* w, Qt::MouseButton botao = Qt::LeftButton) {
  QWidget* janela = w->window();
  QTest::mouseClick(janela->windowHandle(), botao, {}, w->mapTo(janela, w->rect().center()));
}

// Replaces what a line box holds as a person does: a click into it, all of it
// selected with Ctrl+A, and the new text typed over it.
inline void typeOver(QLineEdit* caixa, const QString& texto) {
  clickThrough(caixa);
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  if (texto.isEmpty())
    QTest::keyClick(caixa, Qt::Key_Delete);
  else
    QTest::keyClicks(caixa, texto);
}

// Opens the list of the drop-down with a click (on its arrow when a name can
// be typed into it) and clicks its entry `indice`.
inline void chooseInList(QComboBox* caixa, int indice) {
  QPoint seta;
  if (caixa->isEditable()) {
    QStyleOptionComboBox opcao;
    opcao.initFrom(caixa);
    opcao.editable = true;
    opcao.subControls = QStyle::SC_All;
    seta =
        caixa->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, caixa).center();
  }
  QTest::mouseClick(caixa, Qt::LeftButton, {}, seta);
  QAbstractItemView* lista = caixa->view();
  if (!waitFor([&] { return lista->isVisible(); })) throw std::runtime_error("the list did not open");
  // A long list shows part of its entries: the entry is scrolled into view
  // first, and clicked on its part that shows (a narrow list cuts it).
  const QModelIndex entrada = caixa->model()->index(indice, caixa->modelColumn());
  lista->scrollTo(entrada);
  const auto visivel = [&] { return lista->visualRect(entrada) & lista->viewport()->rect(); };
  if (!waitFor([&] { return !visivel().isEmpty(); }))
    throw std::runtime_error("the entry does not show in the list");
  const QRect r = visivel();
  // The pointer over the entry first, as a hand moves it: the list takes the
  // release of a click only on the entry it marked, and right after opening
  // only once the pointer has left the spot it opened under (where the first
  // entry may lie).
  QTest::mouseMove(lista->viewport(), lista->viewport()->rect().topLeft());
  QTest::mouseMove(lista->viewport(), lista->viewport()->rect().bottomRight());
  QTest::mouseMove(lista->viewport(), r.center());
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
}

// Opens the menu `menu` shown at its owner's place and clicks its entry `acao`,
// the pointer over the entry first as a hand moves it.
inline void clickInMenu(QMenu* menu, QAction* acao) {
  if (!waitFor([&] { return menu->isVisible(); })) throw std::runtime_error("the menu did not open");
  const QPoint p = menu->actionGeometry(acao).center();
  QTest::mouseMove(menu, p);
  QTest::mouseClick(menu, Qt::LeftButton, {}, p);
}

// Picks the window's action of that object name from its menu bar: a click on
// the title of the menu holding it, then on its entry (a disabled or hidden
// entry shows as a pick that does nothing).
inline void chooseInMenu(const QWidget& janela, const QString& nome) {
  QAction* acao = named<QAction>(janela, nome);
  QMenuBar* barra = janela.findChild<QMenuBar*>();
  if (barra == nullptr) throw std::runtime_error("the window has no menu bar");
  for (QAction* titulo : barra->actions()) {
    QMenu* menu = titulo->menu();
    if (menu == nullptr || !menu->actions().contains(acao)) continue;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(titulo).center());
    clickInMenu(menu, acao);
    return;
  }
  throw std::runtime_error("no menu of the bar holds " + nome.toStdString());
}

}  // namespace tavelo::test
