// The story board's form headless: a story set up on screen, the palette
// clicked, the scanning highlight painted over its figure, the keys given to
// the window as a person gives them, texts double-clicked, the print preview
// paged and the board hidden by "Sair".
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/util/launcher.h"
#include "common/util/print.h"
#include "common/util/scoped_env.h"
#include "common/util/sound_device.h"
#include "common/util/util_texto.h"
#include "stories/core/som_celula.h"
#include "stories/forms/fimpr.h"
#include "stories/forms/fp.h"
#include "stories/forms/pic_quadro.h"
#include "stories/forms/program.h"
#include "stories/forms/tabela_paleta.h"
#include "support/fake_hub.h"
#include "support/fotos.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/stories/historia_teste.h"

namespace tavelo::stories {
namespace {

using teste::historia;
using teste::Sub;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    registro = std::make_unique<tavelo::test::ScopedEnv>("TAVELO_RUNTIME_DIR",
                                                         QFile::encodeName(dir.filePath("janelas")));
    novoQuadro();
  }
  void novoQuadro() {
    programa.reset();
    programa = std::make_unique<Program>();
    fp = &programa->fp();
    programa->inicia(QString());
    // The tests step the scan themselves: the timer runs but never ticks.
    fp->Timer->blockSignals(true);
    core().onEnd = [this] { ++fins; };
  }
  void TearDown() override {
    programa.reset();
    registro.reset();
  }

  // A figure file of one colour; its path is its name in the lesson (a name
  // holding "." is taken as a file).
  QString figura(const QString& nome, QColor cor) {
    QImage i(60, 60, QImage::Format_RGB32);
    i.fill(cor);
    const QString arquivo = dir.filePath(nome + ".png");
    i.save(arquivo);
    return arquivo;
  }
  Sub sub(const QString& nome, QColor cor, const QString& opcao = QString()) {
    return {figura(nome, cor), "texto " + nome, QString(), opcao};
  }
  // Three figures, two on the first tab and one on the second.
  void monta(int tipo = 1, int modo = 1) {
    core().Monta_Historia(teste::texto(historia(
        tipo, modo, {{sub("branca", Qt::white), sub("verde", Qt::green)}, {sub("azul", Qt::blue)}})));
    fp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fp));
  }
  void clicaFigura(int k, Qt::MouseButton botao = Qt::LeftButton) {
    // The figure's tab, chosen with a click on it when another shows.
    QTabBar* abas = fp->Tabela->abas();
    const int aba = fp->modelo().Fig()[k].peca - 1;
    if (abas->currentIndex() != aba) QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
    QTest::mouseClick(fp->Tabela, botao, {}, fp->Tabela->retangulo(k).center());
  }
  // A pick in the board's menu bar and a press of a named button, as the mouse
  // makes them.
  void escolhe(const char* acao) { tavelo::test::chooseInMenu(*fp, QString::fromLatin1(acao)); }
  static void aperta(const QWidget& janela, const QString& botao) {
    tavelo::test::clickThrough(tavelo::test::named(janela, botao));
  }
  // A key given to the window, as the keyboard gives it.
  void tecla(Qt::Key k) { QTest::keyClick(fp->windowHandle(), k, Qt::NoModifier); }
  bool celulaVisivel(int c) { return fp->Pic->FrelG(c) && fp->Pic->FrelG(c)->isVisible(); }

  QTemporaryDir dir{QDir::tempPath() + "/frelXXXXXX"};
  tavelo::test::RecordingMessageBoxes caixas;
  StoriesCore& core() { return programa->core(); }

  // The program's windows go to a registry of this test's own; the program's own comes back after.
  std::unique_ptr<tavelo::test::ScopedEnv> registro;
  std::unique_ptr<Program> programa;
  FP* fp = nullptr;
  int fins = 0;  // program ends asked for
};

TEST_F(FormTest, AStoryIsShownWithItsPaletteAndWithoutAHubTheBoxSaysSo) {
  EXPECT_FALSE(fp->isVisible());
  monta(2);
  EXPECT_TRUE(fp->isVisible());
  EXPECT_EQ(fp->windowTitle(), "Histórias - Tavelo");
  EXPECT_EQ(fp->Tabela->abas()->count(), 2);
  EXPECT_EQ(fp->Tabela->abas()->tabText(0), "texto branca");
  EXPECT_EQ(fp->Pic->width(), 675);  // 10125 twips
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt, MsgProblemaComunicacao);
  EXPECT_EQ(caixas.shown()[0].title, TituloGanchos);
  EXPECT_EQ(caixas.shown()[0].style, vbInformation);
  for (int c = 1; c <= 8; ++c) EXPECT_FALSE(celulaVisivel(c)) << c;
}

