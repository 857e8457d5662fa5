// The demo's scripts played through the real manager and player on a virtual
// display as a pupil and an operator do: keys and clicks, then a look at the
// screen (pictures kept in the build's artefacts) and at the answers the
// script's log row holds.
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "e2e/demo_pupil.h"
#include "support/attention_picture.h"

namespace tavelo::test {
namespace {

constexpr int kPecasEPares = 9002;
constexpr int kMemoriaEContagem = 9003;
constexpr int kCaminhosEBalanca = 9004;

bool casa(const QString& texto, const QString& padrao) {
  return QRegularExpression(padrao).match(texto).hasMatch();
}

// How many colours a picture holds (every fourth pixel): an empty text box
// holds one or two, a drawn figure or a text many.
int cores(const QImage& quadro) {
  QSet<QRgb> c;
  for (int y = 0; y < quadro.height(); y += 2)
    for (int x = 0; x < quadro.width(); x += 2) c.insert(quadro.pixel(x, y));
  return int(c.size());
}

// "Ache a figura": the ball, the target, passes first; the pupil clicks it
// again and again while it shows, each time once the feedback has passed.
// One showing is one right answer and one reward: the lesson goes on.
TEST_F(DemoPupil, AttentionRewardsOneShowingOnce) {
  if (skipped_) return;
  // The further clicks must meet the showing the reward came on, which starts
  // anew as the reward ends; on a busy machine the look that sees the reward
  // settled may take longer than the demo's three seconds, so here the first
  // lesson's items show for six.
  const QString aulas = box_.path(QStringLiteral("dados")) + QStringLiteral("/RUVO.MDB");
  QString erro;
  ASSERT_TRUE(manager::test::runSql(
      aulas,
      {QStringLiteral("UPDATE OA_OpcoesDeAula SET OA_Texto = '6' WHERE AU_Cod = 9001 AND OA_Texto = '3'")},
      &erro))
      << erro.toStdString();
  ASSERT_EQ(manager::test::queryRows(
                aulas, QStringLiteral("SELECT OA_Texto FROM OA_OpcoesDeAula WHERE AU_Cod = 9001")),
            QStringList{QStringLiteral("6")});
  ASSERT_TRUE(roteiro(demo::kRoteiro));
  const QString w = ate(QStringLiteral("Atenção"), {});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("pupila_ache_a_figura_inicio"));
  // An item passes after its interval, and a click is judged against the
  // item showing when the player takes it: on a busy machine the first
  // showing may be half gone once the window is seen painted. The pupil
  // clicks as a showing of the ball begins, on the passing item's place
  // (480, 480; 4250 x 2750).
  const auto bolaPassa = [&] { return attentionShowsTarget(tela(w)); };
  ASSERT_TRUE(waitFor([&] { return !bolaPassa(); }, 30000)) << "the ball never passes on";
  ASSERT_TRUE(waitFor(bolaPassa, 30000)) << "the ball does not come back";
  // The whole screen settles once the reward sits in the panel's row: the
  // feedback is over and the ball shows for a new interval.
  EXPECT_TRUE(age([&] { clica(w, 480 + 2125, 480 + 1375); })) << "the right answer shows nothing";
  // Three more clicks on the same showing, at once while it still shows; none
  // of them brings a second reward. The player takes them before the F3s
  // that end the script, which come after them.
  ASSERT_TRUE(bolaPassa()) << "the ball passed on during the reward";
  xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(pixels(480 + 2125)),
            QString::number(pixels(480 + 1375)), QStringLiteral("click"), QStringLiteral("--repeat"),
            QStringLiteral("3"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("1")});
  EXPECT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
  foto(w, QStringLiteral("pupila_ache_a_figura_cliques"));
  const QStringList r = ateOFim(demo::kRoteiro);
  ASSERT_GE(r.size(), 1) << r.join(QLatin1Char(':')).toStdString();
  EXPECT_TRUE(casa(r[0], QStringLiteral("^\\d+,A;;"))) << r[0].toStdString();
}

// Same/different: what the two places show after the operator's command is
// what the pupil's "Igual" or "Diferente" is judged against.
TEST_F(DemoPupil, SameDifferentShowsThePresentationItJudges) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w =
      ate(QStringLiteral("Igual e diferente"),
          {QStringLiteral("Condicionamento"), QStringLiteral("Quebra-cabeça"), QStringLiteral("Bingo")});
  ASSERT_FALSE(w.isEmpty());
  // The two places of the stimuli (360, 360 and 3120, 360; 2055 x 2055).
  const auto lugar = [&](int k) { return recorte(tela(w), k == 1 ? 360 : 3120, 360, 2055, 2055); };
  clica(w, 9240 + 120 + 600, 240 + 360 + 120);  // the operator picks the first pair
  ASSERT_TRUE(waitFor([&] { return diferenca(lugar(1), lugar(2)) > 10; }, 10000)) << "the pair is not shown";
  xdo_.key(w, {QStringLiteral("Delete")});  // "1  1": the first stimulus in both places
  EXPECT_TRUE(waitFor([&] { return diferenca(lugar(1), lugar(2)) < 1; }, 10000)) << "1 1 shows two figures";
  foto(w, QStringLiteral("pupila_igual_1_1"));
  // The feedback places stand empty until an answer; the right one shows the
  // medal for a moment, then the place is empty again.
  const auto acerto = [&] { return recorte(tela(w), 6480, 240, 2055, 2055); };
  const QImage semMedalha = acerto();
  EXPECT_LE(cores(semMedalha), 2) << "the medal stands on the board before any answer";
  const QImage botoes = recorte(tela(w), 2040, 3480, 1455, 2895);
  clica(w, 2040 + 727, 3480 + 667);  // "Igual": right
  EXPECT_TRUE(waitFor([&] { return diferenca(acerto(), semMedalha) > 5; }, 10000)) << "no medal shows";
  foto(w, QStringLiteral("pupila_igual_medalha"));
  EXPECT_TRUE(waitFor([&] { return diferenca(acerto(), semMedalha) < 1; }, 10000)) << "the medal stays";
  // Answered: the buttons look closed until the next presentation.
  EXPECT_GT(diferenca(recorte(tela(w), 2040, 3480, 1455, 2895), botoes), 2)
      << "the answered buttons look open";
  // "1  2": both stimuli again, one in each place.
  EXPECT_TRUE(waitFor(
      [&] {
        xdo_.key(w, {QStringLiteral("End")});
        return waitFor([&] { return diferenca(lugar(1), lugar(2)) > 10; }, 1500);
      },
      30000));
  foto(w, QStringLiteral("pupila_igual_1_2"));
  const QImage primeiro = lugar(1);
  // "2  2": the second stimulus in both places, not the first.
  xdo_.key(w, {QStringLiteral("Next")});
  EXPECT_TRUE(waitFor([&] { return diferenca(lugar(1), lugar(2)) < 1 && diferenca(lugar(1), primeiro) > 10; },
                      10000));
  // "Diferente": wrong; the error's figure shows before the next key is sent.
  ASSERT_TRUE(age([&] { clica(w, 2040 + 727, 5040 + 667); })) << "the wrong answer shows nothing";
  // "ESC: Limpa" empties both places; what is not shown is not asked. An Esc
  // while the sad face still plays finds the form busy and is given again.
  EXPECT_TRUE(waitFor(
      [&] {
        xdo_.key(w, {QStringLiteral("Escape")});
        return waitFor([&] { return cores(lugar(1)) <= 2 && cores(lugar(2)) <= 2; }, 1500);
      },
      30000))
      << "Esc left the stimuli on the board";
  foto(w, QStringLiteral("pupila_igual_limpo"));
  age([&] { clica(w, 2040 + 727, 3480 + 667); }, w);  // "Igual" with nothing shown: no answer
  const QStringList r = ateOFim(kPecasEPares);
  ASSERT_GE(r.size(), 4) << r.join(QLatin1Char(':')).toStdString();
  EXPECT_TRUE(casa(r[3], QStringLiteral("^\\d+,A;\\d+,E;;"))) << r[3].toStdString();
}

