// The start-up without windows: the configuration found or written, the
// pupils' database found, made, copied off a read-only medium and given its
// generic class and pupil, the class named on the command line, the level's
// block files and the allowed-scripts list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "blocks/core/blocks_core.h"
#include "common/db/login_check.h"
#include "common/schema/schema.h"
#include "common/transport/cod_mensagem.h"
#include "support/recording_msgbox.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::FakePrograms;

// Fixture for start-up runs without windows. inst lays out a temporary installation, boxes records
// each message box and supplies queued answers, programs fakes the running windows and host
// records that the program ended. host and programs are declared before core, so they are built
// before core takes them in its constructor.
class StartUp : public ::testing::Test {
 protected:
  // The state that core's calls fill in, which the tests read and change directly.
  mDravin& st() { return core.estado(); }
  // Each row comes back as its columns joined by tabs, which is what the "9999\tGenérica…" checks
  // compare against.
  QStringList rows(const QString& file, const QString& sql) { return manager::test::queryRows(file, sql); }
  // Each shown box as "title: prompt", joined by " | ", so a failing check prints every box.
  QString prompts() const {
    QStringList l;
    for (const auto& b : boxes.shown()) l << b.title + ": " + b.prompt;
    return l.join(" | ");
  }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  FakePrograms programs;
  NoHost host;
  BlocksCore core{host, programs};
};

TEST_F(StartUp, GivenConfigurationLevelAndClassItems) {
  // The empty /ESCOLA: is accepted. /CLASSE:12.5 gives class 12, because the fraction is dropped.
  ASSERT_TRUE(core.LeParametros("/CD /NIVEL:i2 /ESCOLA: /CLASSE:12.5 /NOMECLASSE:Turma /CFG:" + inst.cfg()));
  EXPECT_EQ(st().ArqConfig, inst.cfg());
  EXPECT_EQ(core.Configuracao().Config("DIRTAVELO"), inst.dados());
  EXPECT_EQ(st().Nivel, "i2");
  EXPECT_EQ(st().NomeNivel, "Infantil II");
  EXPECT_TRUE(st().MultiUsuario);
  EXPECT_EQ(st().CodClasse, 12);
  EXPECT_EQ(st().NomeClasse, "Turma");
  EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
}

TEST_F(StartUp, WithoutAnyConfigurationTheDefaultFileIsWrittenAndLoaded) {
  // With no /CFG, "/?" shows the parameter box and the default configuration is written under the
  // system folder. ArqConfig uses backslashes there, while the file itself is opened with a
  // forward-slash path.
  ASSERT_TRUE(core.LeParametros("/? /CD /NIVEL:F5"));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, "PARÂMETROS DA LINHA DE COMANDO");
  EXPECT_EQ(st().Nivel, "F5");
  EXPECT_EQ(st().NomeNivel, "") << "an unknown level names nothing";
  const QString w = inst.sistema();
  EXPECT_EQ(st().ArqConfig, w + "\\TAVELO2001\\ruvo_cnf.txt");
  QFile f(w + "/TAVELO2001/ruvo_cnf.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("[ruvo]\r\nRUVO=c:\\RUVO\r\nRUVO_CFG="));
  EXPECT_EQ(core.Configuracao().Config("dirwin"), w);
  EXPECT_EQ(core.Configuracao().Config("RUVO_CAD"), w);
}

TEST_F(StartUp, AMissingConfigurationFileFallsBackToTheDisc) {
  const QString cd = inst.path("cd");
  test::Instalacao::escreve(cd + "/ruvo_cnf.txt", "RUVO_CAD=" + inst.dados() + "\r\nDBZUDUDO=x");
  qputenv("TAVELO_CD", cd.toUtf8());
  ASSERT_TRUE(core.LeParametros("/CFG:" + inst.path("nada.txt")));
  EXPECT_EQ(core.Configuracao().Config("DBZUDUDO"), "x") << "the disc's file, rather than nothing";
  EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
  // TAVELO_CD is set back to "-" so later tests in the process find no disc.
  qputenv("TAVELO_CD", "-");
}

