// Editing and transactions: new, changed and deleted records, binary fields,
// cancelling, and the connection's transactions.
#include <QFile>

#include "common/db/bd.h"
#include "common/db/bd_p.h"
#include "common/db/engine.h"
#include "common/util/crash_point.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"

namespace tavelo {

using db::Fault;
using db::isEmptyText;
using db::isEmptyValue;
using db::isNumberType;
using db::RecordSet;
using db::toText;

// ---------------------------------------------------------------- editing

void BD::RegistroAdiciona(const QVariant& Alias, bool mostraErro) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) {
    // Reading the set again stores a new record still pending; one that cannot
    // be stored stays pending (its message shown) instead of being replaced,
    // and a set that could not be read again refuses the new record (said).
    if (rs->recordCount() == 0 && !ReAtualizaRecordSet(slot, true)) return;
    if (!rs->bof() && !rs->eof()) d->Marca = rs->bookmark();
    f = rs->addNew();
  }
  if (f && mostraErro) {
    Reporta_Erro(Alias, f.number, f.description, QStringLiteral("RegistroAdiciona"));
    if (f.number == db::kReadOnly) rs->markRefusalReported();
  }
}

void BD::RegistroInclui(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias) {
  if (NovoValor.isValid() && NovoValor.isNull()) return;  // a null value leaves the field alone
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (rs) {
    const int i = rs->fieldIndex(Campo);
    if (i < 0)
      f = noField(Campo);
    else
      f = rs->setValue(i, isEmptyText(NovoValor) ? QVariant(QString("")) : NovoValor);
  }
  reportUntrapped(Alias, f, QStringLiteral("RegistroInclui"));
  if (rs && (f.number == db::kReadOnly || f.number == db::kWrongType)) rs->markRefusalReported();
}

void BD::RegistroTroca(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias,
                       qint32 TipoDado, bool mostraErro) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return;
  const int i = rs->fieldIndex(Campo);
  if (i < 0) return;
  // A failed change ends silently, except a set or field that cannot be
  // written: that is said at the first change, not left for a later surprise.
  auto change = [&](const QVariant& v) {
    const Fault g = rs->setValue(i, v);
    if (g.number == db::kReadOnly && mostraErro) {
      reportUntrapped(Alias, g, QStringLiteral("RegistroTroca"));
      rs->markRefusalReported();
    }
  };
  if (isEmptyText(NovoValor)) {
    change(QString(""));
    return;
  }
  QVariant v;
  switch (TipoDado) {
    case 0: v = NovoValor; break;
    case 1: v = toText(NovoValor); break;
    case 2: v = db::contiguousLeadingNumber(NovoValor.toString()); break;
    case 3: {
      bool b = false;
      if (NovoValor.metaType().id() == QMetaType::QString) {
        const QString s = NovoValor.toString().trimmed();
        bool ok = false;
        const double n = s.toDouble(&ok);
        if (ok)
          b = n != 0;
        else if (s.compare(u"True", Qt::CaseInsensitive) == 0 ||
                 s.compare(u"Verdadeiro", Qt::CaseInsensitive) == 0)
          b = true;
        else if (s.compare(u"False", Qt::CaseInsensitive) == 0 ||
                 s.compare(u"Falso", Qt::CaseInsensitive) == 0)
          b = false;
        else
          return;  // not a boolean: the change is not made
      } else {
        b = NovoValor.toBool() || NovoValor.toDouble() != 0;
      }
      v = QVariant(b);
      break;
    }
    default: return;
  }
  change(v);
}

void BD::RegistroSalvaBinario(const QVariant& Campo, const QString& Arquivo, const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return;
  QFile file(nativePath(Arquivo));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  file.close();
  const int i = rs->fieldIndex(Campo);
  if (i < 0) return;
  rs->setValue(i, bytes);
}

bool BD::RegistroAtualiza(const QVariant& Alias, bool mostraErro) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // The edit of an existing record is stored, as is a new record; a change
  // refused on the way is answered first (said once) and nothing is stored.
  const bool told = rs && rs->refusalReported();
  if (rs) f = rs->update();
  // The record that could not be stored stays pending: the caller retries,
  // cancels or reports it, and nothing is thrown away behind its back.
  if (f && mostraErro && !told)
    Reporta_Erro(Alias, f.number, f.description, QStringLiteral("Registro Atualiza"), true);
  return !f;
}

bool BD::RegistroApaga(const QVariant& Alias, qint32 Tipo, bool Mensagem, const QString& TextoMensagem) {
  Q_UNUSED(Tipo);  // only the current record is ever deleted
  const QString question =
      TextoMensagem.isEmpty() ? QStringLiteral("Deseja apagar o registro atual") : TextoMensagem;
  const int slot = Resolve_Alias(Alias, true);
  if (Mensagem && MsgBox(question, vbYesNo, QStringLiteral("Deletar Registro")) == vbNo) return false;
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->deleteCurrent();
  const bool apagado = rs && !f;
  if (apagado && Mensagem) {
    if (!rs->eof())
      f = rs->moveNext();
    else if (!rs->bof())
      f = rs->movePrevious();
    else
      f = rs->moveLast();
  }
  if (f) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("RegistroApaga"));
  return apagado;
}

