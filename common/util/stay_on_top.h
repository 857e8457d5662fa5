#pragma once
// Turning a window's stay-on-top flag on or off. Changing a window's flags
// hides it, so a shown window is shown again, without taking the focus.
class QWidget;

namespace tavelo {

void setStaysOnTop(QWidget* janela, bool noTopo);

}  // namespace tavelo