// The balance's tray frame k and drop zone z (percent of the background, y
// from the bottom) as the pupil clicks them, in twips.
QPointF bandeja(int k) { return {360 + 1920.0 * (k - 1) + 847, 5760 + 547}; }
QPointF zona(double px, double py) { return {240 + 8505 * px / 100, 60 + 5505 * (100 - py) / 100}; }

// The balance: each piece carried into a zone, the last one too; then Enter
// asks the question and the answer figures judge the pupil's choice.
TEST_F(DemoPupil, BalanceTakesEveryPieceAndAsksItsQuestion) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kCaminhosEBalanca));
  const QString w = ate(QStringLiteral("Balança"), {QStringLiteral("Jogo de direção"),
                                                    QStringLiteral("Percurso"), QStringLiteral("Percurso")});
  ASSERT_FALSE(w.isEmpty());
  // The picked-up piece's frame is lit before the pointer moves on; the piece
  // follows the pointer and lands (the last one of a task earns the reward's flight).
  const auto carrega = [&](int k, QPointF destino) {
    EXPECT_TRUE(age([&] { clica(w, bandeja(k).x(), bandeja(k).y()); }, w))
        << "piece " << k << " not picked up";
    EXPECT_TRUE(age([&] {
      xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                QString::number(pixels(destino.x()) - 20), QString::number(pixels(destino.y()))});
      clica(w, destino.x(), destino.y());
    })) << "piece "
        << k << " not carried";
  };
  // "Cada peso no seu lugar": each piece to its own zone.
  const QPointF proprias[] = {{}, zona(25, 75), zona(75, 75), zona(25, 25), zona(75, 25)};
  const QImage bandejaCheia = recorte(tela(w), 360, 5760, 1695, 1095);
  // The first piece dropped on another's zone is refused where it is seen:
  // back in its tray, the zone empty, and the next click drops nothing.
  const QImage zona2 = recorte(tela(w), proprias[2].x() - 600, proprias[2].y() - 400, 1200, 800);
  carrega(1, proprias[2]);
  foto(w, QStringLiteral("pupila_balanca_recusada"));
  EXPECT_LT(diferenca(recorte(tela(w), 360 + 200, 5760 + 200, 1695 - 400, 1095 - 400),
                      recorte(bandejaCheia, 200, 200, 1695 - 400, 1095 - 400)),
            2)
      << "the refused piece is not back in its tray";
  EXPECT_LT(diferenca(recorte(tela(w), proprias[2].x() - 600, proprias[2].y() - 400, 1200, 800), zona2), 2)
      << "the refused piece lies on the zone";
  for (int k = 1; k <= 3; ++k) carrega(k, proprias[k]);
  foto(w, QStringLiteral("pupila_balanca_1"));
  // The last piece in its zone is the lesson's task: it ends by itself, and
  // "Qual pesa mais?" follows in the same window.
  const int vezes = janelas_->timesShown(w);
  carrega(4, proprias[4]);
  ASSERT_TRUE(waitFor([&] { return janelas_->timesShown(w) > vezes; }, 30000)) << "the lesson did not end";
  // "Qual pesa mais?": any free zone; the last piece goes to the one left.
  ASSERT_TRUE(
      waitFor([&] { return diferenca(recorte(tela(w), 360, 5760, 1695, 1095), bandejaCheia) < 2; }, 20000));
  const QPointF livres[] = {{}, zona(75, 25), zona(25, 25), zona(75, 75), zona(25, 75)};
  for (int k = 1; k <= 4; ++k) carrega(k, livres[k]);
  foto(w, QStringLiteral("pupila_balanca_2_colocadas"));
  const QImage antes = recorte(tela(w), 9720, 120, 1335, 7000);
  xdo_.key(w, {QStringLiteral("Return")});  // the question
  // The pupil sees that the answer figures now take a choice.
  EXPECT_TRUE(waitFor([&] { return diferenca(recorte(tela(w), 9720, 120, 1335, 7000), antes) > 2; }, 10000));
  foto(w, QStringLiteral("pupila_balanca_2_pergunta"));
  clica(w, 9720 + 667, 120 + 367);  // the first figure: wrong
  // The third, of the text "3", is right; a click during the wrong answer's
  // feedback is given again. The right answer ends the lesson, the script's
  // last: its row is written with no key.
  QStringList r;
  EXPECT_TRUE(waitFor(
      [&] {
        if (xdo_.window(QStringLiteral("^Balança$")) == w) clica(w, 9720 + 667, 3720 + 367);
        return waitFor([&] { return !(r = respostas(kCaminhosEBalanca)).isEmpty(); }, 1500);
      },
      30000))
      << "the right answer did not end the script";
  ASSERT_GE(r.size(), 5) << r.join(QLatin1Char(':')).toStdString();
  // One right answer each: the first lesson's refused drop is no answer.
  EXPECT_TRUE(casa(r[3], QStringLiteral("^\\d+,A;;"))) << r[3].toStdString();
  EXPECT_TRUE(casa(r[4], QStringLiteral("^\\d+,E;\\d+,A;;"))) << r[4].toStdString();
}

