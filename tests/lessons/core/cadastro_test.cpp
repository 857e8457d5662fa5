// The pupil and class registers of the history window on a real pupils'
// database: what each save and delete leaves in the tables, the moves at
// either end, the class link kept by the stored pupil's own key, classes
// named by their code, and a refused write leaving nothing behind.
#include <gtest/gtest.h>

#include "common/db/login_check.h"
#include "lessons/core/cadastro_alunos.h"
#include "lessons/core/cadastro_classes.h"
#include "support/days.h"
#include "tests/lessons/cadastro_teste.h"

namespace tavelo::lessons {
namespace {

using teste::BancoCadastro;

// Two classes and three pupils, with Ana and Bia linked to class 1 and Caio to none; SetUp opens
// on code 0, which no pupil has, so the register starts on the first pupil by name, Ana.
struct Alunos : testing::Test {
  BancoCadastro b;
  teste::Acoes a{b.bd};
  CadastroAlunos alunos{a.acoes};

  void SetUp() override {
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', ''), "
         "(70000, '2B', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia'), (12, 'Caio')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 1, '2020-01-01 00:00:00'), "
         "(11, 1, '2020-01-01 00:00:00')"});
    ASSERT_TRUE(alunos.abre(0));
  }
  // Each CLxAL row as "pupil|class", sorted by pupil then class, so a test can compare the whole
  // link table with a fixed list whatever order the rows were written in.
  QStringList links() { return b.linhas("SELECT AL_Cod, CL_Cod FROM CLxAL ORDER BY AL_Cod, CL_Cod"); }
};

TEST_F(Alunos, ShowsEachPupilWithTheClassOfItsLinkAndStepsPastEitherEnd) {
  VistaAluno v = alunos.Atualiza_Aluno();
  EXPECT_EQ(v.nome, "Ana");
  EXPECT_EQ(v.classe, 1);
  EXPECT_EQ(v.nomeClasse, "1A");
  EXPECT_EQ(v.posicao, "1 / 3");
  v = alunos.ultimo();
  EXPECT_EQ(v.nome, "Caio");
  EXPECT_EQ(v.classe, 0) << "a pupil without a link has no class";
  EXPECT_EQ(v.posicao, "3 / 3");
  // Stepping past the last pupil parks on an empty entry at position 0; the opposite step comes
  // back to the end it left, and the same holds before the first pupil.
  v = alunos.proximo();
  EXPECT_EQ(v.nome, "");
  EXPECT_EQ(v.posicao, "0 / 3");
  EXPECT_EQ(alunos.anterior().nome, "Caio");
  alunos.primeiro();
  EXPECT_EQ(alunos.anterior().posicao, "0 / 3");
  EXPECT_EQ(alunos.proximo().nome, "Ana");
}

TEST_F(Alunos, OpeningStandsOnTheCurrentPupil) {
  ASSERT_TRUE(alunos.abre(11));
  EXPECT_EQ(alunos.Atualiza_Aluno().nome, "Bia");
  ASSERT_TRUE(alunos.abre(999));
  EXPECT_EQ(alunos.Atualiza_Aluno().nome, "Ana");
}

// What a save leaves in CLxAL, by the link the pupil had and the class shown.
struct CasoGravacao {
  // A label only: the instantiation names each case "caso" plus its index, since gtest accepts
  // only letters, digits and underscores in a test name.
  const char* caso;
  qint32 aluno;   // the pupil shown
  qint32 classe;  // the class chosen (0: none)
  // The whole CLxAL table expected after the save, in the format links() returns.
  QStringList links;
};

class GravacaoAluno : public Alunos, public testing::WithParamInterface<CasoGravacao> {};

// The pupil is saved under the name it already shows, so only its class link can change; the
// AL_Alunos count staying at 3 checks that no pupil row was added.
TEST_P(GravacaoAluno, LeavesTheLinksExpected) {
  const CasoGravacao& c = GetParam();
  ASSERT_TRUE(alunos.abre(c.aluno));
  const QString nome = alunos.Atualiza_Aluno().nome;
  ASSERT_EQ(alunos.grava(nome, c.classe), CadastroAlunos::Gravacao::Gravado);
  EXPECT_EQ(links(), c.links);
  EXPECT_EQ(alunos.Atualiza_Aluno().nome, nome) << "the saved pupil stays shown";
  EXPECT_EQ(b.linhas("SELECT COUNT(*) FROM AL_Alunos"), QStringList{"3"});
}

