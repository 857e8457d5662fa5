// The database object's editing: new, changed and deleted records seen through
// a second connection, transactions, copying, and the failures of writes.
#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

class BdEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
    ASSERT_TRUE(bd.Records_Set("Select * from CLxAL", "Links"));
  }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_F(BdEdit, AddChangeDeleteRoundTrips) {
  // A new record, field by field.
  bd.MoveParaComecoDeArquivo("Alunos");
  bd.RegistroAdiciona("Alunos");
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 2);
  bd.RegistroTroca("AL_Nome", "Novo", "Alunos");
  bd.RegistroTroca("AL_Nota", "12,5", "Alunos", 2);
  bd.RegistroTroca("AL_Nasc", QDateTime(QDate(2010, 5, 6), QTime(7, 8, 9)), "Alunos");
  EXPECT_TRUE(bd.RegistroAtualiza("Alunos"));
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 0);
  EXPECT_EQ(fx.read("SELECT AL_Nome || '|' || AL_Nota || '|' || AL_Nasc FROM AL_Alunos WHERE AL_Cod = 15"),
            QStringList({"Novo|12.0|2010-05-06 07:08:09"}));
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 15);  // the key the database gave

  // A change of an existing record is stored.
  bd.Pesquisa("AL_Cod = 11", "Alunos");
  bd.RegistroTroca("AL_Nome", "Alice Maria", "Alunos");
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 1);
  EXPECT_TRUE(bd.RegistroAtualiza("Alunos"));
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 11"), QStringList({"Alice Maria"}));
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Alice Maria"));

  // A table without a key is written through its row keys; no column is added.
  bd.Pesquisa("AL_Cod = 13", "Links");
  bd.RegistroTroca("CL_Cod", 3, "Links");
  EXPECT_TRUE(bd.RegistroAtualiza("Links"));
  EXPECT_EQ(fx.read("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = 13"), QStringList({"3"}));
  EXPECT_EQ(bd.NomeCampo(-1, "Links", ","), QStringLiteral("CL_Cod,AL_Cod"));

  // Deleting without a question leaves the set on the deleted record.
  bd.Pesquisa("AL_Cod = 12", "Alunos");
  EXPECT_TRUE(bd.RegistroApaga("Alunos"));
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Cod = 12"), QStringList({"0"}));
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 4);
  bd.MoveProximoRegistro("Alunos");
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 13);
  EXPECT_TRUE(boxes.shown().isEmpty());

  // With the question: No keeps the record, Yes deletes it and moves on.
  boxes.setNextAnswer(tavelo::vbNo);
  EXPECT_FALSE(bd.RegistroApaga("Alunos", 1, true));
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Cod = 13"), QStringList({"1"}));
  boxes.setNextAnswer(tavelo::vbYes);
  EXPECT_TRUE(bd.RegistroApaga("Alunos", 1, true, "Apagar o aluno?"));
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Cod = 13"), QStringList({"0"}));
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 14);
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Deseja apagar o registro atual"));
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Deletar Registro"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbYesNo);
  EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Apagar o aluno?"));
}

