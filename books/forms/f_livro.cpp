// F_Livro: its controls, start-up, closing and keys.
#include "books/forms/f_livro.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "books/forms/page_area.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/controles.h"
#include "common/ui/page_viewer.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"

namespace tavelo::books {

namespace {

// The client area's size in twips, without and with the authoring frame.
constexpr double kLarguraForm = 11940;
constexpr double kAlturaLeitura = 8160;
// Authoring adds 1080 twips, room for the authoring frame at top 8160 with height 1020.
constexpr double kAlturaMontagem = 9240;

int px(double t) { return pixels(t); }

void geometria(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(twipsRect(left, top, width, height));
}

// A named, styled frame placed in twips. Its parent owns and deletes it, as it does for every
// widget made here with a parent.
QFrame* moldura(QWidget* pai, const QString& nome, double left, double top, double width, double height) {
  auto* f = new QFrame(pai);
  f->setObjectName(nome);
  f->setFrameShape(QFrame::StyledPanel);
  geometria(f, left, top, width, height);
  return f;
}

}  // namespace

// The order of building counts. The menus must exist before the fixed size is set, because the
// menu bar's height is added to the client height. The core is given this form only once every
// control is built.
F_Livro::F_Livro(BooksCore& core, QWidget* parent) : QWidget(parent), core_(core), estado_(core.estado()) {
  setObjectName(QStringLiteral("F_Livro"));
  setWindowTitle(caption::BookViewer);
  // The buttons are pictures: their tips show also while another window
  // (the hub, a message box) is the active one.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // Every input box the form opens goes through caixaDeEntrada, so the handler gate is held while
  // the box is open.
  InputBox = [this](const QString& prompt, const QString& titulo, const QString& padrao) {
    return caixaDeEntrada(prompt, titulo, padrao);
  };
  createControls();
  createMenus();
  createAuthoringFrame();
  createPrintControls();
  setFixedSize(px(kLarguraForm), px(kAlturaLeitura) + menuBar->sizeHint().height());
  // A sound that finishes asks nothing of the form.
  player_.onFinished = [] {};
  core_.setWindows(this);
}

F_Livro::~F_Livro() {
  // The hub hook is released only when this form holds it. The core stops seeing the form before
  // the player stops and the print files are removed.
  if (ModKestal::hookedWindow() != 0 && ModKestal::widgetOf(ModKestal::hookedWindow()) == this)
    ModKestal::Unhook();
  core_.setWindows(nullptr);
  player_.stop();
  printFolder_.removeFiles();
}

void F_Livro::createControls() {
  // A column with no margins: the menu bar on top, and the page area taking all the remaining
  // height.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar = new QMenuBar(this);
  layout->addWidget(menuBar);
  area = new QWidget(this);
  area->setObjectName(QStringLiteral("Area"));
  layout->addWidget(area, 1);

  // Positions from here on are twips relative to the parent frame or area. Each button's picture
  // is 12 pixels smaller than the button in each direction.
  FrmFunc = moldura(area, QStringLiteral("FrmFunc"), 60, 60, 1380, 600);
  // The button's index, 0 or 1, reaches CmdPesquisa_Click through the connections below.
  CmdPesquisa = {formButton(FrmFunc, QStringLiteral("CmdPesquisa"),
                            {.dica = QStringLiteral("Pesquisar Palavra"),
                             .figura = FrmFunc->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                             .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                             .lugar = QRectF(45, 52, 615, 495),
                             .semFoco = true}),
                 formButton(FrmFunc, QStringLiteral("CmdPesquisa"),
                            {.dica = QStringLiteral("Pesquisar Primeira Palavra"),
                             .figura = FrmFunc->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                             .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                             .lugar = QRectF(705, 52, 615, 495),
                             .semFoco = true})};
  // Shown only in authoring, by Main and Opcoes_Padrao.
  CmdLumbra = formButton(area, QStringLiteral("CmdLumbra"),
                         {.dica = QStringLiteral("Chama o Programa Lumbra"),
                          .figura = area->style()->standardIcon(QStyle::SP_DirOpenIcon),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(1560, 105, 615, 495),
                          .semFoco = true});
  CmdLumbra->hide();

  Cmds = moldura(area, QStringLiteral("Cmds"), 7260, 60, 4620, 600);
  // Operacao[0] sits at the right and Operacao[2] at the left; fecha uses Operacao_Click(1), the
  // middle button.
  Operacao = {formButton(Cmds, QStringLiteral("Operacao"),
                         {.dica = QStringLiteral("Próxima Aula"),
                          .figura = Cmds->style()->standardIcon(QStyle::SP_ArrowRight),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(1335, 52, 615, 495),
                          .semFoco = true}),
              formButton(Cmds, QStringLiteral("Operacao"),
                         {.dica = QStringLiteral("Término da Aula"),
                          .figura = Cmds->style()->standardIcon(QStyle::SP_DialogCloseButton),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(690, 52, 615, 495),
                          .semFoco = true}),
              formButton(Cmds, QStringLiteral("Operacao"),
                         {.dica = QStringLiteral("Aula Anterior"),
                          .figura = Cmds->style()->standardIcon(QStyle::SP_ArrowLeft),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(45, 52, 615, 495),
                          .semFoco = true})};
  // Three hidden game buttons spaced 645 twips apart, at 2025, 2670 and 3315.
  for (int i = 0; i < 3; ++i) {
    QPushButton* j = formButton(Cmds, QStringLiteral("CmdJogos"),
                                {.dica = QStringLiteral("Informações de como jogar"),
                                 .figura = Cmds->style()->standardIcon(QStyle::SP_ComputerIcon),
                                 .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                                 .lugar = QRectF(2025 + 645 * i, 52, 615, 495),
                                 .semFoco = true});
    j->hide();
    CmdJogos.append(j);
  }
  CmdHelp = formButton(Cmds, QStringLiteral("CmdHelp"),
                       {.figura = Cmds->style()->standardIcon(QStyle::SP_MessageBoxQuestion),
                        .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                        .lugar = QRectF(3960, 52, 615, 495),
                        .semFoco = true});
  // Nothing ever gives the help button a sound to play.
  CmdHelp->hide();

  Tab = new PageArea(area);
  geometria(Tab, 600, 720, 10575, 6795);
  // The tab bar is held at 300 twips. The background label starts just below it and fills the
  // other 6495 twips of the area's 6795.
  Tab->tabBar()->setFixedHeight(px(300));
  Fundo = new QLabel(Tab);
  Fundo->setObjectName(QStringLiteral("Fundo"));
  Fundo->setScaledContents(true);
  geometria(Fundo, 0, 300, 10575, 6495);
  // Presses and double clicks on the background reach eventFilter.
  Fundo->installEventFilter(this);
  ImgAnim = new QLabel(Tab);
  ImgAnim->setObjectName(QStringLiteral("ImgAnim"));
  ImgAnim->hide();
  Titulo = new QLabel(area);
  Titulo->setObjectName(QStringLiteral("Titulo"));
  Titulo->hide();
  // Cell 0's controls are made here, before the mode is known; Main later makes their text boxes
  // read-only or editable.
  loadCell(0);
  connect(Tab, &PageArea::doubleClicked, this, &F_Livro::Tab_DblClick);

  CmdPrimeiro = formButton(area, QStringLiteral("CmdPrimeiro"),
                           {.dica = QStringLiteral("Primeira Página"),
                            .figura = area->style()->standardIcon(QStyle::SP_MediaSkipBackward),
                            .tamanhoFigura = twipsSize(495, 495) - QSize(12, 12),
                            .lugar = QRectF(3300, 7590, 495, 495),
                            .semFoco = true});
  BAtras = formButton(area, QStringLiteral("BAtras"),
                      {.dica = QStringLiteral("Página Anterior"),
                       .figura = area->style()->standardIcon(QStyle::SP_MediaSeekBackward),
                       .tamanhoFigura = twipsSize(495, 495) - QSize(12, 12),
                       .lugar = QRectF(3855, 7590, 495, 495),
                       .semFoco = true});
  // A label that acts as a button: eventFilter turns a left press on it into Rodape_Click.
  Rodape = new QLabel(area);
  Rodape->setObjectName(QStringLiteral("Rodape"));
  Rodape->setToolTip(QStringLiteral("Click para ir a página desejada"));
  Rodape->setAlignment(Qt::AlignCenter);
  Rodape->setCursor(Qt::PointingHandCursor);
  geometria(Rodape, 4410, 7640, 3000, 400);
  Rodape->installEventFilter(this);
  BFrente = formButton(area, QStringLiteral("BFrente"),
                       {.dica = QStringLiteral("Próxima Página"),
                        .figura = area->style()->standardIcon(QStyle::SP_MediaSeekForward),
                        .tamanhoFigura = twipsSize(495, 495) - QSize(12, 12),
                        .lugar = QRectF(7470, 7590, 495, 495),
                        .semFoco = true});
  CmdUltimo = formButton(area, QStringLiteral("CmdUltimo"),
                         {.dica = QStringLiteral("Última Página"),
                          .figura = area->style()->standardIcon(QStyle::SP_MediaSkipForward),
                          .tamanhoFigura = twipsSize(495, 495) - QSize(12, 12),
                          .lugar = QRectF(8025, 7590, 495, 495),
                          .semFoco = true});

  // Each lambda captures its index, so one handler serves all the buttons of a group.
  for (int i = 0; i < 3; ++i) {
    connect(Operacao[i], &QPushButton::clicked, this, [this, i] { Operacao_Click(i); });
    connect(CmdJogos[i], &QPushButton::clicked, this, [this, i] { CmdJogos_Click(i); });
  }
  for (int i = 0; i < 2; ++i)
    connect(CmdPesquisa[i], &QPushButton::clicked, this, [this, i] { CmdPesquisa_Click(i); });
  connect(CmdHelp, &QPushButton::clicked, this, &F_Livro::CmdHelp_Click);
  connect(CmdLumbra, &QPushButton::clicked, this, &F_Livro::CmdLumbra_Click);
  connect(CmdPrimeiro, &QPushButton::clicked, this, &F_Livro::CmdPrimeiro_Click);
  connect(BAtras, &QPushButton::clicked, this, &F_Livro::BAtras_Click);
  connect(BFrente, &QPushButton::clicked, this, &F_Livro::BFrente_Click);
  connect(CmdUltimo, &QPushButton::clicked, this, &F_Livro::CmdUltimo_Click);

  // F12 and Esc stop the page's animation and sound wherever the focus is.
  for (const QKeySequence& k : {QKeySequence(Qt::Key_F12), QKeySequence(Qt::Key_Escape)}) {
    auto* atalho = new QShortcut(k, this);
    // Window context: the keys act only while this window is the active one.
    atalho->setContext(Qt::WindowShortcut);
    connect(atalho, &QShortcut::activated, this, [this] {
      Para_Animacao();
      Para_Som();
    });
  }
}

void F_Livro::createMenus() {
  Imp = menuBar->addMenu(QStringLiteral("Impressão"));
  Imp->setObjectName(QStringLiteral("Imp"));
  auto entrada = [this](QMenu* menu, const QString& nome, const QString& texto) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    return a;
  };
  VisuPag = entrada(Imp, QStringLiteral("VisuPag"), QStringLiteral("Visualizar Impressão"));
  ConfPag = entrada(Imp, QStringLiteral("ConfPag"), QStringLiteral("Configurar Página"));
  ImpAtual = entrada(Imp, QStringLiteral("ImpAtual"), QStringLiteral("Imprimir página atual"));
  ImpTodas = entrada(Imp, QStringLiteral("ImpTodas"), QStringLiteral("Imprrimir todas as páginas"));
  // Only the print preview starts enabled; ConfPag also gets no handler here.
  for (QAction* a : {ConfPag, ImpAtual, ImpTodas}) a->setEnabled(false);
  connect(VisuPag, &QAction::triggered, this, &F_Livro::VisuPag_Click);
  connect(ImpAtual, &QAction::triggered, this, &F_Livro::ImpAtual_Click);
  connect(ImpTodas, &QAction::triggered, this, &F_Livro::ImpTodas_Click);

