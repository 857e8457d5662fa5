#pragma once
// fZududo: the script window. The open block's scripts as picture buttons (16
// at most) under a title naming the discipline; a click runs the script, or
// adds it to the allowed list while the side panel selects, or copies its
// media while the panel's copy box is ticked. Loaded once and hooked for the
// messages of the other programs for the whole run: closing only hides it.
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace tavelo {
class ImagemBotao;
}

namespace tavelo::blocks {

class QuadroDica;
class Program;

class FZududo : public QWidget {
  Q_OBJECT
 public:
  explicit FZududo(Program& programa);

  // The load once the window is hooked: placed, the side panel shown, captioned.
  void Form_Load();
  // The open block's scripts on the buttons (the button part of CarregaRoteiros).
  void mostraRoteiros();
  // The block could not be opened: "ROTEIROS NÃO DISPONÍVEIS", no buttons.
  void semRoteiros();
  void setTitulo(const QString& titulo);

  ImagemBotao* ImgBotao(int i) const { return ImgBotao_[size_t(i)]; }
  QLabel* LblTitulo() const { return LblTitulo_; }
  QuadroDica* FrmTip() const { return tip_; }
  QTimer* TmrRot() const { return TmrRot_; }
  QPushButton* CmdManual() const { return CmdManual_; }
  QPushButton* cmdVoltar() const { return cmdVoltar_; }

  void ImgBotao_Click(int index);
  void TmrRot_Timer();
  void CmdManual_Click();
  void cmdVoltar_Click();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Form_Activate();
  void hideButtons();
  // The click's work, inside the gate.
  void clicaRoteiro(int index);
  // Copy mode: the media of every lesson of the script, after the question.
  void copiaRoteiro(int index);

  Program& programa_;
  std::array<ImagemBotao*, 17> ImgBotao_{};  // 1 to 16
  QLabel* LblTitulo_;
  QuadroDica* tip_;
  QTimer* TmrRot_;
  QPushButton* CmdManual_;
  QPushButton* cmdVoltar_;
  bool mostrando_ = false;  // the buttons are being filled
};

}  // namespace tavelo::blocks
