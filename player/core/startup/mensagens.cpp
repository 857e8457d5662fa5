// The player's start-up and its side of the message traffic: the dispatcher of
// the start-up window and the reports to the hub.
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

#include "common/lesson/formato_aula.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "player/core/answers/respostas.h"
#include "player/core/command_line.h"
#include "player/core/player_core.h"

namespace tavelo::player {

void PlayerCore::Form_Load(const QString& linhaComando) {
  if (linhaComando.toUpper().contains(QLatin1String("/HOOK:"))) {
    n_.Com_Gancho = true;
    n_.Linha_Comando = linhaComando;
    janelas_->hookStartWindow([this](qint32 wParam, quint32 code, const QString& text) {
      // The hub's send waits for this answer: what the work has to say in a
      // box comes once the hub has it.
      const HandlerGate::PeerWaits hub(gate_);
      return TrataWM_COPYDATA(wParam, code, text);
    });
  }
  janelas_->hideStartWindow();
  // Asking the system for its audio outputs takes longer than the rest of the
  // start: it runs once the window is published, and before any lesson starts.
  QTimer::singleShot(0, &vida_, [this] { checkSoundCard(); });
}

void PlayerCore::checkSoundCard() {
  if (soundChecked_) return;
  soundChecked_ = true;
  n_.Placa_Som = n_.Configuracao.VerificarPlacaSom();
}

qint32 PlayerCore::startWindowHandle() const { return janelas_->startWindowHandle(); }

bool PlayerCore::reportToHub(quint32 codigo, const QString& texto) {
  return hub_.send(startWindowHandle(), codigo, texto);
}

bool PlayerCore::reportLesson(quint32 codigo) {
  // The answers count as reported while the hub has the report: a road out
  // of the lesson taken meanwhile (the hub's end, inside this send) does not
  // send them twice. A hub that did not take it leaves them the lesson's.
  const QString antes = std::exchange(reportedAnswers_, n_.Respostas);
  const QString extraAntes = std::exchange(reportedExtra_, n_.Resultado_Extra);
  const bool tomado = reportToHub(codigo, Monta_Resultado());
  if (!tomado) {
    reportedAnswers_ = antes;
    reportedExtra_ = extraAntes;
  }
  return tomado;
}

void PlayerCore::reportBeforeLeaving(quint32 codigo) {
  // A hub that died hears nothing more.
  if (ModKestal::hubLost()) return;
  reportUnreported(codigo);
}

void PlayerCore::hubCloses(qint32 de, bool conta) {
  if (ended_) return;
  const qint32 dono = hub_.window();
  if (!conta && (de == 0 || de != dono)) return;
  // The end the transport gives for a hub that is gone comes from that hub,
  // which hears nothing more; the lesson's hub, when another one, still gets
  // the answers (a lesson of no known hub sends them nowhere then).
  if (ModKestal::hubLost() && (dono == 0 || dono == de)) return;
  reportUnreported();
}

void PlayerCore::reportUnreported(quint32 codigo) {
  if (detached_) return;
  // The activity's final result counts as much as a new answer, even in a
  // lesson without one (a path walked with no question).
  if (n_.Respostas.isEmpty() && n_.Resultado_Extra.isEmpty()) return;
  if (n_.Respostas == reportedAnswers_ && n_.Resultado_Extra == reportedExtra_) return;
  reportLesson(codigo);
}

AuthoringWork* PlayerCore::loadedAuthoring() const {
  if (!formas_ || n_.Atividade_Carregada.isEmpty()) return nullptr;
  FormaAtividade* forma = formas_->formForLoadedKind(n_.Atividade_Carregada);
  return forma ? janelas_->authoringOf(*forma) : nullptr;
}

bool PlayerCore::screenMayGo() {
  AuthoringWork* tela = loadedAuthoring();
  if (!tela || !tela->holdsAuthorsWork()) return true;
  // The question of the editors' own end button, on every road out of the screen.
  const int resposta =
      MsgBox(QStringLiteral("Deseja gravar as alterações antes de sair?"), vbYesNoCancel + vbInformation);
  if (resposta == vbYes) return tela->saveEdits();
  if (resposta == vbNo) {
    tela->giveUpEdits();
    return true;
  }
  return false;
}

void PlayerCore::receiveLesson(const QString& texto, const LessonTicket& aula) {
  if (!hub_.comesOut(aula)) return;
  AuthoringWork* tela = loadedAuthoring();
  if (!tela || !tela->holdsAuthorsWork()) return startLesson(texto, aula);
  // Over an author's edited screen the lesson waits for his answer, asked
  // once the hub has its answer: a save then reaches a hub that is free to
  // store it. What the hubs send meanwhile waits behind it.
  ++lessonsAwaitingAuthor_;
  gate_.afterAnswer([this, texto, aula] {
    --lessonsAwaitingAuthor_;
    // An end of this lesson's hub that came before or during the question,
    // or that hub gone meanwhile, lets the lesson go unseen (the author's
    // answer still holds for his edits); that end is then judged against the
    // author's screen, which it ends, or leaves once its hub is gone, when
    // that screen is its hub's.
    const auto hubGoes = [this, aula] {
      if (ended_ || detached_) return true;
      if (!hub_.behindEnd(aula)) return !hub_.comesOut(aula);
      hub_.drops(aula);
      return true;
    };
    if (hubGoes()) return;
    const bool vai = screenMayGo();
    // A save whose author kept what another save stored settles his work as
    // a save does: the lesson goes on.
    const bool guardada = std::exchange(keptStored_, false);
    if (hubGoes()) return;
    if (vai || guardada) return startLesson(texto, aula);
    // The author kept his screen: the hub hears that its lesson was not
    // taken, so that its walk goes on from the lesson shown.
    hub_.notTaken(aula, startWindowHandle());
  });
}

void PlayerCore::startLesson(const QString& texto, const LessonTicket& aula) {
  // The lesson shown goes: its answers are reported (to its own hub) before
  // the next starts, and its activity goes with it, so that nothing the pupil
  // does to it while the next one starts is taken as the new lesson's.
  reportBeforeLeaving();
  hub_.shows(aula);
  Descarrega_Atividade();
  checkSoundCard();
  // The reward row is the pupil's work in this lesson: a hub gives a lesson
  // out to start it (for a pupil, a run of a script), never to go on with
  // one, so every lesson it sends starts with an empty row, the same text
  // again too. Only the player's own restarts (F2, a mode, the next step)
  // keep it. A players' file sets both counts anyway.
  n_.Recompensas1 = 0;
  n_.Recompensas2 = 0;
  const qsizetype ta = texto.indexOf(QLatin1String("<TA>"));
  n_.Tipo_Atividade = ta < 0 ? QString() : texto.mid(ta + 4);
  QString licao = ta < 0 ? texto : texto.left(ta);
  const lesson::ReadReport lido = aula_.Le_TextoAula(licao);
  if (!lido.accepted) {
    // A text the reader cannot take leaves no lesson to play: the panel is
    // shown and the hub hears that the player is ready, as for a text naming
    // no kind.
    aula_ = lesson::Aula();
    n_.Tipo_Atividade.clear();
  }
  aula_.Pecas_Iniciais = aula_.Pecas;
  {
    const QScopedValueRollback<bool> naoMostrada(lessonUnseen_, true);
    Inicia_Aula();
  }
  // The pupil and the teacher hear why no activity shows.
  if (!lido.accepted)
    MsgBox(QStringLiteral("A aula recebida não pôde ser lida: o seu texto está incompleto ou danificado."),
           vbExclamation, QStringLiteral("Ruvo"));
}

void PlayerCore::adoptStoredLesson(const QString& texto) {
  const qsizetype ta = texto.indexOf(QLatin1String("<TA>"));
  QString licao = ta < 0 ? texto : texto.left(ta);
  lesson::Aula guardada;
  if (!guardada.Le_TextoAula(licao).accepted) return;
  aula_ = std::move(guardada);
  aula_.Pecas_Iniciais = aula_.Pecas;
}

void PlayerCore::pupilChanged() {
  // From the hub's ask on, the lesson shown is the new pupil's (or class's):
  // her row starts empty. A feedback under way ends first, with the reward it
  // gives; a lesson that went meanwhile takes its row along. The lesson goes
  // on where it is, so the form is not told (memory would start its round of
  // models again, as it does when the operator clears the row).
  gate_.deliver(
      MSG_HISTORICO,
      [this, licao = lessonMark()] {
        if (lessonMark() == licao && !ended_) {
          n_.Recompensas1 = 0;
          n_.Recompensas2 = 0;
          janelas_->clearRewardRow(1);
          janelas_->clearRewardRow(2);
        }
        return true;
      },
      [] { return true; });
}

void PlayerCore::endPlayer() {
  // The hub is closing: the answers given since the last report are its last.
  reportBeforeLeaving();
  if (keepsAuthorsWork()) return;
  janelas_->unhook();
  Interrompe_Aula();
  n_.Com_Gancho = false;
  ended_ = true;
  // The chooser goes with the player; a print preview stays until it is closed.
  if (LessonChooser* escolha = chooser(false)) escolha->closeChooser();
  endWindows();
}

bool PlayerCore::keepsAuthorsWork() {
  if (detached_) return false;
  const AuthoringWork* autoria = loadedAuthoring();
  if (!autoria || !autoria->holdsAuthorsWork()) return false;
  // No lesson may replace the author's screen now: no hub finds the window,
  // so the next hub starts a player of its own, and takes the author's save
  // (whose answer still reaches this window).
  janelas_->hideFromHubs();
  n_.Com_Gancho = false;
  detached_ = true;
  // Said once the end has returned: a hub that closes waits for its answer.
  QTimer::singleShot(0, &vida_, [] { MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos); });
  return true;
}

