// Whose end a lesson program obeys, against a model of the lessons it was
// sent: every order of lessons taken (from either of two hubs, or from a
// window that is no hub), shown, given back or replaced unseen, with ends
// from either hub or a third window in between.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QList>

#include "common/transport/hub.h"

namespace tavelo {
namespace {

constexpr qint32 kA = 11;
constexpr qint32 kB = 22;
constexpr qint32 kOutra = 33;  // a window that gave no lesson

// Each lesson the program was sent and what became of it.
struct Aula {
  enum Destino { Esperando, NaTela, Saiu, Devolvida, Substituida };
  qint32 hub = 0;
  Destino destino = Esperando;
  LessonTicket ticket;
};

// The hub the program ends with, as the pupil will see it: the lessons still
// waiting show one after the other, so she is left with the last one's; with
// none waiting, with the one on screen. No hub to end with (every end
// counts) before any lesson, or when that lesson came from no hub.
qint32 hubDoFim(const QList<Aula>& aulas) {
  qint32 hub = 0;
  for (const Aula& a : aulas)
    if (a.destino == Aula::NaTela) hub = a.hub;
  for (const Aula& a : aulas)
    if (a.destino == Aula::Esperando) hub = a.hub;
  return hub;
}

qint32 hubNaTela(const QList<Aula>& aulas) {
  for (const Aula& a : aulas)
    if (a.destino == Aula::NaTela) return a.hub;
  return 0;
}

// The lessons still waiting, oldest first, by their index in aulas.
QList<int> esperando(const QList<Aula>& aulas) {
  QList<int> r;
  for (int i = 0; i < aulas.size(); ++i)
    if (aulas[i].destino == Aula::Esperando) r << i;
  return r;
}

RC_GTEST_PROP(LessonsHeld, AnEndCountsOnlyFromTheHubWhoseLessonThePupilIsLeftWith, ()) {
  LessonsHeld held;
  QList<Aula> aulas;
  const int passos = *rc::gen::inRange(1, 60);
  for (int passo = 0; passo < passos; ++passo) {
    const int acao = *rc::gen::inRange(0, 10);
    const QList<int> espera = esperando(aulas);
    if (acao < 3) {
      // A lesson arrives: from a hub, or now and then from a window that is none.
      const qint32 de = *rc::gen::element(kA, kB, kA, kB, kOutra);
      Aula a;
      a.hub = de == kOutra ? 0 : de;
      a.ticket = held.takes(de, a.hub);
      RC_ASSERT(a.ticket.n > 0);
      for (const Aula& antes : aulas) RC_ASSERT(a.ticket.n > antes.ticket.n);
      aulas << a;
    } else if (acao < 6 && !espera.isEmpty()) {
      // A waiting lesson shows: mostly the oldest; a later one shows in the
      // place of those before it (they are replaced unseen).
      const int k = *rc::gen::inRange(0, 4) == 0 ? *rc::gen::inRange(0, int(espera.size())) : 0;
      for (Aula& a : aulas)
        if (a.destino == Aula::NaTela) a.destino = Aula::Saiu;
      for (int j = 0; j < k; ++j) aulas[espera[j]].destino = Aula::Substituida;
      aulas[espera[k]].destino = Aula::NaTela;
      held.shows(aulas[espera[k]].ticket);
    } else if (acao < 8 && !espera.isEmpty()) {
      // A waiting lesson is given back (its author kept his screen, or it
      // was refused on its way in): mostly the oldest.
      const int k = *rc::gen::inRange(0, 4) == 0 ? *rc::gen::inRange(0, int(espera.size())) : 0;
      aulas[espera[k]].destino = Aula::Devolvida;
      held.givesBack(aulas[espera[k]].ticket);
    }
    // After every step, an end from each window is judged as the model says.
    const qint32 fim = hubDoFim(aulas);
    for (const qint32 de : {kA, kB, kOutra}) RC_ASSERT(held.endCounts(de) == (fim == 0 || de == fim));
    RC_ASSERT(held.ending().hub == fim);
    RC_ASSERT(held.shown().hub == hubNaTela(aulas));
  }
}

// The cases the model walks, as a pupil meets them: hub A's lesson on
// screen and hub B's waiting behind it (an author's question, a busy
// player) leave A's end without effect until B's lesson is given back.
TEST(LessonsHeld, ALessonWaitingDecidesWhoseEndCountsUntilItIsGivenBack) {
  LessonsHeld held;
  EXPECT_TRUE(held.endCounts(kA) && held.endCounts(kB)) << "before any lesson every end counts";
  held.shows(held.takes(kA, kA));
  EXPECT_TRUE(held.endCounts(kA));
  EXPECT_FALSE(held.endCounts(kB));
  const LessonTicket deB = held.takes(kB, kB);
  EXPECT_FALSE(held.endCounts(kA)) << "B's lesson shows next";
  EXPECT_TRUE(held.endCounts(kB));
  EXPECT_EQ(held.shown().hub, kA) << "what the program says still goes to A";
  held.givesBack(deB);
  EXPECT_TRUE(held.endCounts(kA));
  EXPECT_FALSE(held.endCounts(kB));
  held.shows(held.takes(kOutra, 0));
  EXPECT_TRUE(held.endCounts(kA) && held.endCounts(kB)) << "a lesson of no hub is ended by any";
}

// An end that waits (the program busy) is judged again when it runs, against
// the lessons held then; a lesson that such an end would end before it shows
// is refused, one of another hub is taken and leaves that end without effect.
TEST(LessonsHeld, AnEndThatWaitsIsJudgedWhenItRuns) {
  struct Caso {
    const char* nome;
    // After A's lesson shows and B's lesson waits, B's end arrives; then:
    bool devolveB;    // B's lesson is given back (2125)
    bool aulaDeA;     // a lesson of A arrives
    bool mostraB;     // B's lesson shows
    bool terminaFim;  // B's end, run now, ends the program
  };
  const Caso casos[] = {
      {"Nothing", false, false, false, true},
      {"BsLessonShows", false, false, true, true},
      {"BsLessonGivenBack", true, false, false, false},
      {"AsLessonTaken", false, true, false, false},
      {"AsLessonTakenAfterBsShowed", false, true, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LessonsHeld held;
    held.shows(held.takes(kA, kA));
    const LessonTicket deB = held.takes(kB, kB);
    EXPECT_EQ(held.endArrives(kA).n, 0) << "A's end counts behind B's lesson";
    const LessonTicket fim = held.endArrives(kB);
    ASSERT_NE(fim.n, 0);
    EXPECT_TRUE(held.behindEnd(kB)) << "B's next lesson would never show";
    EXPECT_TRUE(held.behindEnd(0)) << "a lesson of no hub would never show";
    EXPECT_FALSE(held.behindEnd(kA));
    if (c.mostraB) held.shows(deB);
    if (c.devolveB) held.givesBack(deB);
    if (c.aulaDeA) held.takes(kA, kA);
    EXPECT_EQ(held.endEnds(fim), c.terminaFim);
    EXPECT_FALSE(held.behindEnd(kB)) << "the end that ran waits no more";
    EXPECT_FALSE(held.behindEnd(0));
  }
}

}  // namespace
}  // namespace tavelo
