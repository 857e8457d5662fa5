/*
 * Builds the splash, then the core that reports its progress to it, then the main form. The hook
 * closure runs later, during the start-up; it routes each message the transport receives to the
 * core and records the hooked window in the core's state.
 */
#include "manager/forms/program.h"

#include "common/transport/mod_kestal.h"
#include "manager/core/manager_core.h"
#include "manager/forms/frm_kestal.h"
#include "manager/forms/frm_splash.h"

namespace tavelo::manager {

Program::Program()
    : splash_(std::make_unique<FrmSplash>()), core_(std::make_unique<ManagerCore>(splash_.get())) {
  form_ = std::make_unique<FrmKestal>(*core_, splash_.get(), [this] {
    ModKestal::Hook(form_.get(), [this](qint32 wParam, quint32 code, const QString& texto) {
      return core_->TrataWM_COPYDATA(wParam, code, texto);
    });
    core_->state().hWndKestal = ModKestal::hookedWindow();
  });
}

Program::~Program() = default;

bool Program::inicia(const QString& commandLine) { return form_->Form_Load(commandLine); }

void Program::fecha() { form_->Fechar(); }

}  // namespace tavelo::manager
