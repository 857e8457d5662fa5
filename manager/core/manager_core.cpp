#include "manager/core/manager_core.h"

#include <QTimer>

#include "common/db/engine.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "common/util/window_registry.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/estrutura_aula.h"

namespace tavelo::manager {

ManagerCore::ManagerCore(Progress* progress)
    : cfg_(Tavelo_Ruvo::Options::forManager()),
      texts_(aulas_, st_),
      database_(aulas_, cadastro_, st_, cfg_, progress ? *progress : noProgress_),
      log_(cadastro_, st_, [this](QString* motivo) { return database_.AbreCadastro(motivo); }),
      eletro_(st_, cfg_),
      runner_(aulas_, st_, cfg_, texts_, log_, eletro_, avisos_, gate_),
      tree_(aulas_, cfg_),
      selection_(aulas_, st_, cfg_, runner_, avisos_),
      history_(aulas_, st_, tree_, selection_),
      choice_(aulas_, st_, cfg_, texts_, avisos_, gate_),
      save_(aulas_) {
  // Boxes and dialogs of the manager hold this gate while they are open.
  HandlerGate::setProgram(&gate_);
  database_.setCadastroOpened([this] { log_.LeLogAluno(); });
  database_.setCatalogueOpened([this] {
    // A selection that cannot be read now is read again by the first list.
    if (const db::Fault f = selection_.SelecionaRoteiros(st_.CursoAtual, QString()))
      aulas_.Log(QStringLiteral("RSTudo será lido de novo quando for preciso: ") + f.description);
  });
  selection_.setSelectedSink([this] { replyToRunner(MSG_ROTEIROS_SELECIONADOS, QString()); });
  runner_.setFatalSink([this](const QString& message) {
    MsgBox(message, vbCritical | vbOKOnly);
    fatal_ = true;
    if (fatalRequest_) fatalRequest_();
  });
  log_.writer().setRetryRunner([this](std::function<void()> retry) { gate_.run(std::move(retry)); });
  // A notice, not a box: the runs wait in the writer, and the walk and the
  // other programs' messages go on while it is up.
  // It comes once the work that wrote has returned: a lesson program whose
  // report ended the run has its answer first.
  log_.writer().setFailureSink([this](const QString& motivo) {
    QTimer::singleShot(0, &log_.writer(), [motivo] {
      MsgAviso(QStringLiteral(
                   "As respostas dos alunos ainda não foram gravadas no cadastro dos alunos. Elas ficam "
                   "guardadas e serão gravadas assim que for possível.\r\n\r\nMotivo: %1")
                   .arg(motivo),
               vbExclamation);
    });
  });
}

ManagerCore::~ManagerCore() = default;

CommandOptions ManagerCore::LeParametros(const QString& line) {
  st_.SemRoteiro = true;
  const CommandOptions o = manager::LeParametros(line);
  if (o.cfgGiven) cfg_.Init(o.cfg, QStringLiteral("\\CADASTROS.MDB"));
  if (o.rotGiven) {
    st_.RoteiroAtual = o.rot;
    st_.SemRoteiro = false;
  }
  if (o.cursoGiven) st_.CursoAtual = o.curso;
  if (o.aluGiven) {
    st_.AlunoAtual = st_.AlunoInformado = o.alu;
    st_.AlunoDado = true;
  }
  if (o.classeGiven) st_.ClasseAtual = st_.ClasseInformada = o.classe;
  if (o.video) st_.ModoVideo = true;
  if (!o.cfgGiven) {
    const QString drive = utilTexto().Antes(utilAmbiente().UnidadeCD(5), QString(QChar(0)));
    if (drive.isEmpty())
      MsgBox(QStringLiteral("O programa não está conseguindo ler o CD-ROM !!!"), vbCritical | vbOKOnly);
    else
      cfg_.Init(drive, QStringLiteral("\\CADASTROS.MDB"));
  }
  // What cannot be written when the manager closes is kept on this machine
  // for the pupils' database of this configuration.
  const QString cadastro = cfg_.Config(QStringLiteral("RUVO_CAD"));
  if (!cadastro.trimmed().isEmpty())
    log_.writer().setKeepFile(keptRunsFile(), nativePath(LessonDatabase::caminhoBanco(
                                                  cadastro, QStringLiteral("\\Cadastros.mdb"))));
  // EEG and authoring modes are set before the script of ROT runs, so that its
  // run is recorded and its programs start in authoring too.
  if (o.elGiven) eletro_.Configura(o.el);
  if (o.edita) st_.ModoMT = true;
  return o;
}

void ManagerCore::LeCursoCfg() {
  const UtilTexto& ut = utilTexto();
  const QString a = cfg_.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\tavelo.cfg");
  const QString b = utilAmbiente().PastaSistema() + QStringLiteral("\\tavelo.cfg");
  QString t;
  if (ut.ExisteArquivo(a))
    t = ut.LeArquivo(a);
  else if (ut.ExisteArquivo(b))
    t = ut.LeArquivo(b);
  else
    return;
  // The number as read, neither rounded nor bounded: 0.4 is a course, 0 is none.
  if (leadingNumber(t) > 0) st_.CursoAtual = t;
}

void ManagerCore::afterLoad(const CommandOptions& options) {
  // The answers this machine kept when a program could not write them, for
  // this pupils' database, are written now (they stay kept until they are).
  log_.writer().writeKept();
  // The pupil given on the command line stays: the answers of the script it
  // started belong to that pupil.
  st_.ModoMT = options.edita || options.mount;
  if (options.mount) {
    // The lessons are read again at the first pick when they cannot be now.
    if (!choice_.AbreAulasEscolha()) aulas_.Log(QStringLiteral("RSRotAuEscolha será lido de novo"));
    const auto roteiros = choice_.ListaRoteirosEscolha();
    // An empty list would tell the player there are no choice lessons.
    if (!roteiros)
      avisos_.avisaLeitura(roteiros.falha());
    else
      choice_.IniciaEscolha(QStringLiteral("(ROTS)") + *roteiros);
  }
}

void ManagerCore::replyToRunner(quint32 code, const QString& texto) {
  const qint32 runner = utilAmbiente().AchaJanela(caption::LessonRunnerPrefix, 0);
  if (runner != 0) ModKestal::SendCopyData(runner, st_.hWndKestal, code, texto);
}

void ManagerCore::replyToRunner(quint32 code, const db::Lido<QString>& texto) {
  if (!texto) {
    avisos_.avisaLeitura(texto.falha());
    // Answered all the same, so that the runner tells each reply's request:
    // this one's rows could not be read.
    replyToRunner(code, RespostaSemLeitura);
    return;
  }
  replyToRunner(code, *texto);
}

bool ManagerCore::iniciaAula(quint32 code) { return code == MSG_EXECUTA_AULA || code == MSG_EXECUTA_ROTEIRO; }

bool ManagerCore::handles(quint32 code) {
  switch (code) {
    case MSG_EXECUTA_AULA:
    case MSG_EXECUTA_ROTEIRO:
    case MSG_FECHA:
    case MSG_PROXIMA:
    case MSG_ANTERIOR:
    case MSG_ENCERRA:
    case MSG_ALUNO:
    case MSG_CLASSE:
    case MSG_PEDE_AULA:
    case MSG_DADOS_JOGO:
    case MSG_LISTA_DISCIPLINAS:
    case MSG_LISTA_PROJETOS:
    case MSG_LISTA_TOPICOS:
    case MSG_LISTA_TEMAS:
    case MSG_LISTA_NIVEIS:
    case MSG_LISTA_DISC_ROTEIRO:
    case MSG_LISTA_ROTEIROS:
    case MSG_SELECIONA_ROTEIROS:
    case MSG_AULAS_ROTEIRO:
    case MSG_HISTORICO:
    case MSG_HISTORICO_ZUDUDO:
    case MSG_LISTA_CURSOS:
    case MSG_NOMES_DISCIPLINAS:
    case MSG_ROTEIROS_DISCIPLINA:
    case MSG_MANUAIS_JOGOS:
    case MSG_ESCOLHA:
    case MSG_GRAVA_AULA:
    case MSG_AULA_NAO_TOMADA: return true;
    default: return false;
  }
}

bool ManagerCore::TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& texto) {
  // Once the databases have closed nothing is taken, and the sender is told so;
  // while the manager closes nothing starts in a program the close ends.
  if (closed_ || !handles(code) || (closing_ && iniciaAula(code))) return false;
  // A report answers the lesson the player showed when it came, and is that
  // lesson's pupil's, however late it is handled.
  const ReportTag tag = log_.chega(code, wParam);
  // Whose word a pupil or a script start is, as it came: its window may be
  // gone by the time it is handled.
  const Voz voz = vozDe(code, wParam);
  return gate_.deliver(
      code, [this, wParam, code, texto, tag, voz] { return handle(wParam, code, texto, tag, voz); },
      // Behind another handler (its transport wait, a box it shows): a lesson
      // sent back is stored now or refused, never stored later on a promise,
      // since its author closes the editing on true. Every other message is
      // certain to be handled: even a closing handles what it took first.
      [code] { return code != MSG_GRAVA_AULA; });
}