void PlayerCore::finishDetached() {
  detached_ = false;
  ended_ = true;
  if (LessonChooser* escolha = chooser(false)) escolha->closeChooser();
  endWindows();
}

void PlayerCore::fimDaSessao() {
  if (!ended_) {
    if (!detached_ && !screenMayGo()) return;
    // Before anything of the lesson stops: the hub files them as the lesson's.
    reportBeforeLeaving(MSG_ENCERRA);
    janelas_->unhook();
    Interrompe_Aula();
    n_.Com_Gancho = false;
    ended_ = true;
    detached_ = false;
    if (LessonChooser* escolha = chooser(false)) escolha->closeChooser();
  }
  lastTryOfMarks(QString(), [this] { janelas_->endPlayer(true); });
}

void PlayerCore::endWindows() {
  lastTryOfMarks(QString(), [this] { janelas_->endPlayer(); });
}

void PlayerCore::lastTryOfMarks(const QString& manter, std::function<void()> depois) {
  const QStringList perdidos = marcas_.lastTry(manter);
  if (perdidos.isEmpty()) {
    if (depois) depois();
    return;
  }
  // Said once the handler has returned: a hub that closes, or names the next
  // marks file, waits for its answer. The program ends after the box.
  QTimer::singleShot(0, &vida_, [perdidos, depois = std::move(depois)] {
    MsgBox(marksNotWrittenMessage(perdidos), vbExclamation, QStringLiteral("Ruvo"));
    if (depois) depois();
  });
}

