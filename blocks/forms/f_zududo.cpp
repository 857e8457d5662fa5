#include "blocks/forms/f_zududo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "blocks/core/dicas.h"
#include "blocks/forms/controles.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/program.h"
#include "common/ui/imagem_botao.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

constexpr int kColunas[] = {240, 2220, 4380, 6540};
constexpr int kLinhas[] = {540, 2460, 4380, 6300};
constexpr int kLado = 1275;

}  // namespace

FZududo::FZududo(Program& programa) : programa_(programa) {
  setObjectName(QStringLiteral("fZududo"));
  setWindowTitle(QStringLiteral("Gerenciador de Roteiros do Tavelo"));
  setFixedSize(twipsSize(7900, 7700));
  setMouseTracking(true);
  LblTitulo_ = new QLabel(QStringLiteral("Roteiros de Português"), this);
  LblTitulo_->setObjectName(QStringLiteral("LblTitulo"));
  QFont titulo = LblTitulo_->font();
  titulo.setPointSize(14);
  titulo.setBold(true);
  LblTitulo_->setFont(titulo);
  LblTitulo_->setGeometry(twipsRect(240, 60, 6000, 420));
  for (int i = 1; i <= 16; ++i) {
    // The runner's buttons click on the press and show their caption when they have no picture.
    auto* b = new ImagemBotao(
        this, {.indice = i, .cliqueAoPressionar = true, .legendaSemFigura = true, .ponteiroAoEntrar = true});
    b->setObjectName(QStringLiteral("ImgBotao_%1").arg(i));
    b->setGeometry(twipsRect(kColunas[(i - 1) % 4], kLinhas[(i - 1) / 4], kLado, kLado));
    b->hide();
    connect(b, &ImagemBotao::clicado, this, &FZududo::ImgBotao_Click);
    connect(b, &ImagemBotao::ponteiro, this, [this](int index) { programa_.estado().BotaoDica = index; });
    ImgBotao_[size_t(i)] = b;
  }
  CmdManual_ = new QPushButton(this);
  CmdManual_->setObjectName(QStringLiteral("CmdManual"));
  CmdManual_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  CmdManual_->setToolTip(QStringLiteral("Ajuda"));
  CmdManual_->setGeometry(twipsRect(6540, 60, 555, 420));
  cmdVoltar_ = new QPushButton(this);
  cmdVoltar_->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  cmdVoltar_->setToolTip(QStringLiteral("Voltar"));
  cmdVoltar_->setGeometry(twipsRect(7260, 60, 555, 420));
  connect(CmdManual_, &QPushButton::clicked, this, &FZududo::CmdManual_Click);
  connect(cmdVoltar_, &QPushButton::clicked, this, &FZududo::cmdVoltar_Click);
  tip_ = new QuadroDica(this, false);
  connect(tip_, &QuadroDica::ponteiro, tip_, &QWidget::hide);
  TmrRot_ = new QTimer(this);
  TmrRot_->setObjectName(QStringLiteral("TmrRot"));
  TmrRot_->setInterval(1000);
  connect(TmrRot_, &QTimer::timeout, this, &FZududo::TmrRot_Timer);
}

void FZududo::Form_Load() {
  move(0, 0);
  programa_.fAux().show();
  setWindowTitle(QStringLiteral("Série: ") + programa_.estado().NomeNivel);
}

void FZududo::setTitulo(const QString& titulo) { LblTitulo_->setText(titulo); }

void FZududo::hideButtons() {
  for (int i = 1; i <= 16; ++i) ImgBotao_[size_t(i)]->hide();
}

void FZududo::mostraRoteiros() {
  hideButtons();
  mostrando_ = true;
  const mDravin& st = programa_.estado();
  Tavelo_Ruvo& cfg = programa_.core().Configuracao();
  // Scripts past the sixteenth are in the table but have no button.
  for (int i = 1; i < st.VetRoteiros.size() && i <= 16; ++i) {
    const RegRoteiro& r = st.VetRoteiros[i];
    if (!r.botao) continue;
    ImagemBotao* b = ImgBotao_[size_t(i)];
    QImage imagem;
    if (!r.figura.isEmpty()) {
      const QString p = cfg.N_Fig(r.figura);
      // A file that is no picture leaves the button without one; the other scripts still show.
      if (!p.isEmpty()) imagem = QImage(nativePath(p));
    }
    b->setImagem(imagem);
    b->setLegenda(r.nome);
    b->setDica(r.dica);
    b->show();
  }
  mostrando_ = false;
}

void FZududo::semRoteiros() {
  setTitulo(QStringLiteral("ROTEIROS NÃO DISPONÍVEIS"));
  hideButtons();
  show();
}

void FZududo::Form_Activate() {
  // The activation may come while a box of a handler is open: the block is
  // parsed again only once that handler has returned.
  programa_.emHandler([this] {
    mDravin& st = programa_.estado();
    if (st.RoteiroIniciado) return;
    TmrRot_->start();
    if (!ImgBotao_[1]->isVisible() && !mostrando_) {
      programa_.core().CarregaRoteiros();
      mostraRoteiros();
    }
    st.BotaoDica = -1;
  });
}

