/*
 * Builds the story board's main window over the core's StoryBoard: the board (PicQuadro), the
 * palette (TabelaPaleta), a figure preview, a command frame and the menus. Most control and menu
 * signals run a model action through age, which then calls sincroniza to redraw the board,
 * palette, preview and menu checks and to set the timer. An application-wide event filter turns
 * key presses on the form's own window into model key calls. The lesson buttons hide the form and
 * pass a message code to the core. The print commands build or reuse one FImpr held in a QPointer.
 * The form registers itself with the core when built and unregisters when destroyed.
 */
#include "stories/forms/fp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/controles.h"
#include "common/util/colors.h"
#include "common/util/games.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "stories/forms/fimpr.h"
#include "stories/forms/pic_quadro.h"
#include "stories/forms/tabela_paleta.h"

namespace tavelo::stories {

namespace {

// The form's client area in twips: the board and the command frame above, the
// preview and the palette below.
constexpr int kLarguraForm = 11400;
constexpr int kAlturaForm = 8340;

// A small picture for the print buttons: a page with figure boxes (deck) or
// with a figure and lines of text (story).
QIcon iconeImpressao(bool baralho) {
  // A 20 by 20 white page; in blue, a deck gets four boxes and a story one box with three lines at
  // y 11, 13 and 15.
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(Qt::black);
  g.setBrush(Qt::white);
  g.drawRect(3, 1, 13, 17);
  g.setBrush(QColor(0x60, 0x90, 0xD0));
  if (baralho) {
    g.drawRect(5, 3, 4, 5);
    g.drawRect(10, 3, 4, 5);
    g.drawRect(5, 10, 4, 5);
    g.drawRect(10, 10, 4, 5);
  } else {
    g.drawRect(6, 3, 7, 6);
    for (int y = 11; y <= 15; y += 2) g.drawLine(5, y, 14, y);
  }
  return QIcon(p);
}

}  // namespace

// modelo_ and figuras_ are references into the core, which must outlive the form. Controls come
// before menus because criaMenus ends with sincroniza, which uses Pic, Tabela, Preview and Timer.
FP::FP(StoriesCore& core) : core_(core), modelo_(core.modelo()), figuras_(core.figuras()) {
  setObjectName(QStringLiteral("FP"));
  setWindowTitle(caption::StoryBoard);
  criaControles();
  criaMenus();
  // Keys reach the form before the focused control, as a switch interface expects.
  qApp->installEventFilter(this);
  core_.setWindows(this);
}

FP::~FP() {
  // The core loses its pointer first, so nothing reaches the form while it is being torn down.
  core_.setWindows(nullptr);
  qApp->removeEventFilter(this);
  // Unhooks only when the hooked window is this form's.
  if (ModKestal::hookedWindow() != 0 && ModKestal::widgetOf(ModKestal::hookedWindow()) == this)
    ModKestal::Unhook();
  // fimpr_ is already null if the preview was closed (it deletes itself on close); deleting null
  // does nothing.
  delete fimpr_.data();
}

void FP::criaControles() {
  // A fixed-size coloured ground holds every control, each placed in twips on it.
  auto* fundo = new QWidget(this);
  fundo->setObjectName(QStringLiteral("fundo"));
  fundo->setAutoFillBackground(true);
  QPalette pal = fundo->palette();
  pal.setColor(QPalette::Window, colorFromBgr(0xC0FFFF));
  fundo->setPalette(pal);
  fundo->setFixedSize(twipsSize(kLarguraForm, kAlturaForm));
  setCentralWidget(fundo);

  Pic = new PicQuadro(modelo_, figuras_, fundo);
  Pic->move(twipsPoint(0, 60));

  FrVisu = new QGroupBox(QStringLiteral("Visualização"), fundo);
  FrVisu->setObjectName(QStringLiteral("FrVisu"));
  FrVisu->setGeometry(twipsRect(0, 5880, 2400, 2400));
  Preview = new QLabel(FrVisu);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setGeometry(twipsRect(60, 240, 2250, 2055));
  Preview->setAlignment(Qt::AlignCenter);

  Tabela = new TabelaPaleta(modelo_, figuras_, fundo);
  Tabela->move(twipsPoint(2460, 5880));

  Cmds = new QGroupBox(QStringLiteral("Operação"), fundo);
  Cmds->setObjectName(QStringLiteral("Cmds"));
  Cmds->setGeometry(twipsRect(10200, 0, 1155, 1380));
  QStyle* s = style();
  // Button index 0 is next, 1 end and 2 previous, laid out right to left (760, 400, 40);
  // Operacao_Click relies on these indexes.
  Operacao = {formButton(Cmds, QStringLiteral("Operacao(0)"),
                         {.dica = QStringLiteral("Próxima Aula"),
                          .figura = s->standardIcon(QStyle::SP_ArrowRight),
                          .lugar = QRectF(760, 200, 350, 350),
                          .semFoco = true}),
              formButton(Cmds, QStringLiteral("Operacao(1)"),
                         {.dica = QStringLiteral("Terminar"),
                          .figura = s->standardIcon(QStyle::SP_DialogCloseButton),
                          .lugar = QRectF(400, 200, 350, 350),
                          .semFoco = true}),
              formButton(Cmds, QStringLiteral("Operacao(2)"),
                         {.dica = QStringLiteral("Aula Anterior"),
                          .figura = s->standardIcon(QStyle::SP_ArrowLeft),
                          .lugar = QRectF(40, 200, 350, 350),
                          .semFoco = true})};
  for (int i = 0; i < Operacao.size(); ++i) {
    // i is captured by value, so each button passes its own index.
    connect(Operacao[i], &QPushButton::clicked, this, [this, i] { Operacao_Click(i); });
  }
  CmdBaralho = formButton(Cmds, QStringLiteral("CmdBaralho"),
                          {.dica = QStringLiteral("Limpar Figuras"),
                           .figura = s->standardIcon(QStyle::SP_TrashIcon),
                           .lugar = QRectF(40, 600, 350, 350),
                           .semFoco = true});
  ImprimirHist = formButton(Cmds, QStringLiteral("ImprimirHist"),
                            {.dica = QStringLiteral("Imprimir História"),
                             .figura = iconeImpressao(false),
                             .lugar = QRectF(420, 600, 350, 350),
                             .semFoco = true});
  ImprimirBar = formButton(Cmds, QStringLiteral("ImprimirBar"),
                           {.dica = QStringLiteral("Imprimir Baralho"),
                            .figura = iconeImpressao(true),
                            .lugar = QRectF(760, 600, 350, 350),
                            .semFoco = true});
  CmdJogos = formButton(Cmds, QStringLiteral("CmdJogos(0)"),
                        {.dica = QStringLiteral("Informações de como jogar"),
                         .lugar = QRectF(40, 960, 350, 350),
                         .semFoco = true});
  // This button has a "?" text and no icon; mostraJogo sets its tooltip and visibility.
  CmdJogos->setText(QStringLiteral("?"));
  CmdJogos->setStyleSheet(QStringLiteral("background-color: %1").arg(colorFromBgr(0xC0FFC0).name()));
  connect(CmdBaralho, &QPushButton::clicked, this, &FP::CmdBaralho_Click);
  // The print buttons share their slots with the Arquivo menu actions.
  connect(ImprimirHist, &QPushButton::clicked, this, &FP::impr2_Click);
  connect(ImprimirBar, &QPushButton::clicked, this, &FP::impr_Click);
  connect(CmdJogos, &QPushButton::clicked, this, &FP::CmdJogos_Click);

  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  // The model's interval is only a start; atualizaTimer keeps the timer in step after each sync.
  Timer->setInterval(modelo_.Timer().Interval);
  connect(Timer, &QTimer::timeout, this, &FP::Timer_Timer);

  connect(Pic, &PicQuadro::celulaClicada, this, [this](int k) { age([&] { modelo_.FrelG_Click(k); }); });
  // Text edits go to the model without age, so typing does not run a full sincroniza on each
  // change.
  connect(Pic, &PicQuadro::textoEditado, this, [this](int k, const QString& t) { modelo_.setTexto(k, t); });
  connect(Pic, &PicQuadro::textoDuploClique, this,
          [this](int k) { age([&] { modelo_.Texto_DblClick(k); }); });
  connect(Tabela, &TabelaPaleta::figuraPressionada, this,
          [this](int k, Qt::MouseButton b) { age([&] { modelo_.Fig_MouseDown(k, b == Qt::RightButton); }); });
  // Hovering updates only the preview, not the whole form.
  connect(Tabela, &TabelaPaleta::figuraSobrevoada, this, [this](int k) {
    modelo_.Fig_MouseMove(k);
    atualizaPreview();
  });
  // Choosing a tab refreshes only the palette.
  connect(Tabela, &TabelaPaleta::abaEscolhida, this, [this](int aba) {
    modelo_.setAbaAtual(aba);
    Tabela->atualiza();
  });
}

void FP::criaMenus() {
  // Adds an action with an object name; marcavel makes it a checkable option whose check
  // sincroniza sets from the model.
  auto acao = [this](QMenu* menu, const QString& nome, const QString& texto, bool marcavel) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    a->setCheckable(marcavel);
    return a;
  };
  QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
  arquivo->setObjectName(QStringLiteral("Arquivo"));
  impr2 = acao(arquivo, QStringLiteral("impr2"), QStringLiteral("Imprimir História"), false);
  impr2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  impr = acao(arquivo, QStringLiteral("impr"), QStringLiteral("Imprimir Baralho"), false);
  impr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  // The print window that one of them opened, above the board, has the keys
  // next: the shortcuts work from any window of the program.
  for (QAction* a : {impr2, impr}) a->setShortcutContext(Qt::ApplicationShortcut);
  arquivo->addSeparator();
  ArqSair = acao(arquivo, QStringLiteral("ArqSair"), QStringLiteral("Sair"), false);