bool PlayerCore::TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text) {
  // The manager answers a save whose author kept what another save stored
  // with that lesson, inside its answer: it takes the edits' place once the
  // save returns, whatever else waits.
  if (code == MSG_TEXTO_AULA && savingEditing_ != 0 && lesson::Reabre_Edicao(text, savingEditing_)) {
    reopened_ = text;
    return true;
  }
  // Kept for its author after its hub went, the player takes nothing more.
  if (detached_) return false;
  switch (code) {
    case MSG_TEXTO_AULA: {
      // A lesson that an end waiting would end unseen is refused; another
      // hub's is not behind that end, which it leaves without effect.
      if (hub_.lessonBehindEnd(wParam)) return false;
      // Taken from its arrival on, also while it waits: an end that comes
      // meanwhile is judged by it (the player shows it next).
      const LessonTicket aula = hub_.accepts(wParam);
      const bool tomada = gate_.deliver(
          code,
          [this, code, texto = text, aula] {
            handleMessage(code, texto, aula);
            return true;
          },
          [this, code] { return answerWhenQueued(code); });
      if (!tomada) hub_.drops(aula);
      return tomada;
    }
    case MSG_ENCERRA: {
      if (const LessonTicket fim = hub_.endArrives(wParam); fim.n != 0) {
        // Judged again when it runs: a lesson of another hub taken meanwhile,
        // or its own hub's lesson given back, leaves it nothing to end.
        const bool tomado = gate_.deliver(
            code,
            [this, code, fim] {
              handleMessage(code, QString(), fim);
              return true;
            },
            [this, code, wParam] { return answerWhenQueued(code, wParam); });
        if (!tomado) hub_.endEnds(fim);
        return tomado;
      }
      // A hub that closes ends only its own lessons: this one shows, or is
      // about to show, another hub's, and goes on with it. When the closing
      // hub's lesson is still on screen, its answers so far go to that hub
      // now, inside its send: it files its own lessons' reports first.
      hubCloses(wParam, false);
      return true;
    }
    case MSG_DADOS_JOGO:
    case MSG_ESCOLHA:
    case MSG_ARQ_MARCAS: break;
    case MSG_HISTORICO:
      // The lesson's hub asks for what the pupil answered since the last
      // report (its pupil or class changes): it goes now, inside the hub's
      // send, whatever the player is doing. Another hub's lesson is not told.
      if (ended_ || endQueued_ || !hub_.isFrom(wParam)) return false;
      reportBeforeLeaving();
      pupilChanged();
      return true;
    default: return true;  // every other code is taken and changes nothing
  }
  return gate_.deliver(
      code,
      [this, code, texto = text] {
        handleMessage(code, texto);
        return true;
      },
      [this, code] { return answerWhenQueued(code); });
}

