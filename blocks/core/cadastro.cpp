// The pupils' database: finding (or making) CADASTROS.MDB, the generic class
// and pupil, the register's record sets, a pupil's log and the log row.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "blocks/core/blocks_core.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "common/db/login_check.h"
#include "common/db/transaction.h"
#include "common/schema/schema.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

const QString kLog = QStringLiteral("RSLog");

}  // namespace

void BlocksCore::CopiaCadastro() {
  const UtilTexto& ut = utilTexto();
  const QString origem = cfg_.Config(QStringLiteral("RUVO_CAD")) + QStringLiteral("\\CADASTROS.MDB");
  if (!ut.ExisteArquivo(origem)) return;
  UtilAmbiente& ua = utilAmbiente();
  ua.DefineArquivo(origem);
  if (!ua.ArquivoMarcado()) return;
  const QString w = windowsFolder();
  cfg_.SetaCFG(ut.PoeValor(cfg_.textoConfiguracao(), QStringLiteral("RUVO_CAD"), w, QStringLiteral("="),
                           QStringLiteral("\r\n")));
  const QString destino = w + QStringLiteral("\\CADASTROS.MDB");
  if (!ut.ExisteArquivo(destino) && !ua.CopiaArquivo(origem, destino))
    MsgBox(QStringLiteral("Erro ao copiar o arquivo CADASTROS.MDB para ") + w, vbCritical);
  if (!ua.TiraSomenteLeitura(destino))
    MsgBox(QStringLiteral("Erro ao modificar o atributo de leitura do arquivo CADASTROS.MDB"), vbCritical);
}

bool BlocksCore::abreArquivoCadastro(const QString& caminho, bool mostraErro) {
  // What cannot be written when the program closes is kept on this machine for this database.
  log_.setKeepFile(keptRunsFile(), nativePath(caminho));
  cadastroAberto_ = bd_.Source(caminho, SourceMode::Existing, mostraErro);
  return cadastroAberto_;
}

bool BlocksCore::reabreCadastro(QString& motivo) {
  if (cadastroAberto_) return true;
  // The register not found at the start (its share not mounted yet) is looked
  // for again at each try of the answers, quietly: the writer says why not.
  const QString cad = cfg_.Config(QStringLiteral("RUVO_CAD"));
  const QString proprio = cad + QStringLiteral("\\Cadastros.mdb");
  const QString doSistema = windowsFolder() + QStringLiteral("\\Cadastros.mdb");
  const UtilTexto& ut = utilTexto();
  if (!cad.trimmed().isEmpty() && ut.ExisteArquivo(proprio)) {
    abreArquivoCadastro(proprio, false);
  } else if (ut.ExisteArquivo(doSistema)) {
    abreArquivoCadastro(doSistema, false);
  } else {
    motivo = QStringLiteral("o cadastro dos alunos não foi encontrado em %1")
                 .arg(QDir::toNativeSeparators(nativePath(cad.trimmed().isEmpty() ? doSistema : proprio)));
    return false;
  }
  if (!cadastroAberto_) return false;
  LeLogAluno();
  return true;
}

