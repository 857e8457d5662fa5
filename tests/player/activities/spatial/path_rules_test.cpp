// The path activity's rules: reading a path, progress steps, one step of the
// figure (on the path, off it, backwards, at the edges, dragged), the end test
// and the extra result.
#include <gtest/gtest.h>

#include "player/activities/path/regras_percurso.h"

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

  // Backwards: nearer to an earlier point than the last reached, though on the path.
  Cena volta({{10, 50}, {20, 50}, {30, 50}});
  volta.centraEm(30, 50);
  volta.e.ultimoIndice = 3;
  volta.e.pontos = 50;
  const RegrasPercurso::Passo p = volta.passo(4);
  EXPECT_TRUE(p.recusado);
  EXPECT_EQ(volta.e.pontos, 20);
  EXPECT_DOUBLE_EQ(volta.e.figura.Left, 25);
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
