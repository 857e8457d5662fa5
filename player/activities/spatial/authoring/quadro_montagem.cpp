/*
 * Builds and runs the authoring frame that the spatial editors share. The constructor creates
 * every control hidden, placed in twips of its parent, and wires the buttons. inicia sizes the
 * working copy from the lesson, fills the mode list and shows the outer controls; termina hides
 * all of them again. Edits go through copia and edicao into the services' authoring copy, and
 * modosDaLista reads the modes from the list box. grava checks the modes, the form's refusal and
 * the lesson text before it sends anything, and updates the authoring lesson only once a hub
 * stored it; alterada compares textoDaTela with the snapshot taken by registraInicio.
 */
#include "player/activities/spatial/authoring/quadro_montagem.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>

#include "common/lesson/marcas_texto.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/authoring/modos_montagem.h"

namespace tavelo::player {

namespace {

// Creates a child of pai with the given object name and twip geometry; Qt's parent-child ownership
// deletes it along with pai.
template <class W>
W* controle(QWidget* pai, const QString& nome, double esquerda, double topo, double largura, double altura) {
  auto* w = new W(pai);
  w->setObjectName(nome);
  setTwipsGeometry(w, esquerda, topo, largura, altura);
  return w;
}

// Labels default to 255 twips high; every label this file places uses that default.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, double esquerda, double topo,
               double largura, double altura = 255) {
  auto* l = controle<QLabel>(pai, nome, esquerda, topo, largura, altura);
  l->setText(texto);
  return l;
}

// The mode list's entries in order.
QStringList entradas(const ListaClique* lista) {
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
  return r;
}

// Toggles visibility and always raises, so a frame that is being shown lands over its siblings.
void alterna(QWidget* quadro) {
  quadro->setVisible(!quadro->isVisible());
  quadro->raise();
}

}  // namespace

