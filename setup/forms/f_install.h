#pragma once
// fInstall: the installer's only form. Its start-up runs the whole
// installation; it shows what is being copied and ends the program when done.
#include <QWidget>

#include "setup/core/setup_core.h"

class QLabel;

namespace tavelo::setup {

class FInstall : public QWidget, public Andamento {
  Q_OBJECT
 public:
  // instalacao: what the start-up runs.
  explicit FInstall(SetupCore& instalacao, QWidget* parent = nullptr);

  // The start-up: shows the form and, once it is on screen, installs; then
  // shows "Arquivos Copiados" for three seconds and closes. Returns at once;
  // `terminou` gives the program's exit code: 0 when the installation ran to
  // its end, 1 when it ended after a message.
  void Form_Load();

  void mostraCopiando(const QString& nome) override;
  void deixaEventosCorrerem() override;

 signals:
  void terminou(int codigo);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SetupCore& instalacao_;
  QLabel* lblCp_;
  QLabel* LblCopiando_;
  QLabel* LblInstala_;
  bool iniciada_ = false;
  bool mostrado_ = false;

  void instala();
};

}  // namespace tavelo::setup