bool PlayerCore::answerWhenQueued(quint32 code, qint32 de) {
  // A hub that closes does not wait for the end it sent to run behind what
  // the player is doing (a feedback, a box): the answers given so far go to
  // it now, inside its send, while it still takes them. Every end that
  // waits is asked: one that waited before it (another hub's, or a hub's
  // that is gone) has not reported to this one.
  if (code == MSG_ENCERRA) hubCloses(de, true);
  if (code == MSG_TEXTO_AULA) {
    if (ended_) return false;
    ++lessonsQueued_;
  }
  if (code == MSG_ENCERRA) endQueued_ = true;
  return true;
}

void PlayerCore::handleMessage(quint32 code, const QString& texto, const LessonTicket& aula) {
  // The counts of what waits cover only what was queued; a message taken at
  // once finds them at zero and leaves them so.
  if (code == MSG_ENCERRA) endQueued_ = false;
  if (code == MSG_TEXTO_AULA && lessonsQueued_ > 0) --lessonsQueued_;
  // An end (its ticket in aula) that another hub's lesson taken since, or its
  // own hub's lesson given back, left without effect ends nothing.
  if (code == MSG_ENCERRA && !hub_.endEnds(aula)) return;
  // What waited behind the end finds the player gone.
  if (ended_) return;
  switch (code) {
    case MSG_TEXTO_AULA: receiveLesson(texto, aula); break;
    case MSG_ENCERRA: endPlayer(); break;
    case MSG_DADOS_JOGO: Monta_Jogos(texto); break;
    case MSG_ESCOLHA:
      n_.Em_Escolha = true;
      if (LessonChooser* escolha = chooser(true)) {
        QString linhas = texto;
        escolha->TrataWM_ESCOLHA(linhas);
      }
      break;
    case MSG_ARQ_MARCAS:
      // The marks file is the path the manager names, not its " /AM:" item.
      n_.Arq_Marcas = marksFileOf2129(texto);
      n_.Linha_Comando = commandLineAfter2129(n_.Linha_Comando, texto);
      if (!texto.isEmpty()) janelas_->checkMarks();
      n_.Marcando = true;
      // Marks still waiting for another file have had their last lesson there.
      lastTryOfMarks(n_.Arq_Marcas);
      break;
    default: break;
  }
}

