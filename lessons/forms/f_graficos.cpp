/*
 * Builds the performance dialog and turns a period of the current pupil's runs into a sheet and a
 * grouped bar chart. Form_Load asks the manager for the discipline names under donoNomes_, and
 * CompletaLstDisc fills the list from a reply. A click on the list, or ticking "Seleciona Todas",
 * runs ProcessarPeriodo: it reads the period's log lines, resets the sheet, and sends one or more
 * MSG_ROTEIROS_DISCIPLINA requests under dono_. Each reply part reaches MontaPlanilhaDisciplina,
 * which rebuilds planilha_ and the grid from every part so far and counts finished requests down
 * in pendentes_. The grid and the chart share one rectangle, and CmdGrafPlan picks which of them
 * shows.
 */
#include "lessons/forms/f_graficos.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

#include "common/db/leitura.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/caixa_data.h"
#include "common/ui/controles.h"
#include "common/ui/grade_planilha.h"
#include "common/ui/grafico.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {
// Two owners come from the channel, one for the names request and one for the sheet's requests, so
// forgetting a sheet's replies never drops the discipline names still owed.
FGraficos::FGraficos(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent)
    : QDialog(parent),
      core_(core),
      bd_(bd),
      principal_(principal),
      donoNomes_(core.canal().novoDono()),
      dono_(core.canal().novoDono()) {
  setObjectName(QStringLiteral("FGraficos"));
  setWindowTitle(QStringLiteral("Desempenho"));
  setFixedSize(twipsSize(11400, 7200));
  // Places a label from a twips rectangle and returns it, so a caller can align it further or keep
  // it, as LblIncompleta is kept.
  auto rotulo = [this](QWidget* pai, const QString& texto, const char* nome, QRect t) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(twipsRect(t.x(), t.y(), t.width(), t.height()));
    return l;
  };
  // Both date boxes take typed dates; Form_Activate fills them only while they are empty, so dates
  // the user typed survive each activation.
  MskDataInicial = new report::CaixaData(report::CaixaData::Exibicao::Digitada, this);
  MskDataInicial->setObjectName(QStringLiteral("MskDataInicial"));
  MskDataFinal = new report::CaixaData(report::CaixaData::Exibicao::Digitada, this);
  MskDataFinal->setObjectName(QStringLiteral("MskDataFinal"));
  rotulo(this, QStringLiteral("Data Inicial:"), "LblData_0", {120, 150, 1200, 300});
  MskDataInicial->setGeometry(twipsRect(1320, 90, 1200, 390));
  rotulo(this, QStringLiteral("Data Final:"), "LblData_1", {120, 600, 1200, 300});
  MskDataFinal->setGeometry(twipsRect(1320, 540, 1200, 390));

  auto* frame = new QGroupBox(QStringLiteral("Disciplinas"), this);
  frame->setObjectName(QStringLiteral("FrmDesempenho"));
  frame->setGeometry(twipsRect(120, 1020, 2520, 4680));
  LstDisciplinas = new QListWidget(frame);
  LstDisciplinas->setObjectName(QStringLiteral("LstDisciplinas"));
  LstDisciplinas->setGeometry(twipsRect(120, 300, 2280, 3780));
  ChkDisciplinas = new QCheckBox(QStringLiteral("Seleciona Todas"), frame);
  ChkDisciplinas->setObjectName(QStringLiteral("ChkDisciplinas"));
  ChkDisciplinas->setGeometry(twipsRect(120, 4200, 2280, 300));

  // One row and four columns to start: row 0 holds the bold titles that MontaPlanilha writes, and
  // each sheet line takes a row below it.
  GrdRot = new QTableWidget(1, 4, this);
  GrdRot->setObjectName(QStringLiteral("GrdRot"));
  GrdRot->horizontalHeader()->hide();
  GrdRot->verticalHeader()->hide();
  GrdRot->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdRot->setGeometry(twipsRect(2760, 120, 8520, 5580));
  // The chart view covers exactly the grid's rectangle and starts hidden, so the sheet shows
  // first; CmdGrafPlan_Click and MontaGraf decide which one is on top.
  CrtGrafico = new QChartView(this);
  CrtGrafico->setObjectName(QStringLiteral("CrtGrafico"));
  CrtGrafico->setRenderHint(QPainter::Antialiasing);
  CrtGrafico->setGeometry(twipsRect(2760, 120, 8520, 5580));
  CrtGrafico->hide();

  CmdGrafPlan[0] = formButton<QToolButton>(this, QStringLiteral("CmdGrafPlan_0"),
                                           {.dica = QStringLiteral("Gráfico"),
                                            .figura = QIcon(icone(Icone::Desempenho, pixels(600))),
                                            .tamanhoFigura = twipsSize(540, 540),
                                            .plano = true});
  CmdGrafPlan[1] = formButton<QToolButton>(this, QStringLiteral("CmdGrafPlan_1"),
                                           {.dica = QStringLiteral("Planilha"),
                                            .figura = QIcon(icone(Icone::Historico, pixels(600))),
                                            .tamanhoFigura = twipsSize(540, 540),
                                            .plano = true});
  CmdImprime = formButton<QToolButton>(this, QStringLiteral("CmdImprime"),
                                       {.dica = QStringLiteral("Imprime"),
                                        .figura = QIcon(icone(Icone::Imprime, pixels(600))),
                                        .tamanhoFigura = twipsSize(540, 540),
                                        .plano = true});
  CmdFecha = formButton<QToolButton>(this, QStringLiteral("CmdFecha"),
                                     {.dica = QStringLiteral("Fecha Histórico"),
                                      .figura = QIcon(icone(Icone::Fecha, pixels(600))),
                                      .tamanhoFigura = twipsSize(540, 540),
                                      .plano = true});
  // Print stays disabled until setImprime gives an action, and the click lambda checks imprime_
  // again before calling it.
  CmdImprime->setEnabled(false);
  CmdGrafPlan[0]->setGeometry(twipsRect(300, 5880, 600, 600));
  rotulo(this, QStringLiteral("Gráfico"), "LblGrafPla_1", {120, 6480, 960, 300})
      ->setAlignment(Qt::AlignCenter);
  CmdGrafPlan[1]->setGeometry(twipsRect(1380, 5880, 600, 600));
  rotulo(this, QStringLiteral("Planilha"), "LblGrafPla_0", {1200, 6480, 960, 300})
      ->setAlignment(Qt::AlignCenter);
  // Red and hidden at first; it shows whenever incompleta() is true, after a period is processed
  // and after each reply.
  LblIncompleta = rotulo(this,
                         QStringLiteral("A planilha não mostra todo o período: o Gerenciador de Roteiros não "
                                        "respondeu a todos os pedidos."),
                         "LblIncompleta", {2760, 5820, 7080, 780});
  LblIncompleta->setWordWrap(true);
  {
    QPalette p = LblIncompleta->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LblIncompleta->setPalette(p);
  }
  LblIncompleta->hide();
  CmdImprime->setGeometry(twipsRect(9960, 6000, 600, 600));
  CmdFecha->setGeometry(twipsRect(10680, 6000, 600, 600));
  // The index is captured by value, so button 0 calls CmdGrafPlan_Click(0), the chart, and button
  // 1 calls CmdGrafPlan_Click(1), the sheet.
  for (int i = 0; i < 2; ++i)
    connect(CmdGrafPlan[size_t(i)], &QToolButton::clicked, this, [this, i] { CmdGrafPlan_Click(i); });

  // Tied to clicked rather than toggled: the setChecked(false) in LstDisciplinas_Click does not
  // emit clicked, so it cannot run ChkDisciplinas_Click again.
  connect(ChkDisciplinas, &QCheckBox::clicked, this, &FGraficos::ChkDisciplinas_Click);
  connect(LstDisciplinas, &QListWidget::itemClicked, this, &FGraficos::LstDisciplinas_Click);
  connect(CmdFecha, &QToolButton::clicked, this, &QDialog::close);
  connect(CmdImprime, &QToolButton::clicked, this, [this] {
    if (imprime_) imprime_();
  });
  // An empty planilha_ gives the header row only.
  MontaPlanilha();
}

