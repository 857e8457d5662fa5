// The real block runner and the real player on a virtual X display with the
// demo installation: the teacher clicks a month, a discipline and a script,
// the pupil plays the demo lessons to the end (clicks and keys by xdotool), and
// the row of the answer log appears; the performance report and the register
// of the same installation.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/attention_picture.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using test::Xdo;

// The middle of a control placed in twips on its window.
QPoint at(int left, int top, int width, int height) { return twipsRect(left, top, width, height).center(); }

// The demo installed in a folder of its own, a virtual display, and a sandbox
// whose programs find both.
class BlockRunnerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
    ASSERT_TRUE(dir.isValid());
    const QString bin = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
    QString erro;
    ASSERT_TRUE(demo::instala({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
    // No test here looks at a reward's flight.
    ASSERT_TRUE(test::rewardsWithoutFlight(dir.filePath("dados") + "/ruvo.cfg"));
    ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
    box.setDisplay(x.display());
    box.setEnv("TAVELO_SYSDIR", dir.filePath("sistema"));
    box.setEnv("TAVELO_DATA_DIR", dir.filePath("dados"));
    pronto = true;
  }

  bool pronto = false;
  QTemporaryDir dir;
  QString cfg;
  test::VirtualDisplay x;
  test::PlayerSandbox box;
  Xdo xdo{x.display()};
};

TEST_F(BlockRunnerE2E, MonthDisciplineAndScriptClickedTheLessonsPlayedAndTheRowLogged) {
  if (!pronto) return;
  const QString cadastros = dir.filePath("dados") + "/CADASTROS.MDB";
  auto rows = [&] {
    return manager::test::queryRows(
        cadastros, "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod DESC");
  };
  // The demo logged a few runs already; the run below adds one.
  const qsizetype antes = rows().size();
  auto shot = [&](const QString& name, const QString& w = QString()) {
    EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull())
        << name.toStdString() << ": never settled";
    EXPECT_FALSE(test::saveScreenshot(x.display(), name, w).isEmpty()) << name.toStdString();
  };

  QProcess* zududo = box.start("zududo", {"/CD", "/CFG:" + cfg, "/NIVEL:F1"}, "Série: ", 0);
  ASSERT_NE(zududo, nullptr) << box.errors("zududo").toStdString();
  // Both windows bear the level's caption, in the same place; one shows at a time.
  auto showing = [&] { return xdo.window("^Série: Fundamental I$"); };
  QString principal;
  ASSERT_TRUE(test::waitFor([&] { return !(principal = showing()).isEmpty(); }, 30000)) << "no main screen";
  const QString meses = xdo.waitForWindow("^Meses$");
  ASSERT_FALSE(meses.isEmpty()) << "no side panel";
  shot("zududo_principal");

  // April, then Matemática: the script window of April's mathematics block,
  // whose only script with a button is the first (March's has two).
  EXPECT_FALSE(
      test::actAndSettle(x.display(), QString(),
                         [&] { xdo.click(meses, at(15, 900, 600, 375).x(), at(15, 900, 600, 375).y()); })
          .isNull())
      << "April was not chosen";
  const QPoint matematica = at(315, 945, 1275, 1275);
  xdo.click(principal, matematica.x(), matematica.y());
  QString w;
  ASSERT_TRUE(test::waitFor([&] { return !(w = showing()).isEmpty() && w != principal; }, 20000))
      << "no script window " << box.errors("zududo").toStdString();
  const QPoint segundo = at(2220, 540, 1275, 1275), vao(pixels(1870), segundo.y());
  auto pixel = [&](QPoint p) { return test::grabDisplay(x.display(), w).pixel(p); };
  EXPECT_TRUE(test::waitFor([&] { return pixel(segundo) == pixel(vao); }, 10000)) << "March's block showed";
  shot("zududo_roteiros");

  // "Ache a bola e a estrela": two lessons in the player.
  const QPoint primeiro = at(240, 540, 1275, 1275);
  xdo.click(w, primeiro.x(), primeiro.y());
  auto lessonWindow = [&] { return xdo.window("^Atenção$"); };
  ASSERT_TRUE(test::waitFor([&] { return !lessonWindow().isEmpty(); }, 60000))
      << "the first lesson did not show";

  bool fotografada = false;
  const bool logged = test::waitFor(
      [&] {
        const QString l = lessonWindow();
        bool acertou = false;
        for (int tentativa = 0; tentativa < 5 && !acertou && !l.isEmpty(); ++tentativa) {
          if (!test::waitFor([&] { return test::attentionShowsTarget(test::grabDisplay(x.display(), l)); },
                             20000))
            break;
          xdo.click(l, test::kAttentionPassing.center().x(), test::kAttentionPassing.center().y());
          acertou = test::attentionShowsTarget(test::grabDisplay(x.display(), l));
        }
        if (acertou) {
          if (!fotografada) {
            shot("zududo_licao", l);
            fotografada = true;
          }
          // The reward is set at once; a key given while the player is still
          // busy does nothing, and the pupil gives it again on the next round.
          xdo.key(l, {"F3"});
        }
        return test::waitFor([&] { return rows().size() > antes; }, 3000);
      },
      180000);
  ASSERT_TRUE(logged) << "no log row was written " << box.msgboxLog().toStdString()
                      << box.errors("zududo").toStdString() << box.errors("ruvo").toStdString();
  const QStringList fields = rows().front().split('\t');
  ASSERT_EQ(fields.size(), 4);
  EXPECT_EQ(fields[0], "9999");
  EXPECT_EQ(fields[1], "9999");
  EXPECT_EQ(fields[2], "9031");
  // Only the first lesson's answers: the reply that ends the script is not collected.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^Matemática<disc>Ache a bola e a estrela<rot>[^:]*,A;[^:]*:$"))
          .match(fields[3])
          .hasMatch())
      << fields[3].toStdString();
  shot("zududo_fim");
  EXPECT_EQ(box.msgboxLog(), QString()) << "no box was shown";
}

