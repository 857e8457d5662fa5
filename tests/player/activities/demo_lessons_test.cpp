// The demo's lessons as a pupil plays them, in the real player core with its
// forms: each lesson's text as the script manager builds it from the demo's
// lesson database, the demo's figures, and the pupil's keys and clicks given
// to the forms' windows.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/random_source.h"
#include "player/activities/composition/compor.h"
#include "player/activities/counting/contar.h"
#include "player/activities/form_fixture.h"
#include "player/activities/steering/v_game.h"
#include "player/forms/forms_setup.h"
#include "support/demo_lessons.h"

namespace tavelo::player::test {
namespace {

class DemoNoPlayer : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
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
  // A point of the lesson's board (percent, y from the bottom, on the form's
  // scale of 0 to 99) in the form's window.
  static QPoint noQuadro(const QWidget* quadro, double x, double y) {
    return quadro->mapTo(quadro->window(),
                         QPoint(qRound(x / 99 * quadro->width()), qRound((99 - y) / 99 * quadro->height())));
  }

  ::tavelo::test::RecordingMessageBoxes caixas_;
  PlayerCore core_{&createActivityForms};
};

// ---- "Leve a figura ao prado" (9141) ------------------------------------------------

// The demo's steering game left to its drift, from seeded draws, many times,
// the drift ticking as fast as its timer allows: the drift alone never wins.
TEST_F(DemoNoPlayer, TheSteeringGameIsNotWonByTheDriftAlone) {
  constexpr int kJogos = 60, kPassos = 600;  // 600 drift steps: three minutes of the ball
  int vitorias = 0;
  QStringList ganhos;
  for (quint32 semente = 1; semente <= kJogos; ++semente) {
    const FixedSeed fixa(core_.services().random(), semente);
    V_Game* f = inicia<V_Game>(9141);
    ASSERT_NE(f, nullptr);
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
      ganhos << QStringLiteral("seed %1 after %2 steps").arg(semente).arg(passos);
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
}

// ---- "Monte o rosto" (9136) ---------------------------------------------------------

// The board's text says how to play; Enter puts the rulers away, and then
// every part clicked and its region's centre clicked is a right answer, also
// where a ruler lies over the region: the face is made with one reward per
// part.
TEST_F(DemoNoPlayer, TheFaceIsMadePartByPartOnceTheRulersArePutAway) {
  Compor* f = inicia<Compor>(9136);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Txt->toPlainText().contains(QStringLiteral("Enter"))) << f->Txt->toPlainText().toStdString();
  EXPECT_FALSE(f->P[1]->isEnabled());
  QTest::keyClick(f, Qt::Key_Return);
  const int partes = core_.coreState().N_Pecas - 1;
  ASSERT_EQ(partes, 4);
  int debaixoDeRegua = 0;
  for (int k = 1; k <= partes; ++k) {
    ASSERT_TRUE(f->P[k]->isEnabled()) << k;
    clickOn(f->P[k]);
    // The centre of the part's region (its contour's first and third points).
    const QStringList pontos = core_.services().Poligono_Peca(k + 1, 1).split(QLatin1Char('&'));
    ASSERT_GE(pontos.size(), 3);
    const double x = (pontos[0].section(QLatin1Char('/'), 0, 0).toDouble() +
                      pontos[2].section(QLatin1Char('/'), 0, 0).toDouble()) /
                     2;
    const double y = (pontos[0].section(QLatin1Char('/'), 1, 1).toDouble() +
                      pontos[2].section(QLatin1Char('/'), 1, 1).toDouble()) /
                     2;
    const QPoint alvo = noQuadro(f->P[0], x, y);
    for (int r = 1; r < f->Reg.size(); ++r)
      if (f->Reg[r]->isVisible() && f->Reg[r]->geometry().contains(alvo)) ++debaixoDeRegua;
    clickAt(*f, alvo);
    EXPECT_EQ(respostas().count(QStringLiteral(",A;")), k)
        << "part " << k << ": " << respostas().toStdString();
    // The part placed shows on the face, above the rulers put away.
    const ImagemClicavel* casa = f->C[k];
    ASSERT_TRUE(casa->isVisible()) << "part " << k;
    const QObjectList ordem = f->children();
    for (int r = 1; r < f->Reg.size(); ++r)
      if (f->Reg[r]->isVisible() && f->Reg[r]->geometry().intersects(casa->geometry()))
        EXPECT_GT(ordem.indexOf(casa), ordem.indexOf(f->Reg[r])) << "part " << k << " lies under ruler " << r;
  }
  EXPECT_GT(debaixoDeRegua, 0) << "no region lies under a ruler: the lesson no longer shows the fault";
  EXPECT_FALSE(respostas().contains(QStringLiteral(",E;")));
  EXPECT_EQ(core_.coreState().Recompensas1, partes);
}

}  // namespace
}  // namespace tavelo::player::test
