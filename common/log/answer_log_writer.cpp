#include "common/log/answer_log_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QScopedValueRollback>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/recordset.h"
#include "common/db/transaction.h"

namespace tavelo {
namespace {

const QString kAlias = QStringLiteral("RSLogGrava");

// A set that holds no row: only rows added through it are ever in it.
const QString kQuery = QStringLiteral("SELECT * FROM LG_LogAulas WHERE LG_Cod = 0");

// How long a program waits for another one that is changing the kept runs' file.
constexpr int kEsperaArquivoMs = 5000;

// One database by one name, whatever folder link it was reached through; a
// file not there now (a share gone) by its path as given.
QString mesmoBanco(const QString& arquivo) {
  const QFileInfo info(arquivo);
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

// The runs of the file: none when there is no file, nullopt when it cannot be read.
std::optional<QList<KeptRun>> leGuardadas(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.exists()) return QList<KeptRun>();
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return readKeptRuns(f.readAll());
}

// Writes the file whole, or removes it when no run is left.
bool gravaGuardadas(const QString& arquivo, const QList<KeptRun>& runs) {
  if (runs.isEmpty()) return !QFile::exists(arquivo) || QFile::remove(arquivo);
  if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) return false;
  QSaveFile f(arquivo);
  return f.open(QIODevice::WriteOnly) && f.write(keptRunsText(runs)) >= 0 && f.commit();
}

// A file that cannot be read is set aside, never written over: its runs are
// someone's answers.
void separaDanificado(const QString& arquivo) {
  QFile::rename(arquivo,
                arquivo + QStringLiteral(".%1.danificado")
                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))));
}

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
  if (keptWaiting_ && !takingKept_) {
    // The runs kept in the file come first; takeKept stores them and what is queued.
    takeKept();
    return pending_.isEmpty() && !keptWaiting_;
  }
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
  lastReason_ = reason;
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
    reason =
        db::heldInWal(t.falha())
            ? t.falha().description
            : QStringLiteral("a gravação não pôde começar (o cadastro pode estar em uso por outro programa)");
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
    reason = db::heldInWal(t.falha())
                 ? t.falha().description
                 : QStringLiteral(
                       "a gravação não pôde terminar (o cadastro pode estar em uso por outro programa)");
  return committed;
}

void AnswerLogWriter::setKeepFile(const QString& file, const QString& database) {
  keepFile_ = file;
  database_ = QDir::cleanPath(QFileInfo(database).absoluteFilePath());
}

int AnswerLogWriter::takeKept() {
  keptWaiting_ = false;
  if (keepFile_.isEmpty() || !QFileInfo::exists(keepFile_)) return 0;
  QList<LogRun> deste;
  {
    // Another program changing the file now takes them itself, or leaves
    // them for the next start.
    QLockFile trava(keepFile_ + QStringLiteral(".lock"));
    if (!trava.tryLock(kEsperaArquivoMs)) return 0;
    const std::optional<QList<KeptRun>> guardadas = leGuardadas(keepFile_);
    if (!guardadas) {
      separaDanificado(keepFile_);
      return 0;
    }
    QList<KeptRun> outras;
    // Compared as the files are now: one kept while a share was gone is named as given.
    const QString este = mesmoBanco(database_);
    for (const KeptRun& k : *guardadas) {
      if (mesmoBanco(k.banco) == este)
        deste.append(k.run);
      else
        outras.append(k);
    }
    // Taken out of the file once: a file that cannot be written keeps them for a later start.
    if (deste.isEmpty() || !gravaGuardadas(keepFile_, outras)) return 0;
  }
  pending_ = deste + pending_;
  {
    const QScopedValueRollback tomando(takingKept_, true);
    store(lockWaitMs_);
  }
  devolveGuardadas(deste);
  return int(deste.size());
}

void AnswerLogWriter::devolveGuardadas(const QList<LogRun>& tomadas) {
  // Only what this database still refuses: the rest is written.
  QList<KeptRun> ainda;
  for (const LogRun& r : tomadas)
    if (pending_.contains(r)) ainda.append({database_, r});
  if (ainda.isEmpty()) return;
  QLockFile trava(keepFile_ + QStringLiteral(".lock"));
  if (!trava.tryLock(kEsperaArquivoMs)) return;  // they stay queued, kept at the close
  std::optional<QList<KeptRun>> guardadas = leGuardadas(keepFile_);
  if (!guardadas) {
    separaDanificado(keepFile_);
    guardadas = QList<KeptRun>();
  }
  if (!gravaGuardadas(keepFile_, *guardadas + ainda)) return;
  for (const KeptRun& k : ainda) pending_.removeOne(k.run);
  keptWaiting_ = true;
  // Tried again with the queue, or alone when nothing else waits.
  retryTimer_.start(retryMs_);
}

QString AnswerLogWriter::closeOut(int waitMs, const QString& program) {
  // Runs kept in the file before are there still: only the queue is told.
  if (store(waitMs) || pending_.isEmpty()) return QString();
  const qsizetype n = pending_.size();
  // The folder is made first: the lock file lies beside the runs' file.
  if (!keepFile_.isEmpty() && QDir().mkpath(QFileInfo(keepFile_).absolutePath())) {
    QLockFile trava(keepFile_ + QStringLiteral(".lock"));
    if (trava.tryLock(kEsperaArquivoMs)) {
      std::optional<QList<KeptRun>> guardadas = leGuardadas(keepFile_);
      if (!guardadas) {
        separaDanificado(keepFile_);
        guardadas = QList<KeptRun>();
      }
      for (const LogRun& r : pending_) guardadas->append({database_, r});
      if (gravaGuardadas(keepFile_, *guardadas)) {
        pending_.clear();
        retryTimer_.stop();
        QString texto =
            QStringLiteral(
                "As respostas de %1 execução(ões) de roteiro não puderam ser gravadas no cadastro "
                "dos alunos. Elas ficam guardadas neste computador e serão gravadas quando %2 for "
                "aberto de novo.")
                .arg(n)
                .arg(program);
        if (!lastReason_.isEmpty()) texto += QStringLiteral("\r\n\r\n") + lastReason_;
        return texto;
      }
    }
  }
  return QStringLiteral(
             "As respostas de %1 execução(ões) de roteiro não puderam ser gravadas no cadastro dos alunos e "
             "se "
             "perdem ao fechar %2.")
      .arg(n)
      .arg(program);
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
