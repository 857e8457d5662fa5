/*
 * Builds the lesson runner's main window and keeps it in step with the core's screen model. The
 * constructor lays out every fixed control in twips, wires each click, pointer move, key and timer
 * tick to the matching LessonsCore handler, and registers the window as the core's observer. From
 * then on the core calls botaoMudou, sequenciaMudou, opcoesMudaram, rotulosMudaram and
 * progressoMudou, and each reads core_.tela() and copies its part onto the widgets. Item buttons
 * and their name labels are made on demand, and Area grows with them so PicMain can scroll. WWW
 * shows a written HTML page over the picture area for viewing and printing.
 */
#include "lessons/forms/f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

#include "common/config/tavelo_ruvo.h"
#include "common/ui/aplicacao.h"
#include "common/ui/imagem_botao.h"
#include "common/ui/page_viewer.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "lessons/core/grade.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/paginas.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {
namespace {

// The breadcrumb's design: Seq(k) and TSeq(k) lefts, in twips.
constexpr std::array<int, 6> kEsquerdaSeq{128, 1508, 2888, 4208, 5588, 6908};
// Each title sits 8 twips left of its button and 240 twips above it (6960 - 6720), so slot k's
// title and picture form one column; the slots are 1380 or 1320 twips apart.
constexpr std::array<int, 6> kEsquerdaTSeq{120, 1500, 2880, 4200, 5580, 6900};
constexpr int kTopoSeq = 6960;
constexpr int kTopoTSeq = 6720;
// The option buttons' lefts inside Frame.
constexpr std::array<int, 8> kEsquerdaDif{555, 1455, 2355, 3240, 4140, 5040, 5940, 6840};
// The picture area ends above the breadcrumb's titles.
constexpr int kAlturaArea = 6700;
// The command buttons stand beside the breadcrumb.
constexpr int kLadoComando = 600;
// Command buttons form columns 700 twips apart from 8400 (600 wide plus a 100 gap), right of the
// breadcrumb's last slot at 6908.
constexpr int kEsquerdaComandos = 8400;
// An item's name under its button: a little wider than the button, within the
// gaps between buttons (600 across, 400 down).
constexpr int kFolgaTexto = 280;
// With 280 twips on each side, two neighbouring names stay 40 twips apart inside a 600-twip gap,
// and 380 twips of height fits the 400-twip gap below.
constexpr int kAlturaTexto = 380;

}  // namespace

