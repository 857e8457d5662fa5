// The main form headless: start-up on the fixture installation, the script
// box kept in sCodRot.txt, the database indicator, publishing and closing.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "manager/forms/frm_kestal.h"
#include "manager/forms/frm_splash.h"
#include "manager/forms/program.h"
#include "support/input.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

using tavelo::test::clickThrough;
using tavelo::test::named;
using tavelo::test::typeOver;

QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct FormCase {
  const char* name;
  const char* options;
  bool visible;
};

class FrmKestalTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FrmKestalTest, StartsPublishedAndCloses) {
  ManagerOnFixture m;  // the installation; the form brings its own core
  const QString codRot = m.in.sysDir + QStringLiteral("/Tavelo2001/sCodRot.txt");
  QFile f(codRot);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("41");
  f.close();

  Program program;
  FrmSplash& splash = program.splash();
  FrmKestal& form = program.form();
  ASSERT_TRUE(form.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QLatin1Char(' ') + GetParam().options));
  EXPECT_EQ(form.isVisible(), GetParam().visible);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(form.LstAulas->isVisible());
  EXPECT_EQ(form.TxtRot->text(), QStringLiteral("41"));
  EXPECT_TRUE(form.LblBD[0]->styleSheet().contains(QStringLiteral("#00c000")));
  EXPECT_TRUE(form.LblBD[2]->styleSheet().isEmpty());  // the pupils' database opens on first need
  const qint32 h = ModKestal::hookedWindow();
  ASSERT_NE(h, 0);
  EXPECT_EQ(findWindow(QStringLiteral("Gerenciador de Roteiros do Tavelo"), 2), h);
  EXPECT_EQ(form.core().state().hWndKestal, h);

  // The "Roteiro" button keeps the typed code and runs it. The hidden form
  // (the tray's start) has no box nor button a hand reaches: there the
  // handler is called.
  form.core().runner().setWindowWait(0);
  if (form.isVisible()) {
    typeOver(named<QLineEdit>(form, "TxtRot"), QStringLiteral("40"));
    clickThrough(named(form, "CmdRot"));
  } else {
    form.TxtRot->setText(QStringLiteral("40"));
    form.CmdRot->click();
  }
  EXPECT_EQ(readFile(codRot), QStringLiteral("40"));
  EXPECT_EQ(form.core().state().AulaAtual, 101);
  ASSERT_EQ(m.runs.calls.size(), 1);

  // A double click on the empty lesson list starts nothing (the list is hidden
  // outside authoring: its handler is called).
  emit form.LstAulas->doubleClicked(QModelIndex());
  EXPECT_EQ(m.runs.calls.size(), 1);

  form.FecharKestal();
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  EXPECT_EQ(findWindow(QStringLiteral("Gerenciador de Roteiros do Tavelo"), 2), 0);
  // No player runs here: the launch ends in the communication message.
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, MsgProblemaComunicacao);
}

// "Montar" lists the typed script's lessons in script order and switches to
// authoring; a double click runs the chosen lesson; a script run afterwards
// (here another one) is looked for in every script, not in the listed one.
TEST(FrmKestalMontar, ListsTheScriptsLessons) {
  ManagerOnFixture m;
  Program program;
  FrmKestal& form = program.form();
  ASSERT_TRUE(form.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QStringLiteral(" /FORM:")));
  form.core().runner().setWindowWait(0);

  QLineEdit* const rot = named<QLineEdit>(form, "TxtRot");
  typeOver(rot, QStringLiteral("77"));
  clickThrough(named(form, "CmdMontar"));
  EXPECT_EQ(form.LblStatus->text(), QStringLiteral("Roteiro nao encontrado !!!"));
  EXPECT_EQ(form.CmdMontar->text(), QStringLiteral("Montar"));
  EXPECT_FALSE(form.LstAulas->isVisible());

  typeOver(rot, QStringLiteral("40"));
  clickThrough(named(form, "CmdMontar"));
  EXPECT_TRUE(form.LblStatus->text().isEmpty());
  EXPECT_EQ(form.CmdMontar->text(), QStringLiteral("Voltar"));
  ASSERT_TRUE(form.LstAulas->isVisible());
  EXPECT_TRUE(form.core().state().ModoMT);
  QStringList shown;
  for (int r = 0; r < form.LstAulas->model()->rowCount(); ++r)
    shown << form.LstAulas->model()->index(r, form.LstAulas->modelColumn()).data().toString();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Aula um"), QStringLiteral("Aula dois"),
                                QStringLiteral("Aula tres")}));

  const QModelIndex second = form.LstAulas->model()->index(1, form.LstAulas->modelColumn());
  QListView* const lista = named<QListView>(form, "LstAulas");
  const QPoint ponto = lista->visualRect(second).center();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  EXPECT_EQ(form.core().state().AulaAtual, 102);
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.runs.calls.front().arguments.contains(QStringLiteral("/MT:")));

  clickThrough(named(form, "CmdMontar"));
  EXPECT_FALSE(form.LstAulas->isVisible());
  EXPECT_EQ(form.CmdMontar->text(), QStringLiteral("Montar"));
  typeOver(rot, QStringLiteral("39"));
  clickThrough(named(form, "CmdRot"));
  EXPECT_TRUE(form.LblStatus->text().isEmpty());
  EXPECT_EQ(form.core().state().AulaAtual, 105);
  form.FecharKestal();
}

// "/EDITA" holds for the script that ROT starts during the start-up: its
// lesson program is started in authoring.
TEST(FrmKestalEdita, TheScriptOfTheCommandLineStartsInAuthoring) {
  ManagerOnFixture m;
  Program program;
  FrmKestal& form = program.form();
  ASSERT_TRUE(form.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QStringLiteral(" /ROT:40 /EDITA")));
  EXPECT_TRUE(form.core().state().ModoMT);
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.runs.calls.front().arguments.contains(QStringLiteral("/MT:")));
  form.FecharKestal();
}

// The tray icon where the desktop has a tray: the manager's caption as its
// tip and the menu with "&Fechar" (which closes the manager); none without a
// tray. Closing removes it.
TEST(FrmKestalBandeja, TheIconShowsWhereTheDesktopHasATray) {
  for (const bool bandeja : {true, false}) {
    SCOPED_TRACE(bandeja);
    qputenv("TAVELO_BANDEJA", bandeja ? "1" : "0");
    ManagerOnFixture m;
    Program program;
    FrmKestal& form = program.form();
    ASSERT_TRUE(form.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile));
    EXPECT_FALSE(form.isVisible());
    if (bandeja) {
      ASSERT_NE(form.bandeja(), nullptr);
      EXPECT_TRUE(form.bandeja()->isVisible());
      EXPECT_EQ(form.bandeja()->toolTip(), QStringLiteral("Gerenciador de Roteiros do Tavelo"));
      ASSERT_EQ(form.bandeja()->contextMenu(), form.MnuTavelo);
      ASSERT_EQ(form.MnuTavelo->actions().size(), 1);
      EXPECT_EQ(form.MnuTavelo->actions().front()->text(), QStringLiteral("&Fechar"));
    } else {
      EXPECT_EQ(form.bandeja(), nullptr);
    }
    form.FecharKestal();
    EXPECT_EQ(form.bandeja(), nullptr);
  }
  qputenv("TAVELO_BANDEJA", "1");
}

INSTANTIATE_TEST_SUITE_P(Options, FrmKestalTest,
                         ::testing::Values(FormCase{"Hidden", "", false}, FormCase{"Shown", "/FORM:", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::manager::test
