/*
 * Builds the print preview: three tool buttons with icons painted here, a page viewer beneath them
 * and a hidden panel with two centred labels, all placed from design measures in twips. The
 * buttons' clicks go to three handlers, which pass a print or page set-up command to the viewer or
 * close the window; a bare Esc takes the close path too. resizeEvent keeps the viewer filling the
 * area below the buttons, as the constructor first placed it.
 */
#include "common/ui/f_html.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>

#include "common/ui/controles.h"
#include "common/ui/page_viewer.h"
#include "common/ui/stay_on_top.h"
#include "common/util/twips.h"

namespace tavelo {

namespace {

// The buttons' pictures, drawn here: a printer, a page with its margins, a cross.
QIcon icone(int qual) {
  // A 32-pixel square on a transparent ground, the same size the buttons are told to show their
  // icons at.
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  // Any value other than 0 or 1 draws the cross.
  if (qual == 0) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int y : {22, 25}) p.drawLine(QPointF(11, y), QPointF(21, y));
  } else if (qual == 1) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 2, 20, 28));
    p.setPen(QPen(QColor(30, 90, 220), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 6, 12, 20));
  } else {
    p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
  }
  p.end();
  return QIcon(pm);
}

// The form as designed, in twips.
constexpr int kLargura = 10500, kAltura = 9000, kTopoPagina = 720, kMargem = 60;

}  // namespace

// Qt::Window makes the form a window of its own even when it is given a parent.
F_Html::F_Html(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("F_Html"));
  setWindowTitle(QStringLiteral("Impressão"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(twipsSize(kLargura, kAltura));

  // Each button is 600 twips square and sits 60 twips from the top, with lefts at 60, 720 and
  // 1380. That leaves a 60-twip gap between buttons, and their bottoms at 660 stay 60 above the
  // page at 720.
  CmdImprime = formButton<QToolButton>(this, QStringLiteral("CmdImprime"),
                                       {.dica = QStringLiteral("Imprime"),
                                        .figura = icone(0),
                                        .tamanhoFigura = QSize(32, 32),
                                        .lugar = QRectF(kMargem, 60, 600, 600)});
  CmdConfigpag = formButton<QToolButton>(this, QStringLiteral("CmdConfigpag"),
                                         {.dica = QStringLiteral("Configurar Página"),
                                          .figura = icone(1),
                                          .tamanhoFigura = QSize(32, 32),
                                          .lugar = QRectF(720, 60, 600, 600)});
  CmdFecha = formButton<QToolButton>(this, QStringLiteral("CmdFecha"),
                                     {.dica = QStringLiteral("Fecha esta Tela"),
                                      .figura = icone(2),
                                      .tamanhoFigura = QSize(32, 32),
                                      .lugar = QRectF(1380, 60, 600, 600)});

  w = new PageViewer(this);
  w->setObjectName(QStringLiteral("w"));
  // 10500 − 2·60 = 10380 wide and 9000 − 720 − 60 = 8220 tall: the form less its side and bottom
  // margins and the band of buttons.
  w->setGeometry(twipsRect(kMargem, kTopoPagina, kLargura - 2 * kMargem, kAltura - kTopoPagina - kMargem));

  PctPrepImpr = new QWidget(this);
  PctPrepImpr->setObjectName(QStringLiteral("PctPrepImpr"));
  PctPrepImpr->setGeometry(twipsRect(3000, 3000, 4500, 1800));
  PctPrepImpr->setAutoFillBackground(true);
  QFont fonte(QStringLiteral("Times New Roman"));
  fonte.setPointSize(20);
  Label1 = new QLabel(QStringLiteral("Preparando"), PctPrepImpr);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Impressão"), PctPrepImpr);
  Label2->setObjectName(QStringLiteral("Label2"));
  for (QLabel* l : {Label1, Label2}) {
    l->setFont(fonte);
    l->setAlignment(Qt::AlignCenter);
  }
  // Both labels span the panel's 4500 twips, so AlignCenter centres the words; each is 600 tall,
  // at 240 and 960 within the panel's 1800.
  Label1->setGeometry(twipsRect(0, 240, 4500, 600));
  Label2->setGeometry(twipsRect(0, 960, 4500, 600));
  PctPrepImpr->hide();

  connect(CmdImprime, &QToolButton::clicked, this, &F_Html::CmdImprime_Click);
  connect(CmdConfigpag, &QToolButton::clicked, this, &F_Html::CmdConfigpag_Click);
  connect(CmdFecha, &QToolButton::clicked, this, &F_Html::CmdFecha_Click);
  // Form_Load: the preview stays above the lesson it prints.
  setStaysOnTop(this, true);
}

// A failing print or set-up is skipped: the print dialog says what went wrong.
void F_Html::CmdImprime_Click() { w->ExecWB(6, 0); }

void F_Html::CmdConfigpag_Click() { w->ExecWB(8, 0); }

void F_Html::CmdFecha_Click() { close(); }

void F_Html::keyPressEvent(QKeyEvent* event) {
  // Esc with Shift, Ctrl or any other modifier goes on to QWidget like any other key.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CmdFecha_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void F_Html::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int m = pixels(kMargem), topo = pixels(kTopoPagina);
  // qMax keeps the page's size from going negative when the window is made smaller than the
  // margins and the button band.
  w->setGeometry(m, topo, qMax(0, width() - 2 * m), qMax(0, height() - topo - m));
}

}  // namespace tavelo
