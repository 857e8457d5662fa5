// Transactions end where they began: the guard commits or rolls back, a commit
// that fails leaves no transaction (and no write lock) behind, a connection is
// not replaced inside its transaction, and no member of the database object
// lets other work run while it works.
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/transaction.h"
#include "common/util/msgbox.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::db::Transaction;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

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
  if (bd.transacaoAberta()) EXPECT_TRUE(bd.TransacaoCancela(false));
  EXPECT_EQ(openWhenShown, QList<bool>{false});
  tavelo::setMessageBoxHandler(previous);
  EXPECT_TRUE(anotherProgramWrites());
}

// The members never run the event loop: work of a timer (a message, a click)
// waits until they are done.
TEST_F(TransactionGuard, MembersLetNothingElseRun) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos", "Alunos"));
  bd.Pesquisa("AL_Cod = 12", "Alunos");
  ASSERT_TRUE(bd.ReAtualizaRecordSet("Alunos"));
  EXPECT_FALSE(ran);
}

}  // namespace
