// The real manager runs the demo's calculator script on a virtual X display,
// the pupil's keys and clicks given by xdotool: a calculation on the keypad,
// the exercise grid and its answer key, a worksheet filled in (one answer
// worked out on the keypad) and checked;
// then the script's end is logged once, also after the manager has closed.
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "calc/core/calc_core.h"
#include "calc/core/cell_grid.h"
#include "calc/core/state.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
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

const QString kCalc = QStringLiteral("^Calculadora - Tavelo$");
const QString kPlan = QStringLiteral("^Planilha - Tavelo$");
const QString kKey = QStringLiteral("^Gabarito$");
const QString kManager = QStringLiteral("^Gerenciador de Roteiros do Tavelo$");

// The middle of a control placed in twips on its form.
QPoint at(int left, int top, int width, int height) { return twipsRect(left, top, width, height).center(); }

// The middle of a worksheet cell (grid row r, column c).
QPoint sheetCell(int r, int c) {
  const QRect grid = twipsRect(60, 780, 10635, 6315);
  const int width = pixels(1035);
  return {grid.left() + 1 + c * width + width / 2, grid.top() + 1 + r * 20 + 10};
}

TEST(CalcScript, TheDemoScriptFromTheKeypadToTheCheckedWorksheet) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bin = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
  test::VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  test::PlayerSandbox box;
  box.setDisplay(x.display());
  box.setEnv("TAVELO_SYSDIR", dir.filePath("sistema"));
  box.setEnv("TAVELO_DATA_DIR", dir.filePath("dados"));
  Xdo xdo(x.display());
  const QString cadastros = dir.filePath("dados") + "/CADASTROS.MDB";
  auto rows = [&] {
    return manager::test::queryRows(cadastros,
                                    "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas WHERE "
                                    "LG_Aluno <> 9999 AND RO_Cod = 9022");
  };

  QProcess* manager = box.start("kestal", {"/cfg:" + cfg, "/ROT:9022", QString("/ALU:%1").arg(demo::kAluno),
                                           QString("/CLASSE:%1").arg(demo::kClasse)});
  ASSERT_NE(manager, nullptr);
  QString calc = xdo.waitForWindow(kCalc, 60000);
  ASSERT_FALSE(calc.isEmpty()) << "the calculator lesson did not show";
  auto shot = [&](const QString& name, const QString& w) {
    EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull())
        << name.toStdString() << ": never settled";
    EXPECT_FALSE(test::saveScreenshot(x.display(), name, w).isEmpty()) << name.toStdString();
  };
  auto display = [&] { return test::grabDisplay(x.display(), calc).copy(twipsRect(120, 120, 3255, 495)); };
  shot("calc_1_calculadora", calc);

  // 1,5 + 2,25 = on the keyboard shows what typing 3,75 shows.
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] {
                 xdo.key(calc, {"1", "comma", "5", "plus", "2", "comma", "2", "5", "equal"});
               }).isNull());
  const QImage result = display();
  shot("calc_1_conta", calc);
  xdo.key(calc, {"Escape", "3", "comma", "7", "5"});
  // It may end as it began: only a settled picture tells the keys were taken.
  EXPECT_FALSE(test::waitForStillPicture(x.display(), calc).isNull());
  EXPECT_EQ(display(), result) << "1,5 + 2,25 = shows 3,75";
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] { xdo.key(calc, {"BackSpace"}); }).isNull());
  EXPECT_NE(display(), result);

  // A product of two thousands shows exactly what its digits typed show.
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] {
                 xdo.key(calc, {"Escape", "1", "0", "3", "7", "asterisk", "9", "8", "1", "5", "Return"});
               }).isNull());
  const QImage product = display();
  shot("calc_1_produto", calc);
  xdo.key(calc, {"Escape", "1", "0", "1", "7", "8", "1", "5", "5"});
  EXPECT_FALSE(test::waitForStillPicture(x.display(), calc).isNull());
  EXPECT_EQ(display(), product) << "1037 x 9815 shows 10178155";
  xdo.key(calc, {"Escape"});

  // A product wider than the display is said on it, and an operator after it
  // goes on from nothing: the next number starts a new calculation.
  QStringList largo;
  for (const char* n : {"99999999", "99999999", "99"}) {
    if (!largo.isEmpty()) largo << "asterisk";
    for (const char* d = n; *d; ++d) largo << QString(QChar::fromLatin1(*d));
  }
  largo << "Return";
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] { xdo.key(calc, largo); }).isNull());
  EXPECT_NE(display(), product);
  shot("calc_1_excede_o_visor", calc);
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] {
                 xdo.key(calc, {"plus", "5", "Return"});
               }).isNull());
  const QImage cinco = display();
  xdo.key(calc, {"Escape", "5"});
  EXPECT_FALSE(test::waitForStillPicture(x.display(), calc).isNull());
  EXPECT_EQ(display(), cinco) << "+ 5 = after the message shows 5";
  xdo.key(calc, {"Escape"});

  // The narrow calculator reaches its navigation through the wide screen.
  xdo.click(calc, at(5160, 5940, 615, 375).x(), at(5160, 5940, 615, 375).y());
  ASSERT_TRUE(test::waitFor([&] { return xdo.geometry(calc).width() == pixels(11010); }));
  const QImage gridBefore = test::grabDisplay(x.display(), calc).copy(twipsRect(6120, 120, 4695, 600));
  xdo.click(calc, at(10080, 5760, 735, 375).x(), at(10080, 5760, 735, 375).y());  // "Próxima"
  ASSERT_TRUE(test::waitFor(
      [&] {
        const QImage now = test::grabDisplay(x.display(), calc);
        return !now.isNull() && now.copy(twipsRect(6120, 120, 4695, 600)) != gridBefore;
      },
      30000))
      << "the exercise grid lesson did not come";
  shot("calc_2_grade", calc);

  xdo.click(calc, at(9120, 5280, 735, 375).x(), at(9120, 5280, 735, 375).y());  // "Confere"
  QString key = xdo.waitForWindow(kKey);
  ASSERT_FALSE(key.isEmpty()) << "the answer key did not open";
  shot("calc_2_gabarito", key);
  // Beside the calculator or over its grid, never over the keypad.
  const QRect keypad = twipsRect(240, 2760, 3015, 3735).translated(xdo.geometry(calc).topLeft());
  EXPECT_FALSE(xdo.geometry(key).intersects(keypad));
  shot("calc_2_gabarito_tela", QString());
  xdo.key(key, {"Escape"});
  EXPECT_TRUE(test::waitFor([&] { return xdo.window(kKey).isEmpty(); })) << "Esc closes the answer key";
  // Open again, it goes with its lesson on "Próxima".
  xdo.click(calc, at(9120, 5280, 735, 375).x(), at(9120, 5280, 735, 375).y());  // "Confere"
  key = xdo.waitForWindow(kKey);
  ASSERT_FALSE(key.isEmpty()) << "the answer key did not open again";

  xdo.click(calc, at(10080, 5760, 735, 375).x(), at(10080, 5760, 735, 375).y());  // "Próxima"
  const QString plan = xdo.waitForWindow(kPlan, 30000);
  ASSERT_FALSE(plan.isEmpty()) << "the worksheet did not show";
  EXPECT_TRUE(test::waitFor([&] { return xdo.window(kKey).isEmpty(); }))
      << "the answer key stayed over the worksheet";
  shot("calc_3_planilha", plan);

  // A wrong sum of the place values, and a number of the pupil's own.
  const QPoint wrong = sheetCell(1, 4), free = sheetCell(1, 9);
  xdo.click(plan, wrong.x(), wrong.y());
  xdo.type(plan, "0");
  xdo.click(plan, free.x(), free.y());
  xdo.type(plan, "7");

  // The growth table's eighth year worked out on the keypad (1000 x 1,05
  // eight times), and the display copied into its cell: its decimals run past
  // the display's, and the keypad's answer is right.
  xdo.click(plan, at(8700, 7680, 795, 435).x(), at(8700, 7680, 795, 435).y());  // "Volta para Calculadora"
  ASSERT_FALSE(test::waitForStillPicture(x.display(), calc).isNull());
  QStringList juros{"Escape", "1", "0", "0", "0"};
  for (int ano = 1; ano <= 8; ++ano)
    juros << "asterisk"
          << "1"
          << "comma"
          << "0"
          << "5";
  juros << "Return";
  EXPECT_FALSE(test::actAndSettle(x.display(), calc, [&] { xdo.key(calc, juros); }).isNull());
  const QImage oitoAnos = display();
  shot("calc_3_juros_no_teclado", calc);
  const QString visorDoAno8 = QStringLiteral("1477,45544378906");
  QStringList digitado{"Escape"};
  for (QChar ch : visorDoAno8) digitado << (ch == u',' ? QStringLiteral("comma") : QString(ch));
  xdo.key(calc, digitado);
  EXPECT_FALSE(test::waitForStillPicture(x.display(), calc).isNull());
  EXPECT_EQ(display(), oitoAnos) << "1000 x 1,05 eight times shows " << visorDoAno8.toStdString();
  xdo.key(calc, {"Escape"});
  xdo.run({"windowraise", plan});
  const QPoint ano8 = sheetCell(15, 6);
  xdo.click(plan, ano8.x(), ano8.y());
  xdo.type(plan, visorDoAno8);
  xdo.click(plan, at(8700, 7200, 795, 435).x(), at(8700, 7200, 795, 435).y());  // "Confere"
  const QColor red = QColor(0xFF, 0, 0);
  auto colourAt = [&](QPoint cell) {
    const QImage img = test::grabDisplay(x.display(), plan);
    // The right end of the cell: its text starts at the left.
    return img.isNull() ? QColor() : QColor(img.pixel(cell.x() + 28, cell.y() - 7));
  };
  EXPECT_TRUE(test::waitFor([&] { return colourAt(wrong) == red; }, 10000)) << "the wrong sum is marked red";
  EXPECT_NE(colourAt(free), red) << "any number of the pupil's own is right";
  EXPECT_NE(colourAt(ano8), red) << "the keypad's eighth year is right";
  shot("calc_3_confere", plan);

  // Next past the script's last lesson: the manager logs the run.
  xdo.click(plan, at(7860, 7200, 795, 435).x(), at(7860, 7200, 795, 435).y());  // "Próxima"
  ASSERT_TRUE(test::waitFor([&] { return rows().size() == 1; }, 30000));
  EXPECT_EQ(rows(), QStringList{QString("%1\t%2\t9022\t").arg(demo::kAluno).arg(demo::kClasse)});

  // Closing the manager ends the calculator without a second row.
  QWidget sender;
  sender.setWindowTitle("Tavelo | teste");
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&sender),
                                      MSG_FECHA, QString()));
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(manager, 60000));
  EXPECT_TRUE(test::waitFor([&] { return findWindow(caption::Calculator, 2) == 0; }));
  EXPECT_EQ(rows().size(), 1);
  EXPECT_FALSE(box.msgboxLog().contains(MsgProblemaComunicacao)) << box.msgboxLog().toStdString();
}

