#pragma once
// The balance's rules, apart from its form: which drop zone takes a carried
// piece, the loads the pans receive, the carried size, the mode-2 layout of
// answer figures, pans and marks, the judging of variant 2's answers, and
// what keeps a lesson from ever being won.
// Pieces and zones are numbered 1 to 4; zone k is the contour of piece (k+1, 1).
#include <QList>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "common/lesson/estr_peca.h"
#include "player/activities/shared/retangulo_twips.h"

namespace tavelo::player {

class RegrasBalanca {
 public:
  // The pans run from 0 to 10.
  static constexpr int kMinimo = 0;
  static constexpr int kMaximo = 10;
  // The background P(0) and the carrying surface over it (twips of the form).
  static constexpr RetanguloTwips kFundo{240, 60, 8505, 5505};
  // The answer figures' column: D(k) at its left, 1335 x 735, tops 120, 1920,
  // 3720 and 5520 (mode 2 lays them out again).
  static constexpr double kEsquerdaD = 9720, kLarguraD = 1335;
  static constexpr std::array<double, 5> kTopoD{0, 120, 1920, 3720, 5520};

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
  // Where the form lays that figure (twips of the form).
  static RetanguloTwips fixaNoForm(const RetanguloFixo& r);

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

  // Variant 2: answer k is right when the text of piece (1, 2) holds its digits.
  static bool respostaCerta(const QString& texto, int k) { return texto.contains(QString::number(k)); }

  // Whether a press over the background can land in a zone: some pixel of the
  // surface, taken to lesson percent as the drop takes it, lies inside. An
  // empty zone, one without area or one beyond the background takes none.
  static bool zonaRecebe(const QString& zona);

  // What a lesson offers the pupil: its variant and mode, the pieces (k = 1
  // to 4) with their zones and whether their figure's file is found (the
  // answer figure shows it), the question's text (piece (1, 2)) and the fixed
  // figures (item 6 of a lesson of six items), which lie over the form and
  // take no clicks.
  struct Licao {
    int atividade = 1, modo = 1;
    std::array<Item, 5> itens{};
    std::array<bool, 5> comArquivo{};
    std::array<QString, 5> zonas;
    QString respostas;
    QList<RetanguloFixo> fixas;
  };
  // The lesson as the pupil gets it from a piece table of nPecas items;
  // `existeFigura(item, parte)` tells whether a piece's figure file is found.
  static Licao licaoDe(const lesson::PieceTable& pecas, int atividade, int modo, int nPecas,
                       const std::function<bool(int, int)>& existeFigura);
  // What keeps the lesson from being won, in the words that the player's
  // refusal at its start says under its first line, naming the piece, the zone
  // or the answer figure at fault; empty when it can be won: variant 1 or 2,
  // a piece with a figure, every piece a zone that a drop reaches (its own in
  // mode 1, its value's, 1 to 4, in mode 2, a free one of its own in the
  // others), and in variant 2 an answer figure the question's text names,
  // shown with its picture and not wholly under the fixed figures.
  static QString recusa(const Licao& l);
};

}  // namespace tavelo::player
