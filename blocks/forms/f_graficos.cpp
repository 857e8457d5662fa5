/*
 * Runs the performance report window. The dates and disciplines choose the logged runs of the
 * current pupil and class, Processar reads them into the sheet, and MontaGraf turns that sheet
 * into chart series. The sheet and the chart share one area and only one shows at a time.
 * consulta_ records whose runs and which period they hold, so showEvent can clear results meant
 * for another pupil and the printed heading names the right one. CmdImprime_Click works in two
 * steps: the first writes a page into the preview, the second prints or dismisses it and deletes
 * its files.
 */
#include "blocks/forms/f_graficos.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "blocks/forms/program.h"
#include "common/db/leitura.h"
#include "common/pupils/registro.h"
#include "common/ui/caixa_data.h"
#include "common/ui/controles.h"
#include "common/ui/grade_planilha.h"
#include "common/ui/page_viewer.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"
#include "common/util/page_folder.h"
#include "common/util/paths.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

// The sheet and the chart both use this rectangle, stacked over each other.
const QRect kAreaResultados = twipsRect(120, 2150, 6840, 3950);

}  // namespace

FGraficos::FGraficos(Program& programa) : programa_(programa) {
  setObjectName(QStringLiteral("FGraficos"));
  setWindowTitle(QStringLiteral("Desempenho"));
  const char* rotulos[] = {"Data Inicial:", "Data Final:"};
  for (int i = 0; i < 2; ++i) {
    LblData_[i] = new QLabel(QString::fromUtf8(rotulos[i]), this);
    LblData_[i]->setObjectName(QStringLiteral("LblData_%1").arg(i));
    LblData_[i]->setGeometry(twipsRect(120 + 3400 * i, 150, 1200, 300));
  }
  // The dates show as "dd-mmm-yy" while the teacher is not typing them.
  MskDataInicial_ = new report::CaixaData(report::CaixaData::Exibicao::MesAbreviado, this);
  MskDataInicial_->setObjectName(QStringLiteral("MskDataInicial"));
  MskDataFinal_ = new report::CaixaData(report::CaixaData::Exibicao::MesAbreviado, this);
  MskDataFinal_->setObjectName(QStringLiteral("MskDataFinal"));
  MskDataInicial_->setGeometry(twipsRect(1350, 100, 1300, 360));
  MskDataFinal_->setGeometry(twipsRect(4750, 100, 1300, 360));

  FrmDesempenho_ = new QGroupBox(QStringLiteral("Disciplinas"), this);
  FrmDesempenho_->setObjectName(QStringLiteral("FrmDesempenho"));
  FrmDesempenho_->setGeometry(twipsRect(120, 600, 6840, 1450));
  LstDisciplinas_ = new QListWidget(FrmDesempenho_);
  LstDisciplinas_->setObjectName(QStringLiteral("LstDisciplinas"));
  LstDisciplinas_->setGeometry(twipsRect(120, 300, 4200, 1050));
  connect(LstDisciplinas_, &QListWidget::itemClicked, this, [this] { LstDisciplinas_Click(); });
  ChkDisciplinas_ = new QCheckBox(QStringLiteral("Seleciona Todas"), FrmDesempenho_);
  ChkDisciplinas_->setObjectName(QStringLiteral("ChkDisciplinas"));
  ChkDisciplinas_->setGeometry(twipsRect(4500, 300, 2200, 350));
  connect(ChkDisciplinas_, &QCheckBox::clicked, this, [this] { ChkDisciplinas_Click(); });

  // The sheet has four read-only columns whose titles and widths come from the report helpers.
  GrdRot_ = new QTableWidget(0, 4, this);
  GrdRot_->setObjectName(QStringLiteral("GrdRot"));
  GrdRot_->verticalHeader()->hide();
  GrdRot_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdRot_->setGeometry(kAreaResultados);
  for (int c = 0; c < 4; ++c) {
    GrdRot_->setHorizontalHeaderItem(c, new QTableWidgetItem(report::titulosPlanilha()[size_t(c)]));
    GrdRot_->setColumnWidth(c, pixels(report::largurasPlanilha()[size_t(c)]));
  }
  CrtGrafico_ = new QChartView(new QChart, this);
  CrtGrafico_->setObjectName(QStringLiteral("CrtGrafico"));
  CrtGrafico_->setRenderHint(QPainter::Antialiasing);
  CrtGrafico_->setGeometry(kAreaResultados);
  // The filter sits on the viewport, not the view, so it catches the double-click that flips the
  // chart type.
  CrtGrafico_->viewport()->installEventFilter(this);
  // The chart starts hidden, so the sheet is what shows until results are built.
  CrtGrafico_->hide();

  const QStyle::StandardPixmap figuras[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileDialogListView};
  const char* legendas[] = {"Planilha", "Gráfico"};
  for (int i = 0; i < 2; ++i) {
    CmdGrafPlan_[i] = formButton(this, QStringLiteral("CmdGrafPlan_%1").arg(i),
                                 {.figura = style()->standardIcon(figuras[i])});
    CmdGrafPlan_[i]->setGeometry(twipsRect(300 + 1100 * i, 6200, 500, 500));
    connect(CmdGrafPlan_[i], &QPushButton::clicked, this, [this, i] { CmdGrafPlan_Click(i); });
    LblGrafPla_[i] = new QLabel(QString::fromUtf8(legendas[i]), this);
    LblGrafPla_[i]->setObjectName(QStringLiteral("LblGrafPla_%1").arg(i));
    LblGrafPla_[i]->setAlignment(Qt::AlignCenter);
  }
  // Label 1 "Gráfico" stands under button 0, label 0 "Planilha" under button 1.
  LblGrafPla_[1]->setGeometry(twipsRect(100, 6720, 900, 280));
  LblGrafPla_[0]->setGeometry(twipsRect(1200, 6720, 900, 280));
  CmdImprime_ = formButton(
      this, QStringLiteral("CmdImprime"),
      {.dica = QStringLiteral("Imprime"), .figura = style()->standardIcon(QStyle::SP_DialogSaveButton)});
  connect(CmdImprime_, &QPushButton::clicked, this, &FGraficos::CmdImprime_Click);
  CmdFecha_ = formButton(this, QStringLiteral("CmdFecha"),
                         {.dica = QStringLiteral("Fecha Histórico"),
                          .figura = style()->standardIcon(QStyle::SP_DialogCloseButton)});
  connect(CmdFecha_, &QPushButton::clicked, this, &FGraficos::CmdFecha_Click);
  WWW_ = new PageViewer(this);
  WWW_->setObjectName(QStringLiteral("WWW"));
  WWW_->hide();
  // The window starts in the normal layout, with the preview hidden.
  tamanho(false);
}

