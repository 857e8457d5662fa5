// The steering game's editor on a virtual X display, with the suite's real
// figure picker and outline tool: "Lista de Figuras" starts lumbra, whose
// figure is chosen by keys; the background field's "Insere" takes it; "C 1"
// runs ravesk, where clicks draw a closed outline. The edited lesson that the
// end button sends (2119) holds the figure and the outline.
#include <QProcess>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "e2e/player_on_screen.h"
#include "lumbra/ferramentas_no_display.h"
#include "lumbra/instalacao_teste.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

class EditorComSeletores : public PlayerOnScreen {
 protected:
  // The player's visible windows: a popup menu adds one.
  int janelasDoPlayer() {
    return int(xdo_.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(box_.player().processId())})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
  }
  // Opens a field's menu by its button and takes its first entry, "Insere".
  void insere(const QString& w, double x, double y) {
    const int antes = janelasDoPlayer();
    click(w, x, y);
    ASSERT_TRUE(waitFor([&] { return janelasDoPlayer() > antes; }, 10000)) << "the menu did not open";
    ASSERT_TRUE(xdo_.menuKey({QStringLiteral("Down"), QStringLiteral("Return")}))
        << "the menu did not take the keyboard";
    // A closed menu lets the keyboard go; a tooltip of what lies under the pointer may show by then.
    ASSERT_TRUE(waitFor([&] { return !xdo_.keyboardGrabbed(); }, 10000)) << "the menu did not close";
  }
  InstalacaoTeste inst_;
};

TEST_F(EditorComSeletores, AFigureFromLumbraAndAnOutlineFromRaveskReachTheEditedLesson) {
  if (skipped_) return;
  ASSERT_TRUE(startPlayer({QStringLiteral("/MT:"), QStringLiteral("/cnf:") + inst_.caminhoConfiguracao()}));
  lesson::Aula a;
  a.Pecas.redim(2, 1);
  a.Pecas(1, 1).Figura = QStringLiteral("casa");
  a.Pecas(2, 1).Figura = QStringLiteral("bola");
  a.Pecas(2, 1).Texto = QStringLiteral("0.5");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.CodAula = 9142;
  const QString jogo =
      lesson(a.Monta_TextoAula() + QStringLiteral("<TA>V_GAME"), QStringLiteral("Jogo de direção"));
  ASSERT_FALSE(jogo.isEmpty());

  // "Lista de Figuras": the picker shows; "bola" typed, Enter chooses it.
  click(jogo, 240 + 907, 7440 + 187);
  const QString lumbra = xdo_.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"));
  ASSERT_FALSE(lumbra.isEmpty()) << "the figure picker did not show";
  xdo_.type(lumbra, QStringLiteral("bola"));
  saveScreenshot(x_.display(), QStringLiteral("lumbra"), lumbra);
  xdo_.key(lumbra, {QStringLiteral("Return")});
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));

  // The options frame, then the background field's menu: "Insere".
  click(jogo, 6000, 4500);
  insere(jogo, 240 + 7080 + 187, 120 + 300 + 157);

  // "C 1": the outline tool on the background; four clicks and one on the first point.
  click(jogo, 240 + 10440 + 307, 120 + 600 + 157);
  const QString ravesk = xdo_.waitForWindow(QStringLiteral("^Ravesk - Contorno$"));
  ASSERT_FALSE(ravesk.isEmpty()) << "the outline tool did not show";
  // The points go on the picture as it stands once painted, each one seen drawn
  // before the next click: a click sent before the tool has taken the last one
  // may land before the picture is there, and the outline never closes.
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), ravesk).isNull()) << "the outline tool never painted";
  const QRect r = xdo_.geometry(ravesk);
  // Points well inside the picture, which fills the middle of the window.
  const QList<QPoint> pontos = {{r.width() * 2 / 5, r.height() * 2 / 5},
                                {r.width() * 3 / 5, r.height() * 2 / 5},
                                {r.width() * 3 / 5, r.height() * 3 / 5},
                                {r.width() * 2 / 5, r.height() * 3 / 5},
                                {r.width() * 2 / 5, r.height() * 2 / 5}};
  for (qsizetype i = 0; i < pontos.size(); ++i) {
    const auto clique = [&] { xdo_.click(ravesk, pontos[i].x(), pontos[i].y()); };
    if (i < pontos.size() - 1) {
      EXPECT_FALSE(actAndSettle(x_.display(), ravesk, clique).isNull()) << "point " << i << " was not drawn";
      continue;
    }
    saveScreenshot(x_.display(), QStringLiteral("ravesk"), ravesk);
    clique();  // on the first point: the outline closes with the tool
  }
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk - Contorno$")).isEmpty(); }));
  // The editor's waiting box goes once the tool's process has ended; until then it takes every click.
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk$")).isEmpty(); }));
  saveScreenshot(x_.display(), QStringLiteral("editor_com_seletores"), jogo);

  // "Fim da Montagem", answered "Sim": the edited lesson goes to the hub.
  click(jogo, 10080 + 907, 7440 + 187);
  ASSERT_TRUE(hub_.waitFor(MSG_GRAVA_AULA));
  lesson::Aula lida;
  ASSERT_TRUE(lida.Le_TextoAula(hub_.texts(MSG_GRAVA_AULA).front()).accepted);
  EXPECT_EQ(lida.Pecas(1, 1).Figura, QStringLiteral("bola"));
  EXPECT_EQ(lida.Pecas(1, 1).CodFigura, 9001);
  const QStringList contorno = lida.Pecas(1, 1).Contorno.split(QLatin1Char('&'));
  ASSERT_EQ(contorno.size(), 5) << lida.Pecas(1, 1).Contorno.toStdString();
  EXPECT_EQ(contorno.first(), contorno.last());
  EXPECT_FALSE(box_.msgboxLog().contains(QStringLiteral("Inválid"))) << box_.msgboxLog().toStdString();
  // Neither tool stays behind: the outline's keeper alone serves the last answer, until another
  // program copies.
  EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x_.display()) <= 1; }, 20000))
      << ferramentasNoDisplay(x_.display()) << " picker processes left";
  EXPECT_TRUE(outroProgramaCopia(x_.display()));
  EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x_.display()) == 0; }, 20000))
      << ferramentasNoDisplay(x_.display()) << " picker processes left after another program copied";
}

}  // namespace
}  // namespace tavelo::test