// Conditioning: the lesson opens in mode 2, where the letter of the figure
// the operator presented is a right answer; in mode 1 (F6) the pupil's letter
// key shows its figure (the machine has no sound output).
TEST_F(DemoPupil, ConditioningLetterKeysShowTheirFigures) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w = ate(QStringLiteral("Condicionamento"), {});
  ASSERT_FALSE(w.isEmpty());
  const auto quadro = [&] { return recorte(tela(w), 120, 120, 9015, 6735); };
  const QImage vazio = quadro();
  // Mode 2: the operator picks the first line, "Bb", and the pupil types b.
  clica(w, 9240 + 120 + 600, 120 + 360 + 120);
  ASSERT_TRUE(waitFor([&] { return diferenca(quadro(), vazio) > 5; }, 10000))
      << "the operator's item is not shown";
  foto(w, QStringLiteral("pupila_condicionamento_modo2"));
  // The key's judgement: a reward, then the activity started again in its window shown
  // anew. Until then the player is busy and takes no F6: a still moment of the reward
  // is no sign that it is over.
  const int antesDoB = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("b"));
  ASSERT_TRUE(waitFor([&] { return janelas_->timesShown(w) > antesDoB; }, 30000))
      << "the right key shows nothing";
  ASSERT_TRUE(pintada(w));
  // Mode 1 (F6): a letter key shows its figure.
  const int vezes = janelas_->timesShown(w);
  xdo_.key(w, {QStringLiteral("F6")});
  ASSERT_TRUE(waitFor([&] { return janelas_->timesShown(w) > vezes; }, 10000))
      << "F6 did not change the mode";
  ASSERT_TRUE(pintada(w));
  const QImage modo1 = quadro();
  xdo_.type(w, QStringLiteral("b"));
  EXPECT_TRUE(waitFor([&] { return diferenca(quadro(), modo1) > 5; }, 10000)) << "the key b shows nothing";
  foto(w, QStringLiteral("pupila_condicionamento_modo1"));
  const QStringList r = ateOFim(kPecasEPares);
  ASSERT_GE(r.size(), 1);
  EXPECT_TRUE(casa(r[0], QStringLiteral("^\\d+,A;"))) << r[0].toStdString();
}

// Memory, typed name: the places show figures, not the answers' patterns, and
// the model's name typed with another ending is right.
TEST_F(DemoPupil, MemoryTypedNameShowsNoAnswerPatterns) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString w = ate(QStringLiteral("Jogo da memória"), {QStringLiteral("Jogo da memória")});
  ASSERT_FALSE(w.isEmpty());
  // The model (4680, 360; 2055 x 2055) is presented after the form's first paint.
  const QImage quadro = waitForStillPicture(x_.display(), w, 300, 20000, [](const QImage& q) {
    return cores(recorte(q, 4680, 360, 2055, 2055)) > 2;
  });
  ASSERT_FALSE(quadro.isNull()) << "no model shows";
  foto(w, QStringLiteral("pupila_escreva_o_nome"));
  // Inside each place's text box (lefts 120, 3320, 6520, 9720 as laid out for four places).
  for (int k = 0; k < 4; ++k)
    EXPECT_LE(cores(recorte(quadro, 120 + 3200 * k + 150, 6000 + 120, 1750, 300)), 2) << "place " << k + 1;
  const QString nome = figuraMostrada(
      recorte(quadro, 4680, 360, 2055, 2055),
      {QStringLiteral("bola"), QStringLiteral("casa"), QStringLiteral("peixe"), QStringLiteral("sol")});
  const QHash<QString, QString> digitado = {{QStringLiteral("bola"), QStringLiteral("bola")},
                                            {QStringLiteral("casa"), QStringLiteral("casinha")},
                                            {QStringLiteral("peixe"), QStringLiteral("peixinho")},
                                            {QStringLiteral("sol"), QStringLiteral("sol")}};
  // The judgement's feedback before the script is walked on.
  EXPECT_TRUE(age([&] {
    xdo_.type(w, digitado.value(nome));
    xdo_.key(w, {QStringLiteral("Return")});
  })) << "the typed name shows nothing";
  const QStringList r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 2);
  EXPECT_TRUE(casa(r[1], QStringLiteral("^\\d+,A;"))) << nome.toStdString() << " " << r[1].toStdString();
}