// The breadcrumb, options, stars, progress bar and page view all start hidden; the core's
// notifications decide what shows.
F::F(LessonsCore& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName(QStringLiteral("F"));
  setWindowTitle(QStringLiteral("Tavelo |"));
  resize(twipsSize(kLargura, kAltura));
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, QColor(235, 242, 250));
  setPalette(fundo);

  PicMain = new QScrollArea(this);
  PicMain->setObjectName(QStringLiteral("PicMain"));
  PicMain->setFrameShape(QFrame::NoFrame);
  // Area keeps the size ajustaArea gives it, so buttons placed below the visible height make
  // PicMain scroll vertically instead of being squeezed; no horizontal bar is needed because
  // ajustaArea matches Area's width to the viewport.
  PicMain->setWidgetResizable(false);
  PicMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PicMain->viewport()->setAutoFillBackground(false);
  PicMain->setGeometry(twipsRect(0, 0, kLargura, kAlturaArea));
  Area = new QWidget;
  Area->setObjectName(QStringLiteral("I"));
  Area->setMouseTracking(true);
  // The filter lets pointer moves over the background reach core_.I_MouseMove; mouse tracking
  // makes moves arrive with no button pressed.
  Area->installEventFilter(this);
  PicMain->setWidget(Area);
  Area->resize(twipsSize(kLargura, kAlturaArea));

  Tit = new QLabel(Area);
  Tit->setObjectName(QStringLiteral("Tit"));
  Tit->setAlignment(Qt::AlignCenter);
  QFont grande = font();
  grande.setPointSize(14);
  grande.setBold(true);
  Tit->setFont(grande);
  // Tit spans the full width so its centred text stays centred; resizeEvent stretches it with the
  // window, while Tipo shares its row at the left.
  Tit->setGeometry(twipsRect(0, 120, kLargura, 400));
  Tipo = new QLabel(Area);
  Tipo->setObjectName(QStringLiteral("Tipo"));
  Tipo->setFont(grande);
  Tipo->setGeometry(twipsRect(240, 120, 3200, 400));

  for (int k = 0; k < 6; ++k) {
    TSeq[k] = new QLabel(QStringLiteral("Título da Seq"), this);
    TSeq[k]->setObjectName(QStringLiteral("TSeq_%1").arg(k));
    TSeq[k]->setAlignment(Qt::AlignCenter);
    TSeq[k]->setGeometry(twipsRect(kEsquerdaTSeq[k], kTopoTSeq, 1200, 255));
    TSeq[k]->hide();
    Seq[k] = new ImagemBotao(this);
    Seq[k]->setObjectName(QStringLiteral("Seq_%1").arg(k));
    Seq[k]->setGeometry(twipsRect(kEsquerdaSeq[k], kTopoSeq, kLadoBotao, kLadoBotao));
    Seq[k]->setFrameShape(QFrame::Box);
    Seq[k]->hide();
    // Each lambda captures the slot index k, so the core learns which of the six slots was clicked
    // or hovered.
    connect(Seq[k], &ImagemBotao::clicado, this, [this, k] { core_.Seq_Click(k); });
    connect(Seq[k], &ImagemBotao::ponteiro, this, [this, k] { core_.Seq_MouseMove(k); });
  }

  Frame = new QFrame(this);
  Frame->setObjectName(QStringLiteral("Frame"));
  Frame->setGeometry(twipsRect(180, 4140, 7875, 735));
  Frame->setAutoFillBackground(true);
  QPalette cinza = Frame->palette();
  cinza.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  Frame->setPalette(cinza);
  Frame->hide();
  QFont arial(QStringLiteral("Arial"), 12);
  arial.setBold(true);
  for (int k = 0; k < 8; ++k) {
    Dif[k] = new QPushButton(Frame);
    Dif[k]->setObjectName(QStringLiteral("Dif_%1").arg(k));
    Dif[k]->setCheckable(true);
    // Checkable auto-exclusive buttons act as one radio group inside Frame: checking one unchecks
    // the one checked before.
    Dif[k]->setAutoExclusive(true);
    Dif[k]->setFocusPolicy(Qt::NoFocus);
    Dif[k]->setFont(arial);
    Dif[k]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #808080; color: #FFFF80; border: 1px solid "
                       "#404040; } QPushButton:checked { background-color: #606060; }"));
    Dif[k]->setGeometry(twipsRect(kEsquerdaDif[k], 240, 435, 375));
    Dif[k]->hide();
    connect(Dif[k], &QPushButton::clicked, this, [this, k] { core_.Dif_Click(k); });
  }
  const std::array<QPoint, 3> lugarFB{QPoint(180, 2865), QPoint(6780, 2865), QPoint(3420, 4980)};
  for (int k = 0; k < 3; ++k) {
    FB[k] = new ImagemBotao(this);
    FB[k]->setObjectName(QStringLiteral("FB_%1").arg(k));
    FB[k]->setGeometry(twipsRect(lugarFB[k].x(), lugarFB[k].y(), 1275, 1275));
    // FB(2) carries the stories picture and the other two a star; only the stars get an arrow
    // cursor.
    FB[k]->setPixmap(icone(k == 2 ? Icone::Historias : Icone::Estrela, pixels(1275)));
    if (k < 2) FB[k]->setCursor(Qt::ArrowCursor);
    FB[k]->hide();
    connect(FB[k], &ImagemBotao::clicado, this, [this, k] { core_.FB_Click(k); });
  }
  Estoria = new QLabel(QStringLiteral("Histórias"), this);
  Estoria->setObjectName(QStringLiteral("Estoria"));
  Estoria->setAlignment(Qt::AlignCenter);
  Estoria->setGeometry(twipsRect(3420, 6240, 1335, 315));
  Estoria->hide();

  // Worked layout: linha1 = 6720 + 80 = 6800 and linha2 = 6800 + 700 = 7500; coluna(0..4) gives
  // 8400, 9100, 9800, 10500 and 11200, the last button ending at 11800 inside the 12000-twip
  // width.
  const int linha1 = kTopoTSeq + 80;
  const int linha2 = linha1 + kLadoComando + 100;
  auto coluna = [](int i) { return kEsquerdaComandos + i * (kLadoComando + 100); };
  Image1 = botaoComando("Image1", static_cast<int>(Icone::Inicio), QStringLiteral("Volta ao início"),
                        coluna(0), linha1);
  Image2 = botaoComando("Image2", static_cast<int>(Icone::Volta), QStringLiteral("Volta um nível"), coluna(1),
                        linha1);
  CmdFHist = botaoComando("CmdFHist", static_cast<int>(Icone::Historico),
                          QStringLiteral("Histórico de Aulas"), coluna(2), linha1);
  CmdDesempenho = botaoComando("CmdDesempenho", static_cast<int>(Icone::Desempenho),
                               QStringLiteral("Mostra o desempenho nas aulas"), coluna(3), linha1);
  Command1 =
      botaoComando("Command1", static_cast<int>(Icone::Ajuda), QStringLiteral("Ajuda"), coluna(4), linha1);
  Vizualiza = botaoComando("Vizualiza", static_cast<int>(Icone::Visualiza),
                           QStringLiteral("Vizualiza a Impressão"), coluna(0), linha2);
  CmdImprimir = botaoComando("CmdImprimir", static_cast<int>(Icone::Imprime), QStringLiteral("Imprime"),
                             coluna(1), linha2);
  Fecha = botaoComando("Fecha", static_cast<int>(Icone::Fecha), QStringLiteral("Cancela a Impressão"),
                       coluna(2), linha2);
  CmdInternet = botaoComando("CmdInternet", static_cast<int>(Icone::Internet), QString(), coluna(3), linha2);
  // The design's internet button never did anything: it stays out of sight.
  CmdInternet->hide();
  // Print and close appear only while the page view shows; alternaPagina shows them and
  // Fecha_Click hides them again.
  CmdImprimir->hide();
  Fecha->hide();
  connect(Vizualiza, &QToolButton::clicked, this, &F::Vizualiza_Click);
  connect(Fecha, &QToolButton::clicked, this, &F::Fecha_Click);
  connect(CmdImprimir, &QToolButton::clicked, this, &F::CmdImprimir_Click);
  connect(Image1, &QToolButton::clicked, this, [this] { core_.Image1_Click(); });
  connect(Image2, &QToolButton::clicked, this, [this] { core_.Image2_Click(); });
  // Filtering the home and back buttons lets pointer movement over them reach I_MouseMove as well.
  Image1->installEventFilter(this);
  Image2->installEventFilter(this);

  // This call must come after the four buttons it disables are created above.
  habilitaJanelasProfessor(false);

  // The page view lies over the picture area, left of the command buttons.
  WWW = new PageViewer(this);
  WWW->setObjectName(QStringLiteral("WWW"));
  WWW->hide();

  PgbTempo = new QProgressBar(this);
  PgbTempo->setObjectName(QStringLiteral("PgbTempo"));
  PgbTempo->setGeometry(twipsRect(kEsquerdaComandos, 8250, 3400, 240));
  PgbTempo->setTextVisible(false);
  PgbTempo->hide();

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // The core receives numeric key codes, 112 for F1 and 27 for Esc, rather than Qt key values.
  connect(f1, &QShortcut::activated, this, [this] { core_.Form_KeyDown(112); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, [this] { core_.Form_KeyDown(27); });

  // Only the interval and the handler are set here; nothing in this window starts the timer.
  T.setInterval(kIntervaloHover);
  connect(&T, &QTimer::timeout, this, [this] { core_.T_Timer(); });

  // Registering before rotulosMudaram lets the first captions, picture-area visibility and cursor
  // come from the model as it stands; the core holds the designed width until the first
  // resizeEvent reports the real one.
  core_.setObservador(this);
  core_.setLarguraJanela(kLargura);
  rotulosMudaram();
}