TEST_F(FormTest, AClickOnAPaletteFigurePlacesItAndItsTextAndAClickOnACellMarksIt) {
  monta(2);
  clicaFigura(2);
  ASSERT_TRUE(celulaVisivel(1));
  EXPECT_EQ(fp->Pic->Texto(1)->toPlainText(), "texto verde");
  EXPECT_TRUE(fp->Pic->Texto(1)->isVisible());
  clicaFigura(3);
  EXPECT_TRUE(celulaVisivel(2));
  QTest::mouseClick(fp->Pic->FrelG(1), Qt::LeftButton);
  EXPECT_TRUE(fp->Pic->Quadro()->isVisible());
  clicaFigura(1);
  EXPECT_EQ(fp->modelo().FrelG()[1].Tag, "1/1");
  EXPECT_EQ(fp->Pic->Texto(1)->toPlainText(), "texto branca");
}

TEST_F(FormTest, TheMousePreviewsAFigureUntilScanningOwnsThePreview) {
  monta();
  QTest::mouseMove(fp->Tabela, fp->Tabela->retangulo(2).center());
  EXPECT_EQ(fp->modelo().previewNumero(), 2);
  EXPECT_FALSE(fp->Preview->pixmap().isNull());
  EXPECT_EQ(fp->Preview->pixmap().toImage().pixelColor(fp->Preview->pixmap().rect().center()),
            QColor(Qt::green));
}

// Multiplying the figure under it by the light peach of the highlight.
QColor tingida(QColor c) {
  return QColor(c.red() * 0xFF / 255, c.green() * 0xE0 / 255, c.blue() * 0xC0 / 255);
}

TEST_F(FormTest, ScanningHighlightsEachFigureWithATintedCircleAndSpacePlacesIt) {
  monta();
  escolhe("RF");
  EXPECT_TRUE(fp->RF->isChecked());
  EXPECT_TRUE(fp->Timer->isActive());
  EXPECT_EQ(fp->Timer->interval(), 1000);
  fp->Timer_Timer();
  fp->Timer_Timer();
  ASSERT_TRUE(fp->Tabela->Quadro2()->isVisible());
  EXPECT_EQ(fp->Tabela->Quadro2()->geometry(), fp->Tabela->retangulo(2));
  // The circle tints the figure's middle and leaves its corners as they are.
  const QImage tela = fp->Tabela->grab().toImage();
  const QRect r = fp->Tabela->retangulo(2);
  const QColor meio = tela.pixelColor(r.center());
  const QColor esperado = tingida(Qt::green);
  EXPECT_NEAR(meio.red(), esperado.red(), 3);
  EXPECT_NEAR(meio.green(), esperado.green(), 3);
  EXPECT_NEAR(meio.blue(), esperado.blue(), 3);
  EXPECT_EQ(tela.pixelColor(r.topLeft() + QPoint(2, 2)), QColor(Qt::green));

  tecla(Qt::Key_Space);
  EXPECT_TRUE(celulaVisivel(1));
  EXPECT_EQ(fp->modelo().FrelG()[1].Tag, "1/2");
  fp->Timer_Timer();
  EXPECT_EQ(fp->Tabela->abas()->currentIndex(), 1);
  tecla(Qt::Key_Return);
  EXPECT_EQ(fp->modelo().FrelG()[2].Tag, "2/1");
  // Keys without a character do nothing.
  fp->Timer_Timer();
  for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_F5}) tecla(k);
  EXPECT_FALSE(celulaVisivel(3));
  // "+" and "-" change the pace of the timer itself.
  for (int i = 0; i < 3; ++i) QTest::keyClick(fp->windowHandle(), '+');
  EXPECT_EQ(fp->Timer->interval(), 1300);
  QTest::keyClick(fp->windowHandle(), '-');
  EXPECT_EQ(fp->Timer->interval(), 1200);
  escolhe("RF");
  EXPECT_FALSE(fp->Timer->isActive());
  EXPECT_FALSE(fp->Tabela->Quadro2()->isVisible());
}