void BlocksCore::AbreCadastro() {
  const UtilTexto& ut = utilTexto();
  const QString cad = cfg_.Config(QStringLiteral("RUVO_CAD"));
  const QString proprio = cad + QStringLiteral("\\Cadastros.mdb");
  const QString doSistema = windowsFolder() + QStringLiteral("\\Cadastros.mdb");
  // Found nowhere (its folder away, as a share not there yet), the runs of
  // this session are still kept on this machine, for the database the
  // configuration names: the first program of the machine that opens it writes them.
  if (!cad.trimmed().isEmpty()) log_.setKeepFile(keptRunsFile(), nativePath(proprio));
  bool aberto = false;
  if (ut.ExisteArquivo(proprio)) {
    aberto = abreArquivoCadastro(proprio);
  } else if (ut.ExisteArquivo(doSistema)) {
    aberto = abreArquivoCadastro(doSistema);
  }
  // Never made here: a register that is not found (a share not mounted leaves
  // its folder empty) is one that cannot be reached; the runs are kept, and
  // each try of the answers looks for it again (reabreCadastro).
  if (!aberto) {
    // A database another program holds in WAL was said as such: it was found.
    if (!db::heldInWal(bd_.FalhaDaConexao()))
      MsgBox(QStringLiteral("Arquivo de Cadastros dos alunos não foi localizado"), vbInformation, cad);
    return;
  }
  // The answers this machine kept when a program could not write them go in now.
  log_.writeKept();
  // A read that fails at start-up has said why; the steps after it do not
  // run, and each list is read again where it is used (the register and the
  // login read theirs when they open).
  if (!CriaGenericos()) return;
  if (!st_.NomeClasse.isEmpty() && st_.CodClasse == 0) {
    // The first class whose name starts with the one given, letter case
    // ignored as people type it; the name is only ever compared, never put into SQL.
    const auto classes =
        db::linhas(bd_.Source(), QStringLiteral("SELECT CL_Cod, CL_Nome FROM CL_Classes ORDER BY CL_Cod"));
    if (!classes) {
      // Not read is not "not registered": said as it is.
      MsgBox(db::mensagemDeLeitura(classes.falha()), vbInformation, QStringLiteral("AbreBDAlunos"));
      return;
    }
    for (const auto& c : *classes) {
      if (c[1].toString().startsWith(st_.NomeClasse, Qt::CaseInsensitive)) {
        st_.CodClasse = c[0].toInt();
        break;
      }
    }
    if (st_.CodClasse == 0) {
      // No such class: said so, and the run goes on with the pupils of every class.
      MsgBox(QStringLiteral("A classe \"") + st_.NomeClasse + QStringLiteral("\" não está cadastrada."),
             vbInformation, QStringLiteral("AbreBDAlunos"));
    }
  }
  const QString alunos = QStringLiteral(
      "SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome, CLxAL.CL_Cod, CL_Classes.CL_Nome FROM CL_Classes INNER JOIN "
      "(AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = CLxAL.AL_Cod) ON CL_Classes.CL_Cod = CLxAL.CL_Cod");
  const bool abertos = st_.CodClasse == 0
                           ? bd_.Records_Set(alunos, QStringLiteral("RSAluno"), QString(), 1, 3, 1)
                           : bd_.openWithParameters(alunos + QStringLiteral(" WHERE (((CLxAL.CL_Cod) = ?))"),
                                                    QStringLiteral("RSAluno"), {st_.CodClasse}, 1, 3, 1);
  if (abertos) CarregaListas();
}

bool BlocksCore::CriaGenericos() {
  const QString classes = QStringLiteral("rsClasses"), alunos = QStringLiteral("rsAlunos"),
                ligacoes = QStringLiteral("rsClxAl");
  // A set that does not open has shown its message: a table not read is
  // never taken for one without its generic row (nor is the row added again).
  if (!bd_.Records_Set(QStringLiteral("Select * From CL_Classes"), classes, QString(), 1, 3, 3) ||
      !bd_.Records_Set(QStringLiteral("Select * From AL_Alunos"), alunos, QString(), 1, 3, 3) ||
      !bd_.Records_Set(QStringLiteral("Select * From CLxAL"), ligacoes, QString(), 1, 3, 3))
    return false;
  // False when the set could not be read again after the row went in: the
  // register is then not taken as read (the set has said why).
  auto adiciona = [this](const QString& alias, const QList<std::pair<QString, QVariant>>& campos) {
    bool gravado = false;
    db::Fault falha;
    {
      bd_.RegistroAdiciona(alias);
      db::Transaction t(bd_);
      for (const auto& [campo, valor] : campos) bd_.RegistroTroca(campo, valor, alias, 0, true);
      gravado = t.began() && bd_.RegistroAtualiza(alias, false) && t.commit();
      if (!gravado) bd_.CancelaAdicao(alias);
      falha = t.falha();
    }  // not committed: rolled back here
    // Read again to show the row; a read that fails is tried once more and
    // said when that fails too.
    const bool lido = bd_.ReAtualizaRecordSet(alias, false) || bd_.Reabre(alias, true);
    if (!gravado)
      MsgBox(db::mensagemDeGravacao(
                 QStringLiteral("O registro genérico de %1 não pôde ser gravado no cadastro dos alunos.")
                     .arg(alias),
                 falha),
             vbInformation, QStringLiteral("AbreBDAlunos"));
    return lido;
  };
  const QString generica = QStringLiteral("Genérica");
  if (bd_.findEqual(QStringLiteral("CL_Cod"), 9999, classes, 0, false).isEmpty() &&
      // The generic class takes the master word; only its hash is ever stored.
      !adiciona(
          classes,
          {{"CL_Cod", 9999}, {"CL_Prof", generica}, {"CL_Nome", generica}, {"CL_Senha", masterWordHash()}}))
    return false;
  if (bd_.findEqual(QStringLiteral("AL_Cod"), 9999, alunos, 0, false).isEmpty() &&
      !adiciona(alunos, {{"AL_Cod", 9999}, {"AL_Nome", QStringLiteral("Genérico")}}))
    return false;
  if (bd_.findEqual(QStringLiteral("AL_Cod"), 9999, ligacoes, 0, false).isEmpty() &&
      !adiciona(ligacoes, {{"AL_Cod", 9999}, {"CL_Cod", 9999}, {"CLxAL_DataIngr", Clock::now()}}))
    return false;
  return true;
}

