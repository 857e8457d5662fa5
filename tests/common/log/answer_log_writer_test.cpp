// The answer log's one writer: each run its own row under its own pupil,
// class, script and date; a locked, refused or unopened database keeps the
// runs, in order, and writes them once it can; a streak of failures is told
// once.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "common/db/transaction.h"
#include "common/log/answer_log_writer.h"
#include "common/schema/schema.h"
#include "support/disco_cheio.h"
#include "support/random_seed.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"
#include "support/wait.h"

namespace {

using tavelo::AnswerLogWriter;
using tavelo::BD;
using tavelo::LogRun;

// The rows of a query on a database file, each row's columns joined by TAB.
QStringList consulta(const QString& banco, const QString& sql) {
  BD leitor;
  if (!leitor.Source(banco)) return {QStringLiteral("<no open>")};
  const auto linhas = tavelo::db::linhas(leitor.Source(), sql);
  if (!linhas) return {linhas.falha().description};
  QStringList out;
  for (const auto& l : *linhas) {
    QStringList cols;
    for (const QVariant& v : l) cols << v.toString();
    out << cols.join(QLatin1Char('\t'));
  }
  return out;
}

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

// What a program cannot write (the database refusing its rows, or gone) is
// put at once in a file of this machine, stays there until a program on the
// same database has committed its row, and is said once at the close; runs
// of another database stay in the file for that one.
class KeptRuns : public Writer {
 protected:
  void SetUp() override {
    Writer::SetUp();
    file = dir.filePath(QStringLiteral("sistema/Tavelo2001/RespostasGuardadas.json"));
    writer.setKeepFile(file, path);
  }
  void refuse() { refuseOn(path); }
  void accept() { acceptOn(path); }
  static void refuseOn(const QString& banco) {
    ASSERT_TRUE(sql(banco, QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN SELECT "
                                          "RAISE(ABORT, 'disco cheio'); END")));
  }
  static void acceptOn(const QString& banco) {
    ASSERT_TRUE(sql(banco, QStringLiteral("DROP TRIGGER recusa")));
  }
  // A statement from a connection of its own, as another program's.
  static bool sql(const QString& banco, const QString& comando) {
    BD outro;
    return outro.Source(banco) && !tavelo::db::exec(outro.Source(), comando);
  }
  QList<tavelo::KeptRun> inFile() const {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return tavelo::readKeptRuns(f.readAll()).value_or(QList<tavelo::KeptRun>());
  }
  QList<LogRun> runsInFile() const {
    QList<LogRun> r;
    for (const tavelo::KeptRun& k : inFile()) r << k.run;
    return r;
  }
  void writeFile(const QList<tavelo::KeptRun>& runs) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavelo::keptRunsText(runs));
  }
  // A program that starts on the database: its own connection and writer.
  struct Start {
    BD bd;
    AnswerLogWriter w{bd};
    Start(const QString& banco, const QString& arquivo, bool abre = true) {
      if (abre) {
        EXPECT_TRUE(bd.Source(banco));
      }
      w.setLockWait(20);
      w.setRetryInterval(60000);
      w.setKeepFile(arquivo, banco);
    }
  };
  QString file;
};

