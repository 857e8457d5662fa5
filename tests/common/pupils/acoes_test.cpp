// The register's actions as both runners take them: a change and the reads
// that show it go together (a read that fails takes the change back, and is
// told); an item changed meanwhile by another machine is asked about, and
// "no" writes nothing and shows what is stored; deleting the current pupil or
// class chooses none and tells the program; a choice goes by codes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/pupils/acoes.h"
#include "common/schema/schema.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"

namespace tavelo::pupils {
namespace {

struct EscolhaGravada : Escolha {
  qint32 nenhum() const override { return 9999; }
  Escolhido atual() const override { return agora; }
  void escolhe(const Escolhido& e) override {
    agora = e;
    escolhas << QString("%1/%2").arg(e.aluno).arg(e.classe);
  }
  void renomeia(const Escolhido& e) override {
    agora = e;
    ++renomeacoes;
  }
  // The choice as the caption shows it.
  QString legenda() const {
    return QString("%1/%2 %3 (%4)").arg(agora.aluno).arg(agora.classe).arg(agora.nomeAluno, agora.nomeClasse);
  }
  Escolhido agora{11, 1, "Bia", "1A"};
  QStringList escolhas;
  int renomeacoes = 0;
};

class Acoes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo));
    ASSERT_TRUE(bd.Source(arquivo));
    for (const char* sql : {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof) VALUES (1, '1A', 'Rita'), "
                            "(2, '2B', 'Rui'), (3, '3C', 'Rosa')",
                            "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia')",
                            "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1), (11, 1)"})
      ASSERT_FALSE(db::exec(bd.Source(), QString::fromLatin1(sql)));
  }
  // What another machine does meanwhile, through a connection of its own.
  void outraMaquina(const QString& sql) {
    BD outra;
    ASSERT_TRUE(outra.Source(arquivo));
    ASSERT_FALSE(db::exec(outra.Source(), sql));
  }
  QStringList nomes() {
    QStringList l;
    const QList<Aluno> alunos = *registro.alunos();
    for (const Aluno& a : alunos) l << a.nome;
    return l;
  }
  // The reads that show the pupils again, kept for when the action says so.
  Releitura releAlunos() {
    return [this]() -> db::Fault {
      const auto l = registro.alunos();
      if (!l) return l.falha();
      lidos = *l;
      return {};
    };
  }

  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
  Registro registro{bd};
  EscolhaGravada escolha;
  AcoesCadastro acoes{registro, escolha};
  test::RecordingMessageBoxes caixas;
  std::optional<QList<Aluno>> lidos;
};

TEST_F(Acoes, AnItemChangedOnAnotherMachineIsAskedAboutAndNoWritesNothing) {
  const Aluno bia{11, "Bia", 1};
  outraMaquina("UPDATE AL_Alunos SET AL_Nome = 'Beatriz' WHERE AL_Cod = 11");
  const Resultado nao = acoes.gravaAluno(bia, 1, "Bia Lima", 1, releAlunos());
  EXPECT_FALSE(nao.feita());
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_TRUE(caixas.shown()[0].prompt.contains("Nome do Aluno: Beatriz"))
      << caixas.prompts().join("|").toStdString();
  EXPECT_EQ(caixas.shown()[0].style & vbDefaultButton2, vbDefaultButton2) << "no is the default";
  EXPECT_EQ(nomes(), QStringList({"Ana", "Beatriz"}));
  ASSERT_TRUE(nao.releu) << "what is stored is shown";
  ASSERT_TRUE(lidos);
  EXPECT_EQ(lidos->at(1).nome, "Beatriz");

  caixas.clear();
  caixas.setNextAnswer(vbYes);
  const Resultado sim = acoes.gravaAluno(bia, 1, "Bia Lima", 1, releAlunos());
  EXPECT_EQ(sim.codigo, 11);
  EXPECT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(nomes(), QStringList({"Ana", "Bia Lima"}));
  EXPECT_TRUE(sim.releu);
}

TEST_F(Acoes, AReadThatShowsTheChangeFailingTakesTheChangeBack) {
  test::TableFaults faults(bd.Source());
  // The save reads the pupil and its links (AL_Alunos, CLxAL); the list after it fails.
  faults.failRead("AL_Alunos", 2);
  const Resultado r = acoes.gravaAluno({11, "Bia", 1}, 1, "Bia Lima", 2, releAlunos());
  EXPECT_EQ(faults.failed(), 1);
  EXPECT_FALSE(r.feita());
  EXPECT_FALSE(r.releu);
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_TRUE(
      caixas.shown()[0].prompt.startsWith("Não foi possível ler o banco de dados; nada foi alterado."));
  EXPECT_EQ(nomes(), QStringList({"Ana", "Bia"}));
  EXPECT_EQ(*registro.classeDoAluno(11), 1);
}

