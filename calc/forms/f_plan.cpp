/*
 * Builds the fixed-size worksheet window and wires each control to a CalcCore handler. It holds an
 * instruction text, a 20-by-10 grid, a file-name field, a column-title box, a real-numbers option
 * and the navigation buttons. Data flows one way: user actions go to the core, which changes
 * core_.plan, and sync copies that PlanFace back into the widgets. syncing_ stops sync from
 * re-entering itself and keeps the signals its own writes raise from being sent back to the core.
 * Grid keys arrive through an event filter, not through in-place cell editing.
 */
#include "calc/forms/f_plan.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "calc/core/calc_core.h"
#include "calc/forms/grid_view.h"
#include "calc/forms/icones.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/util/twips.h"

namespace tavelo::calc {
F_Plan::F_Plan(CalcCore& core, QWidget* parent) : QWidget(parent, Qt::Window), core_(core) {
  setObjectName(QStringLiteral("F_Plan"));
  setWindowTitle(caption::Worksheet);

  TxtInstruc_ = new QPlainTextEdit(this);
  TxtInstruc_->setObjectName(QStringLiteral("TxtInstruc"));
  TxtInstruc_->setGeometry(twipsRect(60, 60, 10025, 675));
  TxtInstruc_->setFont(QFont(QStringLiteral("Arial"), 11));
  CmdJogos_ = formButton<QToolButton>(this, QStringLiteral("CmdJogos_0"),
                                      {.dica = QStringLiteral("Informações de como jogar"),
                                       .figura = icone(Icone::Jogos),
                                       .tamanhoFigura = QSize(28, 28),
                                       .lugar = QRectF(10080, 60, 555, 555)});
  Grd_Grid_ = new QTableWidget(this);
  Grd_Grid_->setObjectName(QStringLiteral("Grd_Grid"));
  Grd_Grid_->setGeometry(twipsRect(60, 780, 10635, 6315));
  Grd_Grid_->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  preparaTabela(Grd_Grid_, 20, 10);
  for (int c = 0; c < 10; ++c) Grd_Grid_->setColumnWidth(c, pixels(1035));
  lblArquiv_ = new QLabel(QStringLiteral("Nome do arquivo:"), this);
  lblArquiv_->setObjectName(QStringLiteral("lblArquiv"));
  lblArquiv_->setFont(QFont(QStringLiteral("Arial"), 9));
  lblArquiv_->move(twipsPoint(120, 7380));
  txtArqv_ = new QLineEdit(this);
  txtArqv_->setObjectName(QStringLiteral("txtArqv"));
  txtArqv_->setGeometry(twipsRect(60, 7680, 2415, 375));
  Frm_Colunas_ = new QGroupBox(QStringLiteral("Título da Coluna:"), this);
  Frm_Colunas_->setObjectName(QStringLiteral("Frm_Colunas"));
  Frm_Colunas_->setGeometry(twipsRect(2580, 7320, 2415, 735));
  Cmb_Coluna_ = new QComboBox(Frm_Colunas_);
  Cmb_Coluna_->setObjectName(QStringLiteral("Cmb_Coluna"));
  // Ten items, A to J, one per grid column, so combo index i names column i.
  for (char c = 'A'; c <= 'J'; ++c) Cmb_Coluna_->addItem(QString(QChar(c)));
  Cmb_Coluna_->setGeometry(twipsRect(60, 300, 600, 315));
  Txt_Coluna_ = new QLineEdit(Frm_Colunas_);
  Txt_Coluna_->setObjectName(QStringLiteral("Txt_Coluna"));
  Txt_Coluna_->setGeometry(twipsRect(720, 300, 1635, 315));
  OptReais_ = new QRadioButton(QStringLiteral("Números Reais"), this);
  OptReais_->setObjectName(QStringLiteral("OptReais"));
  // With auto-exclusion off, a click on the checked button unchecks it, so the option toggles;
  // clicked(bool) then carries the new state.
  OptReais_->setAutoExclusive(false);
  OptReais_->setGeometry(twipsRect(5040, 7800, 1455, 255));
  OptReais_->setFont(QFont(QStringLiteral("Arial"), 8));
  CmdEditor_ = formButton<QToolButton>(this, QStringLiteral("CmdEditor"),
                                       {.dica = QStringLiteral("Rascunho"),
                                        .figura = icone(Icone::Rascunho),
                                        .tamanhoFigura = QSize(28, 28),
                                        .lugar = QRectF(6540, 7500, 555, 555)});
  CmdArquivos_ = formButton<QToolButton>(this, QStringLiteral("CmdArquivos"),
                                         {.dica = QStringLiteral("Material Extra"),
                                          .figura = icone(Icone::Material),
                                          .tamanhoFigura = QSize(28, 28),
                                          .lugar = QRectF(7200, 7500, 555, 555)});
  CmdProxima_ = formButton(this, QStringLiteral("CmdProxima"),
                           {.texto = QStringLiteral("Próxima"), .lugar = QRectF(7860, 7200, 795, 435)});
  CmdAnterior_ = formButton(this, QStringLiteral("CmdAnterior"),
                            {.texto = QStringLiteral("Anterior"), .lugar = QRectF(7860, 7680, 795, 435)});
  CmdConfere_ = formButton(this, QStringLiteral("CmdConfere"),
                           {.texto = QStringLiteral("Confere"), .lugar = QRectF(8700, 7200, 795, 435)});
  CmdPlanilha_ = formButton<QToolButton>(this, QStringLiteral("CmdPlanilha"),
                                         {.dica = QStringLiteral("Volta para Calculadora"),
                                          .figura = icone(Icone::Calculadora),
                                          .tamanhoFigura = QSize(28, 28),
                                          .lugar = QRectF(8700, 7680, 555, 555)});
  // This resizes the button to the 795 by 435 of the neighbouring push buttons, replacing the 555
  // by 555 place given just above.
  CmdPlanilha_->setGeometry(twipsRect(8700, 7680, 795, 435));
  CmdModifica_ = formButton(this, QStringLiteral("CmdModifica"),
                            {.texto = QStringLiteral("Modifica"), .lugar = QRectF(9540, 7200, 795, 435)});
  CmdFim_ = formButton(this, QStringLiteral("CmdFim"),
                       {.texto = QStringLiteral("Termina"), .lugar = QRectF(9540, 7680, 795, 435)});
  CmdConfere_->setGeometry(twipsRect(8700, 7200, 795, 435));
  for (QPushButton* b : {CmdProxima_, CmdAnterior_, CmdConfere_, CmdModifica_, CmdFim_})
    b->setFont(QFont(QStringLiteral("Arial"), 8));

  connect(CmdJogos_, &QToolButton::clicked, this, [this] { core_.CmdJogos_Click(Form::Plan); });
  connect(CmdArquivos_, &QToolButton::clicked, this, [this] { core_.Plan_CmdArquivos_Click(); });
  connect(CmdEditor_, &QToolButton::clicked, this, [this] { core_.CmdEditor_Click(); });
  connect(CmdPlanilha_, &QToolButton::clicked, this, [this] { core_.Plan_CmdPlanilha_Click(); });
  connect(CmdProxima_, &QPushButton::clicked, this, [this] { core_.CmdProxima_Click(); });
  connect(CmdAnterior_, &QPushButton::clicked, this, [this] { core_.CmdAnterior_Click(); });
  connect(CmdConfere_, &QPushButton::clicked, this, [this] { core_.CmdConfere_Click(); });
  connect(CmdModifica_, &QPushButton::clicked, this, [this] { core_.CmdModifica_Click(); });
  connect(CmdFim_, &QPushButton::clicked, this, [this] { core_.CmdFim_Click(); });
  connect(OptReais_, &QRadioButton::clicked, this, [this](bool on) { core_.OptReais_Click(on); });
  // activated fires only on a user choice, not on sync's setCurrentIndex, so the index sync writes
  // is never echoed back to the core.
  connect(Cmb_Coluna_, &QComboBox::activated, this, [this](int i) { core_.Plan_Cmb_Coluna_Click(i); });
  // textEdited fires only on typing, not on setText, so sync's writes do not come back here.
  connect(Txt_Coluna_, &QLineEdit::textEdited, this,
          [this](const QString& t) { core_.Plan_Txt_Coluna_Change(t); });
  // The file name is stored straight into the face; no core handler runs on each keystroke.
  connect(txtArqv_, &QLineEdit::textEdited, this, [this](const QString& t) { core_.plan.txtArqv = t; });
  // textChanged also fires on setPlainText, so the syncing_ check is what keeps sync's writes out
  // of the core.
  connect(TxtInstruc_, &QPlainTextEdit::textChanged, this, [this] {
    if (!syncing_) core_.TxtInstruc_Change(TxtInstruc_->toPlainText());
  });
  // The core's select may leave the grid's current cell somewhere other than (r, c). For example,
  // if the user clicks (0,3) but the grid stays at (2,1), the check below differs and sync moves
  // the table's cursor back to (2,1), so table and core agree.
  connect(Grd_Grid_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (syncing_) return;
    core_.plan.grade.select(r, c);
    if (core_.plan.grade.row != r || core_.plan.grade.col != c) sync();
  });
  // The cell is selected first so the core's double-click handler acts on the cell that was
  // clicked.
  connect(Grd_Grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    core_.plan.grade.select(r, c);
    core_.planDuploClique();
  });
  Grd_Grid_->installEventFilter(this);
  txtArqv_->installEventFilter(this);
  setFixedSize(twipsSize(12210, 8130));
  sync();
}

