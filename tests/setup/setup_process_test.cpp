// The installer as a real process on the offscreen platform, its message
// boxes written to a log and answered with their default button, in a
// temporary home, data folder and system folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

#include "tests/setup/setup_fixture.h"

namespace tavelo::test {
namespace {

// One logged box: title, style and text, as the message-box log writes them.
QString caixa(const QString& titulo, int estilo, const QString& texto) {
  return titulo + '\t' + QString::number(estilo) + '\t' + texto + '\n';
}

QString textoDoErro(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

struct Ausencia {
  const char* nome;
  QStringList (*prepara)(SetupFixture&);  // settings of the run
  QString (*mensagem)(const SetupFixture&);
};

class SetupEnds : public ::testing::TestWithParam<Ausencia> {};

TEST_P(SetupEnds, WithItsMessageAndNothingCopied) {
  SetupFixture f;
  const QStringList ambiente = GetParam().prepara(f);
  const QStringList antes = SetupFixture::arvore(f.sistema());

  EXPECT_EQ(f.executaSetup(ambiente), 1) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), GetParam().mensagem(f));
  EXPECT_EQ(SetupFixture::arvore(f.sistema()), antes);
  EXPECT_TRUE(SetupFixture::arvore(f.desktop()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(f.aplicativos()));
}

INSTANTIATE_TEST_SUITE_P(
    Setup, SetupEnds,
    ::testing::Values(
        Ausencia{"NoDisc", [](SetupFixture&) { return QStringList{"TAVELO_CD=-"}; },
                 [](const SetupFixture&) {
                   return caixa("", 16, QStringLiteral("O programa não está conseguindo ler o CD-ROM !!!"));
                 }},
        Ausencia{"NoLessonDatabase",
                 [](SetupFixture& f) {
                   QFile::remove(f.destino() + "/ruvo.mdb");
                   return QStringList{};
                 },
                 [](const SetupFixture&) {
                   return caixa(
                       QStringLiteral("Arquivos necessários para a instalação não encontrado"), 16,
                       QStringLiteral("Primeiro, instale e execute o CD-ROM \"Tavelo\". Depois execute "
                                      "este programa novamente, "));
                 }},
        Ausencia{"NoLunetraFolder",
                 [](SetupFixture& f) {
                   QDir().mkpath(f.raiz() + "/vazio");
                   return QStringList{"TAVELO_SETUP_DIR=" + f.raiz() + "/vazio/"};
                 },
                 [](const SetupFixture& f) {
                   return caixa("", 0,
                                QStringLiteral("Não existe a subpasta \"Lunetra\" nesta pasta (") + f.raiz() +
                                    QStringLiteral("/vazio) !!!"));
                 }}),
    [](const ::testing::TestParamInfo<Ausencia>& info) { return std::string(info.param.nome); });

TEST(SetupProcess, FirstAndSecondInstall) {
  SetupFixture f;
  const QString d = f.destino();
  // An earlier installation, read-only as a disc copy leaves it.
  SetupFixture::grava(d + "/Arqs/leia.txt", "velho", 0444);
  SetupFixture::grava(d + "/Arqs/.oculto", "oculto velho", 0444);
  SetupFixture::grava(d + "/Arqs/meu.txt", "do professor", 0444);
  ::chmod(QFile::encodeName(d + "/Arqs").constData(), 0555);
  // The teacher's own launcher of that name stays.
  SetupFixture::grava(f.desktop() + "/tavelo-roteiros.desktop", "meu atalho");

  ASSERT_EQ(f.executaSetup(), 0) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), "");

