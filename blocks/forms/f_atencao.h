#pragma once
// fAtencao: the notice shown when the machine has no network connection
// before the web site is opened.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tavelo::blocks {

class FAtencao : public QDialog {
  Q_OBJECT
 public:
  explicit FAtencao(QWidget* parent = nullptr);
  QLabel* LblConect() const { return LblConect_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  void cmdOK_Click() { accept(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* LblConect_;
  QPushButton* cmdOK_;
};

}  // namespace tavelo::blocks
