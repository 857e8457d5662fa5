/*
 * Builds and drives the drawing editor window: a strip of menu buttons, a tool group, the Zudozir
 * drawing area, a column of stamp slots with a hover preview, a row of colour buttons, and a title
 * strip kept hidden for printing. Pointer and key input from the drawing area goes straight to
 * DrawingCore's Ferramentas, and Ferramentas and Paletas are given callbacks so core code can pop
 * up menus and set pictures on this window. Screen layouts come as lists of PassoTela steps
 * addressed by control name, chosen from the editor state. IniciaAula resets pictures, applies the
 * layout, loads the drawing and shows the form. Every dialog and popup goes through abreDialogo or
 * abreMenu, which hold DrawingCore's gate until it ends.
 */
#include "drawing/forms/feditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <QInputDialog>
#include <QShortcut>
#include <QTimer>

#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/stay_on_top.h"
#include "common/util/colors.h"
#include "common/util/games.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "drawing/core/editor/telas.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/fabresalva.h"
#include "drawing/forms/fabrir.h"
#include "drawing/forms/fdescri.h"
#include "drawing/forms/fini.h"
#include "drawing/forms/icones.h"

namespace tavelo::drawing {

namespace {
constexpr int kAlturaMenu = 50;
constexpr int kLarguraFerramentas = 120;
constexpr int kLarguraDesenho = 640;
constexpr int kAlturaDesenho = 480;
// The drawing area starts 4 pixels right of the 120-pixel tool group, at x 124.
constexpr int kEsquerdaDesenho = kLarguraFerramentas + 4;
// The stamp column starts at 124 + 640 + 6 = 770, just right of the drawing area.
constexpr int kEsquerdaCarimbos = kEsquerdaDesenho + kLarguraDesenho + 6;

// This gives the same codes as Zudozir's signals: left 1, right 2, and every other button 4.
int botaoDe(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; }
}  // namespace

// --- the small controls ---

BotaoMenu::BotaoMenu(const QString& nome, const QString& texto, const QPixmap& figura, int slot,
                     QWidget* parent)
    : QFrame(parent), slot_(slot) {
  // With the "Pic" prefix the object names become "PicNovo", "PicAbrir" and so on, which are the
  // keys of menu_ and the names used by layout steps.
  setObjectName(QStringLiteral("Pic") + nome);
  setMouseTracking(true);
  img_ = new QLabel(this);
  img_->setObjectName(QStringLiteral("Img") + nome);
  img_->setPixmap(figura);
  img_->setAlignment(Qt::AlignCenter);
  img_->setMouseTracking(true);
  // Picture and caption cover the frame, so the filters on both report hover and presses made over
  // them.
  img_->installEventFilter(this);
  lbl_ = new QLabel(texto, this);
  lbl_->setObjectName(QStringLiteral("Lbl") + nome);
  lbl_->setAlignment(Qt::AlignCenter);
  QFont f = lbl_->font();
  f.setPixelSize(9);
  lbl_->setFont(f);
  lbl_->setWordWrap(true);
  lbl_->setMouseTracking(true);
  lbl_->installEventFilter(this);
  // The height of 720 twips gives the 48 pixels that hold the 26-pixel picture over the 22-pixel
  // caption.
  const QSize s = twipsSize(kLarguraBotaoMenu, 720);
  resize(s);
  img_->setGeometry(0, 1, s.width(), 26);
  lbl_->setGeometry(0, 26, s.width(), 22);
  realca(false);
}

void BotaoMenu::realca(bool sim) { setFrameStyle(sim ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame); }

void BotaoMenu::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicado();
}

bool BotaoMenu::eventFilter(QObject* o, QEvent* e) {
  // Every move reports the slot, and the form compares it with the highlighted slot so that
  // repeated moves do not redraw.
  if (e->type() == QEvent::MouseMove) emit passou(slot_);
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    emit clicado();
    // The press is consumed, so the labels do no handling of their own.
    return true;
  }
  return QFrame::eventFilter(o, e);
}

void Pressionavel::mousePressEvent(QMouseEvent* e) { emit pressionado(botaoDe(e->button())); }
void Pressionavel::mouseMoveEvent(QMouseEvent*) { emit passou(); }

// --- the form ---

template <typename T>
T* FEditor::cria(QWidget* pai, const QString& nome, int esq, int topo, int larg, int alt) {
  // The parent owns the new widget, so none of the widgets made this way is deleted by hand.
  T* w = new T(pai);
  w->setObjectName(nome);
  w->setGeometry(esq, topo, larg, alt);
  return w;
}