// For example, the third case shows Bia (11), linked to class 1, and saves her with class 70000:
// her row becomes "11|70000" rather than a second link beside "11|1".
INSTANTIATE_TEST_SUITE_P(
    Siltra, GravacaoAluno,
    testing::Values(CasoGravacao{"no link, no class: only the pupil row", 12, 0, {"10|1", "11|1"}},
                    CasoGravacao{"no link, a class: a link is made", 12, 70000, {"10|1", "11|1", "12|70000"}},
                    CasoGravacao{"a link, another class: moved", 11, 70000, {"10|1", "11|70000"}},
                    CasoGravacao{"a link, no class: the link goes", 10, 0, {"11|1"}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The seeded date 2020-01-01 must be replaced by the save's day at midnight; since a save may fall
// on either side of a day change, the text for any day daysAround reports is accepted.
TEST_F(Alunos, AnUnchangedSaveRewritesTheEntryDate) {
  ASSERT_TRUE(alunos.abre(10));
  CadastroAlunos::Gravacao gravacao{};
  const test::DaysAround dias = test::daysAround([&] { gravacao = alunos.grava("Ana", 1); });
  ASSERT_EQ(gravacao, CadastroAlunos::Gravacao::Gravado);
  const QStringList linhas = b.linhas("SELECT CL_Cod, CLxAL_DataIngr FROM CLxAL WHERE AL_Cod = 10");
  ASSERT_EQ(linhas.size(), 1);
  EXPECT_TRUE(
      dias.texts([](const QDate& d) { return "1|" + BancoCadastro::data(d); }).contains(linhas.front()))
      << linhas.front().toStdString();
}

TEST_F(Alunos, ANewPupilTakesTheClassShownAndIsLinkedByItsOwnRow) {
  // A second "Ana": the link goes to the new row, not to the first of that name.
  ASSERT_TRUE(alunos.abre(10));
  EXPECT_EQ(alunos.novo().posicao, "Novo");
  EXPECT_TRUE(alunos.adicionando());
  ASSERT_EQ(alunos.grava("Ana", 70000), CadastroAlunos::Gravacao::Gravado);
  EXPECT_FALSE(alunos.adicionando());
  // Any 'Ana' other than code 10 is the new row; exactly one must exist, and its code is what the
  // link and alunoMostrado must carry.
  const QStringList novas = b.linhas("SELECT AL_Cod FROM AL_Alunos WHERE AL_Nome = 'Ana' AND AL_Cod <> 10");
  ASSERT_EQ(novas.size(), 1);
  EXPECT_EQ(b.linhas("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = " + novas[0]), QStringList{"70000"});
  EXPECT_EQ(b.linhas("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = 10"), QStringList{"1"});
  EXPECT_EQ(alunos.alunoMostrado(), novas[0].toInt());
  EXPECT_EQ(alunos.Atualiza_Aluno().classe, 70000);
}

// A refused save keeps the new entry pending until cancela, and nothing reaches AL_Alunos.
TEST_F(Alunos, AnEmptyNameIsRefusedAndACancelDropsTheNewPupil) {
  alunos.novo();
  EXPECT_EQ(alunos.grava("", 1), CadastroAlunos::Gravacao::SemNome);
  EXPECT_TRUE(alunos.adicionando());
  alunos.cancela();
  EXPECT_FALSE(alunos.adicionando());
  EXPECT_EQ(b.linhas("SELECT COUNT(*) FROM AL_Alunos"), QStringList{"3"});
}

TEST_F(Alunos, ARefusedLinkWriteStoresNeitherThePupilNorTheLink) {
  // The trigger aborts every insert into CLxAL, so the pupil row written before the link must be
  // rolled back with it for the count below to stay 0.
  b.sql({"CREATE TRIGGER recusa BEFORE INSERT ON CLxAL BEGIN SELECT RAISE(ABORT, 'recusado'); END"});
  ASSERT_TRUE(alunos.abre(0));
  alunos.novo();
  EXPECT_EQ(alunos.grava("Duda", 70000), CadastroAlunos::Gravacao::Mantido);
  EXPECT_EQ(b.linhas("SELECT COUNT(*) FROM AL_Alunos WHERE AL_Nome = 'Duda'"), QStringList{"0"});
  EXPECT_EQ(links(), QStringList({"10|1", "11|1"}));
  // What the teacher typed is hers: the new pupil still waits, and is saved once the write is taken.
  EXPECT_TRUE(alunos.adicionando());
  EXPECT_EQ(alunos.Atualiza_Aluno().posicao, "Novo");
  // With the trigger gone, the same save works because the pending new pupil survived the refusal.
  b.sql({"DROP TRIGGER recusa"});
  EXPECT_EQ(alunos.grava("Duda", 70000), CadastroAlunos::Gravacao::Gravado);
  EXPECT_EQ(b.linhas("SELECT COUNT(*) FROM AL_Alunos WHERE AL_Nome = 'Duda'"), QStringList{"1"});
}

// Classes refuse deletion while pupils link to them, so 2B being deleted afterwards proves Ana's
// second link went too; an empty confirmation is passed because none should be needed.
TEST_F(Alunos, DeletingRemovesThePupilWithItsLinksToEveryClass) {
  // Ana is in a second class too: that link goes with her, and the class can then go.
  b.sql({"INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 70000, '2020-01-01 00:00:00')"});
  ASSERT_TRUE(alunos.abre(10));
  ASSERT_TRUE(alunos.apaga());
  EXPECT_EQ(links(), QStringList{"11|1"});
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos ORDER BY AL_Nome"), QStringList({"Bia", "Caio"}));
  EXPECT_EQ(alunos.Atualiza_Aluno().nome, "Bia") << "the first pupil shows";
  CadastroClasses classes{a.acoes};
  ASSERT_TRUE(classes.le());
  classes.ultimo();
  ASSERT_EQ(classes.Atualiza_Classe().nome, "2B");
  EXPECT_TRUE(classes.apaga({}));
}

// After every pupil is gone the register shows an empty entry at "0 / 0", and a further delete
// answers false.
TEST_F(Alunos, DeletingTheLastPupilLeavesAnEmptyRegister) {
  for (qint32 a : {10, 11, 12}) {
    ASSERT_TRUE(alunos.abre(a));
    ASSERT_TRUE(alunos.apaga());
  }
  const VistaAluno v = alunos.Atualiza_Aluno();
  EXPECT_EQ(v.nome, "");
  EXPECT_EQ(v.posicao, "0 / 0");
  EXPECT_TRUE(links().isEmpty());
  EXPECT_FALSE(alunos.apaga()) << "nothing left to delete";
}

// Class 1A has a stored password and the pupil Ana; 2B has the same teacher and no pupils, 3C
// another teacher.
struct Classes : testing::Test {
  BancoCadastro b;
  teste::Acoes a{b.bd};
  CadastroClasses classes{a.acoes};

  void SetUp() override {
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', 'velha'), "
         "(2, '2B', 'Rita', ''), (3, '3C', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)"});
    ASSERT_TRUE(classes.le());
  }
  // The stored password column of one class; value(0) gives an empty text when no class has that
  // code.
  QString senha(int classe) {
    return b.linhas(QStringLiteral("SELECT CL_Senha FROM CL_Classes WHERE CL_Cod = %1").arg(classe)).value(0);
  }
};

TEST_F(Classes, BrowsesByNameAndNeverShowsThePassword) {
  VistaClasse v = classes.primeiro();
  EXPECT_EQ(v.nome, "1A");
  EXPECT_EQ(v.professor, "Rita");
  EXPECT_EQ(v.posicao, "1 / 3");
  EXPECT_EQ(classes.proximo().nome, "2B");
  EXPECT_EQ(classes.ultimo().nome, "3C");
  EXPECT_EQ(classes.proximo().posicao, "0 / 3");
  EXPECT_EQ(classes.anterior().nome, "3C");
}

// The password box as a table: untouched keeps, edited (even to empty) stores the hash.
TEST_F(Classes, PasswordBoxIsWriteOnly) {
  // std::nullopt means the box was left untouched, so the old text stays as it was; any edited
  // value, even an empty QString, replaces it with a hash.
  classes.primeiro();
  ASSERT_EQ(classes.grava("1A", "Rita", std::nullopt), CadastroClasses::Gravacao::Gravada);
  EXPECT_EQ(senha(1), "velha");
  ASSERT_EQ(classes.grava("1A", "Rita", QStringLiteral("nova")), CadastroClasses::Gravacao::Gravada);
  EXPECT_TRUE(isPasswordHash(senha(1)));
  // The hash verifies "NOVA" although "nova" was typed, so the case typed does not decide the
  // match.
  EXPECT_TRUE(verifyPassword("NOVA", senha(1)));
  ASSERT_EQ(classes.grava("1A", "Rita", QString()), CadastroClasses::Gravacao::Gravada);
  EXPECT_TRUE(verifyPassword("", senha(1)));
  EXPECT_FALSE(verifyPassword("nova", senha(1)));
}

TEST_F(Classes, ANewClassSavedUntouchedHasTheEmptyPasswordAndShowsItself) {
  classes.primeiro();
  EXPECT_EQ(classes.novo().posicao, "Novo");
  // An earlier class of the same teacher does not take its place.
  ASSERT_EQ(classes.grava("0Z", "Rita", std::nullopt), CadastroClasses::Gravacao::Gravada);
  // The database assigns the new class's code, so it is read back by name before being checked.
  const QString codigo = b.linhas("SELECT CL_Cod FROM CL_Classes WHERE CL_Nome = '0Z'").value(0);
  EXPECT_EQ(classes.classeMostrada(), codigo.toInt());
  EXPECT_EQ(classes.Atualiza_Classe().nome, "0Z");
  EXPECT_TRUE(verifyPassword("", senha(codigo.toInt())));
}

TEST_F(Classes, FieldsWriteIntoTheClassTheyShowWhereverTheSetWasMoved) {
  classes.primeiro();
  classes.proximo();  // "2B"
  // The pupil panel moves the same record set to its pupil's class.
  b.bd.findEqual("CL_Cod", 3, kClasses);
  ASSERT_EQ(classes.grava("2B novo", "Rita", std::nullopt), CadastroClasses::Gravacao::Gravada);
  EXPECT_EQ(b.linhas("SELECT CL_Cod, CL_Nome FROM CL_Classes ORDER BY CL_Cod"),
            QStringList({"1|1A", "2|2B novo", "3|3C"}));
}

TEST_F(Classes, DeletingTakesTheClassShownNotTheFirstOfItsTeacher) {
  classes.primeiro();
  // The confirmation answers yes, yet 1A keeps its link to Ana, so the delete is refused with the
  // message checked below.
  EXPECT_FALSE(classes.apaga([] { return true; })) << "a class with pupils stays";
  EXPECT_EQ(b.caixas.prompts(), QStringList{"Exclua primeiro os alunos relacionados a esse professor."});
  classes.proximo();  // "2B", same teacher as "1A"
  // 2B shares its teacher with 1A; only the shown 2B goes, and the register then falls back to the
  // first class by name.
  ASSERT_TRUE(classes.apaga([] { return true; }));
  EXPECT_EQ(b.linhas("SELECT CL_Nome FROM CL_Classes ORDER BY CL_Nome"), QStringList({"1A", "3C"}));
  EXPECT_EQ(classes.Atualiza_Classe().nome, "1A");
}

TEST_F(Classes, AnEmptyNameIsRefused) {
  classes.novo();
  // An empty name leaves the new class pending; after cancela the table still has its three rows.
  EXPECT_EQ(classes.grava("", "Rita", std::nullopt), CadastroClasses::Gravacao::SemNome);
  EXPECT_TRUE(classes.adicionando());
  classes.cancela();
  EXPECT_EQ(b.linhas("SELECT COUNT(*) FROM CL_Classes"), QStringList{"3"});
}

}  // namespace
}  // namespace tavelo::lessons
