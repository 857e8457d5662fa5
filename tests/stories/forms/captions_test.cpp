// The story board's windows with the suite's font and style: the board with a
// story and its print preview show every caption and title whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>

#include "common/ui/aplicacao.h"
#include "common/util/scoped_env.h"
#include "stories/forms/fimpr.h"
#include "stories/forms/fp.h"
#include "stories/forms/program.h"
#include "support/caption_check.h"
#include "support/fotos.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

// Collects the cut texts that the support check finds in the window, and fails with the window's
// object name and a description of them when any are found.
void confereJanela(const QWidget& w) {
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

TEST(Legendas, TheBoardAndItsPreviewShowTheirTextsWhole) {
  // The instance must be a QApplication, and it is set up before the program builds any window.
  preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  QTemporaryDir dir{QDir::tempPath() + "/frelXXXXXX"};
  // The program's windows register under the temporary directory, and the earlier value comes back
  // when this object is destroyed.
  const tavelo::test::ScopedEnv registro("TAVELO_RUNTIME_DIR", QFile::encodeName(dir.filePath("janelas")));
  test::RecordingMessageBoxes caixas;
  // Writes a 60 by 60 green PNG into the temporary directory and returns its path for the lesson
  // text.
  auto figura = [&dir](const QString& nome) {
    QImage i(60, 60, QImage::Format_RGB32);
    i.fill(Qt::green);
    const QString arquivo = dir.filePath(nome + ".png");
    i.save(arquivo);
    return arquivo;
  };
  {
    // The inner block destroys the program before the registry setting and the temporary
    // directory, which are declared earlier.
    Program programa;
    FP& fp = programa.fp();
    programa.inicia(QString());
    // The timer's signals are blocked, so the scan never steps during the checks.
    fp.Timer->blockSignals(true);
    programa.core().Monta_Historia(
        teste::texto(teste::historia(2, 1,
                                     {{{figura("casa"), "A casa do João", QString(), QString()},
                                       {figura("bola"), "A bola", QString(), QString()}},
                                      {{figura("sol"), "O sol nasceu", QString(), QString()}}})));
    confereJanela(fp);
    // Saves the board beside its command bar scaled three times, as a picture to look at.
    EXPECT_TRUE(tavelo::test::guardaFoto(
        tavelo::test::juntaFotos(
            {fp.grab().toImage(), fp.Cmds->grab().toImage().scaled(fp.Cmds->size() * 3)}),
        "captions", "item04_after_frel_operacao.png"));
    tavelo::test::chooseInMenu(fp, "impr2");
    ASSERT_NE(fp.previa(), nullptr);
    confereJanela(*fp.previa());
    // The preview is closed while the program still exists.
    fp.previa()->close();
  }
}

}  // namespace
}  // namespace tavelo::stories
