// The drawing editor's demo content in a fresh installation: lesson 9101 loads
// with its objects, stamps and picture, casa.vdx holds the same drawing, and
// the shapes' pictures are where the figure lookup finds them.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/config/tavelo_ruvo.h"
#include "common/util/paths.h"
#include "common/util/util_texto.h"
#include "demo/instalacao.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/texto_desenho.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {
namespace {

TEST(DemoDesenho, TheHouseLoadsFromTheDatabaseAndFromItsFileAlike) {
  QTemporaryDir dir;
  qputenv("TAVELO_SYSDIR", QDir(dir.path()).filePath("sistema").toUtf8());
  RecordingMessageBoxes caixas;
  QString cfg, erro;
  ASSERT_TRUE(
      demo::instala({QDir(dir.path()).filePath("dados"), QDir(dir.path()).filePath("bin")}, &cfg, &erro))
      << erro.toStdString();
  Tavelo_Ruvo config(Tavelo_Ruvo::Options::forDrawingEditor());
  ASSERT_TRUE(config.Init(cfg, QStringLiteral("\\CADASTROS.MDB")));

  drawing::Desenho banco;
  drawing::BancosDesenho bancos(config);
  ASSERT_TRUE(bancos.Abre_Bancos(banco));
  float codigo = 9101;
  drawing::Carrega_Aula(codigo, banco, bancos);
  ASSERT_EQ(drawing::limite(banco.Objetos), 7);
  EXPECT_EQ(drawing::limite(banco.Carimbos), 3);
  EXPECT_EQ(drawing::limite(banco.Icones), 1);
  EXPECT_EQ(banco.Atividade, 2);

  drawing::Desenho arquivo;
  drawing::Le_Texto_Desenho(utilTexto().LeArquivo(QDir(dir.path()).filePath("dados/casa.vdx")), arquivo);
  ASSERT_EQ(drawing::limite(arquivo.Objetos), 7);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(arquivo.Objetos[i].TP_Cod, banco.Objetos[i].TP_Cod) << i;
    EXPECT_EQ(arquivo.Objetos[i].CR_Rgb, banco.Objetos[i].CR_Rgb) << i;
    EXPECT_EQ(arquivo.Objetos[i].OB_X2, banco.Objetos[i].OB_X2) << i;
    EXPECT_EQ(arquivo.Objetos[i].OB_Detalhe, banco.Objetos[i].OB_Detalhe) << i;
  }
  EXPECT_EQ(arquivo.cabecalho.DS_Texto, banco.cabecalho.DS_Texto);
  EXPECT_EQ(arquivo.cabecalho.CR_Rgb, banco.cabecalho.CR_Rgb);

  const QString fig = config.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\");
  for (const char* nome : {"TRIAN00C", "TRIAN03D", "TRIAN14E", "PARAL05B", "PARAL12C"})
    EXPECT_FALSE(config.Nome_Fig(QString::fromLatin1(nome), fig).isEmpty()) << nome;
  EXPECT_TRUE(caixas.shown().isEmpty());
  qunsetenv("TAVELO_SYSDIR");
}

// The demo's figures are drawn on a transparent background, so a stamp laid
// over the scene covers only its own shape; the logo holds its whole name.
TEST(DemoDesenho, StampsAndTheLogoAreFiguresOnATransparentBackground) {
  QTemporaryDir dir;
  qputenv("TAVELO_SYSDIR", QDir(dir.path()).filePath("sistema").toUtf8());
  RecordingMessageBoxes caixas;
  QString cfg, erro;
  ASSERT_TRUE(
      demo::instala({QDir(dir.path()).filePath("dados"), QDir(dir.path()).filePath("bin")}, &cfg, &erro))
      << erro.toStdString();
  Tavelo_Ruvo config(Tavelo_Ruvo::Options::forDrawingEditor());
  ASSERT_TRUE(config.Init(cfg, QStringLiteral("\\CADASTROS.MDB")));
  const QString fig = config.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\");
  for (const char* nome : {"flor", "arvore", "estrela", "premio", "tavelo"}) {
    SCOPED_TRACE(nome);
    const QImage img(nativePath(config.Nome_Fig(QString::fromLatin1(nome), fig)));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "the corner shows what lies behind";
    EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
    int opacos = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) == 255;
    EXPECT_GT(opacos, img.width() * img.height() / 20) << "the figure itself is drawn";
  }
  // No pixel of the logo's name touches its right edge: the name is whole.
  const QImage logo(nativePath(config.Nome_Fig(QStringLiteral("tavelo"), fig)));
  for (int y = 0; y < logo.height(); ++y) EXPECT_EQ(qAlpha(logo.pixel(logo.width() - 1, y)), 0) << y;
  qunsetenv("TAVELO_SYSDIR");
}

}  // namespace
}  // namespace tavelo::test
