#pragma once
// Login: asks the teacher of the current class for the class password before
// the register or a pupil's history opens. The calling program gives its
// state (the current class, the authorised flag) and what to call on
// acceptance; the form's tag (the caller's button index) goes back with it.
// Controls carry their names: lblLabels_0 (the prompt), lblLabels_1,
// txtPassword, cmdOK, cmdCancel.
#include <QDialog>

#include <functional>

#include "common/db/login_check.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavelo {

class BD;

struct LoginContext {
  std::function<qint32()> classeEscolhida;  // 0 = no class chosen
  std::function<void(bool)> setAutorizado;
  std::function<void(int tag)> aceito;  // the block runner's CmdAluno_Click, the history's AlunoClick
  bool commaInPrompt = false;           // the lesson runner's copy writes ", digite sua senha."
};

class Login : public QDialog {
  Q_OBJECT
 public:
  Login(BD& bd, LoginContext context, QWidget* parent = nullptr);

  QLabel* lblLabels(int index) const { return index == 0 ? prompt_ : label_; }
  QLineEdit* txtPassword() const { return txtPassword_; }
  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();

  BD& bd_;
  LoginContext ctx_;
  LoginCheck check_;
  QString tag_;
  QLabel* prompt_;
  QLabel* label_;
  QLineEdit* txtPassword_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace tavelo
