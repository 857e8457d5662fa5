// The steering game, the path and the balance played by a random pupil: each
// ends when its task is done (the bar full, the road walked and its questions
// answered, the weights placed and the question answered), once, with each
// answer the pupil gave; and a pointer and keys that do not do the task
// (the drift alone, steps away from the meadow, drags off the road, drops
// outside the zones, clicks anywhere) never win. The step and drift timers are
// the clock: the tests tick them.
#include <QCursor>

#include <cmath>
#include <set>

#include "player/activities/balance/balanca.h"
#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/path/percurso.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/steering/regras_v_game.h"
#include "player/activities/steering/v_game.h"

namespace tavelo::player::test {
namespace {

constexpr int kPassos = 3000;

// The keypad direction (1 to 9, 5 none) from a point towards another, in
// lesson percent (y up): keys 7 8 9 above, 1 2 3 below.
int direcaoPara(QPointF de, QPointF para, double folga = 0.5) {
  const int dx = para.x() - de.x() > folga ? 1 : de.x() - para.x() > folga ? -1 : 0;
  const int dy = para.y() - de.y() > folga ? 1 : de.y() - para.y() > folga ? -1 : 0;
  return 5 + dx + 3 * dy;
}
// The suite's key code of a keypad direction: End, Down, Page Down, Left, -,
// Right, Home, Up, Page Up.
int teclaDe(int direcao) {
  static const int teclas[] = {0, 35, 40, 34, 37, 0, 39, 36, 38, 33};
  return teclas[direcao];
}

// ---- Steering game -----------------------------------------------------------------

// A meadow (mode 1: the region to steer into) or a pond (mode 2: the region
// to keep away from) on the field; the figure chosen with its key.
lesson::Aula licaoJogo(int modo, QRectF regiao) {
  lesson::Aula a = aulaDe(3, 3, 1, modo, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 1).Contorno = QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4")
                               .arg(regiao.left())
                               .arg(regiao.top())
                               .arg(regiao.right())
                               .arg(regiao.bottom());
  a.Pecas(1, 1).Texto = QStringLiteral("4");  // 40 a drift step
  a.Pecas(1, 3).Texto = QStringLiteral("-1");
  for (int k = 2; k <= 3; ++k) {
    a.Pecas(k, 1).Figura = figuraDe(k);
    a.Pecas(k, 1).Texto = QStringLiteral("0.1");
  }
  return a;
}

// The figure's centre in the lesson percent its regions are judged in.
QPointF centroDoJogo(const V_Game& f) { return RegrasVGame::centroPercentual(f.figura, f.campo); }

// The pupil steers towards its goal (the meadow's middle, or in mode 2 a
// corner far from the pond) with now and then a key astray; three steps to a
// drift step. The game won ends the lesson with its one right answer.
RC_GTEST_FIXTURE_PROP(LessonEnds, TheSteeringGameEndsWhenSteeredToItsGoal, ()) {
  Placar p = placar();
  const int modo = *rc::gen::element(1, 2);
  const double x = *rc::gen::inRange(10, 50), y = *rc::gen::inRange(15, 45);
  const QRectF regiao(x, y, 35, 40);  // lesson percent, y up
  V_Game* f = start<V_Game>(licaoJogo(modo, regiao), QStringLiteral("V_GAME"), p);
  RC_ASSERT(f != nullptr);
  pressKey(*f, '1' + *rc::gen::inRange(0, 2));
  RC_ASSERT(f->Timer1->isActive());
  const QPointF alvo = modo == 1 ? regiao.center() : QPointF(regiao.center().x() < 50 ? 90 : 10, 85);
  Aluno aluno;
  for (int passo = 0; passo < kPassos; ++passo) {
    const bool desvio = aluno.erra(6);
    const int d = desvio ? 1 + aluno.escolha(9) : direcaoPara(centroDoJogo(*f), alvo, 3);
    if (d != 5) pressKey(*f, teclaDe(d));
    f->Timer1_Timer();
    if (passo % 3 == 2 && !f->Fim_Jogo) f->Timer2_Timer();
    if (f->Fim_Jogo) p.certa();
    if (confere(p, f->Fim_Jogo)) return;
  }
  RC_FAIL("the game was not won within the pupil's steps");
}

// The drift alone, a mouse that clicks anywhere on the form, and keys pressed
// only away from the meadow while outside it: the bar may move, the game is
// never won.
RC_GTEST_FIXTURE_PROP(LessonEnds, TheSteeringGameIsNeverWonWithoutSteering, ()) {
  Placar p = placar();
  const int modo = *rc::gen::element(1, 2);
  const QRectF regiao(*rc::gen::inRange(10, 50), *rc::gen::inRange(15, 45), 35, 40);
  V_Game* f = start<V_Game>(licaoJogo(modo, regiao), QStringLiteral("V_GAME"), p);
  RC_ASSERT(f != nullptr);
  pressKey(*f, '1');
  const bool comTeclas = modo == 1 && *rc::gen::arbitrary<bool>();
  Aluno aluno;
  for (int passo = 0; passo < 600; ++passo) {
    if (aluno.escolha(4, 1) == 0) clickAt(*f, QPoint(aluno.escolha(f->width()), aluno.escolha(f->height())));
    const QPointF c = centroDoJogo(*f);
    if (comTeclas && !regiao.contains(c)) {
      // Away from the meadow's middle.
      const QPointF longe = c + (c - regiao.center());
      const int d = direcaoPara(c, longe, 0);
      if (d != 5) pressKey(*f, teclaDe(d));
    }
    f->Timer1_Timer();
    f->Timer2_Timer();
    RC_ASSERT(!f->Fim_Jogo);
    RC_ASSERT(!confere(p, false));
  }
}

// ---- Path --------------------------------------------------------------------------

// A road of a few points (lesson percent) inside the play area, left to
// right, each point some twenty units or more from the one before.
std::vector<QPointF> estradaSorteada() {
  const int n = *rc::gen::inRange(2, 5);
  const auto alturas = *rc::gen::container<std::vector<int>>(n, rc::gen::inRange(20, 81));
  std::vector<QPointF> pontos;
  for (int k = 0; k < n; ++k) pontos.emplace_back(15 + k * 70.0 / (n - 1), alturas[k]);
  return pontos;
}

QString textoDaEstrada(const std::vector<QPointF>& pontos) {
  QStringList t;
  for (const QPointF& q : pontos) t << QStringLiteral("%1/%2").arg(q.x()).arg(q.y());
  return t.join(QLatin1Char('&'));
}

// The path's lesson: its road for piece 1, the question of variant 2 (the
// piece that walked) or 3 (the area). Piece 2 is another figure that does not
// move, and piece 3 has no figure: their roads, beyond the play area, are
// never walked, and the lesson plays.
lesson::Aula licaoPercurso(int variante, const std::vector<QPointF>& estrada, bool segunda) {
  lesson::Aula a = aulaDe(4, 5, variante, 1, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 3).Texto = QStringLiteral("NÃO");
  a.Pecas(1, 4).Texto = QStringLiteral("1");
  a.Pecas(1, 4).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
  if (segunda) {
    a.Pecas(1, 5).Som = QStringLiteral("pergunta");
    a.Pecas(1, 5).Texto = QStringLiteral("2");
    a.Pecas(1, 5).Contorno = QStringLiteral("50/0&100/0&100/100&50/100");
  }
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Contorno = textoDaEstrada(estrada);
  a.Pecas(3, 1).Figura = figuraDe(2);
  a.Pecas(3, 1).Texto = QStringLiteral("0");
  a.Pecas(3, 1).Contorno = QStringLiteral("50/50&130/50");
  a.Pecas(4, 1).Contorno = QStringLiteral("10/-20&50/50");
  return a;
}

QPointF centroDoCarro(const Percurso& f) { return RegrasPercurso::centro(f.estado.figura); }

// A point of the play area (lesson percent) in twips of the area's surface.
QPointF naArea(const Percurso& f, QPointF pct) {
  return {pct.x() * twips(f.IFundo->width()) / 100, (100 - pct.y()) * twips(f.IFundo->height()) / 100};
}

// The pupil walks the road with the keys, each step the one that lands near
// the road and furthest along it (a key whose step the figure did not take is
// not pressed again from the same spot), now and then a step astray
// (refused, no answer) or a drag across the grass (refused); then asks the
// questions and answers each, right or wrong. The lesson ends once nothing
// is left.
RC_GTEST_FIXTURE_PROP(LessonEnds, APathEndsWithItsRoadWalkedAndItsQuestionsAnswered, ()) {
  Placar p = placar();
  const int variante = *rc::gen::inRange(1, 4);
  const bool segunda = variante > 1 && *rc::gen::arbitrary<bool>();
  const std::vector<QPointF> estrada = estradaSorteada();
  Percurso* f = start<Percurso>(licaoPercurso(variante, estrada, segunda), QStringLiteral("PERCURSO"), p);
  RC_ASSERT(f != nullptr);
  pressKey(*f, '1');
  // The road as the pupil follows it: every half unit along it.
  std::vector<QPointF> trilha;
  for (size_t k = 1; k < estrada.size(); ++k) {
    const QPointF a = estrada[k - 1], b = estrada[k];
    const int partes = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) * 2));
    for (int i = 0; i < partes; ++i) trilha.push_back(a + (b - a) * (double(i) / partes));
  }
  trilha.push_back(estrada.back());
  size_t onde = 0;  // how far along the road the pupil has come
  Aluno aluno;
  // The road walked to its end: the end's result is set (it stays once the
  // lesson has ended and its form gone).
  const auto percorrido = [&] {
    return f->completo || core_.coreState().Resultado_Extra.startsWith(QStringLiteral("Pontos="));
  };
  // The nearest point of the road within a stretch ahead of where the pupil has come.
  const auto maisPerto = [&](QPointF q) {
    size_t melhor = onde;
    double distancia = 1e9;
    for (size_t i = onde; i < std::min(onde + 80, trilha.size()); ++i) {
      const double di = std::hypot(trilha[i].x() - q.x(), trilha[i].y() - q.y());
      if (di < distancia) {
        distancia = di;
        melhor = i;
      }
    }
    return std::pair(melhor, distancia);
  };
  // The keys whose step the figure did not take from where it stands (a
  // shortcut across a bend, a step back): the pupil, who saw it stay, tries
  // another one there.
  std::set<int> recusadas;
  QPointF ondeRecusou(-100, -100);
  const auto ficou = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1; };
  // The key whose step lands near the road and furthest along it.
  const auto teclaAdiante = [&](QPointF c) {
    if (!ficou(c, ondeRecusou)) recusadas.clear();
    int melhor = 5;
    std::pair<size_t, double> lugar(0, 0);
    for (int d = 1; d <= 9; ++d) {
      if (recusadas.count(d)) continue;
      const QPointF q = c + QPointF(5 * ((d - 1) % 3 - 1), 5 * ((d - 1) / 3 - 1));
      const auto [i, distancia] = maisPerto(q);
      if (d != 5 && distancia <= 7 &&
          (melhor == 5 || i > lugar.first || (i == lugar.first && distancia < lugar.second))) {
        lugar = {i, distancia};
        melhor = d;
      }
    }
    return melhor;
  };
  for (int passo = 0; passo < kPassos && !percorrido(); ++passo) {
    const QPointF c = centroDoCarro(*f);
    if (const auto [i, distancia] = maisPerto(c); distancia < 10) onde = i;
    const int escolha = aluno.escolha(12, 5);
    if (escolha == 0) {
      // A drag across the grass, to a point far from the road: refused.
      clickAtTwips(f->IFundo, naArea(*f, c));
      moveToTwips(f->IFundo, naArea(*f, QPointF(c.x() < 50 ? 95 : 5, c.y() < 50 ? 95 : 5)));
      f->Timer1_Timer();
      clickAtTwips(f->IFundo, naArea(*f, centroDoCarro(*f)));
    } else {
      const int d = escolha == 1 ? 1 + aluno.escolha(9) : teclaAdiante(c);
      if (d != 5) pressKey(*f, teclaDe(d));
      f->Timer1_Timer();
      if (escolha != 1 && d != 5 && !percorrido() && ficou(c, centroDoCarro(*f))) {
        ondeRecusou = centroDoCarro(*f);
        recusadas.insert(d);
      }
    }
    if (percorrido() && variante == 1) p.certa();
    if (confere(p, percorrido() && variante == 1)) return;
  }
  RC_ASSERT(f->completo);
  // The questions: asked with "Ok", answered by a piece (variant 2) or an area (3).
  for (int pergunta = 1; pergunta <= (segunda ? 2 : 1); ++pergunta) {
    clickOn(f->Ok);
    const bool certo = aluno.escolha(2, 1) == 1;
    if (variante == 2) {
      // Question 1 names piece 1, question 2 piece 2.
      clickOn(f->C[certo == (pergunta == 1) ? 1 : 2]);
    } else {
      const bool esquerda = certo == (pergunta == 1);
      clickAtTwips(f->IFundo, naArea(*f, QPointF(esquerda ? 25 : 75, 50)));
    }
    if (certo) {
      p.certa();
    } else {
      p.errada();
    }
    if (confere(p, pergunta == (segunda ? 2 : 1))) return;
  }
  RC_FAIL("the path's questions did not end the lesson");
}

