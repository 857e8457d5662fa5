#include "books/forms/program.h"

#include "books/forms/f_livro.h"
#include "common/transport/mod_kestal.h"

namespace tavelo::books {

Program::Program() : livro_(std::make_unique<F_Livro>(core_)) {}

Program::~Program() = default;

void Program::inicia(const QString& linhaDeComando) {
  // The main window can be found by its caption from the start, hooked or not.
  const qint32 janela = ModKestal::handleOf(livro_.get());
  core_.setJanela(janela);
  const ViewerOptions& opcoes = core_.inicia(linhaDeComando);
  if (opcoes.hookAtLoad) {
    livro_->setWindowTitle(caption::BookViewer);
    ModKestal::Hook(janela, [this](qint32 de, quint32 code, const QString& text) {
      return core_.recebe(code, text, de);
    });
  }
  livro_->Main();
}

void Program::fimDaSessao() {
  // Nothing reaches a viewer that is ending.
  if (livro_->fecha(true)) ModKestal::Unhook();
}

}  // namespace tavelo::books
