/*
 * Builds a SQLite file named CADASTROS.MDB in a temporary folder, holding classes, pupils, their
 * links and an empty lesson log. Tests reach it through run and read, each of which opens a
 * connection of its own under a fresh name and lets it go again. The constructor seeds the file
 * through run, so path is set first. The folder lives as long as the fixture.
 */
#pragma once
// Small SQLite fixtures for the database object's tests, made in a temporary
// folder: a pupils' register with classes, pupils, their links and a log.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace tavelo::test {

class DbFixture {
 public:
  DbFixture() {
    path = dir.filePath(QStringLiteral("CADASTROS.MDB"));
    // Class 2 is inactive (CL_Ativa 0) and class 3 has an empty password. Pupil 12 has only a code
    // and a name. Codes 1 to 3 are taken, so a class added later without a code gets one above 3.
    run({
        "CREATE TABLE CL_Classes (CL_Cod INTEGER PRIMARY KEY, CL_Nome TEXT COLLATE NOCASE, "
        "CL_Prof TEXT COLLATE NOCASE, CL_Senha TEXT, CL_Ativa BOOLEAN DEFAULT -1)",
        "CREATE TABLE AL_Alunos (AL_Cod INTEGER PRIMARY KEY, AL_Nome TEXT COLLATE NOCASE, AL_Nasc DATETIME, "
        "AL_Nota DOUBLE, AL_Foto BLOB)",
        "CREATE TABLE CLxAL (CL_Cod INTEGER, AL_Cod INTEGER)",
        "CREATE TABLE LG_LogAulas (LG_Aluno INTEGER, LG_Classe INTEGER, LG_Data DATETIME, RO_Cod INTEGER, "
        "AU_Cod INTEGER, LG_Resp TEXT)",
        "INSERT INTO CL_Classes VALUES (1, 'Primeira', 'Ana', 'abc', -1)",
        "INSERT INTO CL_Classes VALUES (2, 'Segunda', 'Bruno', 'xyz', 0)",
        "INSERT INTO CL_Classes VALUES (3, 'Terceira', 'Carla', '', -1)",
        "INSERT INTO AL_Alunos VALUES (10, 'Zeca', '2001-02-03 00:00:00', 7.5, NULL)",
        "INSERT INTO AL_Alunos VALUES (11, 'Alice', '2002-03-04 10:20:30', 9, NULL)",
        "INSERT INTO AL_Alunos VALUES (12, 'Maria', NULL, NULL, NULL)",
        "INSERT INTO AL_Alunos VALUES (13, 'Joana', '2000-01-01 00:00:00', 5, NULL)",
        "INSERT INTO AL_Alunos VALUES (14, 'Bia', '1999-12-31 00:00:00', 8, NULL)",
        "INSERT INTO CLxAL VALUES (1, 10)",
        "INSERT INTO CLxAL VALUES (1, 11)",
        "INSERT INTO CLxAL VALUES (2, 12)",
        "INSERT INTO CLxAL VALUES (2, 13)",
        "INSERT INTO CLxAL VALUES (3, 14)",
    });
  }

  // Runs statements on a connection of the test's own.
  void run(const QStringList& statements) {
    // A fresh UUID keeps this name apart from every other connection in Qt's registry, including
    // those the code under test opened.
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      db.transaction();
      for (const QString& s : statements) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
      }
      db.commit();
    }
    // Runs only after the block has destroyed db and its queries, since removing a name still in
    // use makes Qt warn.
    QSqlDatabase::removeDatabase(name);
  }

  // Reads one column of a query on a connection of the test's own.
  QStringList read(const QString& sql) {
    QStringList out;
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(path);
      // Failures come back as marker strings inside the list, so the caller's EXPECT_EQ shows them
      // in place of the expected rows.
      if (!db.open()) return {QStringLiteral("<no open>")};
      QSqlQuery q(db);
      if (!q.exec(sql)) return {QStringLiteral("<error> ") + q.lastError().text()};
      while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    }
    QSqlDatabase::removeDatabase(name);
    return out;
  }

  QTemporaryDir dir;
  QString path;
};

}  // namespace tavelo::test