QuadroMontagem::QuadroMontagem(QWidget* forma, ActivityContract& core, AuthoringContract& autoria,
                               const QString& botaoLista, const QStringList& atividades)
    : QObject(forma), forma_(forma), core_(core), autoria_(autoria) {
  // The options frame fills its own background, so the play area under it does not show through.
  Frm_Montagem = controle<QGroupBox>(forma, QStringLiteral("Frm_Montagem"), 240, 120, 11265, 3375);
  Frm_Montagem->setTitle(QStringLiteral("Opções de Montagem"));
  Frm_Montagem->setAutoFillBackground(true);
  Frm_Montagem->hide();
  Lbl_Atividade =
      rotulo(Frm_Montagem, QStringLiteral("Lbl_Atividade"), QStringLiteral("Atividade:"), 120, 330, 900);
  Cmb_Atividade = controle<QComboBox>(Frm_Montagem, QStringLiteral("Cmb_Atividade"), 1080, 270, 855, 330);
  Cmb_Atividade->addItems(atividades);
  Lbl_Modo = rotulo(Frm_Montagem, QStringLiteral("Lbl_Modo"), QStringLiteral("Modo:"), 120, 690, 900);
  Lst_Modo = controle<ListaClique>(Frm_Montagem, QStringLiteral("Lst_Modo"), 120, 960, 1815, 1275);
  Cmd_Insere =
      formButton(Frm_Montagem, QStringLiteral("Cmd_Insere"), QStringLiteral("Insere"), 120, 2340, 870, 375);
  Cmd_Retira =
      formButton(Frm_Montagem, QStringLiteral("Cmd_Retira"), QStringLiteral("Retira"), 1065, 2340, 870, 375);
  // Retira is enabled only after a list click (Lst_Modo_Click) and is disabled again after each
  // removal.
  Cmd_Retira->setEnabled(false);

  Frm_Modo = controle<QGroupBox>(Frm_Montagem, QStringLiteral("Frm_Modo"), 2040, 240, 1575, 2475);
  Frm_Modo->hide();
  Cmb_Modo = controle<QComboBox>(Frm_Modo, QStringLiteral("Cmb_Modo"), 120, 300, 1335, 330);
  Cmb_Modo->addItems({QStringLiteral("1"), QStringLiteral("2")});
  Chk_Texto = controle<QCheckBox>(Frm_Modo, QStringLiteral("Chk_Texto"), 120, 720, 1335, 285);
  Chk_Texto->setText(QStringLiteral("Texto"));
  Chk_Figura = controle<QCheckBox>(Frm_Modo, QStringLiteral("Chk_Figura"), 120, 1035, 1335, 285);
  Chk_Figura->setText(QStringLiteral("Figura"));
  Chk_Som = controle<QCheckBox>(Frm_Modo, QStringLiteral("Chk_Som"), 120, 1350, 1335, 285);
  Chk_Som->setText(QStringLiteral("Som"));
  Cmd_Ok = formButton(Frm_Modo, QStringLiteral("Cmd_Ok"), QStringLiteral("ok"), 120, 1800, 630, 375);
  Cmd_Cancel =
      formButton(Frm_Modo, QStringLiteral("Cmd_Cancel"), QStringLiteral("cancel"), 825, 1800, 630, 375);

  // The outer controls are created at 0,0; dispoeControlesDeFora later gives them their real
  // places.
  Lbl_Visualiza = rotulo(forma, QStringLiteral("Lbl_Visualiza"), QStringLiteral("Visualização:"), 0, 0, 1215);
  Cmb_Visualiza = controle<QComboBox>(forma, QStringLiteral("Cmb_Visualiza"), 0, 0, 1935, 330);
  Cmb_Visualiza->addItems({QStringLiteral("Figura de Fundo"), QStringLiteral("Figura Final")});
  Cmd_ListaFig = formButton(forma, botaoLista, QStringLiteral("Lista de Figuras"), 0, 0, 1815, 375);
  Cmd_Fim = formButton(forma, QStringLiteral("Cmd_Fim"), QStringLiteral("Fim da Montagem"), 0, 0, 1815, 375);
  for (QWidget* w : {static_cast<QWidget*>(Lbl_Visualiza), static_cast<QWidget*>(Cmb_Visualiza),
                     static_cast<QWidget*>(Cmd_ListaFig), static_cast<QWidget*>(Cmd_Fim)})
    w->hide();

  // Seven slots so that pieces index 1 to 6 directly; slot 0 stays null.
  Frm_Peca.resize(7);
  for (int k = 1; k <= 6; ++k) {
    auto* f = new QGroupBox(QStringLiteral("Peça %1").arg(k), forma);
    f->setObjectName(arrayName(QStringLiteral("Frm_Peça"), k));
    f->setAutoFillBackground(true);
    f->hide();
    Frm_Peca[k] = f;
  }

  connect(Cmd_Insere, &QPushButton::clicked, this, &QuadroMontagem::Cmd_Insere_Click);
  connect(Cmd_Ok, &QPushButton::clicked, this, &QuadroMontagem::Cmd_Ok_Click);
  // Cancel only hides the box: nothing is added, and the checkboxes keep their ticks for the next
  // Insere.
  connect(Cmd_Cancel, &QPushButton::clicked, Frm_Modo, &QWidget::hide);
  connect(Lst_Modo, &ListaClique::Click, this, &QuadroMontagem::Lst_Modo_Click);
  connect(Cmd_Retira, &QPushButton::clicked, this, &QuadroMontagem::Cmd_Retira_Click);
  connect(Cmd_ListaFig, &QPushButton::clicked, this, &QuadroMontagem::Cmd_ListaFig_Click);
  connect(Cmd_Fim, &QPushButton::clicked, this, &QuadroMontagem::Cmd_Fim_Click);
  // activated fires only on user picks, so code that sets the index (as inicia does) emits no
  // visualiza.
  connect(Cmb_Visualiza, &QComboBox::activated, this, &QuadroMontagem::visualiza);
}

// The copy lives in the services' authoring copy, so this method, every edicao() and textoDaTela
// all work on the same table.
lesson::PieceTable& QuadroMontagem::copia() { return core_.services().authoringCopy().Pecas_Montagem; }

