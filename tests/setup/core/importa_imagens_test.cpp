// The figure import in-process: the list's lines, where a figure is looked
// for, and the disc prompt answered through the message-box double.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/util/msgbox.h"
#include "setup/core/importa_imagens.h"
#include "tests/common/util/scoped_env.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/recording_msgbox.h"

namespace tavelo::setup {
namespace {

using test::RecordingMessageBoxes;
using test::ScopedEnv;
using test::SetupFixture;

struct CasoLinha {
  const char* linha;
  QStringList destino;  // empty: the line is skipped
  const char* nome;
};

class ListLine : public ::testing::TestWithParam<CasoLinha> {};

TEST_P(ListLine, GivesTargetAndFigureName) {
  const CasoLinha& c = GetParam();
  const std::optional<LinhaFigura> l = leLinhaFigura(QString::fromUtf8(c.linha));
  if (c.destino.isEmpty()) {
    EXPECT_FALSE(l.has_value()) << l->destino.join('|').toStdString();
    return;
  }
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->destino, c.destino);
  EXPECT_EQ(l->nome, QString::fromUtf8(c.nome));
}

INSTANTIATE_TEST_SUITE_P(
    Import, ListLine,
    ::testing::Values(
        CasoLinha{"\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF", {"Ruvo_MM", "Fig", "S", "_", "SOL.GIF"}, "SOL"},
        CasoLinha{"\\Arqs\\foto-2.gif", {"Arqs", "foto-2.gif"}, "FOTO-2"},
        CasoLinha{"\\Arqs\\mapa.bmp", {"Arqs", "mapa.bmp"}, "MAPA.BMP"},
        // Forms the disc's tools may write: forward separators, no leading one, blanks at the end.
        CasoLinha{"/Ruvo_MM/Fig/S/_/SOL.GIF", {"Ruvo_MM", "Fig", "S", "_", "SOL.GIF"}, "SOL"},
        CasoLinha{"Arqs\\SOL.GIF", {"Arqs", "SOL.GIF"}, "SOL"},
        CasoLinha{"\\Arqs\\.\\SOL.GIF  ", {"Arqs", "SOL.GIF"}, "SOL"},
        // Nothing to copy, or a way out of the suite folder.
        CasoLinha{"", {}, ""}, CasoLinha{"\\Arqs\\", {}, ""}, CasoLinha{"\\Arqs\\.", {}, ""},
        CasoLinha{"\\..\\SOL.GIF", {}, ""}, CasoLinha{"\\Arqs\\..\\..\\SOL.GIF", {}, ""},
        CasoLinha{"..", {}, ""}, CasoLinha{"C:\\SOL.GIF", {}, ""}, CasoLinha{"\\\\servidor\\SOL.GIF", {}, ""},
        CasoLinha{"//servidor/SOL.GIF", {}, ""}));

TEST(Import, ListLinesEndInCrLfOrLf) {
  EXPECT_EQ(linhasDaLista("\\A.GIF\r\n\\B.GIF\n\\C.GIF"), (QStringList{"\\A.GIF", "\\B.GIF", "\\C.GIF"}));
  EXPECT_FALSE(
      leLinhaFigura(QStringLiteral("\\Arqs\\") + QChar(0) + QStringLiteral("..\\SOL.GIF")).has_value());
}

// A disc's figure folder and an installed suite folder, with the figures each test places.
class FigurePlace : public ::testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(f.destino() + "/Ruvo_MM/Fig"); }
  QString base() const { return f.companheiro() + "/ruvo_mm\\fig\\"; }
  QString destinoTexto() const { return f.sistema() + "\\Tavelo2001"; }
  QString caminho(const QString& nome) const {
    return ImportacaoFiguras(destinoTexto(), QString()).Caminho_Figura_Destino(nome, base());
  }
  SetupFixture f;
};

TEST_F(FigurePlace, FollowsTheBucketRule) {
  SetupFixture::grava(f.companheiro() + "/ruvo_mm/fig/a/e/abcdefgh.gif", "8");
  SetupFixture::grava(f.companheiro() + "/ruvo_mm/fig/abcdefghi.gif", "9");
  SetupFixture::grava(f.companheiro() + "/ruvo_mm/fig/p/_/pato.bmp", "bmp");
  const struct {
    const char* nome;
    QString esperado;
  } casos[] = {
      {"SOL", base() + "S\\_\\SOL.GIF"},            // 3 letters: the "_" bucket
      {"SOL-2", base() + "S\\_\\SOL.GIF"},          // cut before "-"
      {"CASAS", base() + "C\\S\\CASAS.GIF"},        // the fifth letter's bucket
      {"ABCDEFGH", base() + "A\\E\\ABCDEFGH.GIF"},  // 8 letters still use it
      {"ABCDEFGHI", base() + "ABCDEFGHI.GIF"},      // 9 letters do not
      {"PATO", base() + "P\\_\\PATO.BMP"},          // ".BMP" when there is no ".GIF"
      {"NADA", ""},
      {"", ""},
      {"PATO.BMP", ""},  // a dotted name is looked for nowhere
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(caminho(c.nome), c.esperado);
  }
}