TEST_F(BdEdit, FieldConversions) {
  struct Case {
    QVariant value;
    int tipo;
    const char* field;
    const char* stored;
  };
  const Case cases[] = {
      {"12,5", 2, "AL_Nota", "12"},   {"abc", 2, "AL_Nota", "0"},     {"", 2, "AL_Nota", "<null>"},
      {"7.25", 2, "AL_Nota", "7.25"}, {12, 1, "AL_Nome", "12"},       {"x", 7, "AL_Nome", "Maria"},
      {"", 0, "AL_Nome", ""},         {QVariant(), 0, "AL_Nome", ""}, {"Ana", 0, "AL_Nome", "Ana"},
  };
  for (const Case& c : cases) {
    bd.Pesquisa("AL_Cod = 12", "Alunos");
    bd.RegistroTroca(c.field, c.value, "Alunos", c.tipo);
    ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
    EXPECT_EQ(fx.read(QStringLiteral("SELECT %1 FROM AL_Alunos WHERE AL_Cod = 12").arg(c.field)),
              QStringList({c.stored}))
        << c.value.toString().toStdString() << " " << c.tipo;
    fx.run({"UPDATE AL_Alunos SET AL_Nome = 'Maria', AL_Nota = NULL WHERE AL_Cod = 12"});
    ASSERT_TRUE(bd.ReAtualizaRecordSet("Alunos"));
  }
  // Booleans are -1 and 0.
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes", "rsClasses"));
  bd.Pesquisa("CL_Cod = 2", "rsClasses");
  bd.RegistroTroca("CL_Ativa", "True", "rsClasses", 3);
  EXPECT_TRUE(bd.RegistroAtualiza("rsClasses"));
  EXPECT_EQ(fx.read("SELECT CL_Ativa FROM CL_Classes WHERE CL_Cod = 2"), QStringList({"-1"}));
  bd.RegistroTroca("CL_Ativa", false, "rsClasses");
  EXPECT_TRUE(bd.RegistroAtualiza("rsClasses"));
  EXPECT_EQ(fx.read("SELECT CL_Ativa FROM CL_Classes WHERE CL_Cod = 2"), QStringList({"0"}));
  // RegistroInclui: a null value leaves the field alone.
  bd.RegistroInclui("CL_Prof", QVariant(QMetaType(QMetaType::QString)), "rsClasses");
  bd.RegistroInclui("CL_Nome", "Outra", "rsClasses");
  EXPECT_TRUE(bd.RegistroAtualiza("rsClasses"));
  EXPECT_EQ(fx.read("SELECT CL_Nome || CL_Prof FROM CL_Classes WHERE CL_Cod = 2"),
            QStringList({"OutraBruno"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdEdit, CancellingReturnsToTheMark) {
  bd.Pesquisa("AL_Cod = 13", "Alunos");
  bd.RegistroAdiciona("Alunos");
  bd.RegistroTroca("AL_Nome", "Fantasma", "Alunos");
  bd.CancelaAdicao("Alunos");
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 13);
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos"), QStringList({"5"}));
  bd.RegistroTroca("AL_Nome", "Joana B", "Alunos");
  bd.MoveParaComecoDeArquivo("Alunos");  // moving off a changed record stores it
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 13"), QStringList({"Joana B"}));
  bd.Pesquisa("AL_Cod = 14", "Alunos");
  bd.RegistroTroca("AL_Nome", "Bianca", "Alunos");
  bd.CancelaEdicao("Alunos");
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 13);  // the mark of the last RegistroAdiciona
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 14"), QStringList({"Bia"}));
  bd.CancelaEdicao("Alunos");  // nothing edited: nothing happens, not even the return
  EXPECT_EQ(bd.Campo("AL_Cod", "Alunos").toInt(), 13);
}

TEST_F(BdEdit, TransactionsCommitOrLeaveNothing) {
  ASSERT_TRUE(bd.TransacaoInicio());
  for (int i = 0; i < 3; ++i) {
    bd.RegistroAdiciona("Links");
    bd.RegistroTroca("CL_Cod", 9, "Links");
    bd.RegistroTroca("AL_Cod", 100 + i, "Links");
    ASSERT_TRUE(bd.RegistroAtualiza("Links"));
  }
  bd.Pesquisa("AL_Cod = 10", "Links");
  ASSERT_TRUE(bd.RegistroApaga("Links"));
  ASSERT_TRUE(bd.TransacaoCancela());
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL WHERE CL_Cod = 9"), QStringList({"0"}));
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL"), QStringList({"5"}));

  ASSERT_TRUE(bd.TransacaoInicio());
  ASSERT_TRUE(bd.TransacaoInicio());  // nested
  bd.RegistroAdiciona("Links");
  bd.RegistroTroca("CL_Cod", 8, "Links");
  EXPECT_TRUE(bd.RegistroAtualiza("Links"));
  ASSERT_TRUE(bd.TransacaoFim());
  // The inner commit leaves the outer transaction open: nobody else sees the row yet.
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL WHERE CL_Cod = 8"), QStringList({"0"}));
  ASSERT_TRUE(bd.TransacaoFim());
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL WHERE CL_Cod = 8"), QStringList({"1"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdEdit, WritesTheEngineRefusesAreReported) {
  fx.run({"CREATE TABLE Unico (Cod INTEGER PRIMARY KEY, Nome TEXT NOT NULL UNIQUE)",
          "INSERT INTO Unico VALUES (1, 'a')"});
  ASSERT_TRUE(bd.Records_Set("Select * from Unico", "U"));
  bd.RegistroAdiciona("U");
  bd.RegistroTroca("Nome", "A2", "U");
  bd.RegistroTroca("Cod", 1, "U");
  EXPECT_FALSE(bd.RegistroAtualiza("U"));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("U - Registro Atualiza"));
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("UNIQUE")) << boxes.shown()[0].prompt.toStdString();
  EXPECT_EQ(bd.ModoEdicao("U").toInt(), 2);  // the record stays pending, for the caller
  EXPECT_EQ(fx.read("SELECT count(*) FROM Unico"), QStringList({"1"}));
  // Quiet with mostraErro false; the record stays pending too.
  EXPECT_FALSE(bd.RegistroAtualiza("U", false));
  EXPECT_EQ(boxes.shown().size(), 1);
  bd.CancelaAdicao("U");
  // A set opened read-only, or a computed column, refuses changes.
  ASSERT_TRUE(bd.Records_Set("Select count(*) AS N from Unico", "Conta"));
  bd.RegistroInclui("N", 5, "Conta");
  EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Conta - RegistroInclui"));
  ASSERT_TRUE(bd.Records_Set("Select * from Unico", "SoLeitura", "", 3, 1));
  bd.RegistroAdiciona("SoLeitura");
  EXPECT_EQ(boxes.shown().last().title, QStringLiteral("SoLeitura - RegistroAdiciona"));
}

