#pragma once
// Reward and punishment presentation (PlayerServices: Mostra_Recompensa,
// Mostra_Punicao, Anima_Quadros). A reward flies in a small topmost window from
// the screen's edge to its image in the current player's reward row and leaves
// the reward figure there; a punishment clears the image and flies the
// punishment figure from it to the right edge; a frame animation fills the
// screen until clicked or timed out. All three use the window Anim. Which image
// index is used, and when, is the answer routines' business. The figure lists,
// Anima_Reco, the current player and the row images come from the core through
// ServiceHost. At most 4 frames are used from a list.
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
  // Loads the frames of a "," list of figure files (already looked up); PP shows frame 1.
  void carregaQuadros(const QStringList& arquivos);
  // Frame q (1-based, within the loaded ones); a null picture when empty.
  QPixmap quadro(int q) const;
  int quantidadeQuadros() const { return static_cast<int>(P.size()); }
  bool terminadoPeloAluno() const;
  // Shapes the window to the transparent parts of the frame shown.
  void recortaFigura();

  QTimer* T;
  QVector<QPixmap> P;
  QLabel* PP;
  QString Quadro;
  // A frame animation: the figure keeps its proportions in the middle of the
  // window instead of filling it.
  bool inteira = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// A window's place and size in twips, for the flights.
struct FlightRect {
  double esquerda, topo, largura, altura;
};

}  // namespace tavelo::player
