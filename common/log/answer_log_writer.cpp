#include "common/log/answer_log_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QSet>
#include <QUuid>

#include <algorithm>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "common/db/recordset.h"
#include "common/db/transaction.h"
#include "common/util/crash_point.h"
#include "common/util/paths.h"

namespace tavelo {
namespace {

const QString kAlias = QStringLiteral("RSLogGrava");

// A set that holds no row: only rows added through it are ever in it.
const QString kQuery = QStringLiteral("SELECT * FROM LG_LogAulas WHERE LG_Cod = 0");

// The longest a program waits for another one that is changing the kept runs' file.
constexpr int kEsperaArquivoMs = 5000;

// The runs of the file: none when there is no file, nullopt when it cannot be read.
std::optional<QList<KeptRun>> leGuardadas(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.exists()) return QList<KeptRun>();
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return readKeptRuns(f.readAll());
}

// Writes the file whole (on the disk before it replaces the old one), or
// removes it when no run is left.
bool gravaArquivo(const QString& arquivo, const QList<KeptRun>& runs) {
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

QString naoGravado() {
  return QStringLiteral("o arquivo das respostas guardadas neste computador não pôde ser gravado");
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
  if (run.aluno <= 0) return nadaEspera();
  pending_.append(run);
  return store(lockWaitMs_);
}

bool AnswerLogWriter::retry() { return store(lockWaitMs_); }

bool AnswerLogWriter::flush(int waitMs) {
  if (nadaEspera()) return true;
  const bool stored = store(waitMs);
  if (!stored && !reported_) {
    reported_ = true;
    if (failure_)
      failure_(
          QStringLiteral("%1 execuções de roteiro não foram gravadas").arg(pending_.size() + minhas_.size()));
  }
  return stored;
}

QList<LogRun> AnswerLogWriter::pending() const {
  QList<LogRun> todas;
  for (const KeptRun& k : minhas_) todas.append(k.run);
  return todas + pending_;
}

bool AnswerLogWriter::store(int waitMs) {
  // A try that comes while one runs (a retry from a nested event loop of the
  // caller) leaves the work to it.
  if (storing_) return nadaEspera();
  // Nothing of this database waits: the database is not even opened for it.
  if (pending_.isEmpty() && contaGuardadas()) {
    if (nadaEspera()) {
      streak_.invalidate();
      reported_ = false;
      lastCause_.clear();
      return true;
    }
  }
  bool wrote = false;
  Motivo motivo;
  {
    const QScopedValueRollback guarda(storing_, true);
    retryTimer_.stop();
    // The new runs go to this machine's file first: whatever the opening and
    // the write below meet (a share gone, another program's lock, a kill),
    // they are kept. Those the file cannot take are still tried below.
    if (!pending_.isEmpty()) guardaFila(waitMs);
    QString doAbridor;
    if ((opener_ && !opener_(doAbridor)) || !bd_.isConnected()) {
      motivo = motivoSemBanco(doAbridor);
      contaGuardadas();
    } else {
      const int oldWait = bd_.setBusyTimeout(waitMs);
      const int antes = gravadasGuardadas_;
      // The runs kept in the file come first, then the queue, oldest first.
      if (gravaGuardadas(waitMs, motivo)) {
        while (!pending_.isEmpty() && insere(pending_.front(), {}, motivo)) {
          pending_.removeFirst();
          wrote = true;
        }
      }
      wrote = wrote || gravadasGuardadas_ != antes;
      bd_.setBusyTimeout(oldWait);
    }
    // What is still queued waits in the file, where a program that ends
    // without its close (killed, the machine shut down) leaves it.
    if (!pending_.isEmpty()) guardaFila(waitMs);
    // Where it cannot, the notice says they wait in the program alone.
    if (!pending_.isEmpty())
      motivo.texto += QStringLiteral(
          "\r\n\r\nElas não puderam ser guardadas neste computador: se o programa for fechado antes de "
          "gravá-las, elas se perdem.");
  }
  if (wrote && written_) written_();
  if (nadaEspera()) {
    streak_.invalidate();
    reported_ = false;
    lastCause_.clear();
    return true;
  }
  // Only others' runs wait, and another program of the machine is writing
  // them: nothing of this one failed. It looks again later, in case that one dies.
  if (motivo.outroGrava && pending_.isEmpty() && minhas_.isEmpty()) {
    retryTimer_.start(retryMs_);
    return false;
  }
  failed(motivo);
  return false;
}

AnswerLogWriter::Motivo AnswerLogWriter::motivoSemBanco(const QString& doAbridor) const {
  // Why the database did not open, as its opening found it.
  // Its cause alone: the notice says that the program tries again by itself.
  const db::Fault& f = bd_.FalhaDaConexao();
  if (!bd_.isConnected() && db::heldInWal(f)) return {db::faultCause(f), db::faultCause(f)};
  if (!database_.trimmed().isEmpty() && !QFileInfo::exists(nativePath(database_))) {
    const QString causa = QStringLiteral("o cadastro dos alunos não foi encontrado em %1")
                              .arg(QDir::toNativeSeparators(nativePath(database_)));
    return {causa, causa};
  }
  if (!doAbridor.isEmpty()) return {doAbridor, doAbridor};
  if (!bd_.isConnected() && f) {
    const QString causa = QStringLiteral("o cadastro dos alunos não pôde ser aberto: ") + db::faultCause(f);
    return {causa, causa};
  }
  const QString causa = QStringLiteral("o cadastro dos alunos não está aberto");
  return {causa, causa};
}

bool AnswerLogWriter::insere(const LogRun& run, const std::function<bool(qint64)>& antesDoCommit,
                             Motivo& motivo) {
  const auto porque = [](const db::Fault& f, const QString& outro) -> Motivo {
    if (db::heldInWal(f)) return {f.description, db::faultCause(f)};
    return {outro, outro};
  };
  // A set that did not open, or whose last read failed, is opened again at
  // every try; quietly: what fails goes to the failure sink, never to a box.
  const QString semTabela = QStringLiteral("a tabela LG_LogAulas não pôde ser aberta");
  if (!bd_.ExisteAlias(kAlias) && !bd_.openWithParameters(kQuery, kAlias, {}, 3, 3, 1, false)) {
    motivo = {semTabela, semTabela};
    return false;
  }
  db::RecordSet* rs = bd_.GetRecordSet(kAlias);
  if (!rs || !rs->isOpen()) {
    motivo = {semTabela, semTabela};
    return false;
  }
  db::Transaction t(bd_);
  if (!t.began()) {
    motivo = porque(
        t.falha(),
        QStringLiteral("a gravação não pôde começar (o cadastro pode estar em uso por outro programa)"));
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
    motivo = {f.description, f.description};
    return false;  // the guard rolls the row back
  }
  bool committed = false;
  bool antes = true;
  if (antesDoCommit) {
    const int campo = rs->fieldIndex(QStringLiteral("LG_Cod"));
    qint64 linha = campo < 0 ? 0 : rs->value(campo).toLongLong();
    if (linha <= 0) linha = rs->currentKey(0);
    antes = linha > 0 && antesDoCommit(linha);
  }
  if (antes)
    committed = t.commit();
  else
    t.rollback();
  // Only rows added through it were ever in the set: reading it again empties
  // it. A read that fails leaves the alias refusing: the next try opens it again.
  if (!bd_.ReAtualizaRecordSet(kAlias, false))
    bd_.Log(kAlias + QStringLiteral(" não pôde ser lido de novo: será aberto na próxima gravação"));
  if (!antes)
    motivo = {naoGravado(), naoGravado()};
  else if (!committed)
    motivo = porque(
        t.falha(),
        QStringLiteral("a gravação não pôde terminar (o cadastro pode estar em uso por outro programa)"));
  return committed;
}

void AnswerLogWriter::setKeepFile(const QString& file, const QString& database) {
  keepFile_ = file;
  database_ = database;
}

int AnswerLogWriter::writeKept() {
  const int antes = gravadasGuardadas_;
  store(lockWaitMs_);
  return gravadasGuardadas_ - antes;
}

bool AnswerLogWriter::mudaArquivo(int waitMs, const std::function<bool(QList<KeptRun>&)>& muda) {
  // The file's own lock is held only while the file is read and written
  // again: a program whose run ends puts it there at once, even while another
  // one waits on the database to write the runs kept before.
  QLockFile arquivo(keepFile_ + QStringLiteral(".lock"));
  if (!arquivo.tryLock(std::min(waitMs, kEsperaArquivoMs))) return false;
  std::optional<QList<KeptRun>> lidas = leGuardadas(keepFile_);
  if (!lidas) {
    separaDanificado(keepFile_);
    lidas = QList<KeptRun>();
  }
  return muda(*lidas) && gravaArquivo(keepFile_, *lidas);
}

bool AnswerLogWriter::gravaGuardadas(int waitMs, Motivo& motivo) {
  if (keepFile_.isEmpty() || !QFileInfo::exists(keepFile_)) {
    minhas_.clear();
    outras_ = 0;
    return true;
  }
  // One program at a time writes the kept runs: between reading a run from
  // the file and taking it out, its row is committed by this one only. That
  // holds the writing's lock, not the file's, for as long as the database
  // makes it wait.
  QLockFile trava(keepFile_ + QStringLiteral(".gravando.lock"));
  const QString ocupado =
      QStringLiteral("as respostas guardadas neste computador estão sendo gravadas por outro programa");
  if (!trava.tryLock(std::min(waitMs, kEsperaArquivoMs))) {
    motivo = {ocupado, ocupado};
    motivo.outroGrava = true;
    return false;
  }
  // Read as it is now (it is replaced whole, never seen half written); runs
  // that other programs put there meanwhile are taken by the next pass. A
  // file that cannot be read is set aside, under the file's lock.
  bool ok = true;
  for (int passo = 0; ok && passo < 8; ++passo) {
    const std::optional<QList<KeptRun>> lidas = leGuardadas(keepFile_);
    if (!lidas) mudaArquivo(waitMs, [](QList<KeptRun>&) { return true; });
    QList<KeptRun> lista = lidas.value_or(QList<KeptRun>());
    lista.removeIf([&](const KeptRun& k) { return !mesmoBanco(k.banco, database_); });
    if (lista.isEmpty()) {
      // None of this database left at the last read: what others put there
      // after it is theirs to write, or the next try's.
      minhas_.clear();
      outras_ = 0;
      return true;
    }
    for (KeptRun& k : lista) {
      if (gravaGuardada(k, waitMs, motivo) == Guardada::Falhou) {
        ok = false;
        break;
      }
      const QString id = k.id;
      ++gravadasGuardadas_;
      // A file that cannot be written now still names the run's row: the next
      // try finds it written.
      if (!mudaArquivo(waitMs, [&](QList<KeptRun>& noArquivo) {
            noArquivo.removeIf([&](const KeptRun& r) { return r.id == id; });
            return true;
          })) {
        motivo = {naoGravado(), naoGravado()};
        ok = false;
        break;
      }
    }
  }
  // What is left, as this program knows it from now on.
  if (!contaGuardadas()) return false;
  if (!ok) return false;
  if (minhas_.isEmpty() && outras_ == 0) return true;
  // Other programs kept runs as fast as this one wrote them: nothing failed,
  // the next try goes on.
  motivo = {ocupado, ocupado};
  motivo.outroGrava = true;
  return false;
}

AnswerLogWriter::Guardada AnswerLogWriter::gravaGuardada(KeptRun& guardada, int waitMs, Motivo& motivo) {
  if (guardada.linha > 0) {
    // A program was committing its row when it last changed the file: the
    // row there under that code, with the run's values, is the run's.
    const KeptRun& k = guardada;
    const auto linha = db::linhas(
        bd_.Source(),
        QStringLiteral(
            "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Data, LG_Resp FROM LG_LogAulas WHERE LG_Cod = ?"),
        {k.linha});
    if (!linha) {
      motivo = {db::faultCause(linha.falha()), db::faultCause(linha.falha())};
      if (db::heldInWal(linha.falha())) motivo.texto = linha.falha().description;
      return Guardada::Falhou;
    }
    if (!linha->empty()) {
      const auto& r = linha->front();
      if (r[0].toLongLong() == k.run.aluno && r[1].toLongLong() == k.run.classe &&
          r[2].toLongLong() == k.run.roteiro &&
          r[3].toString() == db::toStorage(QVariant(k.run.data)).toString() &&
          db::textoDoValor(r[4]) == k.run.respostas)
        return Guardada::Gravada;
    }
  }
  const bool gravou = insere(
      guardada.run,
      [&](qint64 linha) {
        // Named in the file before the commit: killed after it, the run is found written.
        return mudaArquivo(waitMs, [&](QList<KeptRun>& lidas) {
          for (KeptRun& k : lidas)
            if (k.id == guardada.id) {
              k.linha = linha;
              return true;
            }
          return false;
        });
      },
      motivo);
  return gravou ? Guardada::Gravada : Guardada::Falhou;
}

void AnswerLogWriter::guardaFila(int waitMs) {
  if (keepFile_.isEmpty() || database_.trimmed().isEmpty()) return;
  // The folder is made first: the lock file lies beside the runs' file.
  if (!QDir().mkpath(QFileInfo(keepFile_).absolutePath())) return;
  const QString banco = bancoDasGuardadas(database_);
  QList<KeptRun> novas;
  for (const LogRun& r : pending_)
    novas.append({banco, r, QUuid::createUuid().toString(QUuid::WithoutBraces)});
  if (!mudaArquivo(waitMs, [&](QList<KeptRun>& lidas) {
        lidas += novas;
        return true;
      }))
    return;  // kept in memory, tried again
  pending_.clear();
  minhas_ += novas;
  crashPoint("kept-filed");
}

bool AnswerLogWriter::contaGuardadas() {
  // Read without the lock: the file is replaced whole, never seen half written.
  if (keepFile_.isEmpty()) return true;
  const std::optional<QList<KeptRun>> lidas = leGuardadas(keepFile_);
  if (!lidas) return false;
  QSet<QString> ids;
  for (const KeptRun& k : minhas_) ids.insert(k.id);
  minhas_.clear();
  outras_ = 0;
  for (const KeptRun& k : *lidas) {
    if (ids.contains(k.id))
      minhas_.append(k);
    else if (mesmoBanco(k.banco, database_))
      ++outras_;
  }
  return true;
}

QString AnswerLogWriter::closeOut(int waitMs, const QString& program) {
  store(waitMs);
  retryTimer_.stop();
  QStringList partes;
  if (!minhas_.isEmpty())
    partes
        << QStringLiteral(
               "As respostas de %1 execução(ões) de roteiro não puderam ser gravadas no cadastro dos alunos. "
               "Elas ficam guardadas neste computador e serão gravadas quando %2 for aberto de novo.")
               .arg(minhas_.size())
               .arg(program);
  if (!pending_.isEmpty())
    partes << QStringLiteral(
                  "As respostas de %1 execução(ões) de roteiro não puderam ser gravadas no cadastro dos "
                  "alunos e "
                  "se perdem ao fechar %2.")
                  .arg(pending_.size())
                  .arg(program);
  if (partes.isEmpty()) return QString();
  if (!lastCause_.isEmpty()) partes << lastCause_;
  return partes.join(QStringLiteral("\r\n\r\n"));
}

void AnswerLogWriter::failed(const Motivo& motivo) {
  const Motivo m = motivo.isEmpty() ? Motivo{QStringLiteral("o cadastro dos alunos não respondeu"),
                                             QStringLiteral("o cadastro dos alunos não respondeu")}
                                    : motivo;
  lastCause_ = m.causa;
  if (!streak_.isValid()) streak_.start();
  if (!reported_ && streak_.elapsed() >= reportAfterMs_) {
    reported_ = true;
    if (failure_) failure_(m.texto);
  }
  retryTimer_.start(retryMs_);
}

}  // namespace tavelo