  QMenu* editar = menuBar()->addMenu(QStringLiteral("&Editar"));
  editar->setObjectName(QStringLiteral("Editar"));
  LimpFrel = acao(editar, QStringLiteral("LimpFrel"), QStringLiteral("Limpar Frel"), false);

  QMenu* exibir = menuBar()->addMenu(QStringLiteral("E&xibir"));
  exibir->setObjectName(QStringLiteral("Exibir"));
  OpExibeLinhas = acao(exibir, QStringLiteral("OpExibeLinhas"), QStringLiteral("Exibir Linhas"), true);
  ExbCol = acao(exibir, QStringLiteral("ExbCol"), QStringLiteral("Exibir Colunas"), true);
  ELM = acao(exibir, QStringLiteral("ELM"), QStringLiteral("Exibir Linha Meio"), true);
  exibir->addSeparator();
  Moldura = acao(exibir, QStringLiteral("Moldura"), QStringLiteral("Exibir Moldura da Grade"), true);
  MF = acao(exibir, QStringLiteral("MF"), QStringLiteral("Exibir Moldura das Figuras"), true);

  QMenu* opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("Opções"));
  RF = acao(opcoes, QStringLiteral("RF"), QStringLiteral("Rodar Figuras"), true);
  opcoes->addSeparator();
  Corr_Texto = acao(opcoes, QStringLiteral("Corr_Texto"), QStringLiteral("&Correção do Texto"), false);

  connect(impr2, &QAction::triggered, this, &FP::impr2_Click);
  connect(impr, &QAction::triggered, this, &FP::impr_Click);
  connect(ArqSair, &QAction::triggered, this, &FP::ArqSair_Click);
  connect(LimpFrel, &QAction::triggered, this, [this] { age([&] { modelo_.LimpFrel_Click(); }); });
  connect(OpExibeLinhas, &QAction::triggered, this, [this] { age([&] { modelo_.OpExibeLinhas_Click(); }); });
  connect(ExbCol, &QAction::triggered, this, [this] { age([&] { modelo_.ExbCol_Click(); }); });
  connect(ELM, &QAction::triggered, this, [this] { age([&] { modelo_.ELM_Click(); }); });
  connect(Moldura, &QAction::triggered, this, [this] { age([&] { modelo_.Moldura_Click(); }); });
  connect(MF, &QAction::triggered, this, [this] { age([&] { modelo_.MF_Click(); }); });
  connect(RF, &QAction::triggered, this, &FP::RF_Click);
  connect(Corr_Texto, &QAction::triggered, this, [this] { age([&] { modelo_.Corr_Texto_Click(); }); });
  // Runs once the menus exist, so their checks show the model's state.
  sincroniza();
}