F::~F() {
  // Unregistering first keeps the core from notifying a window being destroyed; an override cursor
  // this window set is popped so the application's cursor stack stays balanced.
  core_.setObservador(nullptr);
  if (ampulheta_) QApplication::restoreOverrideCursor();
}

QToolButton* F::botaoComando(const char* nome, int icone, const QString& dica, int esquerda, int topo) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  const int lado = pixels(kLadoComando);
  b->setIcon(QIcon(lessons::icone(static_cast<Icone>(icone), lado)));
  // The icon is drawn at the full button side and shown 6 pixels smaller, leaving a margin inside
  // the auto-raise frame.
  b->setIconSize(QSize(lado - 6, lado - 6));
  b->setGeometry(twipsRect(esquerda, topo, kLadoComando, kLadoComando));
  return b;
}

void F::habilitaJanelasProfessor(bool sim) {
  for (QToolButton* b : {CmdFHist, CmdDesempenho, Command1, Vizualiza}) b->setEnabled(sim);
}

void F::botaoMudou(int k) {
  const TelaSiltra& t = core_.tela();
  // A k outside the model's item list is ignored.
  if (k < 0 || k >= t.botoes.size()) return;
  // Buttons and labels are created together, so Botao and Texto keep equal length and index k
  // names the same item in both; each lambda captures its own index i.
  while (Botao.size() <= k) {
    const int i = static_cast<int>(Botao.size());
    auto* b = new ImagemBotao(Area);
    b->setObjectName(QStringLiteral("Botao_%1").arg(i));
    b->hide();
    connect(b, &ImagemBotao::clicado, this, [this, i] { core_.Botao_Click(i); });
    connect(b, &ImagemBotao::clicadoDireito, this, [this, i] { core_.Botao_MouseDown(i, true); });
    connect(b, &ImagemBotao::ponteiro, this, [this, i] { core_.Botao_MouseMove(i); });
    Botao.append(b);
    auto* texto = new QLabel(Area);
    texto->setObjectName(QStringLiteral("Texto_%1").arg(i));
    texto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto->setWordWrap(true);
    texto->setMouseTracking(true);
    // The label takes the button's cursor, so the pointer looks the same over a name as over its
    // picture.
    texto->setCursor(b->cursor());
    texto->installEventFilter(this);
    texto->hide();
    Texto.append(texto);
  }
  const BotaoItem& item = t.botoes[k];
  ImagemBotao* b = Botao[k];
  b->setGeometry(twipsRect(item.esquerda, item.topo, kLadoBotao, kLadoBotao));
  b->setToolTip(item.nome);
  // A picture that cannot be read leaves the button without one.
  const QPixmap figura = figuraEsticada(item.figura, b->size());
  if (figura.isNull())
    b->clear();
  else
    b->setPixmap(figura);
  b->raise();
  // The name takes the gap under its button, as wide as the button and half of
  // each neighbouring gap; a long name is set smaller rather than cut.
  QLabel* texto = Texto[k];
  // Worked geometry: for an item at left 1000 and top 500, the label starts at left 720, 20 twips
  // under the button's bottom, and is kLadoBotao + 560 wide and 380 high.
  texto->setGeometry(twipsRect(item.esquerda - kFolgaTexto, item.topo + kLadoBotao + 20,
                               kLadoBotao + 2 * kFolgaTexto, kAlturaTexto));
  const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  texto->setFont(fonteQueCabe(font(), item.nome, texto->size(), flags));
  texto->setText(item.nome);
  texto->setToolTip(item.nome);
  // isHidden: the picture area itself is hidden while an item is chosen.
  if (b->isHidden() == item.visivel) {
    b->setVisible(item.visivel);
    texto->setVisible(item.visivel);
    if (item.visivel) ajustaArea();
  }
}

