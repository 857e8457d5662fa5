/*
 * Defines the tables, column types, indexes and triggers of the suite's three databases, and
 * creates one table from its definition. The defineAulas, defineCadastros and defineDesenhos lists
 * are built once and cached by tabelas(), which tabela() searches by name. criaTabela turns a
 * definition into CREATE TABLE, CREATE INDEX and trigger statements, then inserts the seed rows
 * that linhasSemente gives for that table. CREATE TABLE has no IF NOT EXISTS, so criaTabela
 * expects the table to be absent; tabelasExistentes lets a caller check that first.
 */
#include "common/schema/schema.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "common/schema/schema_p.h"
#include "common/schema/sementes.h"

namespace tavelo::schema {

namespace {

// Declarations of the column kinds.
const QString kCodigo = QStringLiteral("INTEGER");
const QString kNumero = QStringLiteral("INTEGER");
const QString kSingle = QStringLiteral("REAL");
const QString kTexto = QStringLiteral("TEXT COLLATE NOCASE");
const QString kSimNao = QStringLiteral("BOOLEAN DEFAULT 0");
const QString kData = QStringLiteral("DATETIME");
// kChave makes the column SQLite's rowid alias; kChaveNova adds AUTOINCREMENT, so a deleted row's
// code is never handed out again.
const QString kChave = QStringLiteral("INTEGER PRIMARY KEY");
const QString kChaveNova = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");

// Column names are plain ASCII, so the Latin-1 conversion keeps them unchanged.
Coluna c(const char* nome, const QString& tipo) { return {QString::fromLatin1(nome), tipo}; }

// Tables shared by two files: the same definition serves both.
Tabela figuras() { return {"FI_Figuras", {c("FI_Cod", kChave), c("FI_NomeArq", kTexto)}, {}}; }

// OB_Objetos is listed in both Cadastros and Desenhos; its only index is the composite one on
// (DS_Cod, OB_Sequencia).
Tabela objetos() {
  return {"OB_Objetos",
          {c("DS_Cod", kCodigo), c("OB_Sequencia", kNumero), c("OB_Ordem", kNumero), c("TP_Cod", kCodigo),
           c("CR_Cod", kCodigo), c("OB_Detalhe", kTexto), c("OB_X1", kSingle), c("OB_Y1", kSingle),
           c("OB_X2", kSingle), c("OB_Y2", kSingle), c("OB_Fixo", kSimNao), c("FI_Cod", kCodigo),
           c("SO_Cod", kCodigo)},
          {"DS_Cod, OB_Sequencia"}};
}

// The table definition and gatilhos share this name, and only the table with this name gets
// triggers.
const QString kRevisoes = QStringLiteral("RV_RevisoesAula");

// The index lists name only code and number columns, since NOCASE text may not be indexed.
// RV_RevisoesAula comes after SP_SubPecas, SM_SubModos and OA_OpcoesDeAula, so those tables exist
// by the time its triggers are made on them.
QList<Tabela> defineAulas() {
  return {
      {"DI_Disciplinas",
       {c("DI_Cod", kChave), c("DI_Nome", kTexto), c("DI_Filtro", kTexto), c("FI_Cod", kCodigo),
        c("SO_Cod", kCodigo)},
       {}},
      {"PR_Projeto",
       {c("PR_Cod", kChave), c("PR_Nome", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo)},
       {}},
      {"PRxDI", {c("PR_Cod", kCodigo), c("DI_Cod", kCodigo)}, {"PR_Cod", "DI_Cod"}},
      {"TO_Topicos",
       {c("TO_Cod", kChave), c("TO_Nome", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo),
        c("PR_Cod", kCodigo)},
       {"PR_Cod"}},
      {"TE_Temas",
       {c("TE_Cod", kChave), c("TE_Nome", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo),
        c("TO_Cod", kCodigo)},
       {"TO_Cod"}},
      {"NI_Niveis",
       {c("NI_Cod", kChave), c("NI_Sigla", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo),
        c("NI_Dificuldade", kNumero)},
       {}},
      {"RO_Roteiros",
       {c("RO_Cod", kChave), c("RO_Nome", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo),
        c("TE_Cod", kCodigo), c("NI_Cod", kCodigo), c("DI_Cod", kCodigo), c("RO_Pronta", kSimNao)},
       {"TE_Cod"}},
      {"ROxAU",
       {c("RO_Cod", kCodigo), c("AU_Cod", kCodigo), c("ROAU_Seq", kNumero)},
       {"RO_Cod, ROAU_Seq", "AU_Cod"}},
      {"ROxCL", {c("RO_Cod", kCodigo), c("CL_Cod", kCodigo)}, {"RO_Cod", "CL_Cod"}},
      {"CL_ClassificaBancoDeDados", {c("CL_Cod", kChave), c("CL_Nome", kTexto)}, {}},
      {"AU_Aulas",
       {c("AU_Cod", kChave), c("AU_Nome", kTexto), c("TA_Cod", kCodigo), c("JG_Cod", kCodigo)},
       {"TA_Cod"}},
      {"TA_TiposAula",
       {c("TA_Cod", kChave), c("TA_Nome", kTexto), c("TA_Descricao", kTexto), c("EX_Cod", kCodigo),
        c("EE_Cod", kCodigo)},
       {}},
      {"EX_EsquemasExecucao", {c("EX_Cod", kChave), c("EX_Nome", kTexto), c("EX_Programa", kTexto)}, {}},
      {"JG_Jogos",
       {c("JG_Cod", kChave), c("JG_Nome", kTexto), c("JG_Descricao", kTexto), c("JG_Arquivo", kTexto)},
       {}},
      {"AT_Atividades", {c("JG_Cod", kCodigo), c("TA_Cod", kCodigo), c("AT_Cod", kCodigo)}, {}},
      {"MD_Modos",
       {c("JG_Cod", kCodigo), c("TA_Cod", kCodigo), c("AT_Cod", kCodigo), c("MD_Cod", kCodigo)},
       {}},
      {"CM_ComplementosDeAula",
       {c("CM_Cod", kChave), c("TA_Cod", kCodigo), c("CM_Nome", kTexto), c("CM_Seq", kNumero)},
       {"TA_Cod, CM_Seq"}},
      {"OA_OpcoesDeAula",
       {c("AU_Cod", kCodigo), c("CM_Cod", kCodigo), c("FI_Cod", kCodigo), c("OA_Aula", kCodigo),
        c("OA_Texto", kTexto)},
       {"AU_Cod"}},
      figuras(),
      {"SO_Sons", {c("SO_Cod", kChave), c("SO_NomeArq", kTexto)}, {}},
      {"AN_Animacoes", {c("AN_Cod", kChave), c("AN_Compilada", kTexto), c("AN_Descricao", kTexto)}, {}},
      {"SP_SubPecas",
       {c("AU_Cod", kCodigo), c("SP_SeqPeca", kNumero), c("SP_SeqSubPeca", kNumero), c("AN_Cod", kCodigo),
        c("FI_Cod", kCodigo), c("SO_Cod", kCodigo), c("SP_Identificador", kNumero), c("SP_Opcao", kTexto),
        c("SP_Texto", kTexto), c("SP_Contorno", kTexto)},
       {"AU_Cod, SP_SeqPeca, SP_SeqSubPeca"}},
      {"SM_SubModos",
       {c("AU_Cod", kCodigo), c("SM_Sequencia", kNumero), c("AT_Cod", kCodigo), c("MD_Cod", kCodigo),
        c("SM_Figura", kSimNao), c("SM_Texto", kSimNao), c("SM_Som", kSimNao), c("SM_Opcao", kNumero)},
       {"AU_Cod, SM_Sequencia"}},
      {kRevisoes,
       {c("AU_Cod", kChave), c("RV_Revisao", QStringLiteral("INTEGER NOT NULL DEFAULT 0")),
        c("RV_Edicao", QStringLiteral("INTEGER NOT NULL DEFAULT 0")),
        c("RV_Maquina", QStringLiteral("TEXT NOT NULL DEFAULT ''")),
        c("RV_Vistas", QStringLiteral("TEXT NOT NULL DEFAULT ''"))},
       {}},
  };
}

// This DS_Desenhos differs from the one in defineDesenhos: it has eleven columns and an
// AUTOINCREMENT code, because the database numbers pupils' drawings.
QList<Tabela> defineCadastros() {
  return {
      {"CL_Classes",
       {c("CL_Cod", kChaveNova), c("CL_Nome", kTexto), c("CL_Prof", kTexto), c("CL_Senha", kTexto)},
       {}},
      {"AL_Alunos", {c("AL_Cod", kChaveNova), c("AL_Nome", kTexto)}, {}},
      {"CLxAL",
       {c("AL_Cod", kCodigo), c("CL_Cod", kCodigo), c("CLxAL_DataIngr", kData)},
       {"AL_Cod", "CL_Cod"}},
      {"LG_LogAulas",
       {c("LG_Cod", kChaveNova), c("LG_Aluno", kCodigo), c("LG_Classe", kCodigo), c("LG_Data", kData),
        c("RO_Cod", kCodigo), c("AU_Cod", kCodigo), c("LG_Resp", kTexto)},
       {"LG_Aluno, LG_Classe, LG_Data"}},
      {"BL_Zududo", {c("BL_Cod", kNumero), c("BL_Nome", kTexto), c("CL_Cod", kCodigo)}, {"CL_Cod"}},
      {"BLxRO", {c("BL_Cod", kNumero), c("RO_Cod", kCodigo), c("CL_Cod", kCodigo)}, {"CL_Cod, BL_Cod"}},
      {"DS_Desenhos",
       {c("DS_Cod", kChaveNova), c("DS_Nome", kTexto), c("AL_Cod", kCodigo), c("CL_Cod", kCodigo),
        c("DS_AulaBase", kCodigo), c("DS_Data", kData), c("CR_Cod", kCodigo), c("DS_Gaveta", kTexto),
        c("DS_Texto", kTexto), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo)},
       {"AL_Cod"}},
      objetos(),
  };
}

// Here DS_Desenhos has five columns and a plain INTEGER PRIMARY KEY code.
QList<Tabela> defineDesenhos() {
  return {
      {"DS_Desenhos",
       {c("DS_Cod", kChave), c("FI_Cod", kCodigo), c("SO_Cod", kCodigo), c("CR_Cod", kCodigo),
        c("DS_Texto", kTexto)},
       {}},
      objetos(),
      {"AM_AtividadesModos",
       {c("DS_Cod", kCodigo), c("AM_Sequencia", kNumero), c("DA_Cod", kCodigo), c("DM_Cod", kCodigo)},
       {"DS_Cod, AM_Sequencia"}},
      {"CA_Carimbos", {c("DS_Cod", kCodigo), c("CA_Seq", kNumero), c("FI_Cod", kCodigo)}, {"DS_Cod"}},
      {"IC_Icones", {c("DS_Cod", kCodigo), c("IC_Seq", kNumero), c("FI_Cod", kCodigo)}, {"DS_Cod"}},
      {"CR_Cores", {c("CR_Cod", kChave), c("CR_Rgb", kNumero), c("CR_Nome", kTexto)}, {}},
      {"TP_TipoDeObjetos", {c("TP_Cod", kChave), c("TP_Tipo", kTexto)}, {}},
      {"DA_DesenhoAtividades", {c("DA_Cod", kChave)}, {}},
      {"DM_DesenhoModos", {c("DM_Cod", kChave)}, {}},
      figuras(),
  };
}

// For example, figuras() gives "CREATE TABLE FI_Figuras (FI_Cod INTEGER PRIMARY KEY, FI_NomeArq
// TEXT COLLATE NOCASE)", with the columns in list order as SELECT * readers expect.
QString criacao(const Tabela& t) {
  QStringList colunas;
  for (const Coluna& col : t.colunas) colunas << col.nome + QLatin1Char(' ') + col.tipo;
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, colunas.join(QStringLiteral(", ")));
}