// With scanning on, keys with Ctrl or Alt go to the menus: Ctrl+B prints the
// deck and places nothing, and no other such key selects.
TEST_F(FormTest, KeysWithCtrlOrAltNeverSelectWhileScanning) {
  monta();
  escolhe("RF");
  fp->Timer_Timer();
  ASSERT_TRUE(fp->Tabela->Quadro2()->isVisible());
  for (const auto& [k, m] : {std::pair{Qt::Key_J, Qt::ControlModifier}, std::pair{Qt::Key_J, Qt::AltModifier},
                             std::pair{Qt::Key_B, Qt::ControlModifier}})
    QTest::keyClick(fp->windowHandle(), k, m);
  // The board after the keys with the cells holding a figure framed in red (the
  // highlighted figure is white), and the deck's print beside it when it opened.
  QImage quadro = fp->grab().toImage();
  {
    QPainter p(&quadro);
    p.setPen(QPen(Qt::red, 3));
    for (int c = 1; c < 100; ++c)
      if (celulaVisivel(c))
        p.drawRect(QRect(fp->Pic->FrelG(c)->mapTo(fp, QPoint()), fp->Pic->FrelG(c)->size()));
  }
  QList<QImage> telas{quadro};
  if (fp->previa()) telas << fp->previa()->grab().toImage();
  EXPECT_TRUE(
      tavelo::test::guardaFoto(tavelo::test::juntaFotos(telas), "stories", "item13_after_ctrl_b.png"));
  EXPECT_FALSE(celulaVisivel(1));
  ASSERT_NE(fp->previa(), nullptr) << "Ctrl+B opened the deck's print";
  aperta(*fp->previa(), "Fecha");
  fp->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fp));
  tecla(Qt::Key_Space);
  EXPECT_TRUE(celulaVisivel(1)) << "a plain key still selects";
  escolhe("RF");
}

// The print shortcuts work while scanning runs, from the board and from the
// print's own window that one of them opened above it: Ctrl+B prints the deck,
// Ctrl+H the story, and neither places the highlighted figure.
TEST_F(FormTest, ThePrintShortcutsWorkWhileScanningFromEitherWindow) {
  monta(2);
  clicaFigura(1);
  escolhe("RF");
  fp->Timer_Timer();
  ASSERT_TRUE(fp->Tabela->Quadro2()->isVisible());
  // A deck card has two columns (figure and mark), a story table one.
  const auto colunas = [&] {
    return utilTexto().LeArquivo(fp->previa()->paginacao().local(1)).count("WIDTH=50%");
  };
  QTest::keyClick(fp->windowHandle(), Qt::Key_B, Qt::ControlModifier);
  ASSERT_NE(fp->previa(), nullptr);
  EXPECT_EQ(colunas(), 4);
  for (const auto& [tecla, esperadas] : {std::pair{Qt::Key_H, 2}, std::pair{Qt::Key_B, 4}}) {
    QTest::keyClick(fp->previa()->windowHandle(), tecla, Qt::ControlModifier);
    ASSERT_NE(fp->previa(), nullptr);
    EXPECT_EQ(colunas(), esperadas) << (tecla == Qt::Key_H ? "Ctrl+H" : "Ctrl+B");
  }
  EXPECT_FALSE(celulaVisivel(2)) << "the shortcuts placed nothing";
  escolhe("RF");
}

// The deck's print of all pages, as one printed document: as many pages as
// the deck's cards fill (two a page), never the four pages of a full board.
TEST_F(FormTest, TheDecksPrintHasAsManyPagesAsItsCardsFill) {
  QList<QByteArray> trabalhos;
  for (const auto& [cartoes, folhas] : {std::pair{1, 1}, std::pair{3, 2}}) {
    SCOPED_TRACE(cartoes);
    RecordingPrinter impressora;
    monta();
    // "Limpar Figuras": the board starts empty, whatever an earlier run put on it.
    QTest::mouseClick(fp->CmdBaralho, Qt::LeftButton);
    fp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fp));
    for (int k = 0; k < cartoes; ++k) clicaFigura(1 + k % 3);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(celulaVisivel(c), c <= cartoes) << c;
    QTest::keyClick(fp->windowHandle(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_NE(fp->previa(), nullptr);
    caixas.setNextAnswer(vbYes);
    QTest::mouseClick(fp->previa()->cmdImprTodas, Qt::LeftButton);
    ASSERT_EQ(impressora.prints.size(), 1);
    EXPECT_EQ(impressora.prints[0].pages, folhas);
    EXPECT_EQ(pdfPageCount(impressora.prints[0].pdf), folhas);
    trabalhos << impressora.prints[0].pdf;
    aperta(*fp->previa(), "Fecha");
  }
  EXPECT_TRUE(tavelo::test::guardaFoto(tavelo::test::fotoDosTrabalhos(trabalhos), "stories",
                                       "baralho_1_e_3_cartas.png"));
}

