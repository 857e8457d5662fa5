// The shared register on a real pupils' database: rows named by their keys
// (two pupils of one name), a pupil's link moved, made or dropped with its
// class while its other links stay, a deleted pupil taking every link with
// it, a class with pupils kept, passwords stored only as hashes, the
// apostrophe rule of each runner, a refused write leaving nothing, and a
// read that fails never taken for "no rows".
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/pupils/registro.h"
#include "common/schema/schema.h"
#include "common/util/clock.h"
#include "support/days.h"
#include "support/table_faults.h"

namespace tavelo::pupils {
namespace {

using Estado = Mudanca::Estado;

// Each test gets a new pupils' database file in its own temporary folder. The members are built in
// the order they are declared, so keep that order: arquivo needs dir, and the register r needs bd.
class RegistroTest : public ::testing::Test {
 protected:
  // The schema must exist before the connection opens the file; a failed ASSERT here stops the
  // test before its body runs.
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo));
    ASSERT_TRUE(bd.Source(arquivo));
  }
  // db::exec gives back a fault that is empty when the statement ran, so ASSERT_FALSE requires
  // success.
  void exec(const QString& sql) { ASSERT_FALSE(db::exec(bd.Source(), sql)); }
  // The links as "pupil|class", in the order they were made.
  QStringList links() {
    db::Result r;
    // Ordering by rowid lists the links in insertion order. This is how a link moved in place
    // shows: it keeps its row, so it keeps its place in this list.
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
  // A default Classe stands for a class not yet stored, so the save makes a new row and m.codigo
  // is the code it was given.
  qint32 novaClasse(const QString& nome, const QString& professor = "Rita",
                    const std::optional<QString>& senha = std::nullopt) {
    const Mudanca m = r.gravaClasse({}, nome, professor, senha);
    EXPECT_TRUE(m.feita()) << nome.toStdString();
    return m.codigo;
  }
  // A default Aluno read with class 0 is a new pupil; classe 0 links the pupil to no class.
  qint32 novoAluno(const QString& nome, qint32 classe = 0) {
    const Mudanca m = r.gravaAluno({}, 0, nome, classe);
    EXPECT_TRUE(m.feita()) << nome.toStdString();
    return m.codigo;
  }
  // valor() is empty when no row has that code, so these helpers answer "is it there?".
  std::optional<Aluno> aluno(qint32 codigo) { return r.aluno(codigo).valor(); }
  std::optional<Classe> classe(qint32 codigo) { return r.classe(codigo).valor(); }

  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
  Registro r{bd};
};

// The pupils are told apart by code, not by name. Deleting ana2 must leave ana1, and ana1's link
// must stay as the class's only one.
TEST_F(RegistroTest, TwoPupilsOfOneNameStayTwoPupils) {
  const qint32 turma = novaClasse("Turma A", "Rita", QString("abc"));
  const qint32 ana1 = novoAluno("Ana", turma);
  const qint32 ana2 = novoAluno("Ana", turma);
  ASSERT_GT(ana1, 0);
  ASSERT_NE(ana1, ana2);
  EXPECT_EQ(r.alunosDaClasse(turma)->size(), 2);
  ASSERT_TRUE(r.apagaAluno(ana2).feita());
  EXPECT_EQ(nomes(*r.alunos()), QStringList{QString::number(ana1) + ":Ana"})
      << "the pupil deleted is the one given";
  EXPECT_EQ(r.ligacoes(turma)->size(), 1);
}

// What a save leaves among the pupil's links (10 in classes 1 and 2, in that
// order), by the class the pupil was read with and the class chosen.
struct CasoLigacao {
  // The case's name; it is not used as the test name, which is made from the index.
  const char* caso;
  // The class the pupil was read with (0 for none); it tells the save which link is the one being
  // edited.
  qint32 lida;
  // The class chosen in the form (0 takes the pupil out of the read class).
  qint32 classe;
  Sobre sobre;
  Estado estado;
  // Every link left afterwards, in rowid order, as "pupil|class".
  QStringList links;
  qint32 primeira;  // the pupil's class afterwards
};

class Ligacoes : public RegistroTest, public ::testing::WithParamInterface<CasoLigacao> {};

