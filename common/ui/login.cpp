/*
 * Builds the password dialog for the chosen class and fills its prompt with that class's teacher
 * through LoginCheck. OK hands the class and the typed text to LoginCheck::accept. On acceptance
 * the context's callbacks run in a fixed order: authorised set true, the field cleared, aceito
 * given the tag, the form hidden. Cancel sets authorised false and closes. The calling program's
 * state is reached only through LoginContext, and any of its callbacks may be empty.
 */
#include "common/ui/login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/db/bd.h"
#include "common/util/msgbox.h"

namespace tavelo {

Login::Login(BD& bd, LoginContext context, QWidget* parent)
    : QDialog(parent), bd_(bd), ctx_(std::move(context)), check_(bd) {
  setObjectName(QStringLiteral("Login"));
  setWindowTitle(QStringLiteral("Login"));
  prompt_ = new QLabel(QStringLiteral("Professora "), this);
  prompt_->setObjectName(QStringLiteral("lblLabels_0"));
  label_ = new QLabel(QStringLiteral("&Senha:"), this);
  label_->setObjectName(QStringLiteral("lblLabels_1"));
  txtPassword_ = new QLineEdit(this);
  txtPassword_->setObjectName(QStringLiteral("txtPassword"));
  txtPassword_->setEchoMode(QLineEdit::Password);
  // The buddy lets the "&Senha" mnemonic (Alt+S) move the focus to the password field.
  label_->setBuddy(txtPassword_);
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(prompt_, 0, 0, 1, 2);
  grid->addWidget(label_, 1, 0);
  grid->addWidget(txtPassword_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(cmdOK_, &QPushButton::clicked, this, &Login::cmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &Login::cmdCancel_Click);
  // The prompt is filled once, here; a class chosen after construction does not change it. With no
  // class the box is shown and the prompt keeps its first text.
  Form_Load();
}

void Login::Form_Load() {
  // An empty callback counts the same as a class of 0.
  const qint32 classe = ctx_.classeEscolhida ? ctx_.classeEscolhida() : 0;
  if (classe == 0) {
    MsgBox(QStringLiteral("Selecione uma classe primeiro"), vbInformation, QStringLiteral("Histórico"));
    return;
  }
  prompt_->setText(
      QStringLiteral("Professor(a) ") + check_.teacher(classe) +
      (ctx_.commaInPrompt ? QStringLiteral(", digite sua senha.") : QStringLiteral(" digite sua senha.")));
}

void Login::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every time the dialog is shown, the focus goes to the password field.
  txtPassword_->setFocus();
}

void Login::cmdOK_Click() {
  const qint32 classe = ctx_.classeEscolhida ? ctx_.classeEscolhida() : 0;
  if (check_.accept(classe, txtPassword_->text())) {
    if (ctx_.setAutorizado) ctx_.setAutorizado(true);
    txtPassword_->clear();
    // The tag is the caller's button index as text; an empty or non-numeric tag converts to 0.
    // aceito runs before the dialog hides.
    if (ctx_.aceito) ctx_.aceito(tag_.toInt());
    hide();
    return;
  }
  MsgBox(QStringLiteral("Senha inválida, tente novamente!"), vbOKOnly, QStringLiteral("Acesso Restrito"));
  txtPassword_->setFocus();
  // Selecting the rejected text means the next try replaces it instead of adding to it.
  txtPassword_->selectAll();
}

void Login::cmdCancel_Click() {
  // Cancel always records the refusal, even after an earlier acceptance.
  if (ctx_.setAutorizado) ctx_.setAutorizado(false);
  close();
}

}  // namespace tavelo