TEST_F(FormTest, TheFocusedTextBoxStillGetsTheKeyThatPlacesAFigure) {
  monta(2);
  clicaFigura(1);
  escolhe("RF");
  fp->Timer_Timer();
  fp->Timer_Timer();
  QTextEdit* t = fp->Pic->Texto(1);
  t->setFocus();
  t->moveCursor(QTextCursor::End);
  QTest::keyClick(fp->windowHandle(), 'x');
  EXPECT_EQ(t->toPlainText(), "texto brancax");
  EXPECT_EQ(fp->modelo().Texto()[1].Text, "texto brancax");
  EXPECT_TRUE(celulaVisivel(2));
}

TEST_F(FormTest, DeleteOnAMarkedCellClosesTheBoardUpAndEscOnlyUnmarks) {
  monta();
  clicaFigura(1);
  clicaFigura(2);
  clicaFigura(3);
  QTest::mouseClick(fp->Pic->FrelG(2), Qt::LeftButton);
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(fp->Pic->Quadro()->isVisible());
  tecla(Qt::Key_Delete);
  EXPECT_TRUE(celulaVisivel(3));
  // Marks cell 1; the next click only takes that mark away; the third marks cell 2.
  QTest::mouseClick(fp->Pic->FrelG(1), Qt::LeftButton);
  QTest::mouseClick(fp->Pic->FrelG(2), Qt::LeftButton);
  QTest::mouseClick(fp->Pic->FrelG(2), Qt::LeftButton);
  ASSERT_TRUE(fp->Pic->Quadro()->isVisible());
  tecla(Qt::Key_Delete);
  EXPECT_FALSE(celulaVisivel(3));
  EXPECT_EQ(fp->modelo().FrelG()[2].Tag, "2/1");
}

// A story that comes back in the same run shows its board as the pupil left
// it: cells replaced through the mark, cells deleted, texts typed, and in
// mode 4 the palette figures the board holds. Each story comes through the
// dispatcher as the hub sends it; another story comes between.
TEST_F(FormTest, AStoryThatComesBackShowsItsBoardAsThePupilLeftIt) {
  const auto marca = [this](int c) { QTest::mouseClick(fp->Pic->FrelG(c), Qt::LeftButton); };
  const struct {
    const char* nome;
    int tipo, modo;
    std::function<void()> faz;
  } casos[] = {
      {"a marked cell replaced", 1, 1,
       [&] {
         for (int k : {1, 2, 3}) clicaFigura(k);
         marca(1);
         clicaFigura(2);
       }},
      {"a cell deleted", 1, 1,
       [&] {
         for (int k : {1, 2, 3}) clicaFigura(k);
         marca(2);
         tecla(Qt::Key_Delete);
       }},
      {"a deleted cell filled again", 1, 1,
       [&] {
         for (int k : {1, 3}) clicaFigura(k);
         marca(1);
         tecla(Qt::Key_Delete);
         clicaFigura(2);
       }},
      {"texts typed under replaced cells", 2, 1,
       [&] {
         for (int k : {1, 3}) clicaFigura(k);
         QTest::mouseClick(fp->Pic->Texto(2)->viewport(), Qt::LeftButton);
         QTest::keyClicks(fp->Pic->Texto(2), " no mar");
         marca(1);
         clicaFigura(2);
       }},
      {"each figure once: the palette follows the board", 1, 4,
       [&] {
         for (int k : {1, 2}) clicaFigura(k);
         marca(1);
         clicaFigura(3);
       }},
  };
  const auto cor = [this](int c) -> QString {
    if (!celulaVisivel(c)) return QStringLiteral("-");
    const QImage i = fp->Pic->FrelG(c)->grab().toImage();
    const QColor px = i.pixelColor(i.rect().center());
    return px == QColor(Qt::white)   ? QStringLiteral("branca")
           : px == QColor(Qt::green) ? QStringLiteral("verde")
           : px == QColor(Qt::blue)  ? QStringLiteral("azul")
                                     : px.name();
  };
  // The board as the pupil sees it: each cell's figure, each shown text, the palette's shown figures.
  const auto retrato = [&] {
    QStringList r;
    for (int c = 1; c <= fp->modelo().Num_Celulas(); ++c) {
      QString t = cor(c);
      if (QTextEdit* texto = fp->Pic->Texto(c); texto && texto->isVisible())
        t += " [" + texto->toPlainText() + "]";
      r << t;
    }
    QString paleta;
    for (int k = 1; k < fp->modelo().Fig().size(); ++k) paleta += fp->modelo().Fig()[k].Visible ? "o" : "x";
    return r.join(' ') + " | " + paleta;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    novoQuadro();
    const QString minha = teste::texto(historia(
        c.tipo, c.modo, {{sub("branca", Qt::white), sub("verde", Qt::green)}, {sub("azul", Qt::blue)}}, 801));
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, minha));
    fp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fp));
    c.faz();
    const QString deixado = retrato();
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, teste::texto(teste::abc(1, 1, 802))));
    ASSERT_NE(retrato(), deixado) << "another story is on the board";
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, minha));
    EXPECT_EQ(retrato(), deixado);
  }
}

