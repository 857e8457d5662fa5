#pragma once
// What a pupil, teacher or author does on a shown window, through the window
// system's way in: controls found by object name, clicks at the control's place
// (so a hidden, covered or disabled control shows as a click that does
// nothing), and a choice in a drop-down list made on its opened list.
#include <QAbstractItemView>
#include <QComboBox>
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

// Opens the list of the drop-down with a click and clicks its entry `indice`.
inline void chooseInList(QComboBox* caixa, int indice) {
  QTest::mouseClick(caixa, Qt::LeftButton);
  QAbstractItemView* lista = caixa->view();
  if (!waitFor([&] { return lista->isVisible(); })) throw std::runtime_error("the list did not open");
  const QRect r = lista->visualRect(caixa->model()->index(indice, caixa->modelColumn()));
  // The pointer over the entry first, as a hand moves it: the list takes the
  // release of a click only on the entry it marked.
  QTest::mouseMove(lista->viewport(), r.center());
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace tavelo::test