TEST_F(Acoes, ASaveOfARecordDeletedElsewhereIsToldAndTheListShown) {
  outraMaquina("DELETE FROM AL_Alunos WHERE AL_Cod = 11");
  const Resultado r = acoes.gravaAluno({11, "Bia", 1}, 1, "Bia Lima", 1, releAlunos());
  EXPECT_FALSE(r.feita());
  EXPECT_TRUE(r.releu);
  EXPECT_EQ(caixas.prompts(),
            QStringList{"O aluno foi apagado do cadastro em outro computador; nada foi gravado."});
  EXPECT_EQ(nomes(), QStringList{"Ana"}) << "not made again";
}

// Deleting the current pupil (or class) chooses none, and the program hears
// of it; deleting another leaves the choice alone.
TEST_F(Acoes, DeletingTheCurrentPupilOrClassChoosesNone) {
  ASSERT_TRUE(acoes.apagaAluno(10, {}).feita());
  EXPECT_TRUE(escolha.escolhas.isEmpty());
  ASSERT_TRUE(acoes.apagaAluno(11, {}).feita());
  EXPECT_EQ(escolha.escolhas, QStringList{"9999/1"});
  EXPECT_EQ(escolha.agora.nomeClasse, "1A");

  escolha.agora = {9999, 2, QString(), "2B"};
  ASSERT_TRUE(acoes.apagaClasse(3, {}, {}).feita());
  EXPECT_EQ(escolha.escolhas.size(), 1);
  ASSERT_TRUE(acoes.apagaClasse(2, [] { return true; }, {}).feita());
  EXPECT_EQ(escolha.escolhas.last(), "9999/9999");
}

TEST_F(Acoes, AClassWithPupilsOrWhosePupilsCannotBeReadIsKept) {
  bool perguntado = false;
  const auto pergunta = [&] { return perguntado = true; };
  EXPECT_FALSE(acoes.apagaClasse(1, pergunta, {}).feita());
  EXPECT_EQ(caixas.prompts(), QStringList{"Exclua primeiro os alunos relacionados a esse professor."});
  EXPECT_FALSE(perguntado);

  outraMaquina("DELETE FROM CLxAL");
  test::TableFaults faults(bd.Source());
  faults.failRead("CLxAL");
  caixas.clear();
  EXPECT_FALSE(acoes.apagaClasse(1, pergunta, {}).feita());
  EXPECT_FALSE(perguntado);
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_TRUE(caixas.shown()[0].prompt.startsWith("Não foi possível ler o banco de dados"));
  EXPECT_TRUE(registro.classe(1)->has_value());
}

TEST_F(Acoes, ASelectionWithoutAClassChoosesNeither) {
  acoes.seleciona({10, 0, "Ana", ""});
  acoes.seleciona({0, 2, "", "2B"});
  acoes.seleciona({11, 1, "Bia", "1A"});
  EXPECT_EQ(escolha.escolhas, QStringList({"9999/9999", "9999/2", "11/1"}));
}

// A pupil saved into a class another machine (or the other runner) deleted
// meanwhile is refused and told: she never belongs to a class that is gone.
TEST_F(Acoes, APupilIsNotSavedIntoAClassDeletedMeanwhile) {
  outraMaquina("DELETE FROM CL_Classes WHERE CL_Cod = 3");
  for (const Aluno& lido : {Aluno{11, "Bia", 1}, Aluno{0, QString(), 0}}) {
    caixas.clear();
    const Resultado r = acoes.gravaAluno(lido, lido.classe, "Duda", 3, releAlunos());
    EXPECT_FALSE(r.feita());
    EXPECT_EQ(
        caixas.prompts(),
        QStringList{"A classe escolhida foi apagada do cadastro em outro computador; nada foi gravado."});
  }
  EXPECT_EQ(nomes(), QStringList({"Ana", "Bia"}));
  EXPECT_EQ(*registro.classeDoAluno(11), 1);
  EXPECT_EQ(escolha.legenda(), "11/1 Bia (1A)");
}

// The current choice follows every change of its pupil or class, as stored
// once the change is made, and the program is told of each change of codes:
// here Bia in 1A is chosen; another machine may have changed the register
// after this view was read.
struct Seguimento {
  const char* nome;
  const char* outraMaquina;  // what another machine did first ("" for nothing)
  std::function<Resultado(AcoesCadastro&)> acao;
  const char* legenda;   // the choice afterwards
  const char* escolhas;  // what the program was told, "|"-joined
};

