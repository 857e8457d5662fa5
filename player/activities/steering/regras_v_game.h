#pragma once
// The steering game's rules, apart from its form: the points of the field's
// regions, the bar that a drift tick moves, the steering steps of the keys and
// the joystick, the drift with its off-field test, and where the moving
// figure is placed. Places and sizes are twips of the form; the field is P(0),
// the moving figure C(0).
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "common/lesson/estr_peca.h"
#include "player/activities/spatial/geometry.h"

namespace tavelo::player {

class RegrasVGame {
 public:
  using Caixa = spatial::Caixa;
  using Sorteio = std::function<int(int)>;

  // ---- Points ------------------------------------------------------------------
  // The points a drift tick gives in region 0 (outside both), 1 and 2, from the
  // texts of pieces (1,3), (1,1) and (1,2): ten times the number at the start
  // of the text ("," or "." as the decimal mark); an empty text gives 10 for
  // region 1, minus region 1's for region 2, and -2 x |region 2's| outside.
  static std::array<int, 3> pontosRegiao(const QString& texto1, const QString& texto2, const QString& texto3);

  // The region of a point (lesson percent): 1 for the whole field without a
  // contour of piece (1,1); else 1 or 2 for the first of the two contours that
  // holds it, 0 for neither.
  static int regiao(const QString& contorno1, const QString& contorno2, int x, int y);

  // The bar after one drift tick on the field, and whether the game ends. Mode
  // 1 scores every region; mode 2 takes region 0's points inside region 1 (the
  // area to avoid) and region 1's elsewhere; other modes leave the bar. The bar
  // never leaves 0..100: the game ends only when a rise would pass 100 where
  // the mode counts a rise as the goal.
  struct Barra {
    int valor = 0;
    bool fim = false;
    bool operator==(const Barra&) const = default;
  };
  // A rise counts only when the figure is where it is by the pupil's steering
  // (`guiado`): a figure the drift alone brought there earns nothing, so the
  // drift never plays the game for the pupil. Losses count always.
  static Barra pontua(int modo, int barra, int regiao, const std::array<int, 3>& pontos, bool guiado = true);
  // Whether a tick in the region raises the bar in the mode: the region the
  // pupil steers to.
  static bool sobe(int modo, int regiao, const std::array<int, 3>& pontos);
  // What a lesson offers the pupil in a mode: the regions with their points,
  // and the figures to choose (k = 1 to 6).
  struct Licao {
    int modo = 1;
    QString contorno1, contorno2;
    std::array<int, 3> pontos{};
    QList<bool> andam;  // index k - 1: figure k has a picture and a step time that ticks
  };
  // The lesson as the pupil gets it in the mode from a piece table of nPecas
  // items (the figures are items 2 to 7 at most).
  static Licao licaoDe(const lesson::PieceTable& pecas, int modo, int nPecas);
  // Whether somewhere on the field a drift tick raises the bar in the mode:
  // a place of the field (its region is judged at whole percents) whose
  // region, the first of the two contours that holds it, raises it.
  static bool algumLugarSobe(int modo, const QString& contorno1, const QString& contorno2,
                             const std::array<int, 3>& pontos);
  // What keeps the game from being won, in the words that the player's
  // refusal at its start and the editor's refusal at its save both say;
  // empty when it can be won: a figure to choose that moves, a mode that
  // scores (1 or 2), and a place on the field where the bar rises.
  static QString recusa(const Licao& l);

  // ---- Steering ------------------------------------------------------------------
  // The figure after one steering step in direction d: 100 twips along each
  // axis of d, taken only when the figure's centre stays strictly inside the
  // field on every axis that changes; otherwise (or for 0, 5 and others) none.
  static std::optional<Caixa> passo(int d, const Caixa& figura, const Caixa& campo);

  // ---- Drift -----------------------------------------------------------------------
  // The drift directions of mode 2's draws 5 and 6: towards the field's middle.
  static int direcao5Modo2(const Caixa& figura, const Caixa& campo);
  static int direcao6Modo2(const Caixa& figura, const Caixa& campo);
  // The figure moved 300 twips by a drift direction (1 left, 2 right, 3 up,
  // 4 down; others do not move it). No bound: the drift may push it off.
  static Caixa deriva(int direcao, const Caixa& figura);
  // Whether the figure has left the field: past a tenth of the field's size on
  // the right and at the bottom, past a tenth of its offset on the left and top.
  static bool foraDoCampo(const Caixa& figura, const Caixa& campo);
  // The figure's centre in lesson percent (measured from the form's origin,
  // scaled by the field's size).
  static QPointF centroPercentual(const Caixa& figura, const Caixa& campo);

  // ---- Placing -----------------------------------------------------------------------
  // The figure in the middle of the field.
  static Caixa centraliza(const Caixa& figura, const Caixa& campo);
  // Draws spots until none of the figure's four corners lies in region 1 (the
  // contour of piece (1,1)); after kMaxSorteios draws the figure goes to the
  // middle instead.
  static constexpr int kMaxSorteios = 1000;
  static Caixa coloca(const Caixa& figura, const Caixa& campo, const QString& contorno1,
                      const Sorteio& sorteia);
};

}  // namespace tavelo::player