// A U-shaped road: down the left, across the bottom, up the right. Drags to
// points off the road (slow, a unit a tick, or in one jump), keys that never
// go down, clicks anywhere and the "Ok" of the questions: the road is never
// walked, no question is asked, nothing is won.
RC_GTEST_FIXTURE_PROP(LessonEnds, APathIsNeverWonOffItsRoad, ()) {
  Placar p = placar();
  const int variante = *rc::gen::inRange(1, 4);
  const std::vector<QPointF> estrada{{15, 80}, {15, 20}, {85, 20}, {85, 80}};
  Percurso* f = start<Percurso>(licaoPercurso(variante, estrada, false), QStringLiteral("PERCURSO"), p);
  RC_ASSERT(f != nullptr);
  pressKey(*f, '1');
  // Points at least 12 from every leg of the road: the pupil's, or in turn
  // one of these once its script is over.
  const std::vector<QPointF> longe{{50, 60}, {95, 95}, {3, 50}, {50, 95}, {97, 5}, {40, 45}};
  Aluno aluno;
  int vez = 0;
  const auto foraDaEstrada = [&] {
    const QPointF q(2 + aluno.escolha(97, -1), 2 + aluno.escolha(97, -1));
    const bool serve =
        q.x() >= 2 && std::abs(q.x() - 15) >= 12 && std::abs(q.x() - 85) >= 12 && std::abs(q.y() - 20) >= 12;
    return serve ? q : longe[size_t(vez++) % longe.size()];
  };
  for (int acao = 0; acao < 150; ++acao) {
    switch (aluno.escolha(5, acao % 5)) {
      case 0: {
        // A drag towards a point off the road, a unit a tick.
        const QPointF alvo = foraDaEstrada();
        clickAtTwips(f->IFundo, naArea(*f, centroDoCarro(*f)));
        QPointF c = centroDoCarro(*f);
        for (int k = 0; k < 80 && std::hypot(alvo.x() - c.x(), alvo.y() - c.y()) > 1; ++k) {
          c += (alvo - c) / std::hypot(alvo.x() - c.x(), alvo.y() - c.y());
          moveToTwips(f->IFundo, naArea(*f, c));
          f->Timer1_Timer();
        }
        clickAtTwips(f->IFundo, naArea(*f, centroDoCarro(*f)));
        break;
      }
      case 1:
        // A jump to the road's end, or to a point off it.
        clickAtTwips(f->IFundo, naArea(*f, centroDoCarro(*f)));
        moveToTwips(f->IFundo,
                    naArea(*f, aluno.escolha(2, acao % 2) == 0 ? QPointF(85, 80) : foraDaEstrada()));
        f->Timer1_Timer();
        clickAtTwips(f->IFundo, naArea(*f, centroDoCarro(*f)));
        break;
      case 2:
        pressKey(*f, teclaDe(aluno.um(std::vector<int>{4, 6, 7, 8, 9})));  // anything but down
        f->Timer1_Timer();
        break;
      case 3:
        clickAt(*f, QPoint(aluno.escolha(f->width(), acao * 37 % f->width()),
                           aluno.escolha(f->height(), acao * 53 % f->height())));
        break;
      default:
        clickOn(f->Ok);
        clickOn(f->C[1 + aluno.escolha(2)]);
        break;
    }
    RC_ASSERT(!f->completo);
    RC_ASSERT(!f->Perguntou[1]);
    RC_ASSERT(!confere(p, false));
    // No answer of this pupil (the pupil before may have left hers in the lesson).
    RC_ASSERT(semSegundos(core_.coreState().Respostas) == p.respostas);
  }
}

