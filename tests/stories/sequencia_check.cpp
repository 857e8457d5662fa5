// The story board in the message-sequence check: the program (its core and
// main form), hooked to the hub, with the pupil's operations, the deck and the board's timer.
#include <QApplication>

#include "stories/forms/fp.h"
#include "stories/forms/program.h"
#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::stories::test {
namespace {

using tavelo::test::Plano;

// Drives the story board's Program for the message-sequence check: the hub's messages go to the
// core's TrataWM_COPYDATA, and the three moves act on the main form.
class QuadroEmSequencia : public tavelo::test::ProgramaEmSequencia {
 public:
  QStringList sementes() const override { return tavelo::test::textosDeAula(); }
  QString inicia(Plano&) override {
    // The form pointer is taken from the new Program before inicia runs, and it lives only as long
    // as programa_.
    programa_ = std::make_unique<Program>();
    quadro_ = &programa_->fp();
    programa_->inicia(QStringLiteral("/cfg:") + tavelo::test::configuracaoDemo());
    return QString();
  }
  bool trata(qint32, quint32 codigo, const QString& texto) override {
    return programa_->core().TrataWM_COPYDATA(codigo, texto);
  }

  int lances() const override { return 3; }
  // The three cases match lances(): 0 clicks a lesson button picked by plano.ate(3), 1 opens the
  // deck, and any other value ticks the board's timer.
  void lance(int qual, Plano& plano) override {
    switch (qual) {
      case 0: quadro_->Operacao_Click(plano.ate(3)); break;
      case 1: quadro_->CmdBaralho_Click(); break;
      default: quadro_->Timer_Timer(); break;
    }
  }

  bool encerrado() const override { return programa_->core().Encerrando(); }
  // The hub's 2071 must hide the board, so a board still visible at the end is reported as the
  // problem.
  QString problemaDoFim() override {
    if (quadro_->isVisible()) return QStringLiteral("the story board is still shown after the hub's 2071");
    return QString();
  }
  QString nome() const override { return QStringLiteral("the story board"); }

 private:
  std::unique_ptr<Program> programa_;
  FP* quadro_ = nullptr;
};

}  // namespace
}  // namespace tavelo::stories::test

std::unique_ptr<tavelo::test::ProgramaEmSequencia> tavelo::test::programaEmSequencia() {
  return std::make_unique<tavelo::stories::test::QuadroEmSequencia>();
}
