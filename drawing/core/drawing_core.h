#pragma once
// The drawing editor without its windows: the configuration, the program
// state, the drawing and its databases, the object store, the marks, the tools
// and palettes, the start of a lesson, and the hub's messages. The main form
// shows what it holds and forwards the user's input; tests drive it directly.
// Its commands on whole drawings (saves, opens, pickers, sound, the window's
// close) are in core/editor/comandos.cpp.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/hub.h"
#include "common/util/handler_gate.h"
#include "drawing/core/editor/ferramentas.h"
#include "drawing/core/editor/paletas.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/desenho.h"
#include "drawing/core/model/marcas.h"
#include "drawing/core/model/objetos.h"
#include "drawing/core/model/servicos.h"
#include "drawing/core/state.h"

namespace tavelo {
class DispositivoSom;
}

namespace tavelo::drawing {

// What the program asks of its windows. Dialogs and input boxes never run an
// event loop of their own: they answer through their callback once they have
// finished, after the call that opened them has returned (a double for tests
// may answer at once), and the program's messages wait until they have.
class TelaEditor {
 public:
  virtual ~TelaEditor() = default;
  // The main form's published window handle (0 when none).
  virtual qint32 janela() = 0;
  // Builds the screen for the lesson in memory and shows the form.
  virtual void IniciaAula() = 0;
  virtual void esconde() = 0;
  // The hub asked the editor to close: the forms go, the program ends.
  virtual void fecha() = 0;
  // The splash window: shown with a text and an empty bar; the bar moves on; it goes.
  virtual void Atualiza_Progresso(const QString& texto) = 0;
  virtual void Avanca_Progresso(int passos) = 0;
  virtual void fechaProgresso() = 0;
  // The games button: its file, its tip, shown or hidden.
  virtual void botaoJogos(const QString& arquivo, const QString& dica, bool visivel) = 0;
  virtual void limpaAreaTransferencia() = 0;
  // The clipboard's text (a picker's answer).
  virtual QString areaTransferencia() = 0;
  // An input box; resposta gets the text typed, or the empty text when it was cancelled.
  virtual void perguntaTexto(const QString& pergunta, const QString& titulo,
                             std::function<void(const QString&)> resposta) = 0;
  // The dialogs: drawing text files (open or save; fim says whether the save
  // dialog wrote the drawing) and the pupil's drawings.
  virtual void abreDialogoArquivo(bool salvar, std::function<void(bool salvo)> fim) = 0;
  virtual void abreDialogoAluno() = 0;
  // A dialog, input box or menu of the editor is open.
  virtual bool dialogoAberto() = 0;
  // They all end as if cancelled (the scene description still takes its text over).
  virtual void terminaDialogos() = 0;
  // The sound button: "Para Som" while a sound plays, "Repete Som" otherwise.
  virtual void estadoSom(bool tocando) = 0;
  // The hub's messages go out from the window: the lesson's ready notice, sent
  // only when a hub is there; a code to the hub, false (after the suite's
  // communication box) when none took it.
  virtual void avisaHubPronto() = 0;
  virtual bool enviaHub(quint32 codigo) = 0;
  // Opens a games file of the folder over the window; false when it did not open.
  virtual bool abreJogo(const QString& arquivo, const QString& pasta) = 0;
};

class DrawingCore {
 public:
  DrawingCore();
  ~DrawingCore();
  DrawingCore(const DrawingCore&) = delete;
  DrawingCore& operator=(const DrawingCore&) = delete;

  void setTela(TelaEditor* tela) { tela_ = tela; }

  Tavelo_Ruvo& configuracao() { return cfg_; }
  EstadoEditor& estado() { return st_; }
  Desenho& desenho() { return desenho_; }
  BancosDesenho& bancos() { return bancos_; }
  ServicosEditor& servicos() { return servicos_; }
  ObjetosDesenho& objetos() { return objetos_; }
  MarcasEventos& marcas() { return marcas_; }
  Ferramentas& ferramentas() { return ferramentas_; }
  Paletas& paletas() { return paletas_; }
  // The hub that sent the lesson shown: it hears what the editor says of it.
  const LessonHub& hubDaAula() const { return hub_; }

