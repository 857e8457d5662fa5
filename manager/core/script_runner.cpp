#include "manager/core/script_runner.h"

#include <QTimer>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/db/recordset.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/handler_gate.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "common/util/window_wait.h"
#include "manager/core/answer_log.h"
#include "manager/core/avisos.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"
#include "manager/core/eletro.h"
#include "manager/core/launch_table.h"
#include "manager/core/lesson_text.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

const QString kCursor = QStringLiteral("ROxAU");

// A lesson with its kind and the kind's program; a lesson, kind or scheme
// that is missing leaves its fields null.
const QString kAulaParaLancar = QStringLiteral(
    "SELECT AU_Aulas.TA_Cod, AU_Aulas.AU_Nome, AU_Aulas.JG_Cod, TA_TiposAula.TA_Nome, "
    "EX_EsquemasExecucao.EX_Nome, EX_EsquemasExecucao.EX_Programa FROM AU_Aulas "
    "LEFT JOIN TA_TiposAula ON TA_TiposAula.TA_Cod = AU_Aulas.TA_Cod "
    "LEFT JOIN EX_EsquemasExecucao ON EX_EsquemasExecucao.EX_Cod = TA_TiposAula.EX_Cod "
    "WHERE AU_Aulas.AU_Cod = ?");

void place(qint32 h, Placement p) {
  if (h <= 0) return;
  if (p == Placement::TopMost)
    utilAmbiente().JanelaNoTopo(h, true);
  else
    utilAmbiente().TrazJanela(h);
}

}  // namespace

ScriptRunner::ScriptRunner(BD& aulas, ManagerState& state, Tavelo_Ruvo& cfg, LessonTextBuilder& texts,
                           AnswerLog& log, Eletro& eletro, Avisos& avisos, HandlerGate& gate)
    : bd_(aulas),
      st_(state),
      cfg_(cfg),
      texts_(texts),
      log_(log),
      eletro_(eletro),
      avisos_(avisos),
      gate_(gate) {}

db::Fault ScriptRunner::releRoteiros() {
  // The cursor read at start is read again only when that read failed: a
  // walk under way keeps its place.
  const auto cursor = conjunto(bd_, kCursor);
  return cursor ? db::Fault{} : cursor.falha();
}

void ScriptRunner::ExecutaRoteiro(qint32 codigo, qint32 de, Voz voz, bool autoria) {
  ++walk_;
  leaveScript();
  iniciaRoteiro(codigo, de, voz, autoria, walk_);
}