// Area's height is the lowest visible button's bottom plus 200 twips, never less than 6700; a
// button ending at 7200 gives 7400. bottom() + 1 is used because QRect's bottom is one pixel short
// of top plus height. The width follows the viewport.
void F::ajustaArea() {
  int fundo = kAlturaArea;
  for (ImagemBotao* b : std::as_const(Botao)) {
    if (!b->isHidden()) fundo = std::max(fundo, static_cast<int>(twips(b->geometry().bottom() + 1)) + 200);
  }
  const QSize tamanho(PicMain->viewport()->width(), pixels(fundo));
  if (Area->size() != tamanho) Area->resize(tamanho);
}

void F::sequenciaMudou(int k) {
  const TelaSiltra& t = core_.tela();
  if (k < 0 || k >= static_cast<int>(t.seq.size())) return;
  const SlotSequencia& s = t.seq[k];
  const QPixmap figura = figuraEsticada(s.figura, Seq[k]->size());
  if (figura.isNull())
    Seq[k]->clear();
  else
    Seq[k]->setPixmap(figura);
  Seq[k]->setToolTip(s.nome);
  // An empty title keeps the label's previous text, which starts as "Título da Seq".
  TSeq[k]->setText(s.titulo.isEmpty() ? TSeq[k]->text() : s.titulo);
  Seq[k]->setVisible(s.visivel);
  TSeq[k]->setVisible(s.visivel);
}

