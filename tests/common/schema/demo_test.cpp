// The fresh installation laid out in a temporary folder: the configuration
// object loads its file, the databases open through the database object, the
// demo script's lessons are there with their figures and sounds found by the
// media lookup, and a second run changes nothing but the programs' folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/util/paths.h"
#include "common/util/util_texto.h"
#include "demo/catalogo.h"
#include "demo/figuras.h"
#include "demo/instalacao.h"
#include "demo/midia.h"
#include "demo_fixture.h"
#include "manager/core/manager_core.h"

namespace demo = tavelo::demo;

namespace {

using tavelo::test::DemoTeste;

// cfg_ must be the RUVO_CNF.TXT of the data folder. Once loaded, RUVO_EXE must equal the cleaned
// programs folder, and every data key must equal the cleaned data folder.
TEST_F(DemoTeste, ConfiguracaoCarregaComAsPastasDestaMaquina) {
  EXPECT_EQ(QDir::cleanPath(cfg_), QDir::cleanPath(dados("RUVO_CNF.TXT")));
  tavelo::Tavelo_Ruvo cfg(tavelo::Tavelo_Ruvo::Options::forManager());
  ASSERT_TRUE(cfg.Init(cfg_, "\\CADASTROS.MDB"));
  EXPECT_EQ(cfg.Config("RUVO_EXE"), QDir::cleanPath(instalacao_.pastaProgramas));
  for (const char* chave : {"RUVO_MDB", "RUVO_CAD", "RUVO_CFG", "DIRTAVELO"}) {
    EXPECT_EQ(cfg.Config(chave), QDir::cleanPath(instalacao_.pastaDados)) << chave;
  }
  // The suite's own way of building file paths reaches the files laid out.
  for (const QString& arquivo :
       {cfg.Config("RUVO_MDB") + "\\RUVO.MDB", cfg.Config("RUVO_CAD") + "\\Cadastros.mdb",
        cfg.Config("RUVO_MDB") + "\\Zudozir.MDB", cfg.Config("RUVO_CFG") + "\\ruvo.cfg"}) {
    EXPECT_TRUE(tavelo::utilTexto().ExisteArquivo(arquivo)) << arquivo.toStdString();
  }
  // The media and device folders must be set and must exist on disk, not merely be named.
  for (const char* chave : {"RUVO_MM", "DBZUDUDO", "DIR_ELETRO", "DIR_MARCAS", "DIR_WINMAP"}) {
    EXPECT_FALSE(cfg.Config(chave).isEmpty()) << chave;
    EXPECT_TRUE(QDir(cfg.Config(chave)).exists()) << chave;
  }
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(DemoTeste, RoteiroProntoComAulasDeAtencaoEMidiasPresentes) {
  tavelo::Tavelo_Ruvo cfg(tavelo::Tavelo_Ruvo::Options::forManager());
  ASSERT_TRUE(cfg.Init(cfg_));
  tavelo::BD bd;
  ASSERT_TRUE(bd.Source(cfg.Config("RUVO_MDB") + "\\RUVO.MDB"));
  // Record sets are opened under the names the programs use, and the Pesquisa calls below look
  // things up in them.
  ASSERT_TRUE(bd.Records_Set("Select * from RO_Roteiros where RO_Cod=9001 and RO_Pronta=True", "Rot"));
  ASSERT_EQ(bd.NumeroTotalDeRegistros("Rot"), 1);
  ASSERT_TRUE(bd.Records_Set("Select * from ROxAU Order By RO_Cod,ROAU_Seq", "ROxAU"));
  ASSERT_TRUE(bd.Records_Set("Select AU_Cod, Au_Nome, TA_Cod, JG_Cod from AU_Aulas", "Aulas"));
  ASSERT_TRUE(bd.Records_Set("Select TA_Cod,TA_Nome,EE_Cod,EX_Cod from TA_TiposAula", "Tipos"));
  ASSERT_TRUE(bd.Records_Set("Select  Fi_Cod,Fi_NomeArq from FI_Figuras", "RSFig"));
  ASSERT_TRUE(bd.Records_Set("Select  SO_Cod,SO_NomeArq from SO_Sons", "RSSom"));

  QList<int> aulas;
  // Moves ROxAU to the script's first row. Because the set is ordered by RO_Cod and ROAU_Seq, the
  // script's lessons follow one another, and the loop stops at the next script or at the end.
  bd.Pesquisa("RO_Cod=9001", "ROxAU");
  while (!bd.FimDeArquivo("ROxAU") && bd.Campo("RO_Cod", "ROxAU").toInt() == demo::kRoteiro) {
    aulas << bd.Campo("AU_Cod", "ROxAU").toInt();
    bd.MoveProximoRegistro("ROxAU");
  }
  ASSERT_EQ(aulas.size(), demo::roteiro(demo::kRoteiro)->aulas.size());

  for (int aula : aulas) {
    // With a field name, Pesquisa returns that field of the matching row as text. This chains
    // lesson to kind to kind name.
    const QString tipo = bd.Pesquisa(QStringLiteral("AU_Cod=%1").arg(aula), "Aulas", "TA_Cod");
    EXPECT_EQ(bd.Pesquisa("TA_Cod=" + tipo, "Tipos", "TA_Nome"), QStringLiteral("ATENÇÃO")) << aula;

    ASSERT_TRUE(bd.Records_Set(
        QStringLiteral("Select * from SP_SubPecas where AU_Cod=%1 order by SP_SeqPeca").arg(aula), "Pecas"));
    // Every lesson needs at least two pieces, and exactly one of them must be a target marked "@"
    // in SP_Opcao.
    EXPECT_GE(bd.NumeroTotalDeRegistros("Pecas"), 2) << aula;
    int alvos = 0;
    for (bd.MoveParaComecoDeArquivo("Pecas"); !bd.FimDeArquivo("Pecas"); bd.MoveProximoRegistro("Pecas")) {
      alvos += bd.Campo("SP_Opcao", "Pecas").toString() == "@";
      // Each piece's codes become file names, and the configuration's lookup must turn them into
      // paths. The figure must load as an image, and the sound must start with RIFF and be larger
      // than 1000 bytes.
      const QString fig =
          bd.Pesquisa("FI_Cod=" + bd.Campo("FI_Cod", "Pecas").toString(), "RSFig", "FI_NomeArq");
      const QString som =
          bd.Pesquisa("SO_Cod=" + bd.Campo("SO_Cod", "Pecas").toString(), "RSSom", "SO_NomeArq");
      const QString caminhoFig = cfg.N_Fig(fig);
      const QString caminhoSom = cfg.N_Som(som);
      ASSERT_FALSE(caminhoFig.isEmpty()) << fig.toStdString();
      ASSERT_FALSE(caminhoSom.isEmpty()) << som.toStdString();
      EXPECT_FALSE(QImage(tavelo::nativePath(caminhoFig)).isNull()) << fig.toStdString();
      QFile wav(tavelo::nativePath(caminhoSom));
      ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
      EXPECT_EQ(wav.read(4), "RIFF");
      EXPECT_GT(wav.size(), 1000);
    }
    EXPECT_EQ(alvos, 1) << aula;

    // Activity 1 with figures and sounds, and the interval as the kind's first option.
    ASSERT_TRUE(
        bd.Records_Set(QStringLiteral("Select * from SM_SubModos where AU_Cod=%1").arg(aula), "Modos"));
    // Reads the first row of each new set without moving the cursor.
    EXPECT_EQ(bd.Campo("AT_Cod", "Modos").toInt(), 1);
    EXPECT_EQ(bd.Campo("SM_Som", "Modos").toInt(), -1);
    ASSERT_TRUE(bd.Records_Set(
        QStringLiteral("Select CM_Seq, OA_Texto from OA_OpcoesDeAula, CM_ComplementosDeAula where "
                       "CM_ComplementosDeAula.CM_Cod=OA_OpcoesDeAula.CM_Cod and AU_Cod=%1")
            .arg(aula),
        "Op"));
    EXPECT_EQ(bd.Campo("CM_Seq", "Op").toInt(), 1);
    EXPECT_FALSE(bd.Campo("OA_Texto", "Op").toString().isEmpty());
  }

  // The demo pupil belongs to the demo class.
  tavelo::BD cad;
  ASSERT_TRUE(cad.Source(cfg.Config("RUVO_CAD") + "\\Cadastros.mdb"));
  // The membership table must hold exactly one row linking the demo pupil to the demo class.
  ASSERT_TRUE(cad.Records_Set(QStringLiteral("Select * From CLxAL where AL_Cod=%1 and CL_Cod=%2")
                                  .arg(demo::kAluno)
                                  .arg(demo::kClasse),
                              "Membro"));
  EXPECT_EQ(cad.NumeroTotalDeRegistros("Membro"), 1);
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

// The manager's manuals list (2118) and the selection of a game's manual find
// the demo's manual script, whose one lesson carries the game of its name.
TEST_F(DemoTeste, ManualDoJogoNaListaDosManuaisENaSelecaoDoJogo) {
  // The core reads its configuration from a "/cfg:" parameter. The manuals list must then be
  // exactly one CRLF-ended line, with the name, four empty fields and 9008 twice.
  tavelo::manager::ManagerCore core;
  core.LeParametros("/cfg:" + cfg_);
  ASSERT_TRUE(core.AbreBancoAulas());
  EXPECT_EQ(core.selection().ListaManuaisJogos().valor(),
            QStringLiteral("Manual do jogo da atenção\t\t\t\t\t9008\t9008\r\n"));
  ASSERT_FALSE(core.selection().SelecionaRoteiros("JOGO = 9008", "Manu BOTAO"));
  // Only the first two tab-separated fields, the script code and its name, are compared.
  EXPECT_EQ(core.selection().AulasRoteiroMidia("9008").valor().section('\t', 0, 1),
            QStringLiteral("9008\tManual do jogo da atenção"));
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

// Before the second run, a user setting is added, DIR_WINMAP is emptied, ruvo.cfg is rewritten,
// figure "bola" is deleted and the programs folder is moved. The run must keep the row counts, the
// user's value and the edited ruvo.cfg. It must replace RUVO_EXE once, refill DIR_WINMAP with the
// data folder's Winmap and lay "bola" out again.
TEST_F(DemoTeste, SegundaExecucaoDeixaUmCatalogoEGuardaOQueOUsuarioMudou) {
  const QMap<QString, int> antes = contagens();
  // The user's own settings, and a build moved elsewhere.
  const tavelo::UtilTexto& t = tavelo::utilTexto();
  ASSERT_TRUE(t.GravaArquivo(cfg_, t.PoeValor(t.LeArquivo(cfg_), "MM_ALT", "/midia/extra")));
  // An installation made before the EEG folders existed.
  ASSERT_TRUE(t.GravaArquivo(cfg_, t.PoeValor(t.LeArquivo(cfg_), "DIR_WINMAP", "")));
  ASSERT_TRUE(t.GravaArquivo(dados("ruvo.cfg"), "[RECOMPENSA]\r\nMAX: 3\r\n"));
  QFile::remove(demo::caminhoFigura(dados("Ruvo_MM"), "bola"));
  instalacao_.pastaProgramas = QDir(dir_.path()).filePath("outro/bin");

  QString cfg, erro;
  ASSERT_TRUE(demo::instala(instalacao_, &cfg, &erro)) << erro.toStdString();
  EXPECT_EQ(contagens(), antes);
  const QString texto = t.LeArquivo(cfg);
  EXPECT_EQ(t.PegaValor(texto, "MM_ALT"), "/midia/extra");
  EXPECT_EQ(t.PegaValor(texto, "RUVO_EXE"), QDir::cleanPath(instalacao_.pastaProgramas));
  EXPECT_EQ(t.PegaValor(texto, "DIR_WINMAP"), QDir::cleanPath(dados("Winmap")));
  EXPECT_EQ(texto.count("RUVO_EXE="), 1);
  EXPECT_EQ(t.LeArquivo(dados("ruvo.cfg")), "[RECOMPENSA]\r\nMAX: 3\r\n");
  EXPECT_TRUE(QFile::exists(demo::caminhoFigura(dados("Ruvo_MM"), "bola")));
}

// Every catalogue figure must have a drawing. An unknown name gives a null image from
// figuras::base and a null pointer from figura.
TEST(DemoMidia, CadaFiguraDoCatalogoEDesenhada) {
  for (const demo::Figura& f : demo::catalogo().figuras) {
    EXPECT_FALSE(f.desenho().isNull()) << f.nome.toStdString();
  }
  EXPECT_TRUE(demo::figuras::base("inexistente").isNull());
  EXPECT_EQ(demo::figura("inexistente"), nullptr);
  // Short names keep their bucket folder, longer ones stand in Fig itself.
  EXPECT_EQ(demo::caminhoFigura("/m", "bola"), "/m/Fig/b/_/bola.GIF");
  EXPECT_EQ(demo::caminhoFigura("/m", "estrela"), "/m/Fig/e/e/estrela.GIF");
  EXPECT_EQ(demo::caminhoFigura("/m", "abcdefghi"), "/m/Fig/abcdefghi.GIF");
}

TEST(DemoMidia, GifLidoDeVoltaTemAsMesmasCores) {
  QTemporaryDir dir;
  // Sizes that end the image data mid-byte and mid-block, and a drawn figure.
  QImage listras(37, 11, QImage::Format_RGB32);
  for (int y = 0; y < listras.height(); ++y) {
    for (int x = 0; x < listras.width(); ++x)
      listras.setPixel(x, y, x % 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  }
  for (const QImage& original : {listras, demo::figuras::base("estrela"), demo::figuras::base("bola")}) {
    // Each image goes into its own folder named by its width, so gravaGif has to create that
    // folder.
    const QString arquivo = dir.filePath(QStringLiteral("f%1/x.GIF").arg(original.width()));
    ASSERT_TRUE(demo::gravaGif(original, arquivo));
    const QImage lida = QImage(arquivo).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(lida.size(), original.size());
    // Every opaque pixel keeps its colour up to half the palette's step (51) on
    // each channel; a pixel at most half covered reads back transparent.
    const QImage argb = original.convertToFormat(QImage::Format_ARGB32);
    int longe = 0, transparentes = 0;
    for (int y = 0; y < argb.height(); ++y) {
      for (int x = 0; x < argb.width(); ++x) {
        const QRgb a = argb.pixel(x, y), b = lida.pixel(x, y);
        // A source pixel under half alpha must read back fully transparent. A fully opaque pixel
        // must read back opaque, within a squared distance of 3*26*26, which is 26 per channel.
        // Partly covered pixels at or above half alpha are not checked.
        if (qAlpha(a) < 128) {
          ++transparentes;
          longe += qAlpha(b) != 0;
        } else if (qAlpha(a) == 255) {
          const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
          longe += qAlpha(b) != 255 || dr * dr + dg * dg + db * db > 3 * 26 * 26;
        }
      }
    }
    EXPECT_EQ(longe, 0);
    // The drawn figures stand on a transparent background.
    if (original.hasAlphaChannel()) {
      EXPECT_GT(transparentes, 0);
    }
  }
}

TEST(DemoMidia, TomGeradoEUmWavValido) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("t/tom.WAV");
  // A 440 Hz tone of 250 milliseconds.
  ASSERT_TRUE(demo::gravaTom(arquivo, 440, 250));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  // A 44-byte header followed by 22050/4 = 5512 sample frames of 2 bytes each, 11068 bytes in all.
  ASSERT_EQ(b.size(), 44 + 22050 / 4 * 2);
  EXPECT_EQ(b.left(4), "RIFF");
  // These are the standard offsets of the WAVE header, with "WAVE" and "fmt " at 8 and the data
  // chunk at 36.
  EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(b.mid(36, 4), "data");
}

}  // namespace