  // Reads an options line into the state (CFG loads the configuration, AL the
  // pupil's drawings, STR a drawing text file).
  void LeParametros(const QString& linha);

  // The program's start from its own command line: false (after the message)
  // when the lesson database is missing, and the program ends with 1.
  bool inicia(const QString& linha);
  // A hooked start with a lesson code opens it; without one the program waits.
  void iniciaEnganchado();

  // Starts a lesson from an options line: from the drawing text read by STR,
  // or from the drawing database. A read that fails (a busy database, a file
  // that cannot be read) is said, and the editor stays as it was: the lesson
  // or drawing shown before, with its codes and names, or none; false then.
  bool Inicia_Editor(const QString& linha);
  void Acerta_Pastas();

  // The program's one-handler-at-a-time gate: its messages, its forms' events
  // and its boxes and dialogs go through it.
  HandlerGate& gate() { return gate_; }

  // The dispatcher: 2060 starts a lesson, 2123 fills the games button, 2071
  // closes. A message that comes while a handler runs, or while a dialog or
  // box is open, is handled after it (answered true: it will be), unless an
  // end waits before it (answered false: the program will be gone); the hub's
  // close ends the open dialogs first, as their own closing ends them. Unsaved
  // work (an author's lesson, a free drawing, a pupil's drawing) is asked
  // about before the hub's close ends the program; Cancel keeps it, and the
  // editor goes on alone. When the hub is gone such work stays open: the
  // editor says so and goes on alone. A lesson that comes over unsaved work
  // is taken the same way: the hub has its answer at once, the question
  // comes after (Yes saves, No drops, and the lesson opens; Cancel, or a save
  // that did not happen, keeps the work and the lesson is not opened); with
  // marks on, the lesson shown is closed as the pupil's close does (its marks
  // written and its drawing stored) once the next one was read whole, before
  // it opens. A lesson not opened (the work kept, or a lesson that could not
  // be read, said) is answered to its hub as not taken (2125): the editor
  // keeps what it shows, and with marks on the lesson shown was not closed.
  bool TrataWM_COPYDATA(qint32 wParam, quint32 codigo, const QString& texto);
  void Monta_Jogos(const QString& texto);
  // Ends the lesson: a standalone editor ends (the callback), a hooked one
  // clears the drawing, reports 2071 to its hub and hides.
  void Encerra_Aula();
  void Bt_Anterior_Click();
  void Bt_Proxima_Click();
  // Opens the games button's file when it lies in one of the games folders.
  void CmdJogos_Click(const QString& arquivo);

  // --- saving and opening drawings ---
  // Every save takes an optional fim, called once with whether the drawing was
  // stored: at once, or when the dialog or input box the save opened has finished.
  using AoSalvar = std::function<void(bool salvo)>;
  // The authoring save: the objects into the stored arrays, then the lesson.
  void CmdFimMontagem_Click(AoSalvar fim = {});
  // Saves where the mode says: the lesson (authoring), the drawing text file
  // (free drawing), the pupil's named drawing, else under a new name.
  void Salvar(AoSalvar fim = {});
  void Salvar_Como(AoSalvar fim = {});
  void Salva_Arquivo(AoSalvar fim = {});
  // The picture menu's save button and the shortcut Ctrl+S.
  void ImgSalvar_Click(AoSalvar fim = {});
  void mnSalvar_Click();
  // Drawing text files, by the dialog's full path. A file that cannot be
  // written is said, and gives false.
  bool abreArquivo(const QString& caminho);
  bool gravaArquivo(const QString& caminho);
  // A pupil's drawing chosen in the open dialog, by name; false (said, and
  // nothing changed) when it was not found or could not be read.
  bool abreDesenhoAluno(const QString& nome);
  // "Abrir": a drawing that holds changes its close would offer to save is
  // asked about first; abre (the open dialog) runs unless the user cancelled
  // or a save asked for did not happen.
  void antesDeAbrir(std::function<void()> abre);
  // The pupil's drawings are open (opened again now when an earlier open
  // failed); false without a pupil or when they still do not open.
  bool desenhosDoAluno();