void BD::CancelaEdicao(const QVariant& Alias, qint32 opcao) {
  Q_UNUSED(opcao);
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return reportUntrapped(Alias, f, QStringLiteral("CancelaEdicao"));
  if (rs->editMode() != db::kEditInProgress) return;
  rs->cancelUpdate();
  returnToMark();
}

void BD::CancelaAdicao(const QVariant& Alias, qint32 opcao) {
  Q_UNUSED(opcao);
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return reportUntrapped(Alias, f, QStringLiteral("CancelaAdicao"));
  if (rs->editMode() != db::kEditAdd) return;
  rs->cancelUpdate();
  returnToMark();
}

bool BD::TransacaoInicio(bool mostraErro) {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  // A transaction inside another becomes a savepoint; the first takes the
  // write lock at once so that two programs never wait on each other; on a
  // read-only connection it only holds a read snapshot and takes no lock.
  const QString begin =
      d->readOnlyConnection[c] ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE");
  const QString sql = depth == 0 ? begin : QStringLiteral("SAVEPOINT tavelo_t%1").arg(depth);
  const Fault f = db::exec(d->Conexoes[c], sql);
  d->falhaDaTransacao = f;
  if (f) {
    if (mostraErro) reportUntrapped(QString(), f, QStringLiteral("TransacaoInicio"));
    return false;
  }
  d->confirmaAte(c, depth);
  d->marcaTransacao(c);
  ++depth;
  return true;
}

bool BD::TransacaoFim(bool mostraErro) {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  const QString sql =
      depth <= 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tavelo_t%1").arg(depth - 1);
  if (depth <= 1) crashPoint("before-commit");
  const Fault f = db::exec(d->Conexoes[c], sql);
  d->falhaDaTransacao = f;
  if (f) {
    // A commit the engine ended anyway (it rolled back) leaves nothing open.
    if (!db::inTransaction(d->Conexoes[c])) {
      depth = 0;
      revertidaAte(c, 0);
    }
    if (mostraErro) reportUntrapped(QString(), f, QStringLiteral("TransacaoFim"));
    mostraAvisosAdiados();
    return false;
  }
  if (depth <= 1) crashPoint("after-commit");
  depth = std::max(0, depth - 1);
  // A savepoint released: its changes belong to the transaction around it,
  // and are rolled back with that one.
  d->confirmaAte(c, depth);
  mostraAvisosAdiados();
  return true;
}

bool BD::TransacaoCancela(bool mostraErro) {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  Fault f;
  if (depth <= 1) {
    f = db::exec(d->Conexoes[c], QStringLiteral("ROLLBACK"));
  } else {
    f = db::exec(d->Conexoes[c], QStringLiteral("ROLLBACK TO tavelo_t%1").arg(depth - 1));
    if (!f) f = db::exec(d->Conexoes[c], QStringLiteral("RELEASE tavelo_t%1").arg(depth - 1));
  }
  d->falhaDaTransacao = f;
  if (f) {
    if (!db::inTransaction(d->Conexoes[c])) {
      depth = 0;
      revertidaAte(c, 0);
    }
    if (mostraErro) reportUntrapped(QString(), f, QStringLiteral("TransacaoCancela"));
    mostraAvisosAdiados();
    return false;
  }
  depth = std::max(0, depth - 1);
  revertidaAte(c, depth);
  mostraAvisosAdiados();
  return true;
}

void BD::revertidaAte(int c, int ate) {
  auto& marcas = d->marcas[c];
  if (int(marcas.size()) <= std::max(0, ate)) return;
  // The sets as they were when the outermost transaction rolled back began.
  const std::vector<Impl::MarcaConjunto> marca = std::move(marcas[size_t(std::max(0, ate))]);
  d->confirmaAte(c, ate);
  for (int slot = 1; slot <= d->slotCount(); ++slot) {
    const std::shared_ptr<RecordSet>& rs = d->Tabelas[size_t(slot)];
    if (!rs || !rs->isOpen() || !d->naConexao(*rs, c)) continue;
    // A change refused or pending would reach the database after the rollback
    // (moving off the record stores it): it goes with the transaction.
    rs->cancelUpdate();
    bool visto = false;
    for (const Impl::MarcaConjunto& m : marca)
      if (m.conjunto.lock() == rs) visto = m.versao == rs->version();
    // Rows read or written inside show what the database no longer holds.
    if (visto) continue;
    if (const Fault f = rs->rereadAfterRollback()) {
      d->slotsFalhos.insert(slot, f);
      const QString nome = d->NomesTabelas[size_t(slot)];
      Log((nome.isEmpty() ? QString::number(slot) : nome) +
          QStringLiteral(" - lido de novo após a reversão: ") + f.description);
    }
  }
}

bool BD::transacaoAberta() const { return d->transactionDepth[d->ConexaoAtual] > 0; }

const db::Fault& BD::FalhaDaTransacao() const { return d->falhaDaTransacao; }

int BD::setBusyTimeout(int ms) {
  const int c = d->ConexaoAtual;
  const int old = d->busyTimeoutMs[c];
  if (d->Conexoes[c].isValid() && db::setBusyTimeout(d->Conexoes[c], ms)) d->busyTimeoutMs[c] = ms;
  return old;
}

}  // namespace tavelo
