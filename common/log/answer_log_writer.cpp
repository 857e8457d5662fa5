#include "common/log/answer_log_writer.h"

#include "common/db/bd.h"
#include "common/db/recordset.h"
#include "common/db/transaction.h"

namespace tavelo {
namespace {

const QString kAlias = QStringLiteral("RSLogGrava");

// A set that holds no row: only rows added through it are ever in it.
const QString kQuery = QStringLiteral("SELECT * FROM LG_LogAulas WHERE LG_Cod = 0");

}  // namespace

AnswerLogWriter::AnswerLogWriter(BD& bd, QObject* parent) : QObject(parent), bd_(bd) {
  retryTimer_.setSingleShot(true);
  connect(&retryTimer_, &QTimer::timeout, this, [this] {
    if (retryRunner_)
      retryRunner_([this] { store(lockWaitMs_); });
    else
      store(lockWaitMs_);
  });
}

AnswerLogWriter::~AnswerLogWriter() = default;

bool AnswerLogWriter::write(const LogRun& run) {
  if (run.aluno <= 0) return pending_.isEmpty();
  pending_.append(run);
  return store(lockWaitMs_);
}

bool AnswerLogWriter::retry() { return store(lockWaitMs_); }

bool AnswerLogWriter::flush(int waitMs) {
  if (pending_.isEmpty()) return true;
  const bool stored = store(waitMs);
  if (!stored && !reported_) {
    reported_ = true;
    if (failure_) failure_(QStringLiteral("%1 execuções de roteiro não foram gravadas").arg(pending_.size()));
  }
  return stored;
}

bool AnswerLogWriter::store(int waitMs) {
  // A try that comes while one runs (a retry from a nested event loop of the
  // caller) leaves the work to it.
  if (storing_) return pending_.isEmpty();
  if (pending_.isEmpty()) return true;
  storing_ = true;
  retryTimer_.stop();
  QString reason;
  bool wrote = false;
  if ((opener_ && !opener_()) || !bd_.isConnected()) {
    reason = QStringLiteral("o cadastro dos alunos não está aberto");
  } else {
    const int oldWait = bd_.setBusyTimeout(waitMs);
    while (!pending_.isEmpty() && storeOne(pending_.front(), reason)) {
      pending_.removeFirst();
      wrote = true;
    }
    bd_.setBusyTimeout(oldWait);
  }
  storing_ = false;
  if (wrote && written_) written_();
  if (pending_.isEmpty()) {
    streak_.invalidate();
    reported_ = false;
    return true;
  }
  failed(reason);
  return false;
}

bool AnswerLogWriter::storeOne(const LogRun& run, QString& reason) {
  // A set that did not open, or whose last read failed, is opened again at
  // every try; quietly: what fails goes to the failure sink, never to a box.
  if (!bd_.ExisteAlias(kAlias) && !bd_.openWithParameters(kQuery, kAlias, {}, 3, 3, 1, false)) {
    reason = QStringLiteral("a tabela LG_LogAulas não pôde ser aberta");
    return false;
  }
  db::RecordSet* rs = bd_.GetRecordSet(kAlias);
  if (!rs || !rs->isOpen()) {
    reason = QStringLiteral("a tabela LG_LogAulas não pôde ser aberta");
    return false;
  }
  db::Transaction t(bd_);
  if (!t.began()) {
    reason = QStringLiteral("a gravação não pôde começar (o cadastro pode estar em uso por outro programa)");
    return false;
  }
  db::Fault f = rs->addNew();
  const std::pair<const char*, QVariant> fields[] = {{"LG_Aluno", run.aluno},
                                                     {"LG_Classe", run.classe},
                                                     {"LG_Data", run.data},
                                                     {"RO_Cod", run.roteiro},
                                                     {"LG_Resp", run.respostas}};
  for (const auto& [name, value] : fields) {
    if (f) break;
    const int i = rs->fieldIndex(QString::fromLatin1(name));
    f = i < 0 ? db::fieldNotFound(QString::fromLatin1(name)) : rs->setValue(i, value);
  }
  if (!f) f = rs->update();
  if (f) {
    rs->cancelUpdate();
    reason = f.description;
    return false;  // the guard rolls the row back
  }
  const bool committed = t.commit();
  // Only rows added through it were ever in the set: reading it again empties
  // it. A read that fails leaves the alias refusing: the next try opens it again.
  if (!bd_.ReAtualizaRecordSet(kAlias, false))
    bd_.Log(kAlias + QStringLiteral(" não pôde ser lido de novo: será aberto na próxima gravação"));
  if (!committed)
    reason = QStringLiteral("a gravação não pôde terminar (o cadastro pode estar em uso por outro programa)");
  return committed;
}

void AnswerLogWriter::failed(const QString& reason) {
  if (!streak_.isValid()) streak_.start();
  if (!reported_ && streak_.elapsed() >= reportAfterMs_) {
    reported_ = true;
    if (failure_) failure_(reason);
  }
  retryTimer_.start(retryMs_);
}

}  // namespace tavelo
