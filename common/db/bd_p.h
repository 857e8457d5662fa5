#pragma once
// The database object's state, shared by the files that implement its members.
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "common/db/bd.h"
#include "common/db/recordset.h"

namespace tavelo {

// The line end of the members' messages.
inline const QString kCrLf = QStringLiteral("\r\n");

struct BD::Impl {
  QString PrefixoConexao;
  QSqlDatabase Conexoes[2];
  int transactionDepth[2] = {0, 0};
  int busyTimeoutMs[2] = {0, 0};  // set when the connection opens
  bool readOnlyConnection[2] = {false, false};
  QString TextosConexao[2];
  // Slots 1..n at indexes 1..n; empty vectors mean the object has no slots.
  std::vector<std::shared_ptr<db::RecordSet>> Tabelas;
  std::vector<QString> NomesTabelas;
  // Slots whose last opening or re-read failed, with that failure: their alias
  // refuses reads and edits, and counts as not existing for a caller that
  // opens it when missing.
  QHash<int, db::Fault> slotsFalhos;
  bool TabelaAberta = false;
  int TabelaAtual = 0;
  QString TextoLog;
  int ConexaoAtual = 0;
  QVariant Marca;
  bool fieldErrorsSilent = false;
  QStringList connectionNames;  // every Qt connection this object made
  // The current connection failed to open and that was told: what fails
  // later for want of it is logged, not shown again.
  bool semConexao = false;
  // Why the last Source of each connection failed (number 0: it opened).
  db::Fault falhaDaConexao[2];
  // Why the last transaction member of the object failed (number 0: none did).
  db::Fault falhaDaTransacao;
  // Failure boxes met while a transaction is open: shown once every
  // transaction has ended, so that no box waits with the write lock held.
  struct Aviso {
    QString texto;
    int botoes;
    QString titulo;
  };
  QList<Aviso> avisosAdiados;
  // Each open transaction of a connection (outermost first): the sets open
  // on it when it began, with their versions. A rollback reads again every
  // set of the connection whose rows were read or changed since.
  struct MarcaConjunto {
    std::weak_ptr<db::RecordSet> conjunto;
    int versao = 0;
  };
  std::vector<std::vector<MarcaConjunto>> marcas[2];

  bool transacaoEmCurso() const { return transactionDepth[0] > 0 || transactionDepth[1] > 0; }

  int slotCount() const { return Tabelas.empty() ? 0 : int(Tabelas.size()) - 1; }
  // The first slot whose alias is name (any case); 0 when none is.
  int slotNamed(const QString& name) const;
  // The slot's open record set, or the fault a caller would meet.
  db::RecordSet* recordSet(int slot, db::Fault& fault) const;
  // Whether the set reads and writes through connection c.
  bool naConexao(const db::RecordSet& rs, int c) const;
  // A transaction of connection c began: its mark.
  void marcaTransacao(int c);
  // The connection's transactions down to depth `ate` ended by a commit: their marks go.
  void confirmaAte(int c, int ate);
};

namespace db {
// A value as the members give it as text: null is empty, dates in the
// system's general date form.
QString toText(const QVariant& v);
// The number a text starts with: leading blanks skipped, a sign (blanks may
// follow it), digits with "." as the decimal mark and an "E" exponent, up to
// the first other character, so a blank inside ends it; 0 without digits. The
// database object reads alias numbers, field numbers, codes and RegistroTroca's
// numeric values this way; the suite's other texts use leadingNumber
// (text_routines.h), which skips blanks inside the number as well.
double contiguousLeadingNumber(const QString& text);
// An argument with no value (not given).
bool isEmptyValue(const QVariant& v);
// An argument's text length is 0 (the empty text, or a null value).
bool isEmptyText(const QVariant& v);
// A value of one of the number types (an alias or field given as a number).
bool isNumberType(const QVariant& v);
}  // namespace db

// The fault of a field a set does not have.
inline db::Fault noField(const QVariant& field) { return db::fieldNotFound(field.toString()); }

}  // namespace tavelo
