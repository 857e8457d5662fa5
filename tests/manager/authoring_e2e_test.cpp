// The demo's steering game and path opened in the player's editors by the
// real script manager on a virtual X display, and closed with "Fim da
// Montagem" and "Sim" without an edit: the lesson goes back to the manager
// (2119) and the lesson database stays as it was, row for row (the editors
// send their lesson as 7 pieces of 10 parts, the places the lesson has no row
// for among them).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "demo/instalacao.h"
#include "support/read_sweep.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

struct EditorCase {
  const char* name;
  int lesson;
  const char* window;
  const char* shot;
};

class UnchangedAuthoring : public ::testing::TestWithParam<EditorCase> {
 protected:
  void SetUp() override {
    if (!tavelo::test::requireOrSkip({"Xvfb", "xdotool"})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    QString erro;
    ASSERT_TRUE(demo::instala({dados(), buildFolder("TAVELO_BIN_DIR", "/../bin")}, &cfg_, &erro))
        << erro.toStdString();
    box_.setDisplay(x_.display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), dir_.filePath(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados());
  }
  QString dados() const { return dir_.filePath(QStringLiteral("dados")); }
  QString banco() const { return dados() + QStringLiteral("/RUVO.MDB"); }

  bool skipped_ = false;
  QTemporaryDir dir_;
  QString cfg_;
  tavelo::test::VirtualDisplay x_;
  tavelo::test::PlayerSandbox box_;
  tavelo::test::Xdo xdo_{x_.display()};
};

TEST_P(UnchangedAuthoring, FimDaMontagemWithoutAnEditChangesNoRow) {
  if (skipped_) return;
  const EditorCase& c = GetParam();
  // The manager edits its script's first lesson: the script holds only this one.
  QString erro;
  ASSERT_TRUE(runSql(banco(),
                     {QStringLiteral("DELETE FROM ROxAU WHERE RO_Cod = 9004 AND AU_Cod <> %1").arg(c.lesson)},
                     &erro))
      << erro.toStdString();
  const tavelo::test::DatabaseImage antes = tavelo::test::databaseImage({banco()});

  ASSERT_TRUE(
      box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:"), QStringLiteral("/cnf:") + cfg_}));
  ASSERT_NE(box_.start(QStringLiteral("kestal"),
                       {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/EDITA"), QStringLiteral("/ROT:9004"),
                        QStringLiteral("/ALU:9001"), QStringLiteral("/CLASSE:9001")},
                       caption::ScriptManager),
            nullptr);
  const QString pattern = QStringLiteral("^%1$").arg(QString::fromUtf8(c.window));
  const QString editor = xdo_.waitForWindow(pattern, 60000);
  ASSERT_FALSE(editor.isEmpty()) << "the editor did not show\n" << box_.msgboxLog().toStdString();
  ASSERT_FALSE(tavelo::test::waitForPaintedWindow(x_.display(), editor).isNull());
  tavelo::test::saveScreenshot(x_.display(), QString::fromUtf8(c.shot), editor);

  // "Fim da Montagem", answered "Sim": the lesson goes to the manager and the editor ends.
  xdo_.click(editor, pixels(10080 + 907), pixels(7440 + 187));
  ASSERT_TRUE(tavelo::test::waitFor([&] { return xdo_.window(pattern).isEmpty(); }, 60000))
      << box_.msgboxLog().toStdString();
  ASSERT_TRUE(box_.msgboxLog().contains(QStringLiteral("Deseja gravar"))) << box_.msgboxLog().toStdString();
  EXPECT_FALSE(box_.msgboxLog().contains(QStringLiteral("não foi gravada")))
      << box_.msgboxLog().toStdString();
  const tavelo::test::DatabaseImage depois = tavelo::test::databaseImage({banco()});
  EXPECT_TRUE(depois == antes) << tavelo::test::imageDifference(antes, depois).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, UnchangedAuthoring,
                         ::testing::Values(EditorCase{"SteeringGame", 9141, "Jogo de direção",
                                                      "sem_mudanca_jogo"},
                                           EditorCase{"Path", 9142, "Percurso", "sem_mudanca_percurso"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::manager::test