  Menu1 = new QMenu(QStringLiteral("Menu"), this);
  Menu1->setObjectName(QStringLiteral("Menu1"));
  // The null first slot makes the actions Men1[1] to Men1[4], so Men1_Click gets 1 for Insere
  // through 4 for Cancel.
  Men1 = {nullptr};
  for (const QString& t : {QStringLiteral("Insere"), QStringLiteral("Apaga"), QStringLiteral("Substitui"),
                           QStringLiteral("Cancel")}) {
    const int i = static_cast<int>(Men1.size());
    Men1.append(entrada(Menu1, QStringLiteral("Men1"), t));
    connect(Men1.back(), &QAction::triggered, this, [this, i] { Men1_Click(i); });
  }
  MF = new QMenu(QStringLiteral("Menu_Fundo"), this);
  MF->setObjectName(QStringLiteral("MF"));
  for (const QString& t :
       {QStringLiteral("Coloca Figura"), QStringLiteral("Apaga"), QStringLiteral("Cancel")}) {
    // i is the list's size before the append, so it is the action's place in MF1; the same holds
    // for MS1 below.
    const int i = static_cast<int>(MF1.size());
    MF1.append(entrada(MF, QStringLiteral("MF1"), t));
    connect(MF1.back(), &QAction::triggered, this, [this, i] { MF1_Click(i); });
  }
  Menus1 = new QMenu(QStringLiteral("Menu_Som"), this);
  Menus1->setObjectName(QStringLiteral("Menus1"));
  for (const QString& t : {QStringLiteral("Insere Som"), QStringLiteral("Play"), QStringLiteral("Apaga"),
                           QStringLiteral("Stop")}) {
    const int i = static_cast<int>(MS1.size());
    MS1.append(entrada(Menus1, QStringLiteral("MS1"), t));
    connect(MS1.back(), &QAction::triggered, this, [this, i] { MS1_Click(i); });
  }
}