// Counting the balls: the count box is empty until the pupil has carried the
// balls into the box; then the typed count is judged.
TEST_F(DemoPupil, CountingTheBallsAsksForTheCountAfterTheDrops) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString w =
      ate(QStringLiteral("Contagem"), {QStringLiteral("Jogo da memória"), QStringLiteral("Jogo da memória"),
                                       QStringLiteral("Jogo da memória"), QStringLiteral("Contagem")});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("pupila_conte_as_bolas_inicio"));
  // The typed count's box (7440, 3420; 1335 x 525) holds no number yet.
  const auto caixa = [&] { return recorte(tela(w), 7440 + 60, 3420 + 60, 1335 - 120, 525 - 120); };
  const QImage fechada = caixa();
  EXPECT_LE(cores(fechada), 3);
  // The red of the balls in a picture (every pixel).
  const auto vermelhosEm = [](const QImage& q) {
    int n = 0;
    for (int y = 0; y < q.height(); ++y)
      for (int x = 0; x < q.width(); ++x) {
        const QRgb p = q.pixel(x, y);
        if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) ++n;
      }
    return n;
  };
  const auto bandeja = [&] { return recorte(tela(w), 480, 4140, 10785, 2985); };
  const int umaBola = vermelhosEm(bandeja()) / 4;
  ASSERT_GT(umaBola, 50);
  // Stacked layout: ball m in the grid of picture 1 (2 rows). The first two
  // go to spots of their own; the last two are dropped with a quick click on
  // the spot of the second, so that they would lie on it.
  for (int m = 0; m < 4; ++m) {
    clica(w, 480 + 250 + 1945 * (m / 2) + 847, 4140 + 250 + 1465 * (m % 2) + 607);
    if (m < 2) {
      EXPECT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
    }
    EXPECT_TRUE(age([&] { clica(w, 2000 + 2200 * std::min(m, 1), 1500); }))
        << "ball " << m + 1 << " not carried";
  }

  // The box complete, the count's box opens for typing once the reward's
  // flight has passed (keys are not taken meanwhile): it looks open and has
  // stayed so (its caret aside) for 400 ms, as a flying figure does not.
  QImage visto;
  QElapsedTimer parado;
  EXPECT_TRUE(waitFor(
      [&] {
        const QImage a = caixa();
        if (visto.isNull() || diferenca(a, visto) >= 0.5) {
          visto = a;
          parado.start();
          return false;
        }
        return parado.elapsed() >= 400 && diferenca(a, fechada) > 5 && cores(a) <= 3;
      },
      20000));
  foto(w, QStringLiteral("pupila_conte_as_bolas_na_caixa"));
  // Every ball dropped has left the tray and shows whole in the box: the count
  // asked for is the count the pupil sees.
  EXPECT_EQ(vermelhosEm(bandeja()), 0) << "a dropped ball still shows in the tray";
  EXPECT_GT(vermelhosEm(recorte(tela(w), 480, 60, 10785, 2985)), umaBola * 4 * 9 / 10)
      << "balls in the box lie on one another";
  // The balls in the box keep their red: a placed figure is not greyed.
  const QImage caixaDasBolas = recorte(tela(w), 480, 60, 10785, 2985);
  int vermelhos = 0;
  for (int y = 0; y < caixaDasBolas.height(); ++y)
    for (int x = 0; x < caixaDasBolas.width(); ++x) {
      const QRgb p = caixaDasBolas.pixel(x, y);
      if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) ++vermelhos;
    }
  EXPECT_GT(vermelhos, 400);
  // The judgement's feedback before the script is walked on.
  EXPECT_TRUE(age([&] {
    xdo_.type(w, QStringLiteral("4"));
    xdo_.key(w, {QStringLiteral("Return")});
  })) << "the typed count shows nothing";
  const QStringList r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 5);
  EXPECT_TRUE(casa(r[4], QStringLiteral("^\\d+,A;\\d+,A;"))) << r[4].toStdString();
}

// Composition: the four rulers lie inside the board, apart; the face's parts
// look unavailable until Enter puts the rulers away, then a part and its
// region are a right answer.
TEST_F(DemoPupil, CompositionRulersLieOnTheBoardAndTheStartShows) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QString w =
      ate(QStringLiteral("Composição"),
          {QStringLiteral("Jogo da memória"), QStringLiteral("Jogo da memória"),
           QStringLiteral("Jogo da memória"), QStringLiteral("Contagem"), QStringLiteral("Contagem")});
  ASSERT_FALSE(w.isEmpty());
  const QImage quadro = tela(w);
  foto(w, QStringLiteral("pupila_monte_o_rosto_reguas"));
  // No ruler's yellow outside the board (1080, 0; 7680 x 4980).
  const auto regua = [](QRgb p) {
    return std::abs(qRed(p) - 250) < 12 && std::abs(qGreen(p) - 225) < 12 && std::abs(qBlue(p) - 140) < 12;
  };
  int fora = 0;
  for (int y = 0; y < pixels(6000); y += 2)
    for (int x = 0; x < quadro.width(); x += 2)
      if ((x < pixels(1080) || x > pixels(1080 + 7680)) && regua(quadro.pixel(x, y))) ++fora;
  EXPECT_EQ(fora, 0);
  const auto parte = [&] { return recorte(tela(w), 360, 6000, 1695, 1095); };
  const QImage indisponivel = parte();
  xdo_.key(w, {QStringLiteral("Return")});  // the rulers put away
  EXPECT_TRUE(waitFor([&] { return diferenca(parte(), indisponivel) > 5; }, 10000))
      << "the parts look the same";
  foto(w, QStringLiteral("pupila_monte_o_rosto_partes"));
  // Each part and the centre of its region (the open eye, the winking eye,
  // the nose, the mouth, the hair; percent of the board, y from the bottom):
  // the right eye and the nose lie under rulers, which Enter has put away. A
  // right answer hides the part from its row; the fifth ends the lesson, and
  // the next one shows in the same window.
  const QPointF centros[] = {{39.5, 63.5}, {59.5, 63.5}, {49.5, 44}, {49.5, 23.5}, {49.5, 89.5}};
  // A part's picture inside its frame; the parts' row with their frames.
  const auto imagemDaParte = [&](int k) { return recorte(tela(w), 360 + 1920 * k + 150, 6150, 1395, 795); };
  const auto molduras = [&] { return recorte(tela(w), 300, 5940, 9840, 1215); };
  const auto assenta = [&] { return !waitForStillPicture(x_.display(), QString(), 300, 30000).isNull(); };
  ASSERT_TRUE(assenta());
  // A part gone leaves the bare form: one colour; the last one ends the lesson.
  const int vezes = janelas_->timesShown(w);
  const auto saiu = [&](int k) {
    return janelas_->timesShown(w) > vezes || (k < 4 && cores(imagemDaParte(k)) <= 1);
  };
  for (int k = 0; k < 5; ++k) {
    if (k == 4) foto(w, QStringLiteral("pupila_monte_o_rosto_feito"));
    // The part selected frames the others; its presentation plays before the
    // board's click. A click that comes while the presentation or
    // the last answer's feedback still plays is refused and given again, once
    // the screen has settled and the part is still in its row.
    bool selecionada = false;
    EXPECT_TRUE(waitFor(
        [&] {
          assenta();
          if (saiu(k)) return true;
          if (!selecionada) {
            const QImage antes = molduras();
            clica(w, 360 + 1920 * k + 847, 6000 + 547);
            selecionada = waitFor([&] { return diferenca(molduras(), antes) > 1; }, 3000);
            if (!selecionada) return false;
            assenta();
          }
          clica(w, 1080 + 7680 * centros[k].x() / 99, 4980 * (99 - centros[k].y()) / 99);
          return waitFor([&] { return saiu(k); }, 3000);
        },
        90000))
        << "part " << k + 1 << " did not go to its region";
  }
  const QStringList r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 6);
  // The face made: one right answer, one reward, for each of its five parts.
  EXPECT_TRUE(casa(r[5], QStringLiteral("^(\\d+,A;){5};"))) << r[5].toStdString();
}

