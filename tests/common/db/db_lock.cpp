// A small program for the tests of a database held by another program: takes
// the write lock of a database file (an immediate transaction: readers go
// on, as beside any writer of the suite), says so by
// creating a marker file, holds the lock for the time given and lets it go.
// Arguments: database, milliseconds, marker file, and how long to wait for
// the lock (30 s when not given). Exits 1 when the lock cannot be taken.
#include <QCoreApplication>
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
    // Holding the lock is this program's whole work.
    QThread::msleep(args[2].toULong());
    if (!q.exec(QStringLiteral("COMMIT"))) code = 1;
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("trava"));
  return code;
}
