#pragma once
// The ruler's geometry, apart from its widget: which picture it shows
// (vertical or horizontal, scale ascending or descending), the size it takes
// from that picture, where the picture lies in it, and the marker bar that a
// measure fills from the ruler's zero end. Lengths are twips of the ruler.
//
// A ruler figure exists as up to four pictures named by one index: the base
// name, then the orientation letter ("V" or "H"), then the direction letter
// ("C" ascending, "D" descending).
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace tavelo::player {

class GeometriaRegua {
 public:
  // Loads the picture of a figure index into both ruler images and gives its
  // size (empty when no file matches: both images are then empty).
  using CarregaFigura = std::function<QSizeF(const QString& indice)>;

  // The ruler as it starts: vertical, ascending, showing its own pictures of
  // these sizes.
  GeometriaRegua(QSizeF verticalPadrao, QSizeF horizontalPadrao, CarregaFigura carrega);

  // A lesson's ruler figure; an index of fewer than two characters names none.
  void FiguraIndice(const QString& indice);
  // Orientation from the text's first letter ("V" or "H", any case).
  void Posicao(const QString& letra);
  // Direction from the text's first letter ("C" or "D", any case); nothing
  // before a figure was given.
  void modo(const QString& letra);
  // The marker up to position m along the ruler (from its left or top edge),
  // by the orientation last applied.
  void Medida(double m);

  QString Orientacao() const { return orientacao_; }
  QString Sentido() const { return sentido_; }
  QString Nome_Base() const { return nomeBase_; }
  QString Orientacao_Aplicada() const { return aplicada_; }

  // The ruler's size, its two images (place and size) and which one shows,
  // and the marker.
  QSizeF tamanho() const { return tamanho_; }
  QRectF IV() const { return iv_; }
  QRectF IH() const { return ih_; }
  bool verticalVisivel() const { return verticalVisivel_; }
  QRectF Medidor() const { return medidor_; }

 private:
  void Aplica_Posicao();
  void Desenha_Regua();

  CarregaFigura carrega_;
  QString orientacao_ = QStringLiteral("V");
  QString sentido_ = QStringLiteral("C");
  QString nomeBase_;
  QString aplicada_;
  QSizeF figuraV_, figuraH_;
  QSizeF tamanho_;
  QRectF iv_, ih_, medidor_;
  bool verticalVisivel_ = true;
};

}  // namespace tavelo::player