// ---------------------------------------------------------------- start-up and messages

void FP::inicia() {
  // Places the form at 50,50 twips and shows the model again after the core's start-up.
  move(twipsPoint(50, 50));
  sincroniza();
}

void FP::terminaLicao() {
  // Hidden before the core hears MSG_ENCERRA.
  hide();
  core_.saiDaLicao(MSG_ENCERRA);
}

void FP::historiaMontada() {
  // The palette is rebuilt for the new story before the whole form is shown again.
  Tabela->sincroniza();
  sincroniza();
}

void FP::mostraJogo(const GameEntry& jogo) {
  // The game's file name goes into the "Tag" property, which CmdJogos_Click reads.
  CmdJogos->setProperty("Tag", jogo.file);
  CmdJogos->setToolTip(jogo.name);
  CmdJogos->setVisible(jogo.visible);
}

void FP::descartaPrevia() {
  // deleteLater defers deletion until control returns to the event loop; the QPointer turns null
  // once the preview is gone.
  if (fimpr_) fimpr_->deleteLater();
}

void FP::CmdJogos_Click() {
  // Looks for the game file first under the Windows folder, then under the DBZUDUDO folder from
  // the configuration; an empty tag, an empty setting or a file found in neither place opens
  // nothing.
  const QString tag = CmdJogos->property("Tag").toString();
  if (tag.isEmpty()) return;
  const QString a = utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\");
  if (utilTexto().ExisteArquivo(a + tag)) {
    Abre_Jogo(tag, this, a);
    return;
  }
  const QString dbzududo = core_.configuracao().Config(QStringLiteral("DBZUDUDO"));
  if (dbzududo.isEmpty()) return;
  const QString b = dbzududo + QStringLiteral("\\Jogos\\");
  if (utilTexto().ExisteArquivo(b + tag)) Abre_Jogo(tag, this, b);
}

