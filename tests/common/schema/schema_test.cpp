// The three databases: tables and column orders, idempotent creation, seed
// rows, and the storage rules (texts ignoring case, dates sorting as dates).
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/schema/abertura.h"
#include "common/schema/schema.h"
#include "support/recording_msgbox.h"

using tavelo::BD;
using tavelo::SourceMode;
using tavelo::schema::Banco;
using tavelo::test::RecordingMessageBoxes;
namespace schema = tavelo::schema;

namespace {

// One open connection to a file, closed with the object.
class Conexao {
 public:
  // The connection name includes this object's address, so every Conexao alive at the same time
  // registers its own connection. Otherwise addDatabase would replace a connection of the same
  // name, for instance when versao() opens one while a test still holds another.
  explicit Conexao(const QString& arquivo) : nome_(QStringLiteral("teste_%1").arg(quintptr(this))) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db.setDatabaseName(arquivo);
    db.open();
  }
  ~Conexao() {
    { QSqlDatabase::database(nome_).close(); }
    // The QSqlDatabase handle that database() returns lives only inside the braces above, so no
    // handle to this connection remains when removeDatabase runs; otherwise Qt would report the
    // connection as still in use.
    QSqlDatabase::removeDatabase(nome_);
  }
  QSqlDatabase db() const { return QSqlDatabase::database(nome_); }

  QStringList colunas(const QString& tabela) const {
    QStringList nomes;
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabela));
    while (q.next()) nomes << q.value(1).toString();
    return nomes;
  }
  // Tables whose names start with sqlite_ are SQLite's own and are left out. Sorting makes the
  // comparison with the schema's names independent of creation order.
  QStringList tabelas() const {
    QStringList nomes;
    QSqlQuery q(db());
    q.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    while (q.next()) nomes << q.value(0).toString();
    nomes.sort();
    return nomes;
  }
  // Returns an invalid QVariant when the statement fails or yields no row. A caller's toInt() then
  // reads 0, the same value as a stored zero.
  QVariant valor(const QString& sql) const {
    QSqlQuery q(db());
    if (!q.exec(sql) || !q.next()) return QVariant();
    return q.value(0);
  }
  // Reports only whether the statement ran; any rows it returns are ignored.
  bool executa(const QString& sql) const {
    QSqlQuery q(db());
    return q.exec(sql);
  }
  // Returns the first column of each row as text. A failing statement gives an empty list, which
  // looks the same as a query with no rows.
  QStringList lista(const QString& sql) const {
    QStringList l;
    QSqlQuery q(db());
    if (q.exec(sql))
      while (q.next()) l << q.value(0).toString();
    return l;
  }

 private:
  QString nome_;
};

// One parameter case: the database to build and the file name it gets inside the test's temporary
// folder.
struct Caso {
  Banco banco;
  const char* arquivo;
};

// Each test gets a fresh QTemporaryDir, so the database file starts absent unless the test writes
// it.
class CriacaoTeste : public ::testing::TestWithParam<Caso> {
 protected:
  QString caminho() const { return dir_.filePath(QString::fromLatin1(GetParam().arquivo)); }
  // The error text is optional; tests that pass nullptr only check the returned flag.
  bool cria(QString* erro = nullptr) const { return schema::criaBanco(GetParam().banco, caminho(), erro); }
  QTemporaryDir dir_;
};

// Every table of the schema must exist with its columns in the same order. The file must hold no
// extra tables, use the rollback journal ("delete", not WAL), and record the current version in
// user_version.
TEST_P(CriacaoTeste, NovoArquivoTemCadaTabelaComSuasColunasEmOrdem) {
  QString erro;
  ASSERT_TRUE(cria(&erro)) << erro.toStdString();
  Conexao c(caminho());
  QStringList esperadas;
  for (const schema::Tabela& t : schema::tabelas(GetParam().banco)) {
    esperadas << t.nome;
    QStringList colunas;
    for (const schema::Coluna& col : t.colunas) colunas << col.nome;
    EXPECT_EQ(c.colunas(t.nome), colunas) << t.nome.toStdString();
  }
  esperadas.sort();
  EXPECT_EQ(c.tabelas(), esperadas);
  EXPECT_EQ(c.valor("PRAGMA journal_mode").toString(), "delete");
  EXPECT_EQ(c.valor("PRAGMA user_version").toInt(), schema::versaoAtual(GetParam().banco));
}

