// What the database object must never lose or claim: pending records kept
// through the members that replace or close a set, writable sets over aliased
// tables and DISTINCTROW, refusals said at the first change, copies that leave
// no half-filled record, and connections that create or lock only when asked.
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "common/db/bd.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::SourceMode;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

TEST(BdKeep, TwoNewRecordsOnAnEmptySetAreBothStored) {
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  ASSERT_TRUE(bd.Records_Set("Select * from LG_LogAulas", "Log"));
  for (const char* resposta : {"primeira", "segunda"}) {
    bd.RegistroAdiciona("Log");
    bd.RegistroTroca("LG_Aluno", 10, "Log");
    bd.RegistroTroca("LG_Resp", resposta, "Log");
  }
  EXPECT_TRUE(bd.RegistroAtualiza("Log"));
  EXPECT_EQ(fx.read("SELECT LG_Resp FROM LG_LogAulas ORDER BY rowid"), QStringList({"primeira", "segunda"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// A member that replaces or closes the set of a pending record, and the label
// of its message when the record cannot be stored.
struct Closing {
  const char* label;
  std::function<bool(BD&)> run;
  bool closes;  // the alias is gone afterwards
};

void PrintTo(const Closing& c, std::ostream* os) { *os << c.label; }

const Closing kClosings[] = {
    {"Registro reAtualizaRecordSet", [](BD& b) { return b.ReAtualizaRecordSet("Alunos"); }, false},
    {"Records_Set", [](BD& b) { return b.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"); },
     false},
    {"FechaTabela", [](BD& b) { return b.FechaTabela("Alunos"); }, true},
    {"Fechar", [](BD& b) { return b.Fechar(); }, true},
    // The searches move off the record: they store it first too (true when
    // nothing is left pending).
    {"Pesquisa",
     [](BD& b) {
       b.Pesquisa("AL_Cod = 11", "Alunos");
       return !b.GetRecordSet("Alunos")->hasPendingEdit();
     },
     false},
    {"Pesquisa",
     [](BD& b) {
       b.findEqual("AL_Cod", 11, "Alunos");
       return !b.GetRecordSet("Alunos")->hasPendingEdit();
     },
     false},
    {"LocalizarProxima",
     [](BD& b) {
       b.LocalizarProxima("AL_Cod > 0", "Alunos");
       return !b.GetRecordSet("Alunos")->hasPendingEdit();
     },
     false},
};

class PendingRecord : public ::testing::TestWithParam<std::tuple<Closing, bool>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes", "Classes"));  // slot 1 is never closed alone
    ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
    if (adding()) {
      bd.RegistroAdiciona("Alunos");
      bd.RegistroTroca("AL_Cod", 20, "Alunos");
    } else {
      bd.Pesquisa("AL_Cod = 12", "Alunos");
    }
    bd.RegistroTroca("AL_Nome", "Pendente", "Alunos");
  }
  const Closing& closing() const { return std::get<0>(GetParam()); }
  bool adding() const { return std::get<1>(GetParam()); }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_P(PendingRecord, IsStoredBeforeItsSetGoes) {
  EXPECT_TRUE(closing().run(bd));
  EXPECT_EQ(fx.read("SELECT AL_Cod FROM AL_Alunos WHERE AL_Nome = 'Pendente'"),
            QStringList({adding() ? "20" : "12"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(PendingRecord, ThatCannotBeStoredKeepsItsSetOpen) {
  bd.RegistroTroca("AL_Cod", 10, "Alunos");  // a code another pupil has
  EXPECT_FALSE(closing().run(bd));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Alunos - ") + closing().label);
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("UNIQUE")) << boxes.shown()[0].prompt.toStdString();
  EXPECT_TRUE(bd.ExisteAlias("Alunos"));
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), adding() ? 2 : 1);
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Pendente"));
  // Mended, it goes through.
  bd.RegistroTroca("AL_Cod", 30, "Alunos");
  EXPECT_TRUE(closing().run(bd));
  EXPECT_EQ(fx.read("SELECT AL_Cod FROM AL_Alunos WHERE AL_Nome = 'Pendente'"), QStringList({"30"}));
  EXPECT_EQ(bd.ExisteAlias("Alunos"), !closing().closes);
}

INSTANTIATE_TEST_SUITE_P(Members, PendingRecord,
                         ::testing::Combine(::testing::ValuesIn(kClosings), ::testing::Bool()));

// A record RegistroAtualiza cannot store stays pending, with its values, for
// the caller to store later, cancel or report: shown or not, nothing is lost.
class RefusedUpdate : public ::testing::TestWithParam<bool> {};

TEST_P(RefusedUpdate, KeepsTheRecordForTheCaller) {
  const bool mostraErro = GetParam();
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
  bd.RegistroAdiciona("Alunos");
  bd.RegistroTroca("AL_Cod", 10, "Alunos");  // a code another pupil has
  bd.RegistroTroca("AL_Nome", "Nova", "Alunos");
  EXPECT_FALSE(bd.RegistroAtualiza("Alunos", mostraErro));
  EXPECT_EQ(boxes.shown().size(), mostraErro ? 1 : 0);
  EXPECT_EQ(bd.ModoEdicao("Alunos").toInt(), 2);
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Nova"));
  bd.RegistroTroca("AL_Cod", 40, "Alunos");
  EXPECT_TRUE(bd.RegistroAtualiza("Alunos", mostraErro));
  EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 40"), QStringList({"Nova"}));
}

INSTANTIATE_TEST_SUITE_P(Shown, RefusedUpdate, ::testing::Bool());

class SetShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.run({"INSERT INTO CLxAL VALUES (2, 10)"});  // pupil 10 in two classes
    ASSERT_TRUE(bd.Source(fx.path));
  }
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_F(SetShapes, AliasedTablesAndDistinctRowAreWritable) {
  const char* queries[] = {
      "Select A.AL_Cod, A.AL_Nome from AL_Alunos A order by A.AL_Cod",
      "Select a.AL_Cod, a.AL_Nome from [AL_Alunos] AS a where a.AL_Cod > 0",
      "SELECT DISTINCTROW AL_Alunos.AL_Cod, AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL ON "
      "AL_Alunos.AL_Cod = CLxAL.AL_Cod ORDER BY AL_Alunos.AL_Cod",
      "SELECT DISTINCTROW x.AL_Cod, x.AL_Nome, c.CL_Nome FROM (AL_Alunos AS x INNER JOIN CLxAL l ON x.AL_Cod "
      "= "
      "l.AL_Cod) INNER JOIN CL_Classes c ON c.CL_Cod = l.CL_Cod WHERE c.CL_Cod = 1",
  };
  int n = 0;
  for (const char* q : queries) {
    SCOPED_TRACE(q);
    const QString name = QStringLiteral("Nome %1").arg(++n);
    ASSERT_TRUE(bd.Records_Set(q, "S"));
    bd.Pesquisa("AL_Cod = 11", "S");
    bd.RegistroTroca("AL_Nome", name, "S");
    EXPECT_TRUE(bd.RegistroAtualiza("S"));
    EXPECT_EQ(fx.read("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 11"), QStringList({name}));
    EXPECT_EQ(bd.Campo("AL_Nome", "S").toString(), name);
  }
  // A new record through an alias.
  ASSERT_TRUE(bd.Records_Set("Select A.AL_Cod, A.AL_Nome from AL_Alunos A", "S"));
  bd.RegistroAdiciona("S");
  bd.RegistroTroca("AL_Nome", "Nova", "S");
  EXPECT_TRUE(bd.RegistroAtualiza("S"));
  EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Nome = 'Nova'"), QStringList({"1"}));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SetShapes, DistinctRowKeepsOneRowPerTableRow) {
  // Pupil 10 stands in two classes: the join repeats him, DISTINCTROW does not;
  // two pupils of the same name stay two rows.
  fx.run({"UPDATE AL_Alunos SET AL_Nome = 'Zeca' WHERE AL_Cod = 12"});
  ASSERT_TRUE(
      bd.Records_Set("SELECT DISTINCTROW AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL ON "
                     "AL_Alunos.AL_Cod = CLxAL.AL_Cod",
                     "D"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("D"), 5);
  EXPECT_EQ(bd.NomeCampo(-1, "D", ","), QStringLiteral("AL_Nome"));
  ASSERT_TRUE(
      bd.Records_Set("SELECT DISTINCT AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL ON "
                     "AL_Alunos.AL_Cod = CLxAL.AL_Cod",
                     "D"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("D"), 4);
}

TEST_F(SetShapes, ASetThatCannotBeWrittenSaysSoAtTheFirstChange) {
  const struct {
    const char* query;
    int rede;
  } cases[] = {
      {"Select AL_Nome from AL_Alunos", 1},  // opened read-only
      {"Select DISTINCT AL_Cod, AL_Nome from AL_Alunos", 3},
      {"Select AL_Cod, max(AL_Nome) AS AL_Nome from AL_Alunos group by AL_Cod", 3},
      {"Select A.AL_Cod, A.AL_Nome, B.AL_Nome AS Outro from AL_Alunos A, AL_Alunos B where A.AL_Cod = "
       "B.AL_Cod",
       3},
      {"Select AL_Cod, AL_Nome || '' AS AL_Nome from AL_Alunos", 3},  // a computed field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    boxes.clear();
    ASSERT_TRUE(bd.Records_Set(c.query, "R", "", 3, c.rede));
    bd.MoveParaFimDeArquivo("R");
    bd.RegistroTroca("AL_Nome", "Nunca", "R");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("R - RegistroTroca"));
    EXPECT_FALSE(bd.RegistroAtualiza("R"));
    EXPECT_EQ(boxes.shown().size(), 1);  // said once
    EXPECT_EQ(fx.read("SELECT count(*) FROM AL_Alunos WHERE AL_Nome = 'Nunca'"), QStringList({"0"}));
    EXPECT_TRUE(bd.RegistroAtualiza("R"));  // nothing pending any more
  }
  // Quiet when asked, but still not a success.
  boxes.clear();
  bd.RegistroTroca("AL_Nome", "Nunca", "R", 0, false);
  EXPECT_FALSE(bd.RegistroAtualiza("R", false));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SetShapes, ACopyThatTheDestinationRefusesLeavesNoHalfRecord) {
  // The destination refuses new rows while Trava holds 1.
  fx.run({"CREATE TABLE Copia (Cod INTEGER PRIMARY KEY, Nome TEXT, Nasc DATETIME)",
          "CREATE TABLE Trava (Fechada)", "INSERT INTO Trava VALUES (1)",
          "CREATE TRIGGER Travada BEFORE INSERT ON Copia WHEN (SELECT Fechada FROM Trava) = 1 "
          "BEGIN SELECT RAISE(ABORT, 'destino travado'); END"});
  ASSERT_TRUE(bd.Records_Set("Select AL_Cod, AL_Nome, AL_Nasc from AL_Alunos order by AL_Cod", "Origem"));
  ASSERT_TRUE(bd.Records_Set("Select * from Copia", "Destino"));
  bd.Pesquisa("AL_Cod = 11", "Origem");
  bd.CopiaRegistro("Origem", "Destino");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Destino - CopiaRegistro"));
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("destino travado"));
  // Once the destination takes rows again, its next move stores nothing the
  // caller was told had failed.
  fx.run({"UPDATE Trava SET Fechada = 0"});
  bd.MoveParaComecoDeArquivo("Destino");
  EXPECT_TRUE(bd.Fechar());
  EXPECT_EQ(fx.read("SELECT count(*) FROM Copia"), QStringList({"0"}));
  EXPECT_EQ(boxes.shown().size(), 1);
}

// A connection of the test's own, waiting for no lock, takes the write lock
// and writes a row (the commit waits for no reader: nothing is committed).
bool takesTheWriteLockAtOnce(const QString& path) {
  const QString name = QUuid::createUuid().toString();
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (db.open()) {
      QSqlQuery q(db);
      ok = q.exec("BEGIN IMMEDIATE") && q.exec("INSERT INTO CLxAL VALUES (7, 70)");
      q.exec("ROLLBACK");
    }
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

TEST(BdSource, ReadOnlyOpenTakesNoWriteLockAndRefusesChanges) {
  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD writer;
  ASSERT_TRUE(writer.Source(fx.path));
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path, SourceMode::ReadOnly));
  ASSERT_TRUE(bd.TransacaoInicio());
  ASSERT_TRUE(bd.Records_Set("Select * from CLxAL", "Links"));
  EXPECT_TRUE(takesTheWriteLockAtOnce(fx.path));
  EXPECT_TRUE(bd.TransacaoFim());
  bd.RegistroAdiciona("Links");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Links - RegistroAdiciona"));
  EXPECT_FALSE(bd.RegistroAtualiza("Links"));
  EXPECT_EQ(fx.read("SELECT count(*) FROM CLxAL"), QStringList({"5"})) << "nothing was written";
  EXPECT_EQ(boxes.shown().size(), 1);

  // A connection that writes holds the lock for its whole transaction.
  ASSERT_TRUE(writer.TransacaoInicio());
  EXPECT_FALSE(takesTheWriteLockAtOnce(fx.path));
  EXPECT_TRUE(writer.TransacaoFim());

  // A missing file is never made by a read-only open.
  const QString missing = fx.dir.filePath("FALTA.MDB");
  EXPECT_FALSE(bd.Source(missing, SourceMode::ReadOnly));
  EXPECT_FALSE(QFileInfo::exists(missing));
}

}  // namespace
