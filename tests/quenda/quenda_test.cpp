// The file picker on the offscreen platform: the folders its dialog offers and
// the answer for the file chosen in it.
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "lumbra/instalacao_teste.h"
#include "quenda/seletor_arquivos.h"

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
  const midia::CodigosMidia codigos = midia::leCodigos(cfg);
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

}  // namespace
}  // namespace tavelo::quenda
