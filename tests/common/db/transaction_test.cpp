// Transactions end where they began: the guard commits or rolls back, a commit
// that fails leaves no transaction (and no write lock) behind, a connection is
// not replaced inside its transaction, and no member of the database object
// lets other work run while it works.
#include <QSqlQuery>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/transaction.h"
#include "common/util/msgbox.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::db::Transaction;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;
using tavelo::test::TableFaults;

class TransactionGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("Select * from CLxAL", "Links"));
  }
  void addLink(int classe) {
    bd.RegistroAdiciona("Links");
    bd.RegistroTroca("CL_Cod", classe, "Links");
    bd.RegistroTroca("AL_Cod", 99, "Links");
    ASSERT_TRUE(bd.RegistroAtualiza("Links"));
  }
  int links(int classe) {
    return fx.read(QStringLiteral("SELECT count(*) FROM CLxAL WHERE CL_Cod = %1").arg(classe))
        .value(0)
        .toInt();
  }
  // Another program's connection that writes now, without waiting for a lock.
  bool anotherProgramWrites() {
    BD other;
    if (!other.Source(fx.path)) return false;
    other.setBusyTimeout(0);
    Transaction t(other);
    return t.began() && t.commit();
  }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_F(TransactionGuard, CommitsWhenToldAndRollsBackOtherwise) {
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    addLink(7);
    EXPECT_TRUE(t.commit());
  }
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    addLink(8);
  }  // left without a commit
  {
    Transaction t(bd);
    addLink(9);
    t.rollback();
    EXPECT_FALSE(t.commit());  // nothing open any more
  }
  EXPECT_EQ(links(7), 1);
  EXPECT_EQ(links(8), 0);
  EXPECT_EQ(links(9), 0);
  EXPECT_FALSE(bd.transacaoAberta());
  EXPECT_TRUE(anotherProgramWrites());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(TransactionGuard, AFailedCommitLeavesNothingOpen) {
  // A deferred key is checked at the commit: the commit is refused.
  fx.run({"CREATE TABLE Pai (Cod INTEGER PRIMARY KEY)",
          "CREATE TABLE Filho (Cod INTEGER REFERENCES Pai(Cod) DEFERRABLE INITIALLY DEFERRED)"});
  QSqlQuery(bd.Source()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(bd.Records_Set("Select * from Filho", "Filho"));
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    bd.RegistroAdiciona("Filho");
    bd.RegistroTroca("Cod", 5, "Filho");
    ASSERT_TRUE(bd.RegistroAtualiza("Filho"));
    EXPECT_FALSE(t.commit());
  }
  EXPECT_FALSE(bd.transacaoAberta());
  EXPECT_EQ(fx.read("SELECT count(*) FROM Filho"), QStringList({"0"}));
  EXPECT_TRUE(anotherProgramWrites());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// Replacing the connection inside its transaction would leave that
// transaction, and its write lock, with the record sets that keep the old
// connection: it is refused, and the transaction ends as it should.
TEST_F(TransactionGuard, TheConnectionIsNotReplacedInsideItsTransaction) {
  DbFixture other;
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    addLink(7);
    EXPECT_FALSE(bd.Source(other.path));
    EXPECT_TRUE(boxes.shown().isEmpty()) << "no box waits while the transaction holds the write lock";
    EXPECT_TRUE(t.commit());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Source - Source"));
  }
  EXPECT_EQ(links(7), 1);
  EXPECT_TRUE(anotherProgramWrites());
  // Outside a transaction the connection is replaced as before.
  EXPECT_TRUE(bd.Source(other.path));
}

// A failure met inside a transaction is shown only once every transaction of
// the object has ended, so that no box waits with the write lock held: a
// refused delete inside a savepoint, and a refused commit told by the member.
TEST_F(TransactionGuard, AFailureBoxWaitsUntilNoTransactionIsOpen) {
  fx.run({"CREATE TRIGGER recusa BEFORE DELETE ON CLxAL BEGIN SELECT RAISE(ABORT, 'recusado'); END",
          "CREATE TABLE Pai (Cod INTEGER PRIMARY KEY)",
          "CREATE TABLE Filho (Cod INTEGER REFERENCES Pai(Cod) DEFERRABLE INITIALLY DEFERRED)"});
  ASSERT_TRUE(bd.ReAtualizaRecordSet("Links"));
  QList<bool> openWhenShown;
  const auto previous = tavelo::setMessageBoxHandler([&](const QString&, int style, const QString&) {
    openWhenShown << bd.transacaoAberta();
    return tavelo::defaultAnswer(style);
  });
  ASSERT_TRUE(bd.TransacaoInicio());
  ASSERT_TRUE(bd.TransacaoInicio());  // a savepoint
  bd.MoveParaComecoDeArquivo("Links");
  EXPECT_FALSE(bd.RegistroApaga("Links"));
  EXPECT_TRUE(bd.TransacaoCancela());
  EXPECT_TRUE(openWhenShown.isEmpty());
  EXPECT_TRUE(bd.TransacaoCancela());
  EXPECT_EQ(openWhenShown, QList<bool>{false});

  openWhenShown.clear();
  QSqlQuery(bd.Source()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(bd.Records_Set("Select * from Filho", "Filho"));
  ASSERT_TRUE(bd.TransacaoInicio());
  bd.RegistroAdiciona("Filho");
  bd.RegistroTroca("Cod", 5, "Filho");
  ASSERT_TRUE(bd.RegistroAtualiza("Filho"));
  EXPECT_FALSE(bd.TransacaoFim());
  if (bd.transacaoAberta()) {
    EXPECT_TRUE(bd.TransacaoCancela(false));
  }
  EXPECT_EQ(openWhenShown, QList<bool>{false});
  tavelo::setMessageBoxHandler(previous);
  EXPECT_TRUE(anotherProgramWrites());
}

// The members never run the event loop: work of a timer (a message, a click)
// waits until they are done.
TEST_F(TransactionGuard, MembersLetNothingElseRun) {
  bool ran = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] { ran = true; });
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos", "Alunos"));
  bd.Pesquisa("AL_Cod = 12", "Alunos");
  ASSERT_TRUE(bd.ReAtualizaRecordSet("Alunos"));
  EXPECT_FALSE(ran);
}