void FP::Operacao_Click(int index) {
  // The end button goes through terminaLicao; the others hide the form and send their code, and an
  // index outside 0..2 hides the form and sends nothing.
  if (index == 1) return terminaLicao();
  hide();
  static const quint32 codigos[] = {MSG_PROXIMA, MSG_ENCERRA, MSG_ANTERIOR};
  if (index < 0 || index > 2) return;
  core_.saiDaLicao(codigos[index]);
}

void FP::CmdBaralho_Click() {
  // The form is hidden while the model clears its figures and is shown again after the sync.
  hide();
  modelo_.CmdBaralho_Click();
  sincroniza();
  show();
}

void FP::closeEvent(QCloseEvent* event) {
  // "Sair" and the close box end the lesson, as "Terminar" does: the hub logs
  // it and goes on, so that no hidden board and idle hub are left behind; the
  // board itself ends when the hub ends it (or when there is no hub).
  if (!core_.Encerrando()) {
    // Ignoring the event keeps the window; only once the core is ending does the close go through.
    event->ignore();
    terminaLicao();
    return;
  }
  QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------- keys and scanning

bool FP::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  // The filter on qApp sees events for every object; taking only key events sent to the form's own
  // window counts each key once, whatever control has focus.
  if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && watched == windowHandle()) {
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (t == QEvent::KeyPress) {
      // Keys that type a character select, Enter and Space included (switch
      // interfaces send them); Delete types none here.
      // Keys with Ctrl or Alt belong to the menus (Ctrl+B prints the deck), never to the selection.
      const QString texto = tecla->text();
      // True when Ctrl or Alt is held; such keys are left to the menu shortcuts.
      const bool doMenu = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
      if (!doMenu && !texto.isEmpty() && texto.at(0) != QChar(0x7F))
        age([&] { modelo_.Form_KeyPress(texto.at(0).unicode()); });
    } else if (tecla->key() == Qt::Key_Delete && !tecla->isAutoRepeat()) {
      // Only the release, and not auto-repeats, so holding Delete sends it once.
      age([&] { modelo_.Form_KeyUp(46); });
    }
  }
  // The event is never consumed, so the focused control still gets the key.
  return QMainWindow::eventFilter(watched, event);
}