void ScriptRunner::iniciaRoteiro(qint32 codigo, qint32 de, Voz voz, bool autoria, int walk) {
  // A pupil's script is never run in authoring, whatever the teacher
  // assembled before ("Montar"): its lessons are hers to play.
  st_.ModoMT = autoria;
  // A start that its reads refused is tried again, said once, until the
  // database answers or the walk moves otherwise (another start, the close).
  const auto tentaDeNovo = [this, codigo, de, voz, autoria, walk] {
    QTimer::singleShot(stepRetryMs_, &waits_, [this, codigo, de, voz, autoria, walk] {
      gate_.run([this, codigo, de, voz, autoria, walk] {
        if (walk != walk_) return;
        const Avisos::Calado calado(avisos_);
        iniciaRoteiro(codigo, de, voz, autoria, walk);
      });
    });
  };
  // What the start reads is read before anything of the run is written: a
  // read that fails starts nothing, says so, and never passes for a script
  // that is not there.
  QString nome;
  if (st_.EletroLigado) {
    const auto roteiros = conjunto(bd_, QStringLiteral("RSRot"));
    if (!roteiros) {
      avisos_.avisaLeitura(roteiros.falha());
      tentaDeNovo();
      return;
    }
    if (*roteiros)
      nome = bd_.findEqual(QStringLiteral("RO_Cod"), codigo, QStringLiteral("RSRot"),
                           QStringLiteral("RO_Nome"), false);
  }
  if (const db::Fault f = releRoteiros()) {
    avisos_.avisaLeitura(f);
    tentaDeNovo();
    return;
  }
  st_.RoteiroAtual = codigo;
  // A run of its own, under its starter's pupil: a late report of the run
  // before makes a row of that run.
  log_.novaExecucao(true, de, voz);
  st_.OpcaoMarcas.clear();
  if (st_.EletroLigado) {
    // A recording left without an end (a script left by previous, or for
    // another) ends first, so that the next one does not take its marks file.
    if (st_.GravacaoAberta) eletro_.FinalizaEletro();
    // The recording starts before the script is looked for: a script that is
    // not found still has its files.
    if (!eletro_.IniciaEletro(eletro_.NomeGravacao(), QStringLiteral("DDD"))) {
      if (fatal_) fatal_(eletro_.mensagemPastaAusente());
      return;
    }
    bool criado = true;
    const QString marcas = eletro_.NovoArquivoMarcas(&criado);
    st_.OpcaoMarcas = QStringLiteral(" /AM:") + marcas;
    // Its first line cannot wait for the lesson programs' marks: it is said now.
    if (!criado) avisos_.avisa(Eletro::mensagemMarcasNaoCriadas(marcas));
    eletro_.AnotaRoteiro(nome);
  }
  // The lesson list of the main form leaves the cursor filtered on its script;
  // every script is looked for in the whole set.
  bd_.Filtro(QString(), kCursor);
  bd_.findEqual(QStringLiteral("RO_Cod"), codigo, kCursor);
  if (bd_.FimDeArquivo(kCursor)) {
    if (status_) status_(QStringLiteral("Roteiro nao encontrado !!!"));
    // Nothing runs: the run is over at once.
    endRun();
    return;
  }
  st_.AulaAtual = numero16(bd_.Campo(QStringLiteral("AU_Cod"), kCursor).toString());
  if (!ExecutaAula(st_.AulaAtual, st_.OpcaoMarcas)) retryLesson(walk_);
}

void ScriptRunner::retryLesson(int walk) {
  // The run has begun: only its first lesson, not read, waits for the database.
  QTimer::singleShot(stepRetryMs_, &waits_, [this, walk] {
    gate_.run([this, walk] {
      if (walk != walk_) return;
      const Avisos::Calado calado(avisos_);
      if (!ExecutaAula(st_.AulaAtual, st_.OpcaoMarcas)) retryLesson(walk);
    });
  });
}

void ScriptRunner::leaveScript() {
  ++walk_;
  // A script left without an end (another script started, a new code typed,
  // a script that was not found) keeps its pupil's answers: they are logged
  // under it before the next script starts with none.
  if (!st_.Respostas.isEmpty()) log_.GravaRespostas(st_.Respostas);
}

void ScriptRunner::ProximaAula(const QString& respostas) { step(true, respostas); }

void ScriptRunner::AulaAnterior(const QString& respostas) { step(false, respostas); }

void ScriptRunner::step(bool forward, const QString& respostas) {
  const int walk = ++walk_;
  // A cursor whose read at start failed is read as it was then, or the
  // pupil's move waits, said, for the database to answer.
  if (const db::Fault f = releRoteiros()) {
    avisos_.avisaLeitura(f);
    retryStep(forward, walk);
    return;
  }
  if (bd_.FimDeArquivo(kCursor) || bd_.ComecoDeArquivo(kCursor)) {
    if (forward && st_.EletroLigado) eletro_.FinalizaEletro();
    return;
  }
  forward ? bd_.MoveProximoRegistro(kCursor) : bd_.MoveRegistroAnterior(kCursor);
  const bool outside = bd_.FimDeArquivo(kCursor) || bd_.ComecoDeArquivo(kCursor);
  if (!outside && numero32(bd_.Campo(QStringLiteral("RO_Cod"), kCursor).toString()) == st_.RoteiroAtual) {
    const qint16 onde = st_.AulaAtual;
    st_.AulaAtual = numero16(bd_.Campo(QStringLiteral("AU_Cod"), kCursor).toString());
    if (!ExecutaAula(st_.AulaAtual, st_.OpcaoMarcas)) {
      // Not read, not sent: the walk stays on the lesson the pupil left.
      forward ? bd_.MoveRegistroAnterior(kCursor) : bd_.MoveProximoRegistro(kCursor);
      st_.AulaAtual = onde;
      retryStep(forward, walk);
    }
    return;
  }
  // Past the script's last (or first) lesson: the cursor goes back onto it,
  // nothing is sent to the lesson program and the run is logged. Only the
  // end past the last lesson ends the recording.
  if (forward && st_.EletroLigado) eletro_.FinalizaEletro();
  forward ? bd_.MoveRegistroAnterior(kCursor) : bd_.MoveProximoRegistro(kCursor);
  log_.GravaRespostas(respostas);
  endRun();
}