Voz ManagerCore::vozDe(quint32 code, qint32 de) {
  if (code != MSG_ALUNO && code != MSG_CLASSE && code != MSG_EXECUTA_ROTEIRO) return Voz::Professor;
  if (ModKestal::isHub(de)) return Voz::Hub;
  if (windowCaption(de).startsWith(caption::LessonRunnerPrefix)) return Voz::Siltra;
  return Voz::Professor;
}

bool ManagerCore::handle(qint32 wParam, quint32 code, const QString& texto, const ReportTag& tag, Voz voz) {
  if (closed_ || (closing_ && iniciaAula(code))) return false;
  // Closing, the walk stands still: a step's answers are filed (the close
  // writes them), and no lesson goes to a program the close ends.
  if (closing_ && (code == MSG_PROXIMA || code == MSG_ANTERIOR)) {
    log_.coleta(texto, tag);
    return true;
  }
  switch (code) {
    case MSG_EXECUTA_AULA: {
      QString t = texto;
      if (t.contains(QStringLiteral("EXEC"))) {
        t = utilTexto().Antes(t, QStringLiteral("EXEC"));
        st_.SemEspera = true;
      }
      runner_.ExecutaAulaAvulsa(numero16(t), QString());
      return true;
    }
    case MSG_EXECUTA_ROTEIRO:
      // A pupil's script, whose run is its starter's (AnswerLog).
      runner_.ExecutaRoteiro(numero32(texto), wParam, voz);
      return true;
    case MSG_FECHA:
      if (closeRequest_) closeRequest_();
      return true;
    case MSG_PROXIMA:
    case MSG_ANTERIOR:
    case MSG_ENCERRA:
      log_.coleta(texto, tag);
      // The player's step from a lesson that another has replaced since (the
      // teacher's choice crossed it) does not move the walk of the new one.
      if (wParam != 0 && wParam == st_.hWndRuvo && log_.substituida(tag.licao)) return true;
      if (code == MSG_PROXIMA) {
        runner_.ProximaAula(st_.Respostas);
        return true;
      }
      if (code == MSG_ANTERIOR) {
        runner_.AulaAnterior(st_.Respostas);
        return true;
      }
      if (st_.EletroLigado) eletro_.FinalizaEletro();
      log_.GravaRespostas(st_.Respostas);
      runner_.endRun();
      return true;
    case MSG_ALUNO:
      if (texto.isEmpty()) {
        // A lesson runner that chose nobody asks whom the manager has: it
        // changes nobody, and shows them.
        replyToRunner(MSG_ALUNO, QString::number(st_.AlunoAtual));
        replyToRunner(MSG_CLASSE, QString::number(st_.ClasseAtual));
        return true;
      }
      // Which run it changes, from now on, is the answer log's one rule
      // (answers given so far are the pupil's who gave them).
      log_.informaAluno(wParam, voz, numero32(texto), [this] { return pedeRespostasAoPlayer(); });
      log_.LeLogAluno();
      return true;
    case MSG_CLASSE:
      log_.informaClasse(wParam, voz, numero32(texto), [this] { return pedeRespostasAoPlayer(); });
      return true;
    case MSG_PEDE_AULA: lessonEditorReply(numero32(texto)); return true;
    case MSG_DADOS_JOGO:
      // The player's ready message counts where it comes (AnswerLog).
      gameReply();
      return true;
    case MSG_LISTA_DISCIPLINAS:
      // Without the catalogue (a start with a script code) there is no list:
      // the runner asks again.
      if (temCatalogo(aulas_))
        replyToRunner(code, tree_.ListaDisciplinas(texto));
      else
        replyToRunner(code, RespostaSemLeitura);
      return true;
    case MSG_LISTA_PROJETOS:
    case MSG_LISTA_TOPICOS:
    case MSG_LISTA_TEMAS:
    case MSG_LISTA_NIVEIS:
    case MSG_LISTA_DISC_ROTEIRO:
    case MSG_LISTA_ROTEIROS: replyToRunner(code, tree_.lista(code, texto)); return true;
    case MSG_SELECIONA_ROTEIROS: {
      const UtilTexto& ut = utilTexto();
      const QString verbo = ut.PegaCampos(texto, 2, QStringLiteral("\t"), 1);
      // A selection that cannot be read changes nothing, and the runner that
      // waits for its answer is told so.
      if (const db::Fault f =
              selection_.SelecionaRoteiros(ut.PegaCampos(texto, 1, QStringLiteral("\t"), 1), verbo)) {
        avisos_.avisaLeitura(f);
        if (selecaoRespondida(verbo)) replyToRunner(MSG_ROTEIROS_SELECIONADOS, RespostaSemLeitura);
      }
      return true;
    }
    case MSG_AULAS_ROTEIRO: replyToRunner(code, selection_.AulasRoteiroMidia(texto)); return true;
    case MSG_HISTORICO:
      // The player's result at a restart holds the lesson's answers so far:
      // they are the pupil's, even should the lesson's end never come.
      if (wParam != 0 && wParam == st_.hWndRuvo) {
        log_.coleta(texto, tag);
        return true;
      }
      // Only the runner asks for a history. Anything else is a lesson
      // program's result (a player this manager did not start reports to it
      // too): no request of the runner's, it gets no reply.
      if (wParam == 0 || wParam != utilAmbiente().AchaJanela(caption::LessonRunnerPrefix, 0)) return true;
      replyToRunner(code, history_.CompletaHistorico(texto));
      return true;
    case MSG_HISTORICO_ZUDUDO: replyToRunner(code, history_.CompletaHistorico(texto)); return true;
    case MSG_LISTA_CURSOS: replyToRunner(code, history_.ListaCursos()); return true;
    case MSG_NOMES_DISCIPLINAS: replyToRunner(code, history_.NomesDisciplinas()); return true;
    case MSG_ROTEIROS_DISCIPLINA: {
      // Each run's row names its script: a long period's reply can outgrow a
      // message many times over its request, and goes in parts that each travel.
      // A report that could not be read sends none of its runs, only the end
      // that says so: the runner shows that sheet as not wholly answered.
      const auto reply = history_.RoteirosDisciplina(texto);
      if (!reply) {
        avisos_.avisaLeitura(reply.falha());
        replyToRunner(code, FimPlanilhaSemLeitura);
        return true;
      }
      for (const QString& parte : HistoryLists::partesRoteirosDisciplina(*reply))
        if (!parte.isEmpty()) replyToRunner(code, parte);
      // An empty text ends the reply: the runner, which may have asked again
      // meanwhile, tells by it where the parts of the next request begin.
      replyToRunner(code, QString());
      return true;
    }
    case MSG_MANUAIS_JOGOS: replyToRunner(code, selection_.ListaManuaisJogos()); return true;
    case MSG_ESCOLHA: choice_.TrataEscolha(texto); return true;
    case MSG_GRAVA_AULA: {
      // The save's answer is its sender's: false when the lesson was not stored.
      const Gravacao g = save_.GravaTexto(texto);
      if (g.resultado == Gravacao::Reabrir && g.code > 0) reabre(wParam, g);
      return g.resultado == Gravacao::Gravada;
    }
    case MSG_AULA_NAO_TOMADA:
      // A lesson program kept its author's work instead of the lesson it was
      // sent: the walk goes on from the lesson it shows.
      if (wParam != 0) runner_.retomaCaminhada(log_.aulaNaoTomada(wParam));
      return true;
    default: return false;
  }
}

