// The main form on the offscreen platform: a book received, its screens and
// footer, paging past the ends, the cells' figures, sounds and buttons, search,
// the start-up items and closing.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

#include "books/forms/page_area.h"
#include "common/transport/mod_kestal.h"
#include "common/util/launcher.h"
#include "common/util/twips.h"
#include "tests/books/forms/form_fixture.h"
#include "tests/support/wait.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::PaginaTeste;
using test::textoLivro;

class FormLivro : public test::FormFixture {};

QColor corDaCelula(const QLabel* pic) {
  const QImage img = pic->pixmap().toImage();
  return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
}

// With "/Hook:" the form is hooked at once but stays hidden until a book arrives. The hub cannot
// be reached, so exactly one box reports the communication problem and the book is still shown.
TEST_F(FormLivro, ABookArrivesOnTopOnItsFirstScreen) {
  F_Livro& f = abre("/Hook:");
  EXPECT_FALSE(f.isVisible()) << "reading mode waits hidden";
  EXPECT_NE(ModKestal::hookedWindow(), 0);
  recebe(textoLivro(9211, "1-1<$>Bichos", "livro", paginasNumeradas(5)));
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(f.windowTitle(), "Vudero - Tavelo");
  EXPECT_EQ(f.Tab->caption(), "Bichos");
  EXPECT_EQ(f.Rodape->text(), "Página: 1 / 5");
  EXPECT_EQ(textosVisiveis(), QStringList{"Página 1"});
  ASSERT_EQ(caixas_.shown().size(), 1) << "no hub: the box once, the book shown";
  EXPECT_EQ(caixas_.shown()[0].prompt, MsgProblemaComunicacao);
  EXPECT_EQ(caixas_.shown()[0].title, TituloGanchos);
}

// Every picture button the reader sees says what it does, also while another
// window is active; the preview's button is no information sign.
TEST_F(FormLivro, EveryPictureButtonHasItsTip) {
  F_Livro& f = abre("/Hook:");
  recebe(textoLivro(9211, "1-1<$>Bichos", "livro", paginasNumeradas(5)));
  EXPECT_TRUE(f.testAttribute(Qt::WA_AlwaysShowToolTips));
  // Gathers the names of shown buttons that have neither text nor tooltip. It searches all
  // children of the form, so running it again after opening the preview also covers the buttons
  // the preview adds.
  const auto semDica = [&] {
    QStringList nomes;
    for (QPushButton* b : f.findChildren<QPushButton*>())
      if (b->isVisibleTo(&f) && b->text().isEmpty() && b->toolTip().isEmpty()) nomes << b->objectName();
    return nomes;
  };
  EXPECT_EQ(semDica(), QStringList());
  EXPECT_EQ(f.Vizualiza->toolTip(), "Visualizar a Impressão");
  // Both icons are drawn at 24 pixels, and the preview's icon is converted to the reference's
  // format, so the inequality compares pixels and not pixel formats.
  const QImage info = f.style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24).toImage();
  EXPECT_NE(f.Vizualiza->icon().pixmap(24).toImage().convertToFormat(info.format()), info);
  clica("Vizualiza");
  EXPECT_EQ(semDica(), QStringList()) << "the preview's buttons too";
}

TEST_F(FormLivro, OnePagePerScreenPagesToTheEndThenAsksTheHub) {
  F_Livro& f = abre("/Hook:");
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(5)));
  // With "1-1" each screen holds one page, so four clicks go from page 1 to page 5. The fifth
  // click goes past the end.
  for (int i = 0; i < 4; ++i) clica("BFrente");
  EXPECT_EQ(textosVisiveis(), QStringList{"Página 5"});
  EXPECT_EQ(f.Rodape->text(), "Página: 5 / 5");
  caixas_.clear();
  clica("BFrente");
  EXPECT_FALSE(f.isVisible()) << "past the end: hidden, 2069 for the hub";
  EXPECT_EQ(caixas_.shown().size(), 1) << "the hub was looked for";

  // The trailing "CMDEXEC" marks the book as a lesson on its own. Paging back from the first
  // screen then only hides the form, with no box, and the next book without the marker clears the
  // flag.
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(5)) + "CMDEXEC");
  EXPECT_TRUE(estado().Aula_Avulsa);
  caixas_.clear();
  clica("CmdPrimeiro");
  clica("BAtras");
  EXPECT_FALSE(f.isVisible()) << "a lesson on its own is only hidden";
  EXPECT_TRUE(caixas_.shown().isEmpty());
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(5)));
  EXPECT_FALSE(estado().Aula_Avulsa);
}

