/*
 * Runs the main screen: one picture button per discipline, shown only when the month held in the
 * shared state has a block for it, plus buttons for the teaching material, the help, the drawing
 * program and the launcher. Buttons and tip talk through `estado().BotaoDica`: a pointer entering
 * a button stores its index, and `TmrDisc_Timer` reads it on each tick to place a tip beside that
 * button. Moving over the form's own area resets the index to -1. A discipline click hands the
 * month and index to `Program::AbreBloco`, and closing the window ends the program through
 * `Program::fechaPrincipal`.
 */
#include "blocks/forms/f_princip.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

#include "blocks/core/blocos.h"
#include "blocks/core/dicas.h"
#include "blocks/core/material.h"
#include "blocks/forms/controles.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_zududo.h"
#include "blocks/forms/program.h"
#include "common/ui/aplicacao.h"
#include "common/ui/imagem_botao.h"
#include "common/util/handler_gate.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"

namespace tavelo::blocks {
namespace {

// Places of the discipline buttons (left, top in twips), 1 to 12.
constexpr std::array<std::pair<int, int>, 13> kLugares = {{{0, 0},
                                                           {4950, 6030},
                                                           {6345, 945},
                                                           {315, 3495},
                                                           {315, 6060},
                                                           {3352, 6060},
                                                           {6390, 6060},
                                                           {3330, 3495},
                                                           {6345, 3480},
                                                           {315, 945},
                                                           {3330, 945},
                                                           {4950, 6060},
                                                           {4950, 6060}}};
// Side of each discipline button in twips; the button geometry and the picture drawn for it both
// use it, so the picture fills the button.
constexpr int kLado = 1275;

}  // namespace

// The folders the outside buttons search, from the configuration in use.
static PastasMaterial pastasMaterial(Program& programa);

namespace {}  // namespace

QImage figuraDisciplina(int i) {
  // Ten colours, one for each named discipline 1 to 10; any other index is drawn gray.
  static const QColor cores[] = {QColor(0xe0, 0x60, 0x60), QColor(0x50, 0xa0, 0x50), QColor(0xd0, 0x80, 0x30),
                                 QColor(0xa0, 0x60, 0xc0), QColor(0xe0, 0x70, 0xa0), QColor(0x60, 0x90, 0xc0),
                                 QColor(0x40, 0x90, 0x90), QColor(0x90, 0x70, 0x40), QColor(0x40, 0x60, 0xd0),
                                 QColor(0xc0, 0xa0, 0x20)};
  const int lado = pixels(kLado);
  QImage im(lado, lado, QImage::Format_ARGB32_Premultiplied);
  // The transparent fill keeps the corners outside the rounded rectangle showing the form's own
  // gradient.
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor cor = i >= 1 && i <= 10 ? cores[i - 1] : QColor(Qt::gray);
  QLinearGradient g(0, 0, 0, lado);
  g.setColorAt(0, cor.lighter(140));
  g.setColorAt(1, cor);
  p.setBrush(g);
  p.setPen(QPen(cor.darker(150), 2));
  // Inset by 2 pixels so the 2-pixel pen of the border is not clipped at the image edge.
  p.drawRoundedRect(QRectF(2, 2, lado - 4, lado - 4), 14, 14);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPointSize(9);
  // A long name ("Desenvolvimento Sensório Motor") gets a smaller size, not cut ends.
  const QRect texto(6, 6, lado - 12, lado - 12);
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  p.setFont(fonteQueCabe(f, FPrincip::ImgDisc(i), texto.size(), flags));
  p.drawText(texto, flags, FPrincip::ImgDisc(i));
  return im;
}

FPrincip::FPrincip(Program& programa) : programa_(programa) {
  setObjectName(QStringLiteral("fPrincip"));
  setWindowTitle(QStringLiteral("Zududo de Roteiros do Sistema Tavelo"));
  setFixedSize(twipsSize(7900, 7700));
  setMouseTracking(true);
  LblTitulo_ = new QLabel(QStringLiteral("Disciplinas"), this);
  LblTitulo_->setObjectName(QStringLiteral("LblTitulo"));
  QFont titulo = LblTitulo_->font();
  titulo.setPointSize(16);
  titulo.setBold(true);
  LblTitulo_->setFont(titulo);
  LblTitulo_->setGeometry(twipsRect(315, 200, 7000, 600));
  LblMes_ = new QLabel(this);
  LblMes_->setObjectName(QStringLiteral("LblMes"));
  LblMes_->setGeometry(twipsRect(4950, 300, 2700, 400));
  // Only buttons 1 to 12 are made; slot 0 of `ImgBloco_` stays null. Every button starts hidden
  // until `acertaBotao` shows those with a block.
  for (int i = 1; i <= 12; ++i) {
    // The runner's buttons click on the press and show their caption when they have no picture.
    auto* b = new ImagemBotao(
        this, {.indice = i, .cliqueAoPressionar = true, .legendaSemFigura = true, .ponteiroAoEntrar = true});
    b->setObjectName(QStringLiteral("ImgBloco_%1").arg(i));
    b->setGeometry(twipsRect(kLugares[size_t(i)].first, kLugares[size_t(i)].second, kLado, kLado));
    b->setImagem(figuraDisciplina(i));
    b->hide();
    connect(b, &ImagemBotao::clicado, this, &FPrincip::ImgBloco_Click);
    // The shared index that the timer reads; the form's `mouseMoveEvent` sets it back to -1.
    connect(b, &ImagemBotao::ponteiro, this, [this](int index) { programa_.estado().BotaoDica = index; });
    ImgBloco_[size_t(i)] = b;
  }
  tip_ = new QuadroDica(this, true);
  // The tip hides itself when it reports the pointer, so it never sits under the pointer.
  connect(tip_, &QuadroDica::ponteiro, tip_, &QWidget::hide);
  TmrDisc_ = new QTimer(this);
  TmrDisc_->setObjectName(QStringLiteral("TmrDisc"));
  // The tip follows the pointer on the next tick, up to 900 ms after it enters a button.
  TmrDisc_->setInterval(900);
  connect(TmrDisc_, &QTimer::timeout, this, &FPrincip::TmrDisc_Timer);
  auto botao = [this](const char* nome, const QString& dica, QStyle::StandardPixmap figura, int esquerda) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(style()->standardIcon(figura));
    b->setGeometry(twipsRect(esquerda, 7050, 500, 500));
    return b;
  };
  CmdArquivos_ = botao("CmdArquivos", QStringLiteral("Revista Tavelo"), QStyle::SP_DirOpenIcon, 315);
  CmdHelp_ = botao("CmdHelp", QStringLiteral("Ajuda do Sistema"), QStyle::SP_DialogHelpButton, 900);
  CmdDesenho_ = botao("CmdDesenho", QStringLiteral("Editor de Zudozir"), QStyle::SP_DesktopIcon, 1485);
  Command1_ = botao("Command1", QStringLiteral("Chama Tavelo"), QStyle::SP_MediaPlay, 2070);
  CmdDesenho_->hide();
  connect(CmdArquivos_, &QPushButton::clicked, this, &FPrincip::CmdArquivos_Click);
  connect(CmdHelp_, &QPushButton::clicked, this, &FPrincip::CmdHelp_Click);
  connect(CmdDesenho_, &QPushButton::clicked, this, &FPrincip::CmdDesenho_Click);
  connect(Command1_, &QPushButton::clicked, this, &FPrincip::Command1_Click);
  // `DlgArq` is a public `std::function`, so it can be replaced; `CmdArquivos_Click` treats an
  // empty one as a cancelled dialog.
  DlgArq = [this](const QString& titulo, const QString& filtro, const QString& pasta) {
    // A modal file dialog inside the material button's click: while it is
    // open, messages and the writer's retries wait for the gate; only painting
    // and the tips' timers run here.
    const HandlerGate::Hold aberto = HandlerGate::program().hold();
    return QFileDialog::getOpenFileName(this, titulo, nativePath(pasta), filtro);
  };
  // Runs last, because `Form_Load` uses `CmdDesenho_`, which is created above.
  Form_Load();
}