// For example, SP_SubPecas with "AU_Cod, SP_SeqPeca, SP_SeqSubPeca" gives
// IX_SP_SubPecas_AU_Cod_SP_SeqPeca_SP_SeqSubPeca: spaces are removed and commas become
// underscores. IF NOT EXISTS lets the statement run again harmlessly.
QString criacaoIndice(const Tabela& t, const QString& lista) {
  QString nome = QStringLiteral("IX_") + t.nome + QLatin1Char('_') + lista;
  nome.remove(QLatin1Char(' '));
  nome.replace(QLatin1Char(','), QLatin1Char('_'));
  return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(nome, t.nome, lista);
}

}  // namespace

QStringList gatilhos(const Tabela& t) {
  // Every write of a lesson's rows gives the lesson a new revision, made by
  // no known editing, whichever program makes it: a save can then tell that
  // the lesson changed since its author was given it without knowing who
  // else writes lessons.
  if (t.nome != kRevisoes) return {};
  // INSERT OR REPLACE replaces the whole row keyed by AU_Cod, so RV_Edicao, RV_Maquina and
  // RV_Vistas fall back to their defaults (0, empty, empty). The WHERE clause skips rows whose
  // AU_Cod is NULL.
  const auto nova = [](const char* lado) {
    return QStringLiteral(
               "INSERT OR REPLACE INTO RV_RevisoesAula (AU_Cod, RV_Revisao) SELECT %1.AU_Cod, random() WHERE "
               "%1.AU_Cod IS NOT NULL;")
        .arg(QLatin1String(lado));
  };
  QStringList g;
  for (const char* tabela : {"SP_SubPecas", "SM_SubModos", "OA_OpcoesDeAula"}) {
    // The trigger names take the table's first two letters, for example RV_SP_Inclui. An update
    // renews both the old and the new lesson, so a row moved between lessons marks both of them.
    const QString nome = QString::fromLatin1(tabela).left(2);
    g << QStringLiteral("CREATE TRIGGER IF NOT EXISTS RV_%1_Inclui AFTER INSERT ON %2 BEGIN %3 END")
             .arg(nome, QLatin1String(tabela), nova("NEW"))
      << QStringLiteral("CREATE TRIGGER IF NOT EXISTS RV_%1_Altera AFTER UPDATE ON %2 BEGIN %3 %4 END")
             .arg(nome, QLatin1String(tabela), nova("OLD"), nova("NEW"))
      << QStringLiteral("CREATE TRIGGER IF NOT EXISTS RV_%1_Apaga AFTER DELETE ON %2 BEGIN %3 END")
             .arg(nome, QLatin1String(tabela), nova("OLD"));
  }
  return g;
}