// The domino's board cell c and hand half i, in twips.
QPointF casaDomino(int c) { return {120 + (c % 11) * 990 + 495.0, 120 + (c / 11) * 975 + 487.0}; }
QPointF metadeDomino(int i) { return {120 + 1320.0 * (i / 2) + 487, (i % 2 ? 6120 : 5160) + 487.0}; }

// The domino: the board's cells show where a half can go; a laid tile shows
// on the board and the tiles left in the hand stay where they were, so the
// pupil's next click takes the tile it points at; a tile that does not fit is
// a wrong answer that shows.
TEST_F(DemoPupil, DominoBoardShowsItsCellsAndTheHandStaysPut) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w =
      ate(QStringLiteral("Dominó"), {QStringLiteral("Condicionamento"), QStringLiteral("Quebra-cabeça"),
                                     QStringLiteral("Bingo"), QStringLiteral("Igual e diferente")});
  ASSERT_FALSE(w.isEmpty());
  const QImage inicio = tela(w);
  foto(w, QStringLiteral("pupila_domino_inicio"));
  // Around the inner corner of cells 0, 1, 11 and 12 the empty board shows its cells' edges.
  EXPECT_GT(cores(recorte(inicio, 120 + 990 - 90, 120 + 975 - 90, 180, 180)), 1)
      << "the board shows no cells";
  // A hand half and a board cell inside their edges; a die laid on a cell
  // (a pixel wider than the half) is compared at a small size.
  const auto metade = [&](const QImage& q, int i) {
    return recorte(q, metadeDomino(i).x() - 487 + 60, metadeDomino(i).y() - 487 + 60, 855, 855);
  };
  const auto celula = [&](const QImage& q, int c) {
    return recorte(q, casaDomino(c).x() - 495 + 60, casaDomino(c).y() - 487 + 60, 870, 855);
  };
  const auto mostra = [](const QImage& casa, const QImage& meia) {
    const QSize s(16, 16);
    return diferenca(casa.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                     meia.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) < 12;
  };
  // Each die shows whole in its half: its dots lie at the centre, not cut off.
  EXPECT_GT(cores(recorte(inicio, metadeDomino(0).x() - 150, metadeDomino(0).y() - 150, 300, 300)), 1)
      << "the die's middle dot is not shown";
  const auto joga = [&](int i, int c) {
    clica(w, metadeDomino(i).x(), metadeDomino(i).y());
    EXPECT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
    return age([&] { clica(w, casaDomino(c).x(), casaDomino(c).y()); }, w);
  };
  // Tile 1 (1, 2): its 1 on cell 20 and, by the rule, its 2 to the right on 21
  // (carried upright, a tile lies down where its right-hand cell is free).
  ASSERT_TRUE(joga(0, 20)) << "tile 1 was not laid";
  const QImage depois1 = tela(w);
  EXPECT_TRUE(mostra(celula(depois1, 20), metade(inicio, 0))) << "cell 20 does not show the 1";
  EXPECT_TRUE(mostra(celula(depois1, 21), metade(inicio, 1))) << "cell 21 does not show the 2";
  // The hand's other tiles stay in their places.
  for (int i = 2; i < 12; ++i)
    EXPECT_LT(diferenca(metade(depois1, i), metade(inicio, i)), 1) << "half " << i << " moved";
  // Tile 2 (2, 3), taken where it lay: its 2 under the 2 on 21 (the row's last
  // cell), its 3 below it since the cell on its left touches the 1.
  ASSERT_TRUE(joga(2, 32)) << "tile 2 was not laid";
  const QImage depois2 = tela(w);
  foto(w, QStringLiteral("pupila_domino_duas_pecas"));
  EXPECT_TRUE(mostra(celula(depois2, 32), metade(inicio, 2))) << "cell 32 does not show the 2";
  EXPECT_TRUE(mostra(celula(depois2, 43), metade(inicio, 3))) << "cell 43 does not show the 3";
  for (int i = 4; i < 12; ++i)
    EXPECT_LT(diferenca(metade(depois2, i), metade(inicio, i)), 1) << "half " << i << " moved";
  // Tile 3 (3, 4): its 3 beside the 2 on 32 does not fit; the wrong answer
  // shows and the tile is back in its place in the hand.
  ASSERT_TRUE(joga(4, 31)) << "the refused tile shows nothing";
  EXPECT_TRUE(waitFor(
      [&] {
        const QImage q = tela(w);
        return diferenca(metade(q, 4), metade(inicio, 4)) < 1 &&
               diferenca(metade(q, 5), metade(inicio, 5)) < 1;
      },
      20000))
      << "the refused tile is not back in the hand";
  const QStringList r = ateOFim(kPecasEPares);
  ASSERT_GE(r.size(), 5) << r.join(QLatin1Char(':')).toStdString();
  EXPECT_TRUE(casa(r[4], QStringLiteral("^\\d+,E;"))) << r[4].toStdString();
  EXPECT_FALSE(r[4].contains(QStringLiteral(",A;"))) << r[4].toStdString();
}