FEditor::FEditor(DrawingCore& programa, QWidget* parent) : QWidget(parent), p_(programa) {
  setObjectName(QStringLiteral("FEditor"));
  setWindowTitle(caption::DrawingEditor);
  setMouseTracking(true);
  // FIni is created with no parent, so the unique_ptr owns it; it carries the progress display.
  fini_ = std::make_unique<FIni>();
  montaMenu();
  montaFerramentas();
  // The drawing area paints and edits DrawingCore's own object list, not a copy.
  d_ = new Zudozir(p_.objetos(), this);
  d_->setGeometry(kEsquerdaDesenho, kAlturaMenu, kLarguraDesenho, kAlturaDesenho);
  montaCarimbos();
  montaCores();
  montaTituloImpressao();
  ImgAux = cria<QLabel>(this, QStringLiteral("ImgAux"), 0, 0, 1, 1);
  ImgAux->hide();
  // Tamanho_Form reads the sizes of the tool and colour groups, so it can run only after both have
  // been built.
  Tamanho_Form();

  Ferramentas& f = p_.ferramentas();
  // Drawing-area signals reach Ferramentas unchanged, already in drawing units.
  connect(d_, &Zudozir::MouseDown, this,
          [&f](int b, int s, double x, double y) { f.D_MouseDown(b, s, x, y); });
  connect(d_, &Zudozir::MouseMove, this,
          [&f](int b, int s, double x, double y) { f.D_MouseMove(b, s, x, y); });
  connect(d_, &Zudozir::ClickSelecao, this, [&f](int h) { f.D_ClickSelecao(h); });
  connect(d_, &Zudozir::KeyDown, this, [&f](int k, int s) { f.Form_KeyDown(k, s); });
  f.menuFundo = [this](bool tocaSom, bool sons) { menuFundo(tocaSom, sons); };
  f.escondePrevia = [this] { escondePrevia(); };

  Paletas& pal = p_.paletas();
  pal.menuCarimbo = [this](std::function<void(EscolhaCarimbo, const QString&)> resposta) {
    menuCarimbo(std::move(resposta));
  };
  pal.limpaAreaTransferencia = [this] { limpaAreaTransferencia(); };
  // carimbos_ holds a null at index 0, so a slot number from 1 to kCarimbos indexes it directly.
  pal.figuraCarimbo = [this](int slot, const QString& arquivo) { figuraEm(carimbos_[slot], arquivo); };
  pal.figuraBotaoCor = [this](int botao, const QString& arquivo) {
    QPushButton* b = cores_[botao];
    const QImage img(nativePath(arquivo));
    b->setIcon(arquivo.isEmpty() || img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
    // The icon is drawn 8 pixels smaller than the button on each axis, which leaves a margin
    // around it.
    b->setIconSize(b->size() - QSize(8, 8));
  };
  // The slot's full-size picture is read from the "figura" property set by figuraEm, not from the
  // scaled copy on screen.
  pal.copiaParaAux = [this](int slot) {
    const QPixmap px = carimbos_[slot]->property("figura").value<QPixmap>();
    ImgAux->setPixmap(px);
    ImgAux->resize(px.isNull() ? QSize(0, 0) : px.size());
    // The stamp's size in drawing units: its pixels as thousandths of the drawing.
    p_.ferramentas().tamanhoCarimbo =
        QSizeF(ImgAux->width() * 1000.0 / d_->width(), ImgAux->height() * 1000.0 / d_->height());
  };
}

FEditor::~FEditor() = default;

void FEditor::montaMenu() {
  PicMenu = cria<QFrame>(this, QStringLiteral("PicMenu"), 0, 0, 841, kAlturaMenu);
  PicMenu->setMouseTracking(true);
  PicMenu->installEventFilter(this);
  struct Item {
    const char* nome;
    const char* texto;
    const char* figura;
    int slot;
  };
  // The slot is the number a button reports on hover; a hover is highlighted only when its slot
  // differs from the one already highlighted. Positions come from posicaoBotaoMenu by object name.
  static const Item itens[] = {
      {"Novo", "Limpar", "novo", 1},           {"Cenario", "Descrever o cenário", "cenario", 1},
      {"Abrir", "Abrir", "abrir", 2},          {"ClipBoard", "Copia Clipboard", "clipboard", 2},
      {"Salvar", "Salvar", "salvar", 3},       {"SalvarComo", "Salvar Como", "salvarcomo", 4},
      {"Imprimir", "Imprimir", "imprimir", 5}, {"Som", "Repete o som", "som", 6},
  };
  for (const Item& i : itens) {
    auto* b = new BotaoMenu(QString::fromLatin1(i.nome), QString::fromUtf8(i.texto),
                            figuraMenu(QString::fromLatin1(i.figura)), i.slot, PicMenu);
    b->move(twipsPoint(posicaoBotaoMenu(b->objectName()).x(), 0));
    menu_[b->objectName()] = b;
    connect(b, &BotaoMenu::passou, this, [this, b](int slot) {
      // Desabilita_Menu clears every button before this one is raised, so at most one stays
      // highlighted.
      if (botaoRealcado_ != slot) {
        Desabilita_Menu();
        b->realca(true);
        botaoRealcado_ = slot;
      }
    });
  }
  // Shown by the layouts that offer them.
  for (const char* n : {"PicNovo", "PicAbrir", "PicSalvar", "PicSalvarComo", "PicSom"})
    menu_[QString::fromLatin1(n)]->hide();
  connect(menu_["PicNovo"], &BotaoMenu::clicado, this, [this] { ImgNovo_Click(); });
  connect(menu_["PicCenario"], &BotaoMenu::clicado, this, [this] { ImgCenario_Click(); });
  connect(menu_["PicAbrir"], &BotaoMenu::clicado, this, [this] { ImgAbrir_Click(); });
  connect(menu_["PicSalvar"], &BotaoMenu::clicado, this, [this] { p_.ImgSalvar_Click(); });
  connect(menu_["PicSalvarComo"], &BotaoMenu::clicado, this, [this] { ImgSalvarComo_Click(); });
  // The drawing is imaged apart from the form: nothing waits for a repaint.
  connect(menu_["PicImprimir"], &BotaoMenu::clicado, this, [this] {
    // Any operation in progress on the tools is cleared before the drawing is printed or copied.
    p_.ferramentas().ZeraEstados();
    Imprime();
  });
  connect(menu_["PicClipBoard"], &BotaoMenu::clicado, this, [this] {
    p_.ferramentas().ZeraEstados();
    CopiaClipBoard();
  });
  connect(menu_["PicSom"], &BotaoMenu::clicado, this, [this] { p_.ImgSom_Click(); });
  // The hidden "Arquivo" menu's shortcuts.
  auto* abrir = new QShortcut(QKeySequence(QStringLiteral("Ctrl+A")), this);
  // The pupil's list opens only after antesDeAbrir has dealt with a changed drawing.
  connect(abrir, &QShortcut::activated, this, [this] { p_.antesDeAbrir([this] { abreDialogoAluno(); }); });
  auto* salvar = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
  connect(salvar, &QShortcut::activated, this, [this] { p_.mnSalvar_Click(); });

  auto* anterior = cria<QPushButton>(PicMenu, QStringLiteral("Bt_Anterior"), 700, 7, 36, 36);
  anterior->setIcon(iconeBotao(QStringLiteral("anterior")));
  anterior->setToolTip(QStringLiteral("Atividade anterior"));
  connect(anterior, &QPushButton::clicked, this, [this] { p_.Bt_Anterior_Click(); });
  auto* proxima = cria<QPushButton>(PicMenu, QStringLiteral("Bt_Proxima"), 742, 7, 36, 36);
  proxima->setIcon(iconeBotao(QStringLiteral("proxima")));
  proxima->setToolTip(QString::fromUtf8("Próxima atividade"));
  connect(proxima, &QPushButton::clicked, this, [this] { p_.Bt_Proxima_Click(); });
  CmdJogos = cria<QPushButton>(PicMenu, QStringLiteral("CmdJogos_0"), 790, 7, 36, 36);
  CmdJogos->setIcon(iconeBotao(QStringLiteral("jogos")));
  CmdJogos->setToolTip(QStringLiteral("Informações de como jogar"));
  CmdJogos->hide();
  // The game file is read from the button's property at click time, so the latest botaoJogos call
  // decides it.
  connect(CmdJogos, &QPushButton::clicked, this, [this] { p_.CmdJogos_Click(jogoAtual()); });
}

void FEditor::montaFerramentas() {
  FrmFerramentas = cria<QGroupBox>(this, QStringLiteral("FrmFerramentas"), 0, kAlturaMenu,
                                   kLarguraFerramentas, kAlturaDesenho);
  FrmFerramentas->setTitle(QStringLiteral("Ferramentas"));
  FrmFerramentas->setMouseTracking(true);
  FrmFerramentas->installEventFilter(this);
  Ferramentas& f = p_.ferramentas();
  static const char* const dicas[] = {"Insere Retângulo",
                                      "Insere Quadrado",
                                      "Insere Elipse",
                                      "Insere Círculo",
                                      "Insere Retângulo com Bordas Arredondadas",
                                      "Insere Linha",
                                      "Insere Triângulo",
                                      "Insere Paralelogramo",
                                      "Texto"};
  // Tools sit in three columns 35 pixels apart and rows 34 pixels apart. Index 0 goes to (8, 20),
  // index 4 to (43, 54), and index 9 to (8, 122).
  auto lugar = [](int k) { return QPoint(8 + (k % 3) * 35, 20 + (k / 3) * 34); };
  for (int i = 1; i <= 9; ++i) {
    const QPoint l = lugar(i - 1);
    auto* b = cria<QPushButton>(FrmFerramentas, QStringLiteral("CmdObjeto_%1").arg(i), l.x(), l.y(), 32, 32);
    b->setIcon(iconeFerramenta(i));
    b->setToolTip(QString::fromUtf8(dicas[i - 1]));
    // The tool number 1 to 9 is captured by value, so each button passes its own number.
    connect(b, &QPushButton::clicked, this, [&f, i] { f.CmdObjeto_Click(i); });
  }
  struct Botao {
    const char* nome;
    const char* dica;
    QIcon icone;
    std::function<void()> acao;
  };
  const Botao botoes[] = {
      {"CmdSel", "Seleciona", iconeFerramenta(11), [&f] { f.CmdSel_Click(); }},
      {"CmdMove", "Move", iconeFerramenta(12), [&f] { f.CmdMove_Click(); }},
      {"CmdBalde", "Pinta um objeto com o cor atual", iconeFerramenta(13), [&f] { f.CmdBalde_Click(); }},
      {"CmdFundo", "Pinta o fundo com a cor atual", iconeBotao("fundo"), [&f] { f.CmdFundo_Click(); }},
      {"CmdExclui", "Apaga o objeto selecionado", iconeBotao("exclui"), [&f] { f.CmdExclui_Click(); }},
      {"CmdDuplica", "Duplica o objeto selecionado", iconeBotao("duplica"), [&f] { f.CmdDuplica_Click(); }},
      {"CmdFrente", "Envia um objeto à frente", iconeBotao("frente"), [&f] { f.CmdFrente_Click(); }},
      {"CmdAtras", "Envia um objeto para trás", iconeBotao("atras"), [&f] { f.CmdAtras_Click(); }},
      {"CmdUndo", "Volta a ultima exclusão de figuras", iconeBotao("undo"), [&f] { f.CmdUndo_Click(); }},
  };
  // The nine action buttons continue the same grid from index 9, which fills rows four to six.
  int k = 9;
  for (const Botao& b : botoes) {
    const QPoint l = lugar(k++);
    auto* w = cria<QPushButton>(FrmFerramentas, QString::fromLatin1(b.nome), l.x(), l.y(), 32, 32);
    w->setIcon(b.icone);
    w->setToolTip(QString::fromUtf8(b.dica));
    connect(w, &QPushButton::clicked, this, b.acao);
  }
  auto* rotulo = cria<QLabel>(FrmFerramentas, QStringLiteral("Label1"), pixels(300), pixels(3760), 80, 14);
  rotulo->setText(QStringLiteral("Cor Atual"));
  LblCorAtu = cria<QLabel>(FrmFerramentas, QStringLiteral("LblCorAtu"), pixels(120), pixels(4000), 104, 34);
  LblCorAtu->setToolTip(QStringLiteral("Cor Atual Selecionada"));
  LblCorAtu->setAutoFillBackground(true);
  LblCorAtu->setFrameStyle(QFrame::Box);
  const QPoint rot[] = {{480, 4680}, {240, 4920}, {720, 4920}, {480, 5160}};
  for (int i = 1; i <= 4; ++i) {
    auto* b = cria<QPushButton>(FrmFerramentas, QStringLiteral("CmdRotacional_%1").arg(i),
                                pixels(rot[i - 1].x()), pixels(rot[i - 1].y()), 16, 16);
    b->setIcon(iconeBotao(QStringLiteral("seta_%1").arg(i)));
    b->setIconSize(QSize(12, 12));
    b->setToolTip(QStringLiteral("Rotaciona uma figura selecionada"));
    connect(b, &QPushButton::clicked, this, [&f, i] { f.CmdRotacional_Click(i); });
  }
  auto* figuras = cria<QPushButton>(FrmFerramentas, QStringLiteral("CmdChamaFiguras"), 8, 372, 104, 26);
  figuras->setText(QStringLiteral("Figuras"));
  connect(figuras, &QPushButton::clicked, this, [this] {
    if (p_.estado().ModoAluno)
      p_.Chama_Figuras_Arquivo();
    else
      p_.Chama_Figuras();
  });
  auto* salvar = cria<QPushButton>(FrmFerramentas, QStringLiteral("CmdFimMontagem"), 8, 402, 104, 26);
  salvar->setText(QStringLiteral("Salvar"));
  connect(salvar, &QPushButton::clicked, this, [this] { p_.CmdFimMontagem_Click(); });
  auto* atividade = cria<QFrame>(FrmFerramentas, QStringLiteral("PicAtividade"), 4, 432, 112, 44);
  auto* lbl = cria<QLabel>(atividade, QStringLiteral("LblAtividade"), 2, 0, 108, 16);
  lbl->setText(QStringLiteral("Atividade:"));
  CmbAtividade = cria<QComboBox>(atividade, QStringLiteral("CmbAtividade"), 2, 18, 108, 24);
  atividade->hide();
  // activated fires only on a user's choice. A programmatic selection goes through
  // selecionaAtividade, which calls CmbAtividade_Click itself.
  connect(CmbAtividade, QOverload<int>::of(&QComboBox::activated), this, [this] { CmbAtividade_Click(); });
}

void FEditor::montaCarimbos() {
  // A placeholder at index 0 lets carimbos_[i] be slot i.
  carimbos_.append(nullptr);
  for (int i = 1; i <= kCarimbos; ++i) {
    // Slots come in groups of three, each group 120 pixels below the last and each slot 38 pixels
    // below the previous one. Slot 5 has group 1 and k 1, so y = 50 + 4 + 120 + 38 = 212.
    const int grupo = (i - 1) / 3, k = (i - 1) % 3;
    auto* s = cria<Pressionavel>(this, QStringLiteral("ImgCarimbo_%1").arg(i), kEsquerdaCarimbos,
                                 kAlturaMenu + 4 + grupo * 120 + k * 38, 56, 36);
    s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    s->setAlignment(Qt::AlignCenter);
    s->setMouseTracking(true);
    carimbos_.append(s);
    connect(s, &Pressionavel::pressionado, this,
            [this, i](int b) { p_.paletas().ImgCarimbo_MouseDown(i, b); });
    connect(s, &Pressionavel::passou, this, [this, i] { mostraPrevia(i); });
  }
  // Frm_Fundo is the hover preview of a stamp; it stays hidden until mostraPrevia places it.
  Frm_Fundo = cria<QFrame>(this, QStringLiteral("Frm_Fundo"), 0, 0, 150, 150);
  Frm_Fundo->setFrameStyle(QFrame::Box);
  Frm_Fundo->setAutoFillBackground(true);
  I = cria<QLabel>(Frm_Fundo, QStringLiteral("I"), 2, 2, 146, 146);
  I->setAlignment(Qt::AlignCenter);
  I->setMouseTracking(true);
  // A move over the preview picture hides it again (see eventFilter).
  I->installEventFilter(this);
  Frm_Fundo->hide();
}

void FEditor::montaCores() {
  FrmCores = cria<QGroupBox>(this, QStringLiteral("FrmCores"), 0, kAlturaMenu + kAlturaDesenho, 830, 50);
  FrmCores->setMouseTracking(true);
  FrmCores->installEventFilter(this);
  // As with carimbos_, index 0 is a placeholder, so colour button i is cores_[i].
  cores_.append(nullptr);
  for (int i = 1; i <= kBotoesCor; ++i) {
    // Buttons sit 58 pixels apart from x 6, so button 3 is at x 122.
    auto* b = cria<QPushButton>(FrmCores, QStringLiteral("CmdCor_%1").arg(i), 6 + (i - 1) * 58, 10, 54, 34);
    const QColor c = colorFromBgr(coresBotoes()[i - 1]);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(c.name()));
    // The raw value from coresBotoes() is kept as "cor" for Paletas and the current colour. It is
    // converted with colorFromBgr only for display.
    b->setProperty("cor", coresBotoes()[i - 1]);
    // With no context menu, a right press reaches eventFilter as button 2.
    b->setContextMenuPolicy(Qt::PreventContextMenu);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    cores_.append(b);
  }
}

