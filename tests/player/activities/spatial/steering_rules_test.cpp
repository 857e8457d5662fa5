// The steering game's rules: region points, the bar, steering keys and stick
// zones, steps at the field's edges, the drift with its off-field test, and
// the placing of the moving figure.
#include <gtest/gtest.h>

#include "common/util/random_source.h"
#include "player/activities/spatial/conducao.h"
#include "player/activities/spatial/keypad.h"
#include "player/activities/steering/regras_v_game.h"

namespace tavelo::player {
namespace {

using Caixa = spatial::Caixa;
const Caixa kCampo{120, 60, 11505, 5475};
const Caixa kFigura{4800, 1680, 1695, 1215};

TEST(SteeringRules, RegionPointsFromTheTexts) {
  struct Case {
    const char *t1, *t2, *t3;
    int p0, p1, p2;
  };
  const Case cases[] = {
      {"", "", "", -20, 10, -10},
      {"5", "", "", -100, 50, -50},
      {"", "3", "", -60, 10, 30},
      {"1", "2", "-1", -10, 10, 20},
      {"abc", "", "", 0, 0, 0},
      {"2.5", "", "", -50, 25, -25},
      {"0.25", "", "", -4, 2, -2},  // 2.5 to the even neighbour
      {"2 pontos", "x", "", -0, 20, 0},
      // A decimal comma, as the editor's boxes and every time take it.
      {"0,5", "1,5", "-0,5", -5, 5, 15},
      {"2,5 pontos", "", "", -50, 25, -25},
  };
  for (const Case& c : cases) {
    const auto p = RegrasVGame::pontosRegiao(c.t1, c.t2, c.t3);
    EXPECT_EQ(p[0], c.p0) << c.t1 << "|" << c.t2 << "|" << c.t3;
    EXPECT_EQ(p[1], c.p1) << c.t1;
    EXPECT_EQ(p[2], c.p2) << c.t2;
  }
}

TEST(SteeringRules, TheRegionOfAPoint) {
  const QString esquerda = "0/0&50/0&50/100&0/100";
  const QString baixo = "0/0&100/0&100/50&0/50";
  EXPECT_EQ(RegrasVGame::regiao("", baixo, 10, 10), 1);  // no contour: the whole field
  EXPECT_EQ(RegrasVGame::regiao(esquerda, baixo, 10, 10), 1);
  EXPECT_EQ(RegrasVGame::regiao(esquerda, baixo, 70, 10), 2);
  EXPECT_EQ(RegrasVGame::regiao(esquerda, baixo, 70, 70), 0);
  EXPECT_EQ(RegrasVGame::regiao(esquerda, "", 70, 10), 0);
}

// What keeps the game from being won, in the words the start and the
// editor's save both say: a figure that moves, a mode that scores, and in it
// a place on the field where the bar rises (a region covered by region 1, or
// a region 1 over the whole field, leaves none).
TEST(SteeringRules, WhatKeepsTheGameFromBeingWonIsNamed) {
  struct Case {
    const char* nome;
    int modo;
    const char *contorno1, *contorno2;
    std::array<int, 3> pontos;
    QList<bool> andam;
    const char* recusa;  // "" for a game that can be won
  };
  const char* lago = "30/30&70/30&70/70&30/70";
  const char* campo = "-10/-10&110/-10&110/110&-10/110";
  const char* vazio = "5/5&5/5&5/5";  // a contour around no point
  const char* nada1 = "No modo 1 nenhum lugar do campo dá pontos";
  const Case cases[] = {
      {"AMeadow", 1, lago, "", {-20, 10, -10}, {true}, ""},
      {"TheWholeFieldScores", 1, "", "", {-20, 10, -10}, {false, true}, ""},
      {"OnlyOutsideScores", 1, lago, "", {5, -10, -10}, {true}, ""},
      {"RegionTwoScoresOnTheField", 1, lago, "0/0&20/0&20/20", {-5, -10, 5}, {true}, ""},
      {"RegionTwoWithoutItsContour", 1, lago, "", {-5, -10, 5}, {true}, nada1},
      {"RegionTwoUnderRegionOne", 1, lago, "35/35&65/35&65/65&35/65", {-5, -10, 5}, {true}, nada1},
      {"TheMeadowAroundNoPoint", 1, vazio, "", {-5, 10, -5}, {true}, nada1},
      {"OutsideScoresButTheMeadowIsTheField", 1, campo, "", {5, -10, -10}, {true}, nada1},
      {"NoFigureMoves", 1, lago, "", {-20, 10, -10}, {false, false}, "Nenhuma peça anda"},
      {"NoFigureAtAll", 1, lago, "", {-20, 10, -10}, {}, "Nenhuma peça anda"},
      {"APond", 2, lago, "", {-20, 10, -10}, {true}, ""},
      {"APondWithoutItsContour", 2, "", "", {-20, 10, -10}, {true}, "O modo 2 precisa da região a evitar"},
      {"APondWhereNothingScores",
       2,
       lago,
       "",
       {-20, 0, -10},
       {true},
       "No modo 2 os pontos de P-1 devem ser maiores que 0."},
      {"APondOverTheWholeField",
       2,
       campo,
       "",
       {-20, 10, -10},
       {true},
       "No modo 2 a região a evitar (C 1) cobre o campo todo."},
      {"AModeThatDoesNotScore", 3, lago, "", {-20, 10, -10}, {true}, "O jogo de direção não tem o modo 3"},
  };
  for (const Case& c : cases) {
    RegrasVGame::Licao l;
    l.modo = c.modo;
    l.contorno1 = QString::fromUtf8(c.contorno1);
    l.contorno2 = QString::fromUtf8(c.contorno2);
    l.pontos = c.pontos;
    l.andam = c.andam;
    const QString recusa = RegrasVGame::recusa(l);
    if (*c.recusa == 0) {
      EXPECT_EQ(recusa, QString()) << c.nome;
    } else {
      EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << c.nome << ": " << recusa.toStdString();
    }
  }
}

TEST(SteeringRules, TheBarStaysWithinItsRange) {
  struct Case {
    int modo, barra, regiao;
    std::array<int, 3> pontos;
    int depois;
    bool fim;
  };
  const std::array<int, 3> padrao{-20, 10, -10};
  const Case cases[] = {
      {1, 50, 1, padrao, 60, false},
      {1, 50, 2, padrao, 40, false},
      {1, 50, 0, padrao, 30, false},
      {1, 95, 1, padrao, 100, true},
      {1, 90, 1, padrao, 100, false},  // exactly 100 goes on
      {1, 100, 1, padrao, 100, true},
      {1, 5, 2, padrao, 0, false},
      {2, 50, 1, padrao, 30, false},
      {2, 50, 0, padrao, 60, false},
      {2, 50, 2, padrao, 60, false},
      {2, 95, 2, padrao, 100, true},
      {2, 10, 1, padrao, 0, false},
      // Points of the side a mode does not check: kept in range, the game goes on.
      {2, 95, 1, {30, 10, -10}, 100, false},
      {2, 5, 0, {-20, -40, -10}, 0, false},
      {3, 50, 1, padrao, 50, false},
      {0, 50, 0, padrao, 50, false},
  };
  for (const Case& c : cases) {
    const RegrasVGame::Barra b = RegrasVGame::pontua(c.modo, c.barra, c.regiao, c.pontos);
    EXPECT_EQ(b.valor, c.depois) << "mode " << c.modo << " bar " << c.barra << " region " << c.regiao;
    EXPECT_EQ(b.fim, c.fim) << "mode " << c.modo << " bar " << c.barra << " region " << c.regiao;
  }
}

TEST(SteeringRules, KeysAndStickZonesGiveKeypadDirections) {
  const std::pair<int, int> teclas[] = {{33, 9}, {34, 3}, {35, 1}, {36, 7}, {37, 4},
                                        {38, 8}, {39, 6}, {40, 2}, {13, 0}, {49, 0}};
  for (auto [codigo, d] : teclas) EXPECT_EQ(spatial::direcaoDaTecla(codigo), d) << codigo;
  struct Zona {
    int x, y, d;
  };
  const Zona zonas[] = {{0, 0, 7},         {30000, 0, 8},     {65535, 0, 9},     {0, 32768, 4},
                        {32768, 32768, 5}, {65535, 32768, 6}, {0, 65535, 1},     {32768, 65535, 2},
                        {65535, 65535, 3}, {19999, 19999, 7}, {20000, 20000, 5}, {44999, 44999, 5},
                        {45000, 45000, 3}, {10000, 10000, 7}};
  for (const Zona& z : zonas) EXPECT_EQ(spatial::direcaoDoJoystick(z.x, z.y), z.d) << z.x << "," << z.y;
  for (int codigo : {0, 2, 5, 9}) EXPECT_TRUE(spatial::joystickAtivo(codigo));
  for (int codigo : {1, 3, 4}) EXPECT_FALSE(spatial::joystickAtivo(codigo));
}

// The input both spatial forms steer with: the last key or stick reading
// wins, digits choose only the lesson's pieces, and a centred stick, or one
// whose state says it is gone, leaves the pending step alone.
TEST(SteeringRules, KeysAndTheStickLeaveOnePendingStepAndDigitsChoosePieces) {
  spatial::Conducao c;
  EXPECT_EQ(c.tecla(37, 3), 0);
  EXPECT_EQ(c.tecla(38, 3), 0);
  EXPECT_EQ(c.Direcao, 8);
  EXPECT_EQ(c.tecla('3', 3), 3);
  EXPECT_EQ(c.tecla('4', 3), 0);
  EXPECT_EQ(c.tecla('6', 6), 6);
  EXPECT_EQ(c.tecla('7', 6), 0);
  EXPECT_EQ(c.tecla('0', 6), 0);
  EXPECT_EQ(c.Direcao, 8);  // digits leave the step

  c.eixosDoJoystick(0, 0);  // no state yet: the stick does not steer
  EXPECT_EQ(c.Direcao, 8);
  c.estadoDoJoystick(0);
  c.eixosDoJoystick(0, 0);
  EXPECT_EQ(c.Direcao, 7);
  c.eixosDoJoystick(32768, 32768);  // centred
  EXPECT_EQ(c.Direcao, 7);
  c.estadoDoJoystick(1);  // gone
  c.eixosDoJoystick(65535, 65535);
  EXPECT_EQ(c.Direcao, 7);
  EXPECT_FALSE(c.Joystick_Ativo);
}

TEST(SteeringRules, StepsStayInsideTheFieldAndDiagonalsNeedBothAxes) {
  // The figure's centre (hw 848, hh 608) well inside: every direction moves it.
  const int dx[] = {0, -100, 0, 100, -100, 0, 100, -100, 0, 100};
  const int dy[] = {0, 100, 100, 100, 0, 0, 0, -100, -100, -100};
  for (int d = 1; d <= 9; ++d) {
    const auto novo = RegrasVGame::passo(d, kFigura, kCampo);
    if (d == 5) {
      EXPECT_FALSE(novo);
      continue;
    }
    ASSERT_TRUE(novo) << d;
    EXPECT_EQ(novo->Left, kFigura.Left + dx[d]) << d;
    EXPECT_EQ(novo->Top, kFigura.Top + dy[d]) << d;
    EXPECT_EQ(novo->Width, kFigura.Width);
  }
  EXPECT_FALSE(RegrasVGame::passo(0, kFigura, kCampo));
  // Centre 101 twips right of the field's left edge: left goes, and so does a
  // diagonal whose other axis fits; at 100 neither does.
  Caixa encostada = kFigura;
  encostada.Left = kCampo.Left + 101 - 848;
  EXPECT_TRUE(RegrasVGame::passo(4, encostada, kCampo));
  encostada.Left = kCampo.Left + 100 - 848;
  EXPECT_FALSE(RegrasVGame::passo(4, encostada, kCampo));
  EXPECT_FALSE(RegrasVGame::passo(7, encostada, kCampo));  // up would fit, the diagonal does not slide
  EXPECT_TRUE(RegrasVGame::passo(8, encostada, kCampo));
  Caixa embaixo = kFigura;
  embaixo.Top = kCampo.bottom() - 100 - 608;
  EXPECT_FALSE(RegrasVGame::passo(2, embaixo, kCampo));
  EXPECT_FALSE(RegrasVGame::passo(3, embaixo, kCampo));
  EXPECT_TRUE(RegrasVGame::passo(6, embaixo, kCampo));
}

TEST(SteeringRules, DriftMovesWithoutBoundsAndTheOffFieldTest) {
  EXPECT_EQ(RegrasVGame::deriva(1, kFigura).Left, kFigura.Left - 300);
  EXPECT_EQ(RegrasVGame::deriva(2, kFigura).Left, kFigura.Left + 300);
  EXPECT_EQ(RegrasVGame::deriva(3, kFigura).Top, kFigura.Top - 300);
  EXPECT_EQ(RegrasVGame::deriva(4, kFigura).Top, kFigura.Top + 300);
  EXPECT_EQ(RegrasVGame::deriva(7, kFigura), kFigura);
  EXPECT_FALSE(RegrasVGame::foraDoCampo(kFigura, kCampo));
  struct Case {
    double left, top;
    bool fora;
  };
  // Right edge limit 120 + 1.1 x 11505 = 12775.5; bottom 60 + 1.1 x 5475 = 6082.5;
  // left 0.9 x 120 = 108; top 0.9 x 60 = 54.
  const Case cases[] = {{12775.5 - 1695, 1000, false},
                        {12776 - 1695, 1000, true},
                        {108, 1000, false},
                        {107, 1000, true},
                        {4000, 54, false},
                        {4000, 53, true},
                        {4000, 6082.5 - 1215, false},
                        {4000, 6083 - 1215, true}};
  for (const Case& c : cases) {
    Caixa f = kFigura;
    f.Left = c.left;
    f.Top = c.top;
    EXPECT_EQ(RegrasVGame::foraDoCampo(f, kCampo), c.fora) << c.left << "," << c.top;
  }
  // Mode 2's two extra draws pull towards the middle.
  Caixa esquerdaAlta = kFigura;
  esquerdaAlta.Left = 500;
  esquerdaAlta.Top = 100;
  EXPECT_EQ(RegrasVGame::direcao5Modo2(esquerdaAlta, kCampo), 2);
  EXPECT_EQ(RegrasVGame::direcao6Modo2(esquerdaAlta, kCampo), 4);
  Caixa direitaBaixa = kFigura;
  direitaBaixa.Left = 10000;
  direitaBaixa.Top = 5000;
  EXPECT_EQ(RegrasVGame::direcao5Modo2(direitaBaixa, kCampo), 1);
  EXPECT_EQ(RegrasVGame::direcao6Modo2(direitaBaixa, kCampo), 3);
}

TEST(SteeringRules, CentringAndPlacingOutsideRegionOne) {
  const Caixa meio = RegrasVGame::centraliza(kFigura, kCampo);
  EXPECT_DOUBLE_EQ(meio.Left, 120 + 11505 / 2.0 - 1695 / 2.0);
  EXPECT_DOUBLE_EQ(meio.Top, 60 + 5475 / 2.0 - 1215 / 2.0);

  RandomSource r;
  FixedSeed semente(r, 4);
  r.Randomize();
  const auto sorteia = [&r](int n) { return n < 1 ? 1 : r.Entre(1, n); };
  // Region 1 is the field's left half: every corner of the spot lies right of it.
  const QString metade = "0/0&50/0&50/100&0/100";
  for (int i = 0; i < 50; ++i) {
    const Caixa c = RegrasVGame::coloca(kFigura, kCampo, metade, sorteia);
    const double xPct = (c.Left - kCampo.Left) * 100 / kCampo.Width;
    EXPECT_GE(xPct, 50 - 0.01) << i;
    EXPECT_LE(c.right(), kCampo.right() + 1);
    EXPECT_EQ(c.Width, kFigura.Width);
  }
  // Region 1 covers every spot: after the bounded draws the figure is centred.
  int sorteios = 0;
  const auto conta = [&](int n) {
    ++sorteios;
    return sorteia(n);
  };
  EXPECT_EQ(RegrasVGame::coloca(kFigura, kCampo, "-10/-10&110/-10&110/110&-10/110", conta), meio);
  EXPECT_EQ(sorteios, 2 * RegrasVGame::kMaxSorteios);
  // No contour: the first draw is taken, from 21 up.
  const Caixa livre = RegrasVGame::coloca(kFigura, kCampo, "", [](int) { return 1; });
  EXPECT_EQ(livre.Left, std::nearbyint(11505 * 21 / 100.0 + 120));
  EXPECT_EQ(livre.Top, std::nearbyint((100 - 21) / 100.0 * 5475 + 60));
}

}  // namespace
}  // namespace tavelo::player
