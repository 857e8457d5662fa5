/*
 * Keeps the steering game's rules as static functions over plain numbers and boxes; the form
 * passes in its field and figure and applies what comes back. licaoDe and recusa check a lesson
 * before play. During play each steering tick goes through passo, and each drift tick goes through
 * deriva and foraDoCampo before regiao and pontua score the spot. coloca or centraliza place the
 * figure at the start and after it leaves the field.
 */
#include "player/activities/steering/regras_v_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/lesson/leitura_pecas.h"
#include "common/util/region.h"
#include "player/activities/spatial/keypad.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

using spatial::wholeNumber;

std::array<int, 3> RegrasVGame::pontosRegiao(const QString& texto1, const QString& texto2,
                                             const QString& texto3) {
  std::array<int, 3> p{};
  // Read as the editor's boxes take them, as the times are: "0,5" is half a point.
  p[1] = texto1.isEmpty() ? 10 : wholeNumber(spatial::decimalAtStart(texto1) * 10);
  p[2] = texto2.isEmpty() ? -p[1] : wholeNumber(spatial::decimalAtStart(texto2) * 10);
  // The defaults chain from one text to the next. All three texts empty give 10, -10 and -20. A
  // first text "3" with the others empty gives 30, -30 and -60.
  p[0] = texto3.isEmpty() ? -2 * std::abs(p[2]) : wholeNumber(spatial::decimalAtStart(texto3) * 10);
  return p;
}

int RegrasVGame::regiao(const QString& contorno1, const QString& contorno2, int x, int y) {
  // An empty first contour makes the whole field region 1, whatever the second contour holds.
  if (contorno1.isEmpty()) return 1;
  if (pointInRegion(contorno1, static_cast<float>(x), static_cast<float>(y))) return 1;
  if (pointInRegion(contorno2, static_cast<float>(x), static_cast<float>(y))) return 2;
  return 0;
}

bool RegrasVGame::sobe(int modo, int regiao, const std::array<int, 3>& pontos) {
  if (regiao < 0 || regiao > 2) return false;
  // Mode 1 raises the bar in any region whose points are positive. Mode 2 raises it only outside
  // region 1, and only when region 1's points, which pontua adds there, are positive.
  if (modo == 1) return pontos[regiao] > 0;
  if (modo == 2) return regiao != 1 && pontos[1] > 0;
  return false;
}

RegrasVGame::Licao RegrasVGame::licaoDe(const lesson::PieceTable& pecas, int modo, int nPecas) {
  Licao l;
  l.modo = modo;
  l.contorno1 = Poligono_Peca(pecas, 1, 1);
  l.contorno2 = Poligono_Peca(pecas, 1, 2);
  l.pontos = pontosRegiao(Texto_Peca(pecas, 1, 1), Texto_Peca(pecas, 1, 2), Texto_Peca(pecas, 1, 3));
  // At most six figures are considered: nPecas 9 still gives six entries, and nPecas 1 or less
  // gives none.
  for (int k = 1; k <= std::min(nPecas - 1, 6); ++k) {
    // A figure without a step time keeps the timers off: it never moves.
    const QString t = Texto_Peca(pecas, k + 1, 1);
    // The step time must yield a positive timer interval; a time of "0" or "-1" gives interval 0,
    // so that figure counts as one that does not move.
    l.andam << (!Figura_Peca(pecas, k + 1, 1).isEmpty() && !t.isEmpty() &&
                spatial::timerInterval(spatial::stepSeconds(t) * 1000) > 0);
  }
  return l;
}

bool RegrasVGame::algumLugarSobe(int modo, const QString& contorno1, const QString& contorno2,
                                 const std::array<int, 3>& pontos) {
  // When no region can raise the bar at all, the grid scan is skipped.
  if (!sobe(modo, 0, pontos) && !sobe(modo, 1, pontos) && !sobe(modo, 2, pontos)) return false;
  // Without a contour of piece (1,1) the whole field is region 1.
  if (contorno1.isEmpty()) return sobe(modo, 1, pontos);
  // A region the first one covers, or one that covers the field, may leave no place.
  const RegiaoLida r1(contorno1), r2(contorno2);
  // Scans the 100 × 100 grid of whole percents. Region 1 wins where both contours hold a point, as
  // in regiao. The first spot where the bar rises ends the scan.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const int r = r1.contem(float(x), float(y)) ? 1 : (r2.contem(float(x), float(y)) ? 2 : 0);
      if (sobe(modo, r, pontos)) return true;
    }
  }
  return false;
}