void QuadroMontagem::inicia() {
  // Stays alive until the end of inicia, which covers the combo index changes made at its end.
  Preenchimento p(*this);
  AuthoringCopy& c = core_.services().authoringCopy();
  // The editor shows 7 pieces of 10 parts; what lies beyond (a lesson made
  // larger elsewhere) is kept in the copy and goes back as it came.
  const lesson::PieceTable& pecas = core_.Aula().Pecas;
  const bool temPecas = pecas.isDimensioned();
  // Example: a lesson with 9 pieces of 8 parts gives 9 x 10, and an undimensioned lesson gives 7 x
  // 10.
  c.Linhas_Montagem = qint16(std::max(7, temPecas ? pecas.ubound(1) : 0));
  c.Colunas_Montagem = qint16(std::max(10, temPecas ? pecas.ubound(2) : 0));
  core_.services().Monta_Pecas_Montagem();
  const ActivityState& e = core_.state();
  // e refers to the live state, not to a copy, and the combo indices below read it after these
  // setters.
  if (e.Atividade == 0) autoria_.setAtividade(1);
  if (e.Modo == 0) autoria_.setModo(1);
  // An empty mode structure gives an empty list, and Modos is not read at all.
  Lst_Modo->fill(core_.Aula().Estrutura_Vazia(lesson::EstruturaModos)
                     ? QStringList()
                     : ModosMontagem::entradas(core_.Aula().Modos));
  Cmd_Retira->setEnabled(false);
  Frm_Modo->hide();
  for (QWidget* w : {static_cast<QWidget*>(Lbl_Visualiza), static_cast<QWidget*>(Cmb_Visualiza),
                     static_cast<QWidget*>(Cmd_ListaFig), static_cast<QWidget*>(Cmd_Fim)})
    w->show();
  Cmb_Visualiza->setCurrentIndex(0);
  // A value the combo does not offer shows no selection.
  const int atividade = e.Atividade - 1;
  // Example: Atividade 3 with a two-item combo gives index 2, which is out of range, so -1;
  // Atividade 0 gives -1 too.
  Cmb_Atividade->setCurrentIndex(atividade >= 0 && atividade < Cmb_Atividade->count() ? atividade : -1);
  const int modo = e.Modo - 1;
  Cmb_Modo->setCurrentIndex(modo >= 0 && modo < Cmb_Modo->count() ? modo : -1);
}

void QuadroMontagem::termina() {
  Frm_Montagem->hide();
  Frm_Modo->hide();
  for (QWidget* w : {static_cast<QWidget*>(Lbl_Visualiza), static_cast<QWidget*>(Cmb_Visualiza),
                     static_cast<QWidget*>(Cmd_ListaFig), static_cast<QWidget*>(Cmd_Fim)})
    w->hide();
  for (int k = 1; k <= 6; ++k) Frm_Peca[k]->hide();
}

void QuadroMontagem::Cmd_Insere_Click() {
  Frm_Modo->show();
  Frm_Modo->raise();
  // Each Insere starts the mode choice at its first item, "1".
  Cmb_Modo->setCurrentIndex(0);
}

void QuadroMontagem::Cmd_Ok_Click() {
  // The entries are read before the new one is appended, so adiciona can drop a blank first entry.
  const QStringList lista = entradas(Lst_Modo);
  const QString nova = ModosMontagem::entradaNova(Cmb_Modo->currentText(), Chk_Texto->isChecked(),
                                                  Chk_Figura->isChecked(), Chk_Som->isChecked());
  Lst_Modo->fill(ModosMontagem::adiciona(lista, nova));
  Frm_Modo->hide();
}

void QuadroMontagem::Lst_Modo_Click() { Cmd_Retira->setEnabled(true); }

void QuadroMontagem::Cmd_Retira_Click() {
  // currentRow is -1 when there is no current item: nothing is removed, but the button is still
  // disabled. takeItem hands the item over, so it is deleted here.
  const int i = Lst_Modo->currentRow();
  if (i >= 0) delete Lst_Modo->takeItem(i);
  Cmd_Retira->setEnabled(false);
}

std::optional<lesson::OneBasedArray<lesson::ModoAula>> QuadroMontagem::modosDaLista() const {
  // An activity number the list does not offer shows no choice: the lesson's own is kept.
  const QString atividade = Cmb_Atividade->currentIndex() >= 0 ? Cmb_Atividade->currentText()
                                                               : QString::number(core_.state().Atividade);
  // The activity's text is passed rather than its index, because Acerta_SubModo reads the number
  // at the start of that text.
  return ModosMontagem::Acerta_SubModo(entradas(Lst_Modo), atividade);
}

