#pragma once
// PlayerCore: the activity player's core as one object. It owns the core state
// (CoreState), the lesson, the services, the activity forms (through the central
// list of kinds it is given) and its windows (the start-up window, the control
// panel, the remaining-time bar and the print), which the forms make and the
// core reaches through PlayerWindows. The program's main creates one; so does every test, so a
// test starts from a fresh core. The routines keep the names the player's
// modules gave them (Inicia_Aula, Carrega_Atividade, Acerto ...).
//
// The core is an ActivityContract for its forms (activity_contract.h), an
// AuthoringContract for their authoring screens (authoring_contract.h) and a
// ServiceHost for its services (services/service_host.h); everything else
// below is for the program, the panel and the tests.
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/util/handler_gate.h"
#include "common/util/marks_writer.h"
#include "player/core/activity_contract.h"
#include "player/core/authoring_contract.h"
#include "player/core/player_windows.h"
#include "player/core/services/player_services.h"
#include "player/core/state.h"

namespace tavelo::player {

class Ctr;
class C_P_Bar;
class FormaAtividade;
class LessonPrint;

// The activity forms by kind: the core loads and unloads them through this.
class ActivityForms {
 public:
  virtual ~ActivityForms() = default;
  // The form for a kind received after "<TA>" (in capitals), created on first
  // use; null for a kind without a form.
  virtual FormaAtividade* formForKind(const QString& tipoRecebido) = 0;
  // The form whose stored kind string is tipoCarregado; null when none was created.
  virtual FormaAtividade* formForLoadedKind(const QString& tipoCarregado) = 0;
};

class PlayerCore final : public ActivityContract, public AuthoringContract, private ServiceHost {
 public:
  using CriaFormas = std::function<std::unique_ptr<ActivityForms>(ActivityContract&, AuthoringContract&)>;
  explicit PlayerCore(const CriaFormas& criaFormas = {});
  ~PlayerCore() override;
  PlayerCore(const PlayerCore&) = delete;
  PlayerCore& operator=(const PlayerCore&) = delete;

  // ---- Start-up and messages -------------------------------------------------
  // The program's start: the sound card is checked; with "/HOOK:" in the
  // command line the start-up window "Ruvo - Tavelo" is hooked to the
  // dispatcher and the player waits for lessons.
  void Form_Load(const QString& linhaComando);
  // The dispatcher of the start-up window. One handler at a time: a message
  // that arrives while one of the player's handlers runs (a click's work, a
  // timer's, another message's), or while a box is open, is handled after it,
  // in order; one that arrives inside the player's own sends to the hub (the
  // next lesson inside the 2069 that asked for it) waits for the work that
  // sent it to return. The answer is true for what is certain to be done: a
  // lesson that an end already queued will never play is answered false.
  bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text);
  // The player's gate (installed as the program's for the core's lifetime).
  HandlerGate& gate() { return gate_; }
  // The hub ended the player (2071): nothing is taken after it.
  bool ended() const { return ended_; }

  CoreState& coreState() { return n_; }
  const CoreState& coreState() const { return n_; }
  // Next, previous and the end, from the keys or the panel, act on the lesson
  // the pupil sees: none is taken during a feedback, nor while the hub's next
  // lesson is starting and does not show yet (meant for the lesson that
  // went, it would stop the new one, which the hub would never replace).
  bool refusesWalk() const { return n_.Ocupado || lessonUnseen_ || lessonsAwaitingAuthor_ > 0; }
  // Whether the screen the player shows may be left or started again. An
  // authoring screen that holds edits no hub stored asks its author first
  // ("Deseja gravar as alterações antes de sair?"): "Sim" stores them (false
  // when no hub took them: the screen stays), "Não" gives them up, "Cancelar"
  // keeps the screen (false). Every road out of a lesson passes here: the
  // reports of next, previous and the end, a restart, a mode change, the
  // time limit running out, and the hub's next lesson.
  bool screenMayGo();
  // The activity forms by kind (null when the core was made without them).
  ActivityForms* forms() const { return formas_.get(); }
  // The hidden start-up window whose handle goes with the player's reports.
  QWidget* startWindow() const { return janelas_->startWindow(); }
  // The control panel, made on first use and kept for the core's lifetime.
  Ctr& panel() { return janelas_->panel(); }
  bool hasPanel() const { return janelas_->hasPanel(); }
  // The players' remaining-time bar, made on first use.
  C_P_Bar& timeBar() { return janelas_->timeBar(); }
  bool hasTimeBar() const { return janelas_->hasTimeBar(); }