// The pupil keeps its name, so only the class decides the result. Both links start with the same
// entry date, so which one counts as the pupil's class depends only on row order.
TEST_P(Ligacoes, OnlyTheLinkGivenChangesAndKeepsItsPlace) {
  exec("INSERT INTO CL_Classes (CL_Cod, CL_Nome) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
  exec("INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')");
  exec(
      "INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 1, '2020-01-01 00:00:00'), "
      "(10, 2, '2020-01-01 00:00:00')");
  const CasoLigacao& c = GetParam();
  // The pupil is given with the name as read and no class of its own; the read class travels
  // separately as c.lida.
  const Mudanca m = r.gravaAluno({10, "Ana"}, c.lida, "Ana", c.classe, c.sobre);
  EXPECT_EQ(m.estado, c.estado);
  EXPECT_EQ(links(), c.links);
  EXPECT_EQ(*r.classeDoAluno(10), c.primeira);
}

// Worked case "first link moved in place": read in 1 and moved to 3. The row 10|1 becomes 10|3 and
// stays first, so the list is 10|3, 10|2 and classeDoAluno gives 3, the first link by row.
INSTANTIATE_TEST_SUITE_P(
    Registro, Ligacoes,
    ::testing::Values(
        CasoLigacao{"first link moved in place", 1, 3, Sobre::Confere, Estado::Feita, {"10|3", "10|2"}, 3},
        CasoLigacao{"second link moved", 2, 3, Sobre::Confere, Estado::Feita, {"10|1", "10|3"}, 1},
        CasoLigacao{"first link dropped", 1, 0, Sobre::Confere, Estado::Feita, {"10|2"}, 2},
        CasoLigacao{
            "no link, no class: the links stay", 0, 0, Sobre::Confere, Estado::Feita, {"10|1", "10|2"}, 1},
        // Another program linked the pupil to the class already: never a second link.
        CasoLigacao{"moved into a class it is in: the moved link goes",
                    1,
                    2,
                    Sobre::Confere,
                    Estado::Feita,
                    {"10|2"},
                    2},
        CasoLigacao{"read without a class, the class's link is there: none made",
                    0,
                    2,
                    Sobre::Confere,
                    Estado::Feita,
                    {"10|1", "10|2"},
                    1},
        CasoLigacao{"kept in its class", 1, 1, Sobre::Confere, Estado::Feita, {"10|1", "10|2"}, 1},
        // Read in class 3, which another program took the pupil out of since.
        CasoLigacao{"kept in a class it is no longer in: what is stored stays",
                    3,
                    3,
                    Sobre::Confere,
                    Estado::Feita,
                    {"10|1", "10|2"},
                    1},
        CasoLigacao{"moved out of a class it is no longer in: asked",
                    3,
                    0,
                    Sobre::Confere,
                    Estado::Conflito,
                    {"10|1", "10|2"},
                    1},
        CasoLigacao{"read without a class, given one since: asked",
                    0,
                    3,
                    Sobre::Confere,
                    Estado::Conflito,
                    {"10|1", "10|2"},
                    1},
        // Written over: the pupil's class now moves, never a link more.
        CasoLigacao{
            "read without a class, written over", 0, 3, Sobre::Sobrepoe, Estado::Feita, {"10|3", "10|2"}, 3}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// A save that changes nothing still rewrites the entry date of the link it keeps.
TEST_F(RegistroTest, ALinkKeptInItsClassIsDatedAgain) {
  const qint32 a = novaClasse("A");
  const qint32 p = novoAluno("Ana", a);
  // An old date makes the re-dating visible: if the link were left alone, it would keep this date
  // and fail the check below.
  exec("UPDATE CLxAL SET CLxAL_DataIngr = '2020-01-01 00:00:00'");
  Mudanca gravado;
  // The date is checked against the days around the save rather than against one fixed day.
  const ::tavelo::test::DaysAround dias = ::tavelo::test::daysAround([&] {
    gravado = r.gravaAluno({p, "Ana"}, a, "Ana", a);
  });
  ASSERT_TRUE(gravado.feita()) << "saved unchanged";
  ASSERT_EQ(r.ligacoes(a)->size(), 1);
  EXPECT_TRUE(dias.holds((*r.ligacoes(a))[0].ingresso))
      << (*r.ligacoes(a))[0].ingresso.toString().toStdString();
}

// A link made or moved is dated on the clock's day, at midnight.
TEST_F(RegistroTest, ALinkMadeOrMovedIsDatedOnTheClocksDay) {
  // The clock is set to the last millisecond of a day. The link must still fall on that same day,
  // at midnight, so the time of day is dropped and never rounded up.
  FixedClock relogio(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59, 999)));
  const qint32 a = novaClasse("A");
  const qint32 b = novaClasse("B", "Rui");
  const qint32 p = novoAluno("Ana", a);
  ASSERT_EQ(r.ligacoes(a)->size(), 1);
  EXPECT_EQ((*r.ligacoes(a))[0].ingresso, QDate(2026, 3, 9)) << "made";
  // The clock moves to another day before the move, so the moved link must carry the new day, not
  // the day it was made.
  relogio.set(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
  ASSERT_TRUE(r.gravaAluno({p, "Ana"}, a, "Ana", b).feita());
  ASSERT_EQ(r.ligacoes(b)->size(), 1);
  EXPECT_EQ((*r.ligacoes(b))[0].ingresso, QDate(2026, 4, 1)) << "moved";
  // Each link, as listed for a class, carries its pupil's name.
  EXPECT_EQ((*r.ligacoes(b))[0].nome, "Ana");
}

TEST_F(RegistroTest, DeletingAPupilTakesEveryLinkSoItsClassesCanGo) {
  const qint32 a = novaClasse("A");
  const qint32 b = novaClasse("B", "Rui");
  const qint32 p = novoAluno("Ana", a);
  // The second link is written directly, bypassing the register, so the pupil is in two classes.
  exec(QString("INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (%1, %2)").arg(p).arg(b));
  ASSERT_EQ(links().size(), 2);
  ASSERT_TRUE(r.apagaAluno(p).feita());
  EXPECT_TRUE(links().isEmpty());
  EXPECT_FALSE(aluno(p));
  EXPECT_TRUE(r.apagaClasse(a).feita());
  EXPECT_TRUE(r.apagaClasse(b).feita()) << "no link of the deleted pupil holds the class";
}

// While any link holds the class, deleting it answers ComAlunos and the row stays.
TEST_F(RegistroTest, AClassWithPupilsIsKept) {
  const qint32 a = novaClasse("A");
  const qint32 p = novoAluno("Ana", a);
  EXPECT_TRUE(*r.classeTemAlunos(a));
  EXPECT_EQ(r.apagaClasse(a).estado, Estado::ComAlunos);
  ASSERT_TRUE(classe(a));
  ASSERT_TRUE(r.apagaAluno(p).feita());
  EXPECT_TRUE(r.apagaClasse(a).feita());
  EXPECT_FALSE(classe(a));
  // Deleting again answers Apagada for the class and for the pupil: a row already gone is
  // reported, not taken as success.
  EXPECT_EQ(r.apagaClasse(a).estado, Estado::Apagada) << "nothing left to delete";
  EXPECT_EQ(r.apagaAluno(p).estado, Estado::Apagada);
}

TEST_F(RegistroTest, PasswordsAreStoredOnlyAsHashes) {
  const qint32 a = novaClasse("A", "Rita", QString("segredo"));
  const QString hash = classe(a)->senha;
  EXPECT_TRUE(isPasswordHash(hash));
  EXPECT_FALSE(hash.contains("segredo"));
  // The check accepts the word typed in capitals, so it ignores case.
  EXPECT_TRUE(verifyPassword("SEGREDO", hash));

  // std::nullopt means the password box was not touched: the stored hash is kept as it is.
  ASSERT_TRUE(r.gravaClasse(*classe(a), "A2", "Rita Lee", std::nullopt).feita());
  EXPECT_EQ(classe(a)->senha, hash) << "an untouched password box keeps the hash";
  EXPECT_EQ(classe(a)->nome, "A2");
  // An empty string, unlike nullopt, is an edit. The hash of the empty word is stored, never an
  // empty field.
  ASSERT_TRUE(r.gravaClasse(*classe(a), "A2", "Rita Lee", QString()).feita());
  EXPECT_TRUE(isPasswordHash(classe(a)->senha)) << "edited to empty, the empty word's hash is stored";
  EXPECT_TRUE(verifyPassword("", classe(a)->senha));
  EXPECT_TRUE(isPasswordHash(classe(novaClasse("B", "Rui"))->senha));
  // Code 123456 has no row, so the save answers Apagada and makes no class.
  EXPECT_EQ(r.gravaClasse(Classe{123456, "X", "", ""}, "X", "Y", std::nullopt).estado, Estado::Apagada)
      << "a class that is not there is not saved";
  EXPECT_FALSE(classe(123456));
}

TEST_F(RegistroTest, EachRunnerKeepsItsOwnApostropheRule) {
  // Both registers share one connection; only the apostrophe rule differs. The default keeps
  // apostrophes, while Retirados strips them before storing.
  Registro retira(bd, Apostrofos::Retirados);
  EXPECT_EQ(aluno(r.gravaAluno({}, 0, "D'Ávila", 0).codigo)->nome, "D'Ávila");
  EXPECT_EQ(aluno(retira.gravaAluno({}, 0, "D'Ávila", 0).codigo)->nome, "DÁvila");
}

TEST_F(RegistroTest, NamesThatLookLikeSqlAreStoredAsTyped) {
  // The name is stored as typed. The table still holding a single row shows none of the text ran
  // as SQL.
  const QString nome = "x'); DELETE FROM AL_Alunos; --";
  const qint32 p = novoAluno(nome);
  ASSERT_GT(p, 0);
  EXPECT_EQ(aluno(p)->nome, nome);
  EXPECT_EQ(r.alunos()->size(), 1);
}

TEST_F(RegistroTest, ARefusedLinkLeavesNeitherThePupilNorItsName) {
  const qint32 a = novaClasse("A");
  const qint32 p = novoAluno("Ana");
  // The trigger aborts every insert into CLxAL, so any save that needs a new link is refused.
  exec("CREATE TRIGGER recusa BEFORE INSERT ON CLxAL BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  // A refused link leaves no pupil behind: the pupil row and its link go in together or not at
  // all.
  EXPECT_EQ(r.gravaAluno({}, 0, "Bia", a).estado, Estado::Recusada);
  // On an existing pupil, the refused link also takes back the new name, so "Ana" stays.
  EXPECT_EQ(r.gravaAluno({p, "Ana"}, 0, "Ana Maria", a).estado, Estado::Recusada);
  EXPECT_EQ(nomes(*r.alunos()), QStringList{QString::number(p) + ":Ana"});
  EXPECT_TRUE(links().isEmpty());
}

TEST_F(RegistroTest, ClassesAndPupilsAreListedByNameWithTheirFirstClass) {
  const qint32 z = novaClasse("Zeta", "Z");
  ASSERT_GT(novaClasse("Alfa", "A"), 0);
  const QList<Classe> c = *r.classes();
  ASSERT_EQ(c.size(), 2);
  // Classes come back sorted by name, not by code, so Alfa comes first although Zeta was made
  // first.
  EXPECT_EQ(c[0].nome, "Alfa");
  const qint32 bia = novoAluno("Bia", z);
  novoAluno("Ana");
  const QList<Aluno> a = *r.alunos();
  ASSERT_EQ(a.size(), 2);
  EXPECT_EQ(a[0].nome, "Ana");
  // A pupil with no link lists class 0.
  EXPECT_EQ(a[0].classe, 0);
  EXPECT_EQ(a[1].codigo, bia);
  EXPECT_EQ(a[1].classe, z);
  EXPECT_FALSE(classe(123456789));
  EXPECT_FALSE(aluno(0));
  // Code 0 names no pupil; classeDoAluno answers 0, not a failure.
  EXPECT_EQ(*r.classeDoAluno(0), 0);
}

// Every read of the register, failing once: the engine's failure, never an
// empty list, "no class" or "no pupils"; and every change that reads what it
// decides on changes nothing when that read fails.
TEST_F(RegistroTest, AReadThatFailsIsNeverNoRows) {
  const qint32 a = novaClasse("A");
  const qint32 b = novaClasse("B", "Rui");
  const qint32 p = novoAluno("Ana", a);
  test::TableFaults faults(bd.Source());
  // Each failRead makes only the next read of that table fail. It is armed again before every call
  // so that each call meets its own failure.
  const auto falha = [&](const char* tabela) { faults.failRead(tabela); };
  falha("CL_Classes");
  EXPECT_FALSE(r.classes().ok());
  falha("CL_Classes");
  EXPECT_FALSE(r.classe(a).ok());
  falha("AL_Alunos");
  EXPECT_FALSE(r.alunos().ok());
  falha("AL_Alunos");
  EXPECT_FALSE(r.aluno(p).ok());
  falha("CLxAL");
  EXPECT_FALSE(r.ligacoes(a).ok());
  falha("CLxAL");
  EXPECT_FALSE(r.alunosDaClasse(a).ok());
  falha("CLxAL");
  EXPECT_FALSE(r.classeDoAluno(p).ok());
  falha("CLxAL");
  EXPECT_FALSE(r.classeTemAlunos(a).ok());

  const QStringList antes = links();
  const Classe lida = *classe(a);
  falha("CLxAL");
  // The class is kept when the read of its links fails, never treated as "no pupils".
  EXPECT_EQ(r.apagaClasse(a).estado, Estado::NaoLida) << "a class whose pupils were not read is kept";
  falha("CLxAL");
  EXPECT_EQ(r.gravaAluno({p, "Ana"}, a, "Ana", b).estado, Estado::NaoLida)
      << "a move whose links were not read";
  falha("AL_Alunos");
  // Renaming reads the pupil first; when that read fails, nothing is written.
  EXPECT_EQ(r.gravaAluno({p, "Ana"}, a, "Ana Maria", a).estado, Estado::NaoLida);
  falha("CL_Classes");
  EXPECT_EQ(r.gravaClasse(lida, "A2", "Rita", std::nullopt).estado, Estado::NaoLida);
  // Twelve failures: eight from the plain reads and one from each of the four changes. Each armed
  // fault was therefore met exactly once.
  EXPECT_EQ(faults.failed(), 12);
  EXPECT_EQ(links(), antes);
  EXPECT_EQ(aluno(p)->nome, "Ana");
  EXPECT_EQ(classe(a)->nome, "A");
}

}  // namespace
}  // namespace tavelo::pupils