// A database an older version of the suite left in WAL (the mode stays in
// the file) is switched back to the rollback journal when it is opened, and
// its rows written since are kept.
TEST_P(CriacaoTeste, UmBancoDeixadoEmWalVoltaAoDiarioDeReversaoAoSerAberto) {
  QString erro;
  ASSERT_TRUE(cria(&erro)) << erro.toStdString();
  // The schema's first table is used only to check that the existing contents are still there
  // after the database is reopened.
  const QString tabela = schema::tabelas(GetParam().banco).first().nome;
  {
    Conexao antiga(caminho());
    ASSERT_EQ(antiga.valor("PRAGMA journal_mode = WAL").toString(), QStringLiteral("wal"));
    // With automatic checkpoints off, the table created next stays in the -wal log while this
    // connection is open, instead of being copied into the main file.
    ASSERT_TRUE(antiga.executa(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    ASSERT_TRUE(antiga.executa(QStringLiteral("CREATE TABLE deixada (x)")));
  }
  BD bd;
  ASSERT_TRUE(schema::abreBanco(bd, GetParam().banco, caminho(), SourceMode::Existing, &erro))
      << erro.toStdString();
  QSqlQuery q(bd.Source());
  ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("delete"));
  // The table written while the file was in WAL mode is still there, and the -wal side file is
  // gone.
  EXPECT_TRUE(Conexao(caminho()).tabelas().contains(QStringLiteral("deixada")));
  EXPECT_FALSE(QFile::exists(caminho() + QStringLiteral("-wal")));
  EXPECT_TRUE(Conexao(caminho()).tabelas().contains(tabela));
}

// The count must rise by exactly one. If the first creation seeded 6 rows, antes is 6 and 7 is
// expected, so the second run added no seed rows again and kept the inserted row.
TEST_P(CriacaoTeste, CriarDuasVezesNaoMudaNada) {
  ASSERT_TRUE(cria());
  const schema::Tabela& primeira = schema::tabelas(GetParam().banco).first();
  qint64 antes;
  {
    Conexao c(caminho());
    // antes is read before the insert, which is why the check after the second creation expects
    // antes + 1.
    antes = c.valor("SELECT count(*) FROM " + primeira.nome).toLongLong();
    // A row of the user's survives the second run.
    ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (4242)")
                              .arg(primeira.nome, primeira.colunas.first().nome)));
  }
  ASSERT_TRUE(cria());
  Conexao c(caminho());
  EXPECT_EQ(c.valor("SELECT count(*) FROM " + primeira.nome).toLongLong(), antes + 1);
}

// The file already holds a table with the schema's first name but a different layout. criaBanco
// leaves that table with its single column Outra and its row 'fica', and adds only the other
// tables, so the total still equals the schema's count.
TEST_P(CriacaoTeste, ArquivoIncompletoGanhaSoAsTabelasQueFaltam) {
  const schema::Tabela& primeira = schema::tabelas(GetParam().banco).first();
  {
    Conexao c(caminho());
    // The user's own table of that name, with a column of its own.
    ASSERT_TRUE(c.executa(QStringLiteral("CREATE TABLE %1 (Outra TEXT)").arg(primeira.nome)));
    ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO %1 VALUES ('fica')").arg(primeira.nome)));
  }
  ASSERT_TRUE(cria());
  Conexao c(caminho());
  EXPECT_EQ(c.colunas(primeira.nome), QStringList{"Outra"});
  EXPECT_EQ(c.valor("SELECT Outra FROM " + primeira.nome).toString(), "fica");
  EXPECT_EQ(c.tabelas().size(), schema::tabelas(GetParam().banco).size());
}

