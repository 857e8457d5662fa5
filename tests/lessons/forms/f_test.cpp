// The main window F headless: buttons placed at their twips with their
// pictures (a picture that cannot be read leaves one button bare), the
// breadcrumb taking the chosen button's picture, and the level options.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/transport/cod_mensagem.h"
#include "common/ui/imagem_botao.h"
#include "common/ui/page_viewer.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "lessons/forms/f.h"
#include "support/x_tools.h"
#include "tests/common/util/scoped_env.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using teste::lista;

// Each test gets its own temporary folder for pictures, its own core and its own window F, so no
// state passes between tests.
struct SiltraJanela : testing::Test {
  QTemporaryDir pasta;
  teste::Nucleo n;
  // Declared after n because it is built from n.core, and members are built in order of
  // declaration.
  F f{n.core};

  // Writes a 60×60 picture of one solid colour into the temporary folder and returns its path, so
  // any pixel sampled later, such as (5, 5), shows which picture a control took.
  QString figura(const QString& nome, QColor cor) {
    QImage i(60, 60, QImage::Format_RGB32);
    i.fill(cor);
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    i.save(arquivo);
    return arquivo;
  }
  template <typename T>
  T* controle(const QString& nome) {
    // Finds the child by object name. A miss is recorded as a failure without stopping the test
    // and returns null, so a caller that keeps the pointer asserts on it first.
    T* c = f.findChild<T*>(nome);
    if (!c) ADD_FAILURE() << "no control " << nome.toStdString();
    return c;
  }
};

TEST_F(SiltraJanela, ButtonsStandAtTheirTwipsAndAnUnreadablePictureLeavesOneBare) {
  f.show();
  QList<QStringList> linhas;
  for (int k = 1; k <= 7; ++k) {
    const QString arquivo = k == 3
                                ? QDir(pasta.path()).filePath(QStringLiteral("falta.gif"))
                                : figura(QStringLiteral("f%1.png").arg(k), QColor::fromHsv(k * 40, 200, 200));
    linhas << QStringList{QString::number(k), QStringLiteral("Item %1").arg(k), arquivo, QString()};
  }
  n.recebe(MSG_LISTA_TEMAS, lista(linhas));
  EXPECT_EQ(controle<QLabel>(QStringLiteral("Tipo"))->text(), QStringLiteral("Temas:"));
  ImagemBotao* b6 = controle<ImagemBotao>(QStringLiteral("Botao_6"));
  ASSERT_TRUE(b6);
  // The seventh button starts a second row at 500 twips across and 2215 down. The sixth stays in
  // the first row at 500 + 5 × 1815 = 9575 across and 600 down.
  EXPECT_EQ(b6->geometry(), twipsRect(500, 2215, 1215, 1215));
  EXPECT_EQ(controle<ImagemBotao>(QStringLiteral("Botao_5"))->geometry(),
            twipsRect(500 + 5 * 1815, 600, 1215, 1215));
  for (int k = 0; k < 7; ++k) {
    ImagemBotao* b = f.botao(k);
    EXPECT_TRUE(b->isVisible()) << k;
    EXPECT_EQ(b->pixmap().isNull(), k == 2) << k;
    EXPECT_EQ(b->toolTip(), QStringLiteral("Item %1").arg(k + 1));
    // The name shows under its button, whole, between the button and the next row.
    QLabel* nome = controle<QLabel>(QStringLiteral("Texto_%1").arg(k));
    ASSERT_TRUE(nome) << k;
    EXPECT_TRUE(nome->isVisible()) << k;
    EXPECT_EQ(nome->text(), QStringLiteral("Item %1").arg(k + 1));
    EXPECT_GT(nome->y(), b->geometry().bottom()) << k;
    // The name must end above the button's top plus 1215 + 400 twips, so it clears the row below.
    EXPECT_LT(nome->geometry().bottom(), b->y() + pixels(1215 + 400)) << k;
    EXPECT_EQ(nome->geometry().center().x(), b->geometry().center().x()) << k;
    // The text's drawn width fits the label, so no part of the name is cut off.
    EXPECT_LE(nome->fontMetrics().horizontalAdvance(nome->text()), nome->width()) << k;
  }
  EXPECT_FALSE(controle<QWidget>(QStringLiteral("PgbTempo"))->isVisible());

  // A shorter list reuses the buttons and hides the rest, names included.
  n.recebe(MSG_LISTA_TEMAS, lista({{"8", "Oito", "", ""}, {"9", "Nove", "", ""}}));
  // Still 7 after a list of two: buttons are kept and hidden, not destroyed and made again.
  EXPECT_EQ(f.botoesCriados(), 7);
  EXPECT_TRUE(f.botao(1)->isVisible());
  EXPECT_FALSE(f.botao(2)->isVisible());
  EXPECT_EQ(controle<QLabel>(QStringLiteral("Texto_1"))->text(), QStringLiteral("Nove"));
  EXPECT_FALSE(controle<QLabel>(QStringLiteral("Texto_2"))->isVisible());
  // The new items give an empty picture path, so button 0 must not keep the picture it had from
  // the first list.
  EXPECT_TRUE(f.botao(0)->pixmap().isNull());
}

