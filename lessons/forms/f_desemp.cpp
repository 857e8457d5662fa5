/*
 * Shows a pupil's performance for the day: the hits and misses of the last game and of the whole
 * day, each as a percentage strip, plus the picture of the last script run. Gauge paints one
 * strip. FDesemp lays out four of them and, on every showing and activation, reads the day's
 * counts through desempenhoDoDia for the core's current pupil and class, then fills the titles and
 * strips. Two flags keep the missing-pupil and read-failure notices to once per opening. Printing
 * grabs the window as an image.
 */
#include "lessons/forms/f_desemp.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "common/ui/imagem_botao.h"
#include "common/util/msgbox.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "lessons/core/desempenho.h"
#include "lessons/core/lessons_core.h"
#include "lessons/forms/ao_lado.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {

Gauge::Gauge(QColor texto, QWidget* parent) : QWidget(parent), texto_(texto) {
  setFixedSize(twipsSize(3135, 315));
}

void Gauge::setValor(int valor) {
  valor_ = limitaGauge(valor);
  update();
}

void Gauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, Qt::white);
  const QString texto = QString::number(valor_) + QLatin1Char('%');
  p.setPen(texto_);
  p.drawText(r, Qt::AlignCenter, texto);
  if (valor_ > 0) {
    // Worked width: in a 202-pixel strip at 50%, the bar is (202 - 2) * 50 / 100 = 100 pixels,
    // starting 1 pixel in so the border lines stay visible.
    const QRect barra(1, 1, (r.width() - 2) * valor_ / 100, r.height() - 2);
    p.fillRect(barra, texto_);
    // The text inside the bar shows in the background's colour.
    p.save();
    p.setClipRect(barra);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, texto);
    p.restore();
  }
  // A sunken strip: dark top and left, light bottom and right.
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, 0, r.width() - 1, 0);
  p.drawLine(0, 0, 0, r.height() - 1);
  p.setPen(Qt::white);
  p.drawLine(r.width() - 1, 1, r.width() - 1, r.height() - 1);
  p.drawLine(1, r.height() - 1, r.width() - 1, r.height() - 1);
}

FDesemp::FDesemp(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), bd_(bd), principal_(principal) {
  setObjectName(QStringLiteral("FDesemp"));
  setWindowTitle(QStringLiteral("Desempenho no TAVELO"));
  auto* v = new QVBoxLayout(this);
  LblAluno = new QLabel(this);
  LblAluno->setObjectName(QStringLiteral("LblAluno"));
  v->addWidget(LblAluno);

  // quadro returns the titled box and hands its gauge back through the reference, so each Pic
  // member is set by the call that makes its box.
  auto quadro = [this](const char* nome, Gauge*& pic, const char* nomePic, QColor cor) {
    auto* f = new QGroupBox(QStringLiteral("Acertos"), this);
    f->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(f);
    pic = new Gauge(cor, f);
    pic->setObjectName(QString::fromLatin1(nomePic));
    l->addWidget(pic);
    return f;
  };
  const QColor azul(0, 0, 192), vermelho(192, 0, 0);
  auto* ultimo = new QLabel(QStringLiteral("Desempenho do último Jogo"), this);
  v->addWidget(ultimo);
  FrmAcertos = quadro("FrmAcertos", PicAcertos, "PicAcertos", azul);
  FrmErros = quadro("FrmErros", PicErros, "PicErros", vermelho);
  // Every box is made with the title "Acertos"; the error boxes are renamed here, and
  // Form_Activate later adds the counts to all four titles.
  FrmErros->setTitle(QStringLiteral("Erros"));
  v->addWidget(FrmAcertos);
  v->addWidget(FrmErros);
  auto* global = new QLabel(QStringLiteral("Desempenho Global de Hoje"), this);
  v->addWidget(global);
  FrmGlobalAcertos = quadro("FrmGlobalAcertos", PicGlobalAcertos, "PicGlobalAcertos", azul);
  FrmGlobalErros = quadro("FrmGlobalErros", PicGlobalErros, "PicGlobalErros", vermelho);
  FrmGlobalErros->setTitle(QStringLiteral("Erros"));
  v->addWidget(FrmGlobalAcertos);
  v->addWidget(FrmGlobalErros);
  LblUltimo = new QLabel(QStringLiteral("Último Roteiro Executado"), this);
  LblUltimo->setObjectName(QStringLiteral("LblDesemGlobal_2"));
  PicUltRot = new QLabel(this);
  PicUltRot->setObjectName(QStringLiteral("PicUltRot"));
  PicUltRot->setFixedSize(twipsSize(1215, 1215));
  PicUltRot->setScaledContents(true);
  v->addWidget(LblUltimo);
  v->addWidget(PicUltRot, 0, Qt::AlignHCenter);
  auto* botoes = new QHBoxLayout;
  CmdImprimir = new QToolButton(this);
  CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
  CmdImprimir->setToolTip(QStringLiteral("Imprime o Desempenho"));
  CmdImprimir->setIcon(QIcon(icone(Icone::Imprime, pixels(480))));
  Fecha = new QToolButton(this);
  Fecha->setObjectName(QStringLiteral("Fecha"));
  Fecha->setToolTip(QStringLiteral("Fecha a Janela"));
  Fecha->setIcon(QIcon(icone(Icone::Fecha, pixels(480))));
  botoes->addStretch();
  botoes->addWidget(CmdImprimir);
  botoes->addWidget(Fecha);
  v->addLayout(botoes);
  connect(CmdImprimir, &QToolButton::clicked, this, &FDesemp::CmdImprimir_Click);
  connect(Fecha, &QToolButton::clicked, this, &QWidget::close);
  // The strips start empty under the design captions.
  PicUltRot->hide();
  LblUltimo->hide();
}

