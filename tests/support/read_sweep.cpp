/*
 * Takes whole snapshots of SQLite databases and runs the fault sweep over an action's reads or
 * writes. databaseImage snapshots each file's tables as sorted row texts through a temporary
 * read-only connection, and imageDifference turns two snapshots into a failure message. sweep
 * first runs the action with a TableFaults watcher on each connection to record its operations.
 * Then, for each recorded operation, it prepares afresh, arms that single fault and reruns the
 * action. Each outcome is classed as fully done, fully undone (which is then repeated and must
 * succeed) or an in-between state, which is a failure.
 */
#include "support/read_sweep.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <memory>
#include <vector>

#include "support/table_faults.h"

namespace tavelo::test {
namespace {

QString rowText(const QSqlQuery& q) {
  QStringList cells;
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i) {
    const QVariant v = q.value(i);
    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
  }
  return cells.join(u'\t');
}

QStringList toldSince(const QStringList& before, const QStringList& after) {
  // What was told is a list that only grows (a recording double); what it
  // grew by is the run's.
  return after.mid(qMin(before.size(), after.size()));
}

}  // namespace

DatabaseImage databaseImage(const QStringList& files) {
  DatabaseImage image;
  for (const QString& file : files) {
    // Each file gets a uniquely named connection so that it does not clash with the program's own
    // connections or with an earlier image.
    const QString name = QStringLiteral("image-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(file);
      // Read-only, so taking the image cannot change what it compares. The busy timeout waits for
      // a writer's lock instead of failing at once.
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=30000"));
      if (!db.open()) {
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << db.lastError().text().toStdString();
      } else {
        QSqlQuery tables(db);
        tables.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name"));
        QStringList names;
        while (tables.next()) names << tables.value(0).toString();
        for (const QString& t : names) {
          QSqlQuery q(db);
          QStringList rows;
          // A lesson's revision is a number drawn at each write: which lessons
          // have one is data, its value is not the same in two runs.
          const bool revisoes = t.compare(QLatin1String("RV_RevisoesAula"), Qt::CaseInsensitive) == 0;
          if (!q.exec(revisoes ? QStringLiteral("SELECT AU_Cod FROM \"%1\"").arg(t)
                               : QStringLiteral("SELECT * FROM \"%1\"").arg(t)))
            ADD_FAILURE() << "cannot read " << t.toStdString() << ": " << q.lastError().text().toStdString();
          while (q.next()) rows << rowText(q);
          // Sorting makes the comparison ignore row order, so the same rows stored in a different
          // order give equal images.
          rows.sort();
          // The key joins the file name, without its folder, to the table name, e.g. "a.db:T", so
          // tables of the same name in two files stay apart.
          image.insert(QFileInfo(file).fileName() + u':' + t, rows);
        }
      }
      db.close();
    }
    // This runs after the block so that the QSqlDatabase copy is destroyed first; Qt warns when a
    // connection is removed while a QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(name);
  }
  return image;
}

QString imageDifference(const DatabaseImage& expected, const DatabaseImage& got) {
  QStringList out;
  QStringList tables = expected.keys();
  for (const QString& t : got.keys())
    if (!tables.contains(t)) tables << t;
  for (const QString& t : tables) {
    const QStringList a = expected.value(t);
    const QStringList b = got.value(t);
    if (a == b) continue;
    out << t + u':';
    for (const QString& r : a)
      if (!b.contains(r)) out << QStringLiteral("  - ") + r;
    for (const QString& r : b)
      if (!a.contains(r)) out << QStringLiteral("  + ") + r;
    // The contains checks ignore duplicates, so a doubled row produces no +/- line; the count line
    // catches it, e.g. "rows 3 -> 4".
    if (a.size() != b.size()) out << QStringLiteral("  rows %1 -> %2").arg(a.size()).arg(b.size());
  }
  return out.join(u'\n');
}