  EXPECT_EQ(SetupFixture::le(d + "/Arqs/leia.txt"), "novo");
  EXPECT_EQ(SetupFixture::le(d + "/Arqs/.oculto"), "oculto novo");
  EXPECT_EQ(SetupFixture::le(d + "/DBZUDUDO/Jogos/jogo1.txt"), "jogo novo");
  EXPECT_EQ(SetupFixture::le(d + "/Arqs/meu.txt"), "do professor");
  for (const char* p : {"/Arqs", "/Arqs/meu.txt"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(SetupFixture::modo(d + p) & S_IWUSR);
  }
  EXPECT_EQ(SetupFixture::le(d + "/ruvo.mdb"), "banco");

  EXPECT_EQ(SetupFixture::le(f.desktop() + "/tavelo-roteiros.desktop"), "meu atalho");
  EXPECT_EQ(SetupFixture::arvore(f.desktop()), QStringList{"tavelo-roteiros.desktop"});
  const QString lancador = f.aplicativos() + "/tavelo-roteiros.desktop";
  EXPECT_EQ(SetupFixture::le(lancador), atalhoRoteiros());
  EXPECT_TRUE(SetupFixture::modo(lancador) & S_IXUSR);
  EXPECT_EQ(SetupFixture::arvore(f.aplicativos()), QStringList{"tavelo-roteiros.desktop"});

  EXPECT_EQ(SetupFixture::le(d + "/Ruvo_MM/Fig/S/_/SOL.GIF"), "GIF89a sol");
  EXPECT_EQ(SetupFixture::le(d + "/Ruvo_MM/Fig/C/S/CASAS.GIF"), "GIF89a casas");
  EXPECT_EQ(SetupFixture::le(d + "/Ruvo_MM/Fig/B/BORBOLETA.GIF"), "GIF89a borboleta");
  const QStringList depoisDaPrimeira = SetupFixture::arvore(f.sistema());
  EXPECT_FALSE(depoisDaPrimeira.join(' ').contains(".tavelo-")) << "temporary files left behind";

  // Again over the first: made read-only, the figures and the launcher edited.
  ::chmod(QFile::encodeName(d + "/Arqs/leia.txt").constData(), 0444);
  SetupFixture::grava(d + "/Ruvo_MM/Fig/S/_/SOL.GIF", "sol do professor", 0444);
  SetupFixture::grava(lancador, "atalho editado");
  ASSERT_EQ(f.executaSetup(), 0) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), "");
  EXPECT_EQ(SetupFixture::arvore(f.sistema()), depoisDaPrimeira);
  EXPECT_EQ(SetupFixture::le(d + "/Arqs/leia.txt"), "novo");
  EXPECT_EQ(SetupFixture::le(d + "/Ruvo_MM/Fig/S/_/SOL.GIF"), "sol do professor");
  EXPECT_EQ(SetupFixture::le(lancador), "atalho editado");
}

TEST(SetupProcess, LinksInTheInstalledFolderAreNotFollowed) {
  SetupFixture f;
  const QString d = f.destino();
  const QString fora = f.raiz() + "/fora";
  SetupFixture::grava(fora + "/RUVO.MDB", "banco de fora", 0444);
  SetupFixture::grava(fora + "/segredo.txt", "segredo", 0444);
  QDir().mkpath(fora + "/pasta");
  QDir().mkpath(fora + "/figuras/_");
  ::chmod(QFile::encodeName(fora + "/pasta").constData(), 0555);
  // The companion installation's database as the demo links it, a folder, a
  // file and a figure bucket that lead outside.
  QFile::remove(d + "/ruvo.mdb");
  ASSERT_TRUE(QFile::link(fora + "/RUVO.MDB", d + "/ruvo.mdb"));
  ASSERT_TRUE(QFile::link(fora + "/pasta", d + "/Arqs"));
  QDir().mkpath(d + "/DBZUDUDO/Jogos");
  ASSERT_TRUE(QFile::link(fora + "/segredo.txt", d + "/DBZUDUDO/Jogos/jogo1.txt"));
  QDir().mkpath(d + "/Ruvo_MM/Fig");
  ASSERT_TRUE(QFile::link(fora + "/figuras", d + "/Ruvo_MM/Fig/S"));
  ASSERT_TRUE(QFile::link(fora + "/figuras", d + "/Extras"));
  SetupFixture::grava(f.origem() + "/LstArqs.cfg",
                      "\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF\r\n\\Extras\\_\\SOL.GIF\r\n");
  const QStringList antes = SetupFixture::arvore(fora);

  ASSERT_EQ(f.executaSetup(), 0) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), "");

  EXPECT_EQ(SetupFixture::arvore(fora), antes);
  EXPECT_EQ(SetupFixture::le(fora + "/RUVO.MDB"), "banco de fora");
  EXPECT_EQ(SetupFixture::modo(fora + "/RUVO.MDB"), 0444);
  EXPECT_EQ(SetupFixture::le(fora + "/segredo.txt"), "segredo");
  EXPECT_EQ(SetupFixture::modo(fora + "/segredo.txt"), 0444);
  EXPECT_EQ(SetupFixture::modo(fora + "/pasta"), 0555);

  // The database link is kept; the disc's folder and file replace their links.
  EXPECT_TRUE(QFileInfo(d + "/ruvo.mdb").isSymLink());
  EXPECT_FALSE(QFileInfo(d + "/Arqs").isSymLink());
  EXPECT_EQ(SetupFixture::le(d + "/Arqs/leia.txt"), "novo");
  EXPECT_FALSE(QFileInfo(d + "/DBZUDUDO/Jogos/jogo1.txt").isSymLink());
  EXPECT_EQ(SetupFixture::le(d + "/DBZUDUDO/Jogos/jogo1.txt"), "jogo novo");
  // The disc's bucket replaced its link and took the figure; a linked folder
  // that the disc lacks stays a link and gets nothing through it.
  EXPECT_FALSE(QFileInfo(d + "/Ruvo_MM/Fig/S").isSymLink());
  EXPECT_EQ(SetupFixture::le(d + "/Ruvo_MM/Fig/S/_/SOL.GIF"), "GIF89a sol");
  EXPECT_TRUE(QFileInfo(d + "/Extras").isSymLink());
}