// Any preview files still on disk are deleted along with the window.
FGraficos::~FGraficos() { apagaArquivos(); }

void FGraficos::mostra() {
  // The pupil named in the caption is read before the window shows: not
  // read, the window does not show.
  const mDravin& st = programa_.estado();
  const auto nome = nomeAlunoDoLog(programa_.core().BDCadastros(), st.CodAluno, st.CodClasse);
  if (!nome) {
    MsgBox(db::mensagemDeLeitura(nome.falha()), vbExclamation);
    return;
  }
  // Application-modal means other windows get no input while the report is up, but show() still
  // returns at once.
  setWindowModality(Qt::ApplicationModal);
  show();
  nomeiaJanela(*nome);
  raise();
  activateWindow();
}

void FGraficos::showEvent(QShowEvent* event) {
  // Form_Load runs only on the first showing, so typed dates and the built list survive later
  // hides.
  if (!carregada_) {
    carregada_ = true;
    Form_Load();
  }
  // The pupil named in the caption is the current one at every showing; a
  // sheet built for another pupil or class goes, so that it is never shown
  // (or printed) under this one's name.
  const mDravin& st = programa_.estado();
  if (st.CodAluno != consulta_.aluno || st.CodClasse != consulta_.classe) {
    limpaResultados();
    // Both dates are left empty here; Processar fills them once a read succeeds.
    consulta_ = {st.CodAluno, st.CodClasse, QString(), QString()};
  }
  QDialog::showEvent(event);
}

void FGraficos::nomeiaJanela(QString nome) {
  if (nome.isEmpty()) nome = QStringLiteral("Aluno Genérico");
  setWindowTitle(QStringLiteral("Gráfico de Desempenho | ") + nome);
}

