// The answer log's one writer: each run its own row under its own pupil,
// class, script and date; a locked, refused or unopened database keeps the
// runs, in order, and writes them once it can; a streak of failures is told
// once.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// What a program cannot write when it closes (the database refusing its
// rows, or gone) is kept in a file of this machine, said once, and written at
// the next start of a program on the same database, once; runs of another
// database stay in the file for that one.
class KeptRuns : public Writer {
 protected:
  void SetUp() override {
    Writer::SetUp();
    file = dir.filePath(QStringLiteral("sistema/Tavelo2001/RespostasGuardadas.json"));
    writer.setKeepFile(file, path);
  }
  void refuse() {
    QSqlQuery(bd.Source())
        .exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN SELECT "
                             "RAISE(ABORT, 'disco cheio'); END"));
  }
  void accept() { QSqlQuery(bd.Source()).exec(QStringLiteral("DROP TRIGGER recusa")); }
  QList<tavelo::KeptRun> inFile() const {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return tavelo::readKeptRuns(f.readAll()).value_or(QList<tavelo::KeptRun>());
  }
  QString file;
};

TEST_F(KeptRuns, WhatTheCloseCannotWriteIsKeptAndWrittenOnceAtTheNextStart) {
  EXPECT_TRUE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  refuse();
  EXPECT_FALSE(writer.write(run(12, 41, "2,E;;;0:", 2)));
  EXPECT_FALSE(writer.write(run(13, 42, "", 3)));
  const QString aviso = writer.closeOut(20, QStringLiteral("o programa"));
  EXPECT_TRUE(aviso.contains(QStringLiteral("As respostas de 2 execução(ões)"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("ficam guardadas neste computador"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("quando o programa for aberto de novo"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("disco cheio"))) << "and why: " << aviso.toStdString();
  EXPECT_TRUE(writer.pending().isEmpty());
  ASSERT_EQ(inFile().size(), 2);
  EXPECT_EQ(inFile()[0].run, run(12, 41, "2,E;;;0:", 2));
  accept();

  // The next start on this database: written, in order, under their own dates; the file is emptied.
  BD next;
  ASSERT_TRUE(next.Source(path));
  AnswerLogWriter again(next);
  again.setKeepFile(file, path);
  EXPECT_EQ(again.takeKept(), 2);
  EXPECT_TRUE(again.pending().isEmpty());
  EXPECT_EQ(rows(),
            (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,E;;;0:", 2), row(13, 42, "", 3)}));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(again.takeKept(), 0) << "taken once";
  EXPECT_EQ(again.closeOut(20, QStringLiteral("o programa")), QString()) << "nothing left to say";
  EXPECT_EQ(rows().size(), 3);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// The database gone (a share that went away): the runs are kept all the same,
// and a start that cannot write them yet keeps them queued, then writes them.
TEST_F(KeptRuns, ARunOfAProgramWithoutItsDatabaseIsKeptToo) {
  BD closed;
  AnswerLogWriter gone(closed);
  gone.setOpener([] { return false; });
  gone.setRetryInterval(60000);
  gone.setKeepFile(file, path);
  EXPECT_FALSE(gone.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_TRUE(gone.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));

  BD later;
  AnswerLogWriter next(later);
  bool openable = false;
  next.setOpener([&] { return openable && (later.isConnected() || later.Source(path)); });
  next.setRetryInterval(60000);
  next.setKeepFile(file, path);
  EXPECT_EQ(next.takeKept(), 1);
  EXPECT_TRUE(next.pending().isEmpty()) << "a program that dies now takes nothing along";
  EXPECT_EQ(inFile().size(), 1) << "waits for the database, kept on the machine";
  openable = true;
  EXPECT_TRUE(next.retry());
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(KeptRuns, EachDatabaseTakesOnlyItsOwnRuns) {
  const QString outro = dir.filePath(QStringLiteral("outra/CADASTROS.MDB"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(outro).absolutePath()));
  ASSERT_TRUE(tavelo::schema::criaBancoCadastros(outro));
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "daqui:", 1)));
  writer.closeOut(20, QStringLiteral("o programa"));
  {
    BD obd;
    ASSERT_TRUE(obd.Source(outro));
    QSqlQuery(obd.Source())
        .exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN SELECT "
                             "RAISE(ABORT, 'x'); END"));
    AnswerLogWriter w(obd);
    w.setLockWait(20);
    w.setKeepFile(file, outro);
    EXPECT_EQ(w.takeKept(), 0) << "this database's runs only";
    EXPECT_FALSE(w.write(run(30, 50, "de lá:", 2)));
    w.closeOut(20, QStringLiteral("o programa"));
    QSqlQuery(obd.Source()).exec(QStringLiteral("DROP TRIGGER recusa"));
  }
  EXPECT_EQ(inFile().size(), 2);
  accept();
  BD next;
  ASSERT_TRUE(next.Source(path));
  AnswerLogWriter w(next);
  w.setKeepFile(file, path);
  EXPECT_EQ(w.takeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "daqui:", 1)});
  ASSERT_EQ(inFile().size(), 1);
  EXPECT_EQ(inFile()[0].run.respostas, QStringLiteral("de lá:"));
}

// Where the runs cannot be kept (the folder cannot be made), the close says they are lost.
TEST_F(KeptRuns, RunsThatCannotBeKeptAreSaidLost) {
  QFile ocupa(dir.filePath(QStringLiteral("ocupa")));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  writer.setKeepFile(dir.filePath(QStringLiteral("ocupa/Tavelo2001/RespostasGuardadas.json")), path);
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_TRUE(writer.closeOut(20, QStringLiteral("o programa"))
                  .contains(QStringLiteral("se perdem ao fechar o programa")));
}

