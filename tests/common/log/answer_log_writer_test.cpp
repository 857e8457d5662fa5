// The answer log's one writer: each run its own row under its own pupil,
// class, script and date; a locked, refused or unopened database keeps the
// runs, in order, and writes them once it can; a streak of failures is told
// once.
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/transaction.h"
#include "common/log/answer_log_writer.h"
#include "common/schema/schema.h"
#include "support/disco_cheio.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "support/wait.h"

namespace {

using tavelo::AnswerLogWriter;
using tavelo::BD;
using tavelo::LogRun;

class Writer : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(QStringLiteral("CADASTROS.MDB"));
    QString erro;
    ASSERT_TRUE(tavelo::schema::criaBancoCadastros(path, &erro)) << erro.toStdString();
    ASSERT_TRUE(bd.Source(path));
    writer.setLockWait(20);
    writer.setRetryInterval(10);
    writer.setReportAfter(0);
    writer.setFailureSink([this](const QString& motivo) { failures << motivo; });
  }
  // The rows as pupil, class, script, date, answers, in the order written.
  QStringList rows() {
    BD reader;
    if (!reader.Source(path)) return {QStringLiteral("<no open>")};
    QStringList out;
    QSqlQuery q(reader.Source());
    q.exec(QStringLiteral(
        "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Data, LG_Resp, AU_Cod FROM LG_LogAulas ORDER BY LG_Cod"));
    while (q.next())
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString(),
                      q.value(5).isNull() ? QStringLiteral("-") : q.value(5).toString());
    return out;
  }
  static LogRun run(qint32 aluno, qint32 roteiro, const QString& respostas, int minuto) {
    return LogRun{aluno, 3, roteiro, respostas, QDateTime(QDate(2024, 5, 6), QTime(10, minuto))};
  }
  static QString row(qint32 aluno, qint32 roteiro, const QString& respostas, int minuto) {
    return QStringLiteral("%1 3 %2 2024-05-06 10:%3:00 %4 -")
        .arg(aluno)
        .arg(roteiro)
        .arg(minuto, 2, 10, QLatin1Char('0'))
        .arg(respostas);
  }

  QTemporaryDir dir;
  QString path;
  tavelo::test::RecordingMessageBoxes boxes;
  BD bd;
  AnswerLogWriter writer{bd};
  QStringList failures;
};

TEST_F(Writer, EachRunIsOneRowOfItsOwn) {
  EXPECT_TRUE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_TRUE(writer.write(run(13, 41, "", 2)));
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(13, 41, "", 2)}));
  EXPECT_TRUE(writer.pending().isEmpty());
  EXPECT_TRUE(failures.isEmpty());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// A run without a pupil (none chosen, a negative code sent as a pupil's) is
// nobody's: no row, and nothing kept.
TEST_F(Writer, ARunWithoutAPupilIsNoRow) {
  for (const qint32 aluno : {0, -7}) EXPECT_TRUE(writer.write(run(aluno, 40, "1,A;;;0:", 1))) << aluno;
  EXPECT_TRUE(writer.write(run(12, 40, "2,A;;;0:", 2)));
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "2,A;;;0:", 2)}));
  EXPECT_TRUE(writer.pending().isEmpty());
}