void F_Livro::createAuthoringFrame() {
  // Placed at 8160 twips, where the reading client area ends, and hidden.
  FrmMontagem = moldura(area, QStringLiteral("FrmMontagem"), 60, 8160, 11820, 1020);
  FrmMontagem->hide();
  CmdSair = formButton(FrmMontagem, QStringLiteral("CmdSair"),
                       {.dica = QStringLiteral("Sair"),
                        .figura = FrmMontagem->style()->standardIcon(QStyle::SP_DialogCloseButton),
                        .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                        .lugar = QRectF(60, 240, 615, 495),
                        .semFoco = true});
  Salva = formButton(FrmMontagem, QStringLiteral("Salva"),
                     {.dica = QStringLiteral("Gravar a Aula"),
                      .figura = FrmMontagem->style()->standardIcon(QStyle::SP_DialogSaveButton),
                      .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                      .lugar = QRectF(720, 240, 615, 495),
                      .semFoco = true});
  CmdOrdena = formButton(FrmMontagem, QStringLiteral("CmdOrdena"),
                         {.dica = QStringLiteral("Ordena o Texto"),
                          .figura = FrmMontagem->style()->standardIcon(QStyle::SP_ArrowDown),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(1380, 240, 615, 495),
                          .semFoco = true});
  Apaga = formButton(FrmMontagem, QStringLiteral("Apaga"),
                     {.dica = QStringLiteral("Apaga Tudo"),
                      .figura = FrmMontagem->style()->standardIcon(QStyle::SP_TrashIcon),
                      .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                      .lugar = QRectF(2040, 240, 615, 495),
                      .semFoco = true});
  connect(CmdSair, &QPushButton::clicked, this, &F_Livro::CmdSair_Click);
  connect(Salva, &QPushButton::clicked, this, &F_Livro::Salva_Click);
  connect(CmdOrdena, &QPushButton::clicked, this, &F_Livro::CmdOrdena_Click);
  connect(Apaga, &QPushButton::clicked, this, &F_Livro::Apaga_Click);

  // Builds one labelled group: a label, a read-only box that starts at "1", and a horizontal
  // scroll bar from 1 to maximo placed 600 twips further right.
  auto grupo = [this](double left, const QString& sufixo, const QString& rotulo, int maximo, QLabel*& r,
                      QLineEdit*& t, QScrollBar*& v) {
    r = new QLabel(rotulo, FrmMontagem);
    r->setObjectName(QStringLiteral("R") + sufixo);
    geometria(r, left, 90, 1800, 300);
    t = new QLineEdit(QStringLiteral("1"), FrmMontagem);
    t->setObjectName(QStringLiteral("T") + sufixo);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignCenter);
    geometria(t, left, 420, 540, 360);
    v = new QScrollBar(Qt::Horizontal, FrmMontagem);
    v->setObjectName(QStringLiteral("V") + sufixo);
    v->setRange(1, maximo);
    v->setValue(1);
    v->setPageStep(1);
    geometria(v, left + 600, 450, 1200, 300);
  };
  // Groups stand 2100 twips apart. Rows and columns go up to kMaxGrid, activity and mode up to 9.
  grupo(2880, QStringLiteral("L"), QStringLiteral("Linhas"), kMaxGrid, RL, TL, VL);
  grupo(4980, QStringLiteral("C"), QStringLiteral("Colunas"), kMaxGrid, RC, TC, VC);
  grupo(7080, QStringLiteral("MD"), QStringLiteral("Atividade"), 9, RMD, TMD, VMD);
  grupo(9180, QStringLiteral("SMD"), QStringLiteral("Modo"), 9, RSMD, TSMD, VSMD);
  // Connected only after the scroll bars have their ranges and values, so setting them up calls no
  // handler.
  connect(VL, &QScrollBar::valueChanged, this, &F_Livro::VL_Change);
  connect(VC, &QScrollBar::valueChanged, this, &F_Livro::VC_Change);
  connect(VMD, &QScrollBar::valueChanged, this, &F_Livro::VMD_Change);
  connect(VSMD, &QScrollBar::valueChanged, this, &F_Livro::VSMD_Change);
}

