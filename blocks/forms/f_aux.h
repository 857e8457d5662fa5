#pragma once
// fAux: the side panel docked at the main screen's right edge: one option per
// month of the level's blocks (with a scroll bar when they do not fit); the
// chosen month decides which disciplines the main screen offers and which block
// a discipline opens. Below them: the copy box, the selection box of the
// allowed scripts, and the buttons of the register (multi-user runs), the
// performance report (single-user runs) and the web site.
#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace tavelo::blocks {

class Program;

class FAux : public QWidget {
  Q_OBJECT
 public:
  explicit FAux(Program& programa);

  // The load: docked to the main screen; without the multi-user option the
  // generic pupil and class are announced to the script manager.
  void Form_Load();
  // Creates the month options (the side panel's part of CarregaZududo).
  void criaMeses(const QStringList& legendas);

  QFrame* FrmMeses() const { return FrmMeses_; }
  // OptMeses(0) is the hidden design element; 1 and up are the months.
  QRadioButton* OptMeses(int i) const { return OptMeses_.value(i); }
  int numeroMeses() const { return int(OptMeses_.size()) - 1; }
  QScrollBar* scrVertical() const { return scrVertical_; }

  QCheckBox* ChkFig() const { return ChkFig_; }
  QCheckBox* chkSelec() const { return chkSelec_; }
  QPushButton* CmdAluno() const { return CmdAluno_; }
  QPushButton* CmdDesemp() const { return CmdDesemp_; }
  QPushButton* CmdInternet() const { return CmdInternet_; }

  void OptMeses_Click(int index);
  void chkSelec_Click();
  void CmdAluno_Click();
  void CmdDesemp_Click();
  void CmdInternet_Click();
  void scrVertical_Change(int valor);
  void CorrigeScroll();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Program& programa_;
  QFrame* FrmMeses_;
  QList<QRadioButton*> OptMeses_;
  QScrollBar* scrVertical_;
  QLineEdit* txtSelecMes_;
  QCheckBox* ChkFig_;
  QCheckBox* chkSelec_;
  QPushButton* CmdAluno_;
  QPushButton* CmdDesemp_;
  QPushButton* CmdInternet_;
  double anterior_ = 672;  // the scroll bar's previous value
  QList<int> topos_;       // tops of the options in twips, as scrolled
};

}  // namespace tavelo::blocks