// Two folder levels that do not exist. Creation must fail, give an error text and leave no file at
// that path.
TEST_P(CriacaoTeste, PastaInexistenteFalhaSemCriarNada) {
  const QString arquivo = dir_.filePath(QStringLiteral("nao/existe/") + GetParam().arquivo);
  QString erro;
  EXPECT_FALSE(schema::criaBanco(GetParam().banco, arquivo, &erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_P(CriacaoTeste, ArquivoQueNaoEBancoFalhaENaoEMexido) {
  // The literal contains NUL bytes, so the length of 38 is passed explicitly; the QByteArray
  // constructor takes that count rather than stopping at the first NUL.
  const QByteArray outro("Standard Jet DB\0\0\0 not an SQLite file", 38);
  {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(outro);
  }
  QString erro;
  EXPECT_FALSE(cria(&erro));
  EXPECT_FALSE(erro.isEmpty());
  QFile f(caminho());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // After the refusal the file must hold exactly the bytes written above.
  EXPECT_EQ(f.readAll(), outro);
}

// Each TEST_P above runs three times, once per database, with the file name given here.
INSTANTIATE_TEST_SUITE_P(Bancos, CriacaoTeste,
                         ::testing::Values(Caso{Banco::Aulas, "RUVO.MDB"},
                                           Caso{Banco::Cadastros, "CADASTROS.MDB"},
                                           Caso{Banco::Desenhos, "Zudozir.MDB"}));

// Column orders that texts of the suite read by position.
TEST(OrdemDasColunas, TabelasLidasPorPosicao) {
  // One expected row: a table of a given database and its column names in position order.
  struct Linha {
    Banco banco;
    const char* tabela;
    QStringList colunas;
  };
  const Linha casos[] = {
      {Banco::Aulas,
       "SP_SubPecas",
       {"AU_Cod", "SP_SeqPeca", "SP_SeqSubPeca", "AN_Cod", "FI_Cod", "SO_Cod", "SP_Identificador", "SP_Opcao",
        "SP_Texto", "SP_Contorno"}},
      {Banco::Aulas,
       "SM_SubModos",
       {"AU_Cod", "SM_Sequencia", "AT_Cod", "MD_Cod", "SM_Figura", "SM_Texto", "SM_Som", "SM_Opcao"}},
      {Banco::Aulas,
       "RO_Roteiros",
       {"RO_Cod", "RO_Nome", "FI_Cod", "SO_Cod", "TE_Cod", "NI_Cod", "DI_Cod", "RO_Pronta"}},
      {Banco::Aulas, "DI_Disciplinas", {"DI_Cod", "DI_Nome", "DI_Filtro", "FI_Cod", "SO_Cod"}},
      {Banco::Aulas, "JG_Jogos", {"JG_Cod", "JG_Nome", "JG_Descricao", "JG_Arquivo"}},
      {Banco::Aulas, "CL_ClassificaBancoDeDados", {"CL_Cod", "CL_Nome"}},
      {Banco::Aulas, "EX_EsquemasExecucao", {"EX_Cod", "EX_Nome", "EX_Programa"}},
      {Banco::Cadastros,
       "LG_LogAulas",
       {"LG_Cod", "LG_Aluno", "LG_Classe", "LG_Data", "RO_Cod", "AU_Cod", "LG_Resp"}},
      {Banco::Cadastros, "BLxRO", {"BL_Cod", "RO_Cod", "CL_Cod"}},
      {Banco::Cadastros, "CL_Classes", {"CL_Cod", "CL_Nome", "CL_Prof", "CL_Senha"}},
      {Banco::Cadastros,
       "DS_Desenhos",
       {"DS_Cod", "DS_Nome", "AL_Cod", "CL_Cod", "DS_AulaBase", "DS_Data", "CR_Cod", "DS_Gaveta", "DS_Texto",
        "FI_Cod", "SO_Cod"}},
      {Banco::Desenhos,
       "OB_Objetos",
       {"DS_Cod", "OB_Sequencia", "OB_Ordem", "TP_Cod", "CR_Cod", "OB_Detalhe", "OB_X1", "OB_Y1", "OB_X2",
        "OB_Y2", "OB_Fixo", "FI_Cod", "SO_Cod"}},
      {Banco::Desenhos, "IC_Icones", {"DS_Cod", "IC_Seq", "FI_Cod"}},
  };
  for (const Linha& caso : casos) {
    // A null result means that database's schema has no table of this name; the ASSERT then stops
    // the test before t is dereferenced.
    const schema::Tabela* t = schema::tabela(caso.banco, QString::fromLatin1(caso.tabela));
    ASSERT_NE(t, nullptr) << caso.tabela;
    QStringList nomes;
    for (const schema::Coluna& c : t->colunas) nomes << c.nome;
    EXPECT_EQ(nomes, caso.colunas) << caso.tabela;
  }
}

// Each test gets the lesson and register databases freshly created, plus one open connection to
// each. If a creation fails, the ASSERT returns from SetUp before the connections are made.
class BancoCriado : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoAulas(dir_.filePath("RUVO.MDB")));
    ASSERT_TRUE(schema::criaBancoCadastros(dir_.filePath("CADASTROS.MDB")));
    aulas_ = std::make_unique<Conexao>(dir_.filePath("RUVO.MDB"));
    cadastros_ = std::make_unique<Conexao>(dir_.filePath("CADASTROS.MDB"));
  }
  QTemporaryDir dir_;
  std::unique_ptr<Conexao> aulas_, cadastros_;
};

