#pragma once
// FGraficos ("Desempenho"): the current pupil's runs over a period as a sheet
// (one row per run, a subtotal per discipline, a grand total) and as a bar
// chart of right and wrong answers per discipline, for one discipline or all.
// The discipline names and the runs' script names come from the script
// manager (2115, 2116). Controls carry their names: MskDataInicial,
// MskDataFinal, LstDisciplinas, ChkDisciplinas, GrdRot, CrtGrafico,
// CmdGrafPlan_0 ("Gráfico"), CmdGrafPlan_1 ("Planilha"), CmdImprime, CmdFecha,
// LblIncompleta.
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "common/ui/caixa_data.h"
#include "lessons/core/desempenho.h"

class QCheckBox;
class QLabel;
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
  ~FGraficos() override;

  // Asks the manager for the discipline names (the reply fills the list).
  void Form_Load();
  // The caption from the main window's, and the default dates in empty boxes.
  void Form_Activate();
  void CompletaLstDisc(const QString& texto);
  // A part of the reply to a request of sheet dono (the empty text: that
  // request is wholly answered); the parts of another sheet's are not this one's.
  void MontaPlanilhaDisciplina(int dono, const QString& texto);

  void ChkDisciplinas_Click();
  void LstDisciplinas_Click();
  void CmdGrafPlan_Click(int indice);
  // What the print button shows (the performance page); disabled until given.
  void setImprime(std::function<void()> f);

  const Planilha& planilha() const { return planilha_; }
  // Whose runs and which period the sheet shown holds, as they stood when it
  // was asked for: pupil and class codes, the pupil and class part of the
  // main window's caption, the date boxes' texts. None before the first sheet.
  struct Origem {
    qint32 aluno = 0;
    qint32 classe = 0;
    QString legenda;
    QString inicio;
    QString fim;
  };
  const std::optional<Origem>& origem() const { return origem_; }
  // The sheet lacks runs of its period: a request of it was not taken, or
  // the manager has not answered it yet.
  bool incompleta() const { return recusado_ || semLeitura_ || pendentes_ > 0; }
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
  QLabel* LblIncompleta;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ProcessarPeriodo();
  void MontaPlanilha();
  // The chart of the sheet; shown when mostra, else only redrawn.
  void MontaGraf(bool mostra = true);
  // The caption names the pupil and class of the sheet shown (the main
  // window's before the first sheet).
  void mostraLegenda();

  LessonsCore& core_;
  BD& bd_;
  QWidget* principal_;
  Planilha planilha_;
  std::optional<Origem> origem_;
  // The replies of the period asked for (a long period goes in several
  // requests, and a long reply comes in several parts).
  QStringList respostas_;
  // The owners of the window's requests (canal.h): the discipline names, and
  // the sheet shown (a new sheet forgets what the one before still owes).
  int donoNomes_;
  int dono_;
  // Requests of the period the manager took and has not wholly answered
  // yet (a busy manager answers once it is free).
  int pendentes_ = 0;
  // A request of the period was not delivered.
  bool recusado_ = false;
  // A reply of this sheet came without its runs: the manager could not read them.
  bool semLeitura_ = false;
  bool processando_ = false;
  bool guarda_ = false;
  std::function<void()> imprime_;
};

}  // namespace tavelo::lessons