  // --- pickers, figures and sounds ---
  void Chama_Figuras();
  void Chama_Figuras_Arquivo();
  void Insere_Figura();
  void Insere_Som();
  void Toca_Som(const QString& som);
  void Para_Som();
  // The sound button: plays the lesson's sound, or stops the one playing.
  void ImgSom_Click();
  bool tocando() const { return tocando_; }

  // The window's close: false when the user cancelled it, or when it goes on
  // once a dialog of the save it asked for has saved the drawing. The caller
  // then keeps the window unless the program is closing or standalone.
  bool Form_QueryUnload();
  // The session ends (the system's end signal, the desktop's quit): the
  // lesson or drawing shown closes as by the window's close (its question,
  // its marks and the pupil's drawing; the hub told of the lesson's end), and
  // then the program ends, a hooked editor too. Work the user keeps (Cancel,
  // a save that did not happen) keeps the program.
  void fimDaSessao();

  // The drawing differs from what was last opened or saved.
  bool alterado() const { return retrato() != salvo_; }

  // The program's end, whatever road leads there (the hub's end or its loss,
  // the window's close or the arrows of a standalone editor): the marks still
  // waiting for their file get their last try, those it cannot write are said
  // to be lost, and then encerraPrograma.
  void encerra();
  // Asked when the program must end (a standalone lesson ended).
  std::function<void()> encerraPrograma;