namespace detail {

// Names are put in capitals so callers can compare them ignoring case; a failed query gives an
// empty set.
QSet<QString> tabelasExistentes(QSqlDatabase& db) {
  QSet<QString> nomes;
  QSqlQuery q(db);
  if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
    while (q.next()) nomes.insert(q.value(0).toString().toUpper());
  }
  return nomes;
}

bool executa(QSqlQuery& q, const QString& sql, QString* erro) {
  if (q.exec(sql)) return true;
  // The failing statement is appended in parentheses after the engine's text.
  if (erro) *erro = q.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')');
  return false;
}

bool criaTabela(QSqlDatabase& db, Banco banco, const Tabela& t, QString* erro) {
  QSqlQuery q(db);
  if (!executa(q, criacao(t), erro)) return false;
  for (const QString& lista : t.indices) {
    if (!executa(q, criacaoIndice(t, lista), erro)) return false;
  }
  for (const QString& gatilho : gatilhos(t)) {
    if (!executa(q, gatilho, erro)) return false;
  }
  // Seed rows give values by position in column order, for example five per TA_TiposAula row and
  // one per DA_DesenhoAtividades row.
  const QList<QVariantList> linhas = linhasSemente(banco, t.nome);
  if (linhas.isEmpty()) return true;
  // There is one placeholder per column, e.g. "?,?,?" for EX_EsquemasExecucao. The statement is
  // prepared once and rebound for each row.
  const QString marcas = QStringList(t.colunas.size(), QStringLiteral("?")).join(QLatin1Char(','));
  if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.nome, marcas))) {
    if (erro) *erro = q.lastError().text();
    return false;
  }
  for (const QVariantList& linha : linhas) {
    for (int i = 0; i < linha.size(); ++i) q.bindValue(i, linha[i]);
    if (!q.exec()) {
      // The first row that fails stops the loop, and the rows already inserted stay in place.
      if (erro) *erro = t.nome + QStringLiteral(": ") + q.lastError().text();
      return false;
    }
  }
  return true;
}

}  // namespace detail

// The lists are function-local statics built on the first call, so the references returned here,
// and the pointers from tabela(), stay valid for the program's lifetime.
const QList<Tabela>& tabelas(Banco banco) {
  static const QList<Tabela> aulas = defineAulas();
  static const QList<Tabela> cadastros = defineCadastros();
  static const QList<Tabela> desenhos = defineDesenhos();
  switch (banco) {
    case Banco::Aulas: return aulas;
    case Banco::Cadastros: return cadastros;
    case Banco::Desenhos: return desenhos;
  }
  // This line is reached only by a value outside the three enumerators.
  return aulas;
}

const Tabela* tabela(Banco banco, const QString& nome) {
  for (const Tabela& t : tabelas(banco)) {
    if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
  }
  return nullptr;
}

QString nomeArquivo(Banco banco) {
  switch (banco) {
    case Banco::Aulas: return QStringLiteral("RUVO.MDB");
    case Banco::Cadastros: return QStringLiteral("CADASTROS.MDB");
    case Banco::Desenhos: return QStringLiteral("Zudozir.MDB");
  }
  return QString();
}

// Zero-padded ISO text sorts and compares as a date, for example "2024-03-05 09:07:00".
QString textoData(const QDateTime& quando) { return quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace tavelo::schema