// Another program holds the write lock: the runs wait, in order, without the
// caller waiting for the lock, and are written once it is free.
TEST_F(Writer, ALockedDatabaseKeepsTheRunsUntilItIsFree) {
  BD other;
  ASSERT_TRUE(other.Source(path));
  auto lock = std::make_unique<tavelo::db::Transaction>(other);
  ASSERT_TRUE(lock->began());
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_FALSE(writer.write(run(12, 41, "2,E;;;0:", 2)));
  EXPECT_EQ(writer.pending().size(), 2);
  EXPECT_EQ(failures.size(), 1) << "one streak, told once";
  EXPECT_EQ(bd.setBusyTimeout(tavelo::db::kBusyTimeoutMs), tavelo::db::kBusyTimeoutMs)
      << "the caller's wait for locks is as it was";
  ASSERT_TRUE(lock->commit());
  ASSERT_TRUE(tavelo::test::waitFor([&] { return writer.pending().isEmpty(); }, 10000));
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,E;;;0:", 2)}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// A row the database refuses is kept, with the ones after it, and told once;
// nothing is written twice when the database takes it later.
TEST_F(Writer, ARefusedRowIsKeptAndWrittenOnce) {
  QSqlQuery(bd.Source())
      .exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas WHEN NEW.RO_Cod = 40 "
                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_FALSE(writer.write(run(12, 41, "2,A;;;0:", 2)));
  EXPECT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.value(0).contains(QStringLiteral("recusado"))) << failures.value(0).toStdString();
  EXPECT_TRUE(rows().isEmpty()) << "the later run waits for the earlier one";
  QSqlQuery(bd.Source()).exec(QStringLiteral("DROP TRIGGER recusa"));
  EXPECT_TRUE(writer.retry());
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,A;;;0:", 2)}));
  // A new streak is told again.
  QSqlQuery(bd.Source())
      .exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas "
                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
  EXPECT_FALSE(writer.write(run(14, 42, "", 3)));
  EXPECT_EQ(failures.size(), 2);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// The database is opened at the next need: until then the runs wait.
// A full disk: the row is not claimed as written, the run is kept for the
// retry (told once), and written once when there is room again.
TEST_F(Writer, AFullDiskKeepsTheRunForTheRetry) {
  EXPECT_TRUE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  // Every write must now make a file grow.
  QSqlQuery(bd.Source()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  {
    tavelo::test::DiscoCheio cheio(0);
    EXPECT_FALSE(writer.write(run(12, 41, "2,E;;;0:", 2)));
    EXPECT_FALSE(writer.retry());
  }
  EXPECT_EQ(writer.pending(), QList<LogRun>{run(12, 41, "2,E;;;0:", 2)});
  EXPECT_EQ(failures.size(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
  EXPECT_TRUE(writer.retry());
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,E;;;0:", 2)}));
  EXPECT_TRUE(writer.retry());
  EXPECT_EQ(rows().size(), 2);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Writer, RunsWaitForTheDatabaseToOpen) {
  BD closed;
  AnswerLogWriter later(closed);
  bool openable = false;
  int tries = 0;
  later.setOpener([&] {
    ++tries;
    return openable && (closed.isConnected() || closed.Source(path));
  });
  later.setRetryInterval(60000);
  EXPECT_FALSE(later.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_FALSE(later.write(run(12, 40, "2,A;;;0:", 2)));
  EXPECT_EQ(tries, 2);
  openable = true;
  EXPECT_TRUE(later.write(run(12, 40, "3,A;;;0:", 3)));
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 40, "2,A;;;0:", 2),
                                 row(12, 40, "3,A;;;0:", 3)}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// One read or one write of the answer table fails (a busy database), at
// every point of writing three runs in turn: every run lands at the next try
// after it, in order and once, no box is shown, and the failure is told once.
struct FaultKind {
  const char* name;
  bool write;
};

class WriterUnderFault : public ::testing::TestWithParam<FaultKind> {
 protected:
  struct Bench {
    QTemporaryDir dir;
    QString path;
    BD bd;
    AnswerLogWriter writer{bd};
    QStringList failures;
    std::unique_ptr<tavelo::test::TableFaults> faults;
    Bench() {
      path = dir.filePath(QStringLiteral("CADASTROS.MDB"));
      EXPECT_TRUE(tavelo::schema::criaBancoCadastros(path));
      EXPECT_TRUE(bd.Source(path));
      writer.setLockWait(20);
      writer.setRetryInterval(10);
      writer.setReportAfter(0);
      writer.setFailureSink([this](const QString& motivo) { failures << motivo; });
      faults = std::make_unique<tavelo::test::TableFaults>(bd.Source());
    }
    void writeThree() {
      writer.write(LogRun{12, 3, 40, "1,A;;;0:", QDateTime(QDate(2024, 5, 6), QTime(10, 1))});
      writer.write(LogRun{13, 3, 41, "2,E;;;0:", QDateTime(QDate(2024, 5, 6), QTime(10, 2))});
      writer.write(LogRun{12, 3, 42, "", QDateTime(QDate(2024, 5, 6), QTime(10, 3))});
    }
    QStringList rows() {
      QStringList out;
      QSqlQuery q(bd.Source());
      q.exec(QStringLiteral("SELECT LG_Aluno, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"));
      while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
      return out;
    }
  };
  static int statements(const tavelo::test::TableFaults& f, bool write) {
    return write ? f.writes(QStringLiteral("LG_LogAulas")) : f.reads(QStringLiteral("LG_LogAulas"));
  }
};

TEST_P(WriterUnderFault, EveryRunLandsAtTheNextTry) {
  const bool write = GetParam().write;
  int total = 0;
  {
    Bench dry;
    tavelo::test::RecordingMessageBoxes boxes;
    dry.writeThree();
    total = statements(*dry.faults, write);
    ASSERT_EQ(dry.rows().size(), 3);
  }
  ASSERT_GE(total, 3);
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    Bench b;
    tavelo::test::RecordingMessageBoxes boxes;
    if (write)
      b.faults->failWrite(QStringLiteral("LG_LogAulas"), n);
    else
      b.faults->failRead(QStringLiteral("LG_LogAulas"), n);
    b.writeThree();
    EXPECT_EQ(b.faults->failed(), 1);
    // The next try: the retry from the event loop, or the program's next write.
    ASSERT_TRUE(tavelo::test::waitFor([&] { return b.writer.pending().isEmpty(); }, 5000))
        << b.writer.pending().size() << " runs left; " << b.bd.TextoLog().toStdString();
    EXPECT_EQ(b.rows(), (QStringList{"12 40 1,A;;;0:", "13 41 2,E;;;0:", "12 42 "}));
    EXPECT_LE(b.failures.size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, WriterUnderFault,
                         ::testing::Values(FaultKind{"Read", false}, FaultKind{"Write", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer table cannot be read for a while: each retry fails without a
// box (a background worker holds no one up), the streak is told once, and the
// runs land once it can be read again.
TEST_F(Writer, WhileTheTableCannotBeReadRetriesShowNoBoxAndTellOnce) {
  tavelo::test::TableFaults faults(bd.Source());
  faults.failRead(QStringLiteral("LG_LogAulas"), 1, 6);
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  ASSERT_TRUE(tavelo::test::waitFor([&] { return writer.pending().isEmpty(); }, 5000));
  EXPECT_EQ(faults.failed(), 6);
  EXPECT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.value(0).contains(QStringLiteral("LG_LogAulas"))) << failures.value(0).toStdString();
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
  QSqlQuery q(bd.Source());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM LG_LogAulas")) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

}  // namespace
