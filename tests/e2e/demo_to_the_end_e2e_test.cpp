// The demo's scripts "Memória e contagem" and "Caminhos e balança" played by
// a pupil on a virtual display through the real manager and player, lesson by
// lesson, each to its end: what a lesson asks is done, and a lesson that can
// fill its reward row moves on by itself, without the teacher's F3. Pictures
// of each lesson done are kept in the build's artefacts; the answers are read
// from the script's log row.
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cmath>

#include "e2e/demo_pupil.h"

namespace tavelo::test {
namespace {

constexpr int kMemoriaEContagem = 9003;
constexpr int kCaminhosEBalanca = 9004;

class DemoToTheEnd : public DemoPupil {
 protected:
  // Whether the lesson in window w moved on by itself (without F3): the window
  // was hidden or shown anew.
  bool seguiu(const QString& w, int vezes, const QString& titulo) {
    return waitFor(
        [&] {
          return xdo_.window(QStringLiteral("^%1$").arg(titulo)) != w || janelas_->timesShown(w) > vezes;
        },
        30000);
  }
  QImage quieta(const QString& w) { return waitForStillPicture(x_.display(), w, 300, 30000); }
};

// "Memória e contagem", every lesson done as it asks and none walked on with F3:
// five models found; four names typed; the five equal places found; the balls
// and stars put on their sides of the box and their count typed; the balls put
// in the box and counted; the face made of its five parts; the five cards
// that show the stars' number clicked. Each lesson's last answer brings the
// next lesson, the last one ends the script.
TEST_F(DemoToTheEnd, TheMemoryScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QList<double> lugares5{120, 2520, 4920, 7320, 9720};

  // "Onde está a figura?": each model found starts the lesson anew; the fifth ends it.
  QString w = ate(QStringLiteral("Jogo da memória"), {});
  ASSERT_FALSE(w.isEmpty());
  int vezes = 0;
  for (int rodada = 0; rodada < 5; ++rodada) {
    const QImage q = waitForStillPicture(x_.display(), w, 300, 30000, [](const QImage& i) {
      return colourCount(recorte(i, 4680, 360, 2055, 2055)) > 2;
    });
    ASSERT_FALSE(q.isNull()) << "round " << rodada + 1;
    const int melhor = lugarDoModelo(q, lugares5);
    vezes = janelas_->timesShown(w);
    xdo_.click(w, pixels(lugares5[melhor] + 1027), pixels(3840 + 1027));
    ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << "round " << rodada + 1;
  }

  // "Escreva o nome": each name typed starts it anew; the fourth ends it.
  w = janela(QStringLiteral("Jogo da memória"));
  ASSERT_FALSE(w.isEmpty());
  const QHash<QString, QString> digitado = {{QStringLiteral("bola"), QStringLiteral("bola")},
                                            {QStringLiteral("casa"), QStringLiteral("casinha")},
                                            {QStringLiteral("peixe"), QStringLiteral("peixinho")},
                                            {QStringLiteral("sol"), QStringLiteral("sol")}};
  for (int rodada = 0; rodada < 4; ++rodada) {
    ASSERT_TRUE(pintada(w));
    const QImage q = waitForStillPicture(x_.display(), w, 300, 30000, [](const QImage& i) {
      return colourCount(recorte(i, 4680, 360, 2055, 2055)) > 2;
    });
    ASSERT_FALSE(q.isNull());
    if (rodada == 0) foto(w, QStringLiteral("fim_escreva_o_nome"));
    const QString nome = figuraMostrada(recorte(q, 4680, 360, 2055, 2055), digitado.keys());
    vezes = janelas_->timesShown(w);
    xdo_.type(w, digitado.value(nome));
    xdo_.key(w, {QStringLiteral("Return")});
    ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << nome.toStdString();
    w = janela(QStringLiteral("Jogo da memória"));
    ASSERT_FALSE(w.isEmpty());
  }

  // "Ache as iguais": every place holds the model; each is found once.
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_ache_as_iguais"));
  vezes = janelas_->timesShown(w);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(age([&] { clica(w, lugares5[k] + 1027, 3840 + 1027); }, w));
  foto(w, QStringLiteral("fim_ache_as_iguais_quatro"));
  xdo_.click(w, pixels(lugares5[4] + 1027), pixels(3840 + 1027));
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << "the fifth find did not end the lesson";

  // "Bolas e estrelas na caixa": the balls to the box's left side, the stars
  // to its right side, then the count typed.
  w = janela(QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_bolas_e_estrelas_inicio"));
  const QList<QPoint> bolas = naMesa(w, vermelho), estrelas = naMesa(w, amarelo);
  ASSERT_EQ(bolas.size(), 3);
  ASSERT_EQ(estrelas.size(), 2);
  for (int m = 0; m < 3; ++m)
    EXPECT_TRUE(leva(w, bolas[m], {480 + 10785 * (0.08 + 0.14 * m), 1500})) << "ball " << m + 1;
  for (int m = 0; m < 2; ++m)
    EXPECT_TRUE(leva(w, estrelas[m], {480 + 10785 * (0.62 + 0.2 * m), 1500})) << "star " << m + 1;
  // The count's box opens once the box is full and the reward has flown (its
  // caret blinks every half second).
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 400, 30000).isNull());
  foto(w, QStringLiteral("fim_bolas_e_estrelas_na_caixa"));
  vezes = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("5"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Contagem"))) << "the count typed did not end the lesson";

  // "Conte as bolas": four balls into the box, then their count.
  w = janela(QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  const QList<QPoint> bolas2 = naMesa(w, vermelho);
  ASSERT_EQ(bolas2.size(), 4);
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(leva(w, bolas2[m], {2000.0 + 2200 * m, 1500})) << "ball " << m + 1;
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 400, 30000).isNull());
  vezes = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("4"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Contagem"))) << "the count typed did not end the lesson";

  // "Monte o rosto": Enter puts the rulers away, then each part to its place
  // (percent of the board, y from the bottom): the open eye, the winking eye,
  // the nose, the mouth and the hair. The fifth brings the next lesson.
  w = janela(QStringLiteral("Composição"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_monte_o_rosto_inicio"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_FALSE(quieta(w).isNull());
  const QPointF centros[] = {{39.5, 63.5}, {59.5, 63.5}, {49.5, 44}, {49.5, 23.5}, {49.5, 89.5}};
  const auto imagemDaParte = [&](int k) { return recorte(tela(w), 360 + 1920 * k + 150, 6150, 1395, 795); };
  const auto molduras = [&] { return recorte(tela(w), 300, 5940, 9840, 1215); };
  vezes = janelas_->timesShown(w);
  for (int k = 0; k < 5; ++k) {
    // The part selected frames the others; a click given while the last
    // answer's feedback plays is refused, and given again on a settled screen.
    bool selecionada = false, feita = false;
    EXPECT_TRUE(waitFor(
        [&] {
          quieta(w);
          if (janelas_->timesShown(w) > vezes) return feita = true;
          if (k < 4 && colourCount(imagemDaParte(k)) <= 1) return feita = true;
          if (!selecionada) {
            const QImage antes = molduras();
            clica(w, 360 + 1920 * k + 847, 6000 + 547);
            selecionada = waitFor([&] { return diferenca(molduras(), antes) > 1; }, 3000);
            if (!selecionada) return false;
            quieta(w);
          }
          clica(w, 1080 + 7680 * centros[k].x() / 99, 4980 * (99 - centros[k].y()) / 99);
          return waitFor(
              [&] {
                return janelas_->timesShown(w) > vezes || (k < 4 && colourCount(imagemDaParte(k)) <= 1);
              },
              3000);
        },
        90000))
        << "part " << k + 1 << " did not go to its place";
    if (k == 3) foto(w, QStringLiteral("fim_monte_o_rosto_quatro"));
  }
  ASSERT_TRUE(janelas_->timesShown(w) > vezes || seguiu(w, vezes, QStringLiteral("Composição")))
      << "the face made did not end the lesson";

  // "Quantas estrelas?": three stars; the cards that show three are clicked,
  // each once (the fourth card, two, is not). The last ends the script.
  w = janela(QStringLiteral("Composição"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_quantas_estrelas"));
  for (int k : {0, 1, 2, 4}) EXPECT_TRUE(age([&] { clica(w, 360 + 1920 * k + 847, 6000 + 547); }, w)) << k;
  xdo_.click(w, pixels(360 + 1920 * 5 + 847), pixels(6000 + 547));
  QStringList r;
  EXPECT_TRUE(waitFor([&] { return !(r = respostas(kMemoriaEContagem)).isEmpty(); }, 60000))
      << "the last card did not end the script";
  if (r.isEmpty()) r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 7) << r.join(QLatin1Char(':')).toStdString();
  const char* esperadas[] = {"(\\d+,A;){5}",   "(\\d+,A;){4}", "(\\d+,A;){5}", "\\d+,A;\\d+,A;",
                             "\\d+,A;\\d+,A;", "(\\d+,A;){5}", "(\\d+,A;){5}"};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1;").arg(QString::fromUtf8(esperadas[i])))
                    .match(r[i])
                    .hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

// A point of the path's play area (the field at 120, 60; 11475 x 5385 twips)
// from lesson percent, y from the bottom, in twips of the window.
QPointF naEstrada(double x, double y) { return {120 + 11475 * x / 100, 60 + 5385 * (100 - y) / 100}; }
// The demo's road, start first (lesson percent).
const QPointF kEstrada[] = {{8, 30}, {25, 62}, {45, 45}, {65, 68}, {88, 42}};

// The balance's tray frame k and drop zone (percent of the background, y
// from the bottom) as the pupil clicks them, in twips.
QPointF bandeja(int k) { return {360 + 1920.0 * (k - 1) + 847, 5760 + 547}; }
QPointF zona(double px, double py) { return {240 + 8505 * px / 100, 60 + 5505 * (100 - py) / 100}; }

class SpatialToTheEnd : public DemoToTheEnd {
 protected:
  // The pupil takes the chosen figure at the road's start with the mouse and
  // drags it along the road to its end in small moves, each once the figure
  // has followed the one before; whether every move was followed.
  bool arrastaPelaEstrada(const QString& w) {
    const QPointF inicio = naEstrada(kEstrada[0].x(), kEstrada[0].y());
    xdo_.click(w, pixels(inicio.x()), pixels(inicio.y()));
    bool seguiu = true;
    for (int i = 1; i < 5; ++i) {
      const QPointF a = kEstrada[i - 1], b = kEstrada[i];
      const int passos = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2));
      for (int p = 1; p <= passos; ++p) {
        const QPointF q = a + (b - a) * p / passos;
        const QPointF t = naEstrada(q.x(), q.y());
        const QImage antes = tela(w);
        xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(pixels(t.x())),
                  QString::number(pixels(t.y()))});
        // The end reached stops the figure: the rest of the road moves nothing.
        if (waitForPictureChange(x_.display(), w, antes, 3000).isNull() && (i < 4 || p < passos - 3))
          seguiu = false;
      }
    }
    return seguiu;
  }
};

// "Caminhos e balança", every lesson done as it asks: the figure steered into
// the meadow until the bar is full; the car dragged along the road to its
// end; the ball dragged along it, the question asked and the flag clicked;
// each weight on the zone that shows it; the weights on the balance, the
// question asked and the heaviest clicked. Each done lesson records its one
// right answer; the next lesson is then taken with F3, the teacher's key.
TEST_F(SpatialToTheEnd, TheSpatialScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kCaminhosEBalanca));