TEST_F(StartUp, CancellingTheDiscPromptEndsTheProgram) {
  // Two answers are queued in order: OK for the first question and Cancel for the next one.
  boxes.setNextAnswer(vbOK);
  boxes.setNextAnswer(vbCancel);
  // This run has no /CD switch, and the first of three boxes is the disc prompt. Cancelling leads
  // to "Fim do Programa" and a false result.
  EXPECT_FALSE(core.LeParametros("/CFG:" + inst.cfg()));
  ASSERT_EQ(boxes.shown().size(), 3);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("CD-ROM NÃO ENCONTRADO"));
  EXPECT_EQ(boxes.shown()[2].prompt, "Fim do Programa");
}

// Found nowhere (a share not mounted leaves its folder empty), the database is
// not made: the start says so, and nothing is in its place.
TEST_F(StartUp, FoundNowhereTheDatabaseIsNeverMade) {
  // The fixture's database is removed, and the folder's file list is kept so the test can show no
  // file appears.
  QFile::remove(inst.cadastros());
  const QStringList antes = QDir(inst.dados()).entryList(QDir::Files);
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.CopiaCadastro();
  core.AbreCadastro();
  EXPECT_TRUE(prompts().contains("Arquivo de Cadastros dos alunos não foi localizado"))
      << prompts().toStdString();
  EXPECT_EQ(QDir(inst.dados()).entryList(QDir::Files), antes);
  EXPECT_FALSE(QFileInfo::exists(inst.cadastros()));
}

TEST_F(StartUp, AnEmptyDatabaseGetsTheGenericClassAndPupil) {
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.CopiaCadastro();
  core.AbreCadastro();
  EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
  ASSERT_TRUE(QFileInfo::exists(inst.cadastros()));
  const QStringList classes =
      rows(inst.cadastros(), "SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes");
  ASSERT_EQ(classes.size(), 1);
  // The generic class is 9999 named "Genérica", with the same name as its teacher. Its password
  // column holds masterWordHash() rather than a plain word.
  EXPECT_TRUE(classes[0].startsWith("9999\tGenérica\tGenérica\t"));
  EXPECT_EQ(classes[0].section('\t', 3), masterWordHash()) << "only the hash is stored";
  EXPECT_TRUE(isPasswordHash(classes[0].section('\t', 3)));
  EXPECT_EQ(rows(inst.cadastros(), "SELECT AL_Cod, AL_Nome FROM AL_Alunos"), QStringList{"9999\tGenérico"});
  EXPECT_EQ(rows(inst.cadastros(), "SELECT AL_Cod, CL_Cod FROM CLxAL"), QStringList{"9999\t9999"});
  EXPECT_TRUE(core.BDCadastros().ExisteAlias("RsAlunos"));
  EXPECT_TRUE(core.BDCadastros().ExisteAlias("RsClasses"));
  // RSAluno lists one pupil, the generic one.
  EXPECT_EQ(core.BDCadastros().NumeroTotalDeRegistros("RSAluno"), 1);
}

// Class 9999 already exists under another name and is left as it is. Only pupil 9999 and its link
// to class 9999 are added.
TEST_F(StartUp, OnlyTheMissingGenericRowsAreAdded) {
  ASSERT_TRUE(schema::criaBancoCadastros(inst.cadastros()));
  ASSERT_TRUE(
      manager::test::runSql(inst.cadastros(), {"INSERT INTO CL_Classes VALUES (9999, 'Minha', 'Ana', 'x')",
                                               "INSERT INTO AL_Alunos VALUES (5, 'Rui')"}));
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.AbreCadastro();
  EXPECT_EQ(rows(inst.cadastros(), "SELECT CL_Cod, CL_Nome FROM CL_Classes"), QStringList{"9999\tMinha"});
  EXPECT_EQ(rows(inst.cadastros(), "SELECT AL_Cod FROM AL_Alunos ORDER BY AL_Cod"),
            (QStringList{"5", "9999"}));
  EXPECT_EQ(rows(inst.cadastros(), "SELECT count(*) FROM CLxAL"), QStringList{"1"});
  // A second opening checks again and finds the rows present, so the link count stays at 1.
  core.AbreCadastro();
  EXPECT_EQ(rows(inst.cadastros(), "SELECT count(*) FROM CLxAL"), QStringList{"1"}) << "nothing added twice";
}