TEST_F(KeptRuns, ARefusedRunIsInTheFileAtOnceAndWrittenOnceAtTheNextStart) {
  EXPECT_TRUE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_FALSE(QFile::exists(file)) << "a run written is kept nowhere";
  refuse();
  EXPECT_FALSE(writer.write(run(12, 41, "2,E;;;0:", 2)));
  EXPECT_FALSE(writer.write(run(13, 42, "", 3)));
  // In the file before any close: a program ended now by the system loses none.
  EXPECT_EQ(runsInFile(), (QList<LogRun>{run(12, 41, "2,E;;;0:", 2), run(13, 42, "", 3)}));
  EXPECT_EQ(inFile().value(0).banco, tavelo::bancoDasGuardadas(path));
  EXPECT_EQ(writer.pending(), runsInFile()) << "what this program gave and is not written";
  EXPECT_EQ(failures.size(), 1);
  const QString aviso = writer.closeOut(20, QStringLiteral("o programa"));
  EXPECT_TRUE(aviso.contains(QStringLiteral("As respostas de 2 execução(ões)"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("ficam guardadas neste computador"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("quando o programa for aberto de novo"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("disco cheio"))) << "and why: " << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("se perdem"))) << aviso.toStdString();
  EXPECT_EQ(inFile().size(), 2);
  accept();

  // The next start on this database: written, in order, under their own dates; the file is emptied.
  Start next(path, file);
  EXPECT_EQ(next.w.writeKept(), 2);
  EXPECT_TRUE(next.w.pending().isEmpty());
  EXPECT_EQ(rows(),
            (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,E;;;0:", 2), row(13, 42, "", 3)}));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(next.w.writeKept(), 0) << "written once";
  EXPECT_EQ(next.w.closeOut(20, QStringLiteral("o programa")), QString()) << "nothing left to say";
  EXPECT_EQ(rows().size(), 3);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// The database gone (a share that went away): the runs are kept all the
// same; a start that cannot write them yet leaves them in the file, and
// writes them once the database opens.
TEST_F(KeptRuns, ARunOfAProgramWithoutItsDatabaseIsKeptToo) {
  Start gone(path, file, false);
  gone.w.setOpener([] { return false; });
  EXPECT_FALSE(gone.w.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_EQ(runsInFile(), QList<LogRun>{run(12, 40, "1,A;;;0:", 1)});
  EXPECT_TRUE(gone.w.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));

  Start next(path, file, false);
  bool openable = false;
  next.w.setOpener([&] { return openable && (next.bd.isConnected() || next.bd.Source(path)); });
  EXPECT_EQ(next.w.writeKept(), 0);
  EXPECT_EQ(inFile().size(), 1) << "waits for the database, kept on the machine";
  openable = true;
  EXPECT_TRUE(next.w.retry());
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
  refuseOn(outro);
  {
    Start la(outro, file);
    EXPECT_EQ(la.w.writeKept(), 0) << "this database's runs only";
    EXPECT_FALSE(la.w.write(run(30, 50, "de lá:", 2)));
    la.w.closeOut(20, QStringLiteral("o programa"));
  }
  acceptOn(outro);
  EXPECT_EQ(inFile().size(), 2);
  accept();
  Start next(path, file);
  EXPECT_EQ(next.w.writeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "daqui:", 1)});
  ASSERT_EQ(inFile().size(), 1);
  EXPECT_EQ(inFile()[0].run.respostas, QStringLiteral("de lá:"));
}

// A file an earlier version of the suite kept gives its runs no id: the next
// start writes each of them once all the same, with no new run to help it.
TEST_F(KeptRuns, RunsKeptWithoutIdsAreWrittenOnceAtTheNextStart) {
  const QList<LogRun> duas{run(12, 40, "1,A;;;0:", 1), run(13, 41, "2,E;;;0:", 2)};
  QJsonArray lista;
  for (const QJsonValue& v :
       QJsonDocument::fromJson(
           tavelo::keptRunsText({{path, duas[0], QStringLiteral("a")}, {path, duas[1], QStringLiteral("b")}}))
           .object()
           .value(QStringLiteral("respostasGuardadas"))
           .toArray()) {
    QJsonObject o = v.toObject();
    o.remove(QStringLiteral("id"));
    lista.append(o);
  }
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QJsonDocument(QJsonObject{{QStringLiteral("respostasGuardadas"), lista}}).toJson());
  f.close();
  ASSERT_EQ(runsInFile(), duas);

  Start next(path, file);
  next.w.setFailureSink([this](const QString& motivo) { failures << motivo; });
  EXPECT_EQ(next.w.writeKept(), 2);
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(13, 41, "2,E;;;0:", 2)}));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// Where the runs cannot be kept (the folder cannot be made), the close says they are lost.
TEST_F(KeptRuns, RunsThatCannotBeKeptAreSaidLost) {
  QFile ocupa(dir.filePath(QStringLiteral("ocupa")));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  writer.setKeepFile(dir.filePath(QStringLiteral("ocupa/Tavelo2001/RespostasGuardadas.json")), path);
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  EXPECT_EQ(writer.pending().size(), 1) << "kept in memory while it cannot be kept on the machine";
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains(QStringLiteral("se perdem"))) << "the notice says so";
  const QString aviso = writer.closeOut(20, QStringLiteral("o programa"));
  EXPECT_TRUE(aviso.contains(QStringLiteral("se perdem ao fechar o programa"))) << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("ficam guardadas"))) << aviso.toStdString();
}

