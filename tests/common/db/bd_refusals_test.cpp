// What the database object refuses instead of answering a success for a write
// that went elsewhere or nowhere: an alias whose set did not open, a close
// inside a transaction, a text in a number field, a record another program
// deleted first. And the order in which names come, a teacher's order.
#include <QStringList>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/criteria.h"
#include "common/util/util_texto.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

class BdRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
    boxes.clear();
  }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

// An edit through an alias whose opening failed never lands in another table
// (slot 1 here, the pupils) and is never answered stored; its reads answer
// nothing of another table either. Opening it again, right, makes it usable.
TEST_F(BdRefusals, AnAliasThatDidNotOpenRefusesReadsAndEdits) {
  const struct {
    const char* nome;
    QString consulta;
    QString criterio;
  } casos[] = {
      {"a query the engine refuses", "Select * from Classes_Que_Nao_Existem", ""},
      {"a criterion that cannot be read", "Select * from CL_Classes", "CL_Cod = = 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(bd.Records_Set(c.consulta, "rsClasses", c.criterio));
    EXPECT_FALSE(bd.ExisteAlias("rsClasses"));  // a caller that opens it when missing tries again
    boxes.clear();
    EXPECT_EQ(bd.Pesquisa("AL_Cod = 10", "rsClasses", "AL_Nome", false), QString());
    EXPECT_EQ(bd.Campo("AL_Nome", "rsClasses").toString(), QString());
    bd.RegistroAdiciona("rsClasses");
    bd.RegistroTroca("AL_Nome", "Classe sem nome", "rsClasses");
    EXPECT_FALSE(bd.RegistroAtualiza("rsClasses", false));
    EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos"), QStringList({"5"}));
    for (const auto& b : boxes.shown())
      EXPECT_FALSE(b.prompt.startsWith(QStringLiteral("Tabela não especificada"))) << b.prompt.toStdString();
  }
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes order by CL_Cod", "rsClasses"));
  EXPECT_TRUE(bd.ExisteAlias("rsClasses"));
  EXPECT_EQ(bd.Campo("CL_Nome", "rsClasses").toString(), QStringLiteral("Primeira"));
  EXPECT_EQ(bd.Resolve_Alias("Alunos"), 1);
}

// Closing inside a transaction is refused: its writes are neither committed
// nor thrown away behind the caller's back.
TEST_F(BdRefusals, FecharInsideATransactionIsRefused) {
  ASSERT_TRUE(bd.TransacaoInicio());
  bd.Pesquisa("AL_Cod = 10", "Alunos");
  bd.RegistroTroca("AL_Nome", "Zeca Silva", "Alunos");
  ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
  EXPECT_FALSE(bd.Fechar());
  EXPECT_TRUE(bd.isConnected());
  EXPECT_TRUE(bd.ExisteAlias("Alunos"));
  EXPECT_TRUE(boxes.shown().isEmpty());  // said once the transaction is over, not with its lock held
  ASSERT_TRUE(bd.TransacaoFim());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Fechar - Fechar"));
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 10"), QStringList({"Zeca Silva"}));
  EXPECT_TRUE(bd.Fechar());
}

// A number field takes numbers, written as the teacher writes them; a text
// that is no number is refused at the store, with nothing stored.
TEST_F(BdRefusals, ANumberFieldRefusesAText) {
  const struct {
    QVariant valor;
    const char* guardado;  // AL_Nota afterwards; null when refused
  } casos[] = {
      {QStringLiteral("8"), "8"},           {QStringLiteral(" 6.5 "), "6.5"},
      {QStringLiteral("7,25"), "7.25"},     {QStringLiteral("nove"), nullptr},
      {QStringLiteral("12 anos"), nullptr}, {QStringLiteral("  "), nullptr},
  };
  for (const auto& c : casos) {
    const QString texto = c.valor.toString();
    SCOPED_TRACE(texto.toStdString());
    boxes.clear();
    bd.Pesquisa("AL_Cod = 12", "Alunos");  // Maria, whose note is null
    bd.RegistroTroca("AL_Nome", "Maria " + texto, "Alunos");
    bd.RegistroTroca("AL_Nota", c.valor, "Alunos");
    const bool gravado = bd.RegistroAtualiza("Alunos");
    if (c.guardado) {
      EXPECT_TRUE(gravado);
      EXPECT_EQ(fx.read("SELECT AL_Nota FROM AL_Alunos WHERE AL_Cod = 12"), QStringList({c.guardado}));
      EXPECT_TRUE(boxes.shown().isEmpty());
    } else {
      EXPECT_FALSE(gravado);
      ASSERT_EQ(boxes.shown().size(), 1);
      EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Alunos - Registro Atualiza"));
      EXPECT_TRUE(boxes.shown()[0].prompt.contains("AL_Nota")) << boxes.shown()[0].prompt.toStdString();
      // Nothing of the record went: the caller may still cancel it.
      EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 12"), QStringList({"Maria"}));
      bd.CancelaEdicao("Alunos");
    }
    fx.run({"UPDATE AL_Alunos SET AL_Nome = 'Maria', AL_Nota = NULL WHERE AL_Cod = 12"});
    ASSERT_TRUE(bd.ReAtualizaRecordSet("Alunos"));
  }
  // A new record with a refused field is not stored either, and is dropped by its cancel.
  bd.RegistroAdiciona("Alunos");
  bd.RegistroTroca("AL_Nome", "Nova", "Alunos");
  bd.RegistroTroca("AL_Nota", "dez", "Alunos");
  EXPECT_FALSE(bd.RegistroAtualiza("Alunos", false));
  bd.CancelaAdicao("Alunos");
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos"), QStringList({"5"}));
}

// A record another program deleted first is not deleted "again" with success.
TEST_F(BdRefusals, DeletingARecordAnotherProgramDeletedIsRefused) {
  bd.Pesquisa("AL_Cod = 13", "Alunos");
  fx.run({"DELETE FROM AL_Alunos WHERE AL_Cod = 13"});
  EXPECT_FALSE(bd.RegistroApaga("Alunos"));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Alunos - RegistroApaga"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbInformation);
  // A record still there goes as before.
  bd.Pesquisa("AL_Cod = 14", "Alunos");
  EXPECT_TRUE(bd.RegistroApaga("Alunos"));
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Cod IN (13, 14)"), QStringList({"0"}));
}

// Names come in a teacher's order: an accented first letter beside its plain
// letter, letter case ignored, from the database's ORDER BY, from a record
// set's Sort, in comparisons of criteria and in sorted text rows.
TEST_F(BdRefusals, NamesComeInPortugueseOrder) {
  fx.run({"DELETE FROM AL_Alunos",
          "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (1, 'Zeca'), (2, 'Ângela'), (3, 'Érica'), (4, "
          "'bruno'), "
          "(5, 'Ana'), (6, 'Óscar'), (7, 'Eduardo'), (8, 'Úrsula'), (9, 'Álvaro')"});
  const QString esperada = QStringLiteral("Álvaro,Ana,Ângela,bruno,Eduardo,Érica,Óscar,Úrsula,Zeca");
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Nome", "PorNome"));
  EXPECT_EQ(bd.lista("PorNome", "AL_Nome", ","), esperada);
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "PorCodigo"));
  bd.Sort("AL_Nome", "PorCodigo");
  EXPECT_EQ(bd.lista("PorCodigo", "AL_Nome", ","), esperada);
  // Comparisons, in SQL and in a filter, follow the same order; case is ignored.
  ASSERT_TRUE(bd.Records_Set("Select AL_Nome from AL_Alunos where AL_Nome < 'B' order by AL_Nome", "Antes"));
  EXPECT_EQ(bd.lista("Antes", "AL_Nome", ","), QStringLiteral("Álvaro,Ana,Ângela"));
  bd.Filtro("AL_Nome >= 'E' AND AL_Nome < 'F'", "PorCodigo");
  EXPECT_EQ(bd.lista("PorCodigo", "AL_Nome", ","), QStringLiteral("Eduardo,Érica"));
  EXPECT_EQ(bd.Pesquisa("AL_Nome = 'ÂNGELA'", "PorNome", "AL_Cod"), QStringLiteral("2"));
  EXPECT_EQ(tavelo::db::Criterion::compare(QStringLiteral("Ana"), QStringLiteral("Âna")) < 0, true);
  EXPECT_EQ(tavelo::utilTexto().ProcessaLinhas("Zeca#1\r\nÉrica#2\r\nbruno#3\r\n", "\r\n", "#"),
            QStringLiteral("bruno#3\r\nÉrica#2\r\nZeca#1\r\n"));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