// The performance report of a single-user run and the register of a
// multi-user run, with the demo's logged runs of the generic pupil: the chart,
// the sheet and the register on screen, and the report printed to a PDF.
TEST_F(BlockRunnerE2E, ReportChartSheetPrintedAndTheRegister) {
  if (!pronto) return;
  const QString pdf = test::artefactsFolder("e2e") + "/zududo_relatorio.pdf";
  QFile::remove(pdf);
  box.setEnv("TAVELO_PRINT_PDF", pdf);
  auto shot = [&](const QString& name, const QString& w = QString()) {
    EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull())
        << name.toStdString() << ": never settled";
    EXPECT_FALSE(test::saveScreenshot(x.display(), name, w).isEmpty()) << name.toStdString();
  };
  // A click, and the screen once it shows what the click did and has settled.
  auto click = [&](const QString& w, QPoint p) {
    EXPECT_FALSE(test::actAndSettle(x.display(), QString(), [&] { xdo.click(w, p.x(), p.y()); }).isNull())
        << "the click showed nothing";
  };

  QProcess* zududo = box.start("zududo", {"/CD", "/CFG:" + cfg, "/NIVEL:F1"}, "Série: ", 0);
  ASSERT_NE(zududo, nullptr) << box.errors("zududo").toStdString();
  const QString meses = xdo.waitForWindow("^Meses$");
  ASSERT_FALSE(meses.isEmpty()) << "no side panel";
  click(meses, at(2000, 6660, 600, 600));  // CmdDesemp
  const QString relatorio = xdo.waitForWindow("^Gráfico de Desempenho \\| Genérico$");
  ASSERT_FALSE(relatorio.isEmpty()) << "no report " << box.errors("zududo").toStdString();
  click(relatorio, at(4620, 900, 400, 350));  // "Seleciona Todas"
  shot("zududo_grafico", relatorio);
  click(relatorio, at(1400, 6200, 500, 500));  // CmdGrafPlan(1): the sheet
  shot("zududo_planilha", relatorio);
  click(relatorio, at(5400, 6200, 500, 500));  // CmdImprime: the preview
  shot("zududo_visualizacao", relatorio);
  click(relatorio, at(6900, 7930, 350, 350));  // CmdImprime again: printed (the box says Yes)
  EXPECT_TRUE(test::waitFor([&] { return QFileInfo(pdf).size() > 0; }, 15000))
      << box.msgboxLog().toStdString();
  EXPECT_TRUE(box.msgboxLog().contains("Deseja Imprimir esta página ?"));
  zududo->kill();
  test::PlayerSandbox::waitForExit(zududo, 5000);

  QProcess* escola = box.start("zududo", {"/CD", "/CFG:" + cfg, "/NIVEL:F1", "/ESCOLA:"}, "Série: ", 0);
  ASSERT_NE(escola, nullptr) << box.errors("zududo").toStdString();
  const QString painel = xdo.waitForWindow("^Meses$");
  ASSERT_FALSE(painel.isEmpty());
  click(painel, at(2000, 6660, 600, 600));  // CmdAluno
  const QString cadastro = xdo.waitForWindow("^Cadastros$");
  ASSERT_FALSE(cadastro.isEmpty()) << "no register";
  click(cadastro, at(1260, 360, 1020, 700));  // "Selecionar Aluno"
  shot("zududo_cadastro", cadastro);
  escola->kill();
  test::PlayerSandbox::waitForExit(escola, 5000);
}

}  // namespace
}  // namespace tavelo