void FP::RF_Click() {
  age([&] { modelo_.RF_Click(); });
}

void FP::Timer_Timer() {
  // A tick steps the model and redraws only the palette and preview, not the board.
  modelo_.Timer_Timer();
  Tabela->atualiza();
  atualizaPreview();
}

// ---------------------------------------------------------------- showing the model

void FP::sincroniza() {
  Pic->sincroniza();
  Tabela->atualiza();
  atualizaPreview();
  const Menus& m = modelo_.menus();
  if (OpExibeLinhas) {
    OpExibeLinhas->setChecked(m.OpExibeLinhas);
    ExbCol->setChecked(m.ExbCol);
    ELM->setChecked(m.ELM);
    Moldura->setChecked(m.Moldura);
    MF->setChecked(m.MF);
    RF->setChecked(m.RF);
  }
  // Kept last so the timer follows the model state that the sync has just shown.
  atualizaTimer();
}

void FP::atualizaPreview() {
  const int k = modelo_.previewFigura();
  QPixmap p;
  // Slot 0 of Fig() is not a figure; any index outside 1..size-1, or no palette piece, leaves an
  // empty pixmap that clears the preview.
  if (k >= 1 && k < modelo_.Fig().size()) {
    const FiguraPaleta& f = modelo_.Fig()[k];
    if (const PecaPaleta* pp = modelo_.pecaPaleta(f.peca, f.subPeca)) {
      p = figuras_.ajustada(figuras_.arquivo(pp->Figura), Preview->size());
    }
  }
  // The label gets a pixmap only when its cache key differs from the one shown.
  if (p.cacheKey() != Preview->pixmap().cacheKey()) Preview->setPixmap(p);
}

void FP::atualizaTimer() {
  const Temporizador& t = modelo_.Timer();
  // Each setting changes only when it differs, so a running timer is not restarted on every sync.
  if (Timer->interval() != t.Interval) Timer->setInterval(t.Interval);
  if (t.Enabled && !Timer->isActive()) Timer->start();
  if (!t.Enabled && Timer->isActive()) Timer->stop();
}

// ---------------------------------------------------------------- printing

MarcaImpressao FP::marca() {
  // The print mark: the "tavelo" figure file, the name Tavelo, an empty text and the "TaveloB"
  // figure file.
  return {figuras_.arquivo(QStringLiteral("tavelo")), QStringLiteral("Tavelo"), QString(),
          figuras_.arquivo(QStringLiteral("TaveloB"))};
}

FImpr& FP::abrePrevia() {
  // One preview is reused while it lives; each print moves it to the form's position.
  if (!fimpr_) fimpr_ = new FImpr();
  fimpr_->move(pos());
  return *fimpr_;
}

void FP::impr_Click() {
  FImpr& f = abrePrevia();
  // The pages are made before the preview is shown.
  f.imprimeBaralho(modelo_, marca());
  f.mostra();
}

void FP::impr2_Click() {
  FImpr& f = abrePrevia();
  f.imprimeHistoria(modelo_, marca());
  f.mostra();
}

}  // namespace tavelo::stories