// Without a hook, clicks past the last screen leave the last page showing and raise no box.
TEST_F(FormLivro, WithoutAHookPagingPastTheEndDoesNothing) {
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(2)));
  caixas_.clear();
  clica("BFrente");
  clica("BFrente");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(textosVisiveis(), QStringList{"Página 2"});
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(FormLivro, TwoColumnsShowPairsAndHideTheLastEmptyCell) {
  F_Livro& f = abre();
  // "1-2" gives two cells per screen, so five pages make three screens: 1–2, 3–4 and 5. After one
  // click Atual is 3, the first page of the second screen. On the last screen the unused second
  // cell is hidden.
  recebe(textoLivro(1, "1-2<$>T", "", paginasNumeradas(5)));
  EXPECT_EQ(f.Rodape->text(), "Página: 1 / 3");
  EXPECT_EQ(textosVisiveis(), (QStringList{"Página 1", "Página 2"}));
  clica("BFrente");
  EXPECT_EQ(estado().Atual, 3);
  clica("BFrente");
  EXPECT_EQ(textosVisiveis(), QStringList{"Página 5"});
  EXPECT_TRUE(f.Pic[1]->isHidden());
  EXPECT_EQ(f.Rodape->text(), "Página: 3 / 3");
  clica("BAtras");
  EXPECT_EQ(textosVisiveis(), (QStringList{"Página 3", "Página 4"}));
}

TEST_F(FormLivro, TheLastScreenIsReachedWhateverTheRemainder) {
  F_Livro& f = abre();
  // "2-5" gives ten cells per screen. One page still makes one screen. Twenty-one pages make three
  // screens, so CmdUltimo sets Atual to 21, and page 21 is alone on the last screen.
  recebe(textoLivro(1, "2-5<$>T", "", paginasNumeradas(1)));
  EXPECT_EQ(f.Rodape->text(), "Página: 1 / 1");
  recebe(textoLivro(2, "2-5<$>T", "", paginasNumeradas(21)));
  clica("CmdUltimo");
  EXPECT_EQ(estado().Atual, 21);
  EXPECT_EQ(f.Rodape->text(), "Página: 3 / 3");
  EXPECT_EQ(textosVisiveis(), QStringList{"Página 21"});
}

TEST_F(FormLivro, TheFooterAsksForAScreen) {
  abre();
  recebe(textoLivro(1, "2-1<$>T", "", paginasNumeradas(6)));
  // The input box takes answers in this order. "2" with two cells per screen shows pages 3 and 4.
  // The answers "0" and "texto" then leave Atual at 3. Each question is recorded as title, colon,
  // prompt.
  respostas_ = {"2", "0", "texto"};
  clica("Rodape");
  EXPECT_EQ(perguntas_.value(0), "Pagina: Número da Página: ");
  EXPECT_EQ(textosVisiveis(), (QStringList{"Página 3", "Página 4"}));
  clica("Rodape");
  clica("Rodape");
  EXPECT_EQ(estado().Atual, 3);
}

TEST_F(FormLivro, CellFiguresComeFromTheMediaTheDefaultOrTheScript) {
  F_Livro& f = abre();
  // The first page names a known figure and the second an unknown one. The third has two figures
  // on separate lines and a script, and its Tag keeps the figure list exactly as given.
  recebe(textoLivro(1, "1-3<$>T", "",
                    {PaginaTeste{"a", "gato", "", ""}, PaginaTeste{"b", "naoexiste", "", ""},
                     PaginaTeste{"c", "gato\r\ncao", "", "(estrela)gato-cao"}}));
  EXPECT_EQ(corDaCelula(f.Pic[0]), QColor(Qt::red));
  EXPECT_EQ(corDaCelula(f.Pic[1]), QColor(Qt::gray)) << "a figure found nowhere shows the default";
  EXPECT_EQ(corDaCelula(f.Pic[2]), QColor(Qt::green)) << "an animated page shows its script's first figure";
  EXPECT_EQ(f.Pic[2]->property("Tag").toString(), "gato\r\ncao");
}

