// The database object: connections, slots and aliases, reading, moves,
// searches, filters, sorting and bookmarks, with the messages their failures show.
#include <QUrl>

#include <QDir>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/util/clock.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

class BdRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos order by AL_Cod", "Alunos"));
    ASSERT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes ORDER BY CL_Nome", "rsClasses"));
    boxes.clear();
  }
  QStringList titles() const {
    QStringList out;
    for (const auto& b : boxes.shown()) out << b.title;
    return out;
  }

  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
};

TEST_F(BdRead, SlotsFollowAliases) {
  EXPECT_EQ(bd.Resolve_Alias("alunos"), 1);
  EXPECT_EQ(bd.Resolve_Alias("RSCLASSES"), 2);
  EXPECT_TRUE(bd.ExisteAlias("RsClasses"));
  EXPECT_FALSE(bd.ExisteAlias("Outro"));
  EXPECT_EQ(bd.TabelasAbertas(), QStringLiteral("Alunos\r\nrsClasses\r\n"));
  // Reopening a name reuses its slot; a number or a text with leading digits names a slot.
  ASSERT_TRUE(bd.Records_Set("Select * From CLxAL", "ALUNOS"));
  EXPECT_EQ(bd.Resolve_Alias("Alunos"), 1);
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 5);
  ASSERT_TRUE(bd.Records_Set("Select * From CL_Classes", "4abc"));
  EXPECT_EQ(bd.NomeAlias(4), QStringLiteral("4abc"));
  EXPECT_EQ(bd.NomeAlias(3), QString());
  EXPECT_EQ(bd.NumeroTotalDeRegistros(4), 3);
  EXPECT_EQ(bd.NumeroTotalDeRegistros(""), 3);  // the slot used last
  EXPECT_EQ(bd.Resolve_Alias(2.5), 2);          // halves go to the even slot
  // An unknown name: the message and slot 1; without the message, the next free slot.
  bd.Resolve_Alias("rsClasses");
  EXPECT_EQ(bd.Resolve_Alias("Fantasma"), 1);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt,
            QStringLiteral("Tabela não especificada !!!!  (Fantasma)\r\n"
                           "Como padrão será selecionda a Primeira Tabela da Lista"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros(""), 3);  // the current slot stayed on rsClasses
  EXPECT_EQ(bd.Resolve_Alias("Fantasma", false), 5);
}

