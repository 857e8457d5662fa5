#pragma once
// Reward and punishment presentation. A reward flies in a small topmost window
// from the screen's edge to its image in the current player's reward row and
// leaves the reward figure there; a punishment clears the image and flies the
// punishment figure from it to the right edge; a frame animation fills the
// screen until clicked or timed out. All three use the window Anim. Which image
// index is used, and when, is the answer routines' business.
//
// The figure lists (Lista_Reco, Lista_Reco2, Lista_Puni), Anima_Reco and the
// current player come from the core state; the panel and its row images from
// the installed context. At most 4 frames are used from a list.
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

namespace tavelo::player {

// The animation window: a frame clock T adding 1 to Quadro at each tick, the
// frames P (at most 4) and the image PP that fills the window and shows the
// current frame. A click on it or a key press sets PP's "Tag" to "Ok".
class Anim : public QWidget {
  Q_OBJECT
 public:
  Anim();

  // Moves and sizes the window (twips); being topmost, it stays in front.
  void Posiciona_Anim(double esquerda, double topo, double largura, double altura);
  // Loads the frames of a "," list of figure names; PP shows frame 1.
  void carregaQuadros(const QString& lista);
  // Frame q (1-based, within the loaded ones); a null picture when empty.
  QPixmap quadro(int q) const;
  int quantidadeQuadros() const { return static_cast<int>(P.size()); }
  bool terminadoPeloAluno() const;

  QTimer* T;
  QVector<QPixmap> P;
  QLabel* PP;
  QString Quadro;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// Flies a reward to image k (0 to 4) of the current player's row (only with
// com_som and a non-zero Anima_Reco) and leaves the first reward figure there;
// player 1's image then pulses for 200 ms.
void Mostra_Recompensa(int k, bool com_som);
// Clears image k of the current player's row and flies the punishment figure from it.
void Mostra_Punicao(int k);
// Full-screen frame animation of a "," figure list, every 250 ms, until a click
// or a key, or until tempo seconds have passed (0: no limit; below 0: ends at once).
void Anima_Quadros(const QString& lista, int tempo);

// Observes every frame an animation shows: the window's rectangle (pixels) and
// the frame counter. For tests and screenshots; empty to stop observing.
using ObservadorAnim = std::function<void(const QRect& janela, int quadro)>;
void setObservadorAnim(ObservadorAnim observador);
// The animation window while one runs, else nullptr.
Anim* animAtual();

}  // namespace tavelo::player