const Seguimento kSeguimentos[] = {
    {"MovedToAnotherClass", "",
     [](AcoesCadastro& a) {
       return a.gravaAluno({11, "Bia", 1}, 1, "Bia", 2, {});
     },
     "11/2 Bia (2B)", "11/2"},
    {"Renamed", "",
     [](AcoesCadastro& a) {
       return a.gravaAluno({11, "Bia", 1}, 1, "Beatriz", 1, {});
     },
     "11/1 Beatriz (1A)", ""},
    {"LeftWithoutAClass", "",
     [](AcoesCadastro& a) {
       return a.gravaAluno({11, "Bia", 1}, 1, "Bia", 0, {});
     },
     "9999/1  (1A)", "9999/1"},
    {"Deleted", "", [](AcoesCadastro& a) { return a.apagaAluno(11, {}); }, "9999/1  (1A)", "9999/1"},
    {"ClassRenamed", "",
     [](AcoesCadastro& a) {
       return a.gravaClasse({1, "1A", "Rita", ""}, "1A manhã", "Rita", std::nullopt, {});
     },
     "11/1 Bia (1A manhã)", ""},
    {"AnotherPupilChanged", "",
     [](AcoesCadastro& a) {
       return a.gravaAluno({10, "Ana", 1}, 1, "Ana", 3, {});
     },
     "11/1 Bia (1A)", ""},
    // Another machine moved her to 3C: this runner's rename finds her there.
    {"RenamedAfterAnotherMachineMovedHer", "UPDATE CLxAL SET CL_Cod = 3 WHERE AL_Cod = 11",
     [](AcoesCadastro& a) {
       return a.gravaAluno({11, "Bia", 1}, 1, "Beatriz", 1, {});
     },
     "11/3 Beatriz (3C)", "11/3"},
    // Another machine took her out of 1A: deleting her class here leaves none chosen.
    {"ClassDeletedAfterAnotherMachineTookHerOut", "DELETE FROM CLxAL WHERE AL_Cod = 11",
     [](AcoesCadastro& a) { return a.apagaClasse(3, {}, {}); }, "9999/1  (1A)", "9999/1"},
    {"ClassDeletedWhenEmpty", "DELETE FROM CLxAL WHERE CL_Cod = 1",
     [](AcoesCadastro& a) { return a.apagaClasse(1, {}, {}); }, "9999/9999  ()", "9999/9999"},
    // Deleted on another machine: this delete finds her gone, as asked.
    {"DeletedByAnotherMachineToo", "DELETE FROM AL_Alunos WHERE AL_Cod = 11",
     [](AcoesCadastro& a) { return a.apagaAluno(11, {}); }, "9999/1  (1A)", "9999/1"},
};

class SegueOsCadastros : public Acoes, public ::testing::WithParamInterface<Seguimento> {};

TEST_P(SegueOsCadastros, TheCurrentChoiceFollowsWhatIsStored) {
  const Seguimento& s = GetParam();
  if (*s.outraMaquina) outraMaquina(QString::fromUtf8(s.outraMaquina));
  EXPECT_TRUE(s.acao(acoes).feita()) << caixas.prompts().join("|").toStdString();
  EXPECT_EQ(escolha.legenda(), QString::fromUtf8(s.legenda));
  EXPECT_EQ(escolha.escolhas.join("|"), QString::fromUtf8(s.escolhas));
}

INSTANTIATE_TEST_SUITE_P(Acoes, SegueOsCadastros, ::testing::ValuesIn(kSeguimentos),
                         [](const auto& info) { return std::string(info.param.nome); });

// With nothing chosen a change chooses nothing and names nothing (the
// caption that names no choice stays as it is).
TEST_F(Acoes, WithNothingChosenAChangeNamesNothing) {
  escolha.agora = {9999, 9999, QString(), QString()};
  EXPECT_TRUE(acoes.gravaAluno({11, "Bia", 1}, 1, "Beatriz", 2, {}).feita());
  EXPECT_TRUE(acoes.gravaClasse({1, "1A", "Rita", ""}, "1B", "Rita", std::nullopt, {}).feita());
  EXPECT_TRUE(escolha.escolhas.isEmpty());
  EXPECT_EQ(escolha.renomeacoes, 0);
}

// The choice is read inside the change: a read of it that fails takes the
// change back, and nothing is chosen or told.
TEST_F(Acoes, AChoiceThatCannotBeReadTakesTheChangeBack) {
  test::TableFaults faults(bd.Source());
  // The save reads the pupil, her links and the class; the choice reads her again.
  faults.failRead("AL_Alunos", 2);
  EXPECT_FALSE(acoes.gravaAluno({11, "Bia", 1}, 1, "Bia", 2, {}).feita());
  EXPECT_EQ(faults.failed(), 1);
  EXPECT_EQ(*registro.classeDoAluno(11), 1);
  EXPECT_TRUE(escolha.escolhas.isEmpty());
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_TRUE(caixas.shown()[0].prompt.startsWith("Não foi possível ler o banco de dados"));
}

// The class login reads the classes afresh through the register: a password
// changed on another machine is the one asked; a read that fails is told.
TEST_F(Acoes, TheLoginsClassesAreReadAfresh) {
  ASSERT_TRUE(acoes.leClassesDoLogin());
  outraMaquina("UPDATE CL_Classes SET CL_Prof = 'Rute' WHERE CL_Cod = 1");
  ASSERT_TRUE(acoes.leClassesDoLogin());
  EXPECT_EQ(bd.Pesquisa("CL_Cod = 1", kClassesDoLogin, "CL_Prof"), "Rute");
  test::TableFaults faults(bd.Source());
  faults.failRead("CL_Classes");
  EXPECT_FALSE(acoes.leClassesDoLogin());
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_TRUE(caixas.shown()[0].prompt.startsWith("Não foi possível ler o banco de dados"));
}

}  // namespace
}  // namespace tavelo::pupils
