#pragma once
// The installer as a program: the installation and its one form, which runs
// it once the form is on screen. It takes no messages of other programs: it
// publishes no window and hooks none.
#include <QObject>

#include <memory>

#include "setup/core/setup_core.h"

namespace tavelo::setup {

class FInstall;

class Program : public QObject {
  Q_OBJECT
 public:
  Program();
  ~Program() override;

  // Shows the form; the installation runs once it is painted.
  void Main();

  SetupCore& core() { return core_; }
  FInstall& fInstall() { return *form_; }

 signals:
  // The program's exit code: 0 when the installation ran to its end, 1 when
  // it ended after a message.
  void terminou(int codigo);

 private:
  SetupCore core_;
  std::unique_ptr<FInstall> form_;
};

}  // namespace tavelo::setup
