// The grid form's authoring panel: the typing direction, the activity and mode
// lists, the lesson's type and size, the figure, sound, background and lesson
// boxes with their popup menus, and the authoring start.
#include <QCursor>
#include <QGroupBox>
#include <QMenu>

#include "common/util/text_routines.h"
#include "player/activities/grid/cruzada.h"

namespace tavelo::player {

namespace {

// The "codigo" property holds the chosen item's number as text, starting at "0" for none. Other
// code clears it back to "0" whenever the box is emptied.
QLineEdit* caixa(QWidget* pai, const char* nome, QRect onde) {
  auto* t = new QLineEdit(pai);
  t->setObjectName(QString::fromUtf8(nome));
  t->setGeometry(onde);
  t->setProperty("codigo", QStringLiteral("0"));
  return t;
}

// Only labels, buttons and check boxes get the text. Every control made here except labels takes
// no keyboard focus. The line edits made by caixa are not affected, so Txt_Fig can still hold
// focus for focoNaFigura.
template <class W>
W* controle(QWidget* pai, const char* nome, const QString& texto, QRect onde) {
  auto* w = new W(pai);
  w->setObjectName(QString::fromUtf8(nome));
  if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QPushButton> || std::is_same_v<W, QCheckBox>)
    w->setText(texto);
  w->setGeometry(onde);
  if constexpr (!std::is_same_v<W, QLabel>) w->setFocusPolicy(Qt::NoFocus);
  return w;
}

// Group boxes are created hidden; iniciaMontagem and Monta_Tela_Montagem show the ones authoring
// uses.
QWidget* quadro(QWidget* pai, const char* nome, const QString& titulo, QRect onde) {
  auto* q = new QGroupBox(titulo, pai);
  q->setObjectName(QString::fromUtf8(nome));
  q->setGeometry(onde);
  q->hide();
  return q;
}

// Fills the list with the numbers de to ate, both included; for example 10 to 20 gives 11 items.
QComboBox* lista(QWidget* pai, const char* nome, QRect onde, int de, int ate) {
  auto* l = controle<QComboBox>(pai, nome, QString(), onde);
  for (int k = de; k <= ate; ++k) l->addItem(QString::number(k));
  return l;
}

QAction* entrada(QMenu* menu, const char* nome, const QString& texto) {
  QAction* a = menu->addAction(texto);
  a->setObjectName(QString::fromUtf8(nome));
  return a;
}

QMenu* menu(QWidget* pai, const char* nome, const QString& titulo) {
  auto* m = new QMenu(titulo, pai);
  m->setObjectName(QString::fromUtf8(nome));
  return m;
}

// Reads the list's current text as a number, truncated to int; for example "15" gives 15.
int valor(const QComboBox* l) { return static_cast<int>(leadingNumber(l->currentText())); }

}  // namespace