void ScriptRunner::retryStep(bool forward, int walk) {
  // The player that asked for the step takes no other until a lesson comes:
  // the step is the manager's to take again, once the database answers.
  QTimer::singleShot(stepRetryMs_, &waits_, [this, forward, walk] {
    gate_.run([this, forward, walk] {
      if (walk != walk_) return;
      // The failure was told the first time.
      const Avisos::Calado calado(avisos_);
      step(forward, st_.Respostas);
    });
  });
}

void ScriptRunner::endRun() {
  ended_ = true;
  if (end_) end_();
}

db::Lido<AulaParaLancar> ScriptRunner::leAulaParaLancar(qint32 lesson) {
  const auto lidas = db::linhas(bd_.Source(), kAulaParaLancar, {lesson});
  if (!lidas) return lidas.falha();
  AulaParaLancar a;
  if (lidas->empty()) return a;
  const auto& r = lidas->front();
  a.achada = true;
  a.ta = db::textoDoValor(r[0]);
  a.nome = db::textoDoValor(r[1]);
  a.jogo = numero32(db::textoDoValor(r[2]));
  a.tipo = db::textoDoValor(r[3]).toUpper();
  a.esquema = db::textoDoValor(r[4]);
  a.programa = db::textoDoValor(r[5]);
  return a;
}

QString ScriptRunner::NomeTipoAula(qint32 lesson) {
  const auto a = leAulaParaLancar(lesson);
  return a ? a->tipo : QString();
}

db::Lido<QString> ScriptRunner::TextoReaberto(qint32 lesson, qint64 edicao) {
  const auto aula = leAulaParaLancar(lesson);
  if (!aula) return aula.falha();
  const auto texto = texts_.LeTextoEdicao(lesson, edicao);
  if (!texto) return texto.falha();
  const LaunchRow* row = launchRow(aula->esquema);
  if (row && row->exNome == QLatin1String("Ruvo")) return *texto + QStringLiteral("<TA>") + aula->tipo;
  return *texto;
}

ScriptRunner::Posicao ScriptRunner::posicaoAtual() {
  Posicao p{st_.RoteiroAtual, st_.AulaAtual, st_.ModoMT, st_.OpcaoMarcas, ended_};
  if (db::RecordSet* rs = bd_.GetRecordSet(kCursor)) {
    p.marcador = rs->bookmark();
    p.leitura = rs->version();
    const int roteiro = rs->fieldIndex(QStringLiteral("RO_Cod"));
    p.soDoRoteiro = rs->recordCount() > 0;
    for (int r = 0; r < rs->recordCount() && p.soDoRoteiro; ++r)
      p.soDoRoteiro = numero32(db::textoDoValor(rs->valueAt(r, roteiro))) == st_.RoteiroAtual;
  }
  return p;
}

void ScriptRunner::retomaCaminhada(int licao) {
  const auto it = posicoes_.find(licao);
  if (it != posicoes_.end()) retoma(it->second);
}

