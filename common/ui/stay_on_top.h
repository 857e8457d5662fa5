#pragma once
// Turning a window's stay-on-top flag on or off. Changing a window's flags
// hides it, so a shown window is shown again, without taking the focus.
// On X a shown window is then destroyed and made again under a new id (it
// flashes, and whoever found the old id loses it): set the flag before show().
class QWidget;

namespace tavelo {

void setStaysOnTop(QWidget* janela, bool noTopo);

}  // namespace tavelo