void FEditor::montaTituloImpressao() {
  // The title strip is never shown on the form; imagemImpressao renders it into the printed page.
  PicPrint = cria<QFrame>(this, QStringLiteral("PicPrint"), 0, 0, kLarguraDesenho, kAlturaMenu);
  PicPrint->setAutoFillBackground(true);
  auto* img = cria<QLabel>(PicPrint, QStringLiteral("ImgTavelo"), 6, 5, 40, 40);
  img->setPixmap(figuraTavelo());
  auto* titulo = cria<QLabel>(PicPrint, QStringLiteral("Lbl_Titulo"), 56, 4, 400, 26);
  titulo->setText(QStringLiteral("Tavelo - Editor de Desenhos"));
  QFont f = titulo->font();
  f.setPixelSize(20);
  f.setBold(true);
  titulo->setFont(f);
  auto* credito = cria<QLabel>(PicPrint, QStringLiteral("LblCredito"), 56, 30, 400, 14);
  credito->setText(QStringLiteral("Tavelo - programas para ensinar com aulas interativas"));
  auto* linha = cria<QFrame>(PicPrint, QStringLiteral("Ln_Titulo"), 0, 47, kLarguraDesenho, 2);
  linha->setFrameShape(QFrame::HLine);
  PicPrint->hide();
}