void ScriptRunner::retoma(const Posicao& p) {
  // Nothing that the refused lesson's walk left pending goes on.
  ++walk_;
  ++launchSerial_;
  pending_ = false;
  st_.RoteiroAtual = p.roteiro;
  st_.AulaAtual = p.aula;
  st_.ModoMT = p.modoMT;
  st_.OpcaoMarcas = p.opcaoMarcas;
  ended_ = p.terminada;
  db::RecordSet* rs = bd_.GetRecordSet(kCursor);
  if (!rs) return;
  if (p.soDoRoteiro)
    filtraIguais(bd_, kCursor, {{QStringLiteral("RO_Cod"), p.roteiro}});
  else
    bd_.Filtro(QString(), kCursor);
  // The same row, or (the cursor read again since) the lesson's row in its script.
  if (p.marcador != 0 && rs->version() == p.leitura && !rs->setBookmark(p.marcador)) return;
  bd_.findEqual(QStringLiteral("RO_Cod"), p.roteiro, kCursor);
  const int aula = rs->fieldIndex(QStringLiteral("AU_Cod"));
  const int roteiro = rs->fieldIndex(QStringLiteral("RO_Cod"));
  for (int r = rs->position(); r >= 0 && r < rs->recordCount(); ++r) {
    if (numero32(db::textoDoValor(rs->valueAt(r, roteiro))) != p.roteiro) break;
    if (numero16(db::textoDoValor(rs->valueAt(r, aula))) == p.aula) {
      (void)rs->setPosition(r);
      return;
    }
  }
}

void ScriptRunner::ExecutaAulaAvulsa(qint16 lesson, const QString& extra) {
  ++walk_;
  log_.novaExecucao(false);
  ExecutaAula(lesson, extra);
}

bool ScriptRunner::ExecutaAula(qint16 lesson, const QString& extra) {
  ended_ = false;
  const auto lida = leAulaParaLancar(lesson);
  if (!lida) {
    // Never a launch that silently does nothing: the lesson waits for a read.
    avisos_.avisa(MensagemAulaNaoLida(lesson, lida.falha()));
    return false;
  }
  const AulaParaLancar& aula = *lida;
  if (aula.achada) jogoDaAula_ = aula.jogo;
  if (aula.ta.isEmpty()) return true;
  st_.AulaAtual = lesson;
  if (aula.programa.isEmpty()) return true;
  const QString command = lessonCommand(aula.programa, cfg_.Config(QStringLiteral("RUVO_EXE")),
                                        cfg_.caminhoArquivo(), st_.ModoMT, st_.ModoVideo);

  if (const LaunchRow* row = launchRow(aula.esquema))
    return launchProgram(*row, command, aula, lesson, extra);
  if (aula.esquema == QLatin1String("HTML")) return launchHtml();
  MsgAviso(QStringLiteral("Tipo de execução de aula desconhecido!"), vbOKOnly);
  return true;
}

bool ScriptRunner::launchProgram(const LaunchRow& row, const QString& command, const AulaParaLancar& aula,
                                 qint16 lesson, const QString& extra) {
  const bool isPlayer = row.exNome == QLatin1String("Ruvo");
  // This launch replaces any still waiting for its window, even when its own
  // lesson cannot be sent: the walk has moved on to it.
  const int serial = ++launchSerial_;
  pending_ = false;
  // The message is built now, for the lesson and modes of this moment.
  QString text;
  if (row.exNome == QLatin1String("Zudozir")) {
    text = QString::number(lesson) + QStringLiteral(" /al:") + QString::number(st_.AlunoAtual) +
           QLatin1Char(' ') + extra;
  } else {
    const auto lido = texts_.LeTextoAula(st_.AulaAtual);
    if (!lido) {
      // A text without its rows is never sent.
      avisos_.avisa(MensagemAulaNaoLida(lesson, lido.falha()));
      return false;
    }
    text = *lido;
    if (isPlayer) text += QStringLiteral("<TA>") + aula.tipo;
  }

  return lanca(row, command, lesson, aula.nome, text, extra, serial, st_.ModoMT);
}