// A figure named by its whole path, in folders whose names hold "-" (a home
// folder "ana-paula"), is that file: the cell shows it, not the default.
TEST_F(FormLivro, AFigureGivenByItsPathIsFoundWhateverItsFoldersAreCalled) {
  // The path has folders whose names contain a hyphen. N_Fig returns such a path unchanged when
  // the file exists and an empty string when it does not.
  const QString arquivo = test::comPasta(dir_.filePath("ana-paula/tavelo-2/fig/sol.gif"));
  ASSERT_TRUE(demo::gravaGif(test::figuraDeCor(Qt::blue), arquivo));
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"a", arquivo, "", ""}}));
  EXPECT_EQ(corDaCelula(f.Pic[0]), QColor(Qt::blue));
  EXPECT_EQ(estado().cfg.N_Fig(arquivo), arquivo);
  EXPECT_EQ(estado().cfg.N_Fig(dir_.filePath("ana-paula/tavelo-2/fig/lua.gif")), QString()) << "no such file";
}

// A cell shows its figure with the figure's own proportions: a round sun in a
// cell of another shape stays round, whichever layout the book has.
TEST_F(FormLivro, AFigureKeepsItsProportionsOnScreen) {
  // A 200 by 100 image with a centred red circle of radius 45. If the figure were stretched to fit
  // a differently shaped cell, the red area's bounding box would stop being square.
  QImage sol(200, 100, QImage::Format_RGB32);
  sol.fill(Qt::white);
  {
    QPainter p(&sol);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawEllipse(QPoint(100, 50), 45, 45);
  }
  const QString arquivo = test::comPasta(demo::caminhoFigura(dir_.filePath("mm"), "sol"));
  ASSERT_TRUE(demo::gravaGif(sol, arquivo));
  F_Livro& f = abre();
  // Two layouts times three activities give six cases. The activity is also passed to textoLivro,
  // and the book number grows with it, so each activity under one header is received as a
  // different book.
  for (const char* cabecalho : {"1-1<$>T", "2-3<$>T"}) {
    for (const int atividade : {1, 2, 3}) {
      SCOPED_TRACE(std::string(cabecalho) + " activity " + std::to_string(atividade));
      recebe(textoLivro(atividade * 10 + int(QString(cabecalho).size()), cabecalho, "",
                        {PaginaTeste{"a", "sol", "", ""}}, atividade));
      // Grabs the cell as drawn on screen, then grows a rectangle around every strongly red pixel
      // to measure the circle's extent after scaling.
      const QImage tela = f.Pic[0]->grab().toImage();
      QRect vermelho;
      for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
          if (const QColor c = tela.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
            vermelho |= QRect(x, y, 1, 1);
      // For example, a box 120 wide and 118 high differs by 2, which is within max(2, 120 / 40) =
      // 3.
      ASSERT_FALSE(vermelho.isEmpty());
      // A pixel or two of the edge's smoothing, and no more.
      EXPECT_LE(std::abs(vermelho.width() - vermelho.height()), std::max(2, vermelho.width() / 40))
          << vermelho.width() << " x " << vermelho.height() << " in a cell of " << f.Pic[0]->width() << " x "
          << f.Pic[0]->height();
    }
  }
}

// The first form has no "/MT:" and is in reading mode. The second uses "/MT:" and activity 3 for
// authoring, where the sound buttons behave differently.
TEST_F(FormLivro, SoundButtonsShowAndPlayByMode) {
  F_Livro& leitura = abre();
  recebe(
      textoLivro(1, "1-2<$>T", "", {PaginaTeste{"a", "", "miau", ""}, PaginaTeste{"b", "", "", "gato-cao"}}));
  EXPECT_FALSE(leitura.Som[0]->isHidden());
  EXPECT_TRUE(leitura.Som[1]->isHidden()) << "reading mode: no sound, no button";
  EXPECT_TRUE(leitura.CmdAnima[0]->isHidden());
  EXPECT_FALSE(leitura.CmdAnima[1]->isHidden());
  som_.comandos.clear();
  // In reading mode a right click also plays. The device receives stop, close, open and play in
  // that order, and the open names a wave file.
  clica(leitura.Som[0], Qt::RightButton);
  ASSERT_EQ(som_.comandos.size(), 4) << "reading mode plays with any button";
  EXPECT_EQ(som_.comandos[0], "Stop");
  EXPECT_EQ(som_.comandos[1], "Close");
  EXPECT_TRUE(som_.comandos[2].startsWith("Open WaveAudio ")) << som_.comandos[2].toStdString();
  EXPECT_EQ(som_.comandos[3], "Play");

  F_Livro& montagem = abre("/MT:");
  recebe(textoLivro(1, "1-2<$>T", "", {PaginaTeste{"a", "", "miau", ""}, PaginaTeste{"b", "", "", ""}}, 3));
  EXPECT_FALSE(montagem.Som[1]->isHidden());
  // In authoring both sound buttons are shown, and their colours tell a page with a sound from one
  // without.
  EXPECT_TRUE(montagem.Som[0]->styleSheet().contains("#1eb4fa"));
  EXPECT_TRUE(montagem.Som[1]->styleSheet().contains("#ffffc0"));
  som_.comandos.clear();
  clica(montagem.Som[0], Qt::RightButton);
  EXPECT_TRUE(som_.comandos.isEmpty()) << "authoring: the right button opens the sound menu";
  clica(montagem.Som[1], Qt::LeftButton);
  EXPECT_TRUE(som_.comandos.isEmpty()) << "no sound on the page";
  // abre turns sound output on. Turning it off here means even the left button on a page with a
  // sound sends nothing.
  estado().Placa_Som = false;
  clica(montagem.Som[0], Qt::LeftButton);
  EXPECT_TRUE(som_.comandos.isEmpty()) << "no sound output";
}

TEST_F(FormLivro, ASoundFileInSmallLettersPlays) {
  // The sound is stored in a lower-case "l" folder, and playing it by its bare name still reaches
  // the device.
  ASSERT_TRUE(demo::gravaTom(dir_.filePath("mm/Som/l/latido.wav"), 300, 30));
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"a", "", "latido", ""}}));
  f.Toca_Som("latido");
  EXPECT_TRUE(som_.comandos.contains("Play"));
  som_.comandos.clear();
  // The folder "mm.d" has a dot but the file's real extension is ".txt". The dot in the folder is
  // not taken as the extension, so no sound is played.
  f.Toca_Som(dir_.filePath("mm.d/som.txt"));
  EXPECT_TRUE(som_.comandos.isEmpty()) << "a dot in a folder is no extension";
}