// Builds the authoring panel once: the direction buttons, the frames with their lists and boxes,
// the type and size lists, and the four popup menus. All of it starts hidden until authoring
// begins.
void Cruzada::montaPainel() {
  TbrDirec = new QWidget(this);
  TbrDirec->setObjectName(QStringLiteral("TbrDirec"));
  TbrDirec->setGeometry(twipsRect(10200, 7380, 705, 390));
  // The exclusive group gives ids 1 (horizontal) and 2 (vertical). A click sets Letra.horizontal
  // from id == 1.
  grupoDirecao = new QButtonGroup(TbrDirec);
  grupoDirecao->setExclusive(true);
  Horizontal = new QPushButton(QStringLiteral("→"), TbrDirec);
  Horizontal->setObjectName(QStringLiteral("Horizontal"));
  Horizontal->setToolTip(QStringLiteral("Horizontal"));
  Horizontal->setGeometry(twipsRect(0, 0, 345, 390));
  Vertical = new QPushButton(QStringLiteral("↓"), TbrDirec);
  Vertical->setObjectName(QStringLiteral("Vertical"));
  Vertical->setToolTip(QStringLiteral("Vertical"));
  Vertical->setGeometry(twipsRect(360, 0, 345, 390));
  for (QPushButton* b : {Horizontal, Vertical}) {
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  grupoDirecao->addButton(Horizontal, 1);
  grupoDirecao->addButton(Vertical, 2);
  // Checking a button from code does not emit idClicked, so Letra.horizontal is not touched here;
  // mostraDirecao later syncs the buttons to it.
  Horizontal->setChecked(true);
  connect(grupoDirecao, &QButtonGroup::idClicked, this, [this](int id) { Letra.horizontal = id == 1; });
  TbrDirec->hide();

  // Activity and modes.
  FrmAtMd = quadro(this, "FrmAtMd", QString(), twipsRect(840, 7260, 2355, 975));
  Lbl4 = controle<QLabel>(FrmAtMd, "Lbl4", QStringLiteral("Atividade"), twipsRect(60, 180, 675, 180));
  // The activity list offers only "1"; escolhe adds any other lesson value when authoring starts.
  Cmb_Atividade = lista(FrmAtMd, "Cmb_Atividade", twipsRect(60, 360, 675, 330), 1, 1);
  Lbl3 = controle<QLabel>(FrmAtMd, "Lbl3", QStringLiteral("Modo"), twipsRect(900, 180, 675, 180));
  Lst_Modo = controle<QListWidget>(FrmAtMd, "Lst_Modo", QString(), twipsRect(900, 360, 675, 480));
  Cmd_Insere =
      controle<QPushButton>(FrmAtMd, "Cmd_Insere", QStringLiteral("Insere"), twipsRect(1620, 240, 675, 255));
  Cmd_Retira =
      controle<QPushButton>(FrmAtMd, "Cmd_Retira", QStringLiteral("Retira"), twipsRect(1620, 540, 675, 255));
  // Retira stays disabled until a mode entry is clicked.
  Cmd_Retira->setEnabled(false);

  Frm_Modo = quadro(this, "Frm_Modo", QString(), twipsRect(3180, 7260, 2235, 975));
  // Shown over the figure and sound frame: it hides what lies beneath.
  Frm_Modo->setAutoFillBackground(true);
  // The mode picker offers modes 1 to 6.
  Cmb_Modo = lista(Frm_Modo, "Cmb_Modo", twipsRect(60, 180, 615, 330), 1, 6);
  Cmd_Ok = controle<QPushButton>(Frm_Modo, "Cmd_Ok", QStringLiteral("ok"), twipsRect(780, 240, 675, 255));
  Cmd_Cancel =
      controle<QPushButton>(Frm_Modo, "Cmd_Cancel", QStringLiteral("cancel"), twipsRect(1500, 240, 675, 255));
  Chk_Texto =
      controle<QCheckBox>(Frm_Modo, "Chk_Texto", QStringLiteral("Texto"), twipsRect(60, 600, 720, 255));
  Chk_Figura =
      controle<QCheckBox>(Frm_Modo, "Chk_Figura", QStringLiteral("Figura"), twipsRect(780, 600, 780, 255));
  Chk_Som = controle<QCheckBox>(Frm_Modo, "Chk_Som", QStringLiteral("Som"), twipsRect(1560, 600, 660, 255));

  // Figure and sound.
  FrmDados =
      quadro(this, "FrmDados", QStringLiteral("Inserir Figura e Som:"), twipsRect(3420, 7260, 1995, 975));
  Cmd_Fig = controle<QPushButton>(FrmDados, "Cmd_Fig", QStringLiteral("F"), twipsRect(60, 240, 315, 315));
  Txt_Fig = caixa(FrmDados, "Txt_Fig", twipsRect(420, 240, 1455, 345));
  Cmd_Som = controle<QPushButton>(FrmDados, "Cmd_Som", QStringLiteral("S"), twipsRect(60, 600, 315, 315));
  Txt_Som = caixa(FrmDados, "Txt_Som", twipsRect(420, 600, 1455, 345));

  FrmFundo = quadro(this, "FrmFundo", QStringLiteral("Figura de Fundo:"), twipsRect(5520, 7260, 2175, 615));
  Cmd_Fundo = controle<QPushButton>(FrmFundo, "Cmd_Fundo", QStringLiteral("F"), twipsRect(60, 240, 315, 315));
  Txt_Fundo = caixa(FrmFundo, "Txt_Fundo", twipsRect(420, 240, 1635, 345));

  FrmAula = quadro(this, "FrmAula", QStringLiteral("Executa Aula"), twipsRect(7860, 7260, 2175, 615));
  CmdAula = controle<QPushButton>(FrmAula, "CmdAula", QStringLiteral("A"), twipsRect(60, 240, 315, 315));
  TxtAula = caixa(FrmAula, "TxtAula", twipsRect(420, 240, 1695, 345));
  // The background and attached-lesson names can only be set or cleared through their menus.
  for (QLineEdit* t : {Txt_Fundo, TxtAula}) t->setReadOnly(true);

  // Type and size.
  LblTipo =
      controle<QLabel>(this, "LblTipo", QStringLiteral("Tipo de aula:"), twipsRect(5520, 7980, 1080, 255));
  CmbTipo = controle<QComboBox>(this, "CmbTipo", QString(), twipsRect(6600, 7920, 1095, 330));
  // Index 0 is the normal grid and index 1 the extended one; CmbTipo_Click treats any index other
  // than 0 as extended.
  CmbTipo->addItems({QStringLiteral("Normal"), QStringLiteral("Extendido")});
  Lbl5 = controle<QLabel>(this, "Lbl5", QStringLiteral("Linhas:"), twipsRect(7980, 7980, 600, 255));
  // Rows and columns both start as 10 to 20; CmbTipo_Click may change the column list afterwards.
  Cmb_Linhas = lista(this, "Cmb_Linhas", twipsRect(8580, 7920, 615, 330), 10, 20);
  Lbl6 = controle<QLabel>(this, "Lbl6", QStringLiteral("Colunas:"), twipsRect(9540, 7980, 780, 255));
  Cmb_Colunas = lista(this, "Cmb_Colunas", twipsRect(10320, 7920, 615, 330), 10, 20);
  Cmd_ListaFig =
      controle<QPushButton>(this, "Cmd_ListaFig", QStringLiteral("Lumbra"), twipsRect(240, 7500, 555, 495));
  Cmd_ListaFig->setToolTip(QStringLiteral("Chama o programa Lumbra"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{LblTipo, CmbTipo, Lbl5, Cmb_Linhas, Lbl6, Cmb_Colunas, Cmd_ListaFig})
    w->hide();
  // The panel's places are small: its captions take a small font.
  QFont pequena = font();
  // The panel's captions use 8-point text.
  pequena.setPointSize(8);
  for (QWidget* w :
       std::initializer_list<QWidget*>{FrmAtMd, Frm_Modo, FrmDados, FrmFundo, FrmAula, LblTipo, CmbTipo, Lbl5,
                                       Cmb_Linhas, Lbl6, Cmb_Colunas, Cmd_ListaFig})
    w->setFont(pequena);

  // The popup menus.
  mnFig = menu(this, "mnFig", QStringLiteral("Fig"));
  mnInsereFig = entrada(mnFig, "mnInsereFig", QStringLiteral("Insere"));
  mnCancelaFig = entrada(mnFig, "mnCancelaFig", QStringLiteral("Cancela"));
  mnSom = menu(this, "mnSom", QStringLiteral("Som"));
  mnInsereSom = entrada(mnSom, "mnInsereSom", QStringLiteral("Insere"));
  mnRetiraSom = entrada(mnSom, "mnRetiraSom", QStringLiteral("Retira Som"));
  mnTocaSom = entrada(mnSom, "mnTocaSom", QStringLiteral("Toca Som"));
  mnCancelaSom = entrada(mnSom, "mnCancelaSom", QStringLiteral("Cancela"));
  // Toca Som stays disabled until a figure with a sound is selected or a valid sound is inserted.
  mnTocaSom->setEnabled(false);
  mnFundo = menu(this, "mnFundo", QStringLiteral("FiguraFundo"));
  mnInsereFundo = entrada(mnFundo, "mnInsereFundo", QStringLiteral("Insere"));
  mnApagaFundo = entrada(mnFundo, "mnApagaFundo", QStringLiteral("Apaga"));
  mnCancelaFundo = entrada(mnFundo, "mnCancelaFundo", QStringLiteral("Cancela"));
  mnExecAula = menu(this, "mnExecAula", QStringLiteral("ExecAula"));
  mnInsereAula = entrada(mnExecAula, "mnInsereAula", QStringLiteral("Insere"));
  mnRetiraAula = entrada(mnExecAula, "mnRetiraAula", QStringLiteral("Retira"));
  mnCancelaAula = entrada(mnExecAula, "mnCancelaAula", QStringLiteral("Cancela"));

  // What the teacher does; the start selects entries by program and calls the handlers itself.
  connect(Cmb_Atividade, &QComboBox::activated, this, [this] { Cmb_Atividade_Click(); });
  // QComboBox::activated fires on user choice, not on setCurrentIndex, so the handlers run from
  // code only where they are called explicitly.
  connect(Cmb_Modo, &QComboBox::activated, this, [this] { Cmb_Modo_Click(); });
  connect(Cmb_Linhas, &QComboBox::activated, this, [this] { Cmb_Linhas_Click(); });
  connect(Cmb_Colunas, &QComboBox::activated, this, [this] { Cmb_Colunas_Click(); });
  connect(CmbTipo, &QComboBox::activated, this, [this] { CmbTipo_Click(); });
  connect(Lst_Modo, &QListWidget::itemClicked, this, [this] { Lst_Modo_Click(); });
  connect(Cmd_Insere, &QPushButton::clicked, this, &Cruzada::Cmd_Insere_Click);
  connect(Cmd_Ok, &QPushButton::clicked, this, &Cruzada::Cmd_Ok_Click);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &Cruzada::Cmd_Cancel_Click);
  connect(Cmd_Retira, &QPushButton::clicked, this, &Cruzada::Cmd_Retira_Click);
  connect(Cmd_Fig, &QPushButton::clicked, this, &Cruzada::Cmd_Fig_Click);
  connect(Cmd_Som, &QPushButton::clicked, this, &Cruzada::Cmd_Som_Click);
  connect(Cmd_Fundo, &QPushButton::clicked, this, &Cruzada::Cmd_Fundo_Click);
  connect(CmdAula, &QPushButton::clicked, this, &Cruzada::cmdAula_Click);
  connect(Cmd_ListaFig, &QPushButton::clicked, this, &Cruzada::Cmd_ListaFig_Click);
  connect(mnInsereFig, &QAction::triggered, this, &Cruzada::mnInsereFig_Click);
  connect(mnCancelaFig, &QAction::triggered, this, &Cruzada::mnCancelaFig_Click);
  connect(mnInsereSom, &QAction::triggered, this, &Cruzada::mnInsereSom_Click);
  connect(mnRetiraSom, &QAction::triggered, this, &Cruzada::mnRetiraSom_Click);
  connect(mnTocaSom, &QAction::triggered, this, &Cruzada::mnTocaSom_Click);
  connect(mnInsereFundo, &QAction::triggered, this, &Cruzada::mnInsereFundo_Click);
  connect(mnApagaFundo, &QAction::triggered, this, &Cruzada::mnApagaFundo_Click);
  connect(mnInsereAula, &QAction::triggered, this, &Cruzada::mnInsereAula_Click);
  connect(mnRetiraAula, &QAction::triggered, this, &Cruzada::mnRetiraAula_Click);
}

// Hides the whole panel and puts every list and box back to its built state, so the next lesson
// starts clean.
void Cruzada::escondePainel() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{TbrDirec, FrmDados, FrmAtMd, Frm_Modo, FrmFundo, FrmAula, LblTipo,
                                       CmbTipo, Lbl5, Cmb_Linhas, Lbl6, Cmb_Colunas, Cmd_ListaFig})
    w->hide();
  Lst_Modo->clear();
  Cmd_Retira->setEnabled(false);
  // Nothing of the panel outlives its lesson: lists and boxes as designed.
  auto refaz = [](QComboBox* l, int de, int ate) {
    // The blocker keeps the clear and refill from emitting the list's change signals.
    const QSignalBlocker bloqueio(l);
    l->clear();
    for (int k = de; k <= ate; ++k) l->addItem(QString::number(k));
  };
  refaz(Cmb_Atividade, 1, 1);
  refaz(Cmb_Modo, 1, 6);
  refaz(Cmb_Linhas, 10, 20);
  refaz(Cmb_Colunas, 10, 20);
  CmbTipo->setCurrentIndex(0);
  for (QCheckBox* c : {Chk_Texto, Chk_Figura, Chk_Som}) c->setChecked(false);
  for (QLineEdit* t : {Txt_Fundo, TxtAula}) {
    t->clear();
    t->setProperty("codigo", QStringLiteral("0"));
  }
  // Palavras is emptied; saveEdits rebuilds it from the grid on each save.
  Palavras.clear();
}

