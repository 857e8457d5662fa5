// The real block runner and the real player on a virtual X display with the
// demo installation: the teacher clicks a month, a discipline and a script,
// the pupil plays the demo lessons to the end (clicks and keys by xdotool), and
// the row of the answer log appears; the performance report and the register
// of the same installation.
#include <gtest/gtest.h>

#include <QDate>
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
#include "support/demo_install.h"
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
    ASSERT_TRUE(test::instalaDemo({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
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

// The page printed from the report, as pdftotext lays it out: one line per sheet row.
QStringList linhasImpressas(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' ')).split('\n');
}

// The right and wrong answers of a logged run as the pupil gave them: in each
// lesson's text (after the script's name, each closed by ":") the records
// "seconds,A;" or "seconds,E;" before the extra text.
std::pair<int, int> somas(const QString& resp) {
  int certas = 0, erradas = 0;
  static const QRegularExpression registro(QStringLiteral("^-?[0-9]+,([AE]);"));
  for (QString texto : resp.section(QStringLiteral("<rot>"), 1).split(':', Qt::SkipEmptyParts)) {
    for (QRegularExpressionMatch m; (m = registro.match(texto)).hasMatch();
         texto = texto.mid(m.capturedLength()))
      (m.captured(1) == "A" ? certas : erradas) += 1;
  }
  return {certas, erradas};
}

// The teacher clicks a month, a discipline and a script; the pupil plays
// "Ache a bola e a estrela" (two lessons) and then "Ache o peixe" (one) to
// their ends in the real player, a right answer in every lesson. Each run is
// one row holding every lesson's answers, the last lesson's included; the
// performance report printed then counts those answers for each run.
TEST_F(BlockRunnerE2E, TwoScriptsPlayedToTheirEndsLogWholeRowsThatTheReportCounts) {
  if (!pronto) return;
  if (!test::requireOrSkip({"pdftotext"})) return;
  const QString pdf = test::artefactsFolder("e2e") + "/zududo_relatorio_jogado.pdf";
  QFile::remove(pdf);
  box.setEnv("TAVELO_PRINT_PDF", pdf);
  const QString cadastros = dir.filePath("dados") + "/CADASTROS.MDB";
  auto rows = [&] {
    return manager::test::queryRows(
        cadastros, "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod DESC");
  };
  auto shot = [&](const QString& name, const QString& w = QString()) {
    EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull())
        << name.toStdString() << ": never settled";
    EXPECT_FALSE(test::saveScreenshot(x.display(), name, w).isEmpty()) << name.toStdString();
  };
  auto click = [&](const QString& w, QPoint p) {
    EXPECT_FALSE(test::actAndSettle(x.display(), QString(), [&] { xdo.click(w, p.x(), p.y()); }).isNull())
        << "the click showed nothing";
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
  const QPoint matematica = at(315, 945, 1275, 1275), portugues = at(3330, 945, 1275, 1275);
  xdo.click(principal, matematica.x(), matematica.y());
  QString w;
  ASSERT_TRUE(test::waitFor([&] { return !(w = showing()).isEmpty() && w != principal; }, 20000))
      << "no script window " << box.errors("zududo").toStdString();
  const QPoint segundo = at(2220, 540, 1275, 1275), vao(pixels(1870), segundo.y());
  auto pixel = [&](QPoint p) { return test::grabDisplay(x.display(), w).pixel(p); };
  EXPECT_TRUE(test::waitFor([&] { return pixel(segundo) == pixel(vao); }, 10000)) << "March's block showed";
  shot("zududo_roteiros");

  // The pupil plays the lessons the player shows, a right answer in each
  // (more when the player was still busy with the last one and the key to go
  // on did nothing), until the script's row is written; the row, and how many
  // right answers the pupil gave.
  auto lessonWindow = [&] { return xdo.window("^Atenção$"); };
  int certas = 0;
  auto joga = [&](const QString& foto) {
    certas = 0;
    const qsizetype antes = rows().size();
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
            ++certas;
            if (!fotografada) {
              shot(foto, l);
              fotografada = true;
            }
            // The reward is set at once; a key given while the player is still
            // busy does nothing, and the pupil gives it again on the next round.
            xdo.key(l, {"F3"});
          }
          return test::waitFor([&] { return rows().size() > antes; }, 3000);
        },
        180000);
    EXPECT_TRUE(logged) << "no log row was written " << box.msgboxLog().toStdString()
                        << box.errors("zududo").toStdString() << box.errors("ruvo").toStdString();
    return logged ? rows().front().split('\t') : QStringList();
  };
  // A lesson's text: its records, a right answer among them, then ";", the
  // extra text, ";" and the reward count.
  const QString licao = QStringLiteral("(?:-?[0-9]+,[AE];)*-?[0-9]+,A;(?:-?[0-9]+,[AE];)*;[^;:]*;[0-9]+:");

  // "Ache a bola e a estrela": two lessons in the player, both in its row.
  const QPoint primeiro = at(240, 540, 1275, 1275);
  xdo.click(w, primeiro.x(), primeiro.y());
  ASSERT_TRUE(test::waitFor([&] { return !lessonWindow().isEmpty(); }, 60000))
      << "the first lesson did not show";
  const QStringList bola = joga("zududo_licao");
  const int certasBola = certas;
  ASSERT_EQ(bola.size(), 4);
  EXPECT_EQ(bola[0], "9999");
  EXPECT_EQ(bola[1], "9999");
  EXPECT_EQ(bola[2], "9031");
  EXPECT_TRUE(QRegularExpression("^Matemática<disc>Ache a bola e a estrela<rot>" + licao + licao + "$")
                  .match(bola[3])
                  .hasMatch())
      << "both lessons' answers, the last one's included: " << bola[3].toStdString();
  shot("zududo_fim");

  // Back to the main screen, April's Português: "Ache o peixe", one lesson.
  const QPoint voltar = at(7260, 60, 555, 420);
  xdo.click(w, voltar.x(), voltar.y());
  ASSERT_TRUE(test::waitFor([&] { return showing() == principal; }, 20000)) << "the main screen did not show";
  xdo.click(principal, portugues.x(), portugues.y());
  ASSERT_TRUE(test::waitFor([&] { return !(w = showing()).isEmpty() && w != principal; }, 20000))
      << "no script window for Português";
  EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull());
  xdo.click(w, primeiro.x(), primeiro.y());
  const QStringList peixe = joga("zududo_licao_peixe");
  const int certasPeixe = certas;
  ASSERT_EQ(peixe.size(), 4);
  EXPECT_EQ(peixe[2], "9032");
  EXPECT_TRUE(
      QRegularExpression("^Português<disc>Ache o peixe<rot>" + licao + "$").match(peixe[3]).hasMatch())
      << "a script of one lesson logs it: " << peixe[3].toStdString();
  shot("zududo_fim_peixe");

  // The performance report of the generic pupil, every discipline, printed:
  // each run of today counts the answers its row holds.
  click(meses, at(2000, 6660, 600, 600));  // CmdDesemp
  const QString relatorio = xdo.waitForWindow("^Gráfico de Desempenho \\| Genérico$");
  ASSERT_FALSE(relatorio.isEmpty()) << "no report " << box.errors("zududo").toStdString();
  click(relatorio, at(4620, 900, 400, 350));   // "Seleciona Todas"
  click(relatorio, at(1400, 6200, 500, 500));  // CmdGrafPlan(1): the sheet
  shot("zududo_planilha_jogada", relatorio);
  click(relatorio, at(5400, 6200, 500, 500));  // CmdImprime: the preview
  click(relatorio, at(6900, 7930, 350, 350));  // CmdImprime again: printed (the box says Yes)
  ASSERT_TRUE(test::waitFor([&] { return QFileInfo(pdf).size() > 0; }, 15000))
      << box.msgboxLog().toStdString();
  const QStringList impressas = linhasImpressas(pdf);
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  for (const auto& [run, dadas] : {std::pair(bola, certasBola), std::pair(peixe, certasPeixe)}) {
    const QString nome = run[3].section("<disc>", 1).section("<rot>", 0, 0);
    SCOPED_TRACE(nome.toStdString());
    EXPECT_EQ(somas(run[3]).first, dadas)
        << "each right answer given once in the row: " << run[3].toStdString();
    QStringList achadas;
    for (const QString& l : impressas)
      if (l.contains(hoje) && l.contains(nome)) achadas << l.simplified();
    ASSERT_EQ(achadas.size(), 1) << impressas.join('\n').toStdString();
    const auto [acertos, erros] = somas(run[3]);
    EXPECT_TRUE(achadas[0].endsWith(QStringLiteral(" %1 %2").arg(acertos).arg(erros)))
        << achadas[0].toStdString() << " for " << run[3].toStdString();
  }
  EXPECT_EQ(box.msgboxLog().count("Deseja Imprimir esta página ?"), 1) << box.msgboxLog().toStdString();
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
