/*
 * Builds a throwaway editor installation in a folder, using SQLite files under the .MDB names, and
 * offers two helpers that each open a file on a connection of their own. instalaEditor writes the
 * configuration, creates the three schemas through the schema helpers, then seeds rows with
 * executaSql. Tests call it first, add rows of their own with executaSql and read results back
 * with executaConsulta.
 */
#pragma once
// A drawing editor's installation in a folder: RUVO_CNF.TXT naming it, RUVO.MDB,
// Zudozir.MDB with lesson 9101 (a rectangle, a line and a text; activity 2) and
// CADASTROS.MDB with pupil 7.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

#include "common/schema/schema.h"
#include "common/util/util_texto.h"

namespace tavelo::test {

inline void executaSql(const QString& arquivo, const QStringList& comandos) {
  // A fresh UUID name gives each call its own connection, so it never meets a connection another
  // call or the program opened.
  const QString conexao = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    db.open();
    QSqlQuery q(db);
    for (const QString& c : comandos) q.exec(c);
  }
  // Comes after the block so that db and q are already destroyed; Qt warns when a connection still
  // in use is removed.
  QSqlDatabase::removeDatabase(conexao);
}

// The first column of each row of a query, as text.
inline void executaConsulta(const QString& arquivo, const QString& sql, QStringList& linhas) {
  const QString conexao = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    db.open();
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next()) linhas << q.value(0).toString();
  }
  QSqlDatabase::removeDatabase(conexao);
}

// Lays the installation out; answers the configuration file's path.
inline QString instalaEditor(const QString& pasta) {
  QDir().mkpath(pasta);
  const QString cfg = QDir(pasta).filePath(QStringLiteral("RUVO_CNF.TXT"));
  // All four keys name the same folder in native separators, the media and program ones under MM
  // and bin beneath it; lines end in CRLF.
  utilTexto().GravaArquivo(
      cfg, QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%1\r\nRUVO_MM=%1\\MM\r\nRUVO_EXE=%1\\bin\r\n")
               .arg(QDir::toNativeSeparators(pasta)));
  schema::criaBancoAulas(QDir(pasta).filePath(QStringLiteral("RUVO.MDB")));
  schema::criaBancoCadastros(QDir(pasta).filePath(QStringLiteral("CADASTROS.MDB")));
  const QString desenhos = QDir(pasta).filePath(QStringLiteral("Zudozir.MDB"));
  schema::criaBancoDesenhos(desenhos);
  // The object rows use coordinates within 0–999, the drawing units that pressiona scales against
  // the widget.
  executaSql(desenhos,
             {
                 QStringLiteral("INSERT INTO DS_Desenhos VALUES (9101, 0, 0, 1, 'A casa')"),
                 QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 1, 1, 1, 4, '', 200, 400, 600, "
                                "900, 0, 0, 0)"),
                 QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 2, 2, 6, 14, '', 0, 900, 999, "
                                "900, 0, 0, 0)"),
                 QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 3, 3, 9, 8, 'Casa;20', 300, 920, "
                                "500, 990, 0, 0, 0)"),
                 QStringLiteral("INSERT INTO AM_AtividadesModos VALUES (9101, 1, 2, 1)"),
             });
  executaSql(QDir(pasta).filePath(QStringLiteral("CADASTROS.MDB")),
             {QStringLiteral("INSERT INTO AL_Alunos VALUES (7, 'Ana')")});
  // Tests pass this path after "/cfg:" on the editor's command line.
  return cfg;
}

}  // namespace tavelo::test
