// The activity forms on a virtual X display, played as a pupil does, with
// xdotool's clicks and keys on the player's windows: a domino and a
// same/different lesson, each ended with F3 and its answers checked in the
// hub's next-lesson message; and a picture of every form kept in the build's
// artefacts (artefacts/e2e).
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "e2e/player_on_screen.h"
#include "player/activities/licoes_formas.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// Figures drawn for the lessons, written as PNG files named by their full path
// (a name with an extension is taken as it is; a figure text's "-" would cut
// it, so their folder has none).
class Figuras {
 public:
  Figuras() : dir_(QDir::tempPath() + QStringLiteral("/figurasXXXXXX")), pasta_(dir_.path()) {}

  QString operator()(const QString& nome) const {
    const QString arquivo = pasta_ + QLatin1Char('/') + nome + QStringLiteral(".png");
    if (!QFile::exists(arquivo)) desenha(nome).save(arquivo, "PNG");
    return arquivo;
  }
  // A ruler figure: its four pictures (vertical or horizontal, scale ascending
  // or descending) as BMP files; the index of the vertical ascending one.
  QString regua(const QString& base) const {
    for (const char* letras : {"VC", "VD", "HC", "HD"}) {
      const bool vertical = letras[0] == 'V', ascendente = letras[1] == 'C';
      QImage img(vertical ? QSize(48, 240) : QSize(240, 48), QImage::Format_RGB32);
      img.fill(QColor(255, 245, 200));
      QPainter p(&img);
      p.setPen(Qt::black);
      for (int k = 0; k <= 24; ++k) {
        const int pos = (ascendente ? 24 - k : k) * 10 - (ascendente ? 1 : 0);
        const int traco = k % 5 == 0 ? 24 : 12;
        if (vertical)
          p.drawLine(48 - traco, pos, 47, pos);
        else
          p.drawLine(239 - pos, 0, 239 - pos, traco);
      }
      img.save(pasta_ + QLatin1Char('/') + base + QString::fromLatin1(letras) + QStringLiteral(".BMP"),
               "BMP");
    }
    return pasta_ + QLatin1Char('/') + base + QStringLiteral("VC");
  }

 private:
  static QImage desenha(const QString& nome) {
    const bool quadro = nome == QLatin1String("quadro");
    const bool cartela = nome == QLatin1String("cartela");
    QImage img(quadro || cartela ? QSize(400, 260) : QSize(160, 120), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (quadro) {
      const QColor cores[] = {QColor(230, 80, 60), QColor(70, 160, 90), QColor(60, 110, 210),
                              QColor(240, 200, 40)};
      for (int k = 0; k < 4; ++k) p.fillRect(QRect((k % 2) * 200, (k / 2) * 130, 200, 130), cores[k]);
      p.setBrush(Qt::white);
      p.drawEllipse(QPoint(200, 130), 90, 90);
    } else if (cartela) {
      p.setPen(QPen(Qt::darkBlue, 3));
      for (int k = 0; k < 20; ++k) p.drawRect(QRect((k % 4) * 100 + 4, (k / 4) * 52 + 4, 92, 44));
    } else if (nome.startsWith(QLatin1String("valor"))) {
      const int n = nome.mid(5).toInt();
      p.setBrush(Qt::black);
      for (int k = 0; k < n; ++k) p.drawEllipse(QPoint(30 + (k % 3) * 50, 30 + (k / 3) * 50), 14, 14);
    } else {
      const uint h = qHash(nome);
      p.setBrush(QColor::fromHsv(int(h % 360), 160, 230));
      p.drawEllipse(QRect(20, 10, 120, 100));
      p.setPen(Qt::black);
      p.drawText(img.rect(), Qt::AlignCenter, nome);
    }
    return img;
  }
  QTemporaryDir dir_;
  QString pasta_;
};

// The player on a virtual display under a fake manager, started for each test.
class ActivitiesOnScreen : public PlayerOnScreen {
 protected:
  void SetUp() override {
    PlayerOnScreen::SetUp();
    if (skipped_ || HasFatalFailure()) return;
    ASSERT_TRUE(startPlayer());
  }

