#pragma once
// FGraficos ("Desempenho"): the current pupil's runs over a period as a sheet
// (one row per run, a subtotal per discipline, a grand total) and as a bar
// chart of right and wrong answers per discipline, for one discipline or all.
// The discipline names and the runs' script names come from the script
// manager (2115, 2116). Controls carry their names: MskDataInicial,
// MskDataFinal, LstDisciplinas, ChkDisciplinas, GrdRot, CrtGrafico,
// CmdGrafPlan_0 ("Gráfico"), CmdGrafPlan_1 ("Planilha"), CmdImprime, CmdFecha.
#include <QDialog>

#include <array>
#include <functional>

#include "common/ui/caixa_data.h"
#include "lessons/core/desempenho.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolButton;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

class LessonsCore;

class FGraficos : public QDialog {
  Q_OBJECT
 public:
  FGraficos(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent = nullptr);

  // Asks the manager for the discipline names (the reply fills the list).
  void Form_Load();
  // The caption from the main window's, and the default dates in empty boxes.
  void Form_Activate();
  void CompletaLstDisc(const QString& texto);
  void MontaPlanilhaDisciplina(const QString& texto);

  void ChkDisciplinas_Click();
  void LstDisciplinas_Click();
  void CmdGrafPlan_Click(int indice);
  // What the print button shows (the performance page); disabled until given.
  void setImprime(std::function<void()> f);

  const Planilha& planilha() const { return planilha_; }
  // The chart as a picture.
  QImage imagemGrafico();

  report::CaixaData* MskDataInicial;
  report::CaixaData* MskDataFinal;
  QListWidget* LstDisciplinas;
  QCheckBox* ChkDisciplinas;
  QTableWidget* GrdRot;
  QChartView* CrtGrafico;
  std::array<QToolButton*, 2> CmdGrafPlan{};
  QToolButton* CmdImprime;
  QToolButton* CmdFecha;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ProcessarPeriodo();
  void MontaPlanilha();
  // The chart of the sheet; shown when mostra, else only redrawn.
  void MontaGraf(bool mostra = true);

  LessonsCore& core_;
  BD& bd_;
  QWidget* principal_;
  Planilha planilha_;
  // The replies of the period asked for (one per request it was cut into).
  QStringList respostas_;
  // Replies owed by the manager (it answers later when busy): to the period
  // asked for, and to earlier ones, which are not this period's.
  int aguardadas_ = 0;
  int descartar_ = 0;
  bool processando_ = false;
  bool guarda_ = false;
  std::function<void()> imprime_;
};

}  // namespace tavelo::lessons