// The ball's red in a picture: its bounding box (empty when none shows).
QRect bolaVermelha(const QImage& q) {
  QRect r;
  for (int y = 0; y < q.height(); ++y)
    for (int x = 0; x < q.width(); ++x) {
      const QRgb p = q.pixel(x, y);
      if (std::abs(qRed(p) - 220) < 12 && qGreen(p) < 50 && qBlue(p) < 50) r = r.united(QRect(x, y, 1, 1));
    }
  return r;
}

// Pairs: the figures keep their proportions in the square places (the ball is
// round, not an ellipse), and the ball taken with its twin is a right pair.
TEST_F(DemoPupil, PairsShowFiguresInProportionAndTakeAPair) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w =
      ate(QStringLiteral("Pareamento"),
          {QStringLiteral("Condicionamento"), QStringLiteral("Quebra-cabeça"), QStringLiteral("Bingo"),
           QStringLiteral("Igual e diferente"), QStringLiteral("Dominó")});
  ASSERT_FALSE(w.isEmpty());
  const QImage quadro = tela(w);
  foto(w, QStringLiteral("pupila_pares_inicio"));
  // Place k (1 to 5 in the lower band at 3720, 6 to 10 in the upper at 240), 2055 x 2055.
  const double esquerdas[] = {120, 2520, 4920, 7320, 9720};
  const auto lugar = [&](int k) {
    return recorte(quadro, esquerdas[(k - 1) % 5], (k > 5 ? 240 : 3720) + 240, 2055, 2055);
  };
  // Group 2 keeps the lesson's order: the ball in place 6; group 1 is shuffled.
  int bola = 0;
  for (int k = 1; k <= 10; ++k) {
    const QRect r = bolaVermelha(lugar(k));
    if (r.width() < 20) continue;
    EXPECT_NEAR(double(r.width()) / r.height(), 1.0, 0.1)
        << "place " << k << " " << r.width() << "x" << r.height();
    if (k <= 5) bola = k;
  }
  ASSERT_GT(bola, 0) << "no ball in the lower band";
  EXPECT_FALSE(bolaVermelha(lugar(6)).isEmpty()) << "the upper band's first place shows no ball";
  EXPECT_TRUE(age([&] { clica(w, esquerdas[bola - 1] + 1027, 3720 + 240 + 1027); }, w))
      << "the ball is not selected";
  EXPECT_TRUE(age([&] { clica(w, esquerdas[0] + 1027, 240 + 240 + 1027); })) << "the pair shows nothing";
  const QStringList r = ateOFim(kPecasEPares);
  ASSERT_GE(r.size(), 6) << r.join(QLatin1Char(':')).toStdString();
  EXPECT_TRUE(casa(r[5], QStringLiteral("^\\d+,A;"))) << r[5].toStdString();
}

// The bingo card: the pale figures the cells wait for keep their proportions
// (the ball in the first cell is round).
TEST_F(DemoPupil, BingoCardFiguresKeepTheirProportions) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w =
      ate(QStringLiteral("Bingo"), {QStringLiteral("Condicionamento"), QStringLiteral("Quebra-cabeça")});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("pupila_bingo_cartela"));
  // The card (600, 120; 8508 x 5508); its first cell from 3 % to 30 % across and 4 % to 48 % down.
  const QImage celula = recorte(tela(w), 600 + 8508 * 0.03, 120 + 5508 * 0.035, 8508 * 0.27, 5508 * 0.44);
  QRect bola;
  for (int y = 0; y < celula.height(); ++y)
    for (int x = 0; x < celula.width(); ++x) {
      const QRgb p = celula.pixel(x, y);
      if (std::abs(qRed(p) - 243) < 8 && std::abs(qGreen(p) - 173) < 14 && std::abs(qBlue(p) - 163) < 14)
        bola = bola.united(QRect(x, y, 1, 1));
    }
  ASSERT_GT(bola.width(), 20) << "the card's ball is not seen";
  EXPECT_NEAR(double(bola.width()) / bola.height(), 1.0, 0.1) << bola.width() << "x" << bola.height();
}

// The path: the pupil chooses the car, which stands at the road's start with
// the pointer on it, presses on it to drag it and lets it go again without
// moving; "Percurso do Aluno" then draws no trail from the field's corner.
TEST_F(DemoPupil, PathTrailStartsOnTheRoad) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kCaminhosEBalanca));
  const QString w = ate(QStringLiteral("Percurso"), {QStringLiteral("Jogo de direção")});
  ASSERT_FALSE(w.isEmpty());
  // The field's top-left corner (the field at 120, 60; 11475 x 5385), far from the road.
  const auto canto = [&] { return recorte(tela(w), 120, 60, 1800, 1200); };
  const QImage vazio = canto();
  ASSERT_TRUE(age([&] { xdo_.key(w, {QStringLiteral("1")}); }, w)) << "the car is not shown";
  // Pressed where the pointer was put (on the car), left still for a few of
  // the figure's steps (the screen has nothing to show), pressed again.
  for (int vez = 0; vez < 2; ++vez) {
    xdo_.run({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_FALSE(waitForStillPicture(x_.display(), w, 600, 30000).isNull());
  }
  foto(w, QStringLiteral("pupila_percurso_arrasto"));
  ASSERT_TRUE(age([&] { clica(w, 120 + 10440 + 600, 7380 + 427); }, w))
      << "\"Percurso do Aluno\" shows nothing";
  foto(w, QStringLiteral("pupila_percurso_do_aluno"));
  EXPECT_LT(diferenca(canto(), vazio), 1) << "a trail is drawn in the field's corner";
}

// Rewards and punishments fly over the lesson, never over the desktop: while
// they fly, the screen outside the player's named windows stays the bare
// (black) root window. The conditioning lesson in mode 2 gives both: a right
// letter earns a reward, a wrong one takes it away.
TEST_F(DemoPupil, FeedbackFlightsStayOnTheLesson) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));
  const QString w = ate(QStringLiteral("Condicionamento"), {});  // it opens in mode 2
  ASSERT_FALSE(w.isEmpty());
  QRect licao;
  for (const QString& j : xdo_.windows(QStringLiteral("^.+$"))) licao = licao.united(xdo_.geometry(j));
  ASSERT_FALSE(licao.isEmpty());
  // Pixels of the screen outside the lesson that are not black, over a flight's length.
  const auto foraDaLicao = [&](const QString& nome) {
    int fora = 0;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 4000) {
      const QImage quadro = grabDisplay(x_.display());
      for (int y = 0; y < quadro.height(); y += 3)
        for (int x = 0; x < quadro.width(); x += 3)
          if (!licao.contains(x, y) && (quadro.pixel(x, y) & 0xffffff) != 0) ++fora;
      if (fora > 0) {
        quadro.save(artefactsFolder() + QLatin1Char('/') + nome + QStringLiteral(".png"), "PNG");
        break;
      }
    }
    return fora;
  };
  const auto escolheEDigita = [&](const QString& letra) {
    // The operator's first line, the ball: its presentation shows before the pupil's key.
    EXPECT_TRUE(age([&] { clica(w, 9240 + 120 + 600, 120 + 360 + 120); }, w)) << "the ball is not presented";
    xdo_.type(w, letra);
  };
  escolheEDigita(QStringLiteral("B"));  // right: a reward flies in
  EXPECT_EQ(foraDaLicao(QStringLiteral("pupila_voo_recompensa_fora")), 0);
  saveScreenshot(x_.display(), QStringLiteral("pupila_voo_tela_recompensa"));
  // The flight watched above lasts longer than the reward: the activity has restarted.
  escolheEDigita(QStringLiteral("C"));  // wrong: the reward flies away
  EXPECT_EQ(foraDaLicao(QStringLiteral("pupila_voo_punicao_fora")), 0);
}

