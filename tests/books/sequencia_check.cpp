// The book viewer in the message-sequence check: its program hooked to the
// hub, its main form paged and played by the pupil.
#include <QApplication>

#include "books/forms/f_livro.h"
#include "books/forms/program.h"
#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::books::test {
namespace {

using tavelo::test::Plano;

// Drives the book viewer's Program through the sequence check: hub messages go to its core's
// dispatcher, and pupil moves go to its main form in between.
class LivroEmSequencia : public tavelo::test::ProgramaEmSequencia {
 public:
  QStringList sementes() const override { return tavelo::test::textosDeAula(); }
  QString inicia(Plano&) override {
    programa_ = std::make_unique<Program>();
    livro_ = &programa_->livro();
    // Counts every end the core reports, so that problemaDoFim can require exactly one.
    programa_->core().onEnd = [this] { ++fins_; };
    // The input box answers empty at once, so that no move waits for a person.
    livro_->InputBox = [](const QString&, const QString&, const QString&) { return QString(); };
    // Started with the demo configuration and the hook item, as the viewer's process is started in
    // its own tests.
    programa_->inicia(QStringLiteral("/cfg:") + tavelo::test::configuracaoDemo() + QStringLiteral(" /Hook:"));
    return QString();
  }
  bool trata(qint32 de, quint32 codigo, const QString& texto) override {
    return programa_->core().TrataWM_COPYDATA(de, codigo, texto);
  }

  int lances() const override { return 4; }
  // In cases 1 and 2 a nonzero plano.ate(2) goes forward or to the last page, and zero goes back
  // or to the first.
  void lance(int qual, Plano& plano) override {
    switch (qual) {
      case 0: livro_->Operacao_Click(plano.ate(3)); break;
      case 1: plano.ate(2) ? livro_->BFrente_Click() : livro_->BAtras_Click(); break;
      case 2: plano.ate(2) ? livro_->CmdUltimo_Click() : livro_->CmdPrimeiro_Click(); break;
      default: livro_->CmdAnima_Click(plano.ate(4)); break;
    }
  }

  bool encerrado() const override { return fins_ > 0; }
  QString problemaDoFim() override {
    // Zero ends, or more than one, both fail here.
    if (fins_ != 1) return QStringLiteral("the viewer did not end once on the hub's 2071");
    if (livro_->isVisible()) return QStringLiteral("the viewer is still shown after the hub's 2071");
    return QString();
  }
  QString nome() const override { return QStringLiteral("the viewer"); }

 private:
  std::unique_ptr<Program> programa_;
  F_Livro* livro_ = nullptr;
  int fins_ = 0;
};

}  // namespace
}  // namespace tavelo::books::test

std::unique_ptr<tavelo::test::ProgramaEmSequencia> tavelo::test::programaEmSequencia() {
  return std::make_unique<tavelo::books::test::LivroEmSequencia>();
}