bool ScriptRunner::lanca(const LaunchRow& row, const QString& command, qint16 lesson, const QString& nome,
                         const QString& text, const QString& extra, int serial, bool autoria) {
  qint32 h = utilAmbiente().AchaJanela(row.caption, 2);
  // A window come from a program started for authoring, before its wait has
  // seen it, is authoring's too.
  if (h != 0 && autoriaChegando(row.caption)) registraAutoria(row.caption, h);
  qint32 vaiEmbora = 0;
  if (h != 0 && !autoria && autoria_.count(h) != 0) {
    // A program running for authoring is not given a pupil's lesson: it
    // ends as at its hub's end (an author's unsaved work kept on his screen,
    // out of the hubs' reach) and the program is started anew for her.
    autoria_.erase(h);
    ModKestal::SendCopyData(h, st_.hWndKestal, MSG_ENCERRA, QString());
    vaiEmbora = h;
    h = 0;
  }
  if (h != 0) {
    deliver(row, h, true, lesson, nome, text, extra);
    return true;
  }
  if (autoriaChegando(row.caption)) {
    // A program of this caption started for authoring has not shown its
    // window yet: no second one is started beside it. Its window is awaited
    // and the launch decided again (a pupil's ends it and starts the program
    // anew for her; an author's takes it).
    pending_ = true;
    waitForWindow(
        row.caption, 2, windowWaitMs_, &waits_,
        [this, serial, rowPtr = &row, command, lesson, nome, text, extra, autoria](qint32 found) {
          gate_.run([this, serial, rowPtr, command, lesson, nome, text, extra, autoria, found] {
            if (serial != launchSerial_) return;
            pending_ = false;
            if (found != 0)
              registraAutoria(rowPtr->caption, found);
            else
              autoriaChegando_.erase(rowPtr->caption);  // it never came: none is awaited any more
            lanca(*rowPtr, command, lesson, nome, text, extra, serial, autoria);
          });
        },
        vaiEmbora);
    return true;
  }
  return iniciaPrograma(row, command, lesson, nome, text, extra, serial, vaiEmbora, autoria);
}

bool ScriptRunner::autoriaChegando(const QString& caption) const {
  const auto it = autoriaChegando_.find(caption);
  return it != autoriaChegando_.end() && it->second > 0;
}

void ScriptRunner::registraAutoria(const QString& caption, qint32 h) {
  // Each window counts once, whichever wait sees it first.
  if (autoria_.insert(h).second) umaAutoriaAMenos(caption);
}

void ScriptRunner::umaAutoriaAMenos(const QString& caption) {
  if (const auto it = autoriaChegando_.find(caption); it != autoriaChegando_.end() && --it->second <= 0)
    autoriaChegando_.erase(it);
}

bool ScriptRunner::iniciaPrograma(const LaunchRow& row, const QString& command, qint16 lesson,
                                  const QString& nome, const QString& text, const QString& extra, int serial,
                                  qint32 vaiEmbora, bool autoria) {
  ProgramCall call = parseProgramCall(programCommand(row, command, st_.AlunoAtual, extra));
  // Our own executable of that program, whatever the stored text names.
  call.program = parseProgramCall(row.executable + QStringLiteral(".exe")).program;
  if (!programRunner().run(call)) {
    // Nothing will publish a window: no wait, the message at once.
    MsgAviso(Mensagem_Programa_Ausente(utilTexto().NomeDoArquivo(call.program)), vbOKOnly + vbInformation);
    return true;
  }
  pending_ = true;
  if (autoria) ++autoriaChegando_[row.caption];
  waitForWindow(
      row.caption, 2, windowWaitMs_, &waits_,
      [this, serial, rowPtr = &row, lesson, nome, text, extra, autoria](qint32 found) {
        gate_.run([this, serial, rowPtr, lesson, nome, text, extra, found, autoria] {
          // A window started for authoring is known as such even when the
          // walk has moved on: it is never given a pupil's lesson.
          if (autoria) {
            if (found != 0)
              registraAutoria(rowPtr->caption, found);
            else
              umaAutoriaAMenos(rowPtr->caption);
          }
          if (serial != launchSerial_) return;
          pending_ = false;
          deliver(*rowPtr, found, false, lesson, nome, text, extra);
        });
      },
      vaiEmbora);
  return true;
}