void FZududo::ImgBotao_Click(int index) {
  // A handler of the gate: a lesson sent from here takes its ready message
  // inside the send, and whatever else comes meanwhile waits for the click's end.
  programa_.emHandler([this, index] { clicaRoteiro(index); });
}

void FZududo::clicaRoteiro(int index) {
  mDravin& st = programa_.estado();
  // Every click marks the script as started, whatever the side panel's mode:
  // the window's activation then leaves the buttons as they are.
  st.RoteiroIniciado = true;
  if (st.SelecionandoRoteiros) {
    programa_.core().incluiRoteiro(index);
    return;
  }
  if (programa_.fAux().ChkFig()->isChecked()) {
    copiaRoteiro(index);
    return;
  }
  programa_.core().executaRoteiro(index);
}

void FZududo::copiaRoteiro(int index) {
  mDravin& st = programa_.estado();
  // Copying a script's figures runs nothing: the script a pupil is in stays
  // where it is, and its next lesson is still the one after hers.
  if (MsgBox(QStringLiteral("Deseja Copiar as Figuras deste Roteiro ?"), vbYesNo) != vbYes) return;
  CopiaMidia& copia = programa_.copiaMidia();
  copia.zeraContagem();
  if (index >= 1 && index < st.VetRoteiros.size()) {
    // A copy of the script: the folder question is a dialog, and the table is not held across it.
    const QList<RegAula> aulas = st.VetRoteiros[index].aulas;
    for (int j = 1; j < aulas.size(); ++j)
      if (!aulas[j].linha.isEmpty()) copia.CopiaMidiaRoteiro(aulas[j].linha);
  }
  QString texto =
      QStringLiteral("Fim da cópia das figuras\r\nForam copiadas no diretório: ") + st.DirDestinoMidia;
  if (copia.falhas() > 0)
    texto += QStringLiteral("\r\nArquivos que não puderam ser copiados: ") + QString::number(copia.falhas());
  MsgBox(texto, vbOKOnly);
  programa_.fAux().ChkFig()->setChecked(false);
}

void FZududo::TmrRot_Timer() {
  mDravin& st = programa_.estado();
  const int i = st.BotaoDica;
  if (i < 1 || i > 16) {
    if (tip_->texto().isEmpty()) tip_->hide();
    return;
  }
  ImagemBotao* b = ImgBotao_[size_t(i)];
  tip_->setTexto(b->dica());
  if (b->dica().isEmpty()) return;
  tip_->ajusta(100, 40);
  const QRect g = b->geometry();
  const QPoint p = posicaoDica(QRect(twips(g.left()), twips(g.top()), twips(g.width()), twips(g.height())),
                               QSize(twips(tip_->width()), twips(tip_->height())),
                               QSize(twips(width()), twips(height())), 0);
  tip_->move(pixels(p.x()), pixels(p.y()));
  tip_->show();
  tip_->raise();
}

void FZududo::CmdManual_Click() {
  const UtilTexto& ut = utilTexto();
  const QString pasta = programa_.core().Configuracao().Config(QStringLiteral("DBZUDUDO"));
  const QString proprio = pasta.isEmpty() ? QString() : pasta + QStringLiteral("\\help.doc");
  if (!proprio.isEmpty() && ut.ExisteArquivo(proprio)) {
    openDocument(proprio);
    return;
  }
  const QString doSistema =
      utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001\\DBZUDUDO\\help.doc");
  if (ut.ExisteArquivo(doSistema)) openDocument(doSistema);
}

void FZududo::cmdVoltar_Click() {
  TmrRot_->stop();
  close();
}

void FZududo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QWidget::changeEvent(event);
}

void FZududo::closeEvent(QCloseEvent* event) {
  // Closing only hides the window: its hook stays, and with it every message.
  programa_.fAux().show();
  for (int i = 1; i <= 16; ++i) {
    ImgBotao_[size_t(i)]->setImagem(QImage());
    ImgBotao_[size_t(i)]->hide();
  }
  programa_.fPrincip().show();
  mDravin& st = programa_.estado();
  if (st.TagMes.isEmpty()) st.TagMes = QStringLiteral("1");
  hide();
  event->ignore();
}

void FZududo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    const mDravin& st = programa_.estado();
    programa_.AbreBloco(st.TagMes.toInt(), st.CodDisc);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FZududo::mouseMoveEvent(QMouseEvent* event) {
  tip_->hide();
  programa_.estado().BotaoDica = -1;
  QWidget::mouseMoveEvent(event);
}

void FZududo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0xe8, 0xf4, 0xe0));
  g.setColorAt(1, QColor(0xf8, 0xf0, 0xd8));
  p.fillRect(rect(), g);
}

}  // namespace tavelo::blocks
