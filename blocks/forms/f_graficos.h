#pragma once
// FGraficos: the performance report of the current pupil in the current
// class. Dates and disciplines pick the logged runs; the sheet lists them by
// discipline with totals, the chart shows right and wrong answers per
// discipline, and either view is previewed as a page and printed. Closing
// only hides the window: the next showing finds it as it was left.
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

#include "blocks/core/desempenho.h"
#include "common/report/paginas.h"
#include "common/ui/caixa_data.h"
#include "common/ui/grafico.h"

class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tavelo {
class PageViewer;
}

namespace tavelo::blocks {

class Program;

class FGraficos : public QDialog {
  Q_OBJECT
 public:
  explicit FGraficos(Program& programa);
  ~FGraficos() override;

  // Shows the window modally (the event loop keeps running).
  void mostra();

  report::CaixaData* MskDataInicial() const { return MskDataInicial_; }
  report::CaixaData* MskDataFinal() const { return MskDataFinal_; }
  QGroupBox* FrmDesempenho() const { return FrmDesempenho_; }
  QListWidget* LstDisciplinas() const { return LstDisciplinas_; }
  QCheckBox* ChkDisciplinas() const { return ChkDisciplinas_; }
  QTableWidget* GrdRot() const { return GrdRot_; }
  QChartView* CrtGrafico() const { return CrtGrafico_; }
  QPushButton* CmdGrafPlan(int i) const { return CmdGrafPlan_[i]; }
  QPushButton* CmdImprime() const { return CmdImprime_; }
  QPushButton* CmdFecha() const { return CmdFecha_; }
  PageViewer* WWW() const { return WWW_; }

  void ChkDisciplinas_Click();
  void LstDisciplinas_Click();
  // Fills the sheet; false when the log could not be read (said, the sheet as it was).
  bool Processar();
  void CmdGrafPlan_Click(int index);
  // The chart's own action: grouped bars become stacked and back.
  void CrtGrafico_Click();
  void CmdImprime_Click();
  void CmdFecha_Click() { hide(); }
  QString CriaHtmlGrafico();
  QString CriaDesemp_html();
  void OcultaControl();

  // 1: grouped bars; 0: stacked bars.
  int tipoGrafico() const { return tipo_; }
  // The series the chart shows.
  const QList<report::SerieGrafico>& series() const { return series_; }
  bool emVisualizacao() const;
  // Page and picture files of the preview in course ("" when none).
  QStringList arquivosDaVisualizacao() const { return {ArqFigura, ArqHtml, arqPlanilha_}; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  // The caption names the pupil of the sheet and chart shown.
  void nomeiaJanela(QString nome);
  void MontaPlanilha();
  void MontaGraf(const Planilha& p);
  void desenhaGrafico();
  // The page's heading; nullopt (told) when its names cannot be read.
  std::optional<report::CabecalhoPagina> cabecalho() const;
  void apagaArquivos();
  void tamanho(bool visualizacao);
  // Empties the sheet and the chart (they were built for another pupil).
  void limpaResultados();

  Program& programa_;
  bool carregada_ = false;
  bool TodasDisciplinas = false;
  int tipo_ = 1;
  QList<report::SerieGrafico> series_;
  QString ArqFigura, ArqHtml, arqPlanilha_;
  // Whose runs, and of which period, the sheet and chart hold: the printed
  // page names these, not what the boxes and the register show now.
  struct Consulta {
    qint32 aluno = 0;
    qint32 classe = 0;
    QString dataInicial, dataFinal;
  };
  Consulta consulta_;

  QLabel* LblData_[2];
  report::CaixaData* MskDataInicial_;
  report::CaixaData* MskDataFinal_;
  QGroupBox* FrmDesempenho_;
  QListWidget* LstDisciplinas_;
  QCheckBox* ChkDisciplinas_;
  QTableWidget* GrdRot_;
  QChartView* CrtGrafico_;
  QPushButton* CmdGrafPlan_[2];
  QLabel* LblGrafPla_[2];
  QPushButton* CmdImprime_;
  QPushButton* CmdFecha_;
  PageViewer* WWW_;
};

}  // namespace tavelo::blocks
