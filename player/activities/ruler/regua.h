#pragma once
// The ruler a lesson lays over the composition board: a ruler picture,
// vertical or horizontal, ascending or descending, and a marker bar that a
// measure fills from the ruler's zero end. It judges nothing: presses and moves
// over it go to its host, in twips of the ruler, which decides what they mean.
#include <QWidget>

#include <functional>

#include "player/activities/ruler/geometria_regua.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

class Regua : public QWidget {
  Q_OBJECT
 public:
  // Finds the file of a ruler figure index ("" when there is none).
  using LocalizaFigura = std::function<QString(const QString& indice)>;

  explicit Regua(LocalizaFigura localiza, QWidget* parent = nullptr);

  // The host's operations, each taking a number or a text.
  void FiguraIndice(const QString& indice);
  void Posicao(const QString& letra);
  void modo(const QString& letra);
  void Medida(double m);

  QString Orientacao() const { return geo_.Orientacao(); }
  const GeometriaRegua& geometria() const { return geo_; }

  // Back to a new ruler's state (vertical, ascending, its own picture): the
  // host's form is loaded again for each lesson and its rulers start afresh.
  void reinicia();

  // The constituent controls.
  ImagemClicavel* IV;
  ImagemClicavel* IH;
  QWidget* Medidor;
  ImagemClicavel* IFundo;

  // The area the mouse layer covers, as the control was designed.
  static constexpr double kLarguraFundo = 4275;
  static constexpr double kAlturaFundo = 6375;

 signals:
  void MouseDown(int botao, int shift, double x, double y);
  void MouseMove(int botao, int shift, double x, double y);

 private:
  QSizeF carrega(const QString& indice);
  // Puts the widgets where the geometry says.
  void aplica();

  LocalizaFigura localiza_;
  GeometriaRegua geo_;
};

}  // namespace tavelo::player
