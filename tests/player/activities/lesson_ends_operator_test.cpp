// The kinds whose lesson has no task of its own to finish, played by a random
// pupil: the attention lesson (the target clicked as it passes) and the
// operator's same/different pairs end only when the reward row fills, never
// before; the choice lesson ends after its last item's time (or, for items
// without one, its answer); and the lessons that judge nothing (conditioning's
// mode 1, memory's exploring variant 5) record nothing and never end.
#include "player/activities/attention/atencao.h"
#include "player/activities/choice/fescolha.h"
#include "player/activities/conditioning/condic.h"
#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/memory/memo.h"
#include "player/activities/same_different/discri.h"

namespace tavelo::player::test {
namespace {

constexpr int kAcoes = 80;

// The figure of item i: one colour each.
int figuraDoItem(int i) { return i; }

// ---- Attention ---------------------------------------------------------------------

// One to twelve items pass, stepped by the pupil's Page Down and Page Up or
// by the timer; the target (marked "@", or drawn) shows beside them, in modes
// 3 and 4 by its second part. The pupil clicks the passing item when it
// likes: right when it shows the target, once per showing.
RC_GTEST_FIXTURE_PROP(LessonEnds, AnAttentionLessonEndsOnlyWithItsRewardRowFull, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 5);
  const int itens = *rc::gen::inRange(1, 13);
  const bool manual = *rc::gen::arbitrary<bool>();
  lesson::Aula a = aulaDe(itens, 2, 1, modo, QStringLiteral("F"));
  for (int i = 1; i <= itens; ++i)
    for (int j = 1; j <= 2; ++j) a.Pecas(i, j).Figura = figuraDe(figuraDoItem(i));
  if (*rc::gen::arbitrary<bool>()) a.Pecas(*rc::gen::inRange(1, itens + 1), 1).Opcao = QStringLiteral("@");
  a.Opcoes(1).Texto = manual ? QStringLiteral("0") : QStringLiteral("6");
  Atencao* f = start<Atencao>(a, QStringLiteral("ATENÇÃO"), p);
  RC_ASSERT(f != nullptr);
  RC_ASSERT(f->C_Pro->isVisible() == manual);
  const int alvo = figuraMostrada(f->I2);
  RC_ASSERT(alvo >= 1);
  bool clicado = false;  // this showing was answered
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const int escolha = aluno.escolha(4, acao % 4);
    if (escolha == 0 && !clicado) {
      const bool certo = figuraMostrada(f->I) == alvo;
      clickOn(f->I);
      clicado = true;
      if (certo)
        p.certa();
      else
        p.errada();
    } else {
      // The next item (or the one before), or the timer's tick.
      if (!manual)
        f->Proximo_Item();
      else
        pressKey(*f, escolha == 1 ? 33 : 34);
      clicado = false;
    }
    if (confere(p, false)) return;
  }
}

// ---- Same/different ----------------------------------------------------------------

// Zero to eight pairs in the operator's list. The operator picks a pair and
// presents it with a key ("1" "2" "3" "+" "-"); the pupil answers "Igual" or
// "Diferente", right or wrong by what the operator presented (a wrong one is
// recorded without punishment), or answers with nothing asked (nothing is
// judged).
RC_GTEST_FIXTURE_PROP(LessonEnds, ASameDifferentLessonEndsOnlyWithItsRewardRowFull, ()) {
  Placar p = placar();
  const int pares = *rc::gen::inRange(0, 9);
  lesson::Aula a = aulaDe(pares + 1, 2, 1, 1, QStringLiteral("FT"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 2).Figura = figuraDe(9);
  for (int i = 2; i <= pares + 1; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(figuraDoItem(i));
    a.Pecas(i, 2).Figura = figuraDe(figuraDoItem(i + *rc::gen::inRange(0, 2)));
    a.Pecas(i, 1).Texto = QStringLiteral("A%1").arg(i);
    a.Pecas(i, 2).Texto = QStringLiteral("B%1").arg(i);
  }
  Discri* f = start<Discri>(a, QStringLiteral("DISCRIMINA"), p);
  RC_ASSERT(f != nullptr);
  RC_ASSERT(f->Lis->count() == pares);
  int esperada = 0;  // 1 same, 2 different, as the operator presented; 0 nothing asked
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const int escolha = aluno.escolha(6, acao % 3 == 0 ? 1 : 5);
    if (escolha == 0 && pares > 0) {
      // The operator's click on a line of the list.
      const int linha = aluno.escolha(pares);
      QTest::mouseClick(f->Lis->viewport(), Qt::LeftButton, {},
                        f->Lis->visualItemRect(f->Lis->item(linha)).center());
      esperada = 0;
    } else if (escolha == 1) {
      const char* teclas[] = {"1", "2", "3", "+", "-"};
      const int esperadas[] = {1, 2, 1, 1, 2};
      const int k = aluno.escolha(5, acao % 5);
      QTest::keyClicks(f, QString::fromLatin1(teclas[k]));
      esperada = esperadas[k];
    } else {
      const bool igual = escolha % 2 == 0;
      clickOn(igual ? f->Igual : f->Diferente);
      if (esperada != 0) {
        if ((esperada == 1) == igual)
          p.certa();
        else
          p.erradaSemPunicao();
      }
      esperada = 0;
    }
    if (confere(p, false)) return;
  }
}