void ManagerCore::reabre(qint32 de, const Gravacao& g) {
  // The lesson editor's author gets it back in the lesson editor, as its
  // usual reply, once it has its answer.
  const qint32 editor = utilAmbiente().AchaJanela(caption::LessonEditor, 2);
  if (editor != 0 && de == editor) {
    gate_.afterAnswer([this, g] { lessonEditorReply(g.code, g.edicao); });
    return;
  }
  // The lesson program that sent the save gets the lesson as stored inside
  // its answer, so that it knows, as the answer comes, that its author's
  // work is settled: it shows that lesson in place of his edits.
  if (de == 0) return;
  const auto texto = runner_.TextoReaberto(g.code, g.edicao != 0 ? g.edicao : lesson::EdicaoSemRevisao);
  if (!texto) {
    avisos_.avisa(MensagemAulaNaoLida(g.code, texto.falha()));
    return;
  }
  if (const qsizetype tamanho = TamanhoAlemDaMensagem(*texto)) {
    const auto aula = runner_.leAulaParaLancar(g.code);
    avisos_.avisa(MensagemAulaGrandeDemais(g.code, aula ? aula->nome : QString(), tamanho));
    return;
  }
  ModKestal::SendCopyData(de, st_.hWndKestal, MSG_TEXTO_AULA, *texto);
}