TEST_F(FormLivro, SearchShowsEachHitSelected) {
  F_Livro& f = abre();
  recebe(textoLivro(1, "2-2<$>T", "", paginasNumeradas(9)));
  caixas_.clear();
  // The search word is lower-case and matches "Página 6", so case does not matter. With "2-2",
  // four pages fit a screen, so page 6 is on the screen starting at page 5 (Atual 5), in the
  // second cell. Answering vbNo stops the search after this hit.
  respostas_ = {"página 6"};
  caixas_.setNextAnswer(vbNo);
  clica(f.CmdPesquisa[0]);
  EXPECT_EQ(estado().Atual, 5);
  EXPECT_EQ(f.Txt[1]->textCursor().selectedText(), "Página 6");
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, "Localizar Próxima Palavra ?");

  caixas_.clear();
  // A word found nowhere shows one box and leaves the current screen where it was.
  respostas_ = {"ausente"};
  clica(f.CmdPesquisa[1]);
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, "Não encontrei a palavra");
  EXPECT_EQ(estado().Atual, 5) << "the screen shown does not change";

  caixas_.clear();
  // No answers are left, so the input box returns an empty string and the search ends silently.
  clica(f.CmdPesquisa[0]);
  EXPECT_TRUE(caixas_.shown().isEmpty()) << "no word: nothing";
}

TEST_F(FormLivro, ASelectionSkipsTheLineEndsOfTheStoredText) {
  F_Livro& f = abre();
  // The stored text marks its line breaks with <ENTER>. The selection lands exactly on "casa", so
  // the offsets into the shown text do not count those markers.
  recebe(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"um<ENTER>dois<ENTER>casa"}}));
  respostas_ = {"casa"};
  caixas_.setNextAnswer(vbNo);
  clica(f.CmdPesquisa[0]);
  EXPECT_EQ(f.Txt[0]->textCursor().selectedText(), "casa");
}

TEST_F(FormLivro, TheGridIsLaidOutInTwips) {
  F_Livro& f = abre();
  // Expected positions are given in twips. A "2-2" book with activity 1 has four cells on a single
  // screen. A "3-3" book rebuilds the grid to nine cells, and a "1-1" book with activity 2 to one
  // cell with other twip sizes, some of them fractional.
  recebe(textoLivro(1, "2-2<$>T", "", paginasNumeradas(4), 1));
  ASSERT_EQ(f.Pic.size(), 4);
  EXPECT_EQ(f.Pic[2]->geometry(), twipsRect(5422, 600, 4609, 2141)) << "right page, top";
  EXPECT_EQ(f.Txt[1]->geometry(), twipsRect(264, 5830, 4609, 765)) << "left page, bottom";
  EXPECT_EQ(f.Rodape->text(), "Página: 1 / 1");
  recebe(textoLivro(2, "3-3<$>T", "", paginasNumeradas(4), 1));
  EXPECT_EQ(f.Pic.size(), 9);
  recebe(textoLivro(3, "1-1<$>T", "", paginasNumeradas(4), 2));
  EXPECT_EQ(f.Pic.size(), 1);
  EXPECT_EQ(f.Pic[0]->geometry(), twipsRect(329, 600, 4597.83, 3397.5));
}

