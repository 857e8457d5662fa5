// The register over the pupils' database: rows named by their keys (two pupils
// of one name), class links moved with the pupil's class, a class with pupils
// kept, and class passwords stored only as hashes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "blocks/registro.h"
#include "common/db/bd.h"
#include "common/db/login_check.h"
#include "common/schema/schema.h"
#include "support/days.h"

namespace tavelo::zududo {
namespace {

// Each test gets an empty pupils' database in a temporary folder. Member order matters: dir,
// arquivo, bd and r are each built from the one before it.
class RegistroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo));
    ASSERT_TRUE(bd.Source(arquivo));
  }
  // Shows each pupil as key:name, so two pupils with one name stay apart in the comparison.
  QStringList nomes(const QList<AlunoRegistro>& l) {
    QStringList r;
    for (const AlunoRegistro& a : l) r << QString::number(a.codigo) + ":" + a.nome;
    return r;
  }
  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
  Registro r{bd};
};

TEST_F(RegistroTest, TwoPupilsOfOneNameStayTwoPupils) {
  // A key of 0 creates a new class and returns its key, which is above 0 on success.
  const qint32 turma = r.gravaClasse(0, "Turma A", "Rita", QString("abc"));
  ASSERT_GT(turma, 0);
  // Arguments are key, name, previous class and new class; a key of 0 creates a new pupil, so both
  // calls give different keys.
  const qint32 ana1 = r.gravaAluno(0, "Ana", 0, turma);
  const qint32 ana2 = r.gravaAluno(0, "Ana", 0, turma);
  ASSERT_GT(ana1, 0);
  ASSERT_NE(ana1, ana2);
  EXPECT_EQ(r.alunosDaClasse(turma).size(), 2);
  ASSERT_TRUE(r.apagaAluno(ana2));
  EXPECT_EQ(nomes(r.alunos()), QStringList{QString::number(ana1) + ":Ana"}) << "the pupil deleted is the one shown";
  EXPECT_EQ(r.ligacoes(turma).size(), 1);
}

TEST_F(RegistroTest, APupilsLinkMovesWithItsClassAndGoesWithNone) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 b = r.gravaClasse(0, "B", "Rui", std::nullopt);
  const qint32 p = r.gravaAluno(0, "D'Ávila", 0, a);
  EXPECT_EQ(r.aluno(p)->nome, "DÁvila") << "apostrophes are removed";
  qint32 gravado = 0;
  // The days around the call are recorded, so the check on the link's entry date still holds if
  // the day changes during the save.
  const ::tavelo::test::DaysAround dias =
      ::tavelo::test::daysAround([&] { gravado = r.gravaAluno(p, "Dávila", a, b); });
  ASSERT_EQ(gravado, p);
  EXPECT_TRUE(r.ligacoes(a).isEmpty());
  ASSERT_EQ(r.ligacoes(b).size(), 1);
  EXPECT_TRUE(dias.holds(r.ligacoes(b)[0].ingresso)) << r.ligacoes(b)[0].ingresso.toString().toStdString();
  EXPECT_EQ(r.aluno(p)->nome, "Dávila");
  // A new class of 0 drops the pupil's link but keeps the pupil.
  ASSERT_EQ(r.gravaAluno(p, "Dávila", b, 0), p);
  EXPECT_TRUE(r.ligacoes().isEmpty()) << "saved with no class, the pupil leaves the register's links";
  EXPECT_TRUE(r.aluno(p)) << "the pupil itself stays";
}

TEST_F(RegistroTest, AClassWithPupilsIsKept) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", std::nullopt);
  const qint32 p = r.gravaAluno(0, "Ana", 0, a);
  EXPECT_TRUE(r.classeTemAlunos(a));
  // Deleting fails while the class has pupils and leaves the class in place; it succeeds once the
  // last pupil is gone.
  EXPECT_FALSE(r.apagaClasse(a));
  ASSERT_TRUE(r.classe(a));
  ASSERT_TRUE(r.apagaAluno(p));
  EXPECT_TRUE(r.apagaClasse(a));
  EXPECT_FALSE(r.classe(a));
}

TEST_F(RegistroTest, PasswordsAreStoredOnlyAsHashes) {
  const qint32 a = r.gravaClasse(0, "A", "Rita", QString("segredo"));
  const QString hash = r.classe(a)->senha;
  EXPECT_TRUE(isPasswordHash(hash));
  EXPECT_FALSE(hash.contains("segredo"));
  // The stored hash accepts the password in upper case, so the check does not depend on the case
  // it was typed in.
  EXPECT_TRUE(verifyPassword("SEGREDO", hash));

  // nullopt leaves the stored hash untouched, an empty string stores the hash of the empty word,
  // and a new class given nullopt still gets a hash.
  ASSERT_EQ(r.gravaClasse(a, "A2", "Rita Lee", std::nullopt), a);
  EXPECT_EQ(r.classe(a)->senha, hash) << "an untouched password box keeps the hash";
  EXPECT_EQ(r.classe(a)->nome, "A2");
  ASSERT_EQ(r.gravaClasse(a, "A2", "Rita Lee", QString()), a);
  EXPECT_TRUE(isPasswordHash(r.classe(a)->senha)) << "edited to empty, the empty word's hash is stored";
  EXPECT_TRUE(verifyPassword("", r.classe(a)->senha));
  EXPECT_TRUE(isPasswordHash(r.classe(r.gravaClasse(0, "B", "Rui", std::nullopt))->senha));
}

TEST_F(RegistroTest, ClassesAndPupilsAreListedByName) {
  r.gravaClasse(0, "Zeta", "Z", std::nullopt);
  r.gravaClasse(0, "Alfa", "A", std::nullopt);
  const QList<ClasseRegistro> c = r.classes();
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[0].nome, "Alfa");
  // An unknown class key and a pupil key of 0 both give an empty result.
  EXPECT_FALSE(r.classe(123456789));
  EXPECT_FALSE(r.aluno(0));
}

}  // namespace
}  // namespace tavelo::zududo