  // ---- Lesson start, activity loading, modes -------------------------------------
  void Inicia_Aula();
  void Carrega_Atividade();
  void Descarrega_Atividade();
  // Starts the activity again; nothing when another lesson or the end waits
  // to replace this one: it is over, and its answers go with its report.
  void Reinicia_Atividade();
  void Monta_Lista_Modos();
  void Prepara_Modos();
  void Aplica_Modo(int submodo);
  void Conclui_Aula();
  void Tempo_Esgotado();
  void Limpa_Recompensas2();
  void Destaca_Jogador();

  // ---- Navigation and the reports to the hub ------------------------------------
  void Proxima_Aula() override;
  void Aula_Anterior();
  void Envia_Resultado();
  QString Monta_Resultado() const;
  void Monta_Jogos(const QString& texto);

  // An error stopped the lesson: the player says so, the lesson is stopped and
  // the answers so far go to the hub with the next-lesson report, as for a
  // lesson its form refused.
  void abortLesson(const QString& motivo);

  // ---- Printing a lesson (print/impressao.h) -----------------------------------------
  // F8 and the panel's print button: the loaded activity's page in the preview.
  void Imprime_Atividade();
  // The screen capture of the CT item (and of every print).
  bool Captura_Tela();
  LessonPrint& lessonPrint() { return janelas_->lessonPrint(); }

  // ---- Feedback actions ------------------------------------------------------------
  // Resolves a sound name of the feedback settings and plays it once.
  void playSoundByName(const QString& nome);
  // Runs one action text of the feedback settings, then stops the sound.
  void Executa_Acoes(const QString& texto);

  // ---- ActivityContract -----------------------------------------------------------
  const ActivityState& state() const override { return n_; }
  const lesson::Aula& Aula() const override { return aula_; }
  // The program and the tests reach the lesson writable; a form sees the contract's const one.
  lesson::Aula& Aula() { return aula_; }
  PlayerServices& services() override { return servicos_; }
  void setOcupado(bool ocupado) override { n_.Ocupado = ocupado; }
  void setResultado_Extra(const QString& texto) override { n_.Resultado_Extra = texto; }
  void setMotivo_Recusa(const QString& motivo) override { motivoRecusa_ = motivo; }
  void setN_Pecas(qint16 n) override { n_.N_Pecas = n; }
  void setSubModo(qint16 subModo) override { n_.SubModo = subModo; }
  void setMax_Reco(qint16 maximo) override { n_.Cfg.Max_Reco = maximo; }
  void setRecompensas1(qint16 conta) override { n_.Recompensas1 = conta; }
  void setTem_Video(bool temVideo) override { n_.Tem_Video = temVideo; }
  void setProxima_Pedida(bool pedida) override { n_.Proxima_Pedida = pedida; }
  void setOpcoes_Modo(const QString& letras) override { n_.Opcoes_Modo = letras; }
  void setHora_Marcada(const QDateTime& hora) override { n_.Hora_Marcada = hora; }

  void Acerto(bool com_som = true) override;
  void Erro() override;
  void Proximo_Passo() override;
  void Tarefa_Cumprida() override;
  void Registra_Acerto() override;
  void Registra_Erro() override;
  void Marca_Tempo() override;
  void Grava_Marca(int codigo, const QString& texto = QString()) override;
  int Sorteia(int n) override { return servicos_.Sorteia(n); }

  void Sempre_Visivel(QWidget* form) override;
  void Teclas_Globais(int& codigo) override;
  void Limita_SubModo(int n) override;
  bool Opcao_Som() const override;
  bool Opcao_Texto() const override;
  void Ajuda() override {}
  void Pede_Aula(double codigo) override;
  void Encerra_Sessao() override;
  void Limpa_Recompensas() override;

  QPoint activityPosition() const override;
  bool panelVisible() const override;
  qint32 startWindowHandle() const override;
  int subModoMaximum() override;
  void showSubModo(int subModo) override;
  void stepSubModo(int passo) override;
  void setLoadedKind(const QString& tipo) override { n_.Atividade_Carregada = tipo; }

  // ---- AuthoringContract -----------------------------------------------------------
  lesson::Aula& authoringLesson() override { return aula_; }
  void setAtividade(qint16 atividade) override { n_.Atividade = atividade; }
  void setModo(qint16 modo) override { n_.Modo = modo; }
  Saved sendEditedLesson(const QString& textoAula) override;
  void showSecondRewardRow() override;

  // ---- Neither forms nor screens call these: the program, the services and the tests do.
  // Stops the lesson without asking the hub for another.
  void Interrompe_Aula() override;
  bool Opcao_Figura() const;

 private:
  friend class CoreAnswerEffects;