bool ManagerCore::pedeRespostasAoPlayer() {
  // Only the player reports answers. It reports inside this send what its
  // pupil answered since its last report; a player that shows another hub's
  // lesson does not take it.
  if (st_.hWndRuvo <= 0) return false;
  HandlerGate::Takes resultado(gate_, {MSG_HISTORICO});
  return ModKestal::SendCopyData(st_.hWndRuvo, st_.hWndKestal, MSG_HISTORICO, QString());
}

void ManagerCore::gameReply() {
  const QString jogos = QStringLiteral("rsJogos");
  // The games read again when their last read failed; the program's game
  // then waits for the next lesson rather than get another game's data.
  if (!aulas_.ExisteAlias(jogos) && !database_.AbreJogos()) {
    avisos_.avisaLeitura(aulas_.FalhaDeLeitura(jogos));
    return;
  }
  QString reply;
  if (!st_.JogosSemArquivo) {
    aulas_.findEqual(QStringLiteral("JG_Cod"), runner_.jogoDaAula(), jogos);
    if (aulas_.FimDeArquivo(jogos)) return;
    const QString arquivo = aulas_.Campo(QStringLiteral("JG_Arquivo"), jogos).toString();
    if (arquivo.isEmpty()) return;
    reply = QString::number(st_.RoteiroAtual) + QLatin1Char('#') + arquivo + QLatin1Char(';') +
            aulas_.Campo(QStringLiteral("JG_Nome"), jogos).toString() + QLatin1Char(';') +
            aulas_.Campo(QStringLiteral("JG_Descricao"), jogos).toString();
  } else {
    reply = QString::number(st_.RoteiroAtual) + QStringLiteral("# ;") +
            aulas_.Campo(QStringLiteral("JG_Nome"), jogos).toString() + QLatin1Char(';') +
            aulas_.Campo(QStringLiteral("JG_Descricao"), jogos).toString();
  }
  ModKestal::SendCopyData(st_.hWndAtual, st_.hWndKestal, MSG_DADOS_JOGO, reply);
}