// The same text, with the same book number, arriving while the form is minimized only restores the
// window: the page stays at 2 and no box appears. Arriving again while not minimized rereads the
// book from page 1 and sends to the hub once more.
TEST_F(FormLivro, TheSameBookMinimizedIsOnlyRestored) {
  F_Livro& f = abre("/Hook:");
  const QString livro = textoLivro(44, "1-1<$>T", "", paginasNumeradas(3));
  recebe(livro);
  clica("BFrente");
  f.showMinimized();
  caixas_.clear();
  recebe(livro);
  EXPECT_FALSE(f.isMinimized());
  EXPECT_EQ(estado().Atual, 2) << "nothing read";
  EXPECT_TRUE(caixas_.shown().isEmpty()) << "nothing sent";
  recebe(livro);
  EXPECT_EQ(estado().Atual, 1) << "not minimized: read again";
  EXPECT_EQ(caixas_.shown().size(), 1);
}

TEST_F(FormLivro, ARefusedTextOpensOneEmptyPage) {
  abre();
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(3)));
  caixas_.clear();
  // A text the book parser cannot read leaves a book of one empty page instead of the previous
  // book.
  recebe("(x,y)lixo<VAA>(z)");
  EXPECT_EQ(estado().livro.NPaginas(), 1);
  EXPECT_EQ(textosVisiveis(), QStringList{""});
  EXPECT_EQ(caixas_.shown().size(), 1) << "the hub still hears the viewer is ready";
}

TEST_F(FormLivro, TheGamesReplyFillsUpToThreeButtons) {
  F_Livro& f = abre();
  // The reply starts with a number and "#", then has lines separated by CR LF, each made of file,
  // tooltip and a third field. The file goes to the button's Tag and the tooltip to its tip.
  core().TrataWM_COPYDATA(1, MSG_DADOS_JOGO, "12#a.txt;Corrida;x\r\nb.txt;Pulo;y\r\nc.txt;Salto;z");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.CmdJogos[i]->isHidden()) << i;
  EXPECT_EQ(f.CmdJogos[1]->property("Tag").toString(), "b.txt");
  EXPECT_EQ(f.CmdJogos[1]->toolTip(), "Pulo");
  // A shorter reply rewrites only the first buttons. An empty reply hides the first button and
  // leaves the others as they were.
  core().TrataWM_COPYDATA(1, MSG_DADOS_JOGO, "12#d.txt;Dança;x");
  EXPECT_EQ(f.CmdJogos[0]->property("Tag").toString(), "d.txt");
  EXPECT_EQ(f.CmdJogos[2]->property("Tag").toString(), "c.txt") << "later buttons keep their games";
  core().TrataWM_COPYDATA(1, MSG_DADOS_JOGO, "");
  EXPECT_TRUE(f.CmdJogos[0]->isHidden());
  EXPECT_FALSE(f.CmdJogos[1]->isHidden());
}

TEST_F(FormLivro, AGamesButtonOpensItsFileFromTheGamesFolderOnly) {
  // Makes a games folder holding one file, plus a file just outside it. The recording opener
  // captures the paths instead of opening them.
  QDir().mkpath(dir_.filePath("Zududo/Jogos"));
  QFile jogo(dir_.filePath("Zududo/Jogos/jogo.txt"));
  ASSERT_TRUE(jogo.open(QIODevice::WriteOnly));
  jogo.close();
  QFile fora(dir_.filePath("Zududo/segredo.txt"));
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  fora.close();
  RecordingDocumentOpener documentos;
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(1)));
  ASSERT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  // The first entry climbs out of the games folder and the second names a file that does not
  // exist; neither may be opened. Only the third opens, and the form then drops its stay-on-top
  // flag.
  core().TrataWM_COPYDATA(1, MSG_DADOS_JOGO,
                          "9021#../segredo.txt;Fora;x\r\nfalta.txt;Falta;y\r\njogo.txt;Corrida;z");
  clica(f.CmdJogos[0]);
  clica(f.CmdJogos[1]);
  EXPECT_TRUE(documentos.opened.isEmpty()) << "no path outside the folder, no missing file";
  clica(f.CmdJogos[2]);
  EXPECT_EQ(documentos.opened, QStringList{dir_.filePath("Zududo/Jogos/jogo.txt")});
  EXPECT_FALSE(f.windowFlags() & Qt::WindowStaysOnTopHint) << "the game's document shows above the viewer";
}

