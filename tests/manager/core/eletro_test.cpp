// The EEG files of research recordings: the recording's names from EL, the
// control file's two forms, the marks file's first line, the list of script
// runs, and when a recording starts and ends along a script walk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

QString lerArquivo(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString();
}

const QString kInicio = QStringLiteral(
    "COMANDO:INICIALIZA\r\nNOME_ARQUIVO:%1\r\nNOME:DDD\r\nSOBRENOME:\r\nSEXO:\r\nDOUTOR:Tavelo\r\nIDADE:"
    "\r\n");
const QString kFim = QStringLiteral("COMANDO:FINALIZA\r\n");

struct ElCase {
  const char* valor;
  const char* prefixo;
  int contador;
};

class ElOption : public ::testing::TestWithParam<ElCase> {};

TEST_P(ElOption, PrefixAndCounter) {
  ManagerOnFixture m(QStringLiteral("/EL:") + QString::fromUtf8(GetParam().valor));
  ASSERT_TRUE(m.opened);
  EXPECT_TRUE(m.core->state().EletroLigado);
  EXPECT_EQ(m.core->state().PrefixoMarcas, QString::fromUtf8(GetParam().prefixo));
  EXPECT_EQ(m.core->state().ContadorMarcas, GetParam().contador);
  EXPECT_EQ(m.core->state().DirMarcas, m.in.marcasDir);
}

INSTANTIATE_TEST_SUITE_P(Values, ElOption,
                         ::testing::Values(ElCase{"5,ab ,0", "b05", 1}, ElCase{"12,M,3", "M12", 3},
                                           ElCase{"7", "07", 1}, ElCase{"", "00", 1},
                                           ElCase{"x,y,z", "y00", 1}, ElCase{"123,abc,9", "c123", 9}));

class EletroWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.opened);
    QFile old(m.in.eletroDir + "/Roteiros.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    // The set-up deletes the list left by an earlier run.
    m.core->eletro().Configura(QStringLiteral("5,ab ,0"));
    EXPECT_FALSE(QFile::exists(m.in.eletroDir + "/Roteiros.txt"));
  }
  QString controle() { return lerArquivo(m.in.winmapDir + "/controle.txt"); }
  ManagerOnFixture m{QStringLiteral("/ALU:12 /CLASSE:3")};
};

// Two scripts, each left by next past its end: two recordings, two marks
// files, the list with its leading empty line, the control file ended.
TEST_F(EletroWalk, TwoScriptsTwoRecordings) {
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  EXPECT_EQ(controle(), kInicio.arg("b051"));
  const QString marcas = lerArquivo(m.in.marcasDir + "/b051.mar");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d   55\\r\\n$"))
                  .match(marcas)
                  .hasMatch())
      << marcas.toStdString();
  // The player is started with this recording's marks file.
  ASSERT_EQ(m.runs.calls.size(), 1);
  EXPECT_TRUE(m.runs.calls[0].arguments.contains(QStringLiteral("/AM:") + m.in.marcasDir +
                                                 QStringLiteral("\\b051.mar")))
      << m.runs.calls[0].arguments.join(' ').toStdString();
  for (int i = 0; i < 3; ++i) m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0"));
  EXPECT_EQ(controle(), kFim);
  EXPECT_EQ(m.core->state().ContadorMarcas, 2);

  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  EXPECT_EQ(controle(), kInicio.arg("b052"));
  EXPECT_TRUE(QFile::exists(m.in.marcasDir + "/b052.mar"));
  m.message(MSG_PROXIMA, QStringLiteral("2,A;;;0"));
  EXPECT_EQ(controle(), kFim);
  EXPECT_EQ(lerArquivo(m.in.eletroDir + "/Roteiros.txt"),
            QStringLiteral("\r\nTres aulas\tb051\r\nAntes\tb052"));
  EXPECT_EQ(m.logRows().size(), 2);
}

