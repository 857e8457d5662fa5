#pragma once
// One read of a database, as every program makes it: what the query gave, or
// the engine's failure. A failed read is never an empty result: its value
// cannot be reached (reaching it stops the program at once, in tests and in
// use alike, rather than letting it act on rows it never read) and the caller
// must look at it (the result is [[nodiscard]]). The record sets of the
// database object read through the same engine and answer [[nodiscard]] too.
//
// A caller that cannot read refuses what it was doing, changes nothing, and
// tells the user with `mensagemDeLeitura` (or, in the background, a notice).
#include <QString>
#include <QVariant>

#include <type_traits>
#include <utility>
#include <vector>

#include "common/db/engine.h"
#include "common/db/recordset.h"

namespace tavelo::db {

// Stops the program: a failed read's value was asked for (a fault of the caller).
[[noreturn]] void valorDeLeituraFalha(const Fault& f);

template <typename T>
class [[nodiscard]] Lido {
 public:
  Lido(T valor) : valor_(std::move(valor)) {}     // NOLINT: a value reads as a success
  Lido(Fault falha) : falha_(std::move(falha)) {  // NOLINT: a fault reads as a failure
    // A failure without a number would pass for a success.
    if (!falha_) falha_ = Fault{kProvider, falha_.description, falha_.engineCode};
  }

  bool ok() const { return !falha_; }
  explicit operator bool() const { return ok(); }
  const T& valor() const& {
    if (falha_) valorDeLeituraFalha(falha_);
    return valor_;
  }
  // A temporary's value is handed over, so that `for (x : read().valor())`
  // loops over a value that lives, not over a reference into a dead result.
  T valor() && {
    if (falha_) valorDeLeituraFalha(falha_);
    return std::move(valor_);
  }
  const T& operator*() const& { return valor(); }
  T operator*() && { return std::move(*this).valor(); }
  const T* operator->() const { return &valor(); }
  // The failure (number 0 when the read went through).
  const Fault& falha() const { return falha_; }

  // The value made into another, the failure passed on as it is.
  template <typename F>
  auto mapa(F&& f) const -> Lido<std::decay_t<std::invoke_result_t<F, const T&>>> {
    if (falha_) return falha_;
    return f(valor_);
  }

 private:
  T valor_{};
  Fault falha_;
};

using Linhas = std::vector<std::vector<QVariant>>;

// Runs a query with its bound values: its rows (with their columns), or the
// engine's failure.
Lido<Result> le(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// Only the rows.
Lido<Linhas> linhas(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});

// What the user is told when a read failed: a fixed line and the engine's message.
QString mensagemDeLeitura(const Fault& f);
// What the user is told when a write was refused (f: why, when known): the
// caller's own text, followed, when another program holds the database in
// WAL, by which database it is and what to do.
QString mensagemDeGravacao(const QString& texto, const Fault& f);

// A value read as the database object writes it in a text (a record set's
// RetornaRegistroString, Campo as text): null as the empty text.
QString textoDoValor(const QVariant& valor);

}  // namespace tavelo::db