  Figuras figuras_;
};

// The centre of board cell c and of hand half i of the domino, in twips.
QPointF casa(int c) { return {120 + (c % 11) * 990 + 495.0, 120 + (c / 11) * 975 + 487.0}; }
QPointF metade(int i) { return {120 + 1320.0 * (i / 2) + 487, (i % 2 ? 6120 : 5160) + 487.0}; }

TEST_F(ActivitiesOnScreen, ADominoPlayedByClicks) {
  if (skipped_) return;
  XWindowWatch janelas(x_.display());
  ASSERT_TRUE(janelas.ready());
  const QString w = lesson(licaoDomino(4, std::cref(figuras_)), QStringLiteral("Dominó"));
  ASSERT_FALSE(w.isEmpty());
  // The form and the control panel are each shown once, under the ids first found.
  EXPECT_EQ(janelas.shownThenDestroyed().join(QLatin1Char(' ')).toStdString(), "");
  // A tile taken up shows no change until the pointer carries it; laid, it
  // shows on the board; refused, it goes back to the hand.
  const auto joga = [&](int i, int c) {
    click(w, metade(i).x(), metade(i).y());
    click(w, casa(c).x(), casa(c).y());
  };
  andWait([&] { joga(0, 20); }, "tile 1-2 was not laid");  // 1 on cell 20, 2 beside it on 21
  andWait([&] { joga(2, 32); }, "tile 2-3 was not laid");  // its 2 under the 2 on 21, its 3 on 33
  saveScreenshot(x_.display(), QStringLiteral("domino"), w);
  joga(4, 31);  // tile 3-4: its 3 beside the 2 on 32 does not fit
  const QString resultado = keyUntilNextLesson(w);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;;;0$")).match(resultado).hasMatch())
      << resultado.toStdString();
}

TEST_F(ActivitiesOnScreen, ASameDifferentLessonPlayedByClicksAndKeys) {
  if (skipped_) return;
  const QString w = lesson(licaoDiscrimina(std::cref(figuras_)), QStringLiteral("Igual e diferente"));
  ASSERT_FALSE(w.isEmpty());
  // The operator picks the first pair in the list, then "1 1" with its key.
  // The pair chosen may be the one shown, a judgement shows only in the
  // panel's reward row: each step waits for the screen to settle.
  andSettle([&] { click(w, 9240 + 120 + 600, 240 + 360 + 120); }, "the first pair was not picked");
  andSettle([&] { xdo_.key(w, {QStringLiteral("1")}); }, "\"1 1\" was not shown");
  andSettle([&] { click(w, 2040 + 727, 3480 + 667); }, "\"Igual\" was not judged");  // right
  saveScreenshot(x_.display(), QStringLiteral("igual_e_diferente"), w);
  andSettle([&] { xdo_.key(w, {QStringLiteral("End")}); }, "\"1 2\" was not shown");
  andSettle([&] { click(w, 2040 + 727, 3480 + 667); }, "\"Igual\" was not judged");  // wrong
  const QString resultado = keyUntilNextLesson(w);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;\\d+,E;;;0$")).match(resultado).hasMatch())
      << resultado.toStdString();
}

TEST_F(ActivitiesOnScreen, ACompositionByValueAnsweredAfterTheRulersAreSwitchedOff) {
  if (skipped_) return;
  const QString w = lesson(licaoComposicao(std::cref(figuras_), figuras_.regua(QStringLiteral("regua"))),
                           QStringLiteral("Composição"));
  ASSERT_FALSE(w.isEmpty());
  // Part k's centre: the parts row at top 6000, 1695 x 1095, lefts 360, 2280 ...
  const auto parte = [&](int k) { click(w, 360 + 1920 * (k - 1) + 847, 6000 + 547); };
  andSettle(
      [&] {
        parte(2);  // the rulers' mouse layer takes the click: nothing is judged
        xdo_.key(w, {QStringLiteral("Return")});
      },
      "the rulers stayed");
  andSettle([&] { parte(1); }, "value 2 was not judged");  // wrong
  saveScreenshot(x_.display(), QStringLiteral("composicao"), w);
  // The one part of the sub-mode's value: right, and nothing is left to do.
  const int pedidos = hub_.count(MSG_PROXIMA);
  parte(2);
  const QString resultado = nextLessonAsked(pedidos);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;2;0$")).match(resultado).hasMatch())
      << resultado.toStdString();
}

TEST_F(ActivitiesOnScreen, EveryFormPictured) {
  if (skipped_) return;
  const NomeFigura f = std::cref(figuras_);
  struct Forma {
    QString texto, titulo, arquivo;
  };
  const Forma formas[] = {
      {licaoCondicionamento(f), QStringLiteral("Condicionamento"), QStringLiteral("condicionamento")},
      {licaoQuebra(f), QStringLiteral("Quebra-cabeça"), QStringLiteral("quebra_cabeca")},
      {licaoBingo(9, f), QStringLiteral("Bingo"), QStringLiteral("bingo")},
      {licaoPareamento(f), QStringLiteral("Pareamento"), QStringLiteral("pareamento")},
  };
  for (const Forma& forma : formas) {
    const QString w = lesson(forma.texto, forma.titulo);
    ASSERT_FALSE(w.isEmpty()) << forma.titulo.toStdString();
    const QString arquivo = saveScreenshot(x_.display(), forma.arquivo, w);
    ASSERT_FALSE(arquivo.isEmpty()) << forma.titulo.toStdString();
    // The form was painted with its figures, not left blank.
    EXPECT_GT(colourCount(QImage(arquivo)), 8) << forma.titulo.toStdString();
  }
}

}  // namespace
}  // namespace tavelo::test
