/*
 * Declares the worksheet form. It keeps a reference to a CalcCore that must outlive it, plus
 * pointers to child widgets that Qt's parent ownership deletes with the form. Grd_Grid gives
 * callers the table itself.
 */
#pragma once
// F_Plan ("Planilha - Tavelo"): the worksheet. It draws the core's sheet and
// face and forwards its buttons, keys and cell events.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace tavelo::calc {

class CalcCore;

class F_Plan : public QWidget {
  Q_OBJECT
 public:
  explicit F_Plan(CalcCore& core, QWidget* parent = nullptr);
  void sync();
  QTableWidget* Grd_Grid() const { return Grd_Grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  CalcCore& core_;
  // True while sync writes the widgets; signal handlers check it so those writes are not sent back
  // to the core.
  bool syncing_ = false;
  QPlainTextEdit* TxtInstruc_;
  QToolButton* CmdJogos_;
  QTableWidget* Grd_Grid_;
  QLabel* lblArquiv_;
  QLineEdit* txtArqv_;
  QGroupBox* Frm_Colunas_;
  QLineEdit* Txt_Coluna_;
  QComboBox* Cmb_Coluna_;
  QRadioButton* OptReais_;
  QToolButton* CmdEditor_;
  QToolButton* CmdArquivos_;
  QPushButton* CmdProxima_;
  QPushButton* CmdAnterior_;
  QPushButton* CmdConfere_;
  QToolButton* CmdPlanilha_;
  QPushButton* CmdModifica_;
  QPushButton* CmdFim_;
};

}  // namespace tavelo::calc
