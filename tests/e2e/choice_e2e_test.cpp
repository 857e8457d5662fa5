// The real player on a virtual X display under a fake manager: a choice lesson
// answered with the mouse, the lesson chooser filled and picked from, and a
// lesson's print preview opened with F8. Screenshots of each are kept as
// artefacts (choice form, filled chooser, preview).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/print.h"
#include "common/util/window_registry.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// The middle of the choice form's picture, in window pixels.
constexpr QPoint kFigura(97 + 300, 32 + 216);
// The two lists of the chooser, in window pixels.
constexpr QPoint kRoteiros(16 + 200, 32 + 12);
constexpr QPoint kAulas(16 + 200, 108 + 12);
// The print preview's "Preparando" panel is 4500 twips wide; the preview itself, 10500.
constexpr int kLarguraPreparando = 4500 / 15;

void writeFigure(const QString& dirFig, const QString& nome, QColor cor) {
  const QString pasta = dirFig + QLatin1Char('/') + nome[0] + QLatin1Char('/') +
                        (nome.size() >= 5 ? nome[4] : QLatin1Char('_'));
  QDir().mkpath(pasta);
  QImage img(120, 90, QImage::Format_RGB32);
  img.fill(cor);
  img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".GIF"), "PNG");
}

QStringList markCodes(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList codes;
  for (const QString& linha :
       QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    codes << linha.mid(12).trimmed();
  return codes;
}

class ChoiceOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({"Xvfb", "xdotool", "xev", "xprop"})) return;
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
    dirFig_ = box_.path(QStringLiteral("fig"));
    writeFigure(dirFig_, QStringLiteral("verde"), Qt::green);
    writeFigure(dirFig_, QStringLiteral("azul"), Qt::blue);
    writeFigure(dirFig_, QStringLiteral("rosa"), QColor(230, 0, 200));
    xdo_ = std::make_unique<Xdo>(x_.display());
    ready_ = true;
  }

  // The colour in the middle of the choice form's picture.
  QColor figureColour(const QString& janela) {
    const QImage img = grabDisplay(x_.display(), janela);
    return img.isNull() ? QColor() : img.pixelColor(kFigura);
  }

  VirtualDisplay x_;
  PlayerSandbox box_;
  FakeHub hub_{caption::ScriptManager};
  std::unique_ptr<Xdo> xdo_;
  QString dirFig_;
  bool ready_ = false;
};

TEST_F(ChoiceOnScreen, AChoiceLessonAnsweredWithTheMouse) {
  if (!ready_) return;
  const QString marcas = box_.path(QStringLiteral("aluno.mar"));
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/AM:") + marcas,
                                QStringLiteral("/DF:") + dirFig_ + QLatin1Char('/')}));
  // Item 1 wants the left button and gets it; item 2 (the same times) wants the right one.
  const QString licao = choiceLesson(
      {{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("verde"), QStringLiteral("azul"),
        QStringLiteral("CERTO")},
       {QString(), QString(), QStringLiteral("azul"), QStringLiteral("verde"), QStringLiteral("ERRADO")}});
  ASSERT_TRUE(hub_.sendTo(caption::Player, MSG_TEXTO_AULA, licao + QStringLiteral("<TA>ESCOLHA")));
  const QString w = xdo_->waitForWindow(QStringLiteral("^Escolha$"), 30000);
  ASSERT_FALSE(w.isEmpty()) << "the choice form did not show";

  ASSERT_TRUE(waitFor([&] { return figureColour(w) == QColor(Qt::blue); }, 15000)) << "no second figure";
  saveScreenshot(x_.display(), QStringLiteral("escolha"), w);
  xdo_->click(w, kFigura.x(), kFigura.y(), 1);
  EXPECT_TRUE(waitFor([&] { return figureColour(w) != QColor(Qt::blue); }, 5000))
      << "the answer left the picture";
  ASSERT_TRUE(waitFor([&] { return figureColour(w) == QColor(Qt::green); }, 15000)) << "no second item";
  xdo_->click(w, kFigura.x(), kFigura.y(), 1);

  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1, 30000));
  const QString resultado = hub_.texts(MSG_PROXIMA).front();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,A;\\d+,E;;;0$")).match(resultado).hasMatch())
      << resultado.toStdString();
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  QStringList figurasERespostas;
  for (const QString& c : markCodes(marcas))
    if (c == "10" || c == "11" || c == "20" || c == "21") figurasERespostas << c;
  EXPECT_EQ(figurasERespostas.join(QLatin1Char('|')), QStringLiteral("10|11|21|10|11|20"));
  EXPECT_EQ(box_.msgboxLog(), QString());

  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box_.waitForExit());
}