void QuadroMontagem::dispoeControlesDeFora() {
  setTwipsGeometry(Cmd_ListaFig, 240, 7440, 1815, 375);
  // The label sits 60 twips lower than the buttons on the same strip at 7440, so it lines up with
  // the 375-twip buttons.
  setTwipsGeometry(Lbl_Visualiza, 2280, 7500, 1215, 255);
  setTwipsGeometry(Cmb_Visualiza, 3540, 7440, 2055, 330);
  setTwipsGeometry(Cmd_Fim, 10080, 7440, 1815, 375);
  // Raising keeps the four controls above the form's other child widgets.
  for (QWidget* w : {static_cast<QWidget*>(Cmd_ListaFig), static_cast<QWidget*>(Lbl_Visualiza),
                     static_cast<QWidget*>(Cmb_Visualiza), static_cast<QWidget*>(Cmd_Fim)})
    w->raise();
}

void QuadroMontagem::mostraVisualizacao(int indice) {
  Cmb_Visualiza->setCurrentIndex(indice);
  // Setting the index from code does not emit activated, so the signal is sent here by hand.
  emit visualiza(indice);
}

void QuadroMontagem::alternaMontagem() { alterna(Frm_Montagem); }

void QuadroMontagem::alternaPeca(int k) { alterna(Frm_Peca[k]); }

void QuadroMontagem::Cmd_ListaFig_Click() {
  const ActivityState& e = core_.state();
  // The picker gets exactly one argument, the configuration file's path, and runs from the state's
  // executable folder.
  Executa_Externo(Chamada_Externa(e.Dir_Exe, QStringLiteral("Lumbra.exe"), {e.Configuracao.caminhoArquivo()}),
                  QStringLiteral("Lumbra.exe"));
}

std::optional<QString> QuadroMontagem::rodaContorno(const QString& nomeFundo) {
  // Cleared first, so text already on the clipboard cannot be read as the tool's answer.
  limpaClipboard();
  const QString figura = core_.services().Caminho_Figura_Nucleo(nomeFundo);
  ProgramCall c = Chamada_Externa(core_.state().Dir_Exe, QStringLiteral("Ravesk.exe"),
                                  {figura.isEmpty() ? QString() : nativePath(figura)});
  c.wait = true;
  // Checked before the wait box is built, so a missing tool only shows its message.
  if (!Programa_Instalado(c)) {
    MsgBox(Mensagem_Programa_Ausente(QStringLiteral("Ravesk.exe")), vbOKOnly + vbInformation);
    return std::nullopt;
  }
  // The wait lets events through; the box keeps the author to its one button.
  QDialog espera(forma_);
  espera.setObjectName(QStringLiteral("EsperaContorno"));
  espera.setWindowTitle(QStringLiteral("Ravesk"));
  espera.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&espera);
  layout->addWidget(new QLabel(aguardandoContorno(), &espera));
  auto* cancela = new QPushButton(QStringLiteral("Cancelar"), &espera);
  cancela->setObjectName(QStringLiteral("Cmd_CancelaContorno"));
  layout->addWidget(cancela);
  bool cancelado = false;
  // cancelado lives on this stack frame as long as espera does, so the flag set here is read after
  // run returns.
  connect(cancela, &QPushButton::clicked, &espera, [&cancelado] {
    cancelado = true;
    abandonProgramWait();
  });
  espera.show();
  // run returns when the tool ends or the wait is abandoned; the box is hidden in either case.
  programRunner().run(c);
  espera.hide();
  // A cancelled wait ignores the clipboard even if the tool wrote to it.
  if (cancelado) return std::nullopt;
  // The tool's "Cancelar" leaves no answer: the contour stays as it was.
  const QString resposta = clipboard();
  if (resposta.isEmpty()) return std::nullopt;
  return resposta;
}

QString QuadroMontagem::textoDaTela() const {
  const lesson::Aula& aula = core_.Aula();
  lesson::Aula tela;
  // A fresh Aula receives the copy, the list's modes and the lesson's options and code; with an
  // empty list its Modos keeps its default.
  tela.Pecas = core_.services().authoringCopy().Pecas_Montagem;
  if (const auto modos = modosDaLista()) tela.Modos = *modos;
  tela.Opcoes = aula.Opcoes;
  tela.CodAula = aula.CodAula;
  return tela.Monta_TextoAula();
}

void QuadroMontagem::registraInicio() {
  // Takes the snapshot and clears abandonada_, so alterada starts comparing again from here.
  inicial_ = textoDaTela();
  abandonada_ = false;
}