bool F_Plan::eventFilter(QObject* watched, QEvent* event) {
  // Printable characters and Backspace are consumed and sent to the core, so the table's own
  // keyboard search never sees them. Backspace is mapped to '\b' explicitly because its text is
  // not printable. Arrows, Tab and Return fail the isPrint test and reach the table, which moves
  // the current cell; that in turn raises currentCellChanged and goes to the core's select.
  if (watched == Grd_Grid_ && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace) {
      core_.planTecla(u'\b');
      return true;
    }
    if (!t.isEmpty() && t[0].isPrint()) {
      core_.planTecla(t[0]);
      return true;
    }
  }
  // The field's text is reported when it gains focus; the event is still passed on, so focus
  // proceeds normally.
  if (watched == txtArqv_ && event->type() == QEvent::FocusIn) core_.txtArqv_GotFocus(txtArqv_->text());
  return QWidget::eventFilter(watched, event);
}

void F_Plan::closeEvent(QCloseEvent* event) {
  // The close is refused so Qt does not hide the window; the core's unload handler decides what
  // happens.
  event->ignore();
  core_.Plan_QueryUnload();
}

void F_Plan::changeEvent(QEvent* event) {
  // ActivationChange fires on both gaining and losing focus; only the gain counts, checked by
  // isActiveWindow.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && core_.estado.Modo == 3)
    core_.estado.Tipo_Tela = 3;
  QWidget::changeEvent(event);
}