// Any non-empty function enables the button; an empty one disables it again.
void FGraficos::setImprime(std::function<void()> f) {
  imprime_ = std::move(f);
  CmdImprime->setEnabled(static_cast<bool>(imprime_));
}

FGraficos::~FGraficos() {
  // Closed, the window takes nothing it asked for.
  core_.canal().esquece(donoNomes_);
  core_.canal().esquece(dono_);
}

// The names are asked under donoNomes_, which only the destructor forgets, so a new sheet never
// cancels this reply.
void FGraficos::Form_Load() {
  core_.canal().pede(donoNomes_, MSG_NOMES_DISCIPLINAS, QString(), CaptionPrefixo);
}

// Runs at every show, so the caption and the default dates are set before the user sees the
// window.
void FGraficos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FGraficos::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange comes both when the window gains focus and when it loses it; isActiveWindow
  // keeps only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FGraficos::Form_Activate() {
  mostraLegenda();
  // Defaults for empty boxes: the final date is the day after today and the initial one is 30 days
  // before today.
  const QDate hoje = core_.hoje();
  if (MskDataFinal->vazia()) MskDataFinal->setText(textoDataDigitada(hoje.addDays(1)));
  if (MskDataInicial->vazia()) MskDataInicial->setText(textoDataDigitada(hoje.addDays(-30)));
}