TEST_F(FormTest, ADoubleClickOnATextBoxDoublesItsWidthAndASecondRestoresIt) {
  monta(2);
  clicaFigura(1);
  QTextEdit* t = fp->Pic->Texto(1);
  const int largura = t->width();
  QTest::mouseDClick(t->viewport(), Qt::LeftButton);
  EXPECT_NEAR(t->width(), 2 * largura, 1);
  EXPECT_EQ(t->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
  QTest::mouseDClick(t->viewport(), Qt::LeftButton);
  EXPECT_EQ(t->width(), largura);
  EXPECT_EQ(t->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));
}

// Without a hub to take the lesson button's message, nothing could show the
// hidden board again: the box says so and the board ends.
TEST_F(FormTest, TheLessonButtonsHideTheBoardAndWithoutAHubTheBoxSaysSo) {
  for (int i = 0; i < 3; ++i) {
    novoQuadro();
    fins = 0;
    monta();
    caixas.clear();
    aperta(*fp, QStringLiteral("Operacao(%1)").arg(i));
    EXPECT_FALSE(fp->isVisible()) << i;
    ASSERT_EQ(caixas.shown().size(), 1) << i;
    EXPECT_EQ(caixas.shown()[0].prompt, MsgProblemaComunicacao);
    EXPECT_EQ(fins, 1) << i;
  }
  EXPECT_EQ(fp->Operacao[0]->toolTip(), "Próxima Aula");
  EXPECT_EQ(fp->Operacao[1]->toolTip(), "Terminar");
  EXPECT_EQ(fp->Operacao[2]->toolTip(), "Aula Anterior");
}

// A story that arrives while the box of another's set-up is open (no hub for
// its ready message) is set up after it; each set-up tells the hub once.
TEST_F(FormTest, AStoryArrivingWhileTheSetUpsBoxIsOpenComesAfterIt) {
  tavelo::test::RecordingMessageBoxes caixas;
  bool tomada = false;
  caixas.whileOpen(MsgProblemaComunicacao, [&] {
    tomada = core().recebe(MSG_TEXTO_AULA, teste::texto(teste::abc(2, 1, 602)));
    EXPECT_EQ(fp->modelo().aula().CodAula, 601) << "the story being set up is not replaced";
  });
  ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, teste::texto(teste::abc(1, 1, 601))));
  EXPECT_TRUE(tomada);
  EXPECT_EQ(fp->modelo().aula().CodAula, 602);
  EXPECT_EQ(caixas.prompts().count(MsgProblemaComunicacao), 2);
}