QString FPrincip::ImgDisc(int i) {
  static const char* const nomes[] = {"",
                                      "Avaliação",
                                      "Ciências",
                                      "Desenvolvimento Sensório Motor",
                                      "Divertimentos",
                                      "Educação Artística",
                                      "Estudos Sociais",
                                      "Geografia",
                                      "História",
                                      "Matemática",
                                      "Português"};
  // Index 0, 11, 12 or any other out-of-range index gives an empty name, so such a button never
  // matches a block's discipline.
  return i >= 1 && i <= 10 ? QString::fromUtf8(nomes[i]) : QString();
}

void FPrincip::Form_Load() {
  move(0, 0);
  mDravin& st = programa_.estado();
  // An empty month becomes "1", so later `toInt()` calls yield month 1 rather than 0.
  if (st.TagMes.isEmpty()) st.TagMes = QStringLiteral("1");
  setWindowTitle(QStringLiteral("Série: ") + st.NomeNivel);
  // The drawing button stays hidden unless `desenhoInstalado` finds the program in the configured
  // folders.
  CmdDesenho_->setVisible(desenhoInstalado(pastasMaterial(programa_)));
}

static PastasMaterial pastasMaterial(Program& programa) {
  const Tavelo_Ruvo& cfg = programa.core().Configuracao();
  // The third folder is the Windows folder plus `TAVELO2001`, joined with a backslash.
  return {cfg.Config(QStringLiteral("DBZUDUDO")), cfg.Config(QStringLiteral("DIRTAVELO")),
          utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001")};
}

void FPrincip::CmdArquivos_Click() {
  const PastasMaterial p = pastasMaterial(programa_);
  // If an index of the material is found it opens directly. Otherwise the user is told and offered
  // a dialog that starts in `MatDid` under the `DBZUDUDO` folder.
  const QString indice = indiceMaterial(p);
  if (!indice.isEmpty()) {
    openDocument(indice);
    return;
  }
  MsgBox(mensagemMaterialAusente(), vbInformation, QStringLiteral("Material Didático"));
  const QString escolhido =
      DlgArq ? DlgArq(QStringLiteral("Execução de Zududo do Sistema Tavelo"),
                      QStringLiteral("HTML's (*.html *.htm)"), p.dbZududo + QStringLiteral("\\MatDid\\"))
             : QString();
  // A cancelled dialog returns "", so nothing opens.
  if (!escolhido.isEmpty()) openDocument(escolhido);
}

void FPrincip::CmdHelp_Click() {
  const QString ajuda = documentoAjuda(pastasMaterial(programa_));
  if (!ajuda.isEmpty()) openDocument(ajuda);
}

void FPrincip::CmdDesenho_Click() { chamaDesenho(pastasMaterial(programa_), programa_.estado().ArqConfig); }

void FPrincip::Command1_Click() {
  // The launcher takes over: the block runner ends once it has started.
  if (chamaLancador(pastasMaterial(programa_), programa_.estado().Nivel)) close();
}

void FPrincip::Form_Activate() {
  move(0, 0);
  TmrDisc_->start();
  tip_->hide();
  // `carregado()` is false until `Program` has made its windows, so the script window's timer is
  // only reached once it exists.
  if (programa_.carregado()) programa_.fZududo().TmrRot()->stop();
}

void FPrincip::acertaBotao() {
  // Every button is hidden first, so a month change leaves no button from the previous month.
  for (int i = 1; i <= 12; ++i) ImgBloco_[size_t(i)]->hide();
  const mDravin& st = programa_.estado();
  const int mes = st.TagMes.toInt();
  for (const RegBloco& b : st.VetZududo) {
    if (b.mes != mes) continue;
    for (int j = 1; j <= 12; ++j) {
      // The match ignores case. Example: with `TagMes` "3" and a block of month 3 whose discipline
      // is "CIÊNCIAS", button 2 ("Ciências") is shown. Buttons 11 and 12 never match, since a
      // block needs a non-empty discipline.
      if (!b.disciplina.isEmpty() && b.disciplina.toUpper() == ImgDisc(j).toUpper()) {
        ImgBloco_[size_t(j)]->show();
        break;
      }
    }
  }
}

void FPrincip::ImgBloco_Click(int index) {
  mDravin& st = programa_.estado();
  st.CodDisc = index;
  st.NomeDisc = NomeDisciplina(QString::number(index));
  // `AbreBloco` runs through the gate and may run after the current handler. The timer stops here
  // so no tip appears over the script window.
  programa_.AbreBloco(st.TagMes.toInt(), index);
  TmrDisc_->stop();
}

void FPrincip::TmrDisc_Timer() {
  // No tip is shown while the script window is up.
  if (programa_.carregado() && programa_.fZududo().isVisible()) return;
  mDravin& st = programa_.estado();
  const int i = st.BotaoDica;
  if (i < 1 || i > 12) {
    // With no button under the pointer, a tip that still has text stays until the pointer moves
    // over the form or the tip.
    if (tip_->texto().isEmpty()) tip_->hide();
    return;
  }
  // Cleared first so the tip never shows the previous button's text while it is being refilled.
  tip_->setTexto(QString());
  QString texto = DicaBloco(st.VetZududo, ImgDisc(i), st.TagMes.toInt());
  QColor cor(0, 0, 255);
  if (texto.isEmpty()) {
    cor = QColor(255, 0, 0);
    // No block text for this discipline and month gives a red notice instead of the blue
    // description.
    texto = QStringLiteral("ROTEIROS NÃO DISPONÍVEIS. ESCOLHA OUTRO MÊS.");
  }
  tip_->TxtInf()->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
  tip_->setTexto(texto);
  tip_->ajusta(0, 50);
  const QRect b = ImgBloco_[size_t(i)]->geometry();
  // The button, tip and form sizes go to `posicaoDica` in twips, and its result is converted back
  // to pixels for `move`.
  const QPoint p = posicaoDica(QRect(twips(b.left()), twips(b.top()), twips(b.width()), twips(b.height())),
                               QSize(twips(tip_->width()), twips(tip_->height())),
                               QSize(twips(width()), twips(height())), -105);
  tip_->move(pixels(p.x()), pixels(p.y()));
  tip_->show();
  tip_->raise();
}

void FPrincip::changeEvent(QEvent* event) {
  // Runs only when the window becomes active, and before the base handler.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QWidget::changeEvent(event);
}

void FPrincip::closeEvent(QCloseEvent* event) {
  event->accept();
  // `Program::fechaPrincipal` first ends a selection in course, then ends the whole program.
  programa_.fechaPrincipal();
}

void FPrincip::mouseMoveEvent(QMouseEvent* event) {
  tip_->hide();
  // Leaving the buttons for the form's own area clears the index, so the next tick shows no tip.
  programa_.estado().BotaoDica = -1;
  QWidget::mouseMoveEvent(event);
}

void FPrincip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0xfd, 0xf6, 0xe3));
  g.setColorAt(1, QColor(0xd8, 0xe8, 0xf8));
  // The gradient covers the whole form; child widgets paint over it.
  p.fillRect(rect(), g);
}

}  // namespace tavelo::blocks