void F_Plan::sync() {
  // A nested call made while widgets are being written would find half-updated widgets, so it
  // returns at once.
  if (syncing_) return;
  syncing_ = true;
  const PlanFace& p = core_.plan;
  // The text is compared before setting because setPlainText resets the cursor and emits
  // textChanged; writing only on a difference leaves the user's cursor in place while typing.
  if (TxtInstruc_->toPlainText() != p.TxtInstruc) TxtInstruc_->setPlainText(p.TxtInstruc);
  CmdJogos_->setVisible(p.jogos.visivel);
  // While the button is hidden, its tooltip falls back to the default text.
  CmdJogos_->setToolTip(p.jogos.visivel ? p.jogos.toolTip : QStringLiteral("Informações de como jogar"));
  Grd_Grid_->setVisible(p.gradeVisivel);
  // Row 0 is drawn as the fixed title row.
  desenhaGrade(Grd_Grid_, p.grade, 1);
  lblArquiv_->setVisible(p.txtArqvVisivel);
  txtArqv_->setVisible(p.txtArqvVisivel);
  // setText moves the cursor to the end, so it is called only when the text differs.
  if (txtArqv_->text() != p.txtArqv) txtArqv_->setText(p.txtArqv);
  Frm_Colunas_->setVisible(p.Frm_ColunasVisivel);
  Cmb_Coluna_->setCurrentIndex(p.Cmb_Coluna);
  if (Txt_Coluna_->text() != p.Txt_Coluna) Txt_Coluna_->setText(p.Txt_Coluna);
  OptReais_->setChecked(p.OptReais);
  CmdArquivos_->setVisible(p.CmdArquivosVisivel);
  CmdConfere_->setText(p.CmdConfere);
  CmdModifica_->setVisible(p.CmdModificaVisivel);
  CmdAnterior_->setVisible(p.CmdAnteriorVisivel);
  CmdProxima_->setVisible(p.CmdProximaVisivel);
  CmdAnterior_->setEnabled(p.CmdAnteriorHabilitado);
  CmdProxima_->setEnabled(p.CmdProximaHabilitado);
  // The flag is cleared last, so handlers fired by any of the writes above still see it set.
  syncing_ = false;
}

}  // namespace tavelo::calc
