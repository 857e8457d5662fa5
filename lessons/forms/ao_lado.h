#pragma once
// Where the teacher's windows open: beside the main window, level with its
// top and 15 twips right of its right edge, moved back left as far as needed
// to stay on its screen.
class QWidget;

namespace tavelo::lessons {

void poeAoLado(QWidget* janela, const QWidget* principal);

}  // namespace tavelo::lessons
