// The demo's lessons as a pupil plays them, in the real player core with its
// forms: each lesson's text as the script manager builds it from the demo's
// lesson database, the demo's figures, and the pupil's keys and clicks given
// to the forms' windows.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "common/transport/cod_mensagem.h"
#include "common/util/paths.h"
#include "common/util/random_source.h"
#include "player/activities/attention/atencao.h"
#include "player/activities/balance/balanca.h"
#include "player/activities/bingo/bingo.h"
#include "player/activities/choice/fescolha.h"
#include "player/activities/composition/compor.h"
#include "player/activities/conditioning/condic.h"
#include "player/activities/counting/contar.h"
#include "player/activities/form_fixture.h"
#include "player/activities/jigsaw/quebra.h"
#include "player/activities/memory/memo.h"
#include "player/activities/pairing/compara.h"
#include "player/activities/path/percurso.h"
#include "player/activities/registro.h"
#include "player/activities/same_different/discri.h"
#include "player/activities/steering/v_game.h"
#include "player/forms/forms_setup.h"
#include "support/demo_lessons.h"
#include "support/fake_hub.h"

namespace tavelo::player::test {
namespace {

class DemoNoPlayer : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing. The demo is
  // installed first: it names the folder where the hub is published.
  static void SetUpTestSuite() {
    usePlayerForms();
    (void)::tavelo::test::configuracaoDemo();
  }
  void SetUp() override { ASSERT_FALSE(::tavelo::test::configuracaoDemo().isEmpty()); }

  // Sends the demo lesson as the manager does; the form of its kind.
  template <class F>
  F* inicia(int codigo) {
    for (const ::tavelo::test::AulaDemo& a : ::tavelo::test::aulasDemo()) {
      if (a.codigo != codigo) continue;
      core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /cnf:") + ::tavelo::test::configuracaoDemo();
      core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, a.texto + QStringLiteral("<TA>") + a.tipo);
      // Rewards without their flight, so that the answers follow one another at once.
      core_.coreState().Cfg.Anima_Reco = 0;
      auto* f = static_cast<F*>(core_.forms()->formForKind(a.tipo));
      return f && f->loaded() ? f : nullptr;
    }
    return nullptr;
  }
  const QString& respostas() { return core_.coreState().Respostas; }
  // The answers without their seconds: "A;E;".
  QString semSegundos() { return QString(respostas()).remove(QRegularExpression(QStringLiteral("\\d+,"))); }
  // Whether the lesson asked the manager for the next one.
  bool terminou() const { return hub_.count(MSG_PROXIMA) > 0; }
  // A point of the lesson's board (percent, y from the bottom, on the form's
  // scale of 0 to 99) in the form's window.
  static QPoint noQuadro(const QWidget* quadro, double x, double y) {
    return quadro->mapTo(quadro->window(),
                         QPoint(qRound(x / 99 * quadro->width()), qRound((99 - y) / 99 * quadro->height())));
  }

  // The script manager that hears the lesson's end.
  ::tavelo::test::FakeHub hub_{caption::ScriptManager};
  ::tavelo::test::RecordingMessageBoxes caixas_;
  PlayerCore core_{&createActivityForms};
};

// ---- Every lesson ------------------------------------------------------------------

// Every demo lesson of a kind the player plays starts in each of its modes
// (each sent alone, as the mode bar would apply it): a start's refusal of a
// lesson that can be won is a lesson the demo's pupil never sees.
TEST_F(DemoNoPlayer, EveryLessonOfThePlayerStartsInEachOfItsModes) {
  const QStringList tipos = activityKinds();
  int iniciadas = 0;
  for (const ::tavelo::test::AulaDemo& d : ::tavelo::test::aulasDemo()) {
    if (!tipos.contains(d.tipo.toUpper())) continue;
    lesson::Aula a;
    QString texto = d.texto;
    ASSERT_TRUE(a.Le_TextoAula(texto).accepted) << d.codigo;
    ASSERT_TRUE(a.Modos.isDimensioned()) << d.codigo;
    for (int i = 1; i <= a.Modos.ubound(); ++i) {
      SCOPED_TRACE(QStringLiteral("lesson %1 (%2), mode %3").arg(d.codigo).arg(d.tipo).arg(i).toStdString());
      lesson::Aula so = a;
      so.Modos.redim(1);
      so.Modos(1) = a.Modos(i);
      caixas_.clear();
      core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /cnf:") + ::tavelo::test::configuracaoDemo();
      core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, so.Monta_TextoAula() + QStringLiteral("<TA>") + d.tipo);
      FormaAtividade* f = core_.forms()->formForKind(d.tipo.toUpper());
      EXPECT_TRUE(f && f->loaded()) << caixas_.prompts().join(QStringLiteral(" | ")).toStdString();
      EXPECT_FALSE(
          caixas_.prompts().join(QLatin1Char('\n')).contains(QStringLiteral("não pôde ser iniciada")))
          << caixas_.prompts().join(QStringLiteral(" | ")).toStdString();
      if (f && f->loaded()) ++iniciadas;
      core_.Descarrega_Atividade();
    }
  }
  // A catalogue read wrong would pass with nothing started.
  EXPECT_GT(iniciadas, 0);
}

// ---- "Leve a figura ao prado" (9141) ------------------------------------------------