// ---- Balance -----------------------------------------------------------------------

// Up to four weights, each with its zone (a quarter of the background) and
// value; a weight without a figure takes no part (its zone stays). Mode 1
// takes a weight to its own zone, mode 2 to its value's, mode 3 to any free
// zone. Variant 2 asks which is heaviest: the answer text names weight
// `resposta`.
lesson::Aula licaoBalanca(int variante, int modo, const std::vector<int>& valores,
                          const std::vector<bool>& participa = {false, true, true, true, true},
                          int resposta = 2) {
  lesson::Aula a = aulaDe(5, 3, variante, modo, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 2).Figura = figuraDe(9);
  a.Pecas(1, 2).Texto = QString::number(resposta);
  a.Pecas(1, 2).Som = QStringLiteral("pergunta");
  const char* zonas[] = {"", "0/50&50/50&50/100&0/100", "50/50&100/50&100/100&50/100", "0/0&50/0&50/50&0/50",
                         "50/0&100/0&100/50&50/50"};
  for (int k = 1; k <= 4; ++k) {
    if (participa[k]) a.Pecas(k + 1, 1).Figura = figuraDe(k);
    a.Pecas(k + 1, 1).Contorno = QString::fromUtf8(zonas[k]);
    a.Pecas(k + 1, 1).Texto = QString::number(k);
    a.Pecas(k + 1, 1).Valor = static_cast<std::int16_t>(valores[k]);
  }
  return a;
}

