#include "setup/forms/program.h"

#include <QTimer>

#include "setup/forms/f_install.h"

namespace tavelo::setup {

Program::Program() : form_(std::make_unique<FInstall>(core_)) {
  // What is being copied shows on the form.
  core_.setAndamento(form_.get());
  connect(form_.get(), &FInstall::terminou, this, &Program::terminou);
}

Program::~Program() { core_.setAndamento(nullptr); }

void Program::Main() {
  QTimer::singleShot(0, form_.get(), [this] { form_->Form_Load(); });
}

}  // namespace tavelo::setup