// The demo's steering game left to its drift, in every mode the lesson
// offers (F6 steps through them), from seeded draws, many times, the drift
// ticking as fast as its timer allows: the drift alone never wins.
TEST_F(DemoNoPlayer, TheSteeringGameIsNotWonByTheDriftAlone) {
  constexpr int kJogos = 60, kPassos = 600;  // 600 drift steps: three minutes of the ball
  int vitorias = 0;
  QStringList ganhos;
  ASSERT_NE(inicia<V_Game>(9141), nullptr);
  const int modos = static_cast<int>(core_.coreState().Lista_Modos.count(QLatin1Char(';'))) + 1;
  core_.Descarrega_Atividade();
  for (quint32 semente = 1; semente <= kJogos * quint32(modos); ++semente) {
    const FixedSeed fixa(core_.services().random(), semente);
    V_Game* f = inicia<V_Game>(9141);
    ASSERT_NE(f, nullptr);
    const int modo = int(semente % quint32(modos));
    for (int k = 0; k < modo; ++k) QTest::keyClick(f, Qt::Key_F6);
    ASSERT_TRUE(f->loaded());
    ASSERT_EQ(core_.coreState().Modo, modo + 1);
    QTest::keyClick(f, static_cast<Qt::Key>(Qt::Key_1 + int(semente % 3)));  // one of the three figures
    ASSERT_TRUE(f->Timer2->isActive());
    int passos = 0;
    const QMetaObject::Connection conta = QObject::connect(f->Timer2, &QTimer::timeout, [&] { ++passos; });
    f->Timer2->setInterval(0);
    const QDeadlineTimer prazo(60000);
    while (passos < kPassos && !f->Fim_Jogo && !prazo.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(conta);
    ASSERT_FALSE(prazo.hasExpired()) << "the drift did not tick";
    if (f->Fim_Jogo) {
      ++vitorias;
      ganhos << QStringLiteral("mode %1, seed %2 after %3 steps").arg(modo + 1).arg(semente).arg(passos);
    }
    core_.Descarrega_Atividade();
  }
  EXPECT_EQ(vitorias, 0) << ganhos.join(QStringLiteral(", ")).toStdString();
}

// The arrow key (or its corner neighbour) that heads the figure's centre for
// a point of the field in lesson percent; 0 once it is there.
Qt::Key rumo(const V_Game& f, double x, double y) {
  const double cx = (f.figura.Left + f.figura.Width / 2) * 100 / f.campo.Width;
  const double cy = 100 - (f.figura.Top + f.figura.Height / 2) * 100 / f.campo.Height;
  const int dx = x - cx > 0.5 ? 1 : cx - x > 0.5 ? -1 : 0;
  const int dy = y - cy > 0.5 ? 1 : cy - y > 0.5 ? -1 : 0;  // up on the screen
  if (dx < 0 && dy > 0) return Qt::Key_Home;
  if (dx > 0 && dy > 0) return Qt::Key_PageUp;
  if (dx < 0 && dy < 0) return Qt::Key_End;
  if (dx > 0 && dy < 0) return Qt::Key_PageDown;
  if (dx != 0) return dx < 0 ? Qt::Key_Left : Qt::Key_Right;
  if (dy != 0) return dy > 0 ? Qt::Key_Up : Qt::Key_Down;
  return Qt::Key(0);
}

// The pupil who steers: before each step the key towards the meadow's middle;
// the timers' ticks come in the game's order, three steps to a drift step.
TEST_F(DemoNoPlayer, TheSteeringGameIsWonBySteeringIntoTheMeadow) {
  for (quint32 semente = 1; semente <= 10; ++semente) {
    SCOPED_TRACE(semente);
    const FixedSeed fixa(core_.services().random(), semente);
    V_Game* f = inicia<V_Game>(9141);
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, Qt::Key_1);
    f->Timer1->stop();
    f->Timer2->stop();
    int passos = 0;
    for (; passos < 300 && !f->Fim_Jogo; ++passos) {
      for (int s = 0; s < 3; ++s) {
        if (const Qt::Key k = rumo(*f, 12, 50)) QTest::keyClick(f, k);
        f->Timer1_Timer();
      }
      f->Timer2_Timer();
    }
    EXPECT_TRUE(f->Fim_Jogo) << "not won in " << passos << " drift steps";
    EXPECT_TRUE(respostas().endsWith(QStringLiteral(",A;"))) << respostas().toStdString();
    core_.Descarrega_Atividade();
  }
}

// ---- "Conte as bolas" (9135) --------------------------------------------------------