QPointF centroDaZona(int k) {
  const double x[] = {0, 25, 75, 25, 75}, y[] = {0, 75, 75, 25, 25};
  return {x[k], y[k]};
}

// Carries weight n with the mouse and drops it at a lesson point.
void soltaPeso(Balanca& f, int n, QPointF pct) {
  clickOn(f.C[n]);
  // Through a point beside it: a move to where the pointer last moved is no move.
  const QPointF alvo(8505 * pct.x() / 100, 5505 * (100 - pct.y()) / 100);
  moveToTwips(f.IFundo, alvo + QPointF(45, 45));
  moveToTwips(f.IFundo, alvo);
  clickAtTwips(f.IFundo, alvo);
}

// One to four weights take part. The pupil carries each to a zone: one that
// takes it (placed for good) or one that does not (it goes back, no answer);
// variant 2 then asks and answers, right or wrong, until right.
RC_GTEST_FIXTURE_PROP(LessonEnds, ABalanceEndsWithItsWeightsPlacedAndItsQuestionAnswered, ()) {
  Placar p = placar();
  const int variante = *rc::gen::element(1, 2);
  const int modo = *rc::gen::inRange(1, 4);
  std::vector<int> valores{0, 1, 2, 3, 4};
  if (modo == 2)
    for (int k = 1; k <= 4; ++k) valores[k] = *rc::gen::inRange(1, 5);
  std::vector<bool> participa{false};
  for (int k = 1; k <= 4; ++k) participa.push_back(*rc::gen::arbitrary<bool>());
  std::vector<int> pesos;  // the weights that take part
  for (int k = 1; k <= 4; ++k)
    if (participa[k]) pesos.push_back(k);
  RC_PRE(!pesos.empty());
  const int resposta = *rc::gen::elementOf(pesos);
  Balanca* f = start<Balanca>(licaoBalanca(variante, modo, valores, participa, resposta),
                              QStringLiteral("BALANCA"), p);
  RC_ASSERT(f != nullptr);
  std::vector<bool> posto(5, false), zonaTomada(5, false);
  for (int k = 1; k <= 4; ++k) posto[k] = !participa[k];
  Aluno aluno;
  const auto todos = [&] { return std::all_of(posto.begin() + 1, posto.end(), [](bool b) { return b; }); };
  for (int acao = 0; acao < 100 && !todos(); ++acao) {
    std::vector<int> naBandeja;
    for (int k = 1; k <= 4; ++k)
      if (!posto[k]) naBandeja.push_back(k);
    const int n = aluno.um(naBandeja);
    // The zones that take it.
    std::vector<int> aceitam, recusam;
    for (int z = 1; z <= 4; ++z) {
      const bool aceita = modo == 1 ? z == n : modo == 2 ? z == valores[n] : !zonaTomada[z];
      (aceita ? aceitam : recusam).push_back(z);
    }
    const bool erra = !recusam.empty() && aluno.erra();
    const int z = aluno.um(erra ? recusam : aceitam);
    soltaPeso(*f, n, centroDaZona(z));
    if (!erra) {
      posto[n] = true;
      zonaTomada[z] = true;
      if (todos() && variante == 1) p.certa();
    }
    if (confere(p, todos() && variante == 1)) return;
  }
  RC_ASSERT(todos());
  for (int acao = 0; acao < 20; ++acao) {
    pressKey(*f, 13);
    std::vector<int> outros;
    for (int k : pesos)
      if (k != resposta) outros.push_back(k);
    const bool certo = outros.empty() || aluno.escolha(2, 1) == 1;
    clickOn(f->D[certo ? resposta : aluno.um(outros)]);
    if (certo) {
      p.certa();
    } else {
      p.errada();
    }
    if (confere(p, certo)) return;
  }
  RC_FAIL("the question was not answered right within the pupil's tries");
}