  // "Leve a figura ao prado": the fish (the slowest of the three: a step of
  // its own every 0.2 s, a push of the drift every 0.6 s), steered with the
  // arrow keys towards the meadow (8 to 16 % across, 42 to 58 % up the field
  // at 120, 60; 11505 x 5475 twips) until the bar is full. The pupil looks
  // and presses the key towards the meadow again and again, as a key held
  // does; once the fish is in the meadow's middle no key is pressed.
  QString w = ate(QStringLiteral("Jogo de direção"), {});
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(xdo_.key(w, {QStringLiteral("3")}));
  ASSERT_TRUE(xdo_.focus(w));
  const QPointF prado(120 + 11505 * 0.12, 60 + 5475 * 0.5);
  const QRect campo(pixels(120), pixels(60), pixels(11505), pixels(5475));
  const auto laranja = [](QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 190 && qBlue(p) < 80;
  };
  bool ganhou = false;
  QElapsedTimer relogio, parado;
  relogio.start();
  parado.start();
  int olhares = 0;
  QImage antes;
  while (!ganhou && relogio.elapsed() < 240000) {
    const QImage q = tela(w);
    if (q.isNull()) break;
    ++olhares;
    // The game over: the figure no longer moves, whatever the drift (which
    // pushes it every 0.6 s while the game runs).
    if (antes.isNull() || diferenca(q, antes) >= 0.01) parado.start();
    if (parado.elapsed() >= 3000) ganhou = true;
    antes = q;
    const QList<QPoint> peixes = manchas(q.copy(campo), laranja, 30);
    if (peixes.isEmpty()) continue;
    const QPoint c = peixes.first() + campo.topLeft();
    const double dx = pixels(prado.x()) - c.x(), dy = pixels(prado.y()) - c.y();
    const int h = dx > 6 ? 1 : dx < -6 ? -1 : 0, v = dy > 6 ? 1 : dy < -6 ? -1 : 0;
    QString tecla;
    if (h < 0 && v < 0)
      tecla = QStringLiteral("Home");
    else if (h > 0 && v < 0)
      tecla = QStringLiteral("Prior");
    else if (h < 0 && v > 0)
      tecla = QStringLiteral("End");
    else if (h > 0 && v > 0)
      tecla = QStringLiteral("Next");
    else if (h != 0)
      tecla = h < 0 ? QStringLiteral("Left") : QStringLiteral("Right");
    else if (v != 0)
      tecla = v < 0 ? QStringLiteral("Up") : QStringLiteral("Down");
    if (!tecla.isEmpty()) xdo_.run({QStringLiteral("key"), tecla});
  }
  foto(w, QStringLiteral("fim_jogo_de_direcao"));
  EXPECT_TRUE(ganhou) << "the game was not won by steering in " << olhares << " looks";

