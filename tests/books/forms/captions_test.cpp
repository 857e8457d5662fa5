// The book viewer with the suite's font and style, reading a book and in
// authoring: every caption and value shows whole.
#include <QApplication>
#include <QTextEdit>

#include "common/ui/aplicacao.h"
#include "support/caption_check.h"
#include "tests/books/forms/form_fixture.h"

namespace tavelo::books {
namespace {

using test::textoBichos;

class Legendas : public test::FormFixture {
 protected:
  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    FormFixture::SetUp();
  }
};

void confereJanela(const QWidget& w) {
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

TEST_F(Legendas, TheViewerReadingABookShowsItsTextsWhole) {
  F_Livro& f = abre("/Hook:");
  recebe(textoBichos());
  confereJanela(f);
}

TEST_F(Legendas, TheViewerInAuthoringShowsItsTextsWhole) {
  F_Livro& f = abre("/MT:");
  recebe(textoBichos());
  confereJanela(f);
}

}  // namespace
}  // namespace tavelo::books