// The chooser as the manager fills it: the script shown as chosen has its
// lessons listed at once; a lesson picked as a person picks it is confirmed
// once the manager has taken it; Esc closes the chooser and the hub hears of
// the session's end.
TEST_F(ChoiceOnScreen, TheChooserListsTheShownScriptConfirmsAPickAndCloses) {
  if (!ready_) return;
  XWindowWatch janelas(x_.display());
  ASSERT_TRUE(janelas.ready());
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MNT:")}));
  hub_.answer(MSG_ESCOLHA, QStringLiteral("(CODROT)7"), MSG_ESCOLHA,
              QStringLiteral("(LSTAULAS)7\tA figura voltou?\t32\tA figura voltou?\r\n"
                             "7\tA figura voltou?\t33\tA figura voltou? (outra vez)\r\n"));
  hub_.answer(MSG_ESCOLHA, QStringLiteral("(CARAULA)32"), MSG_ESCOLHA,
              QStringLiteral("(VETAULA)(1,5) 32\t1"));
  ASSERT_TRUE(hub_.sendTo(caption::Player, MSG_ESCOLHA,
                          QStringLiteral("(ROTS)7\tA figura voltou?\r\n12\tAche a figura\r\n")));
  const QString w = xdo_->waitForWindow(QStringLiteral("^Escolha$"), 30000);
  ASSERT_FALSE(w.isEmpty()) << "the chooser did not show";
  EXPECT_EQ(janelas.shownThenDestroyed().join(QLatin1Char(' ')).toStdString(), "")
      << "the chooser was shown twice";
  // The shown script asked for its lessons by itself, and the answer was taken.
  ASSERT_TRUE(hub_.waitFor(MSG_ESCOLHA, 1, 15000));
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA), QStringList{QStringLiteral("(CODROT)7")});
  const qint32 inicial = findWindow(caption::Player, 2);
  ASSERT_NE(inicial, 0);
  EXPECT_EQ(hub_.messages().back().wParam, inicial);
  ASSERT_TRUE(
      FakeHub::waitUntil([&] { return !hub_.sentReplies().isEmpty() && hub_.sentReplies().back().taken; }));
  const QImage antes = waitForStillPicture(x_.display(), w, 300, 15000);
  ASSERT_FALSE(antes.isNull());
  saveScreenshot(x_.display(), QStringLiteral("escolha_lista"), w);

  // A pick as a person makes it: the list opens, Enter takes the entry shown.
  EXPECT_FALSE(
      actAndSettle(x_.display(), QString(), [&] { xdo_->click(w, kAulas.x(), kAulas.y()); }).isNull())
      << "the lessons' list did not open";
  xdo_->menuKey({QStringLiteral("Return")});
  ASSERT_TRUE(hub_.waitFor(MSG_ESCOLHA, 2, 15000));
  EXPECT_EQ(hub_.texts(MSG_ESCOLHA).back(), QStringLiteral("(CARAULA)32"));
  // The confirmation shows under the lists.
  const QRect confirmacao(16, 140, 400, 25);
  ASSERT_FALSE(waitForStillPicture(
                   x_.display(), w, 300, 15000,
                   [&](const QImage& quadro) { return quadro.copy(confirmacao) != antes.copy(confirmacao); })
                   .isNull())
      << "the pick was not confirmed";
  saveScreenshot(x_.display(), QStringLiteral("escolha_confirmada"), w);
  EXPECT_EQ(box_.msgboxLog(), QString());

  // Esc closes the chooser; the hub hears of the end, and its own end takes the player.
  xdo_->key(w, {QStringLiteral("Escape")});
  EXPECT_TRUE(waitFor([&] { return xdo_->window(QStringLiteral("^Escolha$")).isEmpty(); }, 15000));
  ASSERT_TRUE(hub_.waitFor(MSG_ENCERRA, 1, 15000));
  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box_.waitForExit());
}

TEST_F(ChoiceOnScreen, F8OpensThePreviewOfTheScreenAndItPrintsToThePdf) {
  if (!ready_) return;
  const QString pdf = box_.path(QStringLiteral("aula.pdf"));
  ASSERT_TRUE(
      box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/DF:") + dirFig_ + QLatin1Char('/')},
                       {QStringLiteral("TAVELO_PRINT_PDF=") + pdf}));
  lesson::Aula a;
  a.Pecas.redim(2, 1);
  for (int i = 1; i <= 2; ++i) a.Pecas(i, 1).Figura = QStringLiteral("rosa");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = QStringLiteral("0");
  ASSERT_TRUE(
      hub_.sendTo(caption::Player, MSG_TEXTO_AULA, a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO")));
  const QString atencao = xdo_->waitForWindow(QStringLiteral("^Atenção$"), 30000);
  ASSERT_FALSE(atencao.isEmpty());
  ASSERT_TRUE(waitFor(
      [&] { return colourShare(grabDisplay(x_.display(), atencao), QColor(230, 0, 200)) > 0.02; }, 15000));

  xdo_->key(atencao, {QStringLiteral("F8")});
  const QString previa = xdo_->waitForWindow(QStringLiteral("^Impressão$"), 30000);
  ASSERT_FALSE(previa.isEmpty()) << "the preview did not show";
  // The same window first shows the small "Preparando" panel, is hidden, and shows
  // again at the preview's size; until it paints, the screen there shows the lesson
  // beneath, pink figures included. So the preview is there once it shows at its
  // own size (wider than the panel) and its page shows the captured screen.
  EXPECT_TRUE(waitFor(
      [&] {
        return xdo_->window(QStringLiteral("^Impressão$")) == previa &&
               xdo_->geometry(previa).width() > kLarguraPreparando &&
               colourShare(grabDisplay(x_.display(), previa), QColor(230, 0, 200)) > 0.002;
      },
      15000));
  saveScreenshot(x_.display(), QStringLiteral("impressao"), previa);

  // The print button (the first of the preview's row).
  xdo_->click(previa, 20, 20);
  // The file is complete once its end marker is written.
  QByteArray conteudo;
  ASSERT_TRUE(waitFor(
      [&] {
        QFile f(pdf);
        conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return conteudo.trimmed().endsWith("%%EOF");
      },
      20000));
  EXPECT_EQ(pdfPageCount(conteudo), 1);
  EXPECT_EQ(box_.msgboxLog(), QString());

  // The hub's end leaves the preview open; closing it ends the player.
  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_FALSE(box_.waitForExit(1500));
  xdo_->click(previa, 92 + 20, 4 + 20);
  EXPECT_TRUE(box_.waitForExit());
}

}  // namespace
}  // namespace tavelo::test