TEST_F(BdRead, ReadsFieldsAsTheCallersExpect) {
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos"), QVariant(QStringLiteral("Zeca")));
  EXPECT_EQ(bd.Campo(1, "Alunos"), QVariant(QStringLiteral("Zeca")));
  EXPECT_EQ(bd.Campo("al_cod", "Alunos").toInt(), 10);
  EXPECT_EQ(bd.Campo("AL_Nasc", "Alunos").toDateTime(), QDateTime(QDate(2001, 2, 3), QTime(0, 0)));
  EXPECT_EQ(bd.Campo("AL_Nota", "Alunos").toDouble(), 7.5);
  EXPECT_FALSE(bd.Campo(QVariant(), "Alunos").isValid());
  bd.Mover(2, 1, "Alunos");  // Maria: null fields
  EXPECT_EQ(bd.Campo("AL_Nasc", "Alunos"), QVariant(QString("")));
  EXPECT_EQ(bd.NomeCampo(-1, "Alunos"), QStringLiteral("AL_Cod\r\nAL_Nome\r\nAL_Nasc\r\nAL_Nota\r\nAL_Foto"));
  EXPECT_EQ(bd.NomeCampo(1, "Alunos"), QStringLiteral("AL_Nome"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  // A field the set lacks: ADO's 3265 text, the critical icon, the empty value.
  EXPECT_FALSE(bd.Campo("AL_Idade", "Alunos").isValid());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Alunos - Campo"));
  EXPECT_TRUE(boxes.shown()[0].prompt.endsWith("Campo (AL_Idade)\r\nO nome do campo não esta na tabela !!!"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbCritical);
  // The manager's copy says nothing and answers the empty text.
  bd.setFieldErrorsSilent(true);
  EXPECT_EQ(bd.Campo("AL_Idade", "Alunos"), QVariant(QString("")));
  EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(BdRead, CampoBeforeAnySetAnswersNothing) {
  BD fresh;
  ASSERT_TRUE(fresh.Source(fx.path));
  EXPECT_FALSE(fresh.Campo("AL_Nome", "Alunos").isValid());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdRead, MovesStopAtBothEnds) {
  EXPECT_TRUE(bd.ComecoDeArquivo("Alunos") == false);
  EXPECT_EQ(bd.Posicao("Alunos"), 1);
  bd.MoveRegistroAnterior("Alunos");
  EXPECT_TRUE(bd.ComecoDeArquivo("Alunos"));
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos"), QVariant(QString("")));
  EXPECT_EQ(bd.PosicaoRegistroAtual("Alunos"), 0);
  bd.MoveRegistroAnterior("Alunos");  // already before the first: nothing, no message
  EXPECT_TRUE(bd.ComecoDeArquivo("Alunos"));
  bd.MoveProximoRegistro("Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Zeca"));
  bd.MoveParaFimDeArquivo("Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Bia"));
  EXPECT_EQ(bd.PosicaoRegistroAtual("Alunos"), 5);
  bd.MoveProximoRegistro("Alunos");
  bd.MoveProximoRegistro("Alunos");
  EXPECT_TRUE(bd.FimDeArquivo("Alunos"));
  EXPECT_LT(bd.Posicao("Alunos"), 0);
  bd.MoveParaComecoDeArquivo("Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Zeca"));
  bd.Mover(0, 0, "Alunos");
  bd.Mover(-3, 0, "Alunos");
  EXPECT_EQ(bd.PosicaoRegistroAtual("Alunos"), 1);
  bd.Mover(2, 0, "Alunos");
  EXPECT_EQ(bd.PosicaoRegistroAtual("Alunos"), 3);
  bd.Mover(1, 2, "Alunos");  // from the last
  EXPECT_TRUE(bd.FimDeArquivo("Alunos"));
  EXPECT_TRUE(boxes.shown().isEmpty());

  // An empty set: both ends at once; the moves do nothing.
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos where AL_Cod < 0", "Nada"));
  EXPECT_TRUE(bd.RecordSetVazia("Nada"));
  EXPECT_TRUE(bd.TabelaVazia("Nada"));
  bd.MoveParaComecoDeArquivo("Nada");
  bd.MoveParaFimDeArquivo("Nada");
  EXPECT_TRUE(bd.RecordSetVazia("Nada"));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BdRead, TextOfRecords) {
  bd.Mover(2, 1, "Alunos");  // the third of five
  EXPECT_EQ(bd.RetornaRegistroString(2, "Alunos", ";", "|"),
            QStringLiteral("12;Maria;;;|13;Joana;01/01/2000;5;|"));
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Bia"));
  EXPECT_EQ(bd.lista("Alunos", "AL_Nome"), QStringLiteral("Zeca\r\nAlice\r\nMaria\r\nJoana\r\nBia"));
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Bia"));  // back where it stood
  EXPECT_EQ(bd.lista("rsClasses", "1", "/"), QStringLiteral("Primeira/Segunda/Terceira"));
  EXPECT_EQ(bd.lista("rsClasses", "CL_Cod", "/", "CL_Prof", "="), QStringLiteral("1=Ana/2=Bruno/3=Carla"));
  EXPECT_EQ(bd.lista("rsClasses"),
            QStringLiteral("1;Primeira;Ana;abc;-1;\r\n2;Segunda;Bruno;xyz;0;\r\n3;Terceira;Carla;;-1;"));
  // At the end, RetornaRegistroString has no current record to start from.
  bd.MoveParaFimDeArquivo("Alunos");
  bd.MoveProximoRegistro("Alunos");
  EXPECT_EQ(bd.RetornaRegistroString(0, "Alunos"), QString());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("1 - RetornaRegistroString"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbInformation);
}

TEST_F(BdRead, SearchesForwardsAndOnwards) {
  QString criterion = "cl_prof = 'bruno'";
  EXPECT_EQ(bd.Pesquisa(criterion, "rsClasses", "CL_Nome"), QStringLiteral("Segunda"));
  EXPECT_EQ(criterion, QStringLiteral("CL_PROF = 'BRUNO'"));
  EXPECT_EQ(bd.Pesquisa("CL_Cod= 3", "rsClasses", -1), QStringLiteral("3\tTerceira\tCarla\t\t-1\t"));
  EXPECT_EQ(bd.Pesquisa("CL_Cod= 1", "rsClasses"), QStringLiteral("1"));
  EXPECT_EQ(bd.Pesquisa("CL_Cod = ", "rsClasses"), QString());
  EXPECT_EQ(bd.Pesquisa("CL_Cod= 9", "rsClasses"), QString());
  EXPECT_TRUE(bd.FimDeArquivo("rsClasses"));
  // LIKE skips the "=" test; LocalizarProxima goes on after the current record.
  EXPECT_EQ(bd.Pesquisa("AL_Nome LIKE '*a'", "Alunos", "AL_Nome"), QStringLiteral("Zeca"));
  EXPECT_EQ(bd.LocalizarProxima("AL_Nome LIKE '*a'", "Alunos", "AL_Nome"), QStringLiteral("Maria"));
  EXPECT_EQ(bd.LocalizarProxima("AL_Nome LIKE '*a'", "Alunos", "AL_Nome"), QStringLiteral("Joana"));
  EXPECT_EQ(bd.LocalizarProxima("AL_Nome LIKE '*a'", "Alunos", "AL_Nome"), QStringLiteral("Bia"));
  EXPECT_EQ(bd.LocalizarProxima("AL_Nome LIKE '*a'", "Alunos", "AL_Nome"), QString());
  EXPECT_TRUE(bd.FimDeArquivo("Alunos"));
  // The bound form takes the value as it is.
  EXPECT_EQ(bd.findEqual("AL_Nome", "alice", "Alunos", "AL_Cod"), QStringLiteral("11"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  // A criterion that cannot be read shows its message; quiet with mostraErro false.
  EXPECT_EQ(bd.Pesquisa("CL_Cod = 'aberto", "rsClasses"), QString());
  EXPECT_EQ(bd.Pesquisa("CL_Nada = 1", "rsClasses"), QString());
  EXPECT_EQ(bd.Pesquisa("CL_Cod = 'x", "rsClasses", 0, false), QString());
  ASSERT_EQ(titles(), QStringList({"rsClasses - Pesquisa", "rsClasses - Pesquisa"}));
  EXPECT_TRUE(boxes.shown()[1].prompt.endsWith("O nome do campo não esta na tabela !!!"));
}

// Values from outside never reach SQL: a quote or a statement stays a value and the table stays.
TEST_F(BdRead, OutsideTextInCriteriaStaysAValue) {
  const QString attacks[] = {"CL_Nome = 'x''; DROP TABLE CL_Classes; --'",
                             "CL_Cod = 1; DROP TABLE CL_Classes", "CL_Nome = '' OR ''=''"};
  for (const QString& a : attacks) {
    EXPECT_EQ(bd.Pesquisa(a, "rsClasses", 0, false), QString()) << a.toStdString();
    bd.Filtro(a, "rsClasses");
  }
  EXPECT_EQ(bd.findEqual("CL_Nome", "Primeira' OR '1'='1", "rsClasses"), QString());
  EXPECT_EQ(fx.read("SELECT count(*) FROM CL_Classes"), QStringList({"3"}));
  EXPECT_TRUE(bd.ReAtualizaRecordSet("rsClasses"));
  EXPECT_EQ(bd.NumeroTotalDeRegistros("rsClasses"), 3);
  // The bound opening takes its values as parameters.
  ASSERT_TRUE(bd.openWithParameters("Select * from CL_Classes where CL_Nome = ?", "Uma",
                                    {QStringLiteral("x' OR 1=1 --")}));
  EXPECT_TRUE(bd.RecordSetVazia("Uma"));
  ASSERT_TRUE(bd.openWithParameters("Select * from CL_Classes where CL_Cod = ?", "Uma", {2}));
  EXPECT_EQ(bd.Campo("CL_Nome", "Uma").toString(), QStringLiteral("Segunda"));
}

TEST_F(BdRead, FilterSortAndBookmarks) {
  bd.Filtro("AL_Nota >= 7.5", "Alunos");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 3);
  EXPECT_EQ(bd.lista("Alunos", "AL_Nome", ","), QStringLiteral("Zeca,Alice,Bia"));
  bd.Sort("AL_Nome", "Alunos");
  EXPECT_EQ(bd.lista("Alunos", "AL_Nome", ","), QStringLiteral("Alice,Bia,Zeca"));
  bd.MoveParaFimDeArquivo("Alunos");
  ASSERT_TRUE(bd.MarcaPosicao("Alunos"));  // Zeca
  bd.Sort("AL_Nota DESC, AL_Nome", "Alunos");
  EXPECT_EQ(bd.lista("Alunos", "AL_Nome", ","), QStringLiteral("Alice,Bia,Zeca"));
  bd.Filtro("", "Alunos");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 5);
  bd.MoveParaComecoDeArquivo("Alunos");
  bd.VoltaPosicao("Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Zeca"));
  // A filter that hides the marked record: the return fails with the information icon.
  bd.Filtro("AL_Nome LIKE 'M*'", "Alunos");
  EXPECT_EQ(bd.Campo("AL_Nome", "Alunos").toString(), QStringLiteral("Maria"));
  bd.VoltaPosicao("Alunos");
  ASSERT_EQ(titles(), QStringList({"Alunos - VoltaPosicao"}));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbInformation);
  // MarcaPosicao at the end keeps the older mark; an empty alias does nothing to filters.
  bd.MoveProximoRegistro("Alunos");
  EXPECT_FALSE(bd.MarcaPosicao("Alunos"));
  bd.Filtro("AL_Cod = 10", "");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Alunos"), 1);
  // An unknown sort field reports under the slot number.
  bd.Sort("AL_Idade", "Alunos");
  EXPECT_EQ(titles().last(), QStringLiteral("1 - Sort"));
}

