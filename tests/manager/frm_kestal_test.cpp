// The main form headless: start-up on the fixture installation, the script
// box kept in sCodRot.txt, the database indicator, publishing and closing.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "manager/frm_kestal.h"
#include "manager/frm_splash.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::kestal::test {
namespace {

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

  FrmSplash splash;
  FrmKestal form(&splash);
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

  // The "Roteiro" button keeps the typed code and runs it.
  form.core().runner().setWindowWait(0);
  form.TxtRot->setText(QStringLiteral("40"));
  form.CmdRot->click();
  EXPECT_EQ(readFile(codRot), QStringLiteral("40"));
  EXPECT_EQ(form.core().state().AulaAtual, 101);
  ASSERT_EQ(m.runs.calls.size(), 1);

  // A double click on the empty lesson list starts nothing.
  emit form.LstAulas->doubleClicked(QModelIndex());
  EXPECT_EQ(m.runs.calls.size(), 1);

  form.FecharKestal();
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  EXPECT_EQ(findWindow(QStringLiteral("Gerenciador de Roteiros do Tavelo"), 2), 0);
  // No player runs here: the launch ends in the communication message.
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, MsgProblemaComunicacao);
}

INSTANTIATE_TEST_SUITE_P(Options, FrmKestalTest,
                         ::testing::Values(FormCase{"Hidden", "", false}, FormCase{"Shown", "/FORM:", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::kestal::test
