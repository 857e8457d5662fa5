#pragma once
// fPrincip: the main screen. One picture button per discipline that has a
// block in the month chosen on the side panel, a tip describing the block under
// the pointer, and the way out of the program: closing it tells the script
// manager and the lesson programs to close and ends the block runner.
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace tavelo {
class ImagemBotao;
}

namespace tavelo::blocks {

class QuadroDica;
class Program;

class FPrincip : public QWidget {
  Q_OBJECT
 public:
  explicit FPrincip(Program& programa);

  // Shows exactly the discipline buttons that have a block in the chosen month.
  void acertaBotao();
  // The discipline of button i (1 to 12): "" for 11 and 12.
  static QString ImgDisc(int i);

  ImagemBotao* ImgBloco(int i) const { return ImgBloco_[size_t(i)]; }
  QuadroDica* FrmTip() const { return tip_; }
  QTimer* TmrDisc() const { return TmrDisc_; }
  QLabel* LblTitulo() const { return LblTitulo_; }

  QPushButton* CmdArquivos() const { return CmdArquivos_; }
  QPushButton* CmdHelp() const { return CmdHelp_; }
  QPushButton* CmdDesenho() const { return CmdDesenho_; }
  QPushButton* Command1() const { return Command1_; }

  void ImgBloco_Click(int index);
  void TmrDisc_Timer();
  // The teaching material, the help document, the drawing program and the suite's launcher.
  void CmdArquivos_Click();
  void CmdHelp_Click();
  void CmdDesenho_Click();
  void Command1_Click();
  // The file dialog DlgArq: title, filter, first folder; "" when cancelled.
  std::function<QString(const QString& titulo, const QString& filtro, const QString& pasta)> DlgArq;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Form_Load();
  void Form_Activate();

  Program& programa_;
  std::array<ImagemBotao*, 13> ImgBloco_{};  // 1 to 12
  QLabel* LblTitulo_;
  QLabel* LblMes_;
  QuadroDica* tip_;
  QTimer* TmrDisc_;
  QPushButton* CmdArquivos_;
  QPushButton* CmdHelp_;
  QPushButton* CmdDesenho_;
  QPushButton* Command1_;
};

// The picture of a discipline button (a design resource of the form).
QImage figuraDisciplina(int i);

}  // namespace tavelo::blocks