QString F_Livro::caixaDeEntrada(const QString& prompt, const QString& titulo, const QString& padrao) {
  // A nested wait for the answer: it runs this box's own events only; every
  // message that comes meanwhile waits in the held gate until it closes.
  const HandlerGate::Hold aberta = HandlerGate::program().hold();
  return QInputDialog::getText(this, titulo, prompt, QLineEdit::Normal, padrao);
}

// The page area's size in twips, from its size in pixels.
double F_Livro::tabWidth() const { return static_cast<double>(Tab->width()) * TwipsPorPixel; }
double F_Livro::tabHeight() const { return static_cast<double>(Tab->height()) * TwipsPorPixel; }

void F_Livro::place(QWidget* w, const TwipsRect& r) { geometria(w, r.left, r.top, r.width, r.height); }

void F_Livro::Main() {
  // In authoring, the Lumbra button is shown and cell 0's picture box is raised above its
  // siblings.
  if (estado_.Montagem) {
    CmdLumbra->show();
    Pic[0]->raise();
  }
  // The cells' text boxes take typing in authoring: the first was made before the mode was known.
  for (QTextEdit* t : Txt) t->setReadOnly(!estado_.Montagem);
  Monta_Livro();
  // Opcoes_Padrao runs after Monta_Livro and puts the book back on page 1, screen 1, with Montado
  // false.
  Opcoes_Padrao();

  // Only authoring shows the window and draws the book here; in reading mode the window's
  // visibility is left as it is.
  if (estado_.Montagem) {
    show();
    Mostra_Livro();
  }
  Mostra_Rodape();
  core_.livroMostrado();
}