void BlocksCore::CarregaListas() {
  // A list that does not open has shown its message; the register and the
  // login read theirs afresh when they open.
  if (!bd_.Records_Set(QStringLiteral("Select AL_Cod,AL_Nome from AL_Alunos order by AL_Nome"),
                       QStringLiteral("RsAlunos"), QString(), 1, 3, 3))
    return;
  if (!bd_.Records_Set(QStringLiteral("SELECT *  FROM CL_Classes ORDER BY CL_Nome"),
                       QStringLiteral("RsClasses"), QString(), 1, 3, 3))
    return;
}

void BlocksCore::LeLogAluno() {
  if (st_.CodAluno == 0 || !cadastroAberto_) return;
  // Opened at the end of a run too: a set that does not open now is only
  // logged (no box in the middle of a pupil's run), left refusing, and opened
  // at the next run (GravaLog); no answer waits on it (the writer has its own).
  if (!bd_.openWithParameters(QStringLiteral("SELECT * FROM LG_LogAulas where LG_Aluno=? and LG_Classe=? "
                                             "order by LG_Data DESC"),
                              kLog, {st_.CodAluno, st_.CodClasse}, 1, 3, 1, false))
    return;
}

void BlocksCore::preparaLog() {
  log_.setOpenerWithCause([this](QString& motivo) { return reabreCadastro(motivo); });
  // The register's record set follows what was written. A retry may store
  // from the event loop: a failed read is logged, never a box, and leaves the
  // set refusing until the next run of the pupil opens it again (GravaLog).
  log_.setWrittenSink([this] {
    if (bd_.ExisteAlias(kLog) && !bd_.ReAtualizaRecordSet(kLog, false))
      bd_.Log(kLog + QStringLiteral(" não pôde ser lido de novo depois da gravação"));
  });
  log_.setReportAfter(0);
  // A retry from the event loop is a handler like any other.
  log_.setRetryRunner([this](std::function<void()> retry) { gate_.run(std::move(retry)); });
  // A notice, not a box: the runs wait in the writer, and the pupil and the
  // other programs' messages go on while it is up.
  // It comes once the work that wrote has returned: a lesson program whose
  // report ended the run has its answer first.
  log_.setFailureSink([this](const QString& motivo) {
    QTimer::singleShot(0, &log_, [motivo] {
      MsgAviso(QStringLiteral(
                   "As respostas do roteiro não puderam ser gravadas no cadastro dos alunos. Elas ficam "
                   "guardadas e serão gravadas assim que for possível.\r\n\r\nMotivo: %1")
                   .arg(motivo),
               vbExclamation);
    });
  });
}

void BlocksCore::fechaLog() {
  // The running script's answers go to the writer as its run; what cannot be
  // written now is said once, by the closing box below.
  log_.setFailureSink({});
  if (!st_.RespostasRoteiro.isEmpty()) GravaLog();
  // What still cannot be written is kept on this machine for the next start.
  if (const QString aviso = log_.closeOut(db::kBusyTimeoutMs, QStringLiteral("o programa")); !aviso.isEmpty())
    MsgBox(aviso, vbExclamation);
}

void BlocksCore::GravaLog() {
  // Collected answers belong to the script that was running when they were
  // given, even one without a code (they are then not written, never filed
  // under another script); a text put there without being collected is the
  // current one's.
  if (!bd_.ExisteAlias(kLog)) LeLogAluno();
  respostas_.write();
}

}  // namespace tavelo::blocks
