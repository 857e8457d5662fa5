// The file picker as a process on a virtual X display, started while its
// caller's window has the focus, as the drawing editor starts it: its dialog
// opens beside the caller and within the screen, in Portuguese; the file
// typed and Enter answer on the clipboard, and nothing of the picker stays
// once the caller has read the answer.
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include "lumbra/ferramentas_no_display.h"
#include "lumbra/instalacao_teste.h"
#include "support/require.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

QString pastaDeTestes() { return qEnvironmentVariable("TAVELO_TEST_BIN_DIR"); }
QString pastaDosProgramas() { return qEnvironmentVariable("TAVELO_BIN_DIR"); }

TEST(QuendaProcesso, OpensBesideItsCallerAndLeavesNothingRunning) {
  if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty());
  Xdo xdo(x.display());
  const InstalacaoTeste inst;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), x.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

  QProcess chamador;
  chamador.setProcessEnvironment(env);
  chamador.start(pastaDeTestes() + QStringLiteral("/janela_chamadora"),
                 {QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("520"), QStringLiteral("420")});
  const QString janelaChamador = xdo.waitForWindow(QStringLiteral("^Chamador$"));
  ASSERT_FALSE(janelaChamador.isEmpty());
  xdo.focus(janelaChamador);
  const QRect areaChamador = xdo.geometry(janelaChamador);

  QProcess quenda;
  quenda.setProcessEnvironment(env);
  quenda.setProcessChannelMode(QProcess::ForwardedChannels);
  quenda.start(pastaDosProgramas() + QStringLiteral("/quenda"), {inst.caminhoConfiguracao()});
  const QString janela = xdo.waitForWindow(QStringLiteral("^Quenda - Escolha um arquivo$"));
  ASSERT_FALSE(janela.isEmpty()) << "the file picker did not show";
  waitForPaintedWindow(x.display(), janela);
  saveScreenshot(x.display(), QStringLiteral("quenda_ao_lado"));
  const QRect area = xdo.geometry(janela);
  EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(area))
      << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
  EXPECT_FALSE(area.intersects(areaChamador)) << "the picker lies over its caller";

  // The file typed into the name box, then Enter: the dialog goes and the
  // program ends. The dialog marks the typed file in its folder's model, which
  // a thread of its own fills; a file typed before its folder was read is
  // taken for the folder, and Enter opens the folder with the name box
  // emptied, as it would for a user typing that fast. So the folder is typed
  // first, and the name once the completion list shows the folder's files.
  // Should the folder still open, the name is typed again, as that user would.
  const QString arquivo = inst.emMidia(QStringLiteral("Fig/b/_/bola.gif"));
  const QString pasta = arquivo.left(arquivo.lastIndexOf(QLatin1Char('/')) + 1);
  const bool terminou = waitFor(
      [&] {
        if (quenda.state() == QProcess::NotRunning) return true;
        xdo.key(janela, {QStringLiteral("ctrl+a")});
        xdo.type(janela, pasta);
        waitFor(
            [&] {
              return !waitForStillPicture(x.display(), QString(), 500, 5000).isNull() &&
                     xdo.keyboardGrabbed();
            },
            20000);
        xdo.type(janela, arquivo.mid(pasta.size()));
        waitForStillPicture(x.display(), QString(), 500, 20000);
        xdo.key(janela, {QStringLiteral("Return")});
        // A picker that ended meanwhile answers false to a further wait.
        return quenda.waitForFinished(5000) || quenda.state() == QProcess::NotRunning;
      },
      60000);
  if (!terminou) saveScreenshot(x.display(), QStringLiteral("quenda_ficou"));
  ASSERT_TRUE(terminou) << "the picker stayed after its answer was handed over";
  EXPECT_EQ(quenda.exitCode(), 0);
  QProcess leitor;
  leitor.setProcessEnvironment(env);
  leitor.start(pastaDeTestes() + QStringLiteral("/le_area"), {});
  ASSERT_TRUE(leitor.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(leitor.readAllStandardOutput()),
            inst.emMidia(QStringLiteral("Fig/b/_/bola.GIF")) + QStringLiteral("\t9001"));
  // The answer's keeper alone stays, serving it, and goes once another program copies.
  EXPECT_EQ(ferramentasNoDisplay(x.display()), 1);
  EXPECT_TRUE(outroProgramaCopia(x.display()));
  EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x.display()) == 0; }, 20000))
      << ferramentasNoDisplay(x.display()) << " picker processes left";
  chamador.kill();
  chamador.waitForFinished();
}

}  // namespace
}  // namespace tavelo::test
