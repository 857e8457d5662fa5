/*
 * The calculator form's widgets, kept in step with CalcCore. The constructor lays out the display,
 * chart, keypad, tape, authoring combos, exercise grid and lesson buttons in twips, and connects
 * each one to a CalcCore or Teclado call. sync copies the core's state into the widgets: Teclado's
 * display, tape and bars, the CalcFace fields and the exercise grid. The syncing_ flag guards it,
 * so handlers that react to sync's own widget writes do nothing meanwhile. eventFilter is
 * installed on every child, hands each released key once to teclaSolta through teclaDe, and turns
 * typing on the grid into gradeTecla calls.
 */
#include "calc/forms/f_calc.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QValueAxis>

#include "calc/core/calc_core.h"
#include "calc/forms/grid_view.h"
#include "calc/forms/icones.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"

namespace tavelo::calc {
namespace {

// The form's height in twips, the same for every layout; sync changes only the width, to
// CalcFace::largura.
constexpr int AlturaForm = 6900;  // twips
// Indexed by the operator codes Teclado uses, 1 "+" to 4 "/", so index 0 is an unused empty sign
// and k maps to its sign directly.
const char* const kSinais[] = {"", "+", "-", "x", "/"};

}  // namespace

// Builds one keypad or lesson button, placed in twips. NoFocus keeps the keyboard focus where it
// was (the display or the grid), so keys typed after a click still reach eventFilter at the same
// widget.
QPushButton* F_Calc::botao(const QString& nome, const QString& texto, int l, int t, int w, int h) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nome);
  b->setGeometry(twipsRect(l, t, w, h));
  b->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Builds every widget before the first sync, because sync touches all of them. The form starts at
