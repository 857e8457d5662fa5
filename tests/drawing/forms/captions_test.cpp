// The drawing editor's windows with the suite's font and style, in authoring,
// in a pupil's run and in free drawing, with its dialogs: every caption,
// header and value shows whole.
#include <QApplication>

#include <gtest/gtest.h>

#include "common/ui/aplicacao.h"
#include "drawing/forms/fabresalva.h"
#include "drawing/forms/fabrir.h"
#include "drawing/forms/fdescri.h"
#include "drawing/forms/feditor.h"
#include "drawing/forms/fini.h"
#include "support/caption_check.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Collects every cut text of the window and all its children in one call, so a single failing
// expectation names the window by its object name and lists every cut caption, header or value at
// once.
void confereJanela(const QWidget& w) {
  const QList<TextoCortado> cortados = textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << descreve(cortados).toStdString();
}

// The parameter is the mode part of the command line, and each value given to
// INSTANTIATE_TEST_SUITE_P runs the whole test once.
class Legendas : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The windows below are measured with the suite's font and style, so the running application
    // is prepared before any of them is built.
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    // Two drawings of pupil 7 for lesson 9101 give the pupil's drawings dialog rows, so its
    // headers and values are checked with real content.
    executaSql(
        pasta_ + QStringLiteral("/CADASTROS.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase, DS_Data) VALUES "
                        "(1, 'A minha casa', 7, 9101, '2024-03-01'), (2, 'Barco no mar', 7, 9101, "
                        "'2024-01-05')")});
  }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  DrawingCore p_;
  RecordingMessageBoxes caixas_;
};

TEST_P(Legendas, TheEditorAndItsDialogsShowTheirTextsWhole) {
  // For the first parameter this gives "/cfg:<path> /AU:9101 /MT:", and the same line goes to both
  // inicia and Inicia_Editor.
  const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + QString::fromLatin1(GetParam());
  ASSERT_TRUE(p_.inicia(linha));
  FEditor f(p_);
  p_.setTela(&f);
  // The form is registered with the core through setTela before the editor starts on it, in the
  // same order the other editor tests use.
  p_.Inicia_Editor(linha);
  confereJanela(f);
  FAbrir abrir(p_, &f);
  confereJanela(abrir);
  // The true flag builds the save variant of the file chooser, and the false one below builds the
  // open variant.
  FAbreSalva salvar(p_, true, pasta_, &f);
  confereJanela(salvar);
  FAbreSalva abre(p_, false, pasta_, &f);
  confereJanela(abre);
  FDescri descri(p_, &f);
  confereJanela(descri);
  // The settings window is built without the core or a parent.
  FIni ini;
  confereJanela(ini);
}

// The three values are authoring (/MT:), a pupil's run (/AL:7) and free drawing (/user:).
INSTANTIATE_TEST_SUITE_P(Modos, Legendas, ::testing::Values("/AU:9101 /MT:", "/AU:9101 /AL:7", "/user:"));

}  // namespace
}  // namespace tavelo::test