// The steering game: the chosen figure starts away from the meadow, so the
// game is not won by itself; the pupil's keys move it.
TEST_F(DemoPupil, SteeringGameIsNotWonByItself) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kCaminhosEBalanca));
  const QString w = ate(QStringLiteral("Jogo de direção"), {});
  ASSERT_FALSE(w.isEmpty());
  const QImage antes = tela(w);
  xdo_.key(w, {QStringLiteral("1")});  // the ball
  EXPECT_TRUE(waitFor([&] { return diferenca(tela(w), antes) > 0.5; }, 10000)) << "no figure shows";
  foto(w, QStringLiteral("pupila_jogo_de_direcao_inicio"));
  // Right, held: the figure heads away from the meadow.
  const QImage parada = tela(w);
  xdo_.run({QStringLiteral("keydown"), QStringLiteral("--window"), w, QStringLiteral("Right")});
  QThread::msleep(2000);  // the pupil's act is a hold of two seconds, not a wait for something
  xdo_.run({QStringLiteral("keyup"), QStringLiteral("--window"), w, QStringLiteral("Right")});
  foto(w, QStringLiteral("pupila_jogo_de_direcao_2s"));
  EXPECT_GT(diferenca(tela(w), parada), 0.5);
  QThread::msleep(4000);  // watched unplayed for the rest of five seconds: what must not come has no event
  const QStringList r = ateOFim(kCaminhosEBalanca);
  ASSERT_GE(r.size(), 1);
  EXPECT_FALSE(r[0].contains(QStringLiteral(",A;"))) << r[0].toStdString();
}

