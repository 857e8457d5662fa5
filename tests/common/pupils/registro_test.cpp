// The shared register on a real pupils' database: rows named by their keys
// (two pupils of one name), a pupil's link moved, made or dropped with its
// class while its other links stay, a deleted pupil taking every link with
// it, a class with pupils kept, passwords stored only as hashes, the
// apostrophe rule of each runner, and a refused write leaving nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/pupils/registro.h"
#include "common/schema/schema.h"
#include "common/util/clock.h"
#include "support/days.h"

namespace tavelo::pupils {
namespace {

class RegistroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo));
    ASSERT_TRUE(bd.Source(arquivo));
  }
  void exec(const QString& sql) { ASSERT_FALSE(db::exec(bd.Source(), sql)); }
  // The links as "pupil|class", in the order they were made.
  QStringList links() {
    db::Result r;
    EXPECT_FALSE(db::select(bd.Source(), "SELECT AL_Cod, CL_Cod FROM CLxAL ORDER BY rowid", {}, r));
    QStringList l;
    for (const auto& c : r.rows) l << c[0].toString() + "|" + c[1].toString();
    return l;
  }
  QStringList nomes(const QList<Aluno>& l) {
    QStringList r;
    for (const Aluno& a : l) r << QString::number(a.codigo) + ":" + a.nome;
    return r;
  }
  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
  Registro r{bd};
};

TEST_F(RegistroTest, TwoPupilsOfOneNameStayTwoPupils) {
  const qint32 turma = r.gravaClasse(0, "Turma A", "Rita", QString("abc"));
  ASSERT_GT(turma, 0);
  const qint32 ana1 = r.gravaAluno(0, "Ana", 0, turma);
  const qint32 ana2 = r.gravaAluno(0, "Ana", 0, turma);
  ASSERT_GT(ana1, 0);
  ASSERT_NE(ana1, ana2);
  EXPECT_EQ(r.alunosDaClasse(turma).size(), 2);
  ASSERT_TRUE(r.apagaAluno(ana2));
  EXPECT_EQ(nomes(r.alunos()), QStringList{QString::number(ana1) + ":Ana"})
      << "the pupil deleted is the one given";
  EXPECT_EQ(r.ligacoes(turma).size(), 1);
}

// What a save leaves among the pupil's links (10 in classes 1 and 2, in that order).
struct CasoLigacao {
  const char* caso;
  qint32 anterior;
  qint32 classe;
  QStringList links;
  qint32 primeira;  // the pupil's class afterwards
};

class Ligacoes : public RegistroTest, public ::testing::WithParamInterface<CasoLigacao> {};

TEST_P(Ligacoes, OnlyTheLinkGivenChangesAndKeepsItsPlace) {
  exec("INSERT INTO CL_Classes (CL_Cod, CL_Nome) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
  exec("INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')");
  exec(
      "INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 1, '2020-01-01 00:00:00'), "
      "(10, 2, '2020-01-01 00:00:00')");
  const CasoLigacao& c = GetParam();
  ASSERT_EQ(r.gravaAluno(10, "Ana", c.anterior, c.classe), 10);
  EXPECT_EQ(links(), c.links);
  EXPECT_EQ(r.classeDoAluno(10), c.primeira);
}

INSTANTIATE_TEST_SUITE_P(
    Registro, Ligacoes,
    ::testing::Values(
        CasoLigacao{"first link moved in place", 1, 3, {"10|3", "10|2"}, 3},
        CasoLigacao{"second link moved", 2, 3, {"10|1", "10|3"}, 1},
        CasoLigacao{"first link dropped", 1, 0, {"10|2"}, 2},
        CasoLigacao{"no link given: one is made", 0, 3, {"10|1", "10|2", "10|3"}, 1},
        CasoLigacao{"a link given that is gone: one is made", 3, 3, {"10|1", "10|2", "10|3"}, 1},
        CasoLigacao{"no link, no class: the links stay", 0, 0, {"10|1", "10|2"}, 1},
        // Another program linked the pupil to the class already: never a second link.
        CasoLigacao{"moved into a class it is in: the moved link goes", 1, 2, {"10|2"}, 2},
        CasoLigacao{"no link given, the class's is there: none made", 0, 2, {"10|1", "10|2"}, 1},
        CasoLigacao{"kept in its class", 1, 1, {"10|1", "10|2"}, 1}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST_F(RegistroTest, AMovedLinkIsDatedToday) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, a);
  exec("UPDATE CLxAL SET CLxAL_DataIngr = '2020-01-01 00:00:00'");
  qint32 gravado = 0;
  const ::tavelo::test::DaysAround dias =
      ::tavelo::test::daysAround([&] { gravado = r.gravaAluno(p, "Ana", a, a); });
  ASSERT_EQ(gravado, p) << "saved unchanged";
  ASSERT_EQ(r.ligacoes(a).size(), 1);
  EXPECT_TRUE(dias.holds(r.ligacoes(a)[0].ingresso)) << r.ligacoes(a)[0].ingresso.toString().toStdString();
}

// A link made or moved is dated on the clock's day, at midnight.
TEST_F(RegistroTest, ALinkMadeOrMovedIsDatedOnTheClocksDay) {
  FixedClock relogio(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59, 999)));
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 b = r.gravaClasse(0, "B", "Rui", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, a);
  ASSERT_EQ(r.ligacoes(a).size(), 1);
  EXPECT_EQ(r.ligacoes(a)[0].ingresso, QDate(2026, 3, 9)) << "made";
  relogio.set(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
  ASSERT_EQ(r.gravaAluno(p, "Ana", a, b), p);
  ASSERT_EQ(r.ligacoes(b).size(), 1);
  EXPECT_EQ(r.ligacoes(b)[0].ingresso, QDate(2026, 4, 1)) << "moved";
}