QString RegrasVGame::recusa(const Licao& l) {
  // The checks run in this order and the first one that fails gives the message. So a lesson with
  // no moving figure is refused before its mode is even looked at.
  if (std::none_of(l.andam.begin(), l.andam.end(), [](bool anda) { return anda; }))
    return QStringLiteral("Nenhuma peça anda: dê a uma peça a sua figura e um tempo maior que 0.");
  if (l.modo != 1 && l.modo != 2)
    return QStringLiteral("O jogo de direção não tem o modo %1: use o modo 1 ou 2.").arg(l.modo);
  if (l.modo == 2) {
    if (l.contorno1.isEmpty()) return QStringLiteral("O modo 2 precisa da região a evitar: o contorno C 1.");
    // sobe(2, 0, ...) tests region 1's points, which are the same for every region other than 1.
    if (!sobe(2, 0, l.pontos)) return QStringLiteral("No modo 2 os pontos de P-1 devem ser maiores que 0.");
  }
  if (algumLugarSobe(l.modo, l.contorno1, l.contorno2, l.pontos)) return QString();
  // Reaching this line in mode 2 means region 1's points are positive but every scanned spot lies
  // inside region 1.
  if (l.modo == 2) return QStringLiteral("No modo 2 a região a evitar (C 1) cobre o campo todo.");
  return QStringLiteral(
      "No modo 1 nenhum lugar do campo dá pontos: dê pontos maiores que 0 a uma região do campo.");
}

RegrasVGame::Barra RegrasVGame::pontua(int modo, int barra, int regiao, const std::array<int, 3>& pontos,
                                       bool guiado) {
  // The sum is made in long long and then clamped to 0..100, so a large lesson value cannot
  // overflow an int.
  const auto limita = [](long long n) { return static_cast<int>(n < 0 ? 0 : (n > 100 ? 100 : n)); };
  if (regiao < 0 || regiao > 2) return {barra, false};
  if (sobe(modo, regiao, pontos) && !guiado) return {barra, false};
  if (modo == 1) {
    // Worked case: mode 1, bar 95, a region worth 10, guiado true. Then n = 105, so the bar shows
    // 100 and fim is true.
    const long long n = static_cast<long long>(barra) + pontos[regiao];
    return {limita(n), n > 100};
  }
  if (modo == 2) {
    // Inside region 1 in mode 2 the tick adds region 0's points, and it never ends the game even
    // when they would pass 100.
    if (regiao == 1) {
      // The avoided area: a lesson that rewards it still keeps the bar in range
      // without ending the game.
      return {limita(static_cast<long long>(barra) + pontos[0]), false};
    }
    const long long n = static_cast<long long>(barra) + pontos[1];
    return {limita(n), n > 100};
  }
  return {barra, false};
}

std::optional<RegrasVGame::Caixa> RegrasVGame::passo(int d, const Caixa& figura, const Caixa& campo) {
  // The centre uses half sizes rounded to whole twips, and the field's right and bottom edges are
  // rounded too. For a figure at Left 4800 with Width 1695, hw is 848 (847.5 rounds to even) and
  // cx is 5648.
  const int hw = wholeNumber(figura.Width / 2);
  const int hh = wholeNumber(figura.Height / 2);
  const double cx = figura.Left + hw;
  const double cy = figura.Top + hh;
  const double direita = wholeNumber(campo.right());
  const double fundo = wholeNumber(campo.bottom());
  const double esquerda = campo.Left;
  const double topo = campo.Top;
  const auto [dx, dy] = spatial::deslocamentoDaDirecao(d);
  // Directions 0, 5 and any unknown value give no offset and therefore no step.
  if (dx == 0 && dy == 0) return std::nullopt;
  // Each axis that moves needs more than 100 twips of room from the centre. A diagonal is refused
  // whole when either axis lacks room; the figure does not slide along the edge.
  if (dx < 0 && !(cx - 100 > esquerda)) return std::nullopt;
  if (dx > 0 && !(cx + 100 < direita)) return std::nullopt;
  if (dy < 0 && !(cy - 100 > topo)) return std::nullopt;
  if (dy > 0 && !(cy + 100 < fundo)) return std::nullopt;
  Caixa nova = figura;
  nova.Left += 100 * dx;
  nova.Top += 100 * dy;
  return nova;
}