TEST_F(SiltraJanela, AClickAddsTheButtonsPictureToTheBreadcrumb) {
  f.show();
  const QString azul = figura(QStringLiteral("azul.png"), Qt::blue);
  n.recebe(MSG_LISTA_DISCIPLINAS,
           lista({{"11", "Atenção", figura("v.png", Qt::red), ""}, {"12", "Artes", azul, ""}}));
  QTest::mouseClick(f.botao(1), Qt::LeftButton);
  // Clicking the second button asks the manager for projects with that item's code, "12".
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_PROJETOS), QStringList{"12"});
  ImagemBotao* seq = controle<ImagemBotao>(QStringLiteral("Seq_0"));
  QLabel* titulo = controle<QLabel>(QStringLiteral("TSeq_0"));
  ASSERT_TRUE(seq && titulo);
  EXPECT_TRUE(seq->isVisible());
  EXPECT_EQ(seq->geometry(), twipsRect(128, 6960, 1215, 1215));
  EXPECT_EQ(titulo->geometry(), twipsRect(120, 6720, 1200, 255));
  EXPECT_EQ(titulo->text(), QStringLiteral("Disciplina"));
  EXPECT_EQ(seq->toolTip(), QStringLiteral("Artes"));
  // Blue comes from the clicked item's picture, not from the first item's red one.
  EXPECT_EQ(seq->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_FALSE(controle<ImagemBotao>(QStringLiteral("Seq_1"))->isVisible());

  // Home clears it.
  QTest::mouseClick(controle<QWidget>(QStringLiteral("Image1")), Qt::LeftButton);
  EXPECT_FALSE(seq->isVisible());
  // The home image hides the breadcrumb and asks for the disciplines again with "EX".
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISCIPLINAS), QStringList{"EX"});
}

TEST_F(SiltraJanela, LevelsSkippedInsideOneReplyLeaveNoButtonBehind) {
  f.show();
  // Replies keyed only by message code, answered whatever text is sent.
  n.gerente.respostas = {{MSG_LISTA_PROJETOS, lista({{"21", "Projeto", figura("p.png", Qt::green), ""}})},
                         {MSG_LISTA_NIVEIS, QStringLiteral("51\tN1\t\t\t1\r\n52\tN2\t\t\t2\r\n")}};
  // Replies that match only on both code and text. The texts show the path sent as the codes
  // chosen so far, joined by semicolons.
  n.gerente.respostasExatas = {
      {{MSG_LISTA_TOPICOS, QStringLiteral("11;21")}, lista({{"31", "Tópico", "", ""}})},
      {{MSG_LISTA_TEMAS, QStringLiteral("11;21;31")}, lista({{"41", "Tema", "", ""}})}};
  n.recebe(MSG_LISTA_DISCIPLINAS,
           lista({{"11", "Atenção", "", ""}, {"12", "Artes", "", ""}, {"13", "Mat", "", ""}}));
  // With these replies, one click is expected to end on the level options with no item buttons
  // left showing. The breadcrumb keeps the project's green picture at place 1 and has a fourth
  // place.
  QTest::mouseClick(f.botao(0), Qt::LeftButton);
  EXPECT_EQ(controle<QLabel>(QStringLiteral("Tipo"))->text(), QStringLiteral("Niveis:"));
  for (int k = 0; k < f.botoesCriados(); ++k) EXPECT_FALSE(f.botao(k)->isVisible()) << k;
  EXPECT_TRUE(controle<QWidget>(QStringLiteral("Frame"))->isVisible());
  EXPECT_TRUE(controle<QWidget>(QStringLiteral("Seq_3"))->isVisible());
  EXPECT_EQ(controle<ImagemBotao>(QStringLiteral("Seq_1"))->pixmap().toImage().pixelColor(5, 5),
            QColor(Qt::green));
}