void FEditor::Tamanho_Form() {
  setFixedSize(FrmCores->width() + pixels(170), FrmFerramentas->height() + FrmCores->height() + pixels(750));
}

// Menu buttons are found by their key first. Any other control is searched among all descendants
// by object name, and the first match is taken.
QWidget* FEditor::controle(const QString& nome) const {
  if (menu_.contains(nome)) return menu_.value(nome);
  return findChild<QWidget*>(nome);
}

void FEditor::aplica(const QList<PassoTela>& passos) {
  for (const PassoTela& p : passos) {
    QWidget* w = controle(p.controle);
    if (!w) continue;
    // A step changes only what it gives: a missing position leaves the control where it is, and a
    // missing visibility leaves it shown or hidden as before. Names that match nothing are
    // skipped.
    if (p.posicao) w->move(twipsPoint(p.posicao->x(), p.posicao->y()));
    if (p.visivel) w->setVisible(*p.visivel);
  }
}

void FEditor::comumExecucaoUser() {
  for (int i = 1; i <= kCarimbos; ++i) {
    carimbos_[i]->clear();
    carimbos_[i]->setProperty("figura", QPixmap());
    p_.paletas().tags[size_t(i)].clear();
  }
  // A lesson shows no background picture here; a free drawing opened from its
  // file shows the one it was saved with, as a text given at the start does.
  const EstadoEditor& e = p_.estado();
  if (!e.ModoTexto && !(e.ModoAluno && e.DesenhoNomeado)) p_.objetos().Figura_Fundo(QString());
  // The first colour button becomes the current colour, both on the swatch and in Ferramentas.
  const qint32 cor = cores_[1]->property("cor").toInt();
  QPalette pal = LblCorAtu->palette();
  pal.setColor(QPalette::Window, colorFromBgr(cor));
  LblCorAtu->setPalette(pal);
  p_.ferramentas().corAtual = cor;
  p_.ferramentas().SetaForma(0);
}

