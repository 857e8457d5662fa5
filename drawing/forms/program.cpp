#include "drawing/forms/program.h"

#include <QCoreApplication>

#include "common/transport/mod_kestal.h"
#include "drawing/core/drawing_core.h"
#include "drawing/forms/feditor.h"

namespace tavelo::drawing {

Program::Program() : core_(std::make_unique<DrawingCore>()) {}

Program::~Program() = default;

bool Program::inicia(const QString& linha) {
  if (!core_->inicia(linha)) return false;
  editor_ = std::make_unique<FEditor>(*core_);
  core_->setTela(editor_.get());
  // An end asked for before the event loop runs is kept for it.
  core_->encerraPrograma = [this] {
    fim_ = true;
    QCoreApplication::exit(0);
  };

  // The start is the program's first handler, run now (nothing else has run):
  // a message that comes meanwhile, through a box the start shows, waits for it.
  core_->gate().run([this, linha] {
    if (core_->estado().Enganchado) {
      ModKestal::Hook(editor_.get(), [this](qint32 wParam, quint32 codigo, const QString& texto) {
        return core_->TrataWM_COPYDATA(wParam, codigo, texto);
      });
      core_->iniciaEnganchado();
    } else if (!core_->Inicia_Editor(linha)) {
      // A standalone editor whose lesson could not be read has said why and
      // has nothing to show: it ends, and can be started again.
      recusado_ = true;
      core_->encerra();
    }
  });
  return true;
}

void Program::fimDaSessao() { core_->fimDaSessao(); }

}  // namespace tavelo::drawing
