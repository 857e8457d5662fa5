// The drawing editor as a real process over a data folder that cannot be
// written (a read-only mount of its own): it says once that its databases
// cannot be opened, shows no lesson it could not read (the hub hears of none
// ready), and ends on the hub's close without a fault.
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "instalacao_teste.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::test {
namespace {

// Runs the program with `pasta` mounted read-only in a mount namespace of its
// own (a user namespace makes that possible without privileges).
const char* const kSomenteLeitura =
    "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"";

TEST(ZudozirSomenteLeitura, ALessonOverAReadOnlyFolderIsSaidOnceAndEndsWithoutAFault) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (!requireOrSkip(!unshare.isEmpty(), QStringLiteral("unshare is missing"))) return;
  PlayerSandbox box;
  const QString pasta = box.path(QStringLiteral("dados"));
  const QString cfg = instalaEditor(pasta);
  FakeHub hub(caption::ScriptManager);
  QProcess* p =
      box.start(unshare,
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QString::fromLatin1(kSomenteLeitura), pasta, programPath(QStringLiteral("zudozir")),
                 QStringLiteral("/cfg:") + cfg, QStringLiteral("/Hook:")},
                caption::DrawingEditor);
  if (!requireOrSkip(p != nullptr, QStringLiteral("no read-only mount here: ") + box.errors(unshare))) return;
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7 ")));
  ASSERT_TRUE(waitFor([&] {
    return box.msgboxLog().contains(QStringLiteral("unable to open database file"));
  })) << box.msgboxLog().toStdString();
  // A second lesson tries again, and is refused as quietly as the folder allows.
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9102 /al:7 ")));
  EXPECT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(p)) << box.errors(unshare).toStdString();
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0) << box.errors(unshare).toStdString();
  EXPECT_TRUE(hub.texts(MSG_DADOS_JOGO).isEmpty());
  // One message for the folder; what fails after it for want of the databases is not shown again.
  const QString caixas = box.msgboxLog();
  EXPECT_EQ(caixas.count(QStringLiteral("unable to open database file")), 1) << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("objeto está fechado"))) << caixas.toStdString();
  EXPECT_FALSE(caixas.contains(QStringLiteral("Tabela não especificada"))) << caixas.toStdString();
}

}  // namespace
}  // namespace tavelo::test
