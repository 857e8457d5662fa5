// The file picker on the offscreen platform: the folders its dialog offers and
// the answer for the file chosen in it.
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/schema/abertura.h"
#include "common/util/picker_answer.h"
#include "common/util/scoped_env.h"
#include "lumbra/instalacao_teste.h"
#include "quenda/seletor_arquivos.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"

namespace tavelo::quenda {
namespace {

using test::InstalacaoTeste;

TEST(Quenda, TheDialogOffersTheInstallationsFoldersThatExist) {
  const InstalacaoTeste inst;
  const Tavelo_Ruvo cfg = inst.configuracao();
  EXPECT_EQ(pastasDoSeletor(cfg),
            (QStringList{inst.emMidia("Fig"), inst.emMidia("Som"), inst.midia(), inst.pasta()}));
  QDir(inst.emMidia("Som")).removeRecursively();
  EXPECT_EQ(pastasDoSeletor(cfg), (QStringList{inst.emMidia("Fig"), inst.midia(), inst.pasta()}));
  EXPECT_TRUE(pastasDoSeletor(Tavelo_Ruvo()).isEmpty());
}

TEST(Quenda, TheFileChosenInTheDialogIsAnsweredWithItsCode) {
  const InstalacaoTeste inst;
  const Tavelo_Ruvo cfg = inst.configuracao();
  const media::CodigosMidia codigos = *media::leCodigos(cfg);
  struct Caso {
    QString arquivo;
    QString resposta;
  };
  const QList<Caso> casos = {
      {"Fig/b/_/bola.gif", inst.emMidia("Fig/b/_/bola.GIF") + "\t9001"},
      {"Fig/b/_/bola.bmp", inst.emMidia("Fig/b/_/bola.BMP") + "\t9001"},
      {"Fig/c/_/casa.GIF", inst.emMidia("Fig/c/_/casa.GIF") + "\t0"},
      {"Som/s/sino.WAV", inst.emMidia("Som/s/sino.WAV") + "\t9102"},
      {"Som/l/leia.txt", inst.emMidia("Som/l/leia.TXT") + "\t0"},
  };
  for (const Caso& c : casos) {
    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    preparaDialogo(dialogo, pastasDoSeletor(cfg));
    EXPECT_EQ(dialogo.directory().absolutePath(), inst.emMidia("Fig"));
    dialogo.selectNameFilter(QStringLiteral("Todos os arquivos (*)"));
    dialogo.setDirectory(QFileInfo(inst.emMidia(c.arquivo)).path());
    dialogo.selectFile(QFileInfo(c.arquivo).fileName());
    // The dialog is shown and accepted as a person would press Enter on the file.
    QTimer::singleShot(0, &dialogo, &QDialog::accept);
    ASSERT_EQ(dialogo.exec(), QDialog::Accepted) << c.arquivo.toStdString();
    ASSERT_EQ(dialogo.selectedFiles().size(), 1);
    EXPECT_EQ(respostaDoArquivo(dialogo.selectedFiles().first(), codigos), c.resposta);
  }
}

// Where the dialog goes on a 1280x1000 free area: beside its caller, on the
// first side with room (right, left, below, above), within the screen and
// shrunk to it; over the caller only when no side has room.
TEST(Quenda, TheDialogGoesBesideItsCallerWithinTheScreen) {
  const QRect tela(0, 24, 1280, 1000);
  const QSize dialogo(600, 420);
  const struct {
    const char* nome;
    QRect chamador;
    QSize tamanho;
    QRect lugar;
  } casos[] = {
      {"right of a caller at the left", {20, 40, 500, 400}, dialogo, {520, 40, 600, 420}},
      {"left of a caller at the right", {700, 100, 560, 500}, dialogo, {100, 100, 600, 420}},
      {"below a wide caller", {0, 24, 1280, 500}, dialogo, {0, 524, 600, 420}},
      {"above a wide caller at the bottom", {0, 600, 1280, 424}, dialogo, {0, 180, 600, 420}},
      {"kept on the screen beside a low caller", {20, 900, 500, 100}, dialogo, {520, 604, 600, 420}},
      {"over a caller that fills the screen", {0, 24, 1280, 1000}, dialogo, {680, 24, 600, 420}},
      {"shrunk to the screen", {20, 40, 500, 400}, {2000, 1400}, {0, 24, 1280, 1000}},
      {"centred without a caller", {}, dialogo, {339, 313, 600, 420}},
  };
  for (const auto& c : casos) {
    const QRect lugar = seletor::lugarAoLado(c.chamador, c.tamanho, tela);
    EXPECT_EQ(lugar, c.lugar) << c.nome;
    EXPECT_TRUE(tela.contains(lugar)) << c.nome;
  }
}

// On a Wayland desktop with its X server, the tools run on X11, where their
// answer outlives them; a platform asked for, or no X server, is left alone.
TEST(Quenda, TheToolsPreferXWayland) {
  const struct {
    const char* plataforma;
    const char* wayland;
    const char* display;
    const char* depois;
  } casos[] = {
      {nullptr, "wayland-0", ":0", "xcb"},
      {nullptr, "wayland-0", nullptr, nullptr},
      {nullptr, nullptr, ":0", nullptr},
      {"wayland", "wayland-0", ":0", "wayland"},
  };
  for (const auto& c : casos) {
    const auto poe = [](const char* nome, const char* valor) {
      if (valor)
        qputenv(nome, valor);
      else
        qunsetenv(nome);
    };
    const test::ScopedEnv p("QT_QPA_PLATFORM", ""), w("WAYLAND_DISPLAY", ""), d("DISPLAY", "");
    poe("QT_QPA_PLATFORM", c.plataforma);
    poe("WAYLAND_DISPLAY", c.wayland);
    poe("DISPLAY", c.display);
    seletor::preferX11();
    EXPECT_EQ(qEnvironmentVariable("QT_QPA_PLATFORM"), QString::fromLatin1(c.depois))
        << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
  }
}

// The codes as the file is chosen: a read that fails gives no answer and says
// why (never a code of 0 for a figure that has one); read again, they answer.
TEST(Quenda, CodesThatCannotBeReadGiveNoAnswerAndSaySo) {
  const InstalacaoTeste inst;
  test::RecordingMessageBoxes caixas;
  BD bd;
  ASSERT_TRUE(schema::abreBanco(bd, schema::Banco::Aulas, inst.pasta() + QStringLiteral("/RUVO.MDB"),
                                SourceMode::ReadOnly));
  const auto le = [&bd] { return media::leCodigos(bd); };
  const QString bola = inst.emMidia("Fig/b/_/bola.gif");
  {
    test::TableFaults ocupado(bd.Source());
    ocupado.failRead(QStringLiteral("FI_Figuras"));
    EXPECT_EQ(respostaLida(bola, le), std::nullopt);
  }
  ASSERT_EQ(caixas.prompts().size(), 1);
  EXPECT_TRUE(caixas.prompts()[0].startsWith(QStringLiteral("Não foi possível ler o banco de dados")));
  EXPECT_EQ(respostaLida(bola, le), std::optional<QString>(inst.emMidia("Fig/b/_/bola.GIF") + "\t9001"));
}

}  // namespace
}  // namespace tavelo::quenda