namespace {
CondicaoTela condicao(const EstadoEditor& e) {
  return {e.modo(), e.MarcasAtivas, e.CodigoAluno > 0, e.ModoTexto};
}
}  // namespace

void FEditor::Tela_Execucao() {
  aplica(passosTela(condicao(p_.estado())));
  comumExecucaoUser();
}

void FEditor::Tela_User() {
  aplica(passosTela(condicao(p_.estado())));
  comumExecucaoUser();
}

void FEditor::Tela_Montagem() {
  const Desenho& d = p_.desenho();
  // Activity entries read "1", "2" and so on, so code DA_Cod sits at index DA_Cod - 1. A code of 2
  // selects index 1, and CmbAtividade_Click then sets Atividade back to 2.
  if (limite(d.AtividadesModos) >= 1) selecionaAtividade(d.AtividadesModos[1].DA_Cod - 1);
  aplica(passosTela(condicao(p_.estado())));
}

void FEditor::selecionaAtividade(int indice) {
  // Out-of-range indexes, an empty list among them, leave the selection and Atividade unchanged.
  if (indice < 0 || indice >= CmbAtividade->count()) return;
  CmbAtividade->setCurrentIndex(indice);
  CmbAtividade_Click();
}

void FEditor::CmbAtividade_Click() {
  if (CmbAtividade->currentIndex() >= 0) p_.desenho().Atividade = qint16(CmbAtividade->currentIndex() + 1);
}

