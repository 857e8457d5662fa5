#pragma once
// A drawing editor's databases in a temporary folder: RUVO.MDB with a few
// figures and sounds, Zudozir.MDB and CADASTROS.MDB with their schema, and a
// configuration naming the folder. Rows are written with plain SQL so that the
// fixture does not lean on the code under test.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/schema/schema.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/desenho.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {

class BancoDesenhoTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cfg_.SetaCFG(QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%1\r\nRUVO_MM=%1\\MM\r\n").arg(dir_.path()));
    ASSERT_TRUE(schema::criaBancoAulas(arquivo("RUVO.MDB")));
    ASSERT_TRUE(schema::criaBancoDesenhos(arquivo("Zudozir.MDB")));
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo("CADASTROS.MDB")));
    executa("RUVO.MDB", "INSERT INTO FI_Figuras VALUES (?, ?)",
            {{11, "BOLA"}, {12, "CASA"}, {13, "TRIAN04C"}});
    executa("RUVO.MDB", "INSERT INTO SO_Sons VALUES (?, ?)", {{21, "APITO"}, {22, "SINO"}});
    executa("Zudozir.MDB", "INSERT INTO FI_Figuras VALUES (?, ?)", {{31, "SOMENTEDESENHO"}});
  }

  QString arquivo(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

  // Runs one statement for each row of values, in one transaction.
  void executa(const QString& banco, const QString& sql, const QList<QVariantList>& linhas) {
    const QString conexao = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
      db.setDatabaseName(arquivo(banco));
      ASSERT_TRUE(db.open());
      db.transaction();
      QSqlQuery q(db);
      ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
      for (const QVariantList& l : linhas) {
        for (int i = 0; i < l.size(); ++i) q.bindValue(i, l[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      }
      db.commit();
    }
    QSqlDatabase::removeDatabase(conexao);
  }

  // The rows of a query, each as its values.
  QList<QVariantList> linhas(const QString& banco, const QString& sql) {
    QList<QVariantList> r;
    const QString conexao = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
      db.setDatabaseName(arquivo(banco));
      EXPECT_TRUE(db.open());
      QSqlQuery q(db);
      EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
      while (q.next()) {
        QVariantList l;
        for (int i = 0; i < q.record().count(); ++i) l << q.value(i);
        r << l;
      }
    }
    QSqlDatabase::removeDatabase(conexao);
    return r;
  }

  // A lesson header and its objects: (seq, order, type, colour code, detail, x1, y1, x2, y2, figure code).
  void aula(int codigo, int figura = 0, int som = 0, int cor = 1, const QString& texto = QString()) {
    executa("Zudozir.MDB", "INSERT INTO DS_Desenhos VALUES (?, ?, ?, ?, ?)",
            {{codigo, figura, som, cor, texto}});
  }
  void objeto(int aula, int seq, int ordem, int tipo, int cor, const QString& detalhe, double x1, double y1,
              double x2, double y2, int figura = 0, const QString& banco = QStringLiteral("Zudozir.MDB")) {
    executa(banco, "INSERT INTO OB_Objetos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {{aula, seq, ordem, tipo, cor, detalhe, x1, y1, x2, y2, 0, figura, 0}});
  }

  // Loads that must go through.
  static void carregaAula(float& codigo, drawing::Desenho& d, drawing::BancosDesenho& b) {
    const db::Fault f = drawing::Carrega_Aula(codigo, d, b);
    ASSERT_FALSE(f) << f.description.toStdString();
  }
  static void carregaDesenho(float& codigo, drawing::Desenho& d, drawing::BancosDesenho& b) {
    const db::Lido<bool> lido = drawing::Carrega_Desenho(codigo, d, b);
    ASSERT_TRUE(lido.ok()) << lido.falha().description.toStdString();
    ASSERT_TRUE(*lido);
  }

  std::unique_ptr<drawing::BancosDesenho> abre(drawing::Desenho& d) {
    auto b = std::make_unique<drawing::BancosDesenho>(cfg_);
    EXPECT_TRUE(b->Abre_Bancos(d));
    return b;
  }

  QTemporaryDir dir_;
  Tavelo_Ruvo cfg_{Tavelo_Ruvo::Options::forDrawingEditor()};
  RecordingMessageBoxes caixas_;
};

}  // namespace tavelo::test