// A transaction rolled back leaves no pending edit in any record set: a
// change the database refused inside it (kept pending for its caller) never
// reaches the database later, whatever member meets the set next.
struct AfterTheRollback {
  const char* name;
  std::function<void(BD&)> member;
};

const AfterTheRollback kAfterTheRollback[] = {
    {"ReadAgain", [](BD& bd) { EXPECT_TRUE(bd.ReAtualizaRecordSet("Alunos")); }},
    {"OpenedAgain",
     [](BD& bd) { EXPECT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos")); }},
    {"MovedOff", [](BD& bd) { bd.MoveProximoRegistro("Alunos"); }},
    {"Stored", [](BD& bd) { EXPECT_TRUE(bd.RegistroAtualiza("Alunos")); }},
    {"Searched", [](BD& bd) { bd.Pesquisa("AL_Cod = 12", "Alunos"); }},
    {"Closed", [](BD& bd) { EXPECT_TRUE(bd.Fechar()); }},
};

class RolledBack : public ::testing::TestWithParam<AfterTheRollback> {};

TEST_P(RolledBack, ARefusedChangeGoesWithItsTransaction) {
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
  ASSERT_TRUE(bd.Records_Set("Select * from CLxAL", "Links"));
  bd.findEqual("AL_Cod", 10, "Alunos");
  TableFaults faults(bd.Source());
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    // A write that goes through, and the pupil's change the database refuses.
    bd.MoveParaComecoDeArquivo("Links");
    bd.RegistroTroca("CL_Cod", 3, "Links");
    ASSERT_TRUE(bd.RegistroAtualiza("Links"));
    faults.failWrite("AL_Alunos");
    bd.RegistroTroca("AL_Nome", "Outro", "Alunos");
    EXPECT_FALSE(bd.RegistroAtualiza("Alunos", false));
    EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 1) << "kept for the caller inside the transaction";
  }
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 0);
  EXPECT_EQ(bd.ModoEdicao("Links").toInt(), 0);
  GetParam().member(bd);
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 10"), QStringList({"Zeca"}));
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL WHERE CL_Cod = 3"), QStringList({"1"}));
}

INSTANTIATE_TEST_SUITE_P(Members, RolledBack, ::testing::ValuesIn(kAfterTheRollback),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows a set was given inside a transaction that was rolled back (stored
// through it, deleted through it, or read while the transaction's changes
// stood) are read again: the set shows what is stored, stands where it stood,
// and a later change through it writes no row that is not there.
TEST_F(TransactionGuard, ASetShowsWhatIsStoredAfterARollback) {
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
  bd.findEqual("AL_Cod", 12, "Alunos");
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    bd.RegistroAdiciona("Alunos");
    bd.RegistroTroca("AL_Nome", "Nova", "Alunos");
    ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
    bd.findEqual("AL_Cod", 14, "Alunos");
    ASSERT_TRUE(bd.RegistroApaga("Alunos"));
    addLink(7);
    // Read with the transaction's changes standing.
    ASSERT_TRUE(bd.Records_Set("Select * from CLxAL where CL_Cod = 7", "Sete"));
    EXPECT_EQ(bd.NumeroTotalDeRegistros("Sete"), 1);
    bd.findEqual("AL_Cod", 12, "Alunos");
  }
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 12);
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 5);
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Sete"), 0);
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Links"), 5);
  // Another program adds a pupil, which takes the key the rolled-back row had;
  // the last pupil of the set is then changed.
  fx.run({"INSERT INTO AL_Alunos (AL_Nome) VALUES ('Outra')"});
  bd.MoveParaFimDeArquivo("Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Bia"));
  bd.RegistroTroca("AL_Nome", "Beatriz", "Alunos");
  EXPECT_TRUE(bd.RegistroAtualiza("Alunos"));
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos ORDER BY AL_Cod"),
            QStringList({"Zeca", "Alice", "Maria", "Joana", "Beatriz", "Outra"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// A savepoint rolled back inside a transaction that commits: what it changed
// goes, the rest stays, and the sets show it.
TEST_F(TransactionGuard, ASavepointRolledBackTakesOnlyItsOwnChanges) {
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
  {
    Transaction t(bd);
    ASSERT_TRUE(t.began());
    addLink(7);
    bd.findEqual("AL_Cod", 11, "Alunos");
    {
      Transaction dentro(bd);
      ASSERT_TRUE(dentro.began());
      addLink(8);
      bd.RegistroTroca("AL_Nome", "Alicia", "Alunos");
      ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
      bd.RegistroTroca("AL_Nome", "Pendente", "Alunos");
    }
    EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 0);
    EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Alice"));
    EXPECT_TRUE(t.commit());
  }
  EXPECT_EQ(links(7), 1);
  EXPECT_EQ(links(8), 0);
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 11"), QStringList({"Alice"}));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Links"), 6);
}

}  // namespace
