#pragma once
// The authoring frame that the steering game and the path show in authoring
// mode: the options frame with the mode list, the piece frames, the preview
// choice, the figure picker's button, the outline tool, the popup menus of the
// figure and sound fields and the closing question. The form that owns it adds
// its own fields and lays the frame's outer controls out.
//
// Editing never touches the lesson's pieces: every edit goes into the working
// copy (Pecas_Montagem). Closing with "Sim" rebuilds the modes and sends the
// edited lesson to the hub; the lesson ends only once a hub took it.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/lista.h"
#include "player/activities/spatial/authoring/copia_montagem.h"
#include "player/core/authoring_contract.h"

namespace tavelo::player {

class QuadroMontagem : public QObject {
  Q_OBJECT
 public:
  // botaoLista: the figure picker button's name ("Cmd_ListaFig", "Cmd_Lista");
  // atividades: the items of Cmb_Atividade.
  QuadroMontagem(QWidget* forma, ActivityContract& core, AuthoringContract& autoria,
                 const QString& botaoLista, const QStringList& atividades);

  // ---- Controls --------------------------------------------------------------
  QGroupBox* Frm_Montagem;  // "Opções de Montagem", hidden at rest
  QLabel* Lbl_Atividade;
  QComboBox* Cmb_Atividade;
  QLabel* Lbl_Modo;
  ListaClique* Lst_Modo;
  QPushButton* Cmd_Insere;
  QPushButton* Cmd_Retira;
  QGroupBox* Frm_Modo;
  QComboBox* Cmb_Modo;
  QCheckBox* Chk_Texto;
  QCheckBox* Chk_Figura;
  QCheckBox* Chk_Som;
  QPushButton* Cmd_Ok;
  QPushButton* Cmd_Cancel;
  // Outside the options frame: laid out by the form.
  QLabel* Lbl_Visualiza;
  QComboBox* Cmb_Visualiza;
  QPushButton* Cmd_ListaFig;
  QPushButton* Cmd_Fim;
  QVector<QGroupBox*> Frm_Peca;  // 1 to 6 ("Peça 1" ...); index 0 unused

  // ---- The authoring start and end ----------------------------------------------
  // The frame's start: the working copy built (7 x 10, or as large as the
  // lesson, whose pieces beyond the editor's go back as they came) from the lesson, the
  // activity and mode set to 1 when they were 0, the mode list filled, the
  // outer controls shown, the combos set without their handlers writing.
  void inicia();
  // Back to rest (the form is unloaded): every authoring control hidden.
  void termina();

  // The working copy and its edits.
  lesson::PieceTable& copia();
  CopiaMontagem edicao() { return CopiaMontagem(copia()); }

  // The lesson's modes as the list holds them; none for an empty list.
  std::optional<lesson::OneBasedArray<lesson::ModoAula>> modosDaLista() const;
  // Starts the figure picker with the configuration file as its one argument.
  void Cmd_ListaFig_Click();
  // Runs the outline tool on the picture of a background name and waits for it
  // (a Cancel ends the wait and the tool): the contour it left on the clipboard,
  // or none when the tool is absent, the wait was cancelled or the tool
  // answered nothing (its own "Cancelar").
  std::optional<QString> rodaContorno(const QString& nomeFundo);
  // The outer controls on the button strip's row, over the form's controls.
  void dispoeControlesDeFora();
  // Sets the preview choice and shows its picture as a pick would.
  void mostraVisualizacao(int indice);
  // A click on the play area shows or hides the options frame; a click on
  // piece k (1 to 6) its piece frame. The frame shown comes to the front.
  void alternaMontagem();
  void alternaPeca(int k);
  // The closing question: "Sim" stores the lesson (grava) and ends it, "Não"
  // gives the edits up (abandona) and ends it, "Cancelar" keeps the screen.
  void Cmd_Fim_Click();
  // What "Não" runs first, on the end button or on any other road out of the
  // screen (the path empties its result).
  std::function<void()> aoNaoGravar;
  // What the form refuses to store with these modes, said before "Sim" stores
  // anything: what the form's start would refuse, in its words; empty: nothing.
  std::function<QString(const lesson::OneBasedArray<lesson::ModoAula>& modos)> recusaGravar;

  // ---- The author's work -----------------------------------------------------------
  // The lesson text that "Sim" would send now, built without touching the
  // lesson: the working copy, the modes of the list, the lesson's options.
  QString textoDaTela() const;
  // The screen as it opened (called once the form's fields are filled): what
  // the author changes from here on is his work.
  void registraInicio();
  // The screen holds edits that no hub stored and that the author did not give up.
  bool alterada() const { return !abandonada_ && textoDaTela() != inicial_; }
  // "Sim": the modes rebuilt from the list and the edited lesson sent to the
  // hub; true once a hub stored it (the lesson in the player is then the one
  // stored). False, after its message, when the list is empty, the form
  // refuses a field (recusaGravar), a field cannot be written or no hub took
  // it: the screen stays with every edit.
  bool grava();
  // "Não": the edits go with the screen.
  void abandona();

  // Whether a menu or a combo is being set from code (the form's handlers then
  // leave the working copy alone).
  bool preenchendo() const { return preenchendo_ > 0; }
  class Preenchimento {
   public:
    explicit Preenchimento(QuadroMontagem& q) : q_(q) { ++q_.preenchendo_; }
    ~Preenchimento() { --q_.preenchendo_; }
    Preenchimento(const Preenchimento&) = delete;
    Preenchimento& operator=(const Preenchimento&) = delete;

   private:
    QuadroMontagem& q_;
  };

  // A popup menu with the items Insere, Apaga and Cancela (their objectNames
  // given); acao gets 0, 1 or 2. Cancela only closes it.
  QMenu* criaMenu(const QString& nome, const QString& titulo, const QStringList& nomesItens,
                  const std::function<void(int)>& acao);
  // Pops a menu up at the pointer.
  static void abre(QMenu* menu);

  // The clipboard's text ("" without one) and its clearing.
  static QString clipboard();
  static void limpaClipboard();

  // The texts of the closing question, the waiting box and the outline tool's name.
  static QString perguntaFim() { return QStringLiteral("Deseja gravar as alterações antes de sair?"); }
  static QString aguardandoContorno() {
    return QStringLiteral("Aguardando o contorno do programa Ravesk.\nCancelar deixa o contorno como está.");
  }

 signals:
  // The preview combo changed (Cmb_Visualiza_Click: the form shows the picture).
  void visualiza(int indice);

 private:
  void Cmd_Insere_Click();
  void Cmd_Ok_Click();
  void Lst_Modo_Click();
  void Cmd_Retira_Click();

  QWidget* forma_;
  ActivityContract& core_;
  AuthoringContract& autoria_;
  int preenchendo_ = 0;
  // What the screen would send as it opened or was last stored, and whether
  // the author gave its edits up.
  QString inicial_;
  bool abandonada_ = false;
};

}  // namespace tavelo::player