TEST(SetupProcess, ListLinesWriteNothingOutsideTheSuiteFolder) {
  SetupFixture f;
  SetupFixture::grava(f.origem() + "/LstArqs.cfg",
                      "\\..\\SOL.GIF\r\n"
                      "\\Ruvo_MM\\..\\..\\..\\CASAS.GIF\r\n"
                      "/../../SOL.GIF\n"
                      "\\\\servidor\\SOL.GIF\r\n"
                      "C:\\SOL.GIF\r\n"
                      "..\\SOL.GIF\r\n"
                      "\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF\r\n");
  const QStringList raizAntes =
      QDir(f.raiz()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const QStringList sistemaAntes =
      QDir(f.sistema()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

  ASSERT_EQ(f.executaSetup(), 0) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), "");
  EXPECT_EQ(QDir(f.raiz()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), raizAntes);
  EXPECT_EQ(QDir(f.sistema()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            sistemaAntes);
  // Only the folder's own line was imported.
  EXPECT_EQ(SetupFixture::le(f.destino() + "/Ruvo_MM/Fig/S/_/SOL.GIF"), "GIF89a sol");
  EXPECT_EQ(SetupFixture::arvore(f.destino() + "/Ruvo_MM/Fig").filter(".GIF"), QStringList{"S/_/SOL.GIF"});
}

TEST(SetupProcess, ACopyErrorIsReportedAndTheInstallationGoesOn) {
  SetupFixture f;
  // A file where the disc has a folder: the copy cannot go on past it. The
  // bucket of one figure is there from before.
  SetupFixture::grava(f.destino() + "/Arqs", "um arquivo");
  QDir().mkpath(f.destino() + "/Ruvo_MM/Fig/C/S");

  ASSERT_EQ(f.executaSetup(), 0) << f.erros().toStdString();
  EXPECT_EQ(f.mensagens(), caixa("", 16,
                                 QStringLiteral("Erro ao copiar as pastas!!!\r\n") + f.destino() +
                                     "/Arqs\r\n" + textoDoErro(ENOTDIR)));
  EXPECT_EQ(SetupFixture::le(f.destino() + "/Arqs"), "um arquivo");
  // The next steps ran: launchers and figures (where their folders are).
  EXPECT_EQ(SetupFixture::le(f.aplicativos() + "/tavelo-roteiros.desktop"), atalhoRoteiros());
  EXPECT_EQ(SetupFixture::le(f.destino() + "/Ruvo_MM/Fig/C/S/CASAS.GIF"), "GIF89a casas");
  EXPECT_FALSE(QFileInfo::exists(f.destino() + "/Ruvo_MM/Fig/S/_/SOL.GIF"));
}

}  // namespace
}  // namespace tavelo::test