void FGraficos::mostraLegenda() {
  // Another pupil chosen while the window stood aside for its page does not
  // rename the sheet already shown: the next one is that pupil's.
  const QString legenda = origem_                 ? origem_->legenda
                          : principal_ != nullptr ? principal_->windowTitle().section(QLatin1Char('|'), 1, 1)
                                                  : QString();
  setWindowTitle(QStringLiteral("Gráfico de Desempenho | ") + legenda);
}

// Each non-empty piece of the reply becomes an item labelled by its first tab field, with the
// whole line kept in UserRole; ProcessarPeriodo reads field 6 of that line as the discipline code.
void FGraficos::CompletaLstDisc(const QString& texto) {
  for (const QString& l : pedacos(texto)) {
    if (l.isEmpty()) continue;
    auto* item = new QListWidgetItem(l.section(kTab, 0, 0), LstDisciplinas);
    item->setData(Qt::UserRole, l);
  }
}

// guarda_ is true while "all" is ticked, so list clicks are ignored then. Unticking clears it and
// returns without asking for a sheet. Ticking also clears the current item, so the request carries
// code "0".
void FGraficos::ChkDisciplinas_Click() {
  guarda_ = false;
  if (!ChkDisciplinas->isChecked()) return;
  guarda_ = true;
  LstDisciplinas->clearSelection();
  LstDisciplinas->setCurrentItem(nullptr);
  CrtGrafico->hide();
  ProcessarPeriodo();
}

// A discipline picked by hand unticks "all"; the chart is hidden until MontaGraf shows the new
// one.
void FGraficos::LstDisciplinas_Click() {
  if (guarda_) return;
  ChkDisciplinas->setChecked(false);
  CrtGrafico->hide();
  ProcessarPeriodo();
}

void FGraficos::ProcessarPeriodo() {
  const DataDigitada inicio = MskDataInicial->data();
  const DataDigitada fim = MskDataFinal->data();
  // An incomplete date is probably still being typed, so it is skipped without a message; only an
  // invalid one is reported, with focus on the initial box.
  if (inicio.estado == DataDigitada::Incompleta || fim.estado == DataDigitada::Incompleta) return;
  if (inicio.estado == DataDigitada::Invalida || fim.estado == DataDigitada::Invalida) {
    MsgBox(QStringLiteral("Data Inválida"));
    MskDataInicial->setFocus();
    return;
  }
  const EstadoSiltra& e = core_.estado();
  // A log that cannot be read is said, and the sheet stays as it was.
  const auto lidas = linhasPeriodo(bd_, inicio.data, fim.data, e.aluno, e.classe);
  if (!lidas) {
    MsgBox(db::mensagemDeLeitura(lidas.falha()), vbExclamation);
    return;
  }
  const QString linhas = *lidas;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Pupil, class, caption legend and both date texts are frozen as they stand now, so a later
  // change in the main window or in the boxes does not relabel this sheet.
  origem_ =
      Origem{e.aluno, e.classe,
             principal_ != nullptr ? principal_->windowTitle().section(QLatin1Char('|'), 1, 1) : QString(),
             MskDataInicial->displayText(), MskDataFinal->displayText()};
  mostraLegenda();
  // Everything about the previous sheet is cleared before MontaPlanilha, so the grid briefly shows
  // only its header.
  planilha_ = {};
  respostas_.clear();
  // A new sheet: replies still owed to the one before are not its own.
  core_.canal().esquece(dono_);
  pendentes_ = 0;
  recusado_ = false;
  semLeitura_ = false;
  MontaPlanilha();
  // An empty period sends nothing: the counters stay at zero, incompleta() is false and the grid
  // keeps only its header.
  if (!linhas.isEmpty()) {
    const QListWidgetItem* item = LstDisciplinas->currentItem();
    // "0" goes when all disciplines are ticked or no item is current; otherwise the code is field
    // 6 of the item's stored line.
    const QString codigo = !ChkDisciplinas->isChecked() && item
                               ? campo(item->data(Qt::UserRole).toString(), 6, kTab)
                               : QStringLiteral("0");
    // A long period does not fit one message: it goes in requests of whole
    // runs, each reply joining the sheet (inside its send, or once a busy
    // manager is free).
    processando_ = true;
    for (const QString& p : pedidosPeriodo(codigo, linhas)) {
      // Counted before it goes: its reply may come inside the send.
      ++pendentes_;
      // A send that returns 0 was not taken: its count is undone and the remaining requests are
      // not sent. For three requests with the second refused, the third never goes and recusado_
      // keeps LblIncompleta visible.
      if (core_.canal().pede(dono_, MSG_ROTEIROS_DISCIPLINA, p, CaptionPrefixo, false) == 0) {
        --pendentes_;
        recusado_ = true;
        break;
      }
    }
    processando_ = false;
  }
  // With no discipline in the sheet MontaGraf returns at once, so the chart view stays hidden, as
  // the click handlers left it.
  MontaGraf();
  LblIncompleta->setVisible(incompleta());
  QApplication::restoreOverrideCursor();
  if (recusado_)
    MsgBox(QStringLiteral("O desempenho deste período não pôde ser pedido ao Gerenciador de Roteiros: a "
                          "planilha e o gráfico não o mostram por inteiro."),
           vbExclamation, QStringLiteral("Desempenho"));
}