void F::opcoesMudaram() {
  const TelaSiltra& t = core_.tela();
  for (int k = 0; k < 8; ++k) {
    const BotaoOpcao& d = t.dif[k];
    Dif[k]->setText(d.caption);
    Dif[k]->setToolTip(d.dica);
    if (Dif[k]->isChecked() != d.marcado) {
      // An exclusive group cannot be emptied by unchecking one button.
      Dif[k]->setAutoExclusive(false);
      Dif[k]->setChecked(d.marcado);
      Dif[k]->setAutoExclusive(true);
    }
    Dif[k]->setVisible(d.visivel);
  }
  Frame->setVisible(t.frameVisivel);
  // Each visible star is raised above the controls it overlaps.
  for (int k = 0; k < 3; ++k) {
    FB[k]->setVisible(t.fbVisivel[k]);
    if (!t.fbVisivel[k]) continue;
    FB[k]->raise();
  }
  FB[2]->setToolTip(t.fb2Dica);
  Estoria->setVisible(t.estoriaVisivel);
  // Stars are raised first, then Frame, then Estoria, so the later ones stay on top where they
  // meet.
  if (t.frameVisivel) Frame->raise();
  if (t.estoriaVisivel) Estoria->raise();
}

void F::rotulosMudaram() {
  const TelaSiltra& t = core_.tela();
  Tipo->setText(t.tipo);
  Tit->setText(t.tit);
  PicMain->setVisible(t.picMainVisivel);
  // The override cursor is set or restored only when ampulheta changes, because QApplication
  // stacks override cursors and each set must be matched by one restore.
  if (t.ampulheta != ampulheta_) {
    ampulheta_ = t.ampulheta;
    if (ampulheta_)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
}

void F::progressoMudou() {
  const TelaSiltra& t = core_.tela();
  // The maximum is kept no lower than the minimum and the value no higher than the maximum;
  // minimum 5, maximum 3 and value 9 give the range 5..5 and the value 5.
  PgbTempo->setRange(t.progressoMinimo, std::max(t.progressoMinimo, t.progressoMaximo));
  PgbTempo->setValue(std::min(t.progressoValor, PgbTempo->maximum()));
  PgbTempo->setVisible(t.progressoVisivel);
}

QString F::CriaHtmlNivel() {
  const TelaSiltra& t = core_.tela();
  PaginaNivel p;
  p.legenda = t.tipo;
  p.figuras = core_.estado().listaFiguras;
  for (const BotaoItem& b : t.botoes) p.textos << b.nome;
  for (const SlotSequencia& s : t.seq) {
    // The path takes visible slots from the first and stops at the first hidden one, so it holds
    // the breadcrumb's prefix; each entry pairs the slot's name with its tag's second '|' field,
    // so "a|b|c" gives "b".
    if (!s.visivel) break;
    p.caminho.append({s.nome, s.tag.section(QLatin1Char('|'), 1)});
  }
  // The logo is added only when a configuration is loaded.
  if (const Tavelo_Ruvo* cfg = core_.configuracao()) p.logo = cfg->N_Fig(QStringLiteral("tavelo"));
  return core_.paginas().writePage(htmlNivel(p));
}

void F::alternaPagina(const std::function<QString()>& constroi, bool escondeVizualiza,
                      const QString& titulo) {
  // The page is written only when the view is about to appear; a second call finds it shown, and
  // setVisible(isHidden()) then hides it.
  if (WWW->isHidden()) {
    const QString arquivo = constroi();
    // A page that could not be written is not shown.
    if (arquivo.isEmpty()) return;
    tituloPagina_ = titulo;
    // The view runs from 20 twips down to 8240, and from the left edge to 8300 twips, 100 short of
    // the command column at 8400.
    WWW->setGeometry(0, pixels(20), pixels(kEsquerdaComandos - 100), pixels(8220));
    WWW->Navigate(arquivo);
  }
  Fecha->show();
  CmdImprimir->show();
  WWW->setVisible(WWW->isHidden());
  if (WWW->isVisible()) WWW->raise();
  if (escondeVizualiza) Vizualiza->hide();
}

void F::Vizualiza_Click() {
  core_.som().ParaSom();
  // The level page's heading is the level's caption.
  QString titulo = core_.tela().tipo;
  // A caption such as "Nível:" names the print job "Nível".
  if (titulo.endsWith(QLatin1Char(':'))) titulo.chop(1);
  alternaPagina([this] { return CriaHtmlNivel(); }, true, titulo);
}

void F::Fecha_Click() {
  Fecha->hide();
  CmdImprimir->hide();
  Vizualiza->show();
  // This flips the view's visibility, hiding the page that was shown, before the caller's hook
  // runs.
  WWW->setVisible(WWW->isHidden());
  if (aoFecharPagina_) aoFecharPagina_();
}

void F::CmdImprimir_Click() {
  // Nothing prints until a page is shown and has a location; the job takes the title that
  // alternaPagina stored.
  if (WWW->isHidden() || WWW->LocationName().isEmpty()) return;
  tavelo::print(PrintJob::document(WWW->document(), tituloPagina_), PrintPrompt::WithDialog, this);
}

void F::closeEvent(QCloseEvent* event) {
  // The window hides before the shut-down hook runs, and the event is always accepted.
  hide();
  if (aoFechar_) aoFechar_();
  event->accept();
}

void F::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The core gets the new width in twips; PicMain fills the width but no more than the 6700-twip
  // picture height, Tit stretches to keep its text centred, and ajustaArea refits Area to the new
  // viewport width.
  core_.setLarguraJanela(static_cast<int>(twips(width())));
  PicMain->setGeometry(0, 0, width(), std::min(height(), pixels(kAlturaArea)));
  Tit->setGeometry(0, Tit->y(), PicMain->width(), Tit->height());
  ajustaArea();
}

void F::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is on, so every pointer move over the window itself reaches the core, not only
  // drags.
  core_.I_MouseMove();
  QWidget::mouseMoveEvent(event);
}

bool F::eventFilter(QObject* watched, QEvent* event) {
  // The background picture and the home and back buttons stop the sound as the pointer passes.
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (watched == Area || watched == Image1 || watched == Image2) core_.I_MouseMove();
  }
  // An item's name answers the pointer and the click as its button does.
  if (auto* texto = qobject_cast<QLabel*>(watched); texto && Texto.contains(texto)) {
    // Because labels and buttons are created together, the label's index k is also its item's
    // button index.
    const int k = static_cast<int>(Texto.indexOf(texto));
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
      core_.Botao_MouseMove(k);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // A left release on a name goes to Texto_Click and is consumed; every other event goes on to
      // the base filter.
      core_.Texto_Click(k);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavelo::lessons