// The author edits the demo's worksheet in the manager's authoring mode,
// answers "Sim" at "Fim da Montagem", and edits it again in the same run of
// the calculator: both edits reach the lesson database. A third edit outlives
// the manager's close and is saved by the next manager. Each time the author
// double-clicks the lesson in the list the manager's "Montar" shows.
TEST(CalcScript, TheWorksheetIsAuthoredTwiceInOneRun) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bin = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
  test::VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  test::PlayerSandbox box;
  box.setDisplay(x.display());
  box.setEnv("TAVELO_SYSDIR", dir.filePath("sistema"));
  box.setEnv("TAVELO_DATA_DIR", dir.filePath("dados"));
  Xdo xdo(x.display());
  const QString ruvo = dir.filePath("dados") + "/RUVO.MDB";
  // The worksheet's cell in piece row 6 (its empty grid row 5), column c.
  const auto celula = [&](int c) {
    return manager::test::queryRows(ruvo, QString("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 9223 AND "
                                                  "SP_SeqPeca = 6 AND SP_SeqSubPeca = %1")
                                              .arg(c))
        .join(',');
  };

  QProcess* manager =
      box.start("kestal", {"/cfg:" + cfg, "/FORM", "/EDITA", "/ROT:9022",
                           QString("/ALU:%1").arg(demo::kAluno), QString("/CLASSE:%1").arg(demo::kClasse)});
  ASSERT_NE(manager, nullptr);
  ASSERT_FALSE(xdo.waitForWindow(kCalc, 60000).isEmpty()) << "the calculator did not show";
  QWidget runner;
  runner.setWindowTitle("Tavelo | teste");
  // The manager's window: the script's code, "Montar", and a double click on the list's last
  // lesson, "Planilha de valores". The list is the white field at the window's foot; its rows
  // are found on screen as the bands of its text.
  bool listaAberta = false;
  const auto monta = [&]() -> bool {
    const QString g = xdo.waitForWindow(kManager, 30000);
    if (g.isEmpty()) return false;
    xdo.run({"windowraise", g});
    if (test::waitForStillPicture(x.display(), g).isNull()) return false;
    if (!listaAberta) {
      xdo.click(g, 65, 106);  // the script's code
      xdo.type(g, "9022");
      xdo.click(g, 250, 106);  // "Montar"
      if (!test::waitFor([&] { return xdo.geometry(g).height() > 180; })) return false;
      listaAberta = true;
    }
    const QImage tela = test::waitForStillPicture(x.display(), g);
    // The field is white, or the selection's blue on a row chosen before.
    const auto branco = [&](int px, int py) {
      const QColor c = tela.pixelColor(px, py);
      return qGray(c.rgb()) > 240 || c.blue() > c.red() + 60;
    };
    const int fundo = tela.height() - 35;
    int topo = fundo;
    while (topo > 0 && branco(tela.width() / 2, topo - 1)) --topo;
    int ultima = -1, inicio = -1;
    for (int y = topo; y < fundo; ++y) {
      bool escrita = false;
      for (int px = 14; px < tela.width() / 2 && !escrita; ++px) escrita = qGray(tela.pixel(px, y)) < 128;
      if (escrita && inicio < 0) inicio = y;
      if (!escrita && inicio >= 0) {
        ultima = (inicio + y) / 2;
        inicio = -1;
      }
    }
    if (ultima < 0) return false;
    test::saveScreenshot(x.display(), "calc_montagem_lista_do_gerenciador", g);
    xdo.run({"mousemove", "--window", g, "60", QString::number(ultima), "click", "--repeat", "2", "--delay",
             "80", "1"});
    return true;
  };
  const auto shot = [&](const QString& name, const QString& w) {
    EXPECT_FALSE(test::waitForStillPicture(x.display(), w).isNull())
        << name.toStdString() << ": never settled";
    EXPECT_FALSE(test::saveScreenshot(x.display(), name, w).isEmpty()) << name.toStdString();
  };
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_TRUE(monta());
    const QString plan = xdo.waitForWindow(kPlan, 30000);
    ASSERT_FALSE(plan.isEmpty()) << "the worksheet did not show";
    const QString calc = xdo.waitForWindow(kCalc, 30000);
    ASSERT_FALSE(calc.isEmpty());
    shot(QString("calc_montagem_planilha_%1").arg(vez), plan);
    // A number typed into an empty cell of the sheet.
    const QPoint vazia = sheetCell(5, vez - 1);
    xdo.click(plan, vazia.x(), vazia.y());
    xdo.type(plan, QString::number(6 + vez));
    // "Volta para Calculadora", then the calculator's "Fim da Montagem" where its narrow screen holds it.
    xdo.click(plan, at(8700, 7680, 795, 435).x(), at(8700, 7680, 795, 435).y());
    ASSERT_TRUE(test::waitFor([&] {
      return xdo.geometry(calc).width() == pixels(tavelo::calc::LarguraEstreita);
    })) << xdo.geometry(calc).width();
    shot(QString("calc_montagem_calculadora_%1").arg(vez), calc);
    xdo.click(calc, at(3840, 5160, 1695, 375).x(), at(3840, 5160, 1695, 375).y());  // answered "Sim"
    EXPECT_TRUE(test::waitFor([&] { return celula(vez) == QString::number(6 + vez); }, 30000))
        << "edit " << vez << " was not saved: " << celula(vez).toStdString() << "\n"
        << box.msgboxLog().toStdString();
    EXPECT_TRUE(test::waitFor([&] { return xdo.window(kCalc).isEmpty() && xdo.window(kPlan).isEmpty(); }))
        << "authoring ends";
  }
  EXPECT_EQ(box.msgboxLog().count("Deseja salvar as alterações?"), 2) << box.msgboxLog().toStdString();

  // A third edit, and the manager is closed as the lesson runner closes it (its end sends the
  // calculator a 2071): the edit stays on screen, and the next manager saves it.
  ASSERT_TRUE(monta());
  QString plan = xdo.waitForWindow(kPlan, 30000);
  ASSERT_FALSE(plan.isEmpty()) << "the worksheet did not show";
  const QPoint terceira = sheetCell(5, 2);
  xdo.click(plan, terceira.x(), terceira.y());
  xdo.type(plan, "9");
  ASSERT_FALSE(test::waitForStillPicture(x.display(), plan).isNull());
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&runner),
                                      MSG_FECHA, QString()));
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(manager, 60000)) << "the manager did not close";
  EXPECT_TRUE(test::waitFor([&] { return box.msgboxLog().contains(calc::MsgEdicaoGuardada); }))
      << "the author hears that the manager is gone and the edit kept\n"
      << box.msgboxLog().toStdString();
  EXPECT_EQ(box.msgboxLog().count(calc::MsgEdicaoGuardada), 1) << "said once";
  EXPECT_FALSE(box.msgboxLog().contains(MsgProblemaComunicacao)) << box.msgboxLog().toStdString();
  EXPECT_FALSE(xdo.window(kPlan).isEmpty()) << "the edited worksheet went with the manager";
  EXPECT_FALSE(xdo.window(kCalc).isEmpty());
  shot("calc_montagem_sem_gerenciador_com_edicao", plan);
  EXPECT_EQ(celula(3), "") << "nothing was saved unasked";

  manager = box.start("kestal", {"/cfg:" + cfg, "/EDITA", "/ROT:9022", QString("/ALU:%1").arg(demo::kAluno),
                                 QString("/CLASSE:%1").arg(demo::kClasse)});
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 60000));
  plan = xdo.window(kPlan);
  ASSERT_FALSE(plan.isEmpty()) << "the lesson the new manager sends replaced the edited worksheet";
  xdo.click(plan, at(8700, 7680, 795, 435).x(), at(8700, 7680, 795, 435).y());  // "Volta para Calculadora"
  const QString calc = xdo.waitForWindow(kCalc, 30000);
  ASSERT_FALSE(calc.isEmpty());
  ASSERT_TRUE(
      test::waitFor([&] { return xdo.geometry(calc).width() == pixels(tavelo::calc::LarguraEstreita); }));
  xdo.click(calc, at(3840, 5160, 1695, 375).x(), at(3840, 5160, 1695, 375).y());  // "Fim da Montagem", "Sim"
  EXPECT_TRUE(test::waitFor([&] { return celula(3) == "9"; }, 30000))
      << "the edit made before the manager's close was not saved: " << celula(3).toStdString() << "\n"
      << box.msgboxLog().toStdString();
  EXPECT_EQ(celula(1), "7");
  EXPECT_EQ(celula(2), "8");
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), ModKestal::handleOf(&runner),
                                      MSG_FECHA, QString()));
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(manager, 60000));
  EXPECT_TRUE(test::waitFor([&] { return xdo.window(kCalc).isEmpty() && xdo.window(kPlan).isEmpty(); }))
      << "the calculator ends with the manager once nothing is left unsaved";
}

}  // namespace
}  // namespace tavelo