bool QuadroMontagem::grava() {
  const auto modos = modosDaLista();
  // The checks run in order, each before anything is sent: empty list, the form's refusal, then
  // whether the lesson text can be written.
  if (!modos) {
    MsgBox(ModosMontagem::semModo(), vbOKOnly + vbInformation);
    return false;
  }
  // With no recusaGravar set, the recusa text is empty and nothing is refused.
  if (const QString recusa = recusaGravar ? recusaGravar(*modos) : QString(); !recusa.isEmpty()) {
    MsgBox(recusa, vbOKOnly + vbExclamation);
    return false;
  }
  lesson::Aula editada;
  // The whole working copy is taken, including any pieces beyond the editor's 7 x 10.
  editada.Pecas = copia();
  editada.Modos = *modos;
  editada.Opcoes = core_.Aula().Opcoes;
  editada.CodAula = core_.Aula().CodAula;
  // The revision it was given goes back with it: the manager tells by it another machine's save.
  editada.Revisao = core_.Aula().Revisao;
  // A field that holds what the lesson text cannot carry is named, and the
  // editor stays open for it to be mended.
  const lesson::TextoConferido texto = lesson::Monta_TextoAula_Conferido(editada);
  if (!texto.aceito()) {
    MsgBox(texto.mensagem(), vbOKOnly + vbExclamation);
    return false;
  }
  // Without a hub that takes it the communication message has been shown and
  // the editor stays open with every edit.
  switch (autoria_.sendEditedLesson(texto.texto)) {
    case AuthoringContract::Saved::NotStored: return false;
    case AuthoringContract::Saved::KeptStored:
      // The lesson another save stored is the player's now and takes the
      // screen's place: the edits go.
      abandona();
      // False even though a lesson was stored, so Cmd_Fim_Click does not end the session as if
      // these edits had been kept.
      return false;
    case AuthoringContract::Saved::Stored: break;
  }
  // The player now holds the lesson as stored: a restart shows it. Not
  // before: a save no hub took leaves the edits on the screen alone.
  autoria_.authoringLesson().Pecas = editada.Pecas;
  autoria_.authoringLesson().Modos = editada.Modos;
  // The snapshot moves to what was stored, so alterada is false until the next edit.
  inicial_ = textoDaTela();
  return true;
}

void QuadroMontagem::abandona() {
  abandonada_ = true;
  // abandonada_ is set before the callback, so alterada already reports false inside it.
  if (aoNaoGravar) aoNaoGravar();
}

void QuadroMontagem::Cmd_Fim_Click() {
  // Cancel matches neither branch and leaves the screen and the copy as they were.
  const int r = MsgBox(perguntaFim(), vbYesNoCancel + vbInformation);
  if (r == vbYes) {
    // A failed grava has already shown its message, and the session stays open with every edit.
    if (grava()) core_.Encerra_Sessao();
  } else if (r == vbNo) {
    abandona();
    // abandona runs first, so aoNaoGravar is called before the session ends.
    core_.Encerra_Sessao();
  }
}

QMenu* QuadroMontagem::criaMenu(const QString& nome, const QString& titulo, const QStringList& nomesItens,
                                const std::function<void(int)>& acao) {
  // The menu's parent is the form, which owns it.
  auto* m = new QMenu(titulo, forma_);
  m->setObjectName(nome);
  const QStringList textos{QStringLiteral("Insere"), QStringLiteral("Apaga"), QStringLiteral("Cancela")};
  for (int i = 0; i < 3; ++i) {
    QAction* a = m->addAction(textos[i]);
    // value(i) gives an empty object name when fewer than three names are passed.
    a->setObjectName(nomesItens.value(i));
    // Only Insere and Apaga are connected, so acao is called with 0 or 1 only, and Cancela just
    // closes the menu.
    if (i < 2) connect(a, &QAction::triggered, this, [acao, i] { acao(i); });
  }
  return m;
}

// popup returns at once; the chosen action's handler runs later from the event loop.
void QuadroMontagem::abre(QMenu* menu) { menu->popup(QCursor::pos()); }

QString QuadroMontagem::clipboard() {
  QClipboard* c = QGuiApplication::clipboard();
  // A null clipboard gives empty text, which rodaContorno reads as no answer.
  return c ? c->text() : QString();
}

void QuadroMontagem::limpaClipboard() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

}  // namespace tavelo::player