int RegrasVGame::direcao5Modo2(const Caixa& figura, const Caixa& campo) {
  // Gives 2 (right) when the figure's centre is left of the field's middle, else 1 (left). A
  // centre exactly at the middle drifts left.
  return campo.Left + campo.Width / 2 > figura.Left + figura.Width / 2 ? 2 : 1;
}

int RegrasVGame::direcao6Modo2(const Caixa& figura, const Caixa& campo) {
  // Gives 4 (down) when the centre is above the field's middle, else 3 (up). A centre exactly at
  // the middle drifts up.
  return campo.Top + campo.Height / 2 > figura.Top + figura.Height / 2 ? 4 : 3;
}

RegrasVGame::Caixa RegrasVGame::deriva(int direcao, const Caixa& figura) {
  Caixa nova = figura;
  switch (direcao) {
    case 1: nova.Left -= 300; break;
    case 2: nova.Left += 300; break;
    case 3: nova.Top -= 300; break;
    case 4: nova.Top += 300; break;
    default: break;
  }
  return nova;
}

bool RegrasVGame::foraDoCampo(const Caixa& figura, const Caixa& campo) {
  // The left and top limits scale the field's offset, not its size. For a field at Left 120 the
  // figure is out once its Left is under 108, but on the right only past 120 + 1.1 × the width.
  return figura.bottom() > campo.Top + 1.1 * campo.Height ||
         figura.right() > campo.Left + 1.1 * campo.Width || figura.Left < 0.9 * campo.Left ||
         figura.Top < 0.9 * campo.Top;
}

QPointF RegrasVGame::centroPercentual(const Caixa& figura, const Caixa& campo) {
  // An empty field gives the point (0, 0) rather than dividing by zero.
  if (campo.Width <= 0 || campo.Height <= 0) return {};
  const float x = static_cast<float>((figura.Left + figura.Width / 2) * 100 / campo.Width);
  // The y value is flipped so that a larger y lies higher on the form.
  const float y = static_cast<float>(100 - (figura.Top + figura.Height / 2) * 100 / campo.Height);
  return {x, y};
}

RegrasVGame::Caixa RegrasVGame::centraliza(const Caixa& figura, const Caixa& campo) {
  Caixa nova = figura;
  nova.Left = campo.Left + campo.Width / 2 - figura.Width / 2;
  nova.Top = campo.Top + campo.Height / 2 - figura.Height / 2;
  return nova;
}

RegrasVGame::Caixa RegrasVGame::coloca(const Caixa& figura, const Caixa& campo, const QString& contorno1,
                                       const Sorteio& sorteia) {
  if (campo.Width <= 0 || campo.Height <= 0) return centraliza(figura, campo);
  // The figure's size in whole percents of the field: 1695 of 11505 twips gives 15.
  const int w = wholeNumber(figura.Width / campo.Width * 100);
  const int h = wholeNumber(figura.Height / campo.Height * 100);
  const auto dentro = [&](int x, int y) {
    return pointInRegion(contorno1, static_cast<float>(x), static_cast<float>(y));
  };
  for (int tentativa = 0; tentativa < kMaxSorteios; ++tentativa) {
    // Each coordinate starts at 20 percent plus a draw over 80 minus the figure's size in percent.
    const int x = 20 + sorteia(80 - w);
    const int y = 20 + sorteia(80 - h);
    // The four corners take y as the top and y - h as the bottom, because percent y grows upwards.
    if (dentro(x, y) || dentro(x + w, y) || dentro(x, y - h) || dentro(x + w, y - h)) continue;
    Caixa nova = figura;
    nova.Left = wholeNumber(campo.Width * x / 100 + campo.Left);
    // Converts back to twips. Percent y counts from the bottom, so Top is (100 - y) percent of the
    // height below the field's top.
    nova.Top = wholeNumber((100.0 - y) / 100 * campo.Height + campo.Top);
    return nova;
  }
  // Region 1 covers every spot a draw can give: the middle is the only place left.
  return centraliza(figura, campo);
}

}  // namespace tavelo::player