// the narrow width until the core sets another.
F_Calc::F_Calc(CalcCore& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName(QStringLiteral("F_Calc"));
  setWindowTitle(caption::Calculator);

  Txt_Visor_ = new QLineEdit(this);
  Txt_Visor_->setObjectName(QStringLiteral("Txt_Visor"));
  Txt_Visor_->setGeometry(twipsRect(120, 120, 3255, 495));
  Txt_Visor_->setReadOnly(true);  // input comes only through the keypad and the key map
  Txt_Visor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Txt_Visor_->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));

  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->setBackgroundRoundness(0);
  // The axis writes its numbers as the display and the tape do: a decimal comma, no thousands marks.
  QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  brasil.setNumberOptions(QLocale::OmitGroupSeparator);
  chart->setLocale(brasil);
  chart->setLocalizeNumbers(true);
  Crt_Grafico_ = new QChartView(chart, this);
  Crt_Grafico_->setObjectName(QStringLiteral("Crt_Grafico"));
  Crt_Grafico_->setGeometry(twipsRect(120, 720, 3255, 1935));

  Bt_Limpa_ = botao(QStringLiteral("Bt_Limpa"), QStringLiteral("C/C"), 240, 2760, 735, 735);
  // Positions indexed by operator code, entry 0 unused: "+" (k=1) sits at 2520,3600 and is 1335
  // tall, two keypad rows, while the others are 735 square.
  const int opLeft[] = {0, 2520, 2520, 1680, 960};
  const int opTop[] = {0, 3600, 2760, 2760, 2760};
  for (int k = 1; k <= 4; ++k) {
    Bt_Operador_[k] = botao(QStringLiteral("Bt_Operador_%1").arg(k), QString::fromLatin1(kSinais[k]),
                            opLeft[k], opTop[k], 735, k == 1 ? 1335 : 735);
    // Each operator key runs Teclado, then sync shows the new display and tape, then the focus
    // returns to the display for typed keys.
    connect(Bt_Operador_[k], &QPushButton::clicked, this, [this, k] {
      core_.teclado.Bt_Operador(k);
      sync();
      Foco_Visor();
    });
  }
  const int colLeft[] = {240, 960, 1680};
  const int rowTop[] = {5040, 4320, 3600};  // 1-3, 4-6, 7-9
  // Digits 1 to 9 fill a 3×3 block from the bottom row up: d=5 gives column (5-1)%3=1, left 960,
  // and row (5-1)/3=1, top 4320. The 0 key sits alone below, at 240,5760 and 1455 wide.
  for (int d = 0; d <= 9; ++d) {
    const int l = d == 0 ? 240 : colLeft[(d - 1) % 3];
    const int t = d == 0 ? 5760 : rowTop[(d - 1) / 3];
    Bt_Number_[d] =
        botao(QStringLiteral("Bt_Number_%1").arg(d), QString::number(d), l, t, d == 0 ? 1455 : 735, 735);
    connect(Bt_Number_[d], &QPushButton::clicked, this, [this, d] {
      core_.teclado.Bt_Number(d);
      sync();
      // The focus goes back to the display only when the grid does not hold it, so a click on a
      // digit does not pull the focus out of a grid cell.
      if (!core_.teclado.Em_Grade) Foco_Visor();
    });
  }
  Bt_Ponto_ = botao(QStringLiteral("Bt_Ponto"), QStringLiteral("."), 1680, 5760, 735, 735);
  Bt_Igual_ = botao(QStringLiteral("Bt_Igual"), QStringLiteral("="), 2520, 5040, 735, 1455);

  Lst_Visor_ = new QListWidget(this);
  Lst_Visor_->setObjectName(QStringLiteral("Lst_Visor"));
  Lst_Visor_->setFont(QFont(QStringLiteral("Arial"), 11));
  Lst_Visor_->setFocusPolicy(Qt::NoFocus);
  Lbl_Apaga_ = new QLabel(QStringLiteral("Apaga Lista"), this);
  Lbl_Apaga_->setObjectName(QStringLiteral("Lbl_Apaga"));
  Lbl_Apaga_->setGeometry(twipsRect(3420, 5700, 960, 210));
  Lbl_Apaga_->setFont(QFont(QStringLiteral("Arial"), 7));
  Bt_ApagaLista_ = new QToolButton(this);
  Bt_ApagaLista_->setObjectName(QStringLiteral("Bt_ApagaLista"));
  Bt_ApagaLista_->setIcon(icone(Icone::Apagar));
  Bt_ApagaLista_->setGeometry(twipsRect(3600, 5940, 615, 375));
  Bt_ApagaLista_->setFocusPolicy(Qt::NoFocus);
  Bt_Fechar_ = botao(QStringLiteral("Bt_Fechar"), QStringLiteral("Sair"), 4440, 5940, 615, 375);
  Bt_Fechar_->setFont(QFont(QStringLiteral("Arial"), 9));
  CmdExibicao_ = new QToolButton(this);
  CmdExibicao_->setObjectName(QStringLiteral("CmdExibicao"));
  CmdExibicao_->setGeometry(twipsRect(5160, 5940, 615, 375));
  CmdExibicao_->setFocusPolicy(Qt::NoFocus);
  CmdPlanilha_ = botao(QStringLiteral("CmdPlanilha"), QStringLiteral("Planilha"), 3600, 6360, 1455, 375);
  CmdPlanilha_->setFont(QFont(QStringLiteral("Arial"), 9));

  Lbl_Atividade_ = new QLabel(QStringLiteral("Atividade"), this);
  Lbl_Atividade_->setObjectName(QStringLiteral("Lbl_Atividade"));
  Lbl_Atividade_->setGeometry(twipsRect(5160, 5520, 660, 195));
  Cmb_Atividade_ = new QComboBox(this);
  Cmb_Atividade_->setObjectName(QStringLiteral("Cmb_Atividade"));
  Cmb_Atividade_->addItems({QStringLiteral("1"), QStringLiteral("2")});
  Cmb_Atividade_->setGeometry(twipsRect(5160, 5760, 615, 315));
  Lbl_Modo_ = new QLabel(QStringLiteral("Modo"), this);
  Lbl_Modo_->setObjectName(QStringLiteral("Lbl_Modo"));
  Lbl_Modo_->setGeometry(twipsRect(5160, 6120, 405, 195));
  Cmb_Modo_ = new QComboBox(this);
  Cmb_Modo_->setObjectName(QStringLiteral("Cmb_Modo"));
  Cmb_Modo_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  Cmb_Modo_->setGeometry(twipsRect(5160, 6360, 615, 315));
  for (QLabel* l : {Lbl_Atividade_, Lbl_Modo_}) l->setFont(QFont(QStringLiteral("Arial"), 7));

  Grd_Grid_ = new QTableWidget(this);
  Grd_Grid_->setObjectName(QStringLiteral("Grd_Grid"));
  Grd_Grid_->setGeometry(twipsRect(6120, 120, 4695, 4935));
  preparaTabela(Grd_Grid_, 16, 4);
  const int larguras[] = {500, 2150, 950, 950};
  for (int c = 0; c < 4; ++c) Grd_Grid_->setColumnWidth(c, pixels(larguras[c]));
  Frm_Colunas_ = new QGroupBox(QStringLiteral("Título da Coluna:"), this);
  Frm_Colunas_->setObjectName(QStringLiteral("Frm_Colunas"));
  Frm_Colunas_->setGeometry(twipsRect(6120, 5280, 2775, 1215));
  Cmb_Coluna_ = new QComboBox(Frm_Colunas_);
  Cmb_Coluna_->setObjectName(QStringLiteral("Cmb_Coluna"));
  Cmb_Coluna_->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
  Cmb_Coluna_->setGeometry(twipsRect(120, 300, 600, 315));
  Txt_Coluna_ = new QLineEdit(Frm_Colunas_);
  Txt_Coluna_->setObjectName(QStringLiteral("Txt_Coluna"));
  Txt_Coluna_->setGeometry(twipsRect(120, 720, 2535, 315));

  CmdJogos_ = new QToolButton(this);
  CmdJogos_->setObjectName(QStringLiteral("CmdJogos_0"));
  CmdJogos_->setIcon(icone(Icone::Jogos));
  CmdJogos_->setGeometry(twipsRect(7740, 6060, 555, 555));
  CmdArquivos_ = new QToolButton(this);
  CmdArquivos_->setObjectName(QStringLiteral("CmdArquivos"));
  CmdArquivos_->setIcon(icone(Icone::Material));
  CmdArquivos_->setToolTip(QStringLiteral("Material Extra"));
  CmdArquivos_->setGeometry(twipsRect(8460, 6060, 555, 555));
  for (QToolButton* b : {CmdJogos_, CmdArquivos_}) {
    b->setIconSize(QSize(28, 28));
    b->setFocusPolicy(Qt::NoFocus);
  }
  Bt_Confere_ = botao(QStringLiteral("Bt_Confere"), QString(), 9120, 5280, 735, 375);
  Bt_Modifica_ = botao(QStringLiteral("Bt_Modifica"), QStringLiteral("Modifica"), 10080, 5280, 735, 375);
  Bt_Anterior_ = botao(QStringLiteral("Bt_Anterior"), QStringLiteral("Anterior"), 9120, 5760, 735, 375);
  Bt_Proxima_ = botao(QStringLiteral("Bt_Proxima"), QStringLiteral("Próxima"), 10080, 5760, 735, 375);
  Bt_Fim_ = botao(QStringLiteral("Bt_Fim"), QString(), 9120, 6240, 1695, 375);
  for (QPushButton* b : {Bt_Confere_, Bt_Modifica_, Bt_Anterior_, Bt_Proxima_, Bt_Fim_})
    b->setFont(QFont(QStringLiteral("Arial"), 8));

  // Wraps a keypad handler so that sync always follows it and the display, tape and chart show
  // Teclado's new state.
  auto acao = [this](auto fn) {
    return [this, fn] {
      fn();
      sync();
    };
  };
  connect(Bt_Ponto_, &QPushButton::clicked, this, acao([this] {
            core_.teclado.Bt_Ponto();
            Foco_Visor();
          }));
  connect(Bt_Igual_, &QPushButton::clicked, this, acao([this] {
            core_.teclado.Bt_Igual();
            Foco_Visor();
          }));
  connect(Bt_Limpa_, &QPushButton::clicked, this, acao([this] {
            core_.teclado.Bt_Limpa();
            Foco_Visor();
          }));
  connect(Bt_ApagaLista_, &QToolButton::clicked, this, acao([this] { core_.teclado.Bt_ApagaLista(); }));
  connect(Bt_Fechar_, &QPushButton::clicked, this, [this] { core_.Bt_Fechar_Click(); });
  connect(CmdExibicao_, &QToolButton::clicked, this, [this] { core_.CmdExibicao_Click(); });
  connect(CmdPlanilha_, &QPushButton::clicked, this, [this] { core_.CmdPlanilha_Click(); });
  connect(Cmb_Atividade_, &QComboBox::activated, this, [this](int i) { core_.Cmb_Atividade_Click(i); });
  connect(Cmb_Modo_, &QComboBox::activated, this, [this](int i) { core_.Cmb_Modo_Click(i); });
  connect(Cmb_Coluna_, &QComboBox::activated, this, [this](int i) { core_.Cmb_Coluna_Click(i); });
  connect(Txt_Coluna_, &QLineEdit::textEdited, this,
          [this](const QString& t) { core_.Txt_Coluna_Change(t); });
  connect(CmdJogos_, &QToolButton::clicked, this, [this] { core_.CmdJogos_Click(Form::Calc); });
  connect(CmdArquivos_, &QToolButton::clicked, this, [this] { core_.CmdArquivos_Click(); });
  connect(Bt_Confere_, &QPushButton::clicked, this, [this] { core_.Bt_Confere_Click(); });
  connect(Bt_Modifica_, &QPushButton::clicked, this, [this] { core_.Bt_Modifica_Click(); });
  connect(Bt_Anterior_, &QPushButton::clicked, this, [this] { core_.Bt_Anterior_Click(); });
  connect(Bt_Proxima_, &QPushButton::clicked, this, [this] { core_.Bt_Proxima_Click(); });
  connect(Bt_Fim_, &QPushButton::clicked, this, [this] { core_.Bt_Fim_Click(); });
  // Ignored while sync redraws the table, since that redraw can move its current cell. Otherwise
  // the core's selection follows the click, and if the core ends on another cell, sync redraws the
  // table from the core.
  connect(Grd_Grid_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (syncing_) return;
    core_.exercicio.select(r, c);
    if (core_.exercicio.row != r || core_.exercicio.col != c) sync();
  });
  // The cell is selected first because gradeDuploClique edits the core's current row and column.
  connect(Grd_Grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    core_.exercicio.select(r, c);
    core_.gradeDuploClique();
  });

  // The grid, the form and every child get the filter, so a key event passes through eventFilter
  // whichever widget has the focus.
  Grd_Grid_->installEventFilter(this);
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  setFixedSize(twipsSize(LarguraEstreita, AlturaForm));
  sync();
}