TEST_F(BancoCriado, TabelaDeLancamentoTemOsProgramasDaSuite) {
  QSqlQuery q(aulas_->db());
  // Ordering by EX_Cod makes the six names compare in a fixed order. Each row must also name a
  // program to run, and Ruvo's entry starts with {RUVO_EXE}.
  ASSERT_TRUE(q.exec("SELECT EX_Nome, EX_Programa FROM EX_EsquemasExecucao ORDER BY EX_Cod"));
  QStringList nomes;
  while (q.next()) {
    nomes << q.value(0).toString();
    EXPECT_FALSE(q.value(1).toString().isEmpty()) << "a launch with an empty command starts nothing";
  }
  EXPECT_EQ(nomes, (QStringList{"Ruvo", "Zudozir", "Frel", "Vudero", "Calculadora", "HTML"}));
  EXPECT_EQ(aulas_->valor("SELECT EX_Programa FROM EX_EsquemasExecucao WHERE EX_Nome = 'Ruvo'").toString(),
            "{RUVO_EXE}\\Ruvo.exe");
}

TEST_F(BancoCriado, CadaTipoDoJogadorRodaNoJogadorEComandosNumeradosPorTipo) {
  // The names carry accented letters. They are bound as parameters below, so each is compared as
  // the exact QString.
  const QStringList tiposDoJogador = {"MEMÓRIA",    "QUEBRA CABEÇA", "COMPOR",  "COMPARAÇÃO", "DOMINO",
                                      "DISCRIMINA", "CONDICIONA",    "ATENÇÃO", "CONTAR",     "BINGO",
                                      "V_GAME",     "PERCURSO",      "BALANCA", "CRUZADA",    "ESCOLHA"};
  for (const QString& nome : tiposDoJogador) {
    QSqlQuery q(aulas_->db());
    q.prepare(
        "SELECT EX_Nome FROM TA_TiposAula INNER JOIN EX_EsquemasExecucao "
        "ON TA_TiposAula.EX_Cod = EX_EsquemasExecucao.EX_Cod WHERE TA_Nome = ?");
    q.addBindValue(nome);
    ASSERT_TRUE(q.exec());
    // A kind name with no row, or no matching launch row through the inner join, stops the test
    // here and names that kind.
    ASSERT_TRUE(q.next()) << nome.toStdString();
    EXPECT_EQ(q.value(0).toString(), "Ruvo") << nome.toStdString();
  }
  EXPECT_EQ(aulas_->valor("SELECT TA_Nome FROM TA_TiposAula WHERE TA_Cod = 27").toString(), "ESCOLHA");

  // Within each kind the commands are numbered 1..n: an option's CM_Seq is its slot.
  QSqlQuery q(aulas_->db());
  // For each TA_Cod the query returns the count, min, max and number of distinct CM_Seq values. A
  // min of 1, with max and distinct both equal to the count, means exactly 1..n. With a count of
  // 3, the values 1,2,3 pass, 1,2,4 fails on max and 1,1,3 fails on distinct.
  ASSERT_TRUE(
      q.exec("SELECT TA_Cod, count(*), min(CM_Seq), max(CM_Seq), count(DISTINCT CM_Seq) "
             "FROM CM_ComplementosDeAula GROUP BY TA_Cod"));
  int tipos = 0;
  while (q.next()) {
    ++tipos;
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), q.value(1).toInt());
    EXPECT_EQ(q.value(4).toInt(), q.value(1).toInt());
  }
  // At least one kind must have commands, so the loop above cannot pass by checking nothing.
  EXPECT_GT(tipos, 0);
  EXPECT_EQ(
      aulas_->valor("SELECT CM_Nome FROM CM_ComplementosDeAula WHERE TA_Cod = 8 AND CM_Seq = 1").toString(),
      "INTERVALO");
}