TEST_F(BdRead, FailuresShowTheirMessagesAndAnswerEmpty) {
  struct Case {
    std::function<void(BD&)> call;
    QString title;
    QString promptStart;
  };
  const Case cases[] = {
      {[](BD& b) { EXPECT_FALSE(b.Records_Set("Select * from Inexistente", 3)); }, "3",
       "Select * from Inexistente\r\n-2147467259\t"},
      {[](BD& b) { EXPECT_FALSE(b.Records_Set("Selec * frm CL_Classes", "rsY")); }, "rsY",
       "Selec * frm CL_Classes\r\n"},
      // Slot 3 holds a set that did not open.
      {[](BD& b) { b.MoveProximoRegistro(3); }, "3 - ", "A operação não é permitida"},
      {[](BD& b) { EXPECT_EQ(b.Pesquisa("CL_Cod = 1", 3), QString()); }, "3 - Pesquisa", "A operação"},
      {[](BD& b) { b.Filtro("CL_Cod = ", "rsClasses"); }, "rsClasses - Filtro", "Critério inválido"},
      {[](BD& b) { EXPECT_EQ(b.NumeroTotalDeRegistros(3), 0); }, "3 - NumeroTotalDeRegistros", "A operação"},
      // Reading it again runs its query again: the engine's reason.
      {[](BD& b) { EXPECT_FALSE(b.ReAtualizaRecordSet(3)); }, "3 - Registro reAtualizaRecordSet",
       "no such table: Inexistente"},
      {[](BD& b) { EXPECT_FALSE(b.Campo("X", 9).isValid()); }, "9 - Campo", "Subscrito fora do intervalo"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    SCOPED_TRACE(c.title.toStdString());
    c.call(bd);
    ASSERT_EQ(boxes.shown().size(), 1) << c.title.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, c.title);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(c.promptStart)) << boxes.shown()[0].prompt.toStdString();
  }
  // No member throws without slots or a connection.
  BD empty;
  boxes.clear();
  EXPECT_FALSE(empty.Campo("X", "A").isValid());
  EXPECT_FALSE(empty.FimDeArquivo("A"));
  EXPECT_EQ(empty.Pesquisa("X = 1", "A"), QString());
  EXPECT_FALSE(empty.Records_Set("Select 1", "A"));
  EXPECT_FALSE(empty.TransacaoInicio());
  EXPECT_FALSE(boxes.shown().isEmpty());
}

