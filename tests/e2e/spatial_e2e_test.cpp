// The spatial activities on a virtual X display, played as a pupil does with
// xdotool's keys and clicks under a fake manager: a path walked with the arrow
// keys to its end (the next-lesson message carries its points and path), a
// balance filled by clicks (its right answer in the message), the steering
// game, and both editors of an authoring player, whose end button sends the
// edited lesson (2119). Pictures of the three forms and both editors are kept
// in the build's artefacts (artefacts/e2e).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "e2e/player_on_screen.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// Figures written as PNG files named by their full path (a name with an
// extension is taken as it is; "-" would cut a figure name, so their folder
// has none).
class Figuras {
 public:
  Figuras() : dir_(QDir::tempPath() + QStringLiteral("/espaciaisXXXXXX")) {}
  QString operator()(const QString& nome, QSize tamanho, const QColor& cor) const {
    const QString arquivo = dir_.path() + QLatin1Char('/') + nome + QStringLiteral(".png");
    if (!QFile::exists(arquivo)) {
      QImage img(tamanho, QImage::Format_RGB32);
      img.fill(cor);
      QPainter p(&img);
      p.setPen(QPen(Qt::black, 2));
      p.drawRect(img.rect().adjusted(1, 1, -2, -2));
      p.drawText(img.rect(), Qt::AlignCenter, nome);
      p.end();
      img.save(arquivo, "PNG");
    }
    return arquivo;
  }

 private:
  QTemporaryDir dir_;
};

lesson::Aula aula(int itens, int partes, int variante, int modo) {
  lesson::Aula a;
  a.Pecas.redim(itens, partes);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(variante);
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.CodAula = 9142;
  return a;
}

QString comTipo(const lesson::Aula& a, const char* tipo) {
  return a.Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromUtf8(tipo);
}

class SpatialOnScreen : public PlayerOnScreen {
 protected:
  // A click at a design position of the window, in twips, and the screen once
  // it shows what the click did; the pointer is nudged first, as a synchronous
  // move to where it already is gives no click.
  void click(const QString& w, double x, double y) {
    andWait(
        [&] {
          xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                    QString::number(pixels(x) + 3), QString::number(pixels(y) + 3)});
          xdo_.click(w, pixels(x), pixels(y));
        },
        "the click showed nothing");
  }

  Figuras figuras_;
};

// A straight road from (10, 50) to (60, 50) and a car one step of 0.1 s.
lesson::Aula licaoPercurso(const Figuras& fig) {
  lesson::Aula a = aula(3, 2, 1, 1);
  a.Pecas(1, 1).Figura = fig(QStringLiteral("estrada"), {765, 359}, QColor(120, 190, 90));
  a.Pecas(1, 2).Figura = fig(QStringLiteral("chegada"), {765, 359}, QColor(250, 220, 60));
  a.Pecas(2, 1).Figura = fig(QStringLiteral("carro"), {45, 27}, QColor(210, 40, 40));
  a.Pecas(2, 1).Contorno = QStringLiteral("10/50&60/50");
  a.Pecas(2, 1).Texto = QStringLiteral("0.1");
  a.Pecas(3, 1).Figura = fig(QStringLiteral("bola"), {60, 40}, QColor(40, 40, 200));
  return a;
}

TEST_F(SpatialOnScreen, APathWalkedByKeysSendsItsPointsWithTheNextLesson) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer());
  const QString w = lesson(comTipo(licaoPercurso(figuras_), "PERCURSO"), QStringLiteral("Percurso"));
  ASSERT_FALSE(w.isEmpty());
  click(w, 240 + 847, 6000 + 547);  // the car, piece 1
  saveScreenshot(x_.display(), QStringLiteral("percurso"), w);
  // Each key moves the car one step along the road; the road walked is the
  // lesson's task, and it ends by itself.
  const int pedidos = hub_.count(MSG_PROXIMA);
  for (int i = 0; i < 12 && hub_.count(MSG_PROXIMA) == pedidos; ++i) {
    if (i == 8) saveScreenshot(x_.display(), QStringLiteral("percurso_completo"), w);
    const QImage antes = grabDisplay(x_.display(), w);
    xdo_.key(w, {QStringLiteral("Right")});
    waitForPictureChange(x_.display(), w, antes, 2000);
  }
  const QString texto = nextLessonAsked(pedidos);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), pedidos + 1);
  EXPECT_TRUE(texto.contains(QStringLiteral("A;")) && texto.contains(QStringLiteral(";Pontos=100Percurso=")))
      << texto.toStdString();
  EXPECT_EQ(box_.msgboxLog(), QString());
}

TEST_F(SpatialOnScreen, ABalanceFilledByClicks) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer());
  lesson::Aula a = aula(5, 3, 1, 1);
  a.Pecas(1, 1).Figura = figuras_(QStringLiteral("cena"), {567, 367}, QColor(245, 245, 240));
  a.Pecas(1, 2).Figura = figuras_(QStringLiteral("balanca"), {193, 473}, QColor(230, 235, 250));
  const char* zonas[] = {"", "0/50&50/50&50/100&0/100", "50/50&100/50&100/100&50/100"};
  const QColor cores[] = {{}, QColor(220, 60, 60), QColor(60, 160, 60)};
  for (int k = 1; k <= 2; ++k) {
    a.Pecas(k + 1, 1).Figura = figuras_(QStringLiteral("peso%1").arg(k), {90, 60}, cores[k]);
    a.Pecas(k + 1, 1).Contorno = QString::fromUtf8(zonas[k]);
    a.Pecas(k + 1, 1).Texto = QString::number(k + 2);
  }
  const QString w = lesson(comTipo(a, "BALANCA"), QStringLiteral("Balança"));
  ASSERT_FALSE(w.isEmpty());
  // Press piece k in its tray frame, then press its zone on the background.
  const double tray[] = {0, 360, 2280};
  const QPointF zona[] = {{}, {240 + 8505 * 0.25, 60 + 5505 * 0.25}, {240 + 8505 * 0.75, 60 + 5505 * 0.25}};
  const int pedidos = hub_.count(MSG_PROXIMA);
  for (int k = 1; k <= 2; ++k) {
    if (k == 2) saveScreenshot(x_.display(), QStringLiteral("balanca"), w);
    click(w, tray[k] + 847, 5760 + 547);
    click(w, zona[k].x(), zona[k].y());
  }
  // The last weight on the balance is the lesson's task: it ends by itself.
  const QString texto = nextLessonAsked(pedidos);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;;")).match(texto).hasMatch()) << texto.toStdString();
  EXPECT_EQ(box_.msgboxLog(), QString());
}