bool Cruzada::focoNaFigura() const { return Txt_Fig->hasFocus(); }

// Checks the button for Letra's direction; the exclusive group unchecks the other one.
void Cruzada::mostraDirecao() { (Letra.horizontal ? Horizontal : Vertical)->setChecked(true); }

// Selects the entry with text v. A value the list lacks, for example "25" in a 10 to 20 list, is
// appended as the last item and selected.
void Cruzada::escolhe(QComboBox* l, const QString& v) {
  int i = l->findText(v);
  if (i < 0) {
    // A value the list does not offer is added, so that saving keeps it.
    l->addItem(v);
    i = l->count() - 1;
  }
  l->setCurrentIndex(i);
}

// The authoring start, after the grid's size is known.
void Cruzada::iniciaMontagem() {
  // Prepares the panel for the lesson now loaded, in this order: the mode entries, the type (which
  // sets the column list and the grid width), the size, the background and attached lesson, then
  // the grid itself. It ends by recording the screen's lesson text as the baseline for
  // holdsAuthorsWork.
  Lst_Modo->clear();
  const lesson::Aula& aula = core().Aula();
  // Every save builds from the lesson as it came: a save no hub took leaves
  // the lesson rebuilt, and the next one must pair items as the first did.
  pecasDaCarga_ = aula.Pecas;
  // One entry, 0, is the starting state for the items placed.
  itensPostos_.assign(1, 0);
  gradeCarregada_ = grade::GradeCarregada{};
  if (!aula.Estrutura_Vazia(lesson::EstruturaModos)) {
    for (const lesson::ModoAula& m : aula.Modos)
      if (m.CodModo > 0) Lst_Modo->addItem(grade::entradaDoModo(m));
  }
  LblTipo->show();
  CmbTipo->show();
  // Only type 1 is "Extendido"; any other value means the normal grid.
  CmbTipo->setCurrentIndex(services().Valor_Peca(1, 1) == 1 ? 1 : 0);
  CmbTipo_Click();
  Cmd_ListaFig->show();
  // The handlers rebuild the grid only when the list's value differs from linhasColunas_. Here
  // escolhe just set it from linhasColunas_, so they return early, and Coloca_Linhas below draws
  // the lines.
  escolhe(Cmb_Linhas, QString::number(linhasColunas_.linhas));
  Cmb_Linhas_Click();
  escolhe(Cmb_Colunas, QString::number(linhasColunas_.colunas));
  Cmb_Colunas_Click();
  // The lesson's own name of its background, found on this machine or not.
  QString fundo = Nome_Arquivo(services().Figura_Peca(1, 1));
  // Keeps the text after the last '/' and before the first dot; for example "/figs/ceu.bmp" gives
  // "ceu".
  fundo = fundo.mid(fundo.lastIndexOf(QLatin1Char('/')) + 1).section(QLatin1Char('.'), 0, 0);
  Txt_Fundo->setText(fundo);
  // Without option 1 the lesson box shows an empty name with code "0".
  TxtAula->setText(aula.Opcoes.contains(1) ? aula.Opcoes(1).NomeAula : QString());
  TxtAula->setProperty("codigo", QString::number(aula.Opcoes.contains(1) ? aula.Opcoes(1).CodAulaOpcao : 0));
  FrmAtMd->show();
  // The code is reset to "0" first; only a lesson with pieces that has piece (1, 1) gets that
  // piece's figure code.
  Txt_Fundo->setProperty("codigo", QStringLiteral("0"));
  if (!aula.Estrutura_Vazia(lesson::EstruturaPecas) && aula.Pecas.contains(1, 1))
    Txt_Fundo->setProperty("codigo", QString::number(aula.Pecas(1, 1).CodFigura));
  Coloca_Linhas();
  // A lesson with no pieces gets no grid content, only the lines.
  if (!aula.Estrutura_Vazia(lesson::EstruturaPecas)) Monta_Grade();
  autoria_.showSecondRewardRow();
  CmbModoExec->hide();
  cmdEditor->hide();
  Monta_Tela_Montagem();
  // From here on what the author changes is his work.
  anexoNaTela_.reset();
  // The screen's text right now is the baseline; holdsAuthorsWork reports work only when a later
  // text differs from it.
  inicial_ = textoDaTela();
  abandonada_ = false;
}

