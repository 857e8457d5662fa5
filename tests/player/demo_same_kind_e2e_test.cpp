// The demo's script "Memória e contagem" walked by the real manager in the
// real player on a virtual display, where two lessons of one kind follow each
// other: the pupil fills the reward row of the first with clicks, the manager
// sends the second from inside the player's next-lesson request, and the
// pupil answers the second through its own controls. The answers are read
// from the script's log row.
#include <QRegularExpression>

#include "e2e/demo_pupil.h"

namespace tavelo::test {
namespace {

constexpr int kMemoriaEContagem = 9003;

// What matters is the lesson the manager sends from inside the player's request.
class SameKindInTheDemo : public DemoPupilWithoutFlights {};

// Counting "Bolas e estrelas na caixa" (three balls, two stars), then
// "Conte as bolas": the full box is a right answer and the count typed after
// it ends the lesson, so the manager sends the second lesson from inside the
// player's request; its balls the pupil carries and its count is typed.
TEST_F(SameKindInTheDemo, TheSecondCountingLessonTakesThePupilsAnswers) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString w =
      ate(QStringLiteral("Contagem"), {QStringLiteral("Jogo da memória"), QStringLiteral("Jogo da memória"),
                                       QStringLiteral("Jogo da memória")});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("mesma_forma_contagem_1"));
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
  // The box: balls in its left half, stars in its right half (480, 60; 10785 x 2985).
  const QList<QPoint> bolas = naMesa(w, vermelho), estrelas = naMesa(w, amarelo);
  ASSERT_EQ(bolas.size(), 3) << "balls found";
  ASSERT_EQ(estrelas.size(), 2) << "stars found";
  for (int m = 0; m < 3; ++m)
    EXPECT_TRUE(leva(w, bolas[m], {480 + 10785 * (0.08 + 0.14 * m), 1500})) << "ball " << m + 1;
  for (int m = 0; m < 2; ++m)
    EXPECT_TRUE(leva(w, estrelas[m], {480 + 10785 * (0.62 + 0.2 * m), 1500})) << "star " << m + 1;
  // The count's box opens once the box is full (its caret blinks every half
  // second); the count typed.
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 400, 30000).isNull());
  const int vezes = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("5"));
  xdo_.key(w, {QStringLiteral("Return")});
  // The lesson ended: the manager's next lesson shows the same form again.
  ASSERT_TRUE(waitFor(
      [&] { return janelas_->timesShown(w) > vezes || xdo_.window(QStringLiteral("^Contagem$")) != w; },
      30000))
      << "the second counting lesson did not come";
  const QString w2 = janela(QStringLiteral("Contagem"));
  ASSERT_FALSE(w2.isEmpty());
  ASSERT_TRUE(pintada(w2));
  foto(w2, QStringLiteral("mesma_forma_contagem_2"));
  // Four balls, carried one by one into the box; then the count.
  const QList<QPoint> bolas2 = naMesa(w2, vermelho);
  ASSERT_EQ(bolas2.size(), 4) << "the second lesson's balls";
  for (int m = 0; m < 4; ++m)
    EXPECT_TRUE(leva(w2, bolas2[m], {2000.0 + 2200 * m, 1500}))
        << "ball " << m + 1 << " of the second lesson";
  EXPECT_TRUE(naMesa(w2, vermelho).size() < 4) << "the balls stayed on the table";
  EXPECT_TRUE(waitFor([&] { return !waitForStillPicture(x_.display(), w2, 400, 20000).isNull(); }, 20000));
  EXPECT_TRUE(age([&] {
    xdo_.type(w2, QStringLiteral("4"));
    xdo_.key(w2, {QStringLiteral("Return")});
  })) << "the typed count shows nothing";
  const QStringList r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 5);
  EXPECT_EQ(r[3].count(QStringLiteral(",A;")), 2) << r[3].toStdString();
  EXPECT_GE(r[4].count(QStringLiteral(",A;")), 1) << r[4].toStdString();
}

// Memory "Onde está a figura?" (five models, each found restarts the lesson),
// then "Escreva o nome": the fifth model found fills the row and brings the
// second lesson, whose model the pupil names by typing.
TEST_F(SameKindInTheDemo, TheSecondMemoryLessonTakesThePupilsAnswer) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString w = ate(QStringLiteral("Jogo da memória"), {});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("mesma_forma_memoria_1"));
  // The model (4680, 360) and the five places (lefts 120 ... 9720, top 3840), 2055 twips square.
  const QList<double> esquerdas{120, 2520, 4920, 7320, 9720};
  // Each model found restarts the lesson (the form is shown anew); the fifth
  // fills the row, and the next lesson comes.
  for (int rodada = 0; rodada < 5; ++rodada) {
    const QImage q = waitForStillPicture(x_.display(), w, 300, 30000);
    ASSERT_FALSE(q.isNull());
    const int melhor = lugarDoModelo(q, esquerdas);
    EXPECT_TRUE(age([&] { clica(w, esquerdas[melhor] + 1027, 3840 + 1027); })) << "round " << rodada + 1;
  }
  const QString w2 = janela(QStringLiteral("Jogo da memória"));
  ASSERT_FALSE(w2.isEmpty());
  ASSERT_TRUE(pintada(w2));
  foto(w2, QStringLiteral("mesma_forma_memoria_2"));
  // The model's figure told among the demo's own files, and its name typed.
  const QImage quadro = waitForStillPicture(x_.display(), w2, 300, 20000);
  ASSERT_FALSE(quadro.isNull());
  const QString nome = figuraMostrada(
      recorte(quadro, 4680, 360, 2055, 2055),
      {QStringLiteral("bola"), QStringLiteral("casa"), QStringLiteral("peixe"), QStringLiteral("sol")});
  // "CAS*" and "PEIX*" take any ending.
  const QString digitado = nome == QLatin1String("casa")    ? QStringLiteral("casinha")
                           : nome == QLatin1String("peixe") ? QStringLiteral("peixinho")
                                                            : nome;
  EXPECT_TRUE(age([&] {
    xdo_.type(w2, digitado);
    xdo_.key(w2, {QStringLiteral("Return")});
  })) << "the typed name shows nothing";
  const QStringList r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 2);
  EXPECT_EQ(r[0].count(QStringLiteral(",A;")), 5) << r[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;")).match(r[1]).hasMatch())
      << nome.toStdString() << " " << r[1].toStdString();
}

}  // namespace
}  // namespace tavelo::test