void FEditor::figuraEm(QLabel* alvo, const QString& arquivo) {
  // An empty name or an unreadable file gives a null pixmap, which clears the slot.
  const QImage img(arquivo.isEmpty() ? QString() : nativePath(arquivo));
  const QPixmap px = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
  // The full-size picture is kept for the preview and for copiaParaAux. The label shows a copy
  // scaled 4 pixels inside its size, with its aspect kept.
  alvo->setProperty("figura", px);
  if (px.isNull())
    alvo->clear();
  else
    alvo->setPixmap(px.scaled(alvo->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FEditor::Carrega_Carimbo() {
  Paletas& pal = p_.paletas();
  // preparaListas runs before any stamp picture is loaded.
  pal.preparaListas();
  const Desenho& d = p_.desenho();
  for (int i = 1; i <= limite(d.Carimbos); ++i) {
    const Carimbo& c = d.Carimbos[i];
    // A stamp whose picture cannot be found or read is left out; the others load.
    if (c.Arquivo.isEmpty() || c.Seq < 1 || c.Seq > kCarimbos) continue;
    // The picture path is built by Nome_Fig from the stamp's file and the state's PastaFig.
    figuraEm(carimbos_[c.Seq], p_.configuracao().Nome_Fig(c.Arquivo, p_.estado().PastaFig));
  }
}

void FEditor::IniciaAula() {
  EstadoEditor& e = p_.estado();
  Paletas& pal = p_.paletas();
  pal.CorAtual = QStringLiteral("01");
  if (CmbAtividade->count() == 0) {
    // One entry per drawing activity of the database (1 and 2 when there is none).
    const int n = e.BancosAbertos ? p_.bancos().atividades() : 0;
    // The list is filled only the first time; later lessons keep its entries. With no database
    // open there are two entries, and with 5 activities five.
    for (int i = 1; i <= qMax(n, 2); ++i) CmbAtividade->addItem(QString::number(i));
  }
  // Each lesson or drawing shows its own stamps and colour-button pictures
  // only: none of an earlier one stays on a slot or a button.
  for (int i = 1; i <= kCarimbos; ++i) {
    figuraEm(carimbos_[i], QString());
    pal.tags[size_t(i)].clear();
  }
  // An empty file name clears each colour button's icon through the same callback that sets it.
  for (int i = 1; i <= kBotoesCor; ++i) pal.figuraBotaoCor(i, QString());
  // Montagem calls Chama_Figuras first, and Tela_Montagem then selects the drawing's activity in
  // the list filled above.
  switch (e.modo()) {
    case EstadoEditor::Modo::Execucao: Tela_Execucao(); break;
    case EstadoEditor::Modo::Aluno: Tela_User(); break;
    case EstadoEditor::Modo::Montagem:
      p_.Chama_Figuras();
      Tela_Montagem();
      break;
  }
  // The old objects are erased before the drawing's own are loaded, so none carries over.
  p_.objetos().Apaga();
  p_.objetos().Carrega_Vetor(e.ModoTexto);
  Carrega_Carimbo();
  p_.ferramentas().paraOperacoes();
  const Desenho& d = p_.desenho();
  for (int i = 1; i <= limite(d.Icones); ++i) {
    const Carimbo& c = d.Icones[i];
    if (!c.Arquivo.isEmpty() && c.Seq >= 1 && c.Seq <= kBotoesCor)
      pal.figuraBotaoCor(c.Seq, p_.servicos().arquivoFigura(c.Arquivo));
  }
  for (int i = 1; i <= limite(d.Carimbos); ++i) {
    const Carimbo& c = d.Carimbos[i];
    // The tags are filled after the pictures load; mostraPrevia shows a preview only for a slot
    // that has a tag.
    if (!c.Arquivo.isEmpty() && c.Seq >= 1 && c.Seq <= kCarimbos) pal.tags[size_t(c.Seq)] = c.Arquivo;
  }
  // Event 0 is recorded here whether or not marks are active.
  p_.marcas().Registra_Evento(0);
  // The sound button is offered only when the drawing names a sound file and the state reports a
  // sound card; the sound then starts at once.
  if (!d.cabecalho.SO_NomeArq.isEmpty() && e.TemPlacaSom) {
    estadoSom(false);
    menu_["PicSom"]->show();
    p_.ImgSom_Click();
  } else {
    menu_["PicSom"]->hide();
  }
  setStaysOnTop(this, true);
  show();
  // In pupil mode the figures are offered only once the form is visible.
  if (e.ModoAluno) p_.Chama_Figuras_Arquivo();
}

qint32 FEditor::janela() { return ModKestal::handleOf(this); }

void FEditor::avisaHubPronto() {
  // To the hub that sent the lesson (without one known, to the hub that is
  // there); none there, nothing is said.
  if (const qint32 hub = p_.hubDaAula().target(); hub != 0)
    ModKestal::SendCopyData(hub, janela(), MSG_DADOS_JOGO, QString());
}

bool FEditor::enviaHub(quint32 codigo) { return p_.hubDaAula().send(janela(), codigo, QString()); }

bool FEditor::abreJogo(const QString& arquivo, const QString& pasta) {
  return Abre_Jogo(arquivo, ModKestal::widgetOf(janela()), pasta);
}

void FEditor::fecha() {
  // Dialogs open under the hub's close end first, as their own closing ends
  // them: the scene description hands its text over and records its close
  // before the lesson is saved.
  terminaDialogos();
  fini_->hide();
  // Unhook runs before close(), and encerra runs after closeEvent has decided whether the form
  // really closes.
  ModKestal::Unhook();
  close();
  p_.encerra();
}

namespace {
// The editor's dialogs and menus that are open.
QList<QWidget*> abertos() {
  QList<QWidget*> r;
  // The search spans every visible top-level dialog and menu in the application, not only those
  // this form opened.
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w)) && w->isVisible()) r << w;
  return r;
}
}  // namespace

bool FEditor::dialogoAberto() { return !abertos().isEmpty(); }

void FEditor::terminaDialogos() {
  for (QWidget* w : abertos()) {
    // Dialogs are rejected rather than hidden, so their done() still runs; FDescri copies its text
    // back this way.
    if (auto* dialogo = qobject_cast<QDialog*>(w))
      dialogo->reject();
    else
      w->close();
  }
}

void FEditor::abreDialogo(QDialog* dialogo) {
  // The dialog deletes itself when it closes, so callers keep no pointer to it.
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  // The gate stays held from opening until finished. The shared pointer keeps the hold alive
  // inside the lambda until it is released.
  auto trava = std::make_shared<HandlerGate::Hold>(p_.gate().hold());
  // Connected last: the dialog's own answer runs before the queued messages.
  connect(dialogo, &QDialog::finished, this, [trava] { trava->release(); });
  // open() returns at once; any result is handled only in finished handlers.
  dialogo->open();
}

void FEditor::abreMenu(QMenu* menu, std::function<void(QAction*)> escolhida) {
  auto trava = std::make_shared<HandlerGate::Hold>(p_.gate().hold());
  // The entry chosen, in this menu or a submenu of it.
  auto escolha = std::make_shared<QPointer<QAction>>();
  // QPointer reads as null if the chosen action is deleted before the deferred work runs.
  connect(menu, &QMenu::triggered, this, [escolha](QAction* a) { *escolha = a; });
  // The choice's work runs once the menu has closed and its own handling of
  // the click has returned: a box the work shows then runs its loop with no
  // menu on the stack. The menu goes after the work, the messages that came
  // meanwhile after the menu.
  auto fechado = std::make_shared<bool>(false);
  QPointer<QMenu> guarda(menu);
  connect(menu, &QMenu::aboutToHide, this, [this, guarda, escolha, fechado, escolhida] {
    // aboutToHide can come more than once; only the first schedules the work.
    if (std::exchange(*fechado, true)) return;
    QTimer::singleShot(0, this, [guarda, escolha, escolhida] {
      // A menu closed without a choice passes a null action; for example, Escape gives
      // escolhida(nullptr).
      if (escolhida) escolhida(escolha->data());
      if (guarda) guarda->deleteLater();
    });
  });
  // The gate is released when the menu is destroyed, that is, after the deferred work and
  // deleteLater.
  connect(menu, &QObject::destroyed, this, [trava] { trava->release(); });
  menu->popup(QCursor::pos());
}

void FEditor::Atualiza_Progresso(const QString& texto) { fini_->Atualiza_Progresso(texto); }
void FEditor::Avanca_Progresso(int passos) { fini_->Avanca_Progresso(passos); }
void FEditor::fechaProgresso() { fini_->hide(); }

void FEditor::botaoJogos(const QString& arquivo, const QString& dica, bool visivel) {
  CmdJogos->setProperty("arquivo", arquivo);
  CmdJogos->setToolTip(dica);
  CmdJogos->setVisible(visivel);
}