  // "Pelo caminho": the car along the road; the end's picture shows.
  w = ate(QStringLiteral("Percurso"), {QStringLiteral("Jogo de direção")});
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(age([&] { xdo_.key(w, {QStringLiteral("1")}); }, w)) << "the car is not shown";
  EXPECT_TRUE(arrastaPelaEstrada(w)) << "the car did not follow the pupil's hand";
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_pelo_caminho"));

  // "Onde o caminho termina?": the ball along the road, "Pergunta 1", the flag.
  w = ate(QStringLiteral("Percurso"), {QStringLiteral("Percurso")});
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(age([&] { xdo_.key(w, {QStringLiteral("2")}); }, w)) << "the ball is not shown";
  EXPECT_TRUE(arrastaPelaEstrada(w)) << "the ball did not follow the pupil's hand";
  ASSERT_FALSE(quieta(w).isNull());
  EXPECT_TRUE(age([&] { clica(w, 120 + 10440 + 600, 7380 + 427); }, w)) << "\"Pergunta 1\" shows nothing";
  // The flag just right of the road's end, above it.
  const QPointF fim = naEstrada(kEstrada[4].x(), kEstrada[4].y());
  EXPECT_TRUE(age([&] { clica(w, fim.x() + 15 * 40, fim.y() - 15 * 50); }, w))
      << "the flag's click shows nothing";
  foto(w, QStringLiteral("fim_onde_o_caminho_termina"));