void ManagerCore::lessonEditorReply(qint32 code, qint64 reabre) {
  const qint32 editor = utilAmbiente().AchaJanela(caption::LessonEditor, 2);
  const auto reply = texts_.LeTextoEdicao(code, reabre);
  // A lesson read only in part would come back from the editor and delete what was not read.
  if (!reply) {
    avisos_.avisa(MensagemAulaNaoLida(code, reply.falha()));
    return;
  }
  // Nor is a lesson sent that the message cannot carry whole: the teacher hears why.
  if (const qsizetype tamanho = TamanhoAlemDaMensagem(*reply)) {
    const auto aula = runner_.leAulaParaLancar(code);
    avisos_.avisa(MensagemAulaGrandeDemais(code, aula ? aula->nome : QString(), tamanho));
    return;
  }
  ModKestal::SendCopyData(editor, st_.hWndKestal, MSG_PEDE_AULA, *reply);
}

void ManagerCore::FecharKestal(std::function<void()> depois) {
  if (closing_) return;
  closing_ = true;
  // Like any handler: after the one running, if one is.
  gate_.run([this, depois = std::move(depois)] { fecha(depois); });
}

void ManagerCore::fecha(const std::function<void()>& depois) {
  if (st_.hWndRuvo >= 1) ModKestal::SendCopyData(st_.hWndRuvo, st_.hWndKestal, MSG_ENCERRA, QString());
  for (qint32 h : {st_.hWndVudero, st_.hWndCalc, st_.hWndFrel, st_.hWndDesenho})
    if (h > 0) ModKestal::SendCopyData(h, st_.hWndKestal, MSG_ENCERRA, QString());
  // What the programs sent while they closed is handled before the databases
  // close, behind this handler.
  gate_.run([this, depois] { fechaBancos(depois); });
}