void FGraficos::Form_Load() {
  // Forgetting the read lists makes the next Processar read the blocks' folder again.
  programa_.listasRoteiros().esqueceLidos();
  const QDate hoje = Clock::today();
  // Only empty boxes get defaults, tomorrow and thirty days back, so the teacher's dates stay
  // between showings.
  if (MskDataFinal_->vazia()) MskDataFinal_->setText(report::textoDataDigitada(hoje.addDays(1)));
  if (MskDataInicial_->vazia()) MskDataInicial_->setText(report::textoDataDigitada(hoje.addDays(-30)));
  LstDisciplinas_->clear();
  for (const DisciplinaRelatorio& d : disciplinasRelatorio()) LstDisciplinas_->addItem(itemDisciplina(d));
}

void FGraficos::ChkDisciplinas_Click() {
  // The flag drops first, so unticking the box just ends all-disciplines mode and rebuilds
  // nothing.
  TodasDisciplinas = false;
  if (!ChkDisciplinas_->isChecked()) return;
  TodasDisciplinas = true;
  LstDisciplinas_->clearSelection();
  CrtGrafico_->hide();
  // Not read: the box is left unticked, as the sheet was left.
  if (!Processar()) {
    TodasDisciplinas = false;
    ChkDisciplinas_->setChecked(false);
  }
}

void FGraficos::LstDisciplinas_Click() {
  // While all-disciplines mode is on, list clicks do nothing; the box must be unticked first.
  if (TodasDisciplinas) return;
  ChkDisciplinas_->setChecked(false);
  CrtGrafico_->hide();
  Processar();
}

bool FGraficos::Processar() {
  using report::DataDigitada;
  const DataDigitada ini = MskDataInicial_->data();
  const DataDigitada fim = MskDataFinal_->data();
  // A date still being typed is not a failure. Nothing changes, and returning true keeps the
  // all-disciplines box ticked.
  if (ini.estado == DataDigitada::Incompleta || fim.estado == DataDigitada::Incompleta) return true;
  // An invalid date is reported and focus goes to the initial date. It still returns true, because
  // only an unread log counts as failure.
  if (ini.estado == DataDigitada::Invalida || fim.estado == DataDigitada::Invalida) {
    MsgBox(QStringLiteral("Data Inválida"));
    MskDataInicial_->setFocus();
    return true;
  }
  const mDravin& st = programa_.estado();
  BD& bd = programa_.core().BDCadastros();
  // The log is read whole before the sheet changes: a read that fails leaves
  // the sheet as it was, and says so, never an empty sheet as if complete.
  const auto nome = nomeAlunoDoLog(bd, st.CodAluno, st.CodClasse);
  // A failed name read is carried into log as its failure, so one check and one message cover both
  // reads.
  const auto log = nome ? consultaLog(bd, st.CodAluno, st.CodClasse, ini.data, fim.data)
                        : db::Lido<QList<LinhaLog>>(nome.falha());
  if (!log) {
    MsgBox(db::mensagemDeLeitura(log.falha()), vbExclamation);
    return false;
  }
  // The wait cursor goes up only after both reads succeed, so the early return never leaves it
  // set.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The dates are stored as displayed, for the page heading.
  consulta_ = {st.CodAluno, st.CodClasse, MskDataInicial_->displayText(), MskDataFinal_->displayText()};
  // The pupil chosen since the window showed (2109) is the one whose runs
  // the sheet now lists: the caption names that pupil.
  nomeiaJanela(*nome);
  ListasRoteiros& listas = programa_.listasRoteiros();
  // The block lists are read once and reused until Form_Load forgets them. The folder comes from
  // the DBZUDUDO setting, or from a folder under the Windows folder when that setting is empty.
  if (listas.lidos() == 0) {
    QString pasta = programa_.core().Configuracao().Config(QStringLiteral("DBZUDUDO"));
    if (pasta.isEmpty()) pasta = utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001\\DBZUDUDO");
    listas.leBlocos(pasta);
  }
  QListWidgetItem* item = LstDisciplinas_->currentItem();
  // No current item, or one that is not selected, gives an empty legend.
  const QString legenda = item && item->isSelected() ? legendaDoItem(item->text()) : QString();
  const Planilha p = montaPlanilha(*log, listas, TodasDisciplinas, legenda);
  // The rows are replaced whole, and each cell gets its own item.
  GrdRot_->setRowCount(0);
  for (const LinhaPlanilha& l : p.linhas) {
    const int r = GrdRot_->rowCount();
    GrdRot_->insertRow(r);
    for (int c = 0; c < 4; ++c) GrdRot_->setItem(r, c, new QTableWidgetItem(l[size_t(c)]));
  }
  report::ajustaColunas(GrdRot_);
  QApplication::restoreOverrideCursor();
  // The chart is rebuilt from the same sheet, so both views show the same read.
  MontaGraf(p);
  return true;
}