// The pupil carries the four balls with quick clicks (no pointer move between
// the press on a ball and the press on the box) and drops them all on one
// spot: each ball shows in the box on its own spot and none is left in the
// tray, so the count the box opens for is the count the pupil sees.
TEST_F(DemoNoPlayer, EveryBallCountedShowsInTheBoxOnItsOwnSpot) {
  CONTAR* f = inicia<CONTAR>(9135);
  ASSERT_NE(f, nullptr);
  QList<int> bolas;
  for (int k = 0; k < f->regras.figuras().size(); ++k)
    if (f->regras.figura(k).figura == 1 && f->C[k]->isVisible()) bolas << k;
  ASSERT_EQ(bolas.size(), 4);
  const QPoint caixa = centreIn(f->P[2]);
  for (int k : bolas) {
    clickOn(f->C[k]);
    clickAt(*f, caixa);
  }
  const QRect dentro = f->P[2]->geometry();
  for (int i = 0; i < bolas.size(); ++i) {
    const QRect r = f->C[bolas[i]]->geometry();
    EXPECT_TRUE(f->C[bolas[i]]->isVisible()) << i;
    EXPECT_TRUE(dentro.contains(r)) << "ball " << i << " is not in the box";
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(r.intersects(f->C[bolas[j]]->geometry())) << "balls " << j << " and " << i << " overlap";
  }
  EXPECT_EQ(respostas(), QStringLiteral("0,A;"));  // the box complete
  ASSERT_TRUE(f->T->isEnabled());
  QTest::keyClicks(f->T, QStringLiteral("4"));
  QTest::keyClick(f->T, Qt::Key_Return);
  EXPECT_TRUE(respostas().startsWith(QStringLiteral("0,A;0,A;"))) << respostas().toStdString();
  EXPECT_TRUE(terminou()) << "the right count did not end the lesson";
}

// ---- "Monte o rosto" (9136) ---------------------------------------------------------

// The centre of the region of a lesson item's part 1 (its contour's first and
// third points), in board percent.
QPointF centroDaRegiao(PlayerCore& core, int item) {
  const QStringList pontos = core.services().Poligono_Peca(item, 1).split(QLatin1Char('&'));
  if (pontos.size() < 3) return {};
  const auto numero = [&](int p, int c) { return pontos[p].section(QLatin1Char('/'), c, c).toDouble(); };
  return {(numero(0, 0) + numero(2, 0)) / 2, (numero(0, 1) + numero(2, 1)) / 2};
}

// The board's text says how to play; Enter puts the rulers away. Each part
// goes to its own place, which shows it faintly: the two eyes differ (one
// open, one winking), and an eye on the other eye's place is wrong. Every
// part clicked and its region's centre clicked is a right answer, also where
// a ruler lies over the region; clicked there again it is no further answer.
// The face made ends the lesson, whatever the reward row shows.
TEST_F(DemoNoPlayer, TheFaceIsMadePartByPartOnceTheRulersArePutAway) {
  Compor* f = inicia<Compor>(9136);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Txt->toPlainText().contains(QStringLiteral("Enter"))) << f->Txt->toPlainText().toStdString();
  EXPECT_FALSE(f->P[1]->isEnabled());
  QTest::keyClick(f, Qt::Key_Return);
  const int partes = core_.coreState().N_Pecas - 1;
  ASSERT_EQ(partes, core_.coreState().Cfg.Max_Reco) << "the parts do not fill the reward row";
  // Two eyes that look alike on two places would be judged against what the
  // pupil cannot see: no two parts show the same figure.
  QSet<QString> figuras;
  for (int k = 2; k <= partes + 1; ++k) figuras << core_.services().Figura_Peca(k, 1);
  EXPECT_EQ(figuras.size(), partes);
  int debaixoDeRegua = 0;
  for (int k = 1; k <= partes; ++k) {
    ASSERT_TRUE(f->loaded()) << "the lesson ended before part " << k;
    ASSERT_TRUE(f->P[k]->isEnabled()) << k;
    if (k == 2) {
      // The second eye on the third part's place: wrong, and it takes back
      // the reward the first eye earned.
      clickOn(f->P[2]);
      const QPointF outro = centroDaRegiao(core_, 4);
      clickAt(*f, noQuadro(f->P[0], outro.x(), outro.y()));
      EXPECT_EQ(semSegundos(), QStringLiteral("A;E;"));
    }
    clickOn(f->P[k]);
    const QPointF centro = centroDaRegiao(core_, k + 1);
    const QPoint alvo = noQuadro(f->P[0], centro.x(), centro.y());
    for (int r = 1; r < f->Reg.size(); ++r)
      if (f->Reg[r]->isVisible() && f->Reg[r]->geometry().contains(alvo)) ++debaixoDeRegua;
    clickAt(*f, alvo);
    EXPECT_EQ(respostas().count(QStringLiteral(",A;")), k)
        << "part " << k << ": " << respostas().toStdString();
    if (k == partes) break;
    // The part placed shows on the face, above the rulers put away.
    const ImagemClicavel* casa = f->C[k];
    ASSERT_TRUE(casa->isVisible()) << "part " << k;
    const QObjectList ordem = f->children();
    for (int r = 1; r < f->Reg.size(); ++r) {
      if (f->Reg[r]->isVisible() && f->Reg[r]->geometry().intersects(casa->geometry())) {
        EXPECT_GT(ordem.indexOf(casa), ordem.indexOf(f->Reg[r])) << "part " << k << " lies under ruler " << r;
      }
    }
    // Its place clicked again: no further answer.
    clickAt(*f, alvo);
    EXPECT_EQ(respostas().count(QStringLiteral(",A;")), k) << "part " << k << " counted again";
  }
  EXPECT_GT(debaixoDeRegua, 0) << "no region lies under a ruler: the lesson no longer shows the fault";
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;A;A;A;A;"));
  EXPECT_TRUE(terminou()) << "the face made did not end the lesson";
  EXPECT_FALSE(f->loaded());
}

// ---- "Quantas estrelas?" (9137) -----------------------------------------------------