TEST_F(RegistroTest, DeletingAPupilTakesEveryLinkSoItsClassesCanGo) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 b = r.gravaClasse(0, "B", "Rui", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, a);
  ASSERT_EQ(r.gravaAluno(p, "Ana", 0, b), p);
  ASSERT_EQ(links().size(), 2);
  ASSERT_TRUE(r.apagaAluno(p));
  EXPECT_TRUE(links().isEmpty());
  EXPECT_FALSE(r.aluno(p));
  EXPECT_TRUE(r.apagaClasse(a));
  EXPECT_TRUE(r.apagaClasse(b)) << "no link of the deleted pupil holds the class";
}

TEST_F(RegistroTest, AClassWithPupilsIsKept) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, a);
  EXPECT_TRUE(r.classeTemAlunos(a));
  EXPECT_FALSE(r.apagaClasse(a));
  ASSERT_TRUE(r.classe(a));
  ASSERT_TRUE(r.apagaAluno(p));
  EXPECT_TRUE(r.apagaClasse(a));
  EXPECT_FALSE(r.classe(a));
  EXPECT_FALSE(r.apagaClasse(a)) << "nothing left to delete";
  EXPECT_FALSE(r.apagaAluno(p));
}

TEST_F(RegistroTest, PasswordsAreStoredOnlyAsHashes) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", QString("segredo"));
  const QString hash = r.classe(a)->senha;
  EXPECT_TRUE(isPasswordHash(hash));
  EXPECT_FALSE(hash.contains("segredo"));
  EXPECT_TRUE(verifyPassword("SEGREDO", hash));

  ASSERT_EQ(r.gravaClasse(a, "A2", "Rita Lee", std::nullopt), a);
  EXPECT_EQ(r.classe(a)->senha, hash) << "an untouched password box keeps the hash";
  EXPECT_EQ(r.classe(a)->nome, "A2");
  ASSERT_EQ(r.gravaClasse(a, "A2", "Rita Lee", QString()), a);
  EXPECT_TRUE(isPasswordHash(r.classe(a)->senha)) << "edited to empty, the empty word's hash is stored";
  EXPECT_TRUE(verifyPassword("", r.classe(a)->senha));
  EXPECT_TRUE(isPasswordHash(r.classe(r.gravaClasse(0, "B", "Rui", std::nullopt))->senha));
  EXPECT_EQ(r.gravaClasse(123456, "X", "Y", std::nullopt), 0) << "a class that is not there is not saved";
}

TEST_F(RegistroTest, EachRunnerKeepsItsOwnApostropheRule) {
  Registro retira(bd, Apostrofos::Retirados);
  EXPECT_EQ(r.aluno(r.gravaAluno(0, "D'Ávila", 0, 0))->nome, "D'Ávila");
  EXPECT_EQ(retira.aluno(retira.gravaAluno(0, "D'Ávila", 0, 0))->nome, "DÁvila");
}

TEST_F(RegistroTest, NamesThatLookLikeSqlAreStoredAsTyped) {
  const QString nome = "x'); DELETE FROM AL_Alunos; --";
  const qint32 p = r.gravaAluno(0, nome, 0, 0);
  ASSERT_GT(p, 0);
  EXPECT_EQ(r.aluno(p)->nome, nome);
  EXPECT_EQ(r.alunos().size(), 1);
}

TEST_F(RegistroTest, ARefusedLinkLeavesNeitherThePupilNorItsName) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, 0);
  exec("CREATE TRIGGER recusa BEFORE INSERT ON CLxAL BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  EXPECT_EQ(r.gravaAluno(0, "Bia", 0, a), 0);
  EXPECT_EQ(r.gravaAluno(p, "Ana Maria", 0, a), 0);
  EXPECT_EQ(nomes(r.alunos()), QStringList{QString::number(p) + ":Ana"});
  EXPECT_TRUE(links().isEmpty());
}

TEST_F(RegistroTest, ClassesAndPupilsAreListedByName) {
  ASSERT_GT(r.gravaClasse(0, "Zeta", "Z", std::nullopt), 0);
  ASSERT_GT(r.gravaClasse(0, "Alfa", "A", std::nullopt), 0);
  const QList<Classe> c = r.classes();
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[0].nome, "Alfa");
  EXPECT_FALSE(r.classe(123456789));
  EXPECT_FALSE(r.aluno(0));
  EXPECT_EQ(r.classeDoAluno(0), 0);
}

}  // namespace
}  // namespace tavelo::pupils
