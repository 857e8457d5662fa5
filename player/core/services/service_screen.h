#pragma once
// What the services draw: a piece's figure and its animation script on the
// form's images, a text into a box, the reward and punishment flights and the
// frame animation, and whether any window of the program is still open (the
// waits stop the lesson when none is). The forms implement it (player/forms)
// and put their maker in place at the start.
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace tavelo::player {

class Anim;
class PlayerServices;
class ServiceHost;

// Observes every frame an animation shows: the window's rectangle (pixels) and
// the frame counter.
using AnimObserver = std::function<void(const QRect& janela, int quadro)>;

class ServiceScreen {
 public:
  virtual ~ServiceScreen() = default;
  virtual void Mostra_Figura(QLabel* estagio, QLabel* movel, const QString& figura, int& modo) = 0;
  // The text into a box of either kind (a single-line box, a label, an editor).
  virtual void setBoxText(QWidget* caixa, const QString& texto) = 0;
  virtual void Mostra_Recompensa(int k, bool com_som) = 0;
  virtual void Mostra_Punicao(int k) = 0;
  virtual void Anima_Quadros(const QString& lista, int tempo) = 0;
  // The animation window while one runs, else nullptr.
  virtual Anim* currentAnim() const = 0;
  virtual bool anyWindowOpen() const = 0;
};

using ServiceScreenFactory = std::unique_ptr<ServiceScreen> (*)(PlayerServices&, ServiceHost&);
void setServiceScreenFactory(ServiceScreenFactory fabrica);
ServiceScreenFactory serviceScreenFactory();

}  // namespace tavelo::player