void FGraficos::MontaGraf(const Planilha& p) {
  QListWidgetItem* item = LstDisciplinas_->currentItem();
  // The series come from the sheet, the all-disciplines flag and the current item's legend.
  series_ = seriesGrafico(p, TodasDisciplinas, item ? legendaDoItem(item->text()) : QString());
  desenhaGrafico();
  // Building the chart also brings it to the front, over the sheet.
  CrtGrafico_->show();
  CrtGrafico_->raise();
}

void FGraficos::limpaResultados() {
  // The sheet and the chart are emptied together, and the chart is redrawn with no series.
  GrdRot_->setRowCount(0);
  series_.clear();
  desenhaGrafico();
}

void FGraficos::desenhaGrafico() {
  // tipo_ 1 draws grouped bars; any other value draws stacked ones.
  report::preencheGrafico(CrtGrafico_->chart(), series_,
                          tipo_ == 1 ? report::TipoGrafico::Agrupado : report::TipoGrafico::Empilhado);
}

void FGraficos::CrtGrafico_Click() {
  // Toggles between 1 and 0 and redraws from the kept series, with no new read.
  tipo_ = tipo_ == 1 ? 0 : 1;
  desenhaGrafico();
}

bool FGraficos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CrtGrafico_->viewport() && event->type() == QEvent::MouseButtonDblClick) CrtGrafico_Click();
  return QDialog::eventFilter(watched, event);
}

void FGraficos::CmdGrafPlan_Click(int index) {
  // Index 0 shows the chart and any other index shows the sheet.
  if (index == 0) {
    GrdRot_->hide();
    CrtGrafico_->show();
  } else {
    GrdRot_->show();
    CrtGrafico_->hide();
  }
}

// The preview is in use exactly when the viewer is not hidden.
bool FGraficos::emVisualizacao() const { return !WWW_->isHidden(); }

// The preview layout is a larger window whose viewer fills it, with small print and close buttons
// below. The normal layout has larger buttons beside the view buttons. Raising both buttons keeps
// them above the viewer.
void FGraficos::tamanho(bool visualizacao) {
  if (visualizacao) {
    setFixedSize(twipsSize(8250, 8300));
    WWW_->setGeometry(twipsRect(0, 10, 8150, 7910));
    CmdImprime_->setGeometry(twipsRect(6900, 7930, 350, 350));
    CmdFecha_->setGeometry(twipsRect(7400, 7930, 350, 350));
  } else {
    setFixedSize(twipsSize(7080, 7140));
    WWW_->setGeometry(twipsRect(0, 10, 7080, 7140));
    CmdImprime_->setGeometry(twipsRect(5400, 6200, 500, 500));
    CmdFecha_->setGeometry(twipsRect(6200, 6200, 500, 500));
  }
  CmdImprime_->raise();
  CmdFecha_->raise();
}

void FGraficos::CmdImprime_Click() {
  if (!emVisualizacao()) {
    // The page follows the view on screen: the chart's picture page when the chart is visible,
    // otherwise the sheet's page.
    const QString pagina = CrtGrafico_->isVisible() ? CriaHtmlGrafico() : CriaDesemp_html();
    if (pagina.isEmpty()) return;  // its names could not be read (told)
    WWW_->Navigate(pagina);
    tamanho(true);
    OcultaControl();
    return;
  }
  if (MsgBox(QStringLiteral("Deseja Imprimir esta página ?"), vbYesNo,
             QStringLiteral("Confirmar Impressão")) == vbYes)
    WWW_->ExecWB(6, 0);
  // The page and its picture go with the preview, whichever view it showed.
  WWW_->Navigate(QString());
  apagaArquivos();
  tamanho(false);
  OcultaControl();
}