 private:
  // aula: a lesson's ticket (its hub's).
  bool trata(quint32 codigo, const QString& texto, const LessonTicket& aula);
  // The pupil's drawings opened, said once when they do not open.
  void abreDesenhosDoAluno(qint32 aluno);
  // The program state, with what follows from it (the marks, the modes of the objects, the folders).
  void poeEstado(const EstadoEditor& estado);
  // A lesson read whole and not shown yet: the state it starts with, its
  // drawing, and the pupils whose drawings its line opens.
  struct AulaLida {
    EstadoEditor estado;
    Desenho desenho;
    QList<qint32> alunos;
  };
  // Reads the lesson or drawing text of an options line over the state
  // base; nothing the editor shows changes. A read that fails is said, and
  // gives nothing.
  std::optional<AulaLida> leAula(const QString& linha, EstadoEditor base);
  void mostraAulaLida(AulaLida lida);
  // The hub's lesson: read with the state of a new lesson (nothing when it
  // cannot be read, said), then shown and the hub told it is ready.
  std::shared_ptr<AulaLida> leAulaDoHub(const QString& texto);
  void mostraAulaDoHub(AulaLida lida, const LessonTicket& aula);
  // Both, the hub told when its lesson was not taken.
  void abreAulaDoHub(const QString& texto, const LessonTicket& aula);
  // A lesson of the hub over unsaved work, once the hub has its answer.
  void aulaSobreTrabalho(const QString& texto, const LessonTicket& aula);
  // A drawing text file read into a drawing (STR, "Abrir"); false, said,
  // when the file cannot be read (the drawing then stays as it was).
  bool leArquivoDesenho(const QString& caminho, Desenho& destino);
  // The drawing holds changes its close would offer to save.
  bool trabalhoPorSalvar() const;
  // The window's close (Form_QueryUnload); at the session's end (fim) the
  // program ends once the close went through.
  bool fechaJanela(bool fim);
  // The hub's end, after the question about unsaved work.
  void perguntaAoEncerrar();
  void encerraPeloHub();
  // The hub went while unsaved work is open.
  bool guardaTrabalho();
  void hubPerdido();
  void terminaDialogos();
  // Said instead of a box while the program itself ends its dialogs.
  bool silencio() const { return st_.Fechando || terminandoDialogos_; }
  bool enviaHub(quint32 codigo);
  // Shows the lesson or drawing just read; it counts as saved.
  void mostraAula();
  // Everything of the drawing a save keeps, as one text to compare.
  QString retrato() const;
  void marcaSalvo() { salvo_ = retrato(); }
  // "Deseja salvar...", then segue: not when the user cancelled, nor when a
  // changed drawing was to be saved and was not (fica then, when given).
  // sempre: ask even without changes.
  // doHub: the hub's lesson or end waits for the answer; a save whose author
  // kept what another machine stored (the stored drawing shown in place of
  // his) settles his work as a save does, and it goes on.
  void perguntaSalvar(bool sempre, std::function<void()> segue, std::function<void()> fica = {},
                      bool doHub = false);
  // The hub's lesson (of that ticket) was not opened: the editor keeps what it shows.
  void naoTomada(const LessonTicket& aula);
  // The question is left out where the close's own save stores the drawing
  // (execution with marks on).
  bool salvaSemPerguntar() const { return st_.MarcasAtivas && !st_.PodeEditar; }
  // The close's marks, in execution with marks on: those collected since the
  // lesson's last close and this close's 99; then its save, and segue. A
  // save that did not happen for a pupil (said) keeps the drawing: fica runs
  // instead, when given, and the next close writes what the pupil did since
  // and saves;
  // a drawing with nowhere to go (no pupil, or one deleted from the
  // register) is said once by its save, and segue runs.
  // saida: segue leaves the marks file behind (the program ends, or another
  // file is named): marks it cannot write are said by the last try there,
  // not kept for a next lesson of this file; unless fica runs.
  void fechaMarcas(std::function<void()> segue, std::function<void()> fica = {}, bool saida = false);
  // With marks on, the lesson shown has a close to run.
  bool marcasPorFechar() const;
  // Writes the lesson's marks after those still waiting; a write that fails
  // is said once ("ficam guardadas") unless saida.
  void gravaMarcas(bool saida);
  void avisaMarcasGuardadas();
  // The last try of the marks waiting for every file but manter (all when
  // empty); those it cannot write are given up and said.
  void ultimaTentativaMarcas(const QString& manter);
  void navega(quint32 codigo);
  bool gravaDesenho(bool novo);
  // Shows the lesson (aula) or the pupil's drawing as stored now, in place of
  // the one whose save its author gave up for another machine's.
  void reabreGuardado(bool aula);
  // The name asked by "Salvar Como"; the name and naming before it come back
  // when no drawing is stored under the new one.
  struct NomeAnterior {
    QString nome;
    bool nomeado = false;
  };
  void perguntaNome(const QString& pergunta, const NomeAnterior& anterior, AoSalvar fim);
  void respostaNome(const QString& resposta, const NomeAnterior& anterior, AoSalvar fim);
  void chamaSeletor(const QString& programa);

  HandlerGate gate_;
  bool terminandoDialogos_ = false;
  bool encerrando_ = false;    // the hub's end waits for the question about unsaved work
  bool avisoMarcas_ = false;   // a failed marks write has been said
  bool avisoAluno_ = false;    // pupil's drawings that did not open have been said
  bool aulaMostrada_ = false;  // a lesson or drawing was read whole and is shown
  // The last save's author kept what another machine stored: it is shown now.
  bool guardadaMantida_ = false;
  // The drawing shown again as stored, in the place of its author's: its
  // authoring is under way already (the pickers it started stay).
  bool reabrindo_ = false;
  bool salvaNoFecho_ = false;  // the close's marks are written, its save is still to happen
  QString salvo_;
  bool tocando_ = false;
  QString tipoSom_;
  QObject contexto_;  // owns the connection to the sound device's end notification
  DispositivoSom* dispositivoLigado_ = nullptr;

  Tavelo_Ruvo cfg_;
  EstadoEditor st_;
  Desenho desenho_;
  BancosDesenho bancos_;
  ServicosEditor servicos_;
  ObjetosDesenho objetos_;
  MarcasEventos marcas_;
  Ferramentas ferramentas_;
  Paletas paletas_;
  TelaEditor* tela_ = nullptr;
  LessonHub hub_;
};

}  // namespace tavelo::drawing
