#pragma once
// The hover tips of the main screen and the script window: a frame holding a
// text box, sized to its text and placed beside the button under the pointer,
// towards the middle of the window. All sizes are twips.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tavelo::blocks {

// The text box's height for a text of `tamanho` characters holding `quebras`
// CR LF pairs, whose lines take `alturaTexto` twips in the window's font: a
// line of about 25 characters; extra is added to a text with line breaks (100
// on the script window, 0 on the main screen).
int alturaDica(int tamanho, int quebras, int alturaTexto, int extra);

// Where the tip's frame goes beside a button: to the left of a button in the
// window's right half, to its right otherwise; below a button in the upper
// half, above it otherwise (a button at exactly half the height counts as upper
// on the right and lower on the left). ajuste moves it up (-105 on the main screen).
QPoint posicaoDica(const QRect& botao, const QSize& dica, const QSize& janela, int ajuste);

// The scroll bar's new value that brings a focused month option (its top and
// height) into the band of tops 0 to 2760; muda false when it is in view.
struct Rolagem {
  bool muda = false;
  int valor = 0;
};
Rolagem corrigeRolagem(int topo, int altura, double anterior, int minimo, int maximo);

}  // namespace tavelo::blocks