TEST_F(BdRead, JoinsKeepDuplicateNamesAsTableField) {
  ASSERT_TRUE(
      bd.Records_Set("SELECT * FROM CL_Classes INNER JOIN (AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = "
                     "CLxAL.AL_Cod) ON "
                     "CL_Classes.CL_Cod = CLxAL.CL_Cod WHERE AL_Alunos.AL_Nome = 'Alice'",
                     "Junta"));
  const QString names = bd.NomeCampo(-1, "Junta", ",");
  EXPECT_EQ(names,
            QStringLiteral("CL_Classes.CL_Cod,CL_Nome,CL_Prof,CL_Senha,CL_Ativa,AL_Alunos.AL_Cod,AL_Nome,"
                           "AL_Nasc,AL_Nota,AL_Foto,CLxAL.CL_Cod,CLxAL.AL_Cod"));
  EXPECT_EQ(bd.Campo("CLxAL.AL_Cod", "Junta").toInt(), 11);
  EXPECT_EQ(bd.Campo("CL_Nome", "Junta").toString(), QStringLiteral("Primeira"));
}

TEST_F(BdRead, ConnectionStringsAndMissingFiles) {
  BD other;
  ASSERT_TRUE(other.Source("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fx.path));
  ASSERT_TRUE(other.Records_Set("CL_Classes", "T"));
  EXPECT_EQ(other.NumeroTotalDeRegistros("T"), 3);
  EXPECT_EQ(other.Linha_Conexao(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source="));
  // A prefix of the caller's serves one opening.
  other.Linha_Conexao("Provider=Outro;Data Source=");
  EXPECT_EQ(other.Linha_Conexao(), QStringLiteral("Provider=Outro;Data Source="));
  ASSERT_TRUE(other.Source(fx.path));
  EXPECT_EQ(other.Linha_Conexao(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source="));
  // A file that does not exist is created empty only when asked; a folder that
  // does not exist fails.
  const QString fresh = fx.dir.filePath("NOVO.MDB");
  BD created;
  EXPECT_FALSE(created.Source(fresh));
  EXPECT_FALSE(QFileInfo::exists(fresh));
  ASSERT_FALSE(boxes.shown().isEmpty());
  EXPECT_EQ(boxes.shown().last().title, fresh + " - Source");
  EXPECT_TRUE(boxes.shown().last().prompt.contains("Não foi possível encontrar o arquivo"));
  EXPECT_TRUE(created.Source(fresh, tavelo::SourceMode::Create));
  EXPECT_TRUE(QFileInfo::exists(fresh));
  BD missing;
  EXPECT_FALSE(missing.Source(fx.dir.filePath("nada/NADA.MDB")));
  ASSERT_FALSE(boxes.shown().isEmpty());
  EXPECT_TRUE(boxes.shown().last().title.endsWith(" - Source"));
}

// Each line of the log carries the clock's time when it was written.
TEST_F(BdRead, LogLinesAreDatedByTheClock) {
  tavelo::FixedClock relogio(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), std::chrono::seconds(1));
  BD a;
  a.Log("primeira");
  a.Log("segunda");
  EXPECT_EQ(a.TextoLog(), "05/03/2026 23:59:59\tprimeira\r\n06/03/2026 00:00:00\tsegunda\r\n");
}

// A data folder whose databases cannot be opened (missing, read-only) is told
// once: the next database of the folder and every member that then fails for
// want of its connection are only logged. Once the folder opens again, a later
// failure is told again.
TEST_F(BdRead, AFolderThatCannotBeOpenedIsToldOnce) {
  const QString pasta = fx.dir.filePath("ausente");
  boxes.clear();
  BD a, b;
  EXPECT_FALSE(a.Source(pasta + "/A.MDB"));
  EXPECT_FALSE(b.Source(pasta + "\\B.MDB"));
  EXPECT_FALSE(a.Records_Set("Select * from CL_Classes", "RSClasses"));
  EXPECT_EQ(a.NumeroTotalDeRegistros("RSClasses"), 0);
  a.MoveProximoRegistro("RSOutro");
  (void)a.FimDeArquivo("RSClasses");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].title, pasta + "/A.MDB - Source");
  EXPECT_TRUE(a.TextoLog().contains("A operação não é permitida quando o objeto está fechado."))
      << a.TextoLog().toStdString();
  EXPECT_TRUE(b.TextoLog().contains("B.MDB - Source")) << b.TextoLog().toStdString();

  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_TRUE(a.Source(pasta + "/A.MDB", tavelo::SourceMode::Create));
  EXPECT_EQ(boxes.shown().size(), 1);
  ASSERT_TRUE(QDir(pasta).removeRecursively());
  EXPECT_FALSE(b.Source(pasta + "/B.MDB"));
  EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(BdRead, TwoConnectionsAndTheCurrentSlot) {
  DbFixture other;
  other.run({"UPDATE CL_Classes SET CL_Nome = 'Outra ' || CL_Nome"});
  bd.SourceAtual(1);
  ASSERT_TRUE(bd.Source(other.path));
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes order by CL_Cod", "Outras"));
  bd.SourceAtual(0);
  ASSERT_TRUE(bd.Records_Set("Select * from CL_Classes order by CL_Cod", "Nossas"));
  EXPECT_EQ(bd.Campo("CL_Nome", "Outras").toString(), QStringLiteral("Outra Primeira"));
  EXPECT_EQ(bd.Campo("CL_Nome", "Nossas").toString(), QStringLiteral("Primeira"));
  EXPECT_EQ(QUrl(bd.Source().databaseName()).toLocalFile(), fx.path);  // connection 0, whatever is current
  bd.SourceAtual(7);                                                   // out of range: connection 0
  // SeekEx only makes the alias current; an unknown name shows the message.
  bd.SeekEx("Outras");
  EXPECT_EQ(bd.NumeroTotalDeRegistros(""), 3);
  EXPECT_EQ(bd.Campo("CL_Nome").toString(), QStringLiteral("Outra Primeira"));
  bd.SeekEx("Nenhuma");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("Tabela não especificada !!!!  (Nenhuma)"));
}

TEST_F(BdRead, LikeAndBoundFiltersIgnoreCaseBeyondAscii) {
  fx.run({"INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (20, 'Érica')"});
  ASSERT_TRUE(bd.Records_Set("Select AL_Nome from AL_Alunos where AL_Nome LIKE 'é*'", "E"));
  EXPECT_EQ(bd.lista("E", "AL_Nome"), QStringLiteral("Érica"));
  ASSERT_TRUE(bd.Records_Set("Select * from AL_Alunos", "Todos"));
  bd.filterEqual("AL_Nome", "ÉRICA", "Todos");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Todos"), 1);
  bd.filterEqual("AL_Nome", "x' OR 'a'='a", "Todos");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Todos"), 0);
  bd.Filtro("", "Todos");
  EXPECT_EQ(bd.NumeroTotalDeRegistros("Todos"), 6);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
