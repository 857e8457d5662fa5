#pragma once
// One lesson's stored rows, read when they are needed: what a lesson text is
// built from (so that every text carries what is stored at that moment, also
// what another machine stored since this manager started), and what a save of
// the lesson compares with what its author was given.
//
// The rows are keyed as a save matches them: a sub-piece by its piece and part
// numbers, a mode by its sequence, an option by its command (the second option
// row of one command is that command's second). A key held by several rows
// names the last of them, the one a lesson program shows (its reader fills
// the place once per record, in the text's order); the others are kept apart,
// for a save to remove. The options are those a lesson text carries: rows
// whose command exists, of a lesson whose kind has commands. Values are kept
// as the engine gives them, null included.
//
// The rows and the lesson's revision (RV_RevisoesAula) are read in one read
// transaction: the revision is the one of exactly these rows.
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <map>
#include <utility>
#include <vector>

#include "common/db/engine.h"
#include "common/db/leitura.h"

namespace tavelo::manager {

struct LinhaAula {
  qint64 rowid = 0;      // the stored row's (0 for a row not stored)
  QVariantList valores;  // its value columns, in the order of the lists below
};

// The value columns of each table, in order (the key columns left out).
const QStringList&
colunasPeca();  // AN_Cod, FI_Cod, SO_Cod, SP_Identificador, SP_Opcao, SP_Texto, SP_Contorno
const QStringList& colunasModo();   // AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao
const QStringList& colunasOpcao();  // FI_Cod, OA_Aula, OA_Texto

using ChavePeca = std::pair<int, int>;      // SP_SeqPeca, SP_SeqSubPeca
using ChaveOpcao = std::pair<qint64, int>;  // CM_Cod, which of its rows (from 1)

struct LinhasDaAula {
  std::map<ChavePeca, LinhaAula> pecas;
  std::map<int, LinhaAula> modos;
  std::map<ChaveOpcao, LinhaAula> opcoes;
  int linhasDeModo = 0;  // the lesson's mode rows, a key's other rows included
  // The rows of a key that no lesson program is shown (rowids).
  std::vector<qint64> pecasOcultas;
  std::vector<qint64> modosOcultos;
};

// Everything a lesson text is made of, read in one go.
struct LeituraAula {
  // rowid, the ten columns of SP_SubPecas in table order, FI_NomeArq,
  // SO_NomeArq, AN_Compilada; by piece, part and row.
  db::Result pecas;
  // rowid and the eight columns of SM_SubModos, by sequence and row.
  db::Result modos;
  // TA_Cod, CM_Nome, CM_Cod of the lesson kind's commands, by CM_Seq.
  db::Result comandos;
  // Only when the kind has commands: rowid, AU_Cod, CM_Cod, CM_Seq, CM_Nome,
  // FI_Cod, OA_Aula, OA_Texto, the linked lesson's name (when OA_Aula is above
  // 0) and the figure's file (when FI_Cod is 1 or more); by CM_Seq and row.
  db::Result opcoes;
  // The lesson's revision when these rows were read (0: none recorded), and
  // the editing whose save made it (0: none, or another write).
  qint64 revisao = 0;
  qint64 edicao = 0;
  QString maquina;  // whose manager stored it (empty: unknown, another write)
  QString vistas;   // the editings that have seen it, each after a space

  LinhasDaAula linhas() const;
};

// Reads lesson code's rows. comAula: only sub-pieces of a lesson that
// AU_Aulas holds (the texts of the script walk); else every sub-piece row of
// the code.
db::Lido<LeituraAula> leAula(const QSqlDatabase& db, qint32 code, bool comAula);

// A lesson's revision as stored: its number, drawn anew at each write of the
// lesson's rows, the editing whose save made it (0: another write) and the
// machine whose script manager stored it (empty: another write).
struct RevisaoGuardada {
  qint64 revisao = 0;
  qint64 edicao = 0;
  QString maquina;
  // The editings whose save found the lesson stored as their author sent
  // it, each number after a space: they have seen this revision.
  QString vistas;
};
// Whether editing `edicao` (not 0) is among the editings `vistas` names.
bool vistaPor(const QString& vistas, qint64 edicao);
// As stored now (0 and 0: none recorded, or a file made before revisions
// were kept, which has no table for them).
db::Lido<RevisaoGuardada> leRevisao(const QSqlDatabase& db, qint32 code);
// Records a new revision of the lesson, made by editing `edicao` on this
// machine (inside the caller's write transaction).
[[nodiscard]] db::Fault gravaRevisao(const QSqlDatabase& db, qint32 code, qint64 edicao);
// Records that editing `edicao` has seen the lesson's revision as stored now,
// which stays (inside the caller's write transaction).
[[nodiscard]] db::Fault gravaVista(const QSqlDatabase& db, qint32 code, qint64 edicao);
// The name of this machine as the revisions record it: its host name, or
// TAVELO_MAQUINA when set (the tests of several machines on one host).
QString maquinaAtual();
// A number unlike any other: a new editing's (one lesson handed out to be
// edited), or a new revision's.
qint64 novaEdicao();

// The stored values are the same (null equals only null; numbers by value).
bool mesmoValor(const QVariant& a, const QVariant& b);

// A value as a teacher reads it in a question ("nada" for none).
QString valorLegivel(const QVariant& v);

}  // namespace tavelo::manager