namespace {

QList<SweptRead> sweep(const ReadSweep& s, bool writes) {
  const auto effect = [&] { return s.effect ? s.effect() : QString(); };
  const auto told = [&] { return s.told ? s.told() : QStringList(); };

  // The fault-free run, recording every read.
  s.prepare();
  const DatabaseImage start = databaseImage(s.files());
  QList<SweptRead> reads;
  DatabaseImage done;
  QString doneEffect;
  {
    const QList<QSqlDatabase> connections = s.connections();
    std::vector<std::unique_ptr<TableFaults>> watch;
    // Each watcher's index in the vector becomes the connection number recorded in SweptRead and
    // is used to arm the fault later, so connections() must answer in the same order on every run.
    for (const QSqlDatabase& c : connections) watch.push_back(std::make_unique<TableFaults>(c));
    s.action();
    done = databaseImage(s.files());
    doneEffect = effect();
    for (size_t i = 0; i < watch.size(); ++i)
      for (const auto& r : writes ? watch[i]->writeLog() : watch[i]->readLog())
        if (!s.unswept.contains(r.table)) reads.append({int(i), r.table, r.nth});
  }
  if (!writes) {
    // Only the read sweep insists on something to fail; a write sweep of an action that writes
    // nothing returns an empty list.
    EXPECT_FALSE(reads.isEmpty()) << "the action read nothing: the sweep has nothing to fail";
  }

  for (SweptRead& r : reads) {
    SCOPED_TRACE(QStringLiteral("%1 %2 of %3 (connection %4) failing")
                     .arg(writes ? QStringLiteral("write") : QStringLiteral("read"))
                     .arg(r.nth)
                     .arg(r.table)
                     .arg(r.connection)
                     .toStdString());
    s.prepare();
    const DatabaseImage before = databaseImage(s.files());
    // A fault run is only comparable with the recorded run if it starts from the same data.
    EXPECT_EQ(before, start) << "the fresh start is not the same each time";
    const QString effectBefore = effect();
    const QStringList toldBefore = told();
    {
      const QList<QSqlDatabase> connections = s.connections();
      std::vector<std::unique_ptr<TableFaults>> watch;
      for (const QSqlDatabase& c : connections) watch.push_back(std::make_unique<TableFaults>(c));
      // If fewer connections come back than in the recorded run, nothing is armed and failed stays
      // false.
      if (r.connection < int(watch.size())) {
        if (writes)
          watch[size_t(r.connection)]->failWrite(r.table, r.nth);
        else
          watch[size_t(r.connection)]->failRead(r.table, r.nth);
      }
      s.action();
      // failed tells whether the armed operation was reached at all; a rerun that takes another
      // path may never reach it.
      r.failed = r.connection < int(watch.size()) && watch[size_t(r.connection)]->failed() > 0;
    }
    const DatabaseImage after = databaseImage(s.files());
    const QString effectAfter = effect();
    // toldNow holds only the texts added during this run, so notices from earlier runs cannot
    // satisfy the check below.
    const QStringList toldNow = toldSince(toldBefore, told());
    // Equal to the fault-free result means the action happened despite the fault. Equal to the
    // start means it did not: that must have been reported, and the action must work on a repeat.
    // Anything else is a partial change.
    if (after == done && effectAfter == doneEffect) {
      r.happened = true;
    } else if (after == before && effectAfter == effectBefore) {
      EXPECT_FALSE(toldNow.isEmpty()) << "the action did not happen and nobody was told";
      for (const QString& t : toldNow)
        for (const QString& w : s.successWords)
          EXPECT_FALSE(t.contains(w, Qt::CaseInsensitive))
              << "told \"" << t.toStdString() << "\" of an action that did not happen";
      // stillRuns is called here for runs where the action did not happen, before the repeat; runs
      // where it did happen get it after this if-chain.
      if (s.stillRuns) s.stillRuns();
      // Once the database answers, the same action does what it does.
      s.action();
      const DatabaseImage again = databaseImage(s.files());
      EXPECT_EQ(again, done) << "repeated with the database answering:\n"
                             << imageDifference(done, again).toStdString();
      EXPECT_EQ(effect(), doneEffect) << "repeated with the database answering";
    } else {
      ADD_FAILURE() << "the databases are neither the fault-free result nor as they were.\n"
                    << "against the fault-free result:\n"
                    << imageDifference(done, after).toStdString() << "\nagainst the start:\n"
                    << imageDifference(before, after).toStdString()
                    << "\neffect: " << effectAfter.toStdString()
                    << "\nfault-free effect: " << doneEffect.toStdString()
                    << "\ntold: " << toldNow.join(QStringLiteral(" | ")).toStdString();
    }
    if (s.stillRuns && r.happened) s.stillRuns();
  }
  return reads;
}

}  // namespace

QList<SweptRead> sweepReads(const ReadSweep& s) { return sweep(s, false); }
QList<SweptRead> sweepWrites(const ReadSweep& s) { return sweep(s, true); }

}  // namespace tavelo::test
