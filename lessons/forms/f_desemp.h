#pragma once
// FDesemp ("Desempenho no TAVELO"): beside the main window, how today went for
// the current pupil: the right and wrong answers of the newest run and of all
// of today's runs, each as a count in its frame's caption and a percentage
// strip, and the picture of the script chosen last. Recounted from the log at
// each activation. Controls carry their names: LblAluno, FrmAcertos,
// PicAcertos, FrmErros, PicErros, FrmGlobalAcertos, PicGlobalAcertos,
// FrmGlobalErros, PicGlobalErros, PicUltRot, CmdImprimir, Fecha.
#include <QWidget>

namespace tavelo {
class BD;
}

class QGroupBox;
class QLabel;
class QToolButton;

namespace tavelo::lessons {

class LessonsCore;

// A flat percentage strip: the value as text in the middle, a bar of the fill
// colour from the left, the text inside the bar in the background's colour
// over it, and a sunken edge.
class Gauge : public QWidget {
  Q_OBJECT
 public:
  Gauge(QColor texto, QWidget* parent = nullptr);
  int valor() const { return valor_; }
  void setValor(int valor);  // kept within 0 to 100

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor texto_;
  int valor_ = 0;
};

class FDesemp : public QWidget {
  Q_OBJECT
 public:
  FDesemp(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent = nullptr);

  // Recounts today's runs of the current pupil and class at each activation;
  // without a pupil it says so once per opening.
  void Form_Activate();
  // The picture and name of the script button clicked last.
  void ultimoRoteiro(const QString& figura, const QString& nome);
  // Prints the window as it looks, on white.
  void CmdImprimir_Click();

  QLabel* LblAluno;
  QGroupBox* FrmAcertos;
  Gauge* PicAcertos;
  QGroupBox* FrmErros;
  Gauge* PicErros;
  QGroupBox* FrmGlobalAcertos;
  Gauge* PicGlobalAcertos;
  QGroupBox* FrmGlobalErros;
  Gauge* PicGlobalErros;
  QLabel* LblUltimo;  // "Último Roteiro Executado"
  QLabel* PicUltRot;
  QToolButton* CmdImprimir;
  QToolButton* Fecha;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  LessonsCore& core_;
  BD& bd_;
  QWidget* principal_;
  bool posicionada_ = false;
  bool avisouSemAluno_ = false;
  bool avisouFalha_ = false;
};

}  // namespace tavelo::lessons
