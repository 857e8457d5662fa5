#include "common/db/transaction.h"

namespace tavelo::db {

Transaction::Transaction(BD& bd, bool showErrors) : bd_(bd), showErrors_(showErrors) {
  open_ = bd_.TransacaoInicio(showErrors_);
  if (!open_) falha_ = bd_.FalhaDaTransacao();
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit() {
  if (!open_) return false;
  if (bd_.TransacaoFim(showErrors_)) {
    open_ = false;
    return true;
  }
  falha_ = bd_.FalhaDaTransacao();
  rollback();
  return false;
}

void Transaction::rollback() {
  if (!open_) return;
  open_ = false;
  // A rollback that fails leaves nothing to retry: the connection ends the
  // transaction itself when it closes.
  (void)bd_.TransacaoCancela(showErrors_);
}

}  // namespace tavelo::db
