#pragma once
// The schema of the suite's three databases and the rows a working suite needs.
//
// Contract for callers:
// - criaBancoAulas (RUVO.MDB), criaBancoCadastros (CADASTROS.MDB) and
//   criaBancoDesenhos (Zudozir.MDB) take a suite path (mapped like every suite
//   path, so "ruvo.mdb" on disk answers to "RUVO.MDB"). A missing file is
//   created with every table and the seed rows, at the current version. An
//   existing file is brought to the current version (below); one at the
//   current version is left alone. The answer is true when the file afterwards
//   is at the current version; false with a description in *erro otherwise.
// - Versions: each file records the version of its schema (SQLite's
//   user_version; files made before versions read 0). An older file is
//   upgraded by the numbered steps after its version, in order, inside one
//   write transaction that also records the new version, so two programs
//   upgrading at once do it once. Step 1 adds the tables the file lacks (with
//   their seed rows); a table that exists is never changed. A file of a newer
//   version than this program knows is refused, never touched. A file the
//   program may not write is used as it is.
// - Programs open their databases through abreBanco (abertura.h), which does
//   the above and shows the refusal of a newer file.
// - Columns stand in the order given by tabelas(): several texts of the suite
//   are whole rows read with "SELECT *", so the order is part of their format.
// - Types: codes and numbers INTEGER; Single values REAL; texts TEXT COLLATE
//   NOCASE (the suite compares texts ignoring case; on the database object's
//   connections NOCASE is the Portuguese order of names, so no index may hold
//   a text column); yes/no BOOLEAN
//   holding -1 and 0 (default 0); dates DATETIME holding ISO text
//   "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd"), which sorts and compares as a date.
// - Codes that the database gives to new rows (classes, pupils, pupils'
//   drawings, log rows) are INTEGER PRIMARY KEY AUTOINCREMENT; the other
//   one-code tables have their code as INTEGER PRIMARY KEY; link and detail
//   tables have no unique key (the lesson save rewrites their rows one by one)
//   but indexes on the columns they are joined and ordered by.
// - LG_LogAulas starts with the key LG_Cod, so that in a row read with
//   "SELECT *" field 5 is RO_Cod and field 6 AU_Cod.
// - BLxRO's columns are BL_Cod, RO_Cod, CL_Cod: the lesson runner turns its rows
//   into text and reads BL_Cod and RO_Cod by position.
// - The sequence column of IC_Icones is named IC_Seq.
// - RV_RevisoesAula holds each lesson's revision: a number drawn anew at
//   every write of the lesson's rows (SP_SubPecas, SM_SubModos,
//   OA_OpcoesDeAula), made so by triggers whatever program writes them, and
//   the editing whose save made it (RV_Edicao, 0 for any other write) and
//   the machine whose script manager stored it (RV_Maquina, empty for any
//   other write), and the editings whose save found the lesson stored as
//   their author sent it (RV_Vistas, their numbers each after a space:
//   they have seen this revision); a lesson without a row has revision 0.
//   The script manager's save records them (manager/core/lesson_save.h).
// - The files are kept in the rollback journal, on a local disk and on a
//   network folder alike, as the database object opens them.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tavelo::schema {

enum class Banco { Aulas, Cadastros, Desenhos };

struct Coluna {
  QString nome;
  QString tipo;  // the SQL declaration after the name
};

struct Tabela {
  QString nome;
  QList<Coluna> colunas;  // in table order
  QStringList indices;    // column lists ("AU_Cod, SP_SeqPeca") of plain indexes
};

// The triggers made with a table (statements run once it is made); none for most.
QStringList gatilhos(const Tabela& t);

// The tables of one database, in creation order.
const QList<Tabela>& tabelas(Banco banco);

// The table of that name (ignoring case), or nullptr.
const Tabela* tabela(Banco banco, const QString& nome);

// The file name each database has in its folder.
QString nomeArquivo(Banco banco);  // "RUVO.MDB", "CADASTROS.MDB", "Zudozir.MDB"

bool criaBanco(Banco banco, const QString& path, QString* erro = nullptr);
// The same for an existing file only: false for a missing one.
bool atualizaBanco(Banco banco, const QString& path, QString* erro = nullptr);
bool criaBancoAulas(const QString& path, QString* erro = nullptr);
bool criaBancoCadastros(const QString& path, QString* erro = nullptr);
bool criaBancoDesenhos(const QString& path, QString* erro = nullptr);

// One upgrade step: its number is the version a file has once it ran. A step
// runs inside the upgrade's transaction and must leave alone what is already
// in its final form (step 1 creates missing tables as they are today).
struct Passo {
  int numero;
  QString descricao;
  bool (*faz)(QSqlDatabase& db, Banco banco, QString* erro);
};

// The steps of a database, numbered 1 to versaoAtual(banco). A change of the
// schema is a new step at the end of its database's list.
const QList<Passo>& passos(Banco banco);
int versaoAtual(Banco banco);

// A date as the databases store it.
QString textoData(const QDateTime& quando);

// Codes of the seed rows that other code refers to.
namespace codigo {
// Lesson kinds (TA_TiposAula.TA_Cod).
constexpr int Memoria = 1;
constexpr int QuebraCabeca = 2;
constexpr int Compor = 3;
constexpr int Comparacao = 4;
constexpr int Domino = 5;
constexpr int Discrimina = 6;
constexpr int Condiciona = 7;
constexpr int Atencao = 8;
constexpr int Contar = 9;
constexpr int Bingo = 10;
constexpr int VGame = 11;
constexpr int Percurso = 12;
constexpr int Livro = 13;
constexpr int Balanca = 14;
constexpr int Cruzada = 15;
constexpr int Desenho = 16;
constexpr int Historia = 17;
constexpr int Html = 18;
constexpr int Calculadora = 22;
constexpr int Escolha = 27;
// Execution schemes (EX_EsquemasExecucao.EX_Cod).
constexpr int ExRuvo = 1;
constexpr int ExZudozir = 2;
constexpr int ExFrel = 3;
constexpr int ExVudero = 4;
constexpr int ExCalculadora = 5;
constexpr int ExHtml = 6;
}  // namespace codigo

}  // namespace tavelo::schema