struct NomeDeClasse {
  const char* nome;
  int esperado;  // 0: no class found
};

// StartUp with a parameter, so each class name runs on its own installation.
class ClassByName : public StartUp, public ::testing::WithParamInterface<NomeDeClasse> {};

// Pupil 7 is linked to classes 3 and 4, and class 6 has no pupils. The name is matched as a plain
// prefix: "%" and "_" match only themselves ("10_0" finds no "1000", "100%" finds 4 and not 5).
// Case is ignored, accented letters included ("turma d'ávila" finds 3).
TEST_P(ClassByName, TheFirstClassStartingWithTheNameIsTheOnlyOneListed) {
  ASSERT_TRUE(schema::criaBancoCadastros(inst.cadastros()));
  ASSERT_TRUE(manager::test::runSql(
      inst.cadastros(),
      {"INSERT INTO CL_Classes VALUES (3, 'Turma D''Ávila', 'Ana', 'x')",
       "INSERT INTO CL_Classes VALUES (4, '100% leitura', 'Rui', 'x')",
       "INSERT INTO CL_Classes VALUES (5, '1000 leitura', 'Rui', 'x')",
       "INSERT INTO CL_Classes VALUES (6, 'Turma_B', 'Rui', 'x')", "INSERT INTO AL_Alunos VALUES (7, 'Lia')",
       "INSERT INTO CLxAL VALUES (7, 3, '2024-01-01')", "INSERT INTO CLxAL VALUES (7, 4, '2024-01-01')"}));
  const QString nome = QString::fromUtf8(GetParam().nome);
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg() + " /NOMECLASSE:" + nome));
  core.AbreCadastro();
  EXPECT_EQ(st().CodClasse, GetParam().esperado);
  const int listed = core.BDCadastros().NumeroTotalDeRegistros("RSAluno");
  // When no class matches, one box titled AbreBDAlunos is shown and the pupil list is not narrowed
  // to a class.
  if (GetParam().esperado == 0) {
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "AbreBDAlunos");
    EXPECT_EQ(listed, 3) << "every class's pupils";
  } else {
    EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
    // At most one pupil: class 3 has pupil 7 and class 6 has none.
    EXPECT_LE(listed, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ClassByName,
                         ::testing::Values(NomeDeClasse{"Turma D'Á", 3}, NomeDeClasse{"100%", 4},
                                           NomeDeClasse{"10_0", 0}, NomeDeClasse{"Turma_", 6},
                                           NomeDeClasse{"turma d'ávila", 3}, NomeDeClasse{"Ninguém", 0},
                                           NomeDeClasse{"%", 0}));

TEST_F(StartUp, AReadOnlyDatabaseIsCopiedAndTheRunWritesIntoTheCopy) {
  const QString ro = inst.path("somente_leitura");
  QDir().mkpath(ro);
  ASSERT_TRUE(schema::criaBancoCadastros(ro + "/CADASTROS.MDB"));
  // With journal_mode=DELETE the database is one file holding all its data, before its write
  // permission is taken away.
  ASSERT_TRUE(manager::test::runSql(ro + "/CADASTROS.MDB", {"PRAGMA journal_mode=DELETE"}));
  // Only read permission is left, so the run must make a writable copy.
  QFile::setPermissions(ro + "/CADASTROS.MDB", QFileDevice::ReadOwner | QFileDevice::ReadUser);
  test::Instalacao::escreve(inst.cfg(), "RUVO_CAD=" + ro + "\r\nDBZUDUDO=" + inst.dados() + "/Zududo");
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.CopiaCadastro();
  core.AbreCadastro();
  EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
  // After the copy, RUVO_CAD points at the system folder where the copy now lives.
  EXPECT_EQ(core.Configuracao().Config("RUVO_CAD"), inst.sistema());
  const QString copia = inst.sistema() + "/CADASTROS.MDB";
  ASSERT_TRUE(QFileInfo::exists(copia));
  EXPECT_TRUE(QFileInfo(copia).isWritable());
  EXPECT_EQ(rows(copia, "SELECT count(*) FROM AL_Alunos"), QStringList{"1"})
      << "the generic pupil went to the copy";
  // The read-only original still has no pupils. The generic rows went only to the copy.
  EXPECT_EQ(rows(ro + "/CADASTROS.MDB", "SELECT count(*) FROM AL_Alunos"), QStringList{"0"});
  // Write permission is given back so the temporary installation can be deleted.
  QFile::setPermissions(ro + "/CADASTROS.MDB", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// RUVO_CAD names a folder that does not exist. The database is found in the system folder instead,
// gets its generic class there, and the missing folder is not created.
TEST_F(StartUp, TheWindowsFolderHoldsTheDatabaseWhenRuvoCadDoesNot) {
  ASSERT_TRUE(schema::criaBancoCadastros(inst.sistema() + "/Cadastros.mdb"));
  test::Instalacao::escreve(inst.cfg(), "RUVO_CAD=" + inst.path("vazia") + "\r\nDIRWIN=" + inst.sistema());
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.AbreCadastro();
  EXPECT_TRUE(boxes.shown().isEmpty()) << prompts().toStdString();
  EXPECT_EQ(rows(inst.sistema() + "/Cadastros.mdb", "SELECT count(*) FROM CL_Classes"), QStringList{"1"});
  EXPECT_FALSE(QFileInfo::exists(inst.path("vazia")));
}

TEST_F(StartUp, ADatabaseThatCannotBeMadeIsReported) {
  // A RUVO_CAD path whose parent folders are missing, so no database can be made there.
  test::Instalacao::escreve(inst.cfg(), "RUVO_CAD=" + inst.path("nao/existe"));
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  core.AbreCadastro();
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, "Arquivo de Cadastros dos alunos não foi localizado");
  // The box title is the folder that was searched.
  EXPECT_EQ(boxes.shown()[0].title, inst.path("nao/existe"));
  EXPECT_FALSE(core.BDCadastros().ExisteAlias("RSAluno"));
  // With no database open, reading a pupil's log shows nothing more.
  core.LeLogAluno();
  EXPECT_EQ(boxes.shown().size(), 1) << "a pupil's log is not looked for in no database";
}

TEST_F(StartUp, LevelBlockFilesAndMonthOptions) {
  // Two March blocks and one April block. The files LEIAME.kbx and one ending ".txt" are not
  // counted among the level's blocks.
  inst.escreveBloco("0401POF1.kbx", "<TM>Abril</TM><OBJ>Ler</OBJ>");
  inst.escreveBloco("0301MAF1.kbx", "<TM>Março</TM><OBJ>Contar</OBJ>");
  inst.escreveBloco("0301POF1.kbx", "<TM>Março!</TM><OBJ>Letras</OBJ>");
  inst.escreveBloco("LEIAME.kbx", "<TM>x</TM>");
  inst.escreveBloco("0501MAF1.txt", "<TM>x</TM>");
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  ASSERT_TRUE(core.CarregaZududo());
  ASSERT_EQ(st().VetZududo.size(), 3);
  // 0301POF1 sorts after 0301MAF1, so its caption "Março!" names March.
  EXPECT_EQ(st().Meses, (QStringList{"Março!", "Abril"})) << "the last file of a month gives its caption";
  EXPECT_EQ(st().VetZududo[0].disciplina, "Matemática");
  EXPECT_EQ(st().VetZududo[0].objetivo, "Contar");
  EXPECT_EQ(st().VetZududo[2].mes, 2);
  // The path joins the configured folder with backslashes, so it mixes both separators.
  EXPECT_EQ(st().VetZududo[2].caminho, inst.dados() + "/Zududo\\F1\\0401POF1.kbx");

  // The second argument decides the outcome here: (1,10) opens the block, and (2,9) gives
  // NaoDisponivel and keeps the previously loaded text.
  EXPECT_EQ(core.AbreBloco(1, 10), BlocksCore::Abertura::Aberto);
  EXPECT_TRUE(st().TextoBloco.contains("Letras"));
  EXPECT_EQ(core.AbreBloco(2, 9), BlocksCore::Abertura::NaoDisponivel);
  EXPECT_TRUE(st().TextoBloco.contains("Letras")) << "the previous block stays";
  QFile::remove(inst.blocos() + "/0401POF1.kbx");
  // Once the block file is deleted, the same call that would open it reports ArquivoAusente and
  // ends the program through host.
  EXPECT_EQ(core.AbreBloco(2, 10), BlocksCore::Abertura::ArquivoAusente);
  EXPECT_TRUE(host.ended);
}

TEST_F(StartUp, NoBlockFolderEndsTheProgram) {
  // The configuration has no F2 block folder.
  ASSERT_TRUE(core.LeParametros("/CD /NIVEL:F2 /CFG:" + inst.cfg()));
  EXPECT_FALSE(core.CarregaZududo());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, "Diretório não encontrado\r\nExecute o programa de Instalação");
  // The title shows the pattern that was searched, built under the system folder with backslashes.
  EXPECT_EQ(boxes.shown()[0].title, inst.sistema() + "\\TAVELO2001\\DBZUDUDO\\F2\\*.kbx");
}

// Lookup order: with no file the list keeps its value, and the system folder's
// TAVELO2001\RotSelec.cfg is read. A RotSelec.cfg in the data folder then wins, even when it is
// empty.
TEST_F(StartUp, AllowedListFromDirTaveloElseTheWindowsFolder) {
  ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
  st().RoteirosSelecionados = "7\r\n";
  core.LeRoteirosSelecionados();
  EXPECT_EQ(st().RoteirosSelecionados, "7\r\n") << "no file: the list keeps its value";
  test::Instalacao::escreve(inst.sistema() + "/TAVELO2001/RotSelec.cfg", "5\r\n");
  core.LeRoteirosSelecionados();
  EXPECT_EQ(st().RoteirosSelecionados, "5\r\n");
  test::Instalacao::escreve(inst.dados() + "/RotSelec.cfg", "");
  core.LeRoteirosSelecionados();
  EXPECT_EQ(st().RoteirosSelecionados, "") << "an empty file allows every script";
}

TEST_F(StartUp, TheManagersWindowAsksBeforeGoingOn) {
  // With no manager window open it returns true without asking.
  EXPECT_TRUE(core.perguntaGerenciador());
  EXPECT_TRUE(boxes.shown().isEmpty());
  programs.addWindow(caption::ScriptManager);
  boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(core.perguntaGerenciador());
  boxes.setNextAnswer(vbYes);
  EXPECT_TRUE(core.perguntaGerenciador());
  // shown()[0] is the first question, the one answered No.
  EXPECT_EQ(boxes.shown()[0].prompt,
            "Este programa já está sendo executado.\r\nDeseja executá-lo mesmo assim");
  EXPECT_EQ(boxes.shown()[0].title, "Atenção");
}

}  // namespace
}  // namespace tavelo::blocks