TEST_F(FormLivro, HookAndAuthoringFollowTheItemsOrder) {
  // The order of items decides the outcome. With the hook first, the window is hooked and
  // authoring shows the form at once. Resetting the program releases the hook. With authoring
  // first, the hook is only noted in Com_Gancho.
  F_Livro& antes = abre("/Hook: /MT:");
  EXPECT_NE(ModKestal::hookedWindow(), 0);
  EXPECT_TRUE(antes.isVisible()) << "authoring shows at once";
  EXPECT_FALSE(antes.FrmMontagem->isHidden());
  EXPECT_FALSE(antes.CmdLumbra->isHidden());
  f_.reset();
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  abre("/MT: /Hook:");
  EXPECT_EQ(ModKestal::hookedWindow(), 0) << "the window was made before the hook item";
  EXPECT_TRUE(estado().Com_Gancho);
}

// When hooked, closing ends the lesson and tells the hub once, but the program keeps running. In
// authoring, closing ends the program, which the fixture counts in encerrado_.
TEST_F(FormLivro, ClosingByTheUser) {
  F_Livro& f = abre("/Hook:");
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(2)));
  caixas_.clear();
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(encerrado_, 0) << "hooked: the lesson ends (2071), the program stays";
  EXPECT_EQ(caixas_.shown().size(), 1);

  F_Livro& montagem = abre("/MT:");
  montagem.close();
  EXPECT_EQ(encerrado_, 1) << "authoring: the program ends";
}

// The hub's end message closes the open preview, releases the hook and ends the program once.
TEST_F(FormLivro, TheHubsEndClosesAnOpenPreviewAndEndsTheProgram) {
  F_Livro& f = abre("/Hook:");
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(2)));
  clica("Vizualiza");
  ASSERT_TRUE(f.previewAberto());
  core().TrataWM_COPYDATA(1, MSG_ENCERRA, QString());
  EXPECT_FALSE(f.previewAberto());
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  EXPECT_EQ(encerrado_, 1);
}

TEST_F(FormLivro, TheAnimationButtonPlaysAndAPageChangeStopsIt) {
  F_Livro& f = abre();
  // The script plays on a 50 ms step. waitFor polls for up to 5000 ms until the cell shows blue,
  // which happens only once the play has moved past the page's own figure.
  recebe(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"a", "", "miau", "gato-cao(0.05)"}, PaginaTeste{"b"}}));
  clica(f.CmdAnima[0]);
  EXPECT_TRUE(som_.comandos.contains("Play")) << "the page's sound starts first";
  ASSERT_TRUE(tavelo::test::waitFor([&] { return corDaCelula(f.Pic[0]) == QColor(Qt::blue); }, 5000));

  // The second click stops the play before the page changes. Otherwise a running play could still
  // draw over the next page's cell.
  clica(f.CmdAnima[0]);
  clica("BFrente");
  QTest::qWait(200);  // four of the play's 50 ms steps: a play left running would show within them
  EXPECT_EQ(textosVisiveis(), QStringList{"b"});
  EXPECT_FALSE(corDaCelula(f.Pic[0]).isValid()) << "the stopped play shows nothing on the next page";
}

// The first page's script moves a figure on its own widget. Once that widget is visible inside the
// tab, a page change must hide it, while the second page's cell shows its own blue figure.
TEST_F(FormLivro, AMovingFigureLeavesWithItsScreen) {
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "",
                    {PaginaTeste{"a", "gato", "", "estrela&50/50(30)"}, PaginaTeste{"b", "cao"}}));
  clica(f.CmdAnima[0]);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return f.ImgAnim->isVisibleTo(f.Tab); }, 5000));
  clica("BFrente");
  EXPECT_FALSE(f.ImgAnim->isVisibleTo(f.Tab)) << "the stopped play's figure stays with its page";
  EXPECT_EQ(corDaCelula(f.Pic[0]), QColor(Qt::blue));
}

}  // namespace
}  // namespace tavelo::books
