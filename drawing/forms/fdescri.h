#pragma once
// FDescri ("Descrição de Cenário"): the scene description of the drawing. It
// edits a copy of the description, which goes back to the drawing however the
// dialog closes; with marks on it records its opening, every 2 seconds open,
// a clearing and its closing.
#include <QDialog>
#include <QTimer>

class QPlainTextEdit;

namespace tavelo::drawing {

class DrawingCore;

class FDescri : public QDialog {
  Q_OBJECT
 public:
  explicit FDescri(DrawingCore& programa, QWidget* parent = nullptr);
  QPlainTextEdit* texto() const { return TxtInclui; }
  QTimer TM1;  // every 2 seconds while open

  // Each tick of TM1: the pupil is still describing the scene.
  void TM1_Timer() { marca(30); }
  void CmdLimpar_Click();
  void CmdClipBoard_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void marca(int codigo);
  DrawingCore& p_;
  QPlainTextEdit* TxtInclui;
};

}  // namespace tavelo::drawing