TEST_F(BdEdit, BinaryFields) {
  const QString file = fx.dir.filePath("foto.bin");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\x00\x01\x02 foto", 9));
  f.close();
  bd.Pesquisa("AL_Cod = 10", "Alunos");
  bd.RegistroSalvaBinario("AL_Foto", file, "Alunos");
  bd.RegistroSalvaBinario("AL_Foto", fx.dir.filePath("falta.bin"), "Alunos");  // nothing, no message
  ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
  EXPECT_EQ(fx.read("SELECT length(AL_Foto) FROM AL_Alunos WHERE AL_Cod = 10"), QStringList({"9"}));
  EXPECT_EQ(bd.Campo("AL_Foto", "Alunos").toByteArray(), QByteArray("\x00\x01\x02 foto", 9));
  EXPECT_TRUE(boxes.shown().isEmpty());

  // A picture stored in a field goes into a label; bytes that are no picture report.
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString png = fx.dir.filePath("foto.png");
  ASSERT_TRUE(image.save(png));
  bd.RegistroSalvaBinario("AL_Foto", png, "Alunos");
  ASSERT_TRUE(bd.RegistroAtualiza("Alunos"));
  QLabel label;
  bd.CampoImagem(&label, "AL_Foto", "Alunos");
  EXPECT_EQ(label.pixmap().size(), QSize(4, 3));
  bd.MoveProximoRegistro("Alunos");
  bd.CampoImagem(&label, "AL_Foto", "Alunos");  // an empty field leaves the label as it was
  EXPECT_EQ(label.pixmap().size(), QSize(4, 3));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdEdit, CopiesEveryValueType) {
  fx.run({"CREATE TABLE Copia (Cod INTEGER PRIMARY KEY, Nome TEXT, Nasc DATETIME, Nota DOUBLE, Foto BLOB)"});
  ASSERT_TRUE(bd.Records_Set("Select * from Copia", "Destino"));
  bd.Pesquisa("AL_Cod = 11", "Alunos");
  bd.CopiaRegistro("Alunos", "Destino");
  EXPECT_EQ(fx.read("SELECT Cod || '|' || Nome || '|' || Nasc || '|' || Nota FROM Copia"),
            QStringList({"1|Alice|2002-03-04 10:20:30|9.0"}));
  // From the current record to the end; the first field left to the database.
  bd.Pesquisa("AL_Cod = 13", "Alunos");
  bd.CopiaTabela("Alunos", "Destino", true);
  EXPECT_EQ(fx.read("SELECT Cod || Nome FROM Copia ORDER BY Cod"), QStringList({"1Alice", "2Joana", "3Bia"}));
  EXPECT_TRUE(bd.FimDeArquivo("Alunos"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  // Without AutoIncremental the codes are copied; a repeated code is refused
  // and reported under the destination, whose half-filled record goes.
  bd.MoveParaComecoDeArquivo("Alunos");
  bd.CopiaTabela("Alunos", "Destino");
  EXPECT_EQ(fx.read("SELECT count(*) FROM Copia"), QStringList({"8"}));
  bd.MoveParaComecoDeArquivo("Alunos");
  bd.CopiaRegistro("Alunos", "Destino");
  EXPECT_EQ(fx.read("SELECT count(*) FROM Copia"), QStringList({"9"}));  // a new key: the database fills it
  bd.MoveParaComecoDeArquivo("Alunos");
  bd.CopiaTabela("Alunos", "Destino");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Destino - CopiaTabela"));
  EXPECT_EQ(bd.ModoEdicao("Destino").toInt(), 0);
}

TEST_F(BdEdit, FecharClosesEverySlotAndTheConnection) {
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes", "Tres"));
  EXPECT_TRUE(bd.FechaTabela("Links"));   // slot 2 closed: the later ones still close
  EXPECT_TRUE(bd.FechaTabela("Alunos"));  // slot 1 is left alone
  EXPECT_TRUE(bd.ExisteAlias("Alunos"));
  EXPECT_FALSE(bd.ExisteAlias("Links"));
  EXPECT_TRUE(bd.Fechar());
  EXPECT_FALSE(bd.ExisteAlias("Tres"));
  EXPECT_FALSE(bd.ExisteAlias("Alunos"));
  EXPECT_FALSE(bd.Source().isOpen());
  auto* kept = bd.GetRecordSet(3);
  EXPECT_EQ(kept, nullptr);
  boxes.clear();
  // Opening again starts at slot 1.
  ASSERT_TRUE(bd.Source(fx.path));
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes", "Outra"));
  EXPECT_EQ(bd.Resolve_Alias("Outra"), 1);
}

}  // namespace