// Files beside the running installer, one named like a dotted name and one like
// a bare name the disc lacks: neither is looked up nor copied.
TEST_F(FigurePlace, NothingIsLookedUpOrCopiedFromWhereTheInstallerRuns) {
  ScopedEnv cd("TAVELO_CD", f.companheiro().toUtf8());
  const QString aqui = f.raiz() + "/aqui";
  SetupFixture::grava(aqui + "/pato.bmp", "de fora");
  SetupFixture::grava(aqui + "/NOTAS", "de fora");
  SetupFixture::grava(f.companheiro() + "/ruvo_mm/fig/p/_/pato.bmp", "bmp");
  QDir().mkpath(f.destino() + "/Arqs");
  const QString lista = f.raiz() + "/lista.cfg";
  SetupFixture::grava(lista, "\\Arqs\\pato.bmp\r\n\\Arqs\\notas\r\n");
  const QString antes = QDir::currentPath();
  QDir::setCurrent(aqui);
  EXPECT_EQ(caminho("PATO.BMP"), "");
  EXPECT_EQ(caminho("NOTAS"), "");
  ImportacaoFiguras(destinoTexto(), lista).Importa_Imagens();
  QDir::setCurrent(antes);
  EXPECT_EQ(SetupFixture::arvore(f.destino() + "/Arqs"), QStringList{});
}

TEST_F(FigurePlace, TheInstalledCopyComesFirst) {
  SetupFixture::grava(f.destino() + "/Ruvo_MM/Fig/S/_/SOL.GIF", "instalado");
  SetupFixture::grava(f.destino() + "/Ruvo_MM/Fig/A/ABCDEFGHI.GIF", "longo instalado");
  SetupFixture::grava(f.companheiro() + "/ruvo_mm/fig/abcdefghi.gif", "9");
  EXPECT_EQ(caminho("SOL"), destinoTexto() + "\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF");
  // A long name's installed copy sits in its first letter's folder.
  EXPECT_EQ(caminho("ABCDEFGHI"), destinoTexto() + "\\Ruvo_MM\\Fig\\A\\\\ABCDEFGHI.GIF");
  // Reached through a link it does not count.
  QDir(f.destino() + "/Ruvo_MM/Fig").rename("S", "S-real");
  ASSERT_TRUE(QFile::link(f.destino() + "/Ruvo_MM/Fig/S-real", f.destino() + "/Ruvo_MM/Fig/S"));
  EXPECT_EQ(caminho("SOL"), base() + "S\\_\\SOL.GIF");
}

// The disc prompt: the companion disc is recognised by its ruvo_cnf.txt.
class DiscPrompt : public ::testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(f.destino() + "/Ruvo_MM/Fig/S/_"); }
  void importa() {
    ImportacaoFiguras(f.sistema() + "\\Tavelo2001", f.origem() + "/LstArqs.cfg").Importa_Imagens();
  }
  bool importou() const { return QFileInfo::exists(f.destino() + "/Ruvo_MM/Fig/S/_/SOL.GIF"); }
  static void confere(const test::ShownBox& b) {
    EXPECT_EQ(b.prompt,
              QStringLiteral("Insira o CD-ROM \"Tavelo\" \r\nPara você ter acesso à este aplicativo"));
    EXPECT_EQ(b.title, QStringLiteral("CD-ROM NÃO ENCONTRADO"));
    EXPECT_EQ(b.style, vbInformation | vbOKCancel);
  }
  SetupFixture f;
};

TEST_F(DiscPrompt, NoPromptWithTheCompanionDiscIn) {
  ScopedEnv cd("TAVELO_CD", f.companheiro().toUtf8());
  RecordingMessageBoxes caixas;
  importa();
  EXPECT_TRUE(caixas.shown().isEmpty());
  EXPECT_TRUE(importou());
}

TEST_F(DiscPrompt, OkAsksAgainUntilTheDiscIsIn) {
  ScopedEnv cd("TAVELO_CD", f.disco().toUtf8());  // the installation disc is still in
  RecordingMessageBoxes caixas;
  caixas.setNextAnswer(vbOK);
  caixas.setNextAnswer(vbOK);
  caixas.setNextAnswer(vbOK);
  // The teacher changes discs while the third box is up.
  MessageBoxHandler gravador = setMessageBoxHandler({});
  setMessageBoxHandler([&](const QString& p, int s, const QString& t) {
    const int resposta = gravador(p, s, t);
    if (caixas.shown().size() == 3) qputenv("TAVELO_CD", f.companheiro().toUtf8());
    return resposta;
  });
  importa();
  setMessageBoxHandler(gravador);
  ASSERT_EQ(caixas.shown().size(), 3);
  for (const test::ShownBox& b : caixas.shown()) confere(b);
  EXPECT_TRUE(importou());
}

TEST_F(DiscPrompt, CancelSkipsTheImportSilently) {
  ScopedEnv cd("TAVELO_CD", f.disco().toUtf8());
  RecordingMessageBoxes caixas;
  caixas.setNextAnswer(vbOK);
  caixas.setNextAnswer(vbCancel);
  importa();
  ASSERT_EQ(caixas.shown().size(), 2);
  confere(caixas.shown().last());
  EXPECT_FALSE(importou());
}

}  // namespace
}  // namespace tavelo::setup