// A hidden form takes no focus.
void F_Calc::Foco_Visor() {
  if (isVisible()) Txt_Visor_->setFocus();
}

bool F_Calc::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach the filter once for each watched widget they pass through, so a key is acted
  // on only where watched is the first widget.
  const bool tecla = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // The form sees each key once: at the widget that had it first, which is the
  // form's own focus widget also while the window is not the active one.
  QWidget* primeiro = focusWidget();
  // With no focus widget, the form itself counts as the widget the key reached first.
  if (!primeiro) primeiro = this;
  // Keys typed in a grid cell belong to the cell: the grid holds them even when
  // its focus-in never arrived (a window given the keys without being activated).
  if (tecla && watched == primeiro) core_.teclado.Em_Grade = primeiro == Grd_Grid_;
  // A press only records the text the key produced. The release is what acts, once, through
  // teclaSolta. Auto-repeats are skipped on both sides.
  if (tecla && watched == primeiro) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
      // The character is the one the key produced when pressed: "+" let go
      // after Shift is released reads "=" by then.
      if (!k->isAutoRepeat())
        produzido_[k->nativeScanCode() ? k->nativeScanCode() : quint32(k->key())] = k->text();
    } else if (!k->isAutoRepeat()) {
      // A press and its release are matched by the native scan code, or by the Qt key when the
      // platform gives no scan code (0). For example, Shift+"=" pressed stores "+" under its code;
      // if Shift is let go first, the release text is "=", but take returns "+" and removes the
      // entry.
      const quint32 codigo = k->nativeScanCode() ? k->nativeScanCode() : quint32(k->key());
      const QString t = produzido_.contains(codigo) ? produzido_.take(codigo) : k->text();
      // An empty text becomes a null QChar, leaving teclaDe only the Qt key code, which is the
      // case for Esc, Enter and Backspace.
      core_.teclaSolta(teclaDe(t.isEmpty() ? QChar() : t[0], k->key()));
      sync();
    }
  }
  // Independent of the branch above. The grid's focus changes set Em_Grade through the core, and a
  // press of Backspace or of a printable character is consumed here, as core_.gradeTecla types it
  // into the core's cell. Its release still goes through teclaSolta.
  if (watched == Grd_Grid_) {
    if (event->type() == QEvent::FocusIn) core_.gradeFoco(true);
    if (event->type() == QEvent::FocusOut) core_.gradeFoco(false);
    if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const QString t = k->text();
      if (k->key() == Qt::Key_Backspace) {
        core_.gradeTecla(u'\b');
        sync();
        return true;
      }
      if (!t.isEmpty() && t[0].isPrint()) {
        core_.gradeTecla(t[0]);
        sync();
        return true;
      }
    }
  }
  // Every event not consumed above goes on to its widget.
  return QWidget::eventFilter(watched, event);
}