// Shows the authoring controls and selects the form's current activity, mode and mode options in
// the lists and boxes.
void Cruzada::Monta_Tela_Montagem() {
  for (QWidget* w : std::initializer_list<QWidget*>{TbrDirec, FrmDados, Lbl5, Lbl6, FrmFundo, FrmAula,
                                                    Cmb_Colunas, Cmb_Linhas, Cmb_Modo})
    w->show();
  mostraDirecao();
  CmdExecuta->hide();
  autoria_.showSecondRewardRow();
  escolhe(Cmb_Atividade, QString::number(state().Atividade));
  Cmb_Atividade_Click();
  // A lesson without a mode leaves the list without a choice.
  if (state().Modo >= 1) {
    escolhe(Cmb_Modo, QString::number(state().Modo));
    Cmb_Modo_Click();
  } else {
    // Index -1 leaves no mode selected, so the list's current text is empty.
    Cmb_Modo->setCurrentIndex(-1);
  }
  const QString& opcoes = state().Opcoes_Modo;
  // A box is checked only when its letter appears exactly once in the mode options. Nothing is
  // unchecked here; escondePainel does that.
  if (opcoes.count(QLatin1Char('S')) == 1) Chk_Som->setChecked(true);
  if (opcoes.count(QLatin1Char('F')) == 1) Chk_Figura->setChecked(true);
  if (opcoes.count(QLatin1Char('T')) == 1) Chk_Texto->setChecked(true);
}

