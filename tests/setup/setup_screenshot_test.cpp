// The installer on the demo's discs on a virtual X display: its window is
// pictured once the installation is done ("Arquivos Copiados"), and kept in
// the build tree under tests/artefacts/e2e.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "demo/conteudo/instalador.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/common/util/scoped_env.h"

namespace tavelo {
namespace {

int cores(const QImage& img) {
  QSet<QRgb> vistas;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) vistas.insert(img.pixel(x, y));
  return int(vistas.size());
}

TEST(SetupScreenshot, DemoDiscsInstalled) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  test::PlayerSandbox box;
  const QString sistema = box.path("sistema");
  const test::ScopedEnv sistemaDemo("TAVELO_SYSDIR", sistema.toUtf8());
  const demo::Instalacao instalacao{box.path("dados"), qEnvironmentVariable("TAVELO_BIN_DIR")};
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo(instalacao, &cfg, &erro)) << erro.toStdString();
  QDir().mkpath(box.homeDir() + "/Desktop");

  test::VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
  box.setDisplay(x.display());
  box.setEnv("TAVELO_SYSDIR", sistema);
  box.setEnv("TAVELO_SETUP_DIR", demo::instalador::pastaDiscoInstalacao(instalacao.pastaDados));
  box.setEnv("TAVELO_CD", demo::instalador::pastaDiscoCompanheiro(instalacao.pastaDados));
  QProcess* setup = box.start("setup", {});
  ASSERT_NE(setup, nullptr);

  // The figures come last: once they are all in place the form says "Arquivos Copiados".
  const QString figuras = sistema + "/Tavelo2001/Ruvo_MM/Fig";
  auto importadas = [&] {
    for (const QString& nome : demo::instalador::figurasDaLista()) {
      const QString balde = nome.left(1) + "/" + (nome.size() >= 5 ? nome.mid(4, 1) : "_");
      if (!QFileInfo(figuras + "/" + balde + "/" + nome + ".GIF").isFile()) return false;
    }
    return true;
  };
  ASSERT_TRUE(test::waitFor(importadas, 30000)) << "the figures were not imported";
  const test::Xdo xdo(x.display());
  const QString janela = xdo.waitForWindow("^Instalação das Pastas do Tavelo$", 10000);
  ASSERT_FALSE(janela.isEmpty()) << "the installer's window is not shown";
  // The label's repaint: the window's picture once it has settled.
  const QImage imagem = test::waitForStillPicture(x.display(), janela);
  ASSERT_FALSE(imagem.isNull()) << "no picture of the window";
  EXPECT_TRUE(imagem.save(test::artefactsFolder("e2e") + "/setup-arquivos-copiados.png"));
  EXPECT_EQ(imagem.size(), QSize(420, 150));
  EXPECT_GT(cores(imagem), 4) << "the window shows no text";

  // Three seconds after the last step the program ends by itself.
  ASSERT_TRUE(test::PlayerSandbox::waitForExit(setup, 15000));
  EXPECT_EQ(setup->exitCode(), 0);
  EXPECT_EQ(box.msgboxLog(), "");
  EXPECT_TRUE(QFileInfo(box.homeDir() + "/Desktop/tavelo-roteiros.desktop").isFile());
}

}  // namespace
}  // namespace tavelo
