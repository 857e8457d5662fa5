// A small program for the tests of a database held by another program: takes
// the write lock of a database file (an immediate transaction: readers go
// on, as beside any writer of the suite), says so by creating a marker file,
// and holds the lock until the test removes the marker or the time given is
// up. Arguments: database, most milliseconds, marker file, and how long to
// wait for the lock (30 s when not given). Exits 1 when the lock cannot be
// taken, 3 when the time ran out first: the test's checks that needed the
// lock may then have run without it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  int code = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trava"));
    db.setDatabaseName(args[1]);
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(args.size() > 4 ? args[4].toInt() : 30000));
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      std::fprintf(stderr, "lock: %s\n", qPrintable(q.lastError().text()));
      return 1;
    }
    QFile marker(args[3]);
    if (!marker.open(QIODevice::WriteOnly)) return 1;
    marker.close();
    // Holding the lock is this program's whole work; the test ends it when its
    // checks under the lock are done, so that no test sits out the whole time.
    const QDeadlineTimer most(args[2].toLongLong());
    while (!most.hasExpired() && QFile::exists(args[3])) QThread::msleep(20);
    if (QFile::exists(args[3])) code = 3;
    if (!q.exec(QStringLiteral("COMMIT"))) code = 1;
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("trava"));
  return code;
}
