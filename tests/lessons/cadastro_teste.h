#pragma once
// A pupils' database made with the suite's schema in a temporary folder,
// opened on a BD with the lesson runner's record sets, and the rows a test
// puts in it.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include "common/db/bd.h"
#include "common/pupils/acoes.h"
#include "common/schema/schema.h"
#include "lessons/core/cadastro.h"
#include "support/recording_msgbox.h"

namespace tavelo::lessons::teste {

struct BancoCadastro {
  QTemporaryDir pasta;
  QString arquivo = pasta.filePath(QStringLiteral("CADASTROS.MDB"));
  BD bd;
  test::RecordingMessageBoxes caixas;

  BancoCadastro() {
    schema::criaBancoCadastros(arquivo);
    EXPECT_TRUE(bd.Source(arquivo));
  }
  // Runs statements on the file through a connection of its own, then opens
  // the runner's record sets afresh.
  void sql(const QStringList& comandos) {
    const QString nome = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(arquivo);
      db.open();
      // A fixture's rows need no power-cut safety: no sync per statement.
      QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
      for (const QString& c : comandos) {
        QSqlQuery q(db);
        q.exec(c);
      }
    }
    QSqlDatabase::removeDatabase(nome);
    abreConjuntos(bd);
  }
  // The rows of a query, columns joined by "|".
  QStringList linhas(const QString& consulta) {
    QStringList r;
    const QString nome = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(arquivo);
      db.open();
      QSqlQuery q(db);
      q.exec(consulta);
      while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i) c << q.value(i).toString();
        r << c.join(QLatin1Char('|'));
      }
    }
    QSqlDatabase::removeDatabase(nome);
    return r;
  }
  // A day as the register writes it.
  static QString data(const QDate& dia) { return schema::textoData(QDateTime(dia, QTime(0, 0))); }
};

// The register's actions on the database, with the lesson runner's choice
// (none is 0) kept in the test.
struct Acoes : pupils::Escolha {
  explicit Acoes(BD& bd) : registro(bd) {}
  qint32 nenhum() const override { return 0; }
  pupils::Escolhido atual() const override { return escolhido; }
  void escolhe(const pupils::Escolhido& e) override {
    escolhido = e;
    escolhas << QStringLiteral("%1/%2").arg(e.aluno).arg(e.classe);
  }
  void renomeia(const pupils::Escolhido& e) override { escolhido = e; }
  pupils::Registro registro;
  pupils::AcoesCadastro acoes{registro, *this};
  pupils::Escolhido escolhido;
  QStringList escolhas;
};

}  // namespace tavelo::lessons::teste