// The file's text round-trips any answer text; a damaged file is set aside,
// never written over (its runs are someone's), and a run without a pupil or
// a date is no run.
TEST_F(KeptRuns, TheFileKeepsAnyTextAndADamagedOneIsSetAside) {
  const QList<tavelo::KeptRun> runs{
      {path, LogRun{12, 3, 40, QStringLiteral("Matemática<disc>Somas<rot>5,A;7,E;\t\"x\"\r\n;;2:"),
                    QDateTime(QDate(2024, 5, 6), QTime(10, 1, 2, 345))}},
      {QStringLiteral("/outra/CADASTROS.MDB"),
       LogRun{2147483647, -1, 0, QString(), QDateTime(QDate(2023, 1, 1), QTime(0, 0))}}};
  EXPECT_EQ(tavelo::readKeptRuns(tavelo::keptRunsText(runs)), runs);
  EXPECT_EQ(tavelo::readKeptRuns("{\"respostasGuardadas\": [{\"banco\": \"/b\", \"aluno\": 0, \"classe\": 1, "
                                 "\"roteiro\": 1, \"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\"}, "
                                 "{\"banco\": \"/b\", \"aluno\": 1.5, \"classe\": 1, \"roteiro\": 1, "
                                 "\"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\"}, "
                                 "{\"banco\": \"/b\", \"aluno\": 7, \"classe\": 1, \"roteiro\": 1, "
                                 "\"respostas\": \"\"}]}"),
            QList<tavelo::KeptRun>());
  for (const char* ruim : {"", "{", "[]", "{\"respostasGuardadas\": 3}", "\xff\xfe"})
    EXPECT_FALSE(tavelo::readKeptRuns(QByteArray(ruim))) << ruim;

  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\"respostasGuardadas\": [{\"banco\": ");
  f.close();
  EXPECT_EQ(writer.takeKept(), 0);
  EXPECT_FALSE(QFile::exists(file));
  const QStringList postos = QDir(QFileInfo(file).absolutePath()).entryList({"*.danificado"});
  ASSERT_EQ(postos.size(), 1);
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_TRUE(writer.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));
  EXPECT_EQ(inFile().size(), 1);
}

// Bytes of any kind read as a file: no fault, and what is read is written
// back as a file that reads the same.
TEST(KeptRunsText, AnyBytesReadWithoutAFault) {
  QRandomGenerator rng(20240506);
  const QByteArray valido = tavelo::keptRunsText(
      {{QStringLiteral("/a/CADASTROS.MDB"),
        LogRun{12, 3, 40, QStringLiteral("1,A;;;0:"), QDateTime(QDate(2024, 5, 6), QTime(10, 1))}}});
  for (int i = 0; i < 2000; ++i) {
    QByteArray texto = valido;
    for (int k = int(rng.bounded(6)); k >= 0; --k) {
      const int onde = int(rng.bounded(quint32(texto.size() + 1)));
      switch (rng.bounded(3)) {
        case 0: texto.insert(onde, char(rng.bounded(256))); break;
        case 1: texto.remove(onde, 1 + int(rng.bounded(4))); break;
        default:
          if (onde < texto.size()) texto[onde] = char(rng.bounded(256));
      }
    }
    const auto lido = tavelo::readKeptRuns(texto);
    if (lido) EXPECT_EQ(tavelo::readKeptRuns(tavelo::keptRunsText(*lido)), lido) << texto.toStdString();
  }
}

// A start that takes the kept runs while the database still refuses them,
// and then ends without its close (killed, the power cut): the runs are
// still kept on the machine, and the start after it writes them once.
TEST_F(KeptRuns, RunsTakenByAStartThatNeverClosesStayKept) {
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  ASSERT_TRUE(writer.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));
  ASSERT_EQ(inFile().size(), 1);
  {
    BD killed;
    ASSERT_TRUE(killed.Source(path));
    AnswerLogWriter w(killed);
    w.setLockWait(20);
    w.setRetryInterval(60000);
    w.setKeepFile(file, path);
    w.takeKept();
    EXPECT_EQ(w.takeKept() + int(w.pending().size()), 1) << "taken again at each try, never queued twice";
    // The program ends here without closeOut.
  }
  ASSERT_EQ(inFile().size(), 1) << "kept answers lost by a start that never closed";
  EXPECT_EQ(inFile()[0].run, run(12, 40, "1,A;;;0:", 1));
  accept();
  BD next;
  ASSERT_TRUE(next.Source(path));
  AnswerLogWriter w(next);
  w.setKeepFile(file, path);
  EXPECT_EQ(w.takeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)}) << "written once";
  EXPECT_FALSE(QFile::exists(file));
}

// One database reached by two names on this machine (a folder linked to
// the installation's, as a machine that shares it may open it): runs kept
// under one name are taken by a program that opens it by the other.
TEST_F(KeptRuns, ADatabaseReachedByAnotherNameTakesItsRuns) {
  const QString ligada = dir.filePath(QStringLiteral("ligada"));
  ASSERT_TRUE(QFile::link(dir.path(), ligada));
  const QString outroNome = ligada + QStringLiteral("/CADASTROS.MDB");
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  ASSERT_TRUE(writer.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));
  accept();
  BD next;
  ASSERT_TRUE(next.Source(outroNome));
  AnswerLogWriter w(next);
  w.setKeepFile(file, outroNome);
  EXPECT_EQ(w.takeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
