// The path activity's rules: reading a path, progress steps, one step of the
// figure (on the path, off it, backwards, at the edges, dragged), the end test
// and the extra result.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>

#include "player/activities/path/regras_percurso.h"
#include "player/activities/spatial/estradas_percurso.h"

namespace tavelo::player {
namespace {

using Caixa = spatial::Caixa;

TEST(PathRules, ReadingAPathText) {
  struct Case {
    const char* texto;
    QList<QPointF> pontos;
  };
  const Case cases[] = {
      {"", {{0, 0}}},
      {"10/20&30/40", {{10, 20}, {30, 40}}},
      {"10,5/20&7.25/1", {{10.5, 20}, {7.25, 1}}},
      {"10/20&", {{10, 20}}},  // a trailing "&" adds nothing
      {"10/20&&5/5", {{10, 20}, {0, 0}, {5, 5}}},
      {"abc", {{0, 0}}},
      {"1e999/5&5/-1e999", {{0, 5}, {5, 0}}},  // numbers too large read 0
      {" 3 / 4 ", {{3, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RegrasPercurso::leCaminho(c.texto), c.pontos) << c.texto;
}

// A road to walk has two places at least, and every point where the figure
// can come: the play area, 0 to 100 both ways, its edges included.
TEST(PathRules, ARoadToWalkLiesInThePlayArea) {
  struct Case {
    const char* texto;
    bool naArea, caminho;
  };
  const Case cases[] = {
      {"10/50&60/50", true, true},     {"0/0&100/100", true, true},          {"0/100&100/0", true, true},
      {"10,5/50&99,5/50", true, true}, {"10/50&60/50&140/50", false, false}, {"10/50&100.5/50", false, false},
      {"-1/50&60/50", false, false},   {"10/50&60/-0,5", false, false},      {"10/150&10/50", false, false},
      {"10/50", true, false},          {"10/50&10/50", true, false},         {"", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegrasPercurso::naArea(c.texto), c.naArea) << c.texto;
    EXPECT_EQ(RegrasPercurso::temCaminho(c.texto), c.caminho) << c.texto;
  }
}

// What keeps a lesson from being done, in the words the start and the
// editor's save both say. A piece the pupil can walk with a road beyond the
// play area is named, whichever it is: once she picks it its walk never
// ends. A piece that is not shown, or does not move, is never walked: its
// road does not count, nor does its lack of one. Each question asked needs a
// right answer among what she can click.
TEST(PathRules, WhatKeepsALessonFromBeingDoneIsNamed) {
  struct Case {
    const char* nome;
    int atividade;
    QList<bool> mostradas;
    QList<QString> caminhos;
    QList<bool> andam;
    const char* recusa;  // "" for a lesson that can be done
    const char* texto1 = "1";
    const char* area1 = "0/0&50/0&50/50";
    bool pergunta2 = false;
  };
  const QString dentro = QStringLiteral("10/50&60/50"), fora = QStringLiteral("10/50&60/50&140/50");
  const char* foraDa2 =
      "O caminho da Peça 2 sai da área do jogo: cada ponto do caminho deve ficar entre 0 e 100.";
  const Case cases[] = {
      {"OneRoadInside", 1, {true}, {dentro}, {}, ""},
      {"OneRoadBeyond", 1, {true}, {fora}, {}, "O caminho da Peça 1 sai da área"},
      {"SecondPieceBeyond", 1, {true, true}, {dentro, fora}, {}, foraDa2},
      {"FirstPieceBeyond", 1, {true, true}, {fora, dentro}, {}, "O caminho da Peça 1 sai da área"},
      {"BeyondButNotShown", 1, {true, false}, {dentro, fora}, {}, ""},
      {"BeyondButStill", 1, {true, true}, {dentro, fora}, {true, false}, ""},
      {"TheOnlyMovingPieceWithoutARoad",
       1,
       {true, true},
       {"", dentro},
       {true, false},
       "A Peça 1 não tem caminho: o caminho precisa de dois pontos em lugares diferentes."},
      {"ARoadOfOnePlace", 1, {true}, {"40/40&40/40"}, {}, "A Peça 1 não tem caminho"},
      {"AStillPieceBesideOneWithoutARoad", 1, {true, true}, {"", dentro}, {false, true}, ""},
      {"NoPieceMoves", 1, {true, false}, {dentro, dentro}, {false, true}, "Nenhuma peça anda"},
      {"NoVariantFour", 4, {true}, {dentro}, {}, "O percurso não tem a atividade 4"},
      {"AQuestionNamingAShownPiece", 2, {true, false, true}, {dentro, "", ""}, {}, "", "3"},
      {"AQuestionNamingAPieceNotShown",
       2,
       {true, false},
       {dentro, ""},
       {},
       "A peça certa da Pergunta 1 (2) não é uma peça com figura.",
       "2"},
      {"AQuestionWithoutItsPiece", 2, {true}, {dentro}, {}, "A Pergunta 1 não tem a sua peça certa.", ""},
      {"AQuestionWithoutItsArea", 3, {true}, {dentro}, {}, "A Pergunta 1 não tem a sua área certa.", "1", ""},
      {"AnAreaAroundNoPoint",
       3,
       {true},
       {dentro},
       {},
       "A área certa da Pergunta 1 não cerca nenhum ponto.",
       "1",
       "5/5&5/5&5/5"},
      {"TheSecondQuestionAsked",
       2,
       {true},
       {dentro},
       {},
       "A Pergunta 2 não tem a sua peça certa.",
       "1",
       "",
       true},
  };
  const auto regiaoComPontos = [](const QString& area) { return area == QLatin1String("0/0&50/0&50/50"); };
  for (const Case& c : cases) {
    RegrasPercurso::Licao l;
    l.atividade = c.atividade;
    l.mostradas = c.mostradas;
    l.caminhos = c.caminhos;
    l.andam = c.andam;
    l.texto1 = QString::fromUtf8(c.texto1);
    l.area1 = QString::fromUtf8(c.area1);
    l.pergunta2 = c.pergunta2;
    const QString recusa = RegrasPercurso::recusa(l, regiaoComPontos);
    if (*c.recusa == 0) {
      EXPECT_EQ(recusa, QString()) << c.nome;
    } else {
      EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << c.nome << ": " << recusa.toStdString();
    }
  }
}

TEST(PathRules, ProgressSteps) {
  EXPECT_EQ(RegrasPercurso::maximoProgresso(""), 100);
  EXPECT_EQ(RegrasPercurso::maximoProgresso("60"), 60);
  EXPECT_EQ(RegrasPercurso::maximoProgresso("abc"), 0);
  EXPECT_EQ(RegrasPercurso::maximoProgresso("150"), 150);
  EXPECT_EQ(RegrasPercurso::passoProgresso(100, 30), 3);
  EXPECT_EQ(RegrasPercurso::passoProgresso(100, 40), 2);  // 2.5 to the even neighbour
  EXPECT_EQ(RegrasPercurso::passoProgresso(100, 8), 12);  // 12.5 likewise
  EXPECT_EQ(RegrasPercurso::passoProgresso(100, 0), 0);
}

// A reference path, a pupil's path and a 10 x 10 figure centred on a lesson point.
struct Cena {
  explicit Cena(const QList<QPointF>& referencia) {
    ref.Seta_Nro_Pontos(100);
    aluno.Seta_Nro_Pontos(500);
    for (const QPointF& p : referencia) ref.Inclui_Ponto(float(p.x()), float(p.y()));
    e.figura = {0, 0, 10, 10};
    e.passoPC = 10;
    e.maximoPC = 100;
  }
  void centraEm(double x, double y) {
    e.figura.Left = x - 5;
    e.figura.Top = 100 - y - 5;
  }
  RegrasPercurso::Passo passo(int d) { return RegrasPercurso::passo(d, e, ref, aluno, nullptr); }
  QStringList avisos;
  pontos ref{[this](const QString& t) { avisos << t; }};
  pontos aluno{[this](const QString& t) { avisos << t; }};
  RegrasPercurso::Estado e;
};

TEST(PathRules, AStepOnThePathScoresEachNewPointOnce) {
  Cena c({{10, 50}, {20, 50}, {30, 50}});
  c.centraEm(10, 50);
  RegrasPercurso::Passo p = c.passo(6);  // centre (15, 50): points 1 and 2 tie, 1 wins
  EXPECT_TRUE(p.moveu);
  EXPECT_TRUE(p.registrado);
  EXPECT_FALSE(p.recusado);
  EXPECT_EQ(p.giro, 6);
  EXPECT_EQ(c.e.ultimoIndice, 1);
  EXPECT_EQ(c.e.pontos, 5);
  EXPECT_EQ(c.e.progresso, 10);
  p = c.passo(6);  // centre (20, 50): point 2
  EXPECT_EQ(c.e.ultimoIndice, 2);
  EXPECT_EQ(c.e.pontos, 10);
  EXPECT_EQ(c.e.progresso, 20);
  p = c.passo(2);  // down to (20, 45): still point 2, nothing changes
  EXPECT_EQ(c.e.pontos, 10);
  EXPECT_EQ(c.aluno.Num(), 3);
  int zero = 0;
  EXPECT_FALSE(RegrasPercurso::passo(zero, c.e, c.ref, c.aluno, nullptr).registrado);
  EXPECT_EQ(c.aluno.Num(), 3);
}

TEST(PathRules, DistanceTenIsOnThePathAndBackwardsIsRefused) {
  struct Case {
    const char* nome;
    double xAntes;  // the figure's centre before the step (y 50)
    int d;
    int ultimo;  // the last reference point reached
    int pontos;  // PB before
    bool recusado;
    int pontosDepois;
    double xDepois;  // the centre after the step (back where it was when refused)
  };
  // One reference point at (20, 50), or three at 10, 20, 30 for the backwards cases.
  const Case cases[] = {
      {"exactly 10 away", 5, 6, 0, 40, false, 45, 10},
      {"10.01 away", 4.99, 6, 0, 40, true, 10, 4.99},
      {"off the path from 0 points", 4.99, 6, 0, 20, true, 0, 4.99},
  };
  for (const Case& k : cases) {
    Cena c({{20, 50}});
    c.centraEm(k.xAntes, 50);
    c.e.ultimoIndice = k.ultimo;
    c.e.pontos = k.pontos;
    const RegrasPercurso::Passo p = c.passo(k.d);
    EXPECT_EQ(p.recusado, k.recusado) << k.nome;
    EXPECT_EQ(c.e.pontos, k.pontosDepois) << k.nome;
    if (!k.recusado) {
      EXPECT_DOUBLE_EQ(c.e.figura.Left + 5, k.xDepois) << k.nome;
    }
  }
  // Refused: the figure goes back to its old Left and Top, rounded.
  Cena fora({{20, 50}});
  fora.centraEm(4.99, 50);
  fora.passo(6);
  EXPECT_DOUBLE_EQ(fora.e.figura.Left, 0);  // -0.01 rounded
  EXPECT_EQ(fora.aluno.Num(), 1);           // recorded all the same

  // Backwards: the points behind the last one reached are no longer the road.
  // A step back within the road's width (10 from the last point reached) is
  // taken and scores nothing; one further back is refused.
  Cena volta({{10, 50}, {20, 50}, {30, 50}});
  volta.centraEm(30, 50);
  volta.e.ultimoIndice = 3;
  volta.e.pontos = 50;
  EXPECT_FALSE(volta.passo(4).recusado);  // centre 25, nearer to point 2
  EXPECT_FALSE(volta.passo(4).recusado);  // centre 20, on point 2, 10 from point 3
  EXPECT_EQ(volta.e.ultimoIndice, 3);
  EXPECT_EQ(volta.e.pontos, 50);
  const RegrasPercurso::Passo p = volta.passo(4);  // centre 15
  EXPECT_TRUE(p.recusado);
  EXPECT_EQ(volta.e.pontos, 20);
  EXPECT_DOUBLE_EQ(volta.e.figura.Left, 15);
  EXPECT_EQ(volta.e.ultimoIndice, 3);
}

TEST(PathRules, PointsStayWithinRangeAndProgressWithinTheMaximum) {
  Cena c({{10, 50}, {20, 50}, {30, 50}});
  c.centraEm(15, 50);
  c.e.pontos = 98;
  c.e.passoPC = 40;
  c.e.maximoPC = 100;
  c.passo(6);  // point 2 reached: 98 + 5 would pass 100
  EXPECT_EQ(c.e.pontos, 98);
  EXPECT_EQ(c.e.progresso, 80);
  c.passo(6);
  c.passo(6);  // point 3: 120 is cut to the maximum
  EXPECT_EQ(c.e.progresso, 100);
}

TEST(PathRules, KeyStepsStopShortOfTheEdges) {
  struct Case {
    double cx, cy;
    int d;
    bool moveu;
  };
  const Case cases[] = {{6, 50, 4, true},   {5, 50, 4, false},  {94, 50, 6, true}, {95, 50, 6, false},
                        {50, 94, 8, true},  {50, 95, 8, false},  // lesson y 95: Top 0, centre 5 from the top
                        {5, 50, 7, false},  {5, 50, 8, true},    // a diagonal is refused whole
                        {50, 50, 5, false}, {50, 50, 11, false}};
  for (const Case& k : cases) {
    Cena c({{50, 50}});
    c.centraEm(k.cx, k.cy);
    const Caixa antes = c.e.figura;
    int d = k.d;
    const RegrasPercurso::Passo p = RegrasPercurso::passo(d, c.e, c.ref, c.aluno, nullptr);
    EXPECT_EQ(p.moveu, k.moveu) << k.cx << "," << k.cy << " d " << k.d;
    if (!p.moveu && !p.recusado) {
      EXPECT_EQ(c.e.figura, antes);
    }
    // A refused key step still records the unchanged centre.
    EXPECT_EQ(c.aluno.Num(), 1) << k.d;
  }
}

TEST(PathRules, DraggingMovesToThePointerAndSetsTheDirection) {
  struct Case {
    int mx, my;
    int direcao;  // 5: d stays as it was
  };
  const Case cases[] = {{20, 40, 6}, {10, 40, 4}, {15, 35, 8}, {15, 45, 2},
                        {20, 35, 9}, {10, 45, 1}, {16, 41, 5}, {15, 40, 5}};
  for (const Case& k : cases) {
    Cena c({{20, 55}});
    c.e.figura = {15, 40, 10, 10};
    int d = 0;
    const RegrasPercurso::Arrasto a{k.mx, k.my};
    const RegrasPercurso::Passo p = RegrasPercurso::passo(d, c.e, c.ref, c.aluno, &a);
    EXPECT_EQ(RegrasPercurso::direcaoDoMouse({15, 40, 10, 10}, k.mx, k.my), k.direcao);
    EXPECT_EQ(d, k.direcao == 5 ? 0 : k.direcao) << k.mx << "," << k.my;
    // A drag that moves the figure is judged however slow it is.
    EXPECT_EQ(p.registrado, k.mx != 15 || k.my != 40);
    EXPECT_TRUE(p.arrastado == (k.direcao != 5));
    if (!p.recusado) {
      EXPECT_EQ(c.e.figura.Left, k.mx);
      EXPECT_EQ(c.e.figura.Top, k.my);
    }
  }
}

// A U-shaped road: from (10, 80) down to (10, 20), across to (90, 20) and up
// to (90, 80). The pupil's drags, each a list of pointer positions (lesson
// percent of the figure's centre) given one per tick: what the road check
// makes of them. Only walking the road finishes it.
TEST(PathRules, ADragFinishesTheRoadOnlyAlongIt) {
  struct Caso {
    const char* nome;
    QList<QPointF> arrasto;
    bool completo;
    bool recusado;  // some step was refused
  };
  QList<QPointF> lento, rapido, estrada, pulos;
  for (int x = 10; x <= 90; ++x) lento << QPointF(x, 80);  // straight across the grass, a unit a tick
  rapido << QPointF(90, 80);                               // one jump to the end
  for (int y = 79; y >= 20; --y) estrada << QPointF(10, y);
  for (int x = 11; x <= 90; ++x) estrada << QPointF(x, 20);
  for (int y = 21; y <= 80; ++y) estrada << QPointF(90, y);
  pulos << QPointF(90, 20) << QPointF(90, 80);  // across the grass to the last corner, then up
  const Caso casos[] = {
      {"slow drag across the grass", lento, false, true},
      {"one jump to the end", rapido, false, true},
      {"a jump across the grass to a corner", pulos, false, true},
      {"the road walked a unit a tick", estrada, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Cena cena({{10, 80}, {10, 20}, {90, 20}, {90, 80}});
    cena.ref.Interpola(10);
    cena.centraEm(10, 80);
    bool completo = false, recusado = false;
    for (const QPointF& p : c.arrasto) {
      int d = 0;
      // The figure's Left and Top that put its centre on the point.
      const RegrasPercurso::Arrasto a{int(p.x() - 5), int(100 - p.y() - 5)};
      const RegrasPercurso::Passo r = RegrasPercurso::passo(d, cena.e, cena.ref, cena.aluno, &a);
      completo = completo || r.completo;
      recusado = recusado || r.recusado;
    }
    EXPECT_EQ(completo, c.completo);
    EXPECT_EQ(recusado, c.recusado);
  }
}

// The car of a picture of w x h pixels, in play units (the play area is 765 x 359 pixels).
QSizeF carroDe(int w, int h) { return {w * 100 / 765.0, h * 100 / 359.0}; }

// Roads that come back along themselves, cross themselves or close on their
// start, each with a figure of some size (a small one: the end lies in it
// only where the road ends): the pupil who drags her figure along the road
// half a unit at a time is never refused, and reaches the end; the search
// pupil (keys and short drags) reaches it too.
TEST(PathRules, RoadsThatMeetThemselvesAreWalkedAlongToTheirEnd) {
  struct Caso {
    const char* estrada;
    QSizeF figura;
  };
  const Caso casos[] = {
      {"10/50&80/50&10/50", {10, 10}},                     // to school and home again
      {"10/50&80/50&10/50", carroDe(60, 30)},              //
      {"10/50&80/50&20/50", {10, 10}},                     // out and back along one street
      {"10/50&80/50&20/50", carroDe(60, 30)},              //
      {"10/50&50/50&50/80&30/80&30/20", {10, 10}},         // a road that crosses itself
      {"10/50&50/50&50/80&30/80&30/20", {4, 4}},           //
      {"20/20&80/20&80/80&20/80&20/20", {8, 8}},           // round the block
      {"20/20&80/20&80/80&20/80&20/20", {4, 16}},          //
      {"20/50&50/50&50/80&20/80&20/50", carroDe(60, 30)},  // the circuit below
      {"0/0&100/0&100/100&0/100&0/0", {6, 6}},             // round the edges
      {"50/50&90/50&10/50&50/50", {16, 16}},               // to and fro through the start
      {"10/10&90/90&10/90&90/10&10/10", {5, 12}},          // a bow tie
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.estrada) + " figure " + std::to_string(c.figura.width()) + " x " +
                 std::to_string(c.figura.height()));
    const QList<QPointF> estrada = RegrasPercurso::leCaminho(QString::fromUtf8(c.estrada));
    Cena cena(estrada);
    cena.ref.Interpola(10);
    cena.e.figura = {estrada.first().x() - c.figura.width() / 2,
                     100 - estrada.first().y() - c.figura.height() / 2, c.figura.width(), c.figura.height()};
    bool completo = false, recusado = false;
    for (qsizetype i = 1; i < estrada.size() && !completo; ++i) {
      const QPointF de = estrada[i - 1], para = estrada[i];
      const int partes = std::max(1, int(std::ceil(std::hypot(para.x() - de.x(), para.y() - de.y()) * 2)));
      for (int k = 1; k <= partes && !completo; ++k) {
        const QPointF p = de + (para - de) * (double(k) / partes);
        int d = 0;
        const RegrasPercurso::Arrasto a{int(std::lround(p.x() - c.figura.width() / 2)),
                                        int(std::lround(100 - p.y() - c.figura.height() / 2))};
        const RegrasPercurso::Passo r = RegrasPercurso::passo(d, cena.e, cena.ref, cena.aluno, &a);
        completo = r.completo;
        recusado = recusado || r.recusado;
      }
    }
    EXPECT_TRUE(completo) << "stopped at reference point " << cena.e.ultimoIndice << " of " << cena.ref.Num();
    EXPECT_FALSE(recusado);
    EXPECT_TRUE(
        test::buscaPercurso(QString::fromUtf8(c.estrada), c.figura.width(), c.figura.height()).completo);
  }
}

// The reference path holds 100 points: a road that needs more for one every
// 10 units is refused, naming its piece and why. A snake of ten legs across
// the picture; snakes of eleven legs of 80 that need 100 points, or one more;
// a snake of twelve legs of 81 that needs 102 (found by the random roads:
// play's halving, stopped by the full list, would have left its first
// stretches 10 and 20 units long, which a pupil can cross, but it would tell
// her "Não há espaço" and keep a road other than the one drawn).
TEST(PathRules, ARoadThatNeedsMoreThanAHundredPointsIsRefused) {
  const auto cobra = [](int pernas, int de, int ate, int passo, const QString& fim = QString()) {
    QStringList t;
    for (int k = 0; k < pernas; ++k)
      t << QStringLiteral("%1/%2&%3/%2").arg(k % 2 ? ate : de).arg(k * passo).arg(k % 2 ? de : ate);
    if (!fim.isEmpty()) t << fim;
    return t.join(QLatin1Char('&'));
  };
  struct Caso {
    QString estrada;
    int necessarios;
    bool recusada;
  };
  const Caso casos[] = {
      {cobra(10, 5, 95, 10), 10 * 16 + 10, true},
      {cobra(11, 10, 90, 5, QStringLiteral("90/55")), 100, false},
      {cobra(11, 10, 90, 5, QStringLiteral("90/65")), 101, true},
      {QStringLiteral("0/0&81/0&81/3&0/3&0/6&81/6&81/9&0/9&0/12&81/12&81/15&0/15"), 102, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estrada.toStdString());
    EXPECT_EQ(test::pontosNecessarios(c.estrada), c.necessarios);
    EXPECT_EQ(RegrasPercurso::cabeNaReferencia(c.estrada), !c.recusada);
    RegrasPercurso::Licao l;
    l.mostradas = {false, true};
    l.caminhos = {QStringLiteral("10/10&20/20"), c.estrada};
    l.andam = {true, true};
    EXPECT_EQ(RegrasPercurso::recusa(l, [](const QString&) { return true; }),
              c.recusada
                  ? QStringLiteral("O caminho da Peça 2 é longo demais: com um ponto a cada 10 unidades, "
                                   "passa dos 100 pontos que o percurso guarda, e o aluno nunca chegaria "
                                   "ao seu fim.")
                  : QString());
    if (!c.recusada) {
      EXPECT_TRUE(test::buscaPercurso(c.estrada, 8, 8).completo);
    }
  }
}

// Roads of every shape (free, out and back, circuits, crossings, snakes of up
// to ten bends), with figures of 4 to 16 units each way: each road the rule
// keeps (the start plays it, the editor stores it) the search pupil walks to
// its end. Each it refuses as too long needs more than the reference path's
// 100 points for one every 10 units, as the author drew it: play would drop
// points of it ("Não há espaço") and leave its first stretches unhalved,
// which the pupil mostly cannot cross (a stretch the halving got to in part
// she sometimes can). One refused for having no road lies in one place.
RC_GTEST_PROP(PathRoads, EachRoadTheRuleKeepsIsWalkedToItsEndAndEachOneRefusedCannotBeHeld, ()) {
  const test::EstradaSorteada estrada = test::estradaSorteada();
  const double largura = *rc::gen::inRange(40, 161) / 10.0, altura = *rc::gen::inRange(40, 161) / 10.0;
  RegrasPercurso::Licao l;
  l.mostradas = {true};
  l.caminhos = {estrada.texto};
  l.andam = {true};
  const QString recusa = RegrasPercurso::recusa(l, [](const QString&) { return true; });
  const int necessarios = test::pontosNecessarios(estrada.texto);
  const test::Busca busca = test::buscaPercurso(estrada.texto, largura, altura);
  RC_LOG() << estrada.texto.toStdString() << " figure " << largura << " x " << altura << ", " << necessarios
           << " points needed, the search reached " << busca.maisLonge << " in " << busca.estados
           << " states\n"
           << recusa.toStdString() << "\n";
  if (recusa.isEmpty()) {
    RC_TAG(estrada.forma, "kept");
    RC_ASSERT(necessarios <= RegrasPercurso::kPontosReferencia);
    RC_ASSERT(busca.completo);
  } else if (recusa.contains(QStringLiteral("é longo demais"))) {
    RC_TAG(estrada.forma,
           busca.completo ? "too long, walkable in its player's halving" : "too long, unwalkable");
    RC_ASSERT(necessarios > RegrasPercurso::kPontosReferencia);
  } else {
    RC_TAG(estrada.forma, "one place");
    RC_ASSERT(recusa.startsWith(QStringLiteral("A Peça 1 não tem caminho")));
    const QList<QPointF> pontos = RegrasPercurso::leCaminho(estrada.texto);
    RC_ASSERT(std::all_of(pontos.begin(), pontos.end(), [&](QPointF p) { return p == pontos.first(); }));
  }
}

// A road whose end lies at its start (a circuit) is not finished by standing there.
TEST(PathRules, ACircuitIsNotFinishedAtItsStart) {
  Cena c({{20, 50}, {50, 50}, {50, 80}, {20, 80}, {20, 50}});
  c.ref.Interpola(10);
  c.centraEm(20, 50);
  EXPECT_FALSE(c.passo(5).completo);  // a step in place
  EXPECT_TRUE(RegrasPercurso::fim(c.ref, c.e.figura));
  EXPECT_FALSE(RegrasPercurso::fimDoCaminho(c.ref, c.e));
}

TEST(PathRules, TheEndLiesInTheFigureAndTheResultText) {
  Cena c({{10, 50}, {20, 50}});
  c.centraEm(10, 50);
  EXPECT_FALSE(RegrasPercurso::fim(c.ref, c.e.figura));
  c.passo(6);
  const RegrasPercurso::Passo p = c.passo(6);  // centre (20, 50): the end inside
  EXPECT_TRUE(p.completo);
  EXPECT_EQ(RegrasPercurso::resultado(100, c.aluno), "Pontos=100Percurso=15/50&20/50");
  pontos vazio;
  EXPECT_EQ(RegrasPercurso::resultado(0, vazio), "Pontos=0Percurso=");
  // Whole parts, negative ones included.
  pontos um;
  um.Seta_Nro_Pontos(2);
  um.Inclui_Ponto(12.7f, -0.5f);
  EXPECT_EQ(RegrasPercurso::resultado(150, um), "Pontos=150Percurso=12/-1");
}

TEST(PathRules, PressesOnTheFigureQuestionsAndTurning) {
  const Caixa f{40, 30, 20, 10};  // lesson x 40..60, y 60..70
  EXPECT_TRUE(RegrasPercurso::sobreAFigura(f, {50, 65}));
  EXPECT_FALSE(RegrasPercurso::sobreAFigura(f, {50, 55}));
  EXPECT_FALSE(RegrasPercurso::sobreAFigura(f, {65, 65}));
  EXPECT_EQ(RegrasPercurso::emPercentual({30, 20}), QPointF(30, 80));
  EXPECT_TRUE(RegrasPercurso::pecaCerta(3, "3"));
  EXPECT_FALSE(RegrasPercurso::pecaCerta(3, "2"));
  EXPECT_FALSE(RegrasPercurso::pecaCerta(1, ""));
  struct Case {
    const char* texto;
    bool sim;
    const char* guardar;
  };
  const Case cases[] = {{"SIM", true, ""},    {"Sim", true, ""},  {"S", true, ""}, {"sim", true, "SIM"},
                        {"sIm", true, "SIM"}, {"NÃO", false, ""}, {"", false, ""}, {"s", false, ""}};
  for (const Case& k : cases) {
    const RegrasPercurso::Direcoes d = RegrasPercurso::direcoesDoTexto(QString::fromUtf8(k.texto));
    EXPECT_EQ(d.sim, k.sim) << k.texto;
    EXPECT_EQ(d.guardar, k.guardar) << k.texto;
  }
}

}  // namespace
}  // namespace tavelo::player