// The close is always refused here: Calc_QueryUnload chooses what happens, and the window stays
// open unless the core hides it.
void F_Calc::closeEvent(QCloseEvent* event) {
  // The core decides: the window stays and shows what the core says.
  event->ignore();
  core_.Calc_QueryUnload();
}

// A click on the form's background leaves the grid: Em_Grade is cleared and the focus goes to the
// display.
void F_Calc::mousePressEvent(QMouseEvent* event) {
  core_.Form_Click();
  QWidget::mousePressEvent(event);
}

void F_Calc::changeEvent(QEvent* event) {
  // Becoming the active window lets ativaCalc re-apply the worksheet screen (mode 3 only).
  // Activation changes raised while sync writes the widgets are not acted on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !syncing_) {
    core_.ativaCalc();
    sync();
  }
  QWidget::changeEvent(event);
}

// Rebuilds the chart only when Teclado's bars differ from what is shown. This means a switch
// between empty and filled, or new values. chartEmpty_ and chartShown_ record what was drawn last.
void F_Calc::syncChart() {
  const auto& barras = core_.teclado.barras();
  // Returns early when the chart is already empty and the bars are none, or when the bars equal
  // the three values drawn last.
  if (!barras ? chartEmpty_ : (!chartEmpty_ && *barras == chartShown_)) return;
  chartEmpty_ = !barras;
  if (barras) chartShown_ = *barras;
  QChart* chart = Crt_Grafico_->chart();
  chart->removeAllSeries();
  // removeAxis hands the axis back to the caller, so each removed axis is deleted here.
  for (QAbstractAxis* a : chart->axes()) {
    chart->removeAxis(a);
    delete a;
  }
  auto* series = new QBarSeries;
  // The range always holds 0 and 1: bars {-2, 0.5, 3} give -2..3, bars all 0 give 0..1, and an
  // empty chart keeps 0..1 with three sets holding no value.
  double lo = 0, hi = 1;
  for (int i = 0; i < 3; ++i) {
    auto* set = new QBarSet(QStringLiteral("C%1").arg(i + 1));
    if (barras) {
      set->append((*barras)[std::size_t(i)]);
      lo = std::min(lo, (*barras)[std::size_t(i)]);
      hi = std::max(hi, (*barras)[std::size_t(i)]);
    }
    series->append(set);
  }
  chart->addSeries(series);
  auto* categorias = new QBarCategoryAxis;
  // One unnamed category: the three sets C1 to C3 stand side by side as the three bars of a single
  // group.
  categorias->append(QString());
  chart->addAxis(categorias, Qt::AlignBottom);
  series->attachAxis(categorias);
  auto* eixo = new QValueAxis;
  // A precision of its own: the chart's localized "%g" writes nothing.
  eixo->setLabelFormat(QStringLiteral("%.6g"));
  chart->addAxis(eixo, Qt::AlignLeft);
  series->attachAxis(eixo);
  eixo->setRange(lo, hi);
}