// ---- Lists and the mode entry ------------------------------------------------------------

void Cruzada::Cmb_Atividade_Click() { autoria_.setAtividade(static_cast<qint16>(valor(Cmb_Atividade))); }

// Passes the chosen mode number to autoria_.
void Cruzada::Cmb_Modo_Click() { autoria_.setModo(static_cast<qint16>(valor(Cmb_Modo))); }

void Cruzada::Cmd_Insere_Click() {
  // The figure and sound frame lies over the same place: the mode box comes in
  // front, or none of its controls could be reached.
  Frm_Modo->show();
  Frm_Modo->raise();
  // Opens the mode box on its first entry, "1", and passes it on at once.
  Cmb_Modo->setCurrentIndex(0);
  Cmb_Modo_Click();
}

// Builds a mode entry from the chosen mode and the three boxes and adds it to the list. An empty
// first entry is deleted before the new one is added.
void Cruzada::Cmd_Ok_Click() {
  const QString entrada = grade::entradaDoOk(Cmb_Modo->currentText(), Chk_Texto->isChecked(),
                                             Chk_Figura->isChecked(), Chk_Som->isChecked());
  if (Lst_Modo->count() > 0 && Lst_Modo->item(0)->text().isEmpty()) delete Lst_Modo->takeItem(0);
  Lst_Modo->addItem(entrada);
  Frm_Modo->hide();
}

