/*
 * Builds and drives the side panel, acting on the shared Program state and its other windows. The
 * panel holds the month options, the copy and selection boxes, and the register, performance and
 * web-site buttons. criaMeses stacks the month options below a hidden option 0 and keeps their
 * tops, in twips, in topos_. The scroll bar shifts every option by the change in its value, and a
 * focus filter on each option scrolls a focused one into view. Form_Load docks the panel against
 * the main screen's current geometry and shows either the multi-user or the single-user controls.
 */
#include "blocks/forms/f_aux.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include "blocks/core/dicas.h"
#include "blocks/core/material.h"
#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_atencao.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "blocks/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"

namespace tavelo::blocks {
namespace {

constexpr int kTopoZero = 0;   // OptMeses(0), the hidden design element
constexpr int kPasso = 450;    // between two month options
constexpr int kLimite = 4500;  // an option below this needs the scroll bar
constexpr int kMinimo = 672;   // the scroll bar's first value

}  // namespace

// Widgets are placed in twips. The scroll bar starts with an empty range and stays hidden until
// criaMeses finds an option too low. chkSelec, CmdAluno and CmdDesemp stay hidden until Form_Load
// picks the run mode.
FAux::FAux(Program& programa) : programa_(programa) {
  setObjectName(QStringLiteral("fAux"));
  setWindowTitle(QStringLiteral("Meses"));
  setWindowFlag(Qt::Tool, false);
  FrmMeses_ = new QFrame(this);
  FrmMeses_->setObjectName(QStringLiteral("FrmMeses"));
  FrmMeses_->setFrameShape(QFrame::Box);
  FrmMeses_->setGeometry(twipsRect(0, 0, 3255, 6615));
  txtSelecMes_ = new QLineEdit(QStringLiteral("TEMAS"), FrmMeses_);
  txtSelecMes_->setObjectName(QStringLiteral("txtSelecMes"));
  txtSelecMes_->setReadOnly(true);
  txtSelecMes_->setGeometry(twipsRect(15, 15, 3000, 330));
  // Option 0 only seeds topos_ with 0, so option k sits at k times kPasso. It is never shown or
  // connected.
  auto* zero = new QRadioButton(QStringLiteral("01"), FrmMeses_);
  zero->setObjectName(QStringLiteral("OptMeses_0"));
  zero->setGeometry(twipsRect(15, kTopoZero, 2900, 375));
  zero->hide();
  OptMeses_ << zero;
  topos_ << kTopoZero;
  scrVertical_ = new QScrollBar(Qt::Vertical, FrmMeses_);
  scrVertical_->setObjectName(QStringLiteral("scrVertical"));
  scrVertical_->setGeometry(twipsRect(3060, 270, 210, 6315));
  // With the minimum equal to the maximum there is nothing to scroll. anterior_ starts at the same
  // kMinimo, so the first change yields the true delta.
  scrVertical_->setRange(kMinimo, kMinimo);
  scrVertical_->setSingleStep(kPasso);
  scrVertical_->setPageStep(kPasso * 4);
  scrVertical_->setValue(kMinimo);
  scrVertical_->hide();
  connect(scrVertical_, &QScrollBar::valueChanged, this, &FAux::scrVertical_Change);
  ChkFig_ = new QCheckBox(QStringLiteral("Copiar as Figuras"), this);
  ChkFig_->setObjectName(QStringLiteral("ChkFig"));
  ChkFig_->setGeometry(twipsRect(60, 6660, 1900, 300));
  chkSelec_ = new QCheckBox(QStringLiteral("Seleciona Roteiros"), this);
  chkSelec_->setObjectName(QStringLiteral("chkSelec"));
  chkSelec_->setGeometry(twipsRect(60, 6990, 1900, 300));
  chkSelec_->hide();
  connect(chkSelec_, &QCheckBox::toggled, this, [this] { chkSelec_Click(); });
  // CmdAluno and CmdDesemp share one spot, and Form_Load shows only one of them.
  CmdAluno_ = formButton(this, QStringLiteral("CmdAluno"),
                         {.dica = QStringLiteral("Formulário auxiliar."),
                          .figura = style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                          .tamanhoFigura = twipsSize(600, 600) * 2 / 3,
                          .lugar = QRectF(2000, 6660, 600, 600)});
  CmdAluno_->hide();
  connect(CmdAluno_, &QPushButton::clicked, this, &FAux::CmdAluno_Click);
  CmdDesemp_ = formButton(this, QStringLiteral("CmdDesemp"),
                          {.dica = QStringLiteral("Desempenho do Aluno"),
                           .figura = style()->standardIcon(QStyle::SP_FileDialogInfoView),
                           .tamanhoFigura = twipsSize(600, 600) * 2 / 3,
                           .lugar = QRectF(2000, 6660, 600, 600)});
  CmdDesemp_->hide();
  connect(CmdDesemp_, &QPushButton::clicked, this, &FAux::CmdDesemp_Click);
  CmdInternet_ = formButton(this, QStringLiteral("CmdInternet"),
                            {.dica = QStringLiteral("Acesse nossa página"),
                             .figura = style()->standardIcon(QStyle::SP_DriveNetIcon),
                             .tamanhoFigura = twipsSize(600, 600) * 2 / 3,
                             .lugar = QRectF(2650, 6660, 600, 600)});
  connect(CmdInternet_, &QPushButton::clicked, this, &FAux::CmdInternet_Click);
  setFixedSize(twipsSize(3300, 7700));
}

// Each new option sits one kPasso below the previous top, read from topos_[k - 1]. Example with 11
// months: the tops are 450, 900 … 4950. Option 11 passes kLimite, so the maximum becomes max(672,
// topos_[6] = 2700) = 2700.
void FAux::criaMeses(const QStringList& legendas) {
  for (int k = 1; k <= legendas.size(); ++k) {
    auto* o = new QRadioButton(legendas[k - 1], FrmMeses_);
    o->setObjectName(QStringLiteral("OptMeses_%1").arg(k));
    const int topo = topos_[k - 1] + kPasso;
    topos_ << topo;
    o->setGeometry(twipsRect(15, topo, 2900, 375));
    // Each option is raised and then the caption box, which keeps the caption above options that
    // scroll up under it.
    o->raise();
    txtSelecMes_->raise();
    if (topo > kLimite && k >= 5) {
      scrVertical_->setMaximum(std::max(kMinimo, topos_[k - 5]));
      scrVertical_->show();
    }
    o->show();
    // The filter lets a focused option call CorrigeScroll. The lambda captures k, which is both
    // the month number and the option's index in OptMeses_.
    o->installEventFilter(this);
    connect(o, &QRadioButton::clicked, this, [this, k] { OptMeses_Click(k); });
    OptMeses_ << o;
  }
}

void FAux::Form_Load() {
  // Resetting anterior_ to kMinimo matches the scroll bar's starting value.
  anterior_ = kMinimo;
  const QWidget& principal = programa_.fPrincip();
  // The panel's left edge overlaps the main screen's right edge by 10 pixels, at the same top and
  // with the same height.
  move(principal.x() + principal.width() - pixels(10), principal.y());
  setFixedHeight(principal.height());
  mDravin& st = programa_.estado();
  if (st.MultiUsuario) {
    CmdAluno_->show();
    chkSelec_->show();
  } else {
    CmdDesemp_->show();
    // Single-user runs use code 9999 for both pupil and class. The same codes are sent to the
    // script manager as MSG_ALUNO and MSG_CLASSE.
    st.CodAluno = 9999;
    st.CodClasse = 9999;
    LessonPrograms& p = programa_.core().programas();
    p.send(p.find(caption::ScriptManager, 2), MSG_ALUNO, QStringLiteral("9999"));
    p.send(p.find(caption::ScriptManager, 2), MSG_CLASSE, QStringLiteral("9999"));
  }
  FrmMeses_->show();
  FrmMeses_->raise();
  // The month the main screen starts with shows chosen.
  if (QRadioButton* o = OptMeses(st.TagMes.toInt()); o && st.TagMes.toInt() > 0) o->setChecked(true);
}

// Both clicks and direct calls land here. TagMes stores the month as text, the option is checked
// only if it is not already, and the main screen refreshes its buttons. If the main screen is
// hidden, the Zududo window hides and the block for this month and the current discipline opens
// directly.
void FAux::OptMeses_Click(int index) {
  mDravin& st = programa_.estado();
  st.TagMes = QString::number(index);
  if (QRadioButton* o = OptMeses(index); o && !o->isChecked()) o->setChecked(true);
  programa_.fPrincip().acertaBotao();
  if (!programa_.fPrincip().isVisible()) {
    programa_.fZududo().hide();
    programa_.AbreBloco(st.TagMes.toInt(), st.CodDisc);
  }
}

void FAux::chkSelec_Click() { programa_.core().chkSelec(chkSelec_->isChecked()); }

void FAux::CmdAluno_Click() {
  programa_.fAlunos().show();
  programa_.fAlunos().raise();
  hide();
}

void FAux::CmdDesemp_Click() { programa_.fGraficos().mostra(); }

void FAux::CmdInternet_Click() {
  auto abre = [] { openDocument(enderecoInternet()); };
  // When a connection is active, the site opens at once with no notice.
  if (conexaoAtiva()) {
    abre();
    return;
  }
  // The notice first; the question once it is closed (the event loop keeps running meanwhile).
  auto* aviso = new FAtencao(this);
  connect(aviso, &QDialog::finished, this, [this, abre] {
    if (MsgBox(QStringLiteral("Deseja Continuar mesmo assim?"), vbYesNo + vbInformation,
               QStringLiteral("Conexão por rede DIAL-UP não encontrada")) == vbYes) {
      abre();
      return;
    }
    programa_.fPrincip().raise();
  });
  // open() shows the notice window-modal and returns at once, so this method ends before the user
  // answers.
  aviso->open();
}

// Every option moves by the change in value, not to a position computed from it, so topos_ and
// anterior_ must stay in step. Example: going from 672 to 1122 subtracts 450 from every top,
// lifting each option one row.
void FAux::scrVertical_Change(int valor) {
  const int delta = int(valor - anterior_);
  for (int k = 0; k < OptMeses_.size(); ++k) {
    topos_[k] -= delta;
    OptMeses_[k]->move(pixels(15), pixels(topos_[k]));
  }
  anterior_ = valor;
}

// Runs when a month option gains focus. corrigeRolagem gets the option's top, its 375-twip height,
// the current value and the range, and returns whether and where to scroll. Setting the value then
// moves the options through scrVertical_Change.
void FAux::CorrigeScroll() {
  if (!scrVertical_->isEnabled()) return;
  // A focus widget that is not a month option gives -1 and leaves the scroll as it is.
  const int k = int(OptMeses_.indexOf(qobject_cast<QRadioButton*>(QApplication::focusWidget())));
  if (k < 0) return;
  const Rolagem r =
      corrigeRolagem(topos_[k], 375, anterior_, scrVertical_->minimum(), scrVertical_->maximum());
  if (r.muda) scrVertical_->setValue(r.valor);
}

bool FAux::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && qobject_cast<QRadioButton*>(watched)) CorrigeScroll();
  return QWidget::eventFilter(watched, event);
}

void FAux::closeEvent(QCloseEvent* event) {
  // The side panel goes with the program: closing it closes the main screen.
  event->ignore();
  programa_.fPrincip().close();
}

}  // namespace tavelo::blocks