void F_Livro::Opcoes_Padrao() {
  // The wait cursor is pushed and popped within this one call.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  estado_.PagTela = 1;
  estado_.Atual = 1;
  estado_.Montado = false;
  CmdLumbra->setVisible(estado_.Montagem);
  QApplication::restoreOverrideCursor();
}

void F_Livro::closeEvent(QCloseEvent* event) {
  // The window closes only when fecha agrees; otherwise the close is ignored and it stays.
  if (fecha())
    event->accept();
  else
    event->ignore();
}

bool F_Livro::fecha(bool fimDaSessao) {
  // Sound and animation stop first, even when the close is then refused.
  Para_Som();
  Para_Animacao();
  // With the print preview open, a close request only closes the preview. At session end it goes
  // on to close the rest.
  if (previewAberto()) {
    Fecha_Click();
    if (!fimDaSessao) return false;
  }
  if (estado_.Montagem) {
    // When saiDaMontagem returns false, the authoring window stays open.
    if (!core_.saiDaMontagem()) return false;
    core_.encerra();
    return true;
  }
  if (ModKestal::hookedWindow() != 0) {
    // The book shown ends as by "Terminar": its hub hears 2071, and the
    // viewer waits hidden for the hub's next book.
    if (!fimDaSessao || isVisible()) Operacao_Click(1);
    if (!fimDaSessao) return false;
  }
  // The order is: hide, go back to the first page, close the preview, then let the core finish.
  hide();
  CmdPrimeiro_Click();
  Fecha_Click();
  core_.encerra();
  return true;
}

void F_Livro::CmdSair_Click() {
  // Same refusal rule as fecha in authoring, but nothing stops sound or animation or closes the
  // preview first.
  if (estado_.Montagem && !core_.saiDaMontagem()) return;
  core_.encerra();
}

bool F_Livro::eventFilter(QObject* objeto, QEvent* evento) {
  // Presses on the background and on picture boxes go on to the widget after their handler runs. A
  // left press on the footer and any press on a sound button are consumed.
  if (evento->type() == QEvent::MouseButtonPress) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(evento)->button();
    if (objeto == Fundo) {
      Fundo_MouseDown(b);
    } else if (objeto == Rodape && b == Qt::LeftButton) {
      Rodape_Click();
      return true;
    } else if (const qsizetype i = Pic.indexOf(qobject_cast<QLabel*>(objeto)); i >= 0) {
      Pic_MouseDown(static_cast<int>(i), b);
    } else if (const qsizetype s = Som.indexOf(qobject_cast<QPushButton*>(objeto)); s >= 0) {
      Som_MouseDown(static_cast<int>(s), b);
      return true;
    }
  } else if (evento->type() == QEvent::MouseButtonDblClick && objeto == Fundo) {
    // The background covers the page area: a double click on it is the area's.
    Tab_DblClick();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace tavelo::books