// Previous before the first lesson does not end the recording; the next
// script's start ends it before its own, so its marks file stays as it is.
TEST_F(EletroWalk, PreviousBeforeTheFirstLessonLeavesItStarted) {
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  m.message(MSG_ANTERIOR, QStringLiteral("1,A;;;0"));
  EXPECT_EQ(controle(), kInicio.arg("b051"));
  EXPECT_EQ(m.core->state().ContadorMarcas, 1);
  QFile marcas(m.in.marcasDir + "/b051.mar");
  ASSERT_TRUE(marcas.open(QIODevice::Append));
  marcas.write("10:00:00.000      21\r\n");
  marcas.close();
  const QString antes = lerArquivo(m.in.marcasDir + "/b051.mar");
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  EXPECT_EQ(controle(), kInicio.arg("b052"));
  EXPECT_EQ(lerArquivo(m.in.marcasDir + "/b051.mar"), antes);
  EXPECT_EQ(lerArquivo(m.in.eletroDir + "/Roteiros.txt"),
            QStringLiteral("\r\nTres aulas\tb051\r\nAntes\tb052"));
}

// Every end message ends the recording and counts, even twice in a row; a
// script that is not found still starts its recording.
TEST_F(EletroWalk, EndMessagesCountAndMissingScriptsRecord) {
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  m.message(MSG_ENCERRA, QStringLiteral("1,A;;;0"));
  m.message(MSG_ENCERRA, QString());
  EXPECT_EQ(m.core->state().ContadorMarcas, 3);
  EXPECT_EQ(controle(), kFim);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("77"));
  EXPECT_EQ(controle(), kInicio.arg("b053"));
  EXPECT_TRUE(QFile::exists(m.in.marcasDir + "/b053.mar"));
  // Next with the script's cursor lost ends it.
  m.message(MSG_PROXIMA, QString());
  EXPECT_EQ(controle(), kFim);
  EXPECT_EQ(m.core->state().ContadorMarcas, 4);
}

// A player already running gets each recording's marks file with 2129 before
// its lesson, the first recording's included: the window just found is told,
// not the one kept from an earlier launch (none before the first).
TEST_F(EletroWalk, ARunningPlayerGetsTheMarksFile) {
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
  m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("39"));
  ASSERT_EQ(player.received.size(), 4);
  const quint32 codes[] = {MSG_ARQ_MARCAS, MSG_TEXTO_AULA, MSG_ARQ_MARCAS, MSG_TEXTO_AULA};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(player.received[i].code, codes[i]) << i;
  EXPECT_EQ(player.received[0].text, QStringLiteral(" /AM:") + m.in.marcasDir + QStringLiteral("\\b051.mar"));
  EXPECT_EQ(player.received[2].text, QStringLiteral(" /AM:") + m.in.marcasDir + QStringLiteral("\\b052.mar"));
  EXPECT_TRUE(m.runs.calls.isEmpty()) << "the running player was started again";
}

// Folders that are not set are missing folders: nothing at the root; without
// the mapping program's folder a recording cannot start.
TEST(EletroFolders, EmptySettingsWriteNothing) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  const QString cfg = m.dir.filePath(QStringLiteral("sem_pastas.txt"));
  QFile f(cfg);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%1\r\nDIR_WINMAP=%2\r\n")
              .arg(m.in.dataDir, m.in.winmapDir)
              .toUtf8());
  f.close();
  ASSERT_TRUE(m.core->Cfg().Init(cfg, QStringLiteral("\\CADASTROS.MDB")));
  m.core->eletro().Configura(QStringLiteral("1,x,1"));
  EXPECT_TRUE(m.core->eletro().IniciaEletro(QStringLiteral("x011"), QStringLiteral("DDD")));
  EXPECT_TRUE(m.core->eletro().NovoArquivoMarcas().isEmpty());
  m.core->eletro().AnotaRoteiro(QStringLiteral("Tres aulas"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/x011.mar")));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/Roteiros.txt")));
  QDir(m.in.winmapDir).removeRecursively();
  EXPECT_FALSE(m.core->eletro().IniciaEletro(QStringLiteral("x011"), QStringLiteral("DDD")));
  EXPECT_EQ(m.core->eletro().mensagemPastaAusente(),
            QStringLiteral("Unidade '") + m.in.winmapDir +
                QStringLiteral("' não encontrada!\r\nEste programa será fechado."));
}

}  // namespace
}  // namespace tavelo::manager::test