// The file's text round-trips any answer text and the row a run was being
// committed as; a damaged file is set aside, never written over (its runs
// are someone's), and a run without a pupil or a date is no run.
TEST_F(KeptRuns, TheFileKeepsAnyTextAndADamagedOneIsSetAside) {
  const QList<tavelo::KeptRun> runs{
      {path,
       LogRun{12, 3, 40, QStringLiteral("Matemática<disc>Somas<rot>5,A;7,E;\t\"x\"\r\n;;2:"),
              QDateTime(QDate(2024, 5, 6), QTime(10, 1, 2, 345))},
       QStringLiteral("a"), 0},
      {QStringLiteral("/outra/CADASTROS.MDB"),
       LogRun{2147483647, -1, 0, QString(), QDateTime(QDate(2023, 1, 1), QTime(0, 0))}, QStringLiteral("b"),
       9007199254740992}};
  EXPECT_EQ(tavelo::readKeptRuns(tavelo::keptRunsText(runs)), runs);
  EXPECT_EQ(tavelo::readKeptRuns("{\"respostasGuardadas\": [{\"banco\": \"/b\", \"aluno\": 0, \"classe\": 1, "
                                 "\"roteiro\": 1, \"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\"}, "
                                 "{\"banco\": \"/b\", \"aluno\": 1.5, \"classe\": 1, \"roteiro\": 1, "
                                 "\"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\"}, "
                                 "{\"banco\": \"/b\", \"aluno\": 7, \"classe\": 1, \"roteiro\": 1, "
                                 "\"respostas\": \"\"}]}"),
            QList<tavelo::KeptRun>());
  // Runs of an older file (no id, no row) and ids written twice: each run gets an id of its own.
  const auto semId = tavelo::readKeptRuns(
      "{\"respostasGuardadas\": [{\"banco\": \"/b\", \"aluno\": 7, \"classe\": 1, \"roteiro\": 1, "
      "\"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\"}, {\"banco\": \"/b\", \"id\": \"x\", "
      "\"aluno\": "
      "8, \"classe\": 1, \"roteiro\": 1, \"data\": \"2024-01-01T00:00:00\", \"respostas\": \"\", \"linha\": "
      "-3}, {\"banco\": \"/b\", \"id\": \"x\", \"aluno\": 9, \"classe\": 1, \"roteiro\": 1, \"data\": "
      "\"2024-01-01T00:00:00\", \"respostas\": \"\", \"linha\": 4}]}");
  ASSERT_TRUE(semId && semId->size() == 3);
  EXPECT_EQ(QSet<QString>({(*semId)[0].id, (*semId)[1].id, (*semId)[2].id}).size(), 3);
  EXPECT_FALSE((*semId)[0].id.isEmpty());
  EXPECT_EQ((*semId)[1].id, QStringLiteral("x"));
  EXPECT_EQ((*semId)[1].linha, 0) << "a row code that cannot be one is none";
  EXPECT_EQ((*semId)[2].linha, 4);
  for (const char* ruim : {"", "{", "[]", "{\"respostasGuardadas\": 3}", "\xff\xfe"})
    EXPECT_FALSE(tavelo::readKeptRuns(QByteArray(ruim))) << ruim;

  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\"respostasGuardadas\": [{\"banco\": ");
  f.close();
  EXPECT_EQ(writer.writeKept(), 0);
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
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240506);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QByteArray valido = tavelo::keptRunsText(
      {{QStringLiteral("/a/CADASTROS.MDB"),
        LogRun{12, 3, 40, QStringLiteral("1,A;;;0:"), QDateTime(QDate(2024, 5, 6), QTime(10, 1))},
        QStringLiteral("id1"), 17}});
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
    if (lido) {
      EXPECT_EQ(tavelo::readKeptRuns(tavelo::keptRunsText(*lido)), lido) << texto.toStdString();
    }
  }
}