void Cruzada::Cmd_Cancel_Click() { Frm_Modo->hide(); }

void Cruzada::Lst_Modo_Click() { Cmd_Retira->setEnabled(true); }

// currentRow is -1 when nothing is selected, and then nothing is removed. Retira is disabled again
// either way until another entry is clicked.
void Cruzada::Cmd_Retira_Click() {
  const int i = Lst_Modo->currentRow();
  if (i >= 0) delete Lst_Modo->takeItem(i);
  Cmd_Retira->setEnabled(false);
}

// ---- Size and type -------------------------------------------------------------------------

void Cruzada::refazGrade() {
  // Sizes the cells first, then draws the lines and fits the font to the new cells.
  Tamanho_Celulas();
  Coloca_Linhas();
  Acerta_Fonte();
}

// Rebuilds only on a real change. Choosing 12 when linhasColunas_.linhas is 12 does nothing, and a
// value below 1 is refused.
void Cruzada::Cmb_Linhas_Click() {
  const int v = valor(Cmb_Linhas);
  if (v == linhasColunas_.linhas || v < 1) return;
  linhasColunas_.linhas = v;
  refazGrade();
}

void Cruzada::Cmb_Colunas_Click() {
  const int v = valor(Cmb_Colunas);
  if (v == linhasColunas_.colunas || v < 1) return;
  linhasColunas_.colunas = v;
  refazGrade();
}

