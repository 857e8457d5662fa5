#pragma once
// The database object's state, shared by the files that implement its members.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "common/db/bd.h"
#include "common/db/recordset.h"

namespace tavelo {

struct BD::Impl {
  QString PrefixoConexao;
  QSqlDatabase Conexoes[2];
  int transactionDepth[2] = {0, 0};
  QString TextosConexao[2];
  // Slots 1..n at indexes 1..n; empty vectors mean the object has no slots.
  std::vector<std::shared_ptr<db::RecordSet>> Tabelas;
  std::vector<QString> NomesTabelas;
  bool TabelaAberta = false;
  int TabelaAtual = 0;
  QString TextoLog;
  int ConexaoAtual = 0;
  QVariant Marca;
  bool fieldErrorsSilent = false;
  QStringList connectionNames;  // every Qt connection this object made

  int slotCount() const { return Tabelas.empty() ? 0 : int(Tabelas.size()) - 1; }
  // The slot's open record set, or the fault a caller would meet.
  db::RecordSet* recordSet(int slot, db::Fault& fault) const;
};

namespace dbtext {
// A value as the members give it as text: null is empty, dates in the
// system's general date form.
QString toText(const QVariant& v);
// The leading number of a text (blanks skipped, "." as decimal mark, 0 when none).
double leadingNumber(const QString& text);
// An argument with no value (not given).
bool isEmptyValue(const QVariant& v);
// An argument's text length is 0 (the empty text, or a null value).
bool isEmptyText(const QVariant& v);
}  // namespace dbtext

}  // namespace tavelo