  // ---- ServiceHost -------------------------------------------------------------
  lesson::Aula& aula() override { return aula_; }
  qint16 N_Pecas() const override { return n_.N_Pecas; }
  QString Opcoes_Modo() const override { return n_.Opcoes_Modo; }
  QString Dir_Fig() const override { return n_.Dir_Fig; }
  QString Dir_Som() const override { return n_.Dir_Som; }
  void setDir_Som(const QString& pasta) override { n_.Dir_Som = pasta; }
  QString Dir_Exe() const override { return n_.Dir_Exe; }
  QString Path_Figs() const override { return n_.Cfg.Path_Figs; }
  bool Placa_Som() const override { return n_.Placa_Som; }
  bool Tocando() const override { return n_.Tocando; }
  void setTocando(bool tocando) override { n_.Tocando = tocando; }
  bool Marcando() const override { return n_.Marcando; }
  QString Tipo_Atividade() const override { return n_.Tipo_Atividade; }
  QObject* Hwnd_Atividade() const override { return janelas_->activityObject(); }
  int Jogador() const override { return n_.Jogador; }
  QString Lista_Reco(int jogador) const override {
    return jogador == 2 ? n_.Cfg.Lista_Reco2 : n_.Cfg.Lista_Reco;
  }
  QString Lista_Puni() const override { return n_.Cfg.Lista_Puni; }
  bool Anima_Reco() const override { return n_.Cfg.Anima_Reco != 0; }
  QLabel* Imagem_Recompensa(int jogador, int k) override;
  QString Nome_Video(const QString& nome) override { return n_.Configuracao.N_Video(nome); }

  // Line 4 of the players' state file, applied after the feedback settings.
  struct Linha4 {
    qint16 maximo = 0;
    qint16 punicao = 0;
  };
  // Applies the command-line items in order; returns line 4 of an AA file.
  std::optional<Linha4> applyCommandLineItems();
  // Redraws a player's earned rewards on its row.
  void redrawRewards(int jogador);
  // Appends the timed answer record and writes mark 21 or 20.
  void recordAnswer(bool certo);
  // Clears a player's reward row pictures (the count is the rules' business).
  void clearRewardRow(int jogador);
  // The hub's lesson (2060) taken from its hub (the ticket's), which hears
  // everything about it: it waits for the author of an edited screen.
  void receiveLesson(const QString& texto, const LessonTicket& aula);
  // The hub's lesson replaces the one shown.
  void startLesson(const QString& texto, const LessonTicket& aula);
  // The lesson as the manager stored it, which its author kept in place of
  // his edits, becomes the player's lesson (what a restart shows).
  void adoptStoredLesson(const QString& texto);
  // The loaded form's authoring screen; null when none is loaded.
  AuthoringWork* loadedAuthoring() const;
  // What a message does once the gate lets it run (a lesson: with its ticket).
  void handleMessage(quint32 code, const QString& texto, const LessonTicket& aula = {});
  // The answer for a message the gate queued (an end: from window de).
  bool answerWhenQueued(quint32 code, qint32 de = 0);
  // The lesson now: a start or a stop makes it another one.
  struct LessonMark {
    int inicios = 0;
    int paradas = 0;
    bool operator==(const LessonMark&) const = default;
  };
  LessonMark lessonMark() const { return {n_.lessonStarts, lessonStops_}; }
  // The lesson that started last has been stopped (a request for another, the
  // end, its time limit): it takes no answer and sends no further ready message.
  bool lessonStopped() const { return lessonStops_ != stopsAtStart_; }
  // Stops the lesson for a report to the hub (next, previous, end); false when
  // its stop was reported already (a double ">>"): one stop per lesson.
  bool stopForReport();
  // The lesson of that mark still runs, and neither another lesson nor the end
  // waits in the gate to replace it.
  bool lessonGoesOn(const LessonMark& marca) const {
    return lessonMark() == marca && lessonsQueued_ == 0 && lessonsAwaitingAuthor_ == 0 && !endQueued_;
  }
  // The hub is gone while an authoring screen holds the author's work: the
  // work stays, the player says so and stays until the author is done.
  bool keepsAuthorsWork();
  // The author is done with the screen the player kept: the player ends.
  void finishDetached();
  // The lesson chooser (the "ESCOLHA" form), made on first use when create is
  // set; null when the player has none.
  LessonChooser* chooser(bool create);
  void checkSoundCard();
  void endPlayer();

 public:
  // The session ends (the system's end signal, the desktop's quit): the
  // answers the hub of the lesson shown does not have yet go to it with the
  // lesson's end (2071), as the pupil's end key sends them (an author's edits
  // asked about first, as on every road out: kept, the player stays); then
  // the marks get their last try and the program ends, whatever is open.
  void fimDaSessao();