// The end of a script on a desktop without a tray (the bare virtual display):
// once the pupil has left the last lesson the answers are logged, and the
// manager ends with the player instead of both living on without a window.
TEST_F(DemoPupil, TheScriptsEndLeavesNoProgramWithoutAWindow) {
  if (skipped_) return;
  box_.setEnv(QStringLiteral("TAVELO_BANDEJA"), QStringLiteral("0"));
  ASSERT_TRUE(roteiro(demo::kRoteiro));
  ASSERT_FALSE(janela(QStringLiteral(".+")).isEmpty());
  // F3 on whatever lesson shows until the row is written; the screen as the
  // pupil last saw it before the F3 that ended the script.
  QImage ultima;
  const QStringList r = ateOFim(demo::kRoteiro, [&] { ultima = grabDisplay(x_.display()); });
  ASSERT_FALSE(r.isEmpty()) << "the script's row was not written";
  ultima.save(artefactsFolder() + QStringLiteral("/pupila_fim_roteiro_antes.png"), "PNG");

  QProcess* gerenciador = box_.process(QStringLiteral("kestal"));
  ASSERT_NE(gerenciador, nullptr);
  ASSERT_TRUE(PlayerSandbox::waitForExit(gerenciador, 30000)) << "the manager lives on without a window";
  EXPECT_EQ(gerenciador->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(gerenciador->exitCode(), 0);
  EXPECT_TRUE(waitFor([] { return findWindow(caption::Player, 2) == 0; }, 30000)) << "the player lives on";
  EXPECT_TRUE(waitFor([&] { return xdo_.windows(QStringLiteral("^.+$")).isEmpty(); }, 30000));
  saveScreenshot(x_.display(), QStringLiteral("pupila_fim_roteiro_depois"));
  EXPECT_EQ(box_.msgboxLog(), QString());
}

// Whether a pixel is of the demo's sad face, its grey-blue disc.
bool deTriste(QRgb p) {
  return std::abs(qRed(p) - 170) < 6 && std::abs(qGreen(p) - 180) < 6 && std::abs(qBlue(p) - 200) < 6;
}

// How many pixels of a picture (every second one) show the sad face.
int tristes(const QImage& q) {
  int n = 0;
  for (int y = 0; y < q.height(); y += 2)
    for (int x = 0; x < q.width(); x += 2) n += deTriste(q.pixel(x, y));
  return n;
}

// Where a picture of the whole screen shows the sad face: the middle of its
// disc's pixels; a null point when it shows none.
QPoint meioDoTriste(const QImage& q) {
  qint64 x = 0, y = 0, n = 0;
  for (int j = 0; j < q.height(); j += 2)
    for (int i = 0; i < q.width(); i += 2)
      if (deTriste(q.pixel(i, j))) {
        x += i;
        y += j;
        ++n;
      }
  return n == 0 ? QPoint() : QPoint(int(x / n), int(y / n));
}

// A wrong answer shows: with no reward to take back, the demo's sad face
// covers the lesson, whatever the activity. Played wrong here: the
// conditioning's letter, the domino's tile on a taken cell, the pairs' ball
// with another figure; each answer is logged wrong.
TEST_F(DemoPupil, WrongAnswersShowTheSadFace) {
  if (skipped_) return;
  // The demo's face goes by itself after a second, and a busy machine lets a
  // second pass between two looks at the screen. Here it stays until the pupil
  // clicks it ("TEMPO=0"), so that what the test does while it shows is surely
  // taken during the feedback: the player takes the pupil's keys and clicks in
  // the order they were given.
  {
    QFile cfg(box_.path(QStringLiteral("dados")) + QStringLiteral("/ruvo.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    QByteArray texto = cfg.readAll();
    cfg.close();
    ASSERT_TRUE(texto.contains("1-TEMPO=1;")) << "the demo's wrong answer has no timed face";
    texto.replace("1-TEMPO=1;", "1-TEMPO=0;");
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(cfg.write(texto), texto.size());
  }
  ASSERT_TRUE(roteiro(kPecasEPares));
  // The pupil's wrong act, then the screen watched until the face shows; the
  // picture the face showed in (or the last one looked at) is kept.
  const auto mostraTriste = [&](const std::function<void()>& acao, const QString& nome) {
    const int antes = tristes(grabDisplay(x_.display()));
    acao();
    QImage visto;
    const bool viu = waitFor(
        [&] {
          visto = grabDisplay(x_.display());
          return tristes(visto) > antes + 300;
        },
        5000);
    visto.save(artefactsFolder() + QLatin1Char('/') + nome + QStringLiteral(".png"), "PNG");
    return viu;
  };
  // The pupil clicks the face away; whether it went.
  const auto tiraTriste = [&] {
    const QPoint meio = meioDoTriste(grabDisplay(x_.display()));
    if (meio.isNull()) return false;
    xdo_.run({QStringLiteral("mousemove"), QString::number(meio.x()), QString::number(meio.y()),
              QStringLiteral("click"), QStringLiteral("1")});
    return waitFor([&] { return tristes(grabDisplay(x_.display())) < 300; }, 10000);
  };

  // Conditioning, mode 2 (its first): the operator presents the ball, the pupil types C.
  QString w = ate(QStringLiteral("Condicionamento"), {});
  ASSERT_FALSE(w.isEmpty());
  EXPECT_TRUE(age([&] { clica(w, 9240 + 120 + 600, 120 + 360 + 120); }, w)) << "the ball is not presented";
  EXPECT_TRUE(mostraTriste([&] { xdo_.type(w, QStringLiteral("C")); },
                           QStringLiteral("pupila_erro_condicionamento_depois")))
      << "the wrong letter shows nothing";
  // F3 while the face shows is refused, not kept for later: once the face has
  // gone the lesson is still the same. The click that ends the face comes
  // after the key, so the key is surely taken while the face shows.
  const int mostrada = janelas_->timesShown(w);
  ASSERT_TRUE(xdo_.key(w, {QStringLiteral("F3")}));
  EXPECT_TRUE(tiraTriste()) << "the face stays";
  EXPECT_FALSE(waitFor(
      [&] {
        return janelas_->timesShown(w) > mostrada || xdo_.window(QStringLiteral("^Condicionamento$")) != w;
      },
      2000))
      << "F3 during the feedback moved the lesson on";

  // Domino: tile 1 laid on cell 20, then tile 2 dropped on that taken cell.
  w = ate(QStringLiteral("Dominó"), {QStringLiteral("Condicionamento"), QStringLiteral("Quebra-cabeça"),
                                     QStringLiteral("Bingo"), QStringLiteral("Igual e diferente")});
  ASSERT_FALSE(w.isEmpty());
  const auto pega = [&](int i) {
    clica(w, metadeDomino(i).x(), metadeDomino(i).y());
    EXPECT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
  };
  pega(0);
  ASSERT_TRUE(age([&] { clica(w, casaDomino(20).x(), casaDomino(20).y()); }, w)) << "tile 1 was not laid";
  pega(2);
  // Carried over the taken cell first, so the tile is seen there before the drop.
  xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
            QString::number(pixels(casaDomino(20).x()) + 3),
            QString::number(pixels(casaDomino(20).y()) + 3)});
  EXPECT_FALSE(waitForStillPicture(x_.display(), w, 300, 30000).isNull());
  EXPECT_TRUE(mostraTriste([&] { clica(w, casaDomino(20).x(), casaDomino(20).y()); },
                           QStringLiteral("pupila_erro_domino_depois")))
      << "the tile on a taken cell shows nothing";
  EXPECT_TRUE(tiraTriste()) << "the domino's face stays";

  // Pairs: the ball of the lower band, then the upper band's second figure.
  w = ate(QStringLiteral("Pareamento"), {QStringLiteral("Dominó")});
  ASSERT_FALSE(w.isEmpty());
  const double esquerdas[] = {120, 2520, 4920, 7320, 9720};
  const QImage quadro = tela(w);
  int bola = 0;
  for (int k = 1; k <= 5 && bola == 0; ++k)
    if (bolaVermelha(recorte(quadro, esquerdas[k - 1], 3720 + 240, 2055, 2055)).width() >= 20) bola = k;
  ASSERT_GT(bola, 0) << "no ball in the lower band";
  EXPECT_TRUE(age([&] { clica(w, esquerdas[bola - 1] + 1027, 3720 + 240 + 1027); }, w))
      << "the ball is not selected";
  EXPECT_TRUE(mostraTriste([&] { clica(w, esquerdas[1] + 1027, 240 + 240 + 1027); },
                           QStringLiteral("pupila_erro_pareamento_depois")))
      << "the wrong pair shows nothing";
  EXPECT_TRUE(tiraTriste()) << "the pairs' face stays";

  const QStringList r = ateOFim(kPecasEPares);
  ASSERT_GE(r.size(), 6) << r.join(QLatin1Char(':')).toStdString();
  for (int i : {0, 4, 5})
    EXPECT_TRUE(r[i].contains(QStringLiteral(",E;"))) << i << ": " << r[i].toStdString();
}

}  // namespace
}  // namespace tavelo::test