// The board asks how many stars; every card that shows that number is right
// once (pressed again it is no further answer), the card of another number is
// wrong each time it is pressed. The lesson ends with the last right card,
// whatever the reward row shows.
TEST_F(DemoNoPlayer, EveryCardOfTheCountIsOneRightAnswerAndTheLastEndsTheLesson) {
  Compor* f = inicia<Compor>(9137);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Txt->isVisible());
  const int subModo = core_.coreState().SubModo;
  QList<int> certos, errados;
  for (int k = 1; k < core_.coreState().N_Pecas; ++k)
    (core_.services().Valor_Peca(k + 1, 1) == subModo ? certos : errados) << k;
  ASSERT_EQ(certos.size(), core_.coreState().Cfg.Max_Reco) << "the right cards do not fill the reward row";
  ASSERT_FALSE(errados.isEmpty()) << "no wrong card: the lesson asks nothing";
  for (int k : certos) {
    ASSERT_TRUE(f->loaded()) << "the lesson ended before card " << k;
    clickOn(f->P[k]);
    if (f->loaded()) clickOn(f->P[k]);  // again: no further answer
    if (k == certos.first()) {
      // A wrong card, twice: wrong each time, each taking back a reward.
      clickOn(f->P[errados.first()]);
      clickOn(f->P[errados.first()]);
      EXPECT_EQ(semSegundos(), QStringLiteral("A;E;E;"));
    }
  }
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;E;A;A;A;A;"));
  EXPECT_TRUE(terminou());
}

// ---- "Ache as iguais" (9133) --------------------------------------------------------

// The places hold the model and other figures: a place of another figure is
// a wrong answer; every place equal to the model is found once (clicked again
// it beeps and counts nothing), and the last find ends the lesson, with a
// mistake given after a reward was earned.
TEST_F(DemoNoPlayer, EveryEqualPlaceIsFoundOnceAndTheFindsEndTheLesson) {
  Memo* f = inicia<Memo>(9133);
  ASSERT_NE(f, nullptr);
  QList<int> iguais, outros;
  for (int i = 1; i <= core_.coreState().N_Pecas && i < f->P.size(); ++i) {
    const bool igual =
        core_.services().Texto_Peca(i, 1).toUpper() == core_.services().Texto_Peca(f->Item_Alvo, 1).toUpper();
    (igual ? iguais : outros) << i;
  }
  ASSERT_GE(iguais.size(), 2);
  ASSERT_FALSE(outros.isEmpty()) << "every place holds the model: nothing to tell apart";
  ASSERT_LT(iguais.size(), core_.coreState().Cfg.Max_Reco) << "the finds alone fill the reward row";
  clickOn(f->P[iguais.first()]);
  clickOn(f->P[iguais.first()]);  // again: no further answer
  clickOn(f->P[outros.first()]);
  QString esperado = QStringLiteral("A;E;");
  for (int i : iguais.mid(1)) {
    ASSERT_TRUE(f->loaded()) << "the lesson ended before place " << i;
    EXPECT_FALSE(terminou());
    clickOn(f->P[i]);
    esperado += QStringLiteral("A;");
  }
  EXPECT_EQ(semSegundos(), esperado);
  EXPECT_TRUE(terminou());
}

// ---- "Bolas e estrelas na caixa" (9134) ---------------------------------------------

// Carries figure k into the box at percent (x, y) of it: a press on the
// figure, the pointer over the spot, a press there.
void levaParaACaixa(CONTAR& f, int k, double x, double y) {
  clickOn(f.C[k]);
  const QRectF caixa = f.regras.tela().p2;
  const QPointF alvo(caixa.left() + x / 99 * caixa.width(), caixa.top() + (99 - y) / 99 * caixa.height());
  // The carrying surface covers the whole form: its points are the form's.
  QWidget* base = ::tavelo::test::named(f, QStringLiteral("I_Base"));
  moveToTwips(base, alvo);
  clickAtTwips(base, alvo);
}

// The balls go to the box's left side and the stars to its right: the full
// box is a right answer; then the count of its figures is typed and Enter
// checks it. Enter before that, and a wrong count, end nothing; the right
// count ends the lesson.
TEST_F(DemoNoPlayer, TheBoxFilledAndItsCountTypedEndTheLesson) {
  CONTAR* f = inicia<CONTAR>(9134);
  ASSERT_NE(f, nullptr);
  QList<int> bolas, estrelas;
  for (int k = 0; k < f->regras.figuras().size(); ++k) {
    if (!f->C[k]->isVisible() || !f->C[k]->isEnabled()) continue;
    (f->regras.figura(k).nome == QLatin1String("bola") ? bolas : estrelas) << k;
  }
  ASSERT_EQ(bolas.size(), 3);
  ASSERT_EQ(estrelas.size(), 2);
  QTest::keyClick(f, Qt::Key_Return);  // the box is empty: nothing to check yet
  for (int m = 0; m < bolas.size(); ++m) levaParaACaixa(*f, bolas[m], 10 + 15 * m, 50);
  EXPECT_EQ(semSegundos(), QString());
  for (int m = 0; m < estrelas.size(); ++m) levaParaACaixa(*f, estrelas[m], 65 + 15 * m, 50);
  EXPECT_EQ(semSegundos(), QStringLiteral("A;"));
  EXPECT_FALSE(terminou());
  ASSERT_TRUE(f->T->isEnabled());
  QTest::keyClicks(f->T, QStringLiteral("3"));
  QTest::keyClick(f->T, Qt::Key_Return);
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;"));
  EXPECT_FALSE(terminou());
  f->T->clear();
  QTest::keyClicks(f->T, QStringLiteral("5"));
  QTest::keyClick(f->T, Qt::Key_Return);
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;A;"));
  EXPECT_TRUE(terminou());
}