TEST_F(SiltraJanela, LevelOptionsStandInTheirFrame) {
  f.show();
  n.recebe(MSG_LISTA_NIVEIS, QStringLiteral("51\tN1\t\t\t1\r\n52\tN2\t\t\t2\r\n59\tAP\t\t\t9\r\n"));
  QWidget* frame = controle<QWidget>(QStringLiteral("Frame"));
  QPushButton* dif1 = controle<QPushButton>(QStringLiteral("Dif_1"));
  ASSERT_TRUE(frame && dif1);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry(), twipsRect(180, 4140, 7875, 735));
  // Dif_1's geometry is measured inside the frame, not the window, hence the small offsets.
  EXPECT_EQ(dif1->geometry(), twipsRect(1455, 240, 435, 375));
  EXPECT_EQ(dif1->text(), QStringLiteral("2"));
  EXPECT_EQ(dif1->toolTip(), QStringLiteral("N2"));
  // Three levels are sent, but the third does not take Dif_2. FB_2 shows instead.
  EXPECT_FALSE(controle<QWidget>(QStringLiteral("Dif_2"))->isVisible());
  EXPECT_TRUE(controle<QWidget>(QStringLiteral("FB_2"))->isVisible());
  EXPECT_EQ(controle<QWidget>(QStringLiteral("FB_2"))->geometry(), twipsRect(3420, 4980, 1275, 1275));
  EXPECT_TRUE(controle<QWidget>(QStringLiteral("Estoria"))->isVisible());
  EXPECT_EQ(controle<QLabel>(QStringLiteral("Tipo"))->text(), QStringLiteral("Niveis:"));

  QTest::mouseClick(dif1, Qt::LeftButton);
  // The chosen level's code goes in the fifth place, after four zeros.
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISC_ROTEIRO), QStringList{"0;0;0;0;52"});
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(controle<QWidget>(QStringLiteral("FB_0"))->isVisible());
  EXPECT_TRUE(controle<QWidget>(QStringLiteral("Seq_4"))->isVisible());
}

TEST_F(SiltraJanela, TheLevelsPageShowsInThePageViewAndPrintsToPdf) {
  f.show();
  n.recebe(MSG_LISTA_ROTEIROS, lista({{"71", "Ache a bola", figura("b.png", Qt::red), ""},
                                      {"72", "Ache o peixe", figura("p.png", Qt::blue), ""}}));
  QToolButton* vizualiza = controle<QToolButton>(QStringLiteral("Vizualiza"));
  f.Vizualiza_Click();
  ASSERT_TRUE(f.WWW->isVisible());
  EXPECT_FALSE(vizualiza->isVisible());
  EXPECT_TRUE(f.Fecha->isVisible());
  EXPECT_TRUE(f.WWW->toPlainText().contains(QStringLiteral("Ache o peixe")));
  // Kept so the test can later check that reopening makes a new page file.
  const QString pagina = f.WWW->LocationName();

  // This local name hides the fixture's temporary folder, so the PDF stays in the artefacts folder
  // after the test.
  const QString pasta = test::artefactsFolder(QStringLiteral("lessons"));
  QDir().mkpath(pasta);
  const QString pdf = QDir(pasta).filePath(QStringLiteral("siltra_pagina_nivel.pdf"));
  // Removed first so that a PDF from an earlier run cannot pass the check.
  QFile::remove(pdf);
  {
    // The variable is set only inside this block, so the second print below does not write to the
    // PDF.
    test::ScopedEnv env("TAVELO_PRINT_PDF", pdf.toLocal8Bit());
    f.CmdImprimir_Click();
  }
  QFile arquivo(pdf);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // At least one page shows that the print produced a PDF document.
  EXPECT_GE(pdfPageCount(arquivo.readAll()), 1);
  {
    // The job is named after the page's heading, not the title all pages share.
    RecordingPrinter impressora;
    f.CmdImprimir_Click();
    ASSERT_EQ(impressora.prints.size(), 1);
    EXPECT_EQ(impressora.prints[0].title, QStringLiteral("Roteiros"));
  }

  // Closed and shown again: a new page file.
  f.Fecha_Click();
  EXPECT_FALSE(f.WWW->isVisible());
  EXPECT_TRUE(vizualiza->isVisible());
  f.Vizualiza_Click();
  // The page file must differ from the one shown before closing.
  EXPECT_NE(f.WWW->LocationName(), pagina);
}

}  // namespace
}  // namespace tavelo::lessons