// Weights dropped outside every zone that takes them, Enter and clicks on the
// answer figures: nothing is placed, no question is asked, nothing is won.
RC_GTEST_FIXTURE_PROP(LessonEnds, ABalanceIsNeverWonWithoutItsWeightsPlaced, ()) {
  Placar p = placar();
  const int variante = *rc::gen::element(1, 2);
  Balanca* f = start<Balanca>(licaoBalanca(variante, 1, {0, 1, 2, 3, 4}), QStringLiteral("BALANCA"), p);
  RC_ASSERT(f != nullptr);
  Aluno aluno;
  for (int acao = 0; acao < 60; ++acao) {
    const int n = 1 + aluno.escolha(4, acao % 4);
    int z = 1 + aluno.escolha(4, (acao + 1) % 4);
    if (z == n) z = z % 4 + 1;
    soltaPeso(*f, n, centroDaZona(z));
    pressKey(*f, 13);
    clickOn(f->D[1 + aluno.escolha(4, acao % 4)]);
    RC_ASSERT(!f->Fim());
    RC_ASSERT(!confere(p, false));
    // No answer of this pupil (the pupil before may have left hers in the lesson).
    RC_ASSERT(semSegundos(core_.coreState().Respostas) == p.respostas);
  }
}

}  // namespace
}  // namespace tavelo::player::test