// ---- "Pelo caminho" (9142) and "Onde o caminho termina?" (9143) ---------------------

// The arrow key (or its corner neighbour) that moves a figure from (cx, cy)
// towards (x, y), lesson percent with y from the bottom; 0 once it is there.
Qt::Key rumoPara(double cx, double cy, double x, double y, double folga) {
  const int dx = x - cx > folga ? 1 : cx - x > folga ? -1 : 0;
  const int dy = y - cy > folga ? 1 : cy - y > folga ? -1 : 0;
  if (dx < 0 && dy > 0) return Qt::Key_Home;
  if (dx > 0 && dy > 0) return Qt::Key_PageUp;
  if (dx < 0 && dy < 0) return Qt::Key_End;
  if (dx > 0 && dy < 0) return Qt::Key_PageDown;
  if (dx != 0) return dx < 0 ? Qt::Key_Left : Qt::Key_Right;
  if (dy != 0) return dy > 0 ? Qt::Key_Up : Qt::Key_Down;
  return Qt::Key(0);
}

// The pupil walks the chosen figure along its road with the keys, heading
// for the reference point after the last one reached; the step timer ticks
// once per key. Whether the road was completed (a road that is the lesson's
// one task ends the lesson, and its form goes).
bool andaPeloCaminho(Percurso& f) {
  f.Timer1->stop();
  for (int passo = 0; passo < 600 && !f.completo && f.loaded(); ++passo) {
    const pontos& ref = *f.Percurso_Ref;
    const QPointF c = RegrasPercurso::centro(f.estado.figura);
    Qt::Key k = Qt::Key(0);
    for (int i = std::max(f.estado.ultimoIndice, 1) + 1; i <= ref.Num() && k == 0; ++i)
      k = rumoPara(c.x(), c.y(), ref.X(i), ref.Y(i), 2.5);
    if (k == 0) k = rumoPara(c.x(), c.y(), ref.X(ref.Num()), ref.Y(ref.Num()), 0.1);
    if (k == 0) return false;
    QTest::keyClick(&f, k);
    f.Timer1_Timer();
  }
  return f.completo || !f.loaded();
}

// A click of the pupil on the play area at a lesson point (percent, y from the bottom).
void clicaNaArea(Percurso& f, QPointF p) {
  clickAt(f, f.IFundo->mapTo(&f, QPoint(qRound(p.x() / 100 * f.IFundo->width()),
                                        qRound((100 - p.y()) / 100 * f.IFundo->height()))));
}

// The middle of a region given as points "x/y&..." (lesson percent).
QPointF meioDaRegiao(const QString& contorno) {
  QRectF r;
  for (const QString& p : contorno.split(QLatin1Char('&'))) {
    const QPointF q(p.section(QLatin1Char('/'), 0, 0).toDouble(),
                    p.section(QLatin1Char('/'), 1, 1).toDouble());
    r = r.isNull() ? QRectF(q, QSizeF(0.001, 0.001)) : r.united(QRectF(q, QSizeF(0.001, 0.001)));
  }
  return r.center();
}

// The car walks the road: the road done is the lesson's one right answer and
// its task, so the lesson ends with it.
TEST_F(DemoNoPlayer, TheCarWalksTheRoadToItsEnd) {
  Percurso* f = inicia<Percurso>(9142);
  ASSERT_NE(f, nullptr);
  clickOn(f->C[1]);
  ASSERT_TRUE(f->C[0]->isVisible());
  EXPECT_TRUE(andaPeloCaminho(*f));
  EXPECT_EQ(semSegundos(), QStringLiteral("A;"));
  EXPECT_TRUE(terminou());
  EXPECT_FALSE(f->loaded());
}

// Either figure may walk the road; then the question, asked by "Pergunta 1",
// is about the road itself: the click on its flag is right whichever figure
// walked, once; a click elsewhere is wrong.
TEST_F(DemoNoPlayer, TheQuestionAfterTheRoadFitsWhicheverFigureWalkedIt) {
  for (int figura : {1, 2}) {
    SCOPED_TRACE(figura);
    core_.coreState().Respostas.clear();
    Percurso* f = inicia<Percurso>(9143);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->C[figura]->isVisible());
    clickOn(f->C[figura]);
    ASSERT_TRUE(andaPeloCaminho(*f));
    EXPECT_EQ(semSegundos(), QString());  // the road alone is no answer here
    clickOn(f->Ok);                       // "Pergunta 1"
    ASSERT_TRUE(f->Perguntou[1]);
    const QPointF bandeira = meioDaRegiao(core_.services().Poligono_Peca(1, 4));
    if (figura == 2) clicaNaArea(*f, {20, 80});  // the field far from the flag: wrong
    clicaNaArea(*f, bandeira);
    clicaNaArea(*f, bandeira);
    EXPECT_EQ(semSegundos(), figura == 2 ? QStringLiteral("E;") : QStringLiteral("A;"));
    core_.Descarrega_Atividade();
  }
}

// ---- "Cada peso no seu lugar" (9144) and "Qual pesa mais?" (9145) -----------------------

