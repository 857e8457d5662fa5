#pragma once
// db::Transaction: one transaction of a database object, ended by the code
// that began it, whatever way that code is left.
//
// What callers may rely on:
// - The constructor begins a transaction on the object's current connection
//   (TransacaoInicio; inside another transaction it is a savepoint of it);
//   began() says whether it did. A guard that did not begin commits nothing
//   and rolls back nothing.
// - commit() ends it (TransacaoFim) and answers whether the changes are
//   stored. A commit that fails is rolled back at once, so a false commit
//   never leaves the transaction, or its write lock, open behind it.
// - A guard left without a commit (an early return, a failed step) rolls back
//   when it leaves scope; rollback() does so at once. Either way the record
//   sets written inside keep the rows they were given in memory: the caller
//   reads them again when it goes on using them.
// - The guard runs no event loop; its owner must not either while it is open
//   (no message box, no wait): nothing of another handler may run between its
//   begin and its end. Failures are told to the caller, not shown, unless the
//   guard is made with showErrors; falha() says why a begin or a commit failed.
// - The connection current at the start must still be current at the end.
#include "common/db/bd.h"

namespace tavelo::db {

class Transaction {
 public:
  explicit Transaction(BD& bd, bool showErrors = false);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  [[nodiscard]] bool began() const { return open_; }
  [[nodiscard]] bool commit();
  void rollback();
  // Why the begin or the commit failed (number 0 while neither did).
  [[nodiscard]] const Fault& falha() const { return falha_; }

 private:
  BD& bd_;
  bool showErrors_;
  bool open_ = false;
  Fault falha_;
};

}  // namespace tavelo::db
