/*
 * Carries out the reads of leitura.h over the engine's select. le keeps the columns and rows,
 * linhas only the rows, and a fault from select becomes the Lido's failure. The messages join a
 * fixed or caller's text to the engine's description.
 */
#include "common/db/leitura.h"

#include <QtGlobal>

#include "common/db/bd_p.h"

namespace tavelo::db {

void valorDeLeituraFalha(const Fault& f) {
  qFatal("the value of a failed read was asked for: %s", qPrintable(f.description));
}

Lido<Result> le(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  Result r;
  if (Fault f = select(db, sql, params, r)) return f;
  return r;
}

Lido<Linhas> linhas(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  Result r;
  if (Fault f = select(db, sql, params, r)) return f;
  return std::move(r.rows);
}

QString mensagemDeLeitura(const Fault& f) {
  QString texto = QStringLiteral("Não foi possível ler o banco de dados; nada foi alterado.");
  if (!f.description.isEmpty()) texto += QStringLiteral("\r\n\r\n") + f.description;
  return texto;
}

QString mensagemDeGravacao(const QString& texto, const Fault& f) {
  // The engine's description is added only for the WAL refusal, which names the database and what
  // to do; any other refusal shows the caller's text alone.
  return heldInWal(f) ? texto + QStringLiteral("\r\n\r\n") + f.description : texto;
}

QString textoDoValor(const QVariant& valor) { return toText(valor); }

}  // namespace tavelo::db