// Copies the whole core state to the widgets in one pass. The flag stops a re-entry from handlers
// that run during the writes below, and lets those handlers tell sync's writes from the user's.
void F_Calc::sync() {
  if (syncing_) return;
  syncing_ = true;
  const CalcFace& f = core_.calc;
  setWindowTitle(caption::Calculator);
  // The width changes only when the core's largura differs from the current one, in pixels.
  if (width() != pixels(f.largura)) setFixedSize(twipsSize(f.largura, AlturaForm));

  Txt_Visor_->setText(core_.teclado.visor());
  const QStringList& fita = core_.teclado.fita();
  // The tape is refilled only when its line count or its last line differs. For example, after
  // Bt_ApagaLista the count drops to 0 and the list is cleared.
  if (Lst_Visor_->count() != fita.size() ||
      (fita.size() && Lst_Visor_->item(int(fita.size()) - 1)->text() != fita.last())) {
    Lst_Visor_->clear();
    Lst_Visor_->addItems(fita);
  }
  // fitaSelecionada is -1 when no line is selected, and setCurrentRow(-1) then leaves the list
  // with no current row.
  Lst_Visor_->setCurrentRow(core_.teclado.fitaSelecionada());
  Lst_Visor_->setGeometry(twipsRect(3600, 120, 2295, f.alturaFita));
  syncChart();

  Bt_Fim_->setText(f.Bt_Fim);
  Bt_Fim_->setVisible(f.Bt_FimVisivel);
  Bt_Fim_->move(twipsPoint(f.Bt_FimLeft, f.Bt_FimTop));
  Bt_Fechar_->setVisible(f.Bt_FecharVisivel);
  Bt_Fechar_->setEnabled(f.Bt_FecharHabilitado);
  Bt_Anterior_->setVisible(f.Bt_AnteriorVisivel);
  Bt_Proxima_->setVisible(f.Bt_ProximaVisivel);
  Bt_Anterior_->setEnabled(f.Bt_AnteriorHabilitado);
  Bt_Proxima_->setEnabled(f.Bt_ProximaHabilitado);
  Bt_Confere_->setText(f.Bt_Confere);
  Bt_Confere_->resize(twipsSize(f.Bt_ConfereLargura, 375));
  Bt_Modifica_->setVisible(f.Bt_ModificaVisivel);
  CmdPlanilha_->setVisible(f.CmdPlanilhaVisivel);
  CmdExibicao_->setVisible(f.CmdExibicaoVisivel);
  CmdExibicao_->setIcon(icone(f.CmdExibicaoPlanilha ? Icone::Planilha : Icone::Calculadora));
  CmdArquivos_->setVisible(f.CmdArquivosVisivel);
  CmdJogos_->setVisible(f.jogos.visivel);
  CmdJogos_->setToolTip(f.jogos.visivel ? f.jogos.toolTip : QStringLiteral("Informações de como jogar"));
  Frm_Colunas_->setVisible(f.Frm_ColunasVisivel);
  Cmb_Coluna_->setCurrentIndex(f.Cmb_Coluna);
  // The text is written only when it differs, so a field being typed in keeps its cursor. setText
  // raises no textEdited, so the core is not called back.
  if (Txt_Coluna_->text() != f.Txt_Coluna) Txt_Coluna_->setText(f.Txt_Coluna);
  for (QWidget* w : {static_cast<QWidget*>(Lbl_Atividade_), static_cast<QWidget*>(Cmb_Atividade_),
                     static_cast<QWidget*>(Lbl_Modo_), static_cast<QWidget*>(Cmb_Modo_)})
    w->setVisible(f.combosVisiveis);
  // setCurrentIndex raises no activated signal, so the core's combo handlers run only on a user's
  // choice.
  Cmb_Atividade_->setCurrentIndex(f.Cmb_Atividade);
  Cmb_Modo_->setCurrentIndex(f.Cmb_Modo);
  // The exercise grid is drawn last, from the core's cells, while syncing_ still keeps its
  // cell-change handler quiet.
  desenhaGrade(Grd_Grid_, core_.exercicio, 1);
  syncing_ = false;
}

}  // namespace tavelo::calc