  // "Cada peso no seu lugar": each weight to the zone that shows it.
  w = ate(QStringLiteral("Balança"), {QStringLiteral("Percurso")});
  ASSERT_FALSE(w.isEmpty());
  foto(w, QStringLiteral("fim_cada_peso_inicio"));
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
  const QPointF proprias[] = {{}, zona(25, 75), zona(75, 75), zona(25, 25), zona(75, 25)};
  for (int k = 1; k <= 4; ++k) carrega(k, proprias[k]);
  foto(w, QStringLiteral("fim_cada_peso"));

  // "Qual pesa mais?": any free zone, Enter, the heaviest (the third figure).
  const int vezes = janelas_->timesShown(w);
  ASSERT_TRUE(waitFor(
      [&] {
        xdo_.key(w, {QStringLiteral("F3")});
        return waitFor([&] { return janelas_->timesShown(w) > vezes; }, 3000);
      },
      60000));
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  const QPointF livres[] = {{}, zona(75, 25), zona(25, 25), zona(75, 75), zona(25, 75)};
  for (int k = 1; k <= 4; ++k) carrega(k, livres[k]);
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_FALSE(quieta(w).isNull());
  EXPECT_TRUE(age([&] { clica(w, 9720 + 667, 3720 + 367); }, w)) << "the right figure shows nothing";
  foto(w, QStringLiteral("fim_qual_pesa_mais"));

  const QStringList r = ateOFim(kCaminhosEBalanca);
  ASSERT_GE(r.size(), 5) << r.join(QLatin1Char(':')).toStdString();
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;;")).match(r[i]).hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

}  // namespace
}  // namespace tavelo::test