TEST_F(BancoCriado, TextosIgnoramCaixaESimNaoComecaFalso) {
  // The lowercase 'domino' must find the seeded row, which shows that the kind's name column
  // compares without regard to case.
  EXPECT_EQ(aulas_->valor("SELECT TA_Cod FROM TA_TiposAula WHERE TA_Nome = 'domino'").toInt(),
            schema::codigo::Domino);
  ASSERT_TRUE(aulas_->executa("INSERT INTO RO_Roteiros (RO_Cod, RO_Nome) VALUES (1, 'x')"));
  // RO_Pronta was omitted in the insert above and must read 0. The insert that follows stores -1
  // and finds it again by that exact value.
  EXPECT_EQ(aulas_->valor("SELECT RO_Pronta FROM RO_Roteiros WHERE RO_Cod = 1").toInt(), 0);
  ASSERT_TRUE(aulas_->executa("INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, RO_Pronta) VALUES (2, 'y', -1)"));
  EXPECT_EQ(aulas_->valor("SELECT RO_Cod FROM RO_Roteiros WHERE RO_Pronta = -1").toInt(), 2);
}

TEST_F(BancoCriado, LogLidoInteiroTemORoteiroNoCampoCincoEDatasOrdenam) {
  const QDateTime base(QDate(2026, 3, 9), QTime(8, 5, 0));
  // Inserted out of order, across a day, a month and a year boundary.
  const QDateTime quando[] = {base.addDays(300), base, base.addSecs(3600 * 20), base.addDays(30)};
  int roteiro = 40;
  for (const QDateTime& q : quando) {
    QSqlQuery ins(cadastros_->db());
    ins.prepare(
        "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, LG_Resp) VALUES (12, 3, ?, ?, ?)");
    // textoData turns the QDateTime into the stored text. Both the ORDER BY and the '>' comparison
    // below work on that text, so they show that the text sorts the way the dates do.
    ins.addBindValue(schema::textoData(q));
    ins.addBindValue(roteiro++);
    ins.addBindValue(QStringLiteral("2,A;:"));
    ASSERT_TRUE(ins.exec());
  }
  QSqlQuery q(cadastros_->db());
  ASSERT_TRUE(
      q.exec("SELECT * FROM LG_LogAulas WHERE LG_Aluno = 12 AND LG_Classe = 3 ORDER BY LG_Data DESC"));
  QList<int> roteiros;
  while (q.next()) {
    // Fields counted from 1: field 5 is the script, field 6 the lesson (never written).
    roteiros << q.value(4).toInt();
    EXPECT_TRUE(q.value(5).isNull());
  }
  // In descending date order: +300 days (40), +30 days (43), +20 h (42), base (41).
  EXPECT_EQ(roteiros, (QList<int>{40, 43, 42, 41}));
  // The cutoff is 2026-03-10 08:05. The +300 and +30 day rows are later; the +20 h row, at 04:05
  // that day, is not. That gives 2.
  EXPECT_EQ(cadastros_
                ->valor(QStringLiteral("SELECT count(*) FROM LG_LogAulas WHERE LG_Data > '%1'")
                            .arg(schema::textoData(base.addDays(1))))
                .toInt(),
            2);
}

TEST_F(BancoCriado, CodigosNovosVemDoBancoDepoisDoGenerico) {
  ASSERT_TRUE(cadastros_->executa("INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (9999, 'Genérico')"));
  ASSERT_TRUE(cadastros_->executa("INSERT INTO AL_Alunos (AL_Nome) VALUES ('Ana')"));
  // After the explicit 9999, an insert without AL_Cod gets 10000, one past the largest existing
  // code.
  EXPECT_EQ(cadastros_->valor("SELECT AL_Cod FROM AL_Alunos WHERE AL_Nome = 'Ana'").toInt(), 10000);
}

// A lesson database made before versions: part of the tables, rows of the
// user's, and no version recorded.
class VersaoAnterior : public ::testing::Test {
 protected:
  // The file gets only these two tables, each with a row, and user_version is left at 0. The
  // Conexao closes when SetUp returns, before any test opens the file.
  void SetUp() override {
    Conexao c(arquivo());
    ASSERT_TRUE(
        c.executa("CREATE TABLE AU_Aulas (AU_Cod INTEGER PRIMARY KEY, AU_Nome TEXT COLLATE NOCASE, "
                  "TA_Cod INTEGER, JG_Cod INTEGER)"));
    ASSERT_TRUE(c.executa("INSERT INTO AU_Aulas VALUES (7, 'Aula antiga', 8, 0)"));
    ASSERT_TRUE(
        c.executa("CREATE TABLE TA_TiposAula (TA_Cod INTEGER PRIMARY KEY, TA_Nome TEXT, TA_Descricao TEXT, "
                  "EX_Cod INTEGER, EE_Cod INTEGER)"));
    ASSERT_TRUE(c.executa("INSERT INTO TA_TiposAula VALUES (8, 'ATENÇÃO', 'da escola', 1, 0)"));
  }
  QString arquivo() const { return dir_.filePath("RUVO.MDB"); }
  // A fresh connection on each call, so the value read is what is on disk after the BD's writes.
  int versao() const { return Conexao(arquivo()).valor("PRAGMA user_version").toInt(); }
  QTemporaryDir dir_;
  // Collects the message boxes the code under test would show; tests inspect shown() and reset it
  // with clear().
  RecordingMessageBoxes boxes_;
};