 private:
  // The windows go and the program ends, once the marks still waiting for
  // their file have had their last try; those it cannot write are said first,
  // after the hub's answer (a hub that closes waits for it).
  void endWindows();
  // The marks waiting for every file but manter (all when empty) get their
  // last try; those it cannot write are given up, and said once the running
  // handler has returned; then depois, when given.
  void lastTryOfMarks(const QString& manter, std::function<void()> depois = {});
  // Reports to the hub of the lesson (before any, to the manager, else to the
  // block runner), from the start-up window; true when the hub took it.
  bool reportToHub(quint32 codigo, const QString& texto);
  // The lesson's result (Monta_Resultado) with one of the reports (2069,
  // 2070, 2071, 2111); the answers it carries count as reported once the hub
  // took it. What no hub took is reported again on the lesson's next road
  // out, to the lesson's hub (reportBeforeLeaving).
  bool reportLesson(quint32 codigo);
  // The hub replaces or ends the lesson (or asks, its pupil changing): what
  // its pupil answered, or the activity's final result, since the last report
  // a hub took goes to the lesson's hub first (2111), as this lesson's.
  void reportBeforeLeaving(quint32 codigo = MSG_HISTORICO);
  // A hub's end (2071) arrives from window de, whether it ends the player
  // (conta: it counts, now or when it runs), waits behind what holds the
  // player, or ends nothing here: when de is the hub of the lesson shown, the
  // answers given since the last report go to it now, inside its send, as
  // they do to the lesson's hub at any end that counts (the player may end
  // with it). A hub that is gone hears nothing; another hub's going takes
  // nothing from the lesson's hub.
  void hubCloses(qint32 de, bool conta);
  // reportBeforeLeaving, whatever hub is gone meanwhile.
  void reportUnreported(quint32 codigo = MSG_HISTORICO);
  // The lesson's hub asked for the answers because its pupil or class
  // changes: the lesson shown goes on as the new one's, with an empty row.
  void pupilChanged();

  // The player's gate; first, so that it goes last.
  HandlerGate gate_;
  CoreState n_;
  lesson::Aula aula_;
  PlayerServices servicos_{static_cast<ServiceHost&>(*this)};
  // The windows the forms made for the core.
  std::unique_ptr<PlayerWindows> janelas_;
  // The forms go first, before the panel and the services they lean on.
  std::unique_ptr<ActivityForms> formas_;
  // The context of the core's own deferred calls: they go with the core.
  QObject vida_;
  // The marks on their way to their file; a missing folder one level up is made.
  MarksWriter marcas_{true};
  // A lesson whose form refused to start is not loaded again by a restart
  // before the hub's next lesson comes.
  bool startRefused_ = false;
  // Why the form loading now refused its lesson (empty: it did not say).
  QString motivoRecusa_;
  // A lesson from the hub is starting and its activity does not show yet.
  bool lessonUnseen_ = false;
  // How many times the next lesson was asked for: Proximo_Passo restarts only
  // when its Acerto did not move on.
  int nextLessonRequests_ = 0;
  // How many times a lesson was stopped: a start that sees it change has been
  // overtaken by the stop (or by the next lesson).
  int lessonStops_ = 0;
  // lessonStops_ when the last lesson started.
  int stopsAtStart_ = 0;
  // How many activity starts (Carrega_Atividade) have begun: a start or a
  // mode's apply that sees it change was done by the one it nested.
  int activityStarts_ = 0;
  // The last lesson's stop went to the hub as a request (2069, 2070, 2071).
  bool stopReported_ = false;
  // The lesson's answers and extra result as the last report a hub took carried them.
  QString reportedAnswers_;
  QString reportedExtra_;
  // The hub that sent the lesson: it hears what the player says of it.
  LessonHub hub_;
  // An error while a lesson is being stopped after an error stops nothing more.
  bool aborting_ = false;
  // Whether the sound card was looked for (once, after the start).
  bool soundChecked_ = false;
  // The hub's end has been taken (ended_) or waits in the gate's queue.
  bool ended_ = false;
  bool endQueued_ = false;
  // Lessons (2060) that wait in the gate's queue.
  int lessonsQueued_ = 0;
  // Lessons (2060) that wait for the author's answer over his edited screen.
  int lessonsAwaitingAuthor_ = 0;
  // The hub went while an authoring screen held the author's work: the player
  // is no longer hooked, and ends once the author is done with the screen.
  bool detached_ = false;
  // While the author's save is sent: the editing it names (0 when none is
  // sent), and the lesson the manager sent back inside its answer when the
  // author kept what another save stored.
  qint64 savingEditing_ = 0;
  std::optional<QString> reopened_;
  // The author kept what another save stored: that lesson takes the screen's
  // place, unless a lesson of the hub's that waited for the save goes on.
  bool keptStored_ = false;
};

}  // namespace tavelo::player