// The pupil carries piece n to a lesson point (percent, y from the bottom).
void levaPeso(Balanca& f, int n, double x, double y) {
  clickOn(f.C[n]);
  QWidget* fundo = ::tavelo::test::named(f, QStringLiteral("IFundo"));
  const QPointF alvo(8505 * x / 100, 5505 * (100 - y) / 100);
  moveToTwips(fundo, alvo);
  clickAtTwips(fundo, alvo);
}

// How alike two pictures are: the correlation of their grey levels at a small
// size, 1 for the same picture, about 0 for unrelated ones.
double parecidas(const QImage& a, const QImage& b) {
  const QSize s(24, 16);
  const QImage x = a.scaled(s).convertToFormat(QImage::Format_Grayscale8);
  const QImage y = b.scaled(s).convertToFormat(QImage::Format_Grayscale8);
  double mx = 0, my = 0;
  const int n = s.width() * s.height();
  for (int j = 0; j < s.height(); ++j)
    for (int i = 0; i < s.width(); ++i) {
      mx += qGray(x.pixel(i, j));
      my += qGray(y.pixel(i, j));
    }
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0, syy = 0;
  for (int j = 0; j < s.height(); ++j)
    for (int i = 0; i < s.width(); ++i) {
      const double dx = qGray(x.pixel(i, j)) - mx, dy = qGray(y.pixel(i, j)) - my;
      sxy += dx * dy;
      sxx += dx * dx;
      syy += dy * dy;
    }
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// Each zone of the background shows the piece it takes, so the pupil sees
// where each piece goes; each piece carried to its own zone, the last one
// landing is the lesson's right answer.
TEST_F(DemoNoPlayer, EachWeightsZoneShowsItsPieceAndTakesIt) {
  Balanca* f = inicia<Balanca>(9144);
  ASSERT_NE(f, nullptr);
  const QImage fundo(nativePath(core_.services().Caminho_Figura_Peca(1, 1)));
  ASSERT_FALSE(fundo.isNull());
  // Each piece's picture on the zones' light ground, as a faint mark shows it.
  QImage pesos[5];
  for (int k = 1; k <= 4; ++k) {
    const QImage peso(nativePath(core_.services().Caminho_Figura_Peca(k + 1, 1)));
    ASSERT_FALSE(peso.isNull()) << k;
    pesos[k] = QImage(peso.size(), QImage::Format_RGB32);
    pesos[k].fill(Qt::white);
    QPainter(&pesos[k]).drawImage(0, 0, peso);
  }
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // The zone's middle part, in pixels of the background (y of the lesson from the bottom).
    const QStringList pontos = core_.services().Poligono_Peca(k + 1, 1).split(QLatin1Char('&'));
    QRectF zona;
    for (const QString& p : pontos) {
      const QPointF q(p.section(QLatin1Char('/'), 0, 0).toDouble() * fundo.width() / 100,
                      (100 - p.section(QLatin1Char('/'), 1, 1).toDouble()) * fundo.height() / 100);
      zona = zona.isNull() ? QRectF(q, QSizeF(1, 1)) : zona.united(QRectF(q, QSizeF(1, 1)));
    }
    const QRectF meio =
        zona.adjusted(zona.width() * 0.1, zona.height() * 0.1, -zona.width() * 0.1, -zona.height() * 0.1);
    const QImage recorte = fundo.copy(meio.toRect());
    int maisParecida = 0;
    for (int j = 1; j <= 4; ++j)
      if (maisParecida == 0 || parecidas(recorte, pesos[j]) > parecidas(recorte, pesos[maisParecida]))
        maisParecida = j;
    EXPECT_EQ(maisParecida, k) << "zone " << k << " does not show its own piece";
    EXPECT_GT(parecidas(recorte, pesos[k]), 0.5);
  }
  const QPointF zonas[] = {{}, {25, 75}, {75, 75}, {25, 25}, {75, 25}};
  levaPeso(*f, 1, zonas[2].x(), zonas[2].y());  // another piece's zone: back to the tray
  EXPECT_FALSE(f->Colocada[1]);
  for (int k = 1; k <= 4; ++k) levaPeso(*f, k, zonas[k].x(), zonas[k].y());
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(f->Colocada[k]) << k;
  EXPECT_EQ(semSegundos(), QStringLiteral("A;"));
}

// The pieces go to any free zone; Enter asks which is heaviest, and the
// answer figure of the heaviest piece is right, once.
TEST_F(DemoNoPlayer, TheHeaviestIsAskedOnceThePiecesAreOnTheBalance) {
  Balanca* f = inicia<Balanca>(9145);
  ASSERT_NE(f, nullptr);
  const QPointF zonas[] = {{}, {75, 25}, {25, 25}, {75, 75}, {25, 75}};
  for (int k = 1; k <= 4; ++k) levaPeso(*f, k, zonas[k].x(), zonas[k].y());
  QTest::keyClick(f, Qt::Key_Return);
  const int certa = core_.services().Texto_Peca(1, 2).toInt();
  ASSERT_GE(certa, 1);
  clickOn(f->D[certa == 1 ? 2 : 1]);
  clickOn(f->D[certa]);
  clickOn(f->D[certa]);
  EXPECT_EQ(semSegundos(), QStringLiteral("E;A;"));
}

// ---- The other lessons of the demo's scripts ------------------------------------------