TEST_F(VersaoAnterior, AbertaEAtualizadaComSuasLinhas) {
  BD bd;
  // Opening in Existing mode must raise the old file to the current version without showing any
  // message.
  ASSERT_TRUE(schema::abreBanco(bd, Banco::Aulas, arquivo(), SourceMode::Existing));
  EXPECT_TRUE(boxes_.shown().isEmpty());
  EXPECT_EQ(versao(), schema::versaoAtual(Banco::Aulas));
  ASSERT_TRUE(bd.Records_Set("Select AU_Cod, AU_Nome from AU_Aulas", "Aulas"));
  EXPECT_EQ(bd.lista("Aulas", "AU_Nome"), QStringLiteral("Aula antiga"));
  // The tables it lacked are there with their seed rows; its own are as they were.
  ASSERT_TRUE(bd.Records_Set("Select * from CM_ComplementosDeAula", "CM"));
  EXPECT_GT(bd.NumeroTotalDeRegistros("CM"), 0);
  ASSERT_TRUE(bd.Records_Set("Select TA_Descricao from TA_TiposAula", "Tipos"));
  // The seeded kind row 8 keeps the file's description 'da escola', so seeding does not overwrite
  // rows that are already there.
  EXPECT_EQ(bd.lista("Tipos", "TA_Descricao"), QStringLiteral("da escola"));
  EXPECT_EQ(Conexao(arquivo()).tabelas().size(), schema::tabelas(Banco::Aulas).size());
  // Opening it again changes nothing.
  BD outro;
  // A second open of the file, now at the current version, must add no more seed rows. The
  // comparison below checks the CM count against the first BD's count.
  ASSERT_TRUE(schema::abreBanco(outro, Banco::Aulas, arquivo(), SourceMode::Existing));
  EXPECT_EQ(Conexao(arquivo()).valor("SELECT count(*) FROM CM_ComplementosDeAula"),
            QVariant(bd.NumeroTotalDeRegistros("CM")));
}

// A lesson database of the version before lessons had revisions: opened, it
// gets the revisions' table and its triggers, keeps its rows, and from then
// on every write of a lesson's rows gives that lesson a new revision.
TEST(Revisoes, UmArquivoSemRevisoesGanhaATabelaEOsGatilhos) {
  QTemporaryDir dir;
  RecordingMessageBoxes boxes;
  const QString arquivo = dir.filePath("RUVO.MDB");
  ASSERT_TRUE(schema::criaBanco(Banco::Aulas, arquivo));
  {
    Conexao c(arquivo);
    // The trigger names are collected in full before the loop, so the drops do not change the
    // result being read.
    for (const QString& g : c.lista("SELECT name FROM sqlite_master WHERE type = 'trigger'"))
      ASSERT_TRUE(c.executa(QStringLiteral("DROP TRIGGER ") + g));
    ASSERT_TRUE(c.executa("DROP TABLE RV_RevisoesAula"));
    // Ten values in SP_SubPecas column order: AU_Cod 7 and SP_Texto 'antiga', with the rest zero
    // or empty.
    ASSERT_TRUE(c.executa("INSERT INTO SP_SubPecas VALUES (7, 1, 1, 0, 0, 0, 0, '', 'antiga', '')"));
    ASSERT_TRUE(c.executa("PRAGMA user_version = 1"));
  }
  BD bd;
  ASSERT_TRUE(schema::abreBanco(bd, Banco::Aulas, arquivo, SourceMode::Existing));
  EXPECT_TRUE(boxes.shown().isEmpty());
  Conexao c(arquivo);
  EXPECT_EQ(c.valor("PRAGMA user_version").toInt(), schema::versaoAtual(Banco::Aulas));
  EXPECT_EQ(c.valor("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 7"), QVariant("antiga"));
  // The revisions table is recreated empty; the existing lesson rows do not produce revisions by
  // themselves.
  EXPECT_EQ(c.valor("SELECT count(*) FROM RV_RevisoesAula").toInt(), 0);
  EXPECT_EQ(c.lista("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name").size(), 9);
  // An ordinary update through a plain connection must fire a trigger that records one revision
  // for lesson 7.
  ASSERT_TRUE(c.executa("UPDATE SP_SubPecas SET SP_Texto = 'nova' WHERE AU_Cod = 7"));
  EXPECT_EQ(c.valor("SELECT count(*) FROM RV_RevisoesAula WHERE AU_Cod = 7").toInt(), 1);
}

