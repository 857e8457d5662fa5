#pragma once
// The balance's rules, apart from its form: which drop zone takes a carried
// piece, the loads the pans receive, the carried size, the mode-2 layout of
// answer figures, pans and marks, and the judging of variant 2's answers.
// Pieces and zones are numbered 1 to 4; zone k is the contour of piece (k+1, 1).
#include <QList>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace tavelo::player {

class RegrasBalanca {
 public:
  // The pans run from 0 to 10.
  static constexpr int kMinimo = 0;
  static constexpr int kMaximo = 10;

  // The lesson suits the form only in variants 1 and 2 (any other leaves it empty).
  static bool variante(int atividade) { return atividade == 1 || atividade == 2; }

  // The zone a piece n dropped at (px, py) (lesson percent) goes to, or 0.
  // Mode 1: its own zone; mode 2: the zone of its value; any other mode: the
  // first free zone holding the point, which becomes taken (the piece's own
  // pan still receives the load).
  static int confereZona(int modo, int n, float px, float py, const std::array<QString, 5>& zonas,
                         int valorPeca, std::array<bool, 5>& ocupada);

  // A pan's value after adding the number at the start of a load text, to the
  // nearest whole number and kept within the pan's range.
  static int carga(int atual, const QString& texto);
  // A pan's starting value from the text of piece (k+1, 2).
  static int cargaInicial(const QString& texto) { return carga(0, texto); }

  // The carried size, in percent of the background, from the contour of piece
  // (k+1, 2): the x distance of its points 1 and 2 and the y distance of its
  // points 1 and 3. None for an empty contour.
  static std::optional<QSizeF> tamanhoCarregado(const QString& contorno);
  // The rectangle a fixed figure takes (percent): left x1, top y1 (from the
  // bottom), and the same distances.
  struct RetanguloFixo {
    double x = 0, y = 0, largura = 0, altura = 0;
  };
  static RetanguloFixo retanguloFixo(const QString& contorno);

  // Mode 2 lays out the answer figures of equal values in groups, each group
  // above the pan of its value with the pan's mark below it.
  struct Item {
    bool participa = false;  // the piece has a figure
    int valor = 0;
  };
  struct Layout {
    std::array<std::optional<double>, 5> topoD;    // answer figure k's top, when placed
    std::array<std::optional<double>, 5> topoBal;  // pan v's top, when shown
    std::array<std::optional<double>, 5> topoMar;  // mark v's top, when shown
  };
  static constexpr double kTopoD1 = 120;
  static constexpr double kAlturaD = 735;
  static constexpr double kAlturaBal = 375;
  static constexpr double kAlturaMar = 375;
  static Layout constroiBalanca(const std::array<Item, 5>& itens);
  // Mode 2 can show only values 1 to 4 (four pans): false when a piece that
  // takes part carries another value.
  static bool valoresValidos(const std::array<Item, 5>& itens);

  // Variant 2: answer k is right when the text of piece (1, 2) holds its digits.
  static bool respostaCerta(const QString& texto, int k) { return texto.contains(QString::number(k)); }

  // Whether the pupil can do what a lesson asks: a piece to place, a zone
  // holding a point for each piece (its own in mode 1, its value's in mode 2,
  // any free one in the others), and in variant 2 an answer figure that the
  // question's text names. `respostas` is that text; `regiaoComPontos` tells
  // whether a zone can take a drop.
  static bool ganhavel(int atividade, int modo, const std::array<Item, 5>& itens,
                       const std::array<QString, 5>& zonas, const QString& respostas,
                       const std::function<bool(const QString&)>& regiaoComPontos);
};

}  // namespace tavelo::player