// A click of the operator on a row of a list, through the window.
void clicaNaLinha(QListWidget* lista, int linha) {
  const QRect r = lista->visualItemRect(lista->item(linha));
  clickAt(*lista->window(), lista->viewport()->mapTo(lista->window(), r.center()));
}

// "Ache a figura" (9001 to 9003) and the manual's lesson (9181): the pupil
// clicks the passing item whenever it is the target, twice each time (one
// showing is one answer), and nothing else; the fifth showing clicked fills
// the row and ends the lesson.
TEST_F(DemoNoPlayer, EachAttentionLessonEndsWithItsFifthSighting) {
  for (int codigo : {9001, 9002, 9003, 9181}) {
    SCOPED_TRACE(codigo);
    core_.coreState().Respostas.clear();
    hub_.clear();
    Atencao* f = inicia<Atencao>(codigo);
    ASSERT_NE(f, nullptr);
    f->T->stop();
    for (int passo = 0; passo < 60 && !terminou(); ++passo) {
      if (f->atual == f->alvo) {
        clickOn(f->I);
        if (f->loaded()) clickOn(f->I);
      }
      if (!f->loaded()) break;
      f->T->stop();
      f->Proximo_Item();  // the pace's timer
    }
    EXPECT_EQ(semSegundos(), QStringLiteral("A;A;A;A;A;"));
    EXPECT_TRUE(terminou());
  }
}

// "Onde está a figura?" (9131): the place that shows the model is clicked;
// each find lays the lesson out anew, and the fifth ends it.
TEST_F(DemoNoPlayer, FindingTheModelFiveTimesEndsTheLesson) {
  Memo* f = inicia<Memo>(9131);
  ASSERT_NE(f, nullptr);
  for (int rodada = 0; rodada < 5 && f->loaded(); ++rodada) {
    int lugar = 0;
    for (int k = 1; k <= 5; ++k)
      if (f->T[k]->isVisible() && f->T[k]->text() == f->T[0]->text()) lugar = k;
    ASSERT_GT(lugar, 0) << rodada;
    clickOn(f->P[lugar]);
  }
  EXPECT_EQ(semSegundos(), QStringLiteral("A;A;A;A;A;"));
  EXPECT_TRUE(terminou());
}

// "Escreva o nome" (9132): the model's name typed ("CAS*" takes CASINHA) and
// Enter; each name lays the lesson out anew, and the fourth (one per item)
// ends it.
TEST_F(DemoNoPlayer, TypingEachModelsNameEndsTheLesson) {
  Memo* f = inicia<Memo>(9132);
  ASSERT_NE(f, nullptr);
  const int itens = core_.coreState().N_Pecas;
  for (int rodada = 0; rodada < itens && f->loaded(); ++rodada) {
    const QString nome =
        core_.services().Texto_Peca(f->Item_Alvo, 1).replace(QLatin1Char('*'), QStringLiteral("INHA"));
    QTest::keyClicks(f->T[0], nome.toLower());
    QTest::keyClick(f->T[0], Qt::Key_Return);
  }
  EXPECT_EQ(semSegundos(), QString(QStringLiteral("A;")).repeated(itens));
  EXPECT_TRUE(terminou());
}

// "Ache o par" (9126): each figure of the first group clicked, then its twin
// in the second; a wrong twin is wrong. The last pair ends the lesson, with
// the reward the mistake took back missing from the row.
TEST_F(DemoNoPlayer, PairingEveryFigureEndsTheLesson) {
  Compara* f = inicia<Compara>(9126);
  ASSERT_NE(f, nullptr);
  // The twin in the second group of a place of the first.
  const auto gemeo = [&](int l) {
    for (int q = 6; q <= 10; ++q)
      if (f->regras.item(q).valor == f->regras.item(l).valor) return q;
    return 0;
  };
  for (int vez = 0; vez < 5 && f->loaded(); ++vez) {
    int l = 1;
    while (l <= 5 && f->regras.estado(l) == RegrasPareamento::Pareado) ++l;
    ASSERT_LE(l, 5);
    const int q = gemeo(l);
    clickOn(f->P[l]);
    if (vez == 1) {
      // A wrong twin, after a reward was earned: it takes the reward back. It
      // is one not paired yet (a paired figure takes no further click).
      int outro = 6;
      while (outro == q || f->regras.estado(outro) == RegrasPareamento::Pareado) ++outro;
      ASSERT_LE(outro, 10);
      clickOn(f->P[outro]);
      EXPECT_EQ(semSegundos(), QStringLiteral("A;E;"));
    }
    clickOn(f->P[q]);
  }
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;A;A;A;A;"));
  EXPECT_TRUE(terminou());
}

// "Letras e figuras" (9121): the lesson opens in mode 2: the operator
// presents a figure and the pupil types its letter. Another item's letter is
// wrong (after a reward was earned, so one is taken back); once every figure
// was named right the lesson ends, the reward row short of full.
TEST_F(DemoNoPlayer, TheOperatorsFiguresNamedByTheirLettersEndTheLesson) {
  Condic* f = inicia<Condic>(9121);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(core_.coreState().Modo, 2);
  const QString letras = QStringLiteral("bcslf");
  clicaNaLinha(f->Lis, 0);
  QTest::keyClicks(f->Entrada, QStringLiteral("b"));
  clicaNaLinha(f->Lis, 1);
  QTest::keyClicks(f->Entrada, QStringLiteral("f"));
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;"));
  for (int k = 1; k < 5; ++k) {
    ASSERT_TRUE(f->loaded()) << "the lesson ended before figure " << k;
    EXPECT_FALSE(terminou());
    clicaNaLinha(f->Lis, k);
    QTest::keyClicks(f->Entrada, letras.mid(k, 1));
  }
  EXPECT_EQ(semSegundos(), QStringLiteral("A;E;A;A;A;A;"));
  EXPECT_TRUE(terminou());
}