// A lesson database whose revisions name no machine yet: opened, the
// revisions get the columns for the machine whose manager stored them and
// for the editings that have seen them, empty for those already there, and
// keep their numbers.
TEST(Revisoes, AsRevisoesDeUmArquivoAnteriorGanhamAMaquina) {
  QTemporaryDir dir;
  RecordingMessageBoxes boxes;
  const QString arquivo = dir.filePath("RUVO.MDB");
  ASSERT_TRUE(schema::criaBanco(Banco::Aulas, arquivo));
  {
    Conexao c(arquivo);
    ASSERT_TRUE(c.executa("DROP TABLE RV_RevisoesAula"));
    // The older three-column layout of the revisions table, without the machine and seen-by
    // columns.
    ASSERT_TRUE(c.executa(
        "CREATE TABLE RV_RevisoesAula (AU_Cod INTEGER PRIMARY KEY, RV_Revisao INTEGER NOT NULL DEFAULT "
        "0, RV_Edicao INTEGER NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(c.executa("INSERT INTO RV_RevisoesAula VALUES (7, 41, 77)"));
    ASSERT_TRUE(c.executa("PRAGMA user_version = 2"));
  }
  BD bd;
  ASSERT_TRUE(schema::abreBanco(bd, Banco::Aulas, arquivo, SourceMode::Existing));
  EXPECT_TRUE(boxes.shown().isEmpty());
  Conexao c(arquivo);
  EXPECT_EQ(c.valor("PRAGMA user_version").toInt(), schema::versaoAtual(Banco::Aulas));
  // In SQLite, || with NULL yields NULL, and lista would then return an empty string. The result
  // "41/77//" therefore shows that both new columns hold empty text rather than NULL, and that
  // revision 41 and edit 77 are kept.
  EXPECT_EQ(c.lista("SELECT RV_Revisao || '/' || RV_Edicao || '/' || RV_Maquina || '/' || RV_Vistas FROM "
                    "RV_RevisoesAula"),
            QStringList{"41/77//"});
  // A write of the lesson's rows by another program names no machine.
  ASSERT_TRUE(c.executa("INSERT INTO SP_SubPecas VALUES (7, 1, 1, 0, 0, 0, 0, '', 'nova', '')"));
  // The write through a plain connection resets RV_Edicao to 0 and leaves the machine as empty
  // text.
  EXPECT_EQ(c.lista("SELECT RV_Edicao || '/' || RV_Maquina FROM RV_RevisoesAula WHERE AU_Cod = 7"),
            QStringList{"0/"});
}

TEST_F(VersaoAnterior, SomenteLeituraAbreComoEsta) {
  BD bd;
  // ReadOnly mode opens the old file unchanged: its version stays 0, it still has only its two
  // tables, and its rows are readable.
  ASSERT_TRUE(schema::abreBanco(bd, Banco::Aulas, arquivo(), SourceMode::ReadOnly));
  EXPECT_EQ(versao(), 0);
  EXPECT_EQ(Conexao(arquivo()).tabelas(), QStringList({"AU_Aulas", "TA_TiposAula"}));
  ASSERT_TRUE(bd.Records_Set("Select AU_Nome from AU_Aulas", "Aulas"));
  EXPECT_EQ(bd.lista("Aulas", "AU_Nome"), QStringLiteral("Aula antiga"));
}

TEST_F(VersaoAnterior, VersaoMaisNovaERecusadaSemSerTocada) {
  // One above the current version, so every open below meets a file newer than the schema.
  const int nova = schema::versaoAtual(Banco::Aulas) + 1;
  ASSERT_TRUE(Conexao(arquivo()).executa(QStringLiteral("PRAGMA user_version = %1").arg(nova)));
  for (SourceMode modo : {SourceMode::Existing, SourceMode::Create, SourceMode::ReadOnly}) {
    // Cleared for each mode, so each refusal must show exactly one box, whose prompt is the same
    // text returned in erro.
    boxes_.clear();
    BD bd;
    QString erro;
    EXPECT_FALSE(schema::abreBanco(bd, Banco::Aulas, arquivo(), modo, &erro));
    ASSERT_EQ(boxes_.shown().size(), 1);
    EXPECT_EQ(boxes_.shown()[0].prompt, erro);
    EXPECT_TRUE(erro.contains(QStringLiteral("versão mais nova"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("versão %1").arg(nova))) << erro.toStdString();
    EXPECT_FALSE(bd.Source().isOpen());
  }
  // criaBanco also refuses such a file, and neither its version nor its tables change.
  EXPECT_FALSE(schema::criaBanco(Banco::Aulas, arquivo()));
  EXPECT_EQ(versao(), nova);
  EXPECT_EQ(Conexao(arquivo()).tabelas(), QStringList({"AU_Aulas", "TA_TiposAula"}));
}

// A newer program holds the file open in WAL, its version only in the log
// (the file's own header still shows the current one): the file is not used
// while that program holds it so, and the one message says which file and what to do.
TEST_F(VersaoAnterior, VersaoMaisNovaAindaNoLogERecusada) {
  // Brings the file to the current version first, so the main file's header shows a version that
  // would be accepted.
  ASSERT_TRUE(schema::atualizaBanco(Banco::Aulas, arquivo()));
  const int nova = schema::versaoAtual(Banco::Aulas) + 1;
  Conexao outroPrograma(arquivo());
  ASSERT_EQ(outroPrograma.valor("PRAGMA journal_mode = WAL").toString(), QStringLiteral("wal"));
  ASSERT_TRUE(outroPrograma.executa("PRAGMA wal_autocheckpoint = 0"));
  // With checkpoints off and this connection kept open, the new version is written only to the
  // -wal log.
  ASSERT_TRUE(outroPrograma.executa(QStringLiteral("PRAGMA user_version = %1").arg(nova)));
  // Cleared once before both modes, so the single box counted afterwards means the second refusal
  // showed none.
  boxes_.clear();
  for (SourceMode modo : {SourceMode::Existing, SourceMode::ReadOnly}) {
    BD bd;
    QString erro;
    EXPECT_FALSE(schema::abreBanco(bd, Banco::Aulas, arquivo(), modo, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("modo WAL"))) << erro.toStdString();
    // The error must name the file, matched without regard to case, as well as the WAL mode.
    EXPECT_TRUE(erro.contains(QStringLiteral("RUVO.MDB"), Qt::CaseInsensitive)) << erro.toStdString();
  }
  // Told once: the second refusal of the same folder is only logged.
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QStringLiteral("modo WAL")));
}

TEST(Abertura, ArquivoAusenteSoECriadoQuandoPedido) {
  QTemporaryDir dir;
  RecordingMessageBoxes boxes;
  const QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
  // Existing and ReadOnly modes must fail on a missing file without creating it; only Create makes
  // it.
  EXPECT_FALSE(schema::abreBanco(bd, Banco::Cadastros, arquivo, SourceMode::Existing));
  EXPECT_FALSE(QFile::exists(arquivo));
  ASSERT_EQ(boxes.shown().size(), 1);  // the database object's own message
  // The one box so far comes from the BD object, whose title ends in " - Source".
  EXPECT_TRUE(boxes.shown()[0].title.endsWith(" - Source"));
  EXPECT_FALSE(schema::abreBanco(bd, Banco::Cadastros, arquivo, SourceMode::ReadOnly));
  EXPECT_FALSE(QFile::exists(arquivo));
  ASSERT_TRUE(schema::abreBanco(bd, Banco::Cadastros, arquivo, SourceMode::Create));
  // A file created on open must record the current version and be readable through the same BD.
  EXPECT_EQ(Conexao(arquivo).valor("PRAGMA user_version").toInt(), schema::versaoAtual(Banco::Cadastros));
  ASSERT_TRUE(bd.Records_Set("Select * from LG_LogAulas", "Log"));
  // A folder that does not exist: no file, and the caller's own message.
  boxes.clear();
  BD outro;
  // Create mode in a folder that does not exist fails. The BD's box is not shown, so the empty
  // list below holds.
  EXPECT_FALSE(
      schema::abreBanco(outro, Banco::Cadastros, dir.filePath("nada/CADASTROS.MDB"), SourceMode::Create));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