LessonChooser* PlayerCore::chooser(bool create) {
  if (!formas_) return nullptr;
  const QString escolha = QStringLiteral("ESCOLHA");
  FormaAtividade* forma = create ? formas_->formForKind(escolha) : formas_->formForLoadedKind(escolha);
  return forma ? janelas_->chooserOf(*forma) : nullptr;
}

void PlayerCore::Monta_Jogos(const QString& texto) {
  const std::optional<GameEntry> jogo = parseGamesReply(texto);
  if (!jogo) return;
  janelas_->setGamesButton(jogo->file, jogo->name, jogo->visible);
}

QString PlayerCore::Monta_Resultado() const {
  return buildResult(
      {n_.Respostas, n_.Resultado_Extra, n_.Recompensas1, n_.Recompensas2, n_.Jogadores, n_.Jogador});
}

void PlayerCore::Envia_Resultado() {
  if (n_.Respostas.isEmpty() || detached_) return;
  reportLesson(MSG_HISTORICO);
}

bool PlayerCore::stopForReport() {
  if (stopReported_ && !detached_) return false;
  // An author's edits leave only by his answer.
  if (!screenMayGo()) return false;
  Interrompe_Aula();
  stopReported_ = true;
  return true;
}

void PlayerCore::Proxima_Aula() {
  if (!stopForReport()) return;
  ++nextLessonRequests_;
  // The hub that ran this lesson is gone: leaving the author's screen ends the player.
  if (detached_) return finishDetached();
  reportLesson(MSG_PROXIMA);
}

void PlayerCore::Aula_Anterior() {
  if (!stopForReport()) return;
  if (detached_) return finishDetached();
  reportLesson(MSG_ANTERIOR);
}

AuthoringContract::Saved PlayerCore::sendEditedLesson(const QString& textoAula) {
  reopened_.reset();
  {
    const QScopedValueRollback<qint64> gravando(savingEditing_, lesson::Edicao_Do_Texto(textoAula));
    if (tavelo::enviaAulaAoGerenciador(startWindowHandle(), textoAula,
                                       [this] { return reopened_.has_value(); }))
      return Saved::Stored;
  }
  if (!reopened_) return Saved::NotStored;
  adoptStoredLesson(*std::exchange(reopened_, std::nullopt));
  // Once the screen's handler has returned, the lesson as stored takes its
  // place; a lesson of the hub's that waited for the save replaces it instead.
  keptStored_ = true;
  const LessonMark marca = lessonMark();
  gate_.afterAnswer([this, marca] {
    if (!std::exchange(keptStored_, false) || ended_ || lessonMark() != marca) return;
    Reinicia_Atividade();
  });
  return Saved::KeptStored;
}

void PlayerCore::Encerra_Sessao() {
  if (!stopForReport()) return;
  // Nobody is there to hear the end of a lesson whose hub went: the author is
  // done (the save went to the hub that came next, or was given up).
  if (detached_) return finishDetached();
  reportLesson(MSG_ENCERRA);
}

void PlayerCore::abortLesson(const QString& motivo) {
  if (aborting_) return;
  aborting_ = true;
  // The lesson that answers the next-lesson report waits until this returns.
  const HandlerGate::EventScope umTrabalho(gate_);
  janelas_->beep();
  MsgBox(QStringLiteral("A atividade \"%1\" foi interrompida por um erro (%2). As respostas foram guardadas.")
             .arg(n_.Tipo_Atividade, motivo),
         vbExclamation, QStringLiteral("Ruvo"));
  Proxima_Aula();
  aborting_ = false;
}

void PlayerCore::Pede_Aula(double codigo) {
  if (codigo == 0) codigo = 2610;
  reportToHub(MSG_EXECUTA_AULA, QString::number(codigo, 'g', 7));
}

}  // namespace tavelo::player
