// The outline tool as a process on a virtual X display, as its caller meets it:
// the caller waits for the process to end and then reads the clipboard. When
// no keeper can take the answer over (its program cannot be started), the tool
// says so and keeps its window and points; a second try, with the keeper able
// to start, ends the tool and the caller reads the outline.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "lumbra/ferramentas_no_display.h"
#include "support/require.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

QString pastaDeTestes() { return qEnvironmentVariable("TAVELO_TEST_BIN_DIR"); }
QString pastaDosProgramas() { return qEnvironmentVariable("TAVELO_BIN_DIR"); }

TEST(RaveskProcesso, AnOutlineNoKeeperTookIsToldAndTheWindowStaysForAnotherTry) {
  if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty());
  Xdo xdo(x.display());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A copy of its own: the keeper is the same program, and the test takes its right to run away.
  const QString programa = dir.filePath(QStringLiteral("ravesk"));
  ASSERT_TRUE(QFile::copy(pastaDosProgramas() + QStringLiteral("/ravesk"), programa));
  const QString caixas = dir.filePath(QStringLiteral("caixas.log"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), x.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("TAVELO_MSGBOX_LOG"), caixas);
  QProcess ravesk;
  ravesk.setProcessEnvironment(env);
  ravesk.setProcessChannelMode(QProcess::ForwardedChannels);
  ravesk.start(programa, {dir.filePath(QStringLiteral("fundo.bmp"))});
  ASSERT_TRUE(ravesk.waitForStarted());
  const QString janela = xdo.waitForWindow(QStringLiteral("^Ravesk - Contorno$"));
  ASSERT_FALSE(janela.isEmpty()) << "the outline tool did not show";

  const auto leCaixas = [&] {
    QFile f(caixas);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const QFile::Permissions execucao = QFile::permissions(programa);
  ASSERT_TRUE(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner));
  const QRect r = xdo.geometry(janela);
  for (const QPoint& p :
       {QPoint(r.width() * 2 / 5, r.height() * 2 / 5), QPoint(r.width() * 3 / 5, r.height() * 2 / 5),
        QPoint(r.width() * 3 / 5, r.height() * 3 / 5)})
    xdo.click(janela, p.x(), p.y());
  xdo.key(janela, {QStringLiteral("Return")});
  ASSERT_TRUE(waitFor([&] { return leCaixas().contains(QStringLiteral("não pôde ser entregue")); }, 20000))
      << "the tool ended or kept quiet: " << leCaixas().toStdString();
  EXPECT_EQ(ravesk.state(), QProcess::Running) << "the outline went with the process";
  EXPECT_EQ(xdo.window(QStringLiteral("^Ravesk - Contorno$")), janela);

  // The keeper can start again: the same points are handed over and the tool ends.
  ASSERT_TRUE(QFile::setPermissions(programa, execucao));
  xdo.key(janela, {QStringLiteral("Return")});
  ASSERT_TRUE(ravesk.waitForFinished(20000));
  EXPECT_EQ(ravesk.exitCode(), 0);
  QProcess leitor;
  leitor.setProcessEnvironment(env);
  leitor.start(pastaDeTestes() + QStringLiteral("/le_area"), {});
  ASSERT_TRUE(leitor.waitForFinished(20000));
  const QStringList pontos = QString::fromUtf8(leitor.readAllStandardOutput()).split(QLatin1Char('&'));
  EXPECT_EQ(pontos.size(), 3) << pontos.join(QLatin1Char('&')).toStdString();
  EXPECT_EQ(leCaixas().count(QStringLiteral("não pôde ser entregue")), 1) << leCaixas().toStdString();
  // The caller has read the outline: its keeper alone stays, serving it, and
  // goes once another program copies.
  EXPECT_EQ(ferramentasNoDisplay(x.display()), 1);
  EXPECT_TRUE(outroProgramaCopia(x.display()));
  EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x.display()) == 0; }, 20000))
      << ferramentasNoDisplay(x.display()) << " outline tool processes left";
}

}  // namespace
}  // namespace tavelo::test