// "Deseja todas as páginas?" open: a story and the hub's end wait; "Sim"
// prints the pages of the story that was on the board, then the next story is
// set up, and then the program ends, in that order.
TEST_F(FormTest, ThePrintAllQuestionHoldsAStoryAndTheHubsEnd) {
  monta();
  for (int k = 1; k <= 3; ++k) clicaFigura(k);
  QTest::keyClick(fp->windowHandle(), Qt::Key_B, Qt::ControlModifier);
  ASSERT_NE(fp->previa(), nullptr);
  RecordingPrinter impressora;
  tavelo::test::RecordingMessageBoxes caixas;
  QList<float> ordem;
  core().onEnd = [&] { ordem << -1; };
  caixas.whileOpen(QStringLiteral("Deseja todas as páginas?"), [&] {
    EXPECT_TRUE(core().recebe(MSG_TEXTO_AULA, teste::texto(teste::abc(1, 1, 702))));
    EXPECT_TRUE(core().recebe(MSG_ENCERRA, QString()));
    EXPECT_FALSE(core().Encerrando());
  });
  QTest::mouseClick(fp->previa()->cmdImprTodas, Qt::LeftButton);
  ASSERT_EQ(impressora.prints.size(), 1);
  EXPECT_EQ(impressora.prints[0].pages, 2) << "the three cards of the story on the board";
  EXPECT_TRUE(tavelo::test::waitFor([&] { return core().Encerrando(); }));
  EXPECT_EQ(fp->modelo().aula().CodAula, 702) << "the story came before the end";
  EXPECT_EQ(ordem, QList<float>{-1});
}

// The print dialog of the page in view open: a story waits for it; a print
// that fails leaves the board working, and the story is set up after.
TEST_F(FormTest, AStoryWaitsForThePrintDialogAndAFailedPrintLosesNothing) {
  monta();
  clicaFigura(1);
  escolhe("impr2");
  ASSERT_NE(fp->previa(), nullptr);
  bool tomada = false;
  const PrintHandler anterior = setPrintHandler([&](const PrintJob&, PrintPrompt) {
    tomada = core().recebe(MSG_TEXTO_AULA, teste::texto(teste::abc(1, 1, 802)));
    EXPECT_EQ(fp->modelo().aula().CodAula, 501);
    return PrintOutcome{PrintStatus::Failed, QString()};
  });
  QTest::mouseClick(fp->previa()->Imprimir, Qt::LeftButton);
  setPrintHandler(anterior);
  EXPECT_TRUE(tomada);
  EXPECT_EQ(fp->modelo().aula().CodAula, 802);
  EXPECT_TRUE(fp->isVisible());
  EXPECT_FALSE(core().Encerrando());
}

struct GamesCase {
  QString resposta;
  QString tag;
  QString dica;
  bool visivel;
};
class GamesButton : public FormTest, public ::testing::WithParamInterface<GamesCase> {};

TEST_P(GamesButton, TheHubsReplyFillsTheButtonFromItsFirstLine) {
  core().Monta_Jogos("7#velho.txt;Jogo velho;x");
  core().Monta_Jogos(GetParam().resposta);
  EXPECT_EQ(fp->CmdJogos->property("Tag").toString(), GetParam().tag);
  EXPECT_EQ(fp->CmdJogos->toolTip(), GetParam().dica);
  EXPECT_EQ(fp->CmdJogos->isVisibleTo(fp), GetParam().visivel);
}

INSTANTIATE_TEST_SUITE_P(Jogos, GamesButton,
                         ::testing::Values(GamesCase{"9#jogo.txt;Jogo da casa;Descrição\r\nout.txt;Outro;y",
                                                     "jogo.txt", "Jogo da casa", true},
                                           GamesCase{"", "", "", false},
                                           GamesCase{"9#;sem arquivo;x", "velho.txt", "Jogo velho", true}));