// "Igual ou diferente?" (9124): the operator presents a pair ("1 1" shows
// the first figure twice, "1 2" both) and the pupil answers; each
// presentation takes one answer. Five right answers end the lesson.
TEST_F(DemoNoPlayer, FiveRightJudgementsOfTheOperatorsPairsEndTheLesson) {
  Discri* f = inicia<Discri>(9124);
  ASSERT_NE(f, nullptr);
  for (int k = 0; k < 5 && f->loaded(); ++k) {
    clicaNaLinha(f->Lis, k % f->Lis->count());
    const bool iguais = k % 2 == 0;
    clickOn(iguais ? f->B11 : f->b12);
    clickOn(iguais ? f->Igual : f->Diferente);
    if (f->loaded()) clickOn(iguais ? f->Igual : f->Diferente);  // closed once answered
  }
  EXPECT_EQ(semSegundos(), QStringLiteral("A;A;A;A;A;"));
  EXPECT_TRUE(terminou());
}

// "Monte a casa" (9122): the cells left in the tray laid on their places
// finish the puzzle: one right answer, the lesson's one task done; a cell
// taken out and laid back is no further answer.
TEST_F(DemoNoPlayer, ThePuzzleFinishedIsItsOneRightAnswer) {
  Quebra* f = inicia<Quebra>(9122);
  ASSERT_NE(f, nullptr);
  const auto leva = [&](int i, int k) {
    clickOn(f->Peca[i]);
    moveTo(*f, centreIn(f->loca[k]));
    clickAt(*f, centreIn(f->loca[k]));
  };
  for (int i = 0; i < f->regras.nCelulas(); ++i)
    if (f->Peca[i]->isVisible()) leva(i, f->regras.celulaDe(i));
  EXPECT_EQ(semSegundos(), QStringLiteral("A;"));
  const int k = f->regras.celulaDe(0);
  clickOn(f->loca[k]);
  leva(0, k);
  EXPECT_EQ(semSegundos(), QStringLiteral("A;"));
}

// "Bingo das figuras" (9123): each call carried onto its cell of the card
// (Page Down would call the next); the card full is the lesson's one right
// answer, and a call dropped off its cell is wrong.
TEST_F(DemoNoPlayer, TheBingoCardFilledIsItsOneRightAnswer) {
  Bingo* f = inicia<Bingo>(9123);
  ASSERT_NE(f, nullptr);
  // A lesson point of the card (percent, y from the bottom, on 99) in the window.
  const auto noCartao = [&](QPointF p) {
    return f->P0->mapTo(
        f, QPoint(qRound(p.x() / 99 * f->P0->width()), qRound((99 - p.y()) / 99 * f->P0->height())));
  };
  const auto carrega = [&](QPoint destino) {
    clickOn(f->C[0]);
    moveTo(*f, destino);
    clickAt(*f, destino);
  };
  carrega(noCartao({99, 99}) + QPoint(30, 0));  // off the card: wrong
  EXPECT_EQ(semSegundos(), QStringLiteral("E;"));
  for (int vez = 0; vez < 6 && f->loaded() && semSegundos() == QLatin1String("E;"); ++vez)
    carrega(noCartao(meioDaRegiao(core_.services().Poligono_Peca(f->Figura_Atual() + 1, 1))));
  EXPECT_EQ(semSegundos(), QStringLiteral("E;A;"));
}

// "A figura voltou?" (9151 and 9152): a figure shows, then the same one or
// another; the pupil answers each item once with the left button (the same
// came back) or the right one (another came), a further click on the same
// item being no answer. The lesson ends by itself after its last item.
TEST_F(DemoNoPlayer, EachChoiceLessonEndsAfterItsLastItem) {
  for (int codigo : {9151, 9152}) {
    SCOPED_TRACE(codigo);
    core_.coreState().Respostas.clear();
    hub_.clear();
    fEscolha* f = inicia<fEscolha>(codigo);
    ASSERT_NE(f, nullptr);
    const int itens = core_.coreState().N_Pecas;
    for (int vez = 0; vez < itens && f->loaded(); ++vez) {
      EXPECT_FALSE(terminou()) << "ended before item " << vez + 1;
      f->TmrParcial_Timer();  // the item's second figure: the answer opens
      const bool igual = core_.services().Texto_Peca(f->regras.Item_Atual(), 5) == QLatin1String("CERTO");
      const Qt::MouseButton botao = igual ? Qt::LeftButton : Qt::RightButton;
      clickAt(*f, f->rect().center(), botao);
      clickAt(*f, f->rect().center(), botao);
      f->TmrGeral_Timer();  // the item's time is over
    }
    EXPECT_EQ(semSegundos(), QString(QStringLiteral("A;")).repeated(itens));
    EXPECT_TRUE(terminou());
  }
}

}  // namespace
}  // namespace tavelo::player::test