void FGraficos::apagaArquivos() {
  // Each name is cleared after its file goes, so a second call deletes nothing.
  for (QString* f : {&ArqFigura, &ArqHtml, &arqPlanilha_}) {
    if (!f->isEmpty()) QFile::remove(*f);
    f->clear();
  }
}

std::optional<report::CabecalhoPagina> FGraficos::cabecalho() const {
  // The sheet's own pupil, class and period; the names as the register holds
  // them now (bound lookups by code). Not read, no page is made.
  const pupils::Registro registro(programa_.core().BDCadastros());
  // Names are looked up by the codes stored in consulta_, not the current state, so they match the
  // sheet.
  const auto aluno = registro.aluno(consulta_.aluno);
  // The class is read only if the pupil read succeeded. A pupil failure becomes the class result,
  // so the single check below reports either one.
  const auto classe = aluno ? registro.classe(consulta_.classe) : aluno.falha();
  if (!classe) {
    MsgBox(db::mensagemDeLeitura(classe.falha()), vbExclamation);
    return std::nullopt;
  }
  report::CabecalhoPagina c;
  c.logo = programa_.core().Configuracao().N_Fig(QStringLiteral("tavelo"));
  // A read that finds no pupil or class leaves that name empty.
  if (*aluno) c.aluno = (*aluno)->nome;
  if (*classe) c.classe = (*classe)->nome;
  c.dataInicial = consulta_.dataInicial;
  c.dataFinal = consulta_.dataFinal;
  return c;
}

QString FGraficos::CriaHtmlGrafico() {
  // Previous preview files are deleted before new ones are named.
  apagaArquivos();
  std::optional<report::CabecalhoPagina> c = cabecalho();
  if (!c) return QString();
  PageFolder& pasta = programa_.paginas();
  ArqFigura = pasta.newFile(QStringLiteral(".PNG"));
  // The chart view's grab is saved as the picture. A failed save removes the file, and the page is
  // still written.
  if (!ArqFigura.isEmpty() && !CrtGrafico_->grab().save(ArqFigura, "PNG")) QFile::remove(ArqFigura);
  // A pupil or class not found reads "Genérico" on the chart page.
  if (c->aluno.isEmpty()) c->aluno = QStringLiteral("Genérico");
  if (c->classe.isEmpty()) c->classe = QStringLiteral("Genérico");
  ArqHtml = pasta.writePage(report::paginaGrafico(*c, ArqFigura));
  return ArqHtml;
}

QString FGraficos::CriaDesemp_html() {
  apagaArquivos();
  const std::optional<report::CabecalhoPagina> c = cabecalho();
  if (!c) return QString();
  QList<LinhaPlanilha> linhas;
  // The page copies the grid's cells as they stand, so it prints the sheet on screen; a cell with
  // no item stays empty.
  for (int r = 0; r < GrdRot_->rowCount(); ++r) {
    LinhaPlanilha l;
    for (int c = 0; c < 4; ++c)
      if (QTableWidgetItem* i = GrdRot_->item(r, c)) l[size_t(c)] = i->text();
    linhas << l;
  }
  arqPlanilha_ = programa_.paginas().writePage(report::paginaPlanilha(*c, linhas, QString()));
  return arqPlanilha_;
}

void FGraficos::OcultaControl() {
  // Every control flips its visibility. The results frame's state sets the direction for the
  // frame, the sheet and the chart, and the rest flip themselves. isVisibleTo(this) reads each
  // widget's own state whether or not the dialog is showing.
  const bool mostra = FrmDesempenho_->isHidden();
  FrmDesempenho_->setVisible(mostra);
  GrdRot_->setVisible(mostra);
  CrtGrafico_->setVisible(mostra);
  for (int i = 0; i < 2; ++i) {
    CmdGrafPlan_[i]->setVisible(!CmdGrafPlan_[i]->isVisibleTo(this));
    LblGrafPla_[i]->setVisible(!LblGrafPla_[i]->isVisibleTo(this));
    LblData_[i]->setVisible(!LblData_[i]->isVisibleTo(this));
  }
  MskDataInicial_->setVisible(!MskDataInicial_->isVisibleTo(this));
  MskDataFinal_->setVisible(!MskDataFinal_->isVisibleTo(this));
  WWW_->setVisible(!WWW_->isVisibleTo(this));
  CmdImprime_->raise();
  CmdFecha_->raise();
}

}  // namespace tavelo::blocks