// A start while the database still refuses the kept runs leaves them in the
// file (it holds none in memory only), and the start after it, once the
// database takes rows, writes them once.
TEST_F(KeptRuns, AStartThatCannotWriteThemLeavesThemInTheFile) {
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  ASSERT_TRUE(writer.closeOut(20, QStringLiteral("o programa")).contains(QStringLiteral("ficam guardadas")));
  ASSERT_EQ(inFile().size(), 1);
  {
    Start refused(path, file);
    EXPECT_EQ(refused.w.writeKept(), 0);
    EXPECT_FALSE(refused.w.retry());
    EXPECT_EQ(refused.w.writeKept(), 0);
    EXPECT_TRUE(refused.w.pending().isEmpty()) << "another program's runs are not this one's to tell";
    EXPECT_EQ(refused.w.closeOut(20, QStringLiteral("o programa")), QString());
  }
  ASSERT_EQ(runsInFile(), QList<LogRun>{run(12, 40, "1,A;;;0:", 1)});
  accept();
  Start next(path, file);
  EXPECT_EQ(next.w.writeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)}) << "written once";
  EXPECT_FALSE(QFile::exists(file));
}

// The file names the row a program was committing for a kept run: a run
// whose row is there under that code with its values was written (its
// program died before it could take it out of the file) and is only taken
// out; one whose code names no row, or another run's row (its commit was
// lost and the code given to another row since), is written.
TEST_F(KeptRuns, ARunFoundWrittenUnderItsRowIsNotWrittenTwice) {
  struct Case {
    const char* name;
    bool rowThere;
    bool sameValues;
  };
  for (const Case& c : {Case{"its own row", true, true}, Case{"another run's row", true, false},
                        Case{"no row", false, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sql(path, QStringLiteral("DELETE FROM LG_LogAulas")));
    const LogRun kept = run(12, 40, "1,A;;;0:", 1);
    qint64 linha = 9999;
    if (c.rowThere) {
      const LogRun there = c.sameValues ? kept : run(12, 40, "2,E;;;0:", 1);
      ASSERT_TRUE(writer.write(there));
      QSqlQuery q(bd.Source());
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT max(LG_Cod) FROM LG_LogAulas")) && q.next());
      linha = q.value(0).toLongLong();
    }
    const QStringList before = rows();
    writeFile({{tavelo::bancoDasGuardadas(path), kept, QStringLiteral("k"), linha}});
    Start next(path, file);
    EXPECT_EQ(next.w.writeKept(), 1);
    EXPECT_FALSE(QFile::exists(file));
    const QStringList expected = c.sameValues ? before : before + QStringList{row(12, 40, "1,A;;;0:", 1)};
    EXPECT_EQ(rows(), expected);
  }
}

// A program killed (SIGKILL: nothing tidied, as a power cut) at each step of
// writing three kept runs at its start (before and after each row's commit),
// and a program whose run is refused killed once the run is in the file: the
// database is whole, and the next start writes every run exactly once, in order.
TEST_F(KeptRuns, KilledAtEachStepEveryRunIsWrittenOnce) {
  const QList<LogRun> tres{run(12, 40, "1,A;;;0:", 1), run(13, 41, "2,E;;;0:", 2), run(14, 42, "", 3)};
  refuse();
  for (const LogRun& r : tres) EXPECT_FALSE(writer.write(r));
  ASSERT_EQ(runsInFile(), tres);
  const QString copia = dir.filePath(QStringLiteral("guardadas.json"));
  ASSERT_TRUE(QFile::copy(file, copia));
  accept();
  const QString quarta = "15 3 43 2024-05-06 10:04:00 4,A;;;0: -";
  struct Case {
    const char* crash;
    bool session;  // a run refused and killed once kept, instead of a start
  };
  std::vector<Case> cases;
  for (const char* p : {"before-commit#1", "after-commit#1", "before-commit#2", "after-commit#2",
                        "before-commit#3", "after-commit#3"})
    cases.push_back({p, false});
  cases.push_back({"kept-filed", true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crash);
    ASSERT_TRUE(sql(path, QStringLiteral("DELETE FROM LG_LogAulas")));
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(copia, file));
    if (c.session) refuse();
    EXPECT_EXIT(
        {
          qputenv("TAVELO_CRASH_AT", c.crash);
          Start s(path, file);
          if (c.session)
            s.w.write(run(15, 43, "4,A;;;0:", 4));
          else
            s.w.writeKept();
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    if (c.session) accept();
    EXPECT_EQ(consulta(path, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    Start next(path, file);
    next.w.writeKept();
    EXPECT_FALSE(QFile::exists(file));
    QStringList expected{row(12, 40, "1,A;;;0:", 1), row(13, 41, "2,E;;;0:", 2), row(14, 42, "", 3)};
    if (c.session) expected << quarta;
    EXPECT_EQ(rows(), expected);
  }
}

// Another program of this machine writes the runs this one kept: this one
// never writes them again, and a run it queues afterwards is written (now,
// or by its own retry), not left for its next run's end.
TEST_F(KeptRuns, RunsAnotherProgramWroteAreNotWrittenAgainAndTheNextOneIsWritten) {
  writer.setRetryInterval(10);
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  accept();
  {
    Start outro(path, file);
    EXPECT_EQ(outro.w.writeKept(), 1);
  }
  EXPECT_TRUE(tavelo::test::waitFor([&] { return writer.pending().isEmpty(); }, 5000))
      << "the run another program wrote still counts as this one's";
  writer.write(run(12, 41, "2,E;;;0:", 2));
  ASSERT_TRUE(tavelo::test::waitFor([&] { return rows().size() == 2; }, 5000))
      << rows().join(" | ").toStdString();
  EXPECT_EQ(rows(), (QStringList{row(12, 40, "1,A;;;0:", 1), row(12, 41, "2,E;;;0:", 2)}));
  EXPECT_EQ(writer.closeOut(20, QStringLiteral("o programa")), QString());
  EXPECT_EQ(rows().size(), 2);
}

// Another program of the machine is writing the kept runs (it holds their
// writing) when this one starts with none of its own: nothing of this program
// failed, and it says nothing; it tries again, and writes what that other
// program left (here: all of them, as one that died holding the file would).
TEST_F(KeptRuns, AStartWhileAnotherProgramWritesTheKeptRunsSaysNothing) {
  refuse();
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  writer.closeOut(20, QStringLiteral("o programa"));
  accept();
  auto outro = std::make_unique<QLockFile>(file + QStringLiteral(".gravando.lock"));
  ASSERT_TRUE(outro->tryLock(0));
  Start s(path, file);
  QStringList told;
  s.w.setReportAfter(0);
  s.w.setRetryInterval(10);
  s.w.setFailureSink([&](const QString& m) { told << m; });
  EXPECT_EQ(s.w.writeKept(), 0);
  EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
  EXPECT_TRUE(s.w.pending().isEmpty());
  outro.reset();
  EXPECT_TRUE(tavelo::test::waitFor([&] { return rows().size() == 1; }, 5000)) << "not tried again";
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
}

// Two programs of one machine on one database and one file, in a random
// order of runs, refusals, retries, starts, closes and deaths without a
// close: once the database takes rows again and a program starts, every run
// given is written exactly once. Replay with TAVELO_SEED=<seed>.
TEST_F(KeptRuns, TwoProgramsInAnyOrderWriteEveryRunOnce) {
  const quint32 seed = qEnvironmentVariableIsSet("TAVELO_SEED")
                           ? quint32(qEnvironmentVariableIntValue("TAVELO_SEED"))
                           : QRandomGenerator::global()->generate();
  SCOPED_TRACE(testing::Message() << "TAVELO_SEED=" << seed);
  QRandomGenerator rng(seed);
  std::unique_ptr<Start> programas[2];
  for (auto& p : programas) p = std::make_unique<Start>(path, file);
  bool recusando = false;
  QStringList dadas;
  int minuto = 0;
  for (int passo = 0; passo < 120; ++passo) {
    auto& p = programas[rng.bounded(2)];
    switch (rng.bounded(7)) {
      case 0:
      case 1: {
        const LogRun r = run(100 + minuto, 40, QStringLiteral("%1,A;;;0:").arg(minuto), 0);
        LogRun datada = r;
        datada.data = QDateTime(QDate(2024, 5, 6), QTime(0, 0)).addSecs(60 * minuto++);
        p->w.write(datada);
        dadas << QStringLiteral("%1 3 40 %2 %3 -")
                     .arg(datada.aluno)
                     .arg(datada.data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), datada.respostas);
        break;
      }
      case 2:
        if (recusando)
          accept();
        else
          refuse();
        recusando = !recusando;
        break;
      case 3: p->w.retry(); break;
      case 4:
        p = std::make_unique<Start>(path, file);
        p->w.writeKept();
        break;  // killed, started again
      case 5:
        p->w.closeOut(20, QStringLiteral("o programa"));
        p = std::make_unique<Start>(path, file);
        p->w.writeKept();
        break;
      default: QCoreApplication::processEvents(); break;
    }
  }
  if (recusando) accept();
  Start last(path, file);
  last.w.writeKept();
  for (auto& p : programas) p->w.retry();
  EXPECT_FALSE(QFile::exists(file));
  QStringList escritas = rows();
  escritas.sort();
  dadas.sort();
  EXPECT_EQ(escritas, dadas);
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
  Start next(outroNome, file);
  EXPECT_EQ(next.w.writeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
  EXPECT_FALSE(QFile::exists(file));
}

// A database is one whether its folder was there or not when a run was kept
// for it, and whatever letter case the configuration gives its name: each
// tag is resolved as the machine finds the file now.
TEST(KeptRunsDatabase, OneDatabaseWhetherItsFolderWasThereOrNot) {
  QTemporaryDir dir;
  const QString alunos = dir.filePath(QStringLiteral("alunos"));
  const QString configurado = alunos + QStringLiteral("\\Cadastros.mdb");  // as the configuration makes it
  const QString achado = alunos + QStringLiteral("/CADASTROS.MDB");        // the file as it is
  const QString ligada = dir.filePath(QStringLiteral("ligada"));
  ASSERT_TRUE(QFile::link(alunos, ligada));  // dangling while the folder is away
  const QString pelaLigacao = ligada + QStringLiteral("/Cadastros.mdb");
  const QString foraDaPasta = dir.filePath(QStringLiteral("outra/CADASTROS.MDB"));
  const QString outroArquivo = alunos + QStringLiteral("/OUTRO.MDB");

  const QStringList nomes{configurado, achado, pelaLigacao};
  QStringList longe, aqui;
  for (const QString& n : nomes) longe << tavelo::bancoDasGuardadas(n);
  ASSERT_TRUE(QDir().mkpath(alunos));
  ASSERT_TRUE(tavelo::schema::criaBancoCadastros(achado));
  for (const QString& n : nomes) aqui << tavelo::bancoDasGuardadas(n);
  EXPECT_EQ(aqui.value(0), QFileInfo(achado).canonicalFilePath()) << "the file's own letter case, once there";
  // Every tag, made with the folder away or there, names the file as it is now.
  for (const QString& a : longe + aqui)
    for (const QString& b : longe + aqui)
      EXPECT_TRUE(tavelo::mesmoBanco(a, b)) << a.toStdString() << " " << b.toStdString();
  for (const QString& a : longe + aqui) {
    EXPECT_FALSE(tavelo::mesmoBanco(a, foraDaPasta)) << a.toStdString();
    EXPECT_FALSE(tavelo::mesmoBanco(a, outroArquivo)) << a.toStdString();
  }
  EXPECT_FALSE(tavelo::mesmoBanco(QString(), QString()));
}

// A writer whose folder was away tags its runs with the name the
// configuration gives; once the folder is back, a program that opens the
// file as found takes them.
TEST_F(KeptRuns, RunsKeptWhileTheFolderWasAwayAreTakenOnceItIsBack) {
  const QString alunos = dir.filePath(QStringLiteral("alunos"));
  Start away(alunos + QStringLiteral("\\Cadastros.mdb"), file, false);
  away.w.setOpener([] { return false; });
  EXPECT_FALSE(away.w.write(run(12, 40, "1,A;;;0:", 1)));
  away.w.closeOut(20, QStringLiteral("o programa"));
  ASSERT_EQ(inFile().size(), 1);
  ASSERT_TRUE(QDir().mkpath(alunos));
  const QString achado = alunos + QStringLiteral("/CADASTROS.MDB");
  ASSERT_TRUE(QFile::copy(path, achado));
  Start back(achado, file);
  EXPECT_EQ(back.w.writeKept(), 1);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(consulta(achado, QStringLiteral("SELECT LG_Aluno, RO_Cod, LG_Resp FROM LG_LogAulas")),
            QStringList{"12\t40\t1,A;;;0:"});
}

// Another program holds the database in WAL when the program opens it: the
// notice and the close name that cause, never "not open", and the close
// says what happens (the runs wait on this machine), not that the program
// goes on without being opened again.
TEST_F(KeptRuns, ADatabaseHeldInWalIsTheReasonTold) {
  struct Holder {
    sqlite3* h = nullptr;
    ~Holder() { sqlite3_close(h); }
  };
  auto outro = std::make_unique<Holder>();
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &outro->h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(outro->h, "PRAGMA journal_mode=WAL; SELECT count(*) FROM LG_LogAulas", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  Start held(path, file, false);
  held.w.setOpener([&] { return held.bd.isConnected() || held.bd.Source(path); });
  QStringList told;
  held.w.setReportAfter(0);
  held.w.setFailureSink([&](const QString& m) { told << m; });
  EXPECT_FALSE(held.w.write(run(12, 40, "1,A;;;0:", 1)));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("modo WAL"))) << told[0].toStdString();
  EXPECT_FALSE(told[0].contains(QStringLiteral("não está aberto"))) << told[0].toStdString();
  const QString aviso = held.w.closeOut(20, QStringLiteral("o programa"));
  EXPECT_TRUE(aviso.contains(QStringLiteral("ficam guardadas neste computador"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("modo WAL"))) << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("sem precisar ser aberto de novo"))) << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("não está aberto"))) << aviso.toStdString();
  outro.reset();
  Start next(path, file);
  EXPECT_EQ(next.w.writeKept(), 1);
  EXPECT_EQ(rows(), QStringList{row(12, 40, "1,A;;;0:", 1)});
}