void ManagerCore::fechaBancos(const std::function<void()>& depois) {
  // A message sent to the manager while its close's sends waited, but not read
  // there (the player's last report crossing the end the close sent it), is
  // read now: it is queued behind this handler like any other.
  ModKestal::serveArrived();
  // Every message taken so far was answered true: each is handled before the
  // databases close, and so is whatever those bring in turn.
  if (gate_.queued() > 0) {
    gate_.run([this, depois] { fechaBancos(depois); });
    return;
  }
  // From here on messages are refused: their senders keep what they sent.
  closed_ = true;
  // A script left in the middle keeps its pupil's answers, as when another starts.
  runner_.leaveScript();
  // The answers not written yet get their last chance, waiting for another
  // program's lock as long as any write of the suite does.
  // What still cannot be written is kept on this machine for the next start, and said once.
  if (const QString aviso =
          log_.writer().closeOut(db::kBusyTimeoutMs, QStringLiteral("o Gerenciador de Roteiros"));
      !aviso.isEmpty())
    MsgBox(aviso, vbExclamation);
  // The list of recordings gets its last chance too; what it cannot add is said.
  if (const QString aviso = eletro_.encerra(); !aviso.isEmpty()) MsgBox(aviso, vbExclamation);
  // A database that cannot close now (a write still pending) closes with the program.
  if (aulas_.isConnected() && !aulas_.Fechar()) aulas_.Log(QStringLiteral("RUVO.MDB não se fechou"));
  if (cadastro_.isConnected() && !cadastro_.Fechar())
    cadastro_.Log(QStringLiteral("Cadastros não se fechou"));
  if (depois) depois();
}

QString ManagerCore::LeCodRot() {
  const UtilTexto& ut = utilTexto();
  const QString p = utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\sCodRot.txt");
  if (ut.ExisteArquivo(p)) return ut.LeArquivo(p);
  if (ut.ExisteArquivo(QStringLiteral("C:\\sCodRot.txt")))
    return ut.LeArquivo(QStringLiteral("C:\\sCodRot.txt"));
  return QString();
}

void ManagerCore::GravaCodRot(const QString& codigo) {
  const QString p = utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\sCodRot.txt");
  UtilAmbiente& ua = utilAmbiente();
  ua.DefineArquivo(p);
  if (ua.ArquivoMarcado())
    MsgBox(QStringLiteral("Retire a atributo de somente leitura do arquivo ") + p, vbOKOnly);
  utilTexto().GravaArquivo(p, codigo);
}

}  // namespace tavelo::manager