lesson::Aula licaoJogo(const Figuras& fig) {
  lesson::Aula a = aula(3, 2, 1, 1);
  a.Pecas(1, 1).Figura = fig(QStringLiteral("campo"), {767, 365}, QColor(120, 200, 120));
  a.Pecas(1, 1).Contorno = QStringLiteral("10/10&50/10&50/90&10/90");
  a.Pecas(2, 1).Figura = fig(QStringLiteral("sol"), {68, 44}, QColor(250, 200, 0));
  a.Pecas(2, 1).Texto = QStringLiteral("0.5");
  a.Pecas(3, 1).Figura = fig(QStringLiteral("lua"), {68, 44}, QColor(40, 40, 200));
  return a;
}

TEST_F(SpatialOnScreen, TheSteeringGameMovesWithTheKeys) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer());
  const QString w = lesson(comTipo(licaoJogo(figuras_), "V_GAME"), QStringLiteral("Jogo de direção"));
  ASSERT_FALSE(w.isEmpty());
  xdo_.key(w, {QStringLiteral("1")});
  const QImage antes = waitForStillPicture(x_.display(), w);
  ASSERT_FALSE(antes.isNull()) << "the game did not settle";
  for (int i = 0; i < 4; ++i) {
    const QImage agora = grabDisplay(x_.display(), w);
    xdo_.key(w, {QStringLiteral("Up")});
    waitForPictureChange(x_.display(), w, agora, 2000);
  }
  const QString foto = saveScreenshot(x_.display(), QStringLiteral("jogo_direcao"), w);
  ASSERT_FALSE(foto.isEmpty());
  EXPECT_NE(QImage(foto), antes);  // the figure moved
  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box_.waitForExit());
}

TEST_F(SpatialOnScreen, BothEditorsAndTheEditedLessonSentToTheHub) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer({QStringLiteral("/MT:")}));
  const QString jogo = lesson(comTipo(licaoJogo(figuras_), "V_GAME"), QStringLiteral("Jogo de direção"));
  ASSERT_FALSE(jogo.isEmpty());
  click(jogo, 6000, 4500);             // the field: the options frame
  click(jogo, 240 + 847, 6000 + 547);  // piece 1's frame
  saveScreenshot(x_.display(), QStringLiteral("editor_jogo_direcao"), jogo);
  // "Fim da Montagem": the question is answered with its first button, "Sim".
  click(jogo, 10080 + 907, 7440 + 187);
  ASSERT_TRUE(hub_.waitFor(MSG_GRAVA_AULA));
  ASSERT_TRUE(hub_.waitFor(MSG_ENCERRA));
  QString texto = hub_.texts(MSG_GRAVA_AULA).front();
  lesson::Aula lida;
  ASSERT_TRUE(lida.Le_TextoAula(texto).accepted);
  EXPECT_EQ(lida.Pecas.ubound(1), 7);
  EXPECT_EQ(lida.Pecas(2, 1).Texto, QStringLiteral("0.5"));
  EXPECT_TRUE(box_.msgboxLog().contains(QStringLiteral("Deseja gravar as alterações antes de sair?")));

  const QString percurso = lesson(comTipo(licaoPercurso(figuras_), "PERCURSO"), QStringLiteral("Percurso"));
  ASSERT_FALSE(percurso.isEmpty());
  click(percurso, 6000, 3000);
  click(percurso, 240 + 847, 6000 + 547);
  // The author's edit: piece 1's time, in its frame at 240, 2880.
  click(percurso, 240 + 720 + 480, 2880 + 1560 + 150);
  xdo_.key(percurso, {QStringLiteral("ctrl+a")});
  xdo_.type(percurso, QStringLiteral("0.7"));
  saveScreenshot(x_.display(), QStringLiteral("editor_percurso"), percurso);
  // The hub's end while the editor holds the author's work keeps the screen
  // and says the hub is gone; the author's save still reaches a hub, and
  // leaving the editor ends the player.
  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(FakeHub::waitUntil([&] { return box_.msgboxLog().contains(MsgProblemaComunicacao); }))
      << box_.msgboxLog().toStdString();
  EXPECT_EQ(box_.player().state(), QProcess::Running);
  click(percurso, 10080 + 907, 7440 + 187);  // "Fim da Montagem", then "Sim"
  ASSERT_TRUE(hub_.waitFor(MSG_GRAVA_AULA, 2));
  texto = hub_.texts(MSG_GRAVA_AULA).value(1);
  ASSERT_TRUE(lida.Le_TextoAula(texto).accepted);
  EXPECT_EQ(lida.Pecas(2, 1).Contorno, QStringLiteral("10/50&60/50"));
  EXPECT_EQ(lida.Pecas(2, 1).Texto, QStringLiteral("0.7"));
  EXPECT_TRUE(box_.waitForExit());
}

}  // namespace
}  // namespace tavelo::test