QString FEditor::jogoAtual() const { return CmdJogos->property("arquivo").toString(); }

void FEditor::limpaAreaTransferencia() { QGuiApplication::clipboard()->clear(); }

QString FEditor::areaTransferencia() { return QGuiApplication::clipboard()->text(); }

void FEditor::perguntaTexto(const QString& pergunta, const QString& titulo,
                            std::function<void(const QString&)> resposta) {
  auto* caixa = new QInputDialog(this);
  caixa->setObjectName(QStringLiteral("PerguntaTexto"));
  caixa->setWindowTitle(titulo);
  caixa->setLabelText(pergunta);
  caixa->setInputMode(QInputDialog::TextInput);
  connect(caixa, &QDialog::finished, this,
          [caixa, resposta](int r) { resposta(r == QDialog::Accepted ? caixa->textValue() : QString()); });
  abreDialogo(caixa);
}

void FEditor::abreDialogoArquivo(bool salvar, std::function<void(bool salvo)> fim) {
  auto* dialogo = new FAbreSalva(p_, salvar, pastaArquivos, this);
  setStaysOnTop(dialogo, true);
  connect(dialogo, &QDialog::finished, this, [this, dialogo, salvar, fim](int r) {
    // The folder last shown is remembered in pastaArquivos for the next opening of the dialog.
    pastaArquivos = dialogo->pasta();
    // The dialog closes accepted only once it has written the file.
    if (fim) fim(salvar && r == QDialog::Accepted);
  });
  abreDialogo(dialogo);
}

void FEditor::abreDialogoAluno() {
  auto* dialogo = new FAbrir(p_, this);
  // A list that could not be read has been said: no dialog opens on it.
  if (!dialogo->lido()) {
    // The dialog was never shown or handed to abreDialogo, so it is deleted directly.
    delete dialogo;
    return;
  }
  abreDialogo(dialogo);
}

void FEditor::estadoSom(bool tocando) {
  BotaoMenu* b = menu_["PicSom"];
  // The caption and picture follow the sound state: "Para Som" while a sound plays, "Repete Som"
  // otherwise.
  b->legenda()->setText(tocando ? QStringLiteral("Para Som") : QStringLiteral("Repete Som"));
  b->imagem()->setPixmap(figuraMenu(tocando ? QStringLiteral("parasom") : QStringLiteral("som")));
}

void FEditor::ImgCenario_Click() {
  p_.ferramentas().ZeraEstados();
  auto* dialogo = new FDescri(p_, this);
  setStaysOnTop(dialogo, true);
  abreDialogo(dialogo);
}

void FEditor::ImgAbrir_Click() {
  p_.ferramentas().ZeraEstados();
  // A changed drawing is asked about before another one can replace it.
  p_.antesDeAbrir([this] {
    // In pupil mode the ".vdx" file chooser opens; otherwise it is the stored list of FAbrir.
    if (p_.estado().ModoAluno) {
      abreDialogoArquivo(false, {});
      return;
    }
    auto* dialogo = new FAbrir(p_, this);
    if (!dialogo->lido()) {
      delete dialogo;
      return;
    }
    setStaysOnTop(dialogo, true);
    abreDialogo(dialogo);
  });
}

void FEditor::ImgSalvarComo_Click() {
  p_.ferramentas().ZeraEstados();
  // In pupil mode "Salvar Como" uses the file chooser; otherwise DrawingCore's own Salvar_Como
  // handles it.
  if (p_.estado().ModoAluno)
    abreDialogoArquivo(true, {});
  else
    p_.Salvar_Como();
}