// One title row plus one row per sheet line; column widths come from report in twips and are
// converted to pixels before ajustaColunas adjusts them.
void FGraficos::MontaPlanilha() {
  GrdRot->clearContents();
  GrdRot->setRowCount(1 + static_cast<int>(planilha_.linhas.size()));
  for (int c = 0; c < 4; ++c) {
    auto* item = new QTableWidgetItem(report::titulosPlanilha()[size_t(c)]);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    GrdRot->setItem(0, c, item);
    GrdRot->setColumnWidth(c, pixels(report::largurasPlanilha()[size_t(c)]));
  }
  for (int r = 0; r < planilha_.linhas.size(); ++r)
    for (int c = 0; c < 4; ++c)
      GrdRot->setItem(r + 1, c, new QTableWidgetItem(planilha_.linhas[r][size_t(c)]));
  report::ajustaColunas(GrdRot);
}

void FGraficos::MontaPlanilhaDisciplina(int dono, const QString& texto) {
  // A reply tagged with another owner, such as one sent for a sheet already replaced, is dropped
  // here.
  if (dono != dono_) return;
  if (texto.isEmpty() || texto == FimPlanilhaSemLeitura) {
    // One of the period's requests is wholly answered, or its runs could not be read.
    if (pendentes_ > 0) --pendentes_;
    semLeitura_ = semLeitura_ || !texto.isEmpty();
    LblIncompleta->setVisible(incompleta());
    return;
  }
  // Each part is appended and the whole sheet is rebuilt from every part so far, so subtotals and
  // the grand total cover all replies received.
  respostas_ << texto;
  planilha_ = montaPlanilha(respostas_);
  MontaPlanilha();
  LblIncompleta->setVisible(incompleta());
  // A reply that comes late redraws the chart where it stands.
  if (!processando_) MontaGraf(false);
}

// One series per discipline takes its right and wrong counts from porDisciplina at the same index;
// value() yields a default AnswerCounts when that index holds none.
void FGraficos::MontaGraf(bool mostra) {
  if (planilha_.disciplinas.isEmpty()) return;
  // One series per discipline over the categories "Acertos" and "Erros".
  QList<report::SerieGrafico> series;
  for (int i = 0; i < planilha_.disciplinas.size(); ++i) {
    const AnswerCounts c = planilha_.porDisciplina.value(i);
    series.append({rotuloGrafico(planilha_.disciplinas[i]), QColor(), c.right, c.wrong});
  }
  auto* grafico = new QChart;
  report::preencheGrafico(grafico, series, report::TipoGrafico::Agrupado);
  // The new chart is set on the view before the previous one is deleted.
  QChart* antigo = CrtGrafico->chart();
  CrtGrafico->setChart(grafico);
  delete antigo;
  if (!mostra) return;
  CrtGrafico->show();
  CrtGrafico->raise();
}

// Index 0 shows the chart over the grid, any other index shows the grid; the chart shown is
// whichever MontaGraf built last.
void FGraficos::CmdGrafPlan_Click(int indice) {
  if (indice == 0) {
    GrdRot->hide();
    CrtGrafico->show();
  } else {
    GrdRot->show();
    CrtGrafico->hide();
  }
}

// The view is rendered at its present size, whether the chart or the sheet is the one currently
// shown.
QImage FGraficos::imagemGrafico() { return CrtGrafico->grab().toImage(); }

}  // namespace tavelo::lessons