TEST_F(FormTest, TheGamesButtonOpensTheGameFromTheSystemFolderElseFromTheConfiguredOne) {
  const QString sistema = dir.filePath("sistema");
  qputenv("TAVELO_SYSDIR", QFile::encodeName(sistema));
  const QString jogos = dir.filePath("dbz/Jogos");
  const QString doSistema = sistema + "/TAVELO2001/DBZUDUDO/Jogos";
  for (const QString& pasta : {jogos, doSistema}) ASSERT_TRUE(QDir().mkpath(pasta));
  auto cria = [](const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly);
  };
  ASSERT_TRUE(cria(jogos + "/so_aqui.txt"));
  ASSERT_TRUE(cria(jogos + "/nos_dois.txt"));
  ASSERT_TRUE(cria(doSistema + "/nos_dois.txt"));
  QFile cfg(dir.filePath("RUVO_CNF.TXT"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write("DBZUDUDO=" + QFile::encodeName(dir.filePath("dbz")) + "\r\n");
  cfg.close();
  core().LeParametros("/Hook: /cfg:" + cfg.fileName());
  monta();  // the button is pressed on the board a story shows

  RecordingDocumentOpener abertos;
  for (const char* jogo : {"nos_dois.txt", "so_aqui.txt", "falta.txt"}) {
    core().Monta_Jogos(QStringLiteral("9023#%1;Jogo;Como jogar").arg(jogo));
    aperta(*fp, "CmdJogos(0)");
  }
  ASSERT_EQ(abertos.opened.size(), 2);
  EXPECT_TRUE(abertos.opened[0].endsWith("TAVELO2001/DBZUDUDO/Jogos/nos_dois.txt"))
      << abertos.opened[0].toStdString();
  EXPECT_TRUE(abertos.opened[1].endsWith("dbz/Jogos/so_aqui.txt")) << abertos.opened[1].toStdString();
  qunsetenv("TAVELO_SYSDIR");
}

// "Sair" and the close box end the lesson as "Terminar" does: the hub hears
// 2071 and the board hides until the next story; with no hub to hear it (and
// none to show the board again) the board ends.
TEST_F(FormTest, SairAndTheCloseBoxEndTheLesson) {
  monta();
  caixas.clear();
  escolhe("ArqSair");
  EXPECT_FALSE(fp->isVisible());
  EXPECT_EQ(fins, 1);
  EXPECT_TRUE(core().Encerrando());
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt, MsgProblemaComunicacao);

  programa.reset();
  tavelo::test::FakeHub hub(caption::ScriptManager);
  novoQuadro();
  for (const bool janela : {false, true}) {
    SCOPED_TRACE(janela ? "close box" : "Sair");
    monta();
    janela ? void(fp->close()) : escolhe("ArqSair");
    EXPECT_FALSE(fp->isVisible());
    EXPECT_EQ(hub.count(MSG_ENCERRA), janela ? 2 : 1);
    EXPECT_FALSE(core().Encerrando());
  }
  monta();
  EXPECT_TRUE(fp->isVisible()) << "the next story shows the board again";
  EXPECT_EQ(fins, 1);
}

TEST_F(FormTest, CtrlBOpensTheDeckPreviewWhosePagesAreRemovedWithIt) {
  monta();
  clicaFigura(1);
  clicaFigura(2);
  clicaFigura(3);
  QTest::keyClick(fp->windowHandle(), Qt::Key_B, Qt::ControlModifier);
  FImpr* f = fp->previa();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), "Impressão");
  EXPECT_EQ(f->paginas->currentIndex(), 0);
  // Three cards fill two pages.
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(f->paginacao().temPagina(p), p <= 2) << p;
  EXPECT_TRUE(celulaVisivel(1));  // Ctrl+B placed nothing
  const QString pasta = f->pastaPaginas();
  EXPECT_TRUE(QDir(pasta).exists());
  aperta(*f, "cmdProximo");
  EXPECT_EQ(f->paginas->currentIndex(), 1);
  EXPECT_TRUE(f->cmdAnterior->isEnabled());
  aperta(*f, "Fecha");
  EXPECT_TRUE(tavelo::test::waitFor([&] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fp->previa() == nullptr;
  })) << "the preview was not deleted";
  EXPECT_FALSE(QDir(pasta).exists());
}

TEST_F(FormTest, TheStoryPrintOfOneCellHasOnePageAndPagingStaysOnIt) {
  monta();
  clicaFigura(1);
  escolhe("impr2");
  FImpr* f = fp->previa();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->paginacao().temPagina(1));
  EXPECT_FALSE(f->paginacao().temPagina(2));
  aperta(*f, "cmdProximo");
  EXPECT_FALSE(f->cmdProximo->isEnabled());
  EXPECT_EQ(f->paginas->currentIndex(), 0);
}

TEST_F(FormTest, AMissingFigureKeepsItsPlaceWithAnEmptyPicture) {
  core().Monta_Historia(
      teste::texto(historia(1, 1, {{{"naoexiste", "texto", "", ""}, sub("verde", Qt::green)}})));
  ASSERT_EQ(fp->modelo().Fig().size(), 3);
  clicaFigura(1);
  ASSERT_TRUE(celulaVisivel(1));
  EXPECT_TRUE(fp->Pic->FrelG(1)->grab().toImage().pixelColor(10, 10) != QColor(Qt::green));
  clicaFigura(2);
  EXPECT_TRUE(celulaVisivel(2));
}