void ScriptRunner::deliver(const LaunchRow& row, qint32 h, bool wasThere, qint16 lesson, const QString& nome,
                           const QString& text, const QString& extra) {
  const bool isPlayer = row.exNome == QLatin1String("Ruvo");
  // The player found running gets this recording's marks file first: the
  // window just found, not the one kept from an earlier launch.
  if (isPlayer && wasThere && st_.EletroLigado)
    ModKestal::SendCopyData(h, st_.hWndKestal, MSG_ARQ_MARCAS, extra);
  if (row.exNome == QLatin1String("Calculadora") && wasThere && st_.ModoMT)
    h = utilAmbiente().AchaJanela(row.caption, 2);
  st_.*row.handle = h;
  if (st_.ModoMT && h != 0) autoria_.insert(h);
  place(h, row.placement);
  if (isPlayer) place(utilAmbiente().AchaJanela(QStringLiteral("RUVO"), 2), Placement::Top);
  st_.hWndAtual = h;
  if (h == 0) {
    // The program started but its window never came: the lesson cannot reach it.
    MsgAviso(MsgProblemaComunicacao, vbInformation, TituloGanchos);
    return;
  }
  if (const qsizetype size = TamanhoAlemDaMensagem(text)) {
    // The transport refuses such a text: say which lesson, so that it can be made smaller.
    MsgAviso(MensagemAulaGrandeDemais(lesson, nome, size), vbExclamation);
    return;
  }
  // The program asks for its game data (2123) before it answers the lesson.
  HandlerGate::Takes dadosDoJogo(gate_, {MSG_DADOS_JOGO});
  // The program's reports answer this lesson once it says it is ready with
  // it; until then they are the lesson's it shows, whenever they come.
  // Where the walk goes on from should the program not take a later lesson.
  const int licao = log_.enviandoAula(h);
  posicoes_[licao] = posicaoAtual();
  while (posicoes_.size() > 16) posicoes_.erase(posicoes_.begin());
  if (!ModKestal::SendCopyData(h, st_.hWndKestal, MSG_TEXTO_AULA, text)) log_.aulaRecusada(licao);
}

bool ScriptRunner::launchHtml() {
  ++launchSerial_;
  pending_ = false;
  const UtilTexto& ut = utilTexto();
  const auto lido = texts_.LeTextoAula(st_.AulaAtual);
  if (!lido) {
    avisos_.avisa(MensagemAulaNaoLida(st_.AulaAtual, lido.falha()));
    return false;
  }
  const QString& texto = *lido;
  const QString doc = lesson::Campo_Primeira_Peca(texto, lesson::campo_peca::Texto);
  const QString sistema = utilAmbiente().PastaSistema();
  if (!ut.ExisteArquivo(sistema + QStringLiteral("\\Tavelo2001\\Arqs\\") + doc)) return true;
  for (qint32 h : {st_.hWndRuvo, st_.hWndCalc, st_.hWndFrel, st_.hWndDesenho, st_.hWndVudero})
    if (h > 0) utilAmbiente().JanelaNoTopo(h, false);
  const QString dirTavelo = cfg_.Config(QStringLiteral("DIRTAVELO"));
  const QString path = !dirTavelo.isEmpty() ? dirTavelo + QStringLiteral("\\Arqs\\") + doc
                                            : sistema + QStringLiteral("\\Tavelo2001\\Arqs\\") + doc;
  openDocument(path);
  st_.hWndAtual = 0;
  // The comics viewer that held the walk while it showed the document is not
  // part of this suite: its wait ends at once and the walk moves on. The page
  // adds no answers, but those collected so far go on, so that a script ending
  // here still logs them.
  if (!st_.SemEspera) ProximaAula(st_.Respostas);
  st_.SemEspera = false;
  return true;
}

}  // namespace tavelo::manager