// ---- Choice ------------------------------------------------------------------------

// One to seven items, each with its whole and partial times (or none: an
// item keeps the times of the one before), its figures and its expected
// answer. The clock is the timers, ticked when they would fire; the pupil
// answers with the left or right button once the answer opens, or lets the
// item go unanswered. Answers are recorded without rewards. The lesson ends
// when its last item has gone; one where an item never opens nor goes is
// refused.
RC_GTEST_FIXTURE_PROP(LessonEnds, AChoiceLessonEndsWithItsLastItem, ()) {
  Placar p = placar();
  const int itens = *rc::gen::inRange(1, 8);
  lesson::Aula a = aulaDe(itens, 5, 1, 1, QStringLiteral("F"));
  bool geral = false, parcial = false, possivel = true;
  std::vector<bool> semTempo(itens + 1, false);  // the item moves on only once answered
  for (int i = 1; i <= itens; ++i) {
    if (*rc::gen::inRange(0, 4) != 0) a.Pecas(i, 1).Texto = QStringLiteral("40");
    if (*rc::gen::inRange(0, 4) != 0) a.Pecas(i, 2).Texto = QStringLiteral("20");
    geral = geral || !a.Pecas(i, 1).Texto.isEmpty();
    parcial = parcial || !a.Pecas(i, 2).Texto.isEmpty();
    possivel = possivel && (geral || parcial);
    semTempo[i] = !geral;
    a.Pecas(i, 3).Figura = figuraDe(figuraDoItem(i));
    a.Pecas(i, 4).Figura = figuraDe(figuraDoItem(i + 1));
    a.Pecas(i, 5).Texto = *rc::gen::arbitrary<bool>() ? QStringLiteral("CERTO") : QStringLiteral("errado");
  }
  fEscolha* f = start<fEscolha>(a, QStringLiteral("ESCOLHA"), p);
  if (!possivel) {
    RC_ASSERT(f == nullptr);
    // The refusal asks the hub for the next lesson.
    RC_ASSERT(hub_.waitFor(MSG_PROXIMA));
    return;
  }
  RC_ASSERT(f != nullptr);
  Aluno aluno;
  for (int item = 1; item <= itens; ++item) {
    RC_ASSERT(f->loaded());
    RC_ASSERT(f->regras.Item_Atual() == item);
    // The partial time ends before the whole time (20 s and 40 s: the test
    // ticks them, they never come on their own).
    const bool abre = f->TmrParcial->isActive();
    if (abre) f->TmrParcial_Timer();
    const bool responde = abre && (semTempo[item] || aluno.escolha(3, 1) != 0);
    bool andou = false;
    if (responde) {
      const bool esquerdo = aluno.escolha(2, 1) == 1;
      const bool certo = (a.Pecas(item, 5).Texto.toUpper() == QLatin1String("CERTO")) == esquerdo;
      clickOn(f->imgPrincipal, esquerdo ? Qt::LeftButton : Qt::RightButton);
      p.respostas += certo ? QStringLiteral("A;") : QStringLiteral("E;");
      andou = semTempo[item];
    }
    if (!andou) {
      RC_ASSERT(f->TmrGeral->isActive());
      f->TmrGeral_Timer();
    }
    if (confere(p, item == itens)) return;
  }
  RC_FAIL("the last item went and the lesson did not end");
}

// ---- Lessons that judge nothing ----------------------------------------------------

// Conditioning's mode 1 (each key shows its item) and memory's exploring
// variant 5 (each place clicked shows or sounds its item): whatever the pupil
// does, nothing is recorded and the lesson goes on.
RC_GTEST_FIXTURE_PROP(LessonEnds, LessonsThatJudgeNothingNeverEnd, ()) {
  Placar p = placar();
  const int itens = *rc::gen::inRange(1, 9);
  const bool memoria = *rc::gen::arbitrary<bool>();
  lesson::Aula a = aulaDe(itens, 2, memoria ? 5 : 1, 1, QStringLiteral("FT"));
  for (int i = 1; i <= itens; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(figuraDoItem(i));
    a.Pecas(i, 1).Texto = QString(QChar('A' + i - 1));
  }
  Aluno aluno;
  if (memoria) {
    Memo* f = start<Memo>(a, QStringLiteral("MEMÓRIA"), p);
    RC_ASSERT(f != nullptr);
    const int lugares = std::min(itens, 5);
    for (int acao = 0; acao < 30; ++acao) {
      clickOn(f->P[1 + aluno.escolha(lugares, acao % lugares)]);
      RC_ASSERT(!confere(p, false));
    }
  } else {
    Condic* f = start<Condic>(a, QStringLiteral("CONDICIONA"), p);
    RC_ASSERT(f != nullptr);
    for (int acao = 0; acao < 30; ++acao) {
      QTest::keyClicks(named(*f, QStringLiteral("Entrada")),
                       QString(QChar('A' + aluno.escolha(itens + 3, acao % (itens + 3)))));
      RC_ASSERT(!confere(p, false));
    }
  }
  // None of the pupil's (the pupil before may have left hers in the lesson).
  RC_ASSERT(semSegundos(core_.coreState().Respostas) == p.respostas);
}

}  // namespace
}  // namespace tavelo::player::test