TEST_F(FormTest, TheLargestLessonTheReaderTakesSetsUpDecodingItsFigureOnce) {
  lesson::Aula a;
  a.Pecas.redim(256, 256);
  const QString arquivo = figura("unica", Qt::red);
  for (int i = 1; i <= 256; ++i) {
    for (int j = 1; j <= 256; ++j) a.Pecas(i, j).Figura = arquivo;
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.CodAula = 9;
  core().Monta_Historia(a.Monta_TextoAula());
  EXPECT_EQ(fp->modelo().Fig().size(), 1 + 65536);
  EXPECT_EQ(fp->Tabela->abas()->count(), 256);
  fp->Tabela->abas()->setCurrentIndex(200);
  fp->grab();
  clicaFigura(200 * 256 + 1);  // the first figure of tab 200
  EXPECT_TRUE(celulaVisivel(1));
  EXPECT_EQ(core().figuras().decodificacoes(), 1);
}

TEST_F(FormTest, PrintingAllPagesPrintsOneDocumentOfAllPagesWithoutADialog) {
  monta();
  for (int k : {1, 2, 3}) clicaFigura(k);
  escolhe("impr2");  // story pages 1 (cells 1, 2) and 2 (cell 3)
  FImpr* f = fp->previa();
  ASSERT_NE(f, nullptr);
  QList<qint64> quando;
  QList<PrintPrompt> modos;
  QList<int> paginas;
  QElapsedTimer relogio;
  relogio.start();
  const PrintHandler anterior = setPrintHandler([&](const PrintJob& job, PrintPrompt modo) {
    quando << relogio.elapsed();
    modos << modo;
    const QString pdf = dir.filePath(QStringLiteral("pagina%1.pdf").arg(quando.size()));
    const PrintOutcome o = printToPdf(job, pdf);
    QFile arquivo(pdf);
    paginas << (arquivo.open(QIODevice::ReadOnly) ? pdfPageCount(arquivo.readAll()) : 0);
    return o;
  });

  caixas.setNextAnswer(vbNo);
  aperta(*f, "cmdImprTodas");
  EXPECT_TRUE(quando.isEmpty());
  ASSERT_EQ(caixas.shown().size(), 2);  // the set-up's box for the missing hub, then the question
  EXPECT_EQ(caixas.shown()[1].prompt, "Deseja todas as páginas?");
  EXPECT_EQ(caixas.shown()[1].style, vbYesNo + vbExclamation);
  EXPECT_EQ(caixas.shown()[1].title, "IMPRESSÃO");

  caixas.setNextAnswer(vbYes);
  aperta(*f, "cmdImprTodas");
  ASSERT_EQ(quando.size(), 1) << "one job, not one per page";
  EXPECT_EQ(modos, (QList<PrintPrompt>{PrintPrompt::WithoutDialog}));
  EXPECT_EQ(paginas, (QList<int>{2}));

  // The page in view, with the dialog.
  aperta(*f, "Imprimir");
  ASSERT_EQ(modos.size(), 2);
  EXPECT_EQ(modos.back(), PrintPrompt::WithDialog);
  setPrintHandler(anterior);

  RecordingPrinter impressora;
  aperta(*f, "cmdProximo");
  aperta(*f, "CmdConfigpag");
  EXPECT_EQ(impressora.pageSetups, 1);
}

TEST(CellSound, PlaysTheSoundFoundInTheMediaFoldersOnceOnTheDeviceOfItsExtension) {
  QTemporaryDir dir{QDir::tempPath() + "/frelXXXXXX"};
  const QString wav = dir.filePath("miau.WAV");
  const QString mp3 = dir.filePath("miau.mp3");
  for (const QString& f : {wav, mp3}) {
    QFile arquivo(f);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  }
  Tavelo_Ruvo cfg(Tavelo_Ruvo::Options::forCalculator());
  DispositivoSomGravador mm;
  SomCelula(cfg, true).Toca_Som(wav);
  EXPECT_EQ(mm.comandos, (QStringList{"Stop", "Close", "Open WaveAudio " + wav, "Play"}));
  mm.comandos.clear();
  SomCelula(cfg, true).Toca_Som(mp3);
  SomCelula(cfg, true).Toca_Som(dir.filePath("falta.wav"));
  SomCelula(cfg, false).Toca_Som(wav);
  EXPECT_TRUE(mm.comandos.isEmpty());
}

}  // namespace
}  // namespace tavelo::stories