void FDesemp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each opening the teacher asks for may say once that no pupil is chosen,
  // or that the log could not be read.
  avisouSemAluno_ = false;
  avisouFalha_ = false;
  // The window is placed beside the main window only on its first showing; later showings keep
  // wherever it was left.
  if (!posicionada_ && principal_) {
    posicionada_ = true;
    poeAoLado(this, principal_);
  }
  Form_Activate();
}

void FDesemp::keyPressEvent(QKeyEvent* event) {
  // Esc closes the window, as it closes the runner's other windows.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FDesemp::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Every activation reads again, so switching back from the runner shows the latest counts.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FDesemp::ultimoRoteiro(const QString& figura, const QString& nome) {
  const QPixmap pm = figuraEsticada(figura, PicUltRot->size());
  if (pm.isNull())
    PicUltRot->clear();
  else
    PicUltRot->setPixmap(pm);
  PicUltRot->setToolTip(nome);
}

void FDesemp::Form_Activate() {
  // The last-script picture and its caption show only when ultimoRoteiro has set a picture that
  // could be read.
  const bool comFigura = PicUltRot->pixmap().isNull() == false;
  PicUltRot->setVisible(comFigura);
  LblUltimo->setVisible(comFigura);
  const EstadoSiltra& e = core_.estado();
  if (e.aluno == 0 || e.classe == 0) {
    // Said once per opening: the box's own closing activates this window
    // again, and every later activation would say it once more.
    if (!avisouSemAluno_) {
      avisouSemAluno_ = true;
      MsgBox(QStringLiteral("Falta selecionar um Aluno !!!"));
    }
    return;
  }
  // lido is either a failure or an optional value for the core's current pupil, class and date;
  // the value is empty when the day has no runs.
  const auto lido = desempenhoDoDia(bd_, e.aluno, e.classe, core_.hoje());
  if (!lido) {
    // Read again at every activation: the gauges keep what they showed, and
    // the failure is said once, as a notice, until a read goes through.
    if (!avisouFalha_) {
      avisouFalha_ = true;
      MsgAviso(db::mensagemDeLeitura(lido.falha()), vbExclamation);
    }
    return;
  }
  avisouFalha_ = false;
  // A day without runs shows 0 and empty strips, not the last pupil's bars.
  const DesempenhoHoje c = lido->value_or(DesempenhoHoje{});
  FrmAcertos->setTitle(QStringLiteral("Acertos ( %1 )").arg(c.ultimo.right));
  FrmErros->setTitle(QStringLiteral("Erros ( %1 )").arg(c.ultimo.wrong));
  FrmGlobalAcertos->setTitle(QStringLiteral("Acertos ( %1 )").arg(c.hoje.right));
  FrmGlobalErros->setTitle(QStringLiteral("Erros ( %1 )").arg(c.hoje.wrong));
  // Each pair uses its own total: 3 hits and 1 miss in the last game give percentual(3, 4) and
  // percentual(1, 4), whatever the day's totals are.
  const int ultimos = c.ultimo.right + c.ultimo.wrong, todos = c.hoje.right + c.hoje.wrong;
  PicAcertos->setValor(percentual(c.ultimo.right, ultimos));
  PicErros->setValor(percentual(c.ultimo.wrong, ultimos));
  PicGlobalAcertos->setValor(percentual(c.hoje.right, todos));
  PicGlobalErros->setValor(percentual(c.hoje.wrong, todos));
}

void FDesemp::CmdImprimir_Click() {
  // The window is grabbed on a white background without its two buttons, then both are restored
  // before printing, so the image shows only captions and strips. Auto-fill stays on afterwards.
  // The job runs without a dialog, and only a failed status is reported.
  const QPalette antes = palette();
  QPalette branco = antes;
  branco.setColor(QPalette::Window, Qt::white);
  setPalette(branco);
  setAutoFillBackground(true);
  CmdImprimir->hide();
  Fecha->hide();
  const QImage imagem = grab().toImage();
  Fecha->show();
  CmdImprimir->show();
  setPalette(antes);
  const PrintOutcome r = print(PrintJob::images({imagem}, windowTitle()), PrintPrompt::WithoutDialog, this);
  if (r.status == PrintStatus::Failed) MsgBox(QStringLiteral("Não foi possível imprimir o desempenho."));
}

}  // namespace tavelo::lessons