// Another program of this machine writes the runs it kept while the pupils'
// database makes it wait (a close waits up to the suite's lock time for
// another program's write lock), when this program's run ends: the run is in
// the file as soon as write() returns, so that a program killed or shut down
// then loses none; once the database is let go, every run is written once.
TEST_F(KeptRuns, ARunEndedWhileAnotherProgramWaitsToWriteTheKeptRunsIsInTheFile) {
  const LogRun outra = run(13, 41, "9,E;;;0:", 0);
  writeFile({tavelo::KeptRun{tavelo::bancoDasGuardadas(path), outra, QStringLiteral("outra")}});
  // A third program holds the database's write lock.
  sqlite3* trava = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &trava, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(trava, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::atomic<bool> terminou = false;
  std::thread outroPrograma([&] {
    Start outro(path, file);
    outro.w.setLockWait(20000);
    outro.w.writeKept();
    terminou = true;
  });
  // It holds the kept runs while it waits for the database.
  const QDir pasta(QFileInfo(file).absolutePath());
  ASSERT_TRUE(
      tavelo::test::waitFor([&] { return !pasta.entryList({QStringLiteral("*.lock")}).isEmpty(); }, 10000));
  EXPECT_FALSE(writer.write(run(12, 40, "1,A;;;0:", 1)));
  const QList<LogRun> guardadas = runsInFile();
  const bool outroEsperava = !terminou;
  sqlite3_exec(trava, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(trava);
  outroPrograma.join();
  EXPECT_TRUE(outroEsperava) << "the other program was not writing any more";
  EXPECT_TRUE(guardadas.contains(run(12, 40, "1,A;;;0:", 1)))
      << "the run is only in the memory of a program that may be killed now";
  // This program killed: the next start writes what it had.
  Start next(path, file);
  next.w.writeKept();
  EXPECT_EQ(rows(), (QStringList{row(13, 41, "9,E;;;0:", 0), row(12, 40, "1,A;;;0:", 1)}))
      << rows().join(" | ").toStdString();
}

}  // namespace
