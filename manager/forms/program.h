#pragma once
// The script manager program: its core, the splash and the main form, built
// and owned here, and the one place that hooks the main form to the message
// transport (once the start-up has opened the databases).
#include <QString>

#include <memory>

namespace tavelo::manager {

class FrmKestal;
class FrmSplash;
class ManagerCore;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up (FrmKestal::Form_Load); false when the manager cannot work:
  // its message has been shown and it has closed.
  bool inicia(const QString& commandLine);
  // The close of its menu ("Fechar"): the program ends once it has closed.
  void fecha();

  ManagerCore& core() { return *core_; }
  FrmKestal& form() { return *form_; }
  FrmSplash& splash() { return *splash_; }

 private:
  // The form goes first: its closing still works on the core.
  std::unique_ptr<FrmSplash> splash_;
  std::unique_ptr<ManagerCore> core_;
  std::unique_ptr<FrmKestal> form_;
};

}  // namespace tavelo::manager