// Switches between the normal and extended grid. It reshapes the column list, resets PFundo's
// width and BtFim's place, and then, unless Iniciando, rebuilds the grid for the column count in
// force.
void Cruzada::CmbTipo_Click() {
  const bool extendido = CmbTipo->currentIndex() != 0;
  const QString escolhida = Cmb_Colunas->currentIndex() >= 0 ? Cmb_Colunas->currentText() : QString();
  QStringList atual;
  for (int k = 0; k < Cmb_Colunas->count(); ++k) atual << Cmb_Colunas->itemText(k);
  const QStringList nova = grade::listaDeColunas(atual, extendido);
  {
    const QSignalBlocker bloqueio(Cmb_Colunas);
    while (Cmb_Colunas->count() > nova.size()) Cmb_Colunas->removeItem(Cmb_Colunas->count() - 1);
    for (int k = Cmb_Colunas->count(); k < nova.size(); ++k) Cmb_Colunas->addItem(nova[k]);
    // The earlier choice is kept if nova still has it. Otherwise indexOf gives -1 and nothing is
    // selected, which the branch below handles.
    Cmb_Colunas->setCurrentIndex(nova.indexOf(escolhida));
  }
  larguraFundo_ = extendido ? grade::LarguraExtendida : grade::LarguraNormal;
  PFundo->setGeometry(twipsRect(240, 120, larguraFundo_, grade::AlturaFundo));
  const QPointF fim = grade::btFimMontagem(extendido);
  BtFim->move(twipsPoint(fim.x(), fim.y()));
  // During startup only the list, width and button place change; the grid is not rebuilt.
  if (Iniciando) return;
  // A lost column choice falls to the list's last entry, and Cmb_Colunas_Click rebuilds only if
  // that number differs from the current column count.
  if (Cmb_Colunas->currentIndex() < 0) {
    Cmb_Colunas->setCurrentIndex(Cmb_Colunas->count() - 1);
    Cmb_Colunas_Click();
  } else {
    refazGrade();
  }
}

// ---- Menu buttons --------------------------------------------------------------------------

void Cruzada::Cmd_Fig_Click() { mnFig->popup(QCursor::pos()); }
// Each menu button opens its popup at the mouse pointer; the menu actions were connected in
// montaPainel.
void Cruzada::Cmd_Som_Click() { mnSom->popup(QCursor::pos()); }
void Cruzada::Cmd_Fundo_Click() { mnFundo->popup(QCursor::pos()); }
void Cruzada::cmdAula_Click() { mnExecAula->popup(QCursor::pos()); }
// Starts the external figure picker, whose answer comes back through the clipboard.
void Cruzada::Cmd_ListaFig_Click() { ChamaFiguras(); }

}  // namespace tavelo::player
