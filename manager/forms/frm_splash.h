#pragma once
// frmSplash: the logo and the progress bar shown on top while the lesson
// database opens and while a script's tables load.
#include <QWidget>

#include "manager/core/progress.h"

class QLabel;
class QProgressBar;

namespace tavelo::manager {

class FrmSplash : public QWidget, public Progress {
  Q_OBJECT
 public:
  FrmSplash();

  void begin(int maximum) override;
  void AvancaProgresso() override;
  void end() override;

  QProgressBar* Prb = nullptr;
  QLabel* imgLogo = nullptr;
};

// The manager's logo, drawn by code.
QPixmap logoKestal(int size);

}  // namespace tavelo::manager