QImage FEditor::imagemImpressao() {
  const QImage desenho = d_->imagem();
  QImage titulo(PicPrint->width(), PicPrint->height(), QImage::Format_RGB32);
  titulo.fill(Qt::white);
  PicPrint->render(&titulo);
  // The page is as wide as the drawing image and as tall as the title and the drawing together. A
  // 640×480 drawing under the 50-pixel strip gives a 640×530 page.
  QImage pagina(desenho.width(), titulo.height() + desenho.height(), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter p(&pagina);
  p.drawImage(0, 0, titulo);
  p.drawImage(0, titulo.height(), desenho);
  return pagina;
}

void FEditor::Imprime() {
  // The drawing under the title strip, imaged apart from the form: the palettes,
  // tools and menu never reach the page and the form never changes.
  const PrintOutcome r =
      print(PrintJob::images({imagemImpressao()}, windowTitle()), PrintPrompt::WithoutDialog, this);
  // Only a failed print is reported; other outcomes pass silently.
  if (r.status == PrintStatus::Failed)
    MsgBox(QString::fromUtf8("Erro na impressão! Verifique se a impressora não está ligada ou conectada!"),
           vbInformation);
}

void FEditor::CopiaClipBoard() { QGuiApplication::clipboard()->setImage(d_->imagem()); }

void FEditor::Desabilita_Menu() {
  // Resetting the highlighted slot lets the next hover raise a button again, even one with the
  // same slot.
  botaoRealcado_ = 0;
  for (BotaoMenu* b : menu_) b->realca(false);
  PicMenu->update();
}

void FEditor::mostraPrevia(int slot) {
  // Slots without a tag show no preview.
  if (p_.paletas().tags[size_t(slot)].isEmpty()) return;
  if (Frm_Fundo->isVisible() && slotPrevia_ == slot) return;
  // The preview lines up with the first slot of the hovered slot's group: slot 5 gives (4/3)·3+1 =
  // 4, and any slot above 9 gives 10.
  const int primeiro = slot > 9 ? 10 : ((slot - 1) / 3) * 3 + 1;
  // The preview sits left of the stamp column, its top pixels(60) above that first slot.
  Frm_Fundo->move(carimbos_[slot]->x() - Frm_Fundo->width(), carimbos_[primeiro]->y() - pixels(60));
  I->setPixmap(carimbos_[slot]->property("figura").value<QPixmap>().scaled(I->size(), Qt::KeepAspectRatio));
  slotPrevia_ = slot;
  Frm_Fundo->show();
  Frm_Fundo->raise();
  previaVisivel_ = true;
}

void FEditor::escondePrevia() {
  if (Frm_Fundo->isVisible()) Frm_Fundo->hide();
}

void FEditor::menuFundo(bool tocaSom, bool sons) {
  auto* menu = new QMenu(QStringLiteral("Figura Fundo"), this);
  menu->setObjectName(QStringLiteral("mnFiguraFundo"));
  // Each entry's work, run by abreMenu once the menu has closed.
  auto trabalhos = std::make_shared<QHash<QAction*, std::function<void()>>>();
  const auto entrada = [&trabalhos](QMenu* m, const QString& texto, std::function<void()> trabalho) {
    QAction* a = m->addAction(texto);
    // Object names drop the spaces, so "Insere Figura" becomes "mnInsereFigura".
    a->setObjectName(QStringLiteral("mn") + QString(texto).remove(u' '));
    if (trabalho) trabalhos->insert(a, std::move(trabalho));
    return a;
  };
  QMenu* figuras = menu->addMenu(QStringLiteral("Figuras"));
  figuras->setObjectName(QStringLiteral("mnFiguras"));
  entrada(figuras, QStringLiteral("Insere Figura"), [this] { p_.Insere_Figura(); });
  entrada(figuras, QStringLiteral("Apaga Figura"), [this] { p_.objetos().Figura_Fundo(QString()); });
  entrada(figuras, QStringLiteral("Cancela"), {});
  QMenu* sonsMenu = menu->addMenu(QStringLiteral("Sons"));
  sonsMenu->setObjectName(QStringLiteral("mnSons"));
  // The Sons submenu is hidden when sons is false, and "Toca Som" is disabled when tocaSom is
  // false.
  sonsMenu->menuAction()->setVisible(sons);
  entrada(sonsMenu, QStringLiteral("Insere Som"), [this] { p_.Insere_Som(); });
  entrada(sonsMenu, QStringLiteral("Retira Som"), [this] { p_.objetos().Som_Inicial(QString()); });
  entrada(sonsMenu, QStringLiteral("Toca Som"), [this] {
    p_.Toca_Som(p_.desenho().cabecalho.SO_NomeArq);
  })->setEnabled(tocaSom);
  entrada(sonsMenu, QStringLiteral("Cancela"), {});
  abreMenu(menu, [trabalhos](QAction* escolha) {
    if (const auto trabalho = trabalhos->value(escolha)) trabalho();
  });
}

void FEditor::menuCarimbo(std::function<void(EscolhaCarimbo, const QString&)> resposta) {
  auto* menu = new QMenu(QStringLiteral("Carimbo"), this);
  menu->setObjectName(QStringLiteral("mnCarimbo"));
  QAction* insere = menu->addAction(QStringLiteral("Insere"));
  QAction* apaga = menu->addAction(QStringLiteral("Apaga"));
  menu->addAction(QStringLiteral("Cancela"));
  // Answered once the menu has closed: by the entry chosen, or, closed
  // without a choice, as "Cancela" (the slot stays as it was).
  abreMenu(menu, [insere, apaga, resposta](QAction* escolha) {
    if (escolha == insere)
      resposta(EscolhaCarimbo::Insere, QGuiApplication::clipboard()->text());
    else
      resposta(escolha == apaga ? EscolhaCarimbo::Apaga : EscolhaCarimbo::Cancela, QString());
  });
}

void FEditor::ImgNovo_Click() {
  p_.ferramentas().ZeraEstados();
  p_.ferramentas().SetaForma(0);
  // Besides the objects, "Limpar" empties the scene description.
  p_.desenho().cabecalho.DS_Texto.clear();
  p_.objetos().Apaga();
}

void FEditor::keyPressEvent(QKeyEvent* e) {
  // Keys reach Ferramentas with shift 0 and with code 0 for keys that codigoTecla does not name.
  p_.ferramentas().Form_KeyDown(codigoTecla(e->key()), 0);
  QWidget::keyPressEvent(e);
}

void FEditor::mouseMoveEvent(QMouseEvent* e) {
  // A move over the bare form hides the preview and clears the menu highlight.
  escondePrevia();
  Desabilita_Menu();
  QWidget::mouseMoveEvent(e);
}

bool FEditor::eventFilter(QObject* o, QEvent* e) {
  const bool move = e->type() == QEvent::MouseMove;
  if (o == PicMenu || o == FrmCores) {
    if (move) Desabilita_Menu();
  } else if (o == FrmFerramentas || o == I) {
    // previaVisivel_ makes the hide happen only once per preview shown.
    if (move && previaVisivel_) {
      Frm_Fundo->hide();
      previaVisivel_ = false;
    }
  } else if (auto* b = qobject_cast<QPushButton*>(o); b && cores_.contains(b)) {
    if (move) Desabilita_Menu();
    if (e->type() == QEvent::MouseButtonPress) {
      const int botao = botaoDe(static_cast<QMouseEvent*>(e)->button());
      const int indice = int(cores_.indexOf(b));
      const qint32 cor = b->property("cor").toInt();
      p_.paletas().CmdCor_MouseDown(indice, botao, cor);
      // Only a left press updates the swatch; every press goes to Paletas with its button and
      // colour.
      if (botao == 1) {
        QPalette pal = LblCorAtu->palette();
        pal.setColor(QPalette::Window, colorFromBgr(cor));
        LblCorAtu->setPalette(pal);
      }
      // The press is consumed, so the colour button never gets a click of its own.
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void FEditor::closeEvent(QCloseEvent* e) {
  EstadoEditor& st = p_.estado();
  // A refusal from Form_QueryUnload keeps the editor open.
  if (!p_.Form_QueryUnload()) {
    e->ignore();
    return;
  }
  if (st.Fechando || st.Avulso) {
    e->accept();
    return;
  }
  // A hooked editor stays loaded, hidden, for the hub's next lesson.
  e->ignore();
}

}  // namespace tavelo::drawing
