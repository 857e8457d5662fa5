// Authoring on the main form (typing, the grid and activity controls, sorting,
// erasing, the picker's menus, sending back) and the print preview.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

#include "books/core/page_edits.h"
#include "books/forms/page_area.h"
#include "common/transport/hub.h"
#include "common/ui/page_viewer.h"
#include "common/util/launcher.h"
#include "common/util/picker_answer.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "demo/midia.h"
#include "support/fake_hub.h"
#include "support/fotos.h"
#include "tests/books/forms/form_fixture.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::PaginaTeste;
using test::textoLivro;

class Montagem : public test::FormFixture {
 protected:
  // Opens the form in authoring ("/MT:") and loads the book, then clears the message-box record,
  // so a test sees only the boxes its own steps raise.
  F_Livro& autor(const QString& livro) {
    F_Livro& f = abre("/MT:");
    recebe(livro);
    caixas_.clear();
    return f;
  }
};

// Each page's text in page order, to compare a whole book against a list.
QStringList textos(const Book& l) {
  QStringList t;
  for (const PaginaLivro& p : l.Paginas) t << p.Texto;
  return t;
}

TEST_F(Montagem, TypingInACellChangesItsPage) {
  // A 2x2 book of eight pages: BFrente shows the second screen, pages 5 to 8, so the third cell
  // Txt[2] is page 7, and its "\n" is kept as "\r\n".
  F_Livro& f = autor(textoLivro(1, "2-2<$>T", "", paginasNumeradas(8), 1));
  clica("BFrente");
  ASSERT_EQ(estado().Atual, 5);
  f.Txt[2]->setPlainText("novo\nfim");
  EXPECT_EQ(estado().livro.page(7).Texto, "novo\r\nfim");
  EXPECT_EQ(estado().livro.page(5).Texto, "Página 5") << "showing a page is no typing";
}

// Authoring started empty, without a lesson editor behind it: what the author
// types into the page's text is the page's text, and goes with the book.
TEST_F(Montagem, TypingIntoTheFirstCellOfAnEmptyBookIsKept) {
  // An empty book with no lesson editor present: the editor only appears after the typing, and the
  // send still carries the typed text and clears the pending edits.
  F_Livro& f = abre("/MT:");
  ASSERT_TRUE(f.isVisible());
  QTest::mouseClick(f.Txt[0]->viewport(), Qt::LeftButton);
  QTest::keyClicks(f.Txt[0], "Era uma vez");
  QTest::keyClick(f.Txt[0], Qt::Key_Return);
  QTest::keyClicks(f.Txt[0], "um sol");
  EXPECT_EQ(estado().livro.page(1).Texto, "Era uma vez\r\num sol");
  EXPECT_TRUE(core().edicoesPendentes());
  tavelo::test::FakeHub editor(caption::LessonEditor);
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  ASSERT_EQ(editor.count(MSG_GRAVA_AULA), 1);
  EXPECT_TRUE(editor.texts(MSG_GRAVA_AULA)[0].contains("Era uma vez\r\num sol"));
  EXPECT_FALSE(core().edicoesPendentes()) << "the editor took them";
}

// Leaving authoring ("Sair" or the window's close box) with edits the editor
// has not taken asks "Confirma a Gravação da Aula": "Cancelar" stays, "Não"
// leaves them, "Sim" leaves once the editor took the book and stays when it
// could not; without edits it leaves at once.
TEST_F(Montagem, LeavingWithEditsNotSentAsksFirst) {
  // Each case: whether the author types, whether leaving is through the window's close box or the
  // Sair button, whether a lesson editor is present, the answer to the confirmation, and then
  // whether the form ends and how many books are sent.
  const struct {
    const char* nome;
    bool edita, pelaJanela, comEditor;
    int resposta;
    bool sai;
    int enviados;
  } casos[] = {
      {"no edits", false, false, false, vbCancel, true, 0},
      {"cancel", true, false, true, vbCancel, false, 0},
      {"no", true, false, true, vbNo, true, 0},
      {"yes", true, false, true, vbYes, true, 1},
      {"yes without the editor", true, false, false, vbYes, false, 0},
      {"close box, cancel", true, true, true, vbCancel, false, 0},
      {"close box, yes", true, true, true, vbYes, true, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::unique_ptr<tavelo::test::FakeHub> editor;
    if (c.comEditor) editor = std::make_unique<tavelo::test::FakeHub>(caption::LessonEditor);
    // encerrado_ counts the ends of the program and is reset per case, since every case opens a
    // new authoring form in the same fixture.
    encerrado_ = 0;
    F_Livro& f = autor(textoLivro(9212, "1-1<$>Livro", "", paginasNumeradas(2), 2));
    if (c.edita) {
      f.Txt[0]->moveCursor(QTextCursor::End);
      QTest::keyClicks(f.Txt[0], " e mais");
    }
    caixas_.setNextAnswer(c.resposta);
    if (c.pelaJanela)
      f.close();
    else
      QTest::mouseClick(f.CmdSair, Qt::LeftButton);
    // The program's end closes its windows (the application's quit does): nothing is asked again.
    if (c.sai && f.isVisible()) f.close();
    EXPECT_EQ(encerrado_, c.sai ? 1 : 0);
    // The first box, if any, must be the confirmation, and it must be asked only once.
    EXPECT_EQ(caixas_.shown().isEmpty() ? QString() : caixas_.shown()[0].prompt,
              c.edita ? QStringLiteral("Confirma a Gravação da Aula") : QString());
    EXPECT_EQ(caixas_.prompts().count(QStringLiteral("Confirma a Gravação da Aula")), c.edita ? 1 : 0);
    if (editor) {
      EXPECT_EQ(editor->count(MSG_GRAVA_AULA), c.enviados);
    }
    // A form that stays keeps the typed text in the book.
    if (!c.sai) {
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(estado().livro.page(1).Texto, "Página 1 e mais");
    }
  }
}

TEST_F(Montagem, SortingKeepsTypedTextsAndShowsTheSortedBook) {
  // Sorting ignores case ("abelha" before "Casa"), takes in the text typed into the cell before it
  // sorts, and then shows the sorted book's first page. The OK answer confirms it; Cancel leaves
  // the book unsorted.
  F_Livro& f =
      autor(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"Bola"}, PaginaTeste{"abelha"}, PaginaTeste{"Casa"}}));
  f.Txt[0]->setPlainText("Zebra\nlistrada");
  caixas_.setNextAnswer(vbOK);
  clica("CmdOrdena");
  EXPECT_EQ(textos(estado().livro), (QStringList{"abelha", "Casa", "Zebra\r\nlistrada"}));
  EXPECT_EQ(textosVisiveis(), QStringList{"abelha"});
  caixas_.setNextAnswer(vbCancel);
  f.Txt[0]->setPlainText("zzz");
  clica("CmdOrdena");
  EXPECT_EQ(estado().livro.page(1).Texto, "zzz") << "cancelled: nothing sorted";
}

TEST_F(Montagem, SortingKeepsTheActivityAndModeChosenSinceTheBookWasRead) {
  // VMD holds the activity and VSMD the mode: both survive sorting, in the controls and as the
  // book's Modo and SubModo strings, and saving puts them into the lesson's first Modos entry.
  F_Livro& f = autor(textoLivro(1, "1-1<$>T", "", {PaginaTeste{"Bola"}, PaginaTeste{"abelha"}}, 2, 1));
  f.VMD->setValue(1);
  f.VSMD->setValue(4);
  caixas_.setNextAnswer(vbOK);
  clica("CmdOrdena");
  EXPECT_EQ(textos(estado().livro), (QStringList{"abelha", "Bola"}));
  EXPECT_EQ(f.VMD->value(), 1);
  EXPECT_EQ(f.VSMD->value(), 4);
  EXPECT_EQ(estado().livro.Modo, "1");
  EXPECT_EQ(estado().livro.SubModo, "4");
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  EXPECT_EQ(estado().aula.Modos(1).CodAtividade, 1);
  EXPECT_EQ(estado().aula.Modos(1).CodModo, 4);
}

// The empty book an author starts from is laid out one page per screen, which
// hides the lines and columns controls; a two-page book shows them again.
TEST_F(Montagem, TheLinesAndColumnsControlsFollowTheBookBeingEdited) {
  F_Livro& f = abre("/MT:");
  // Whether each of the six line and column controls is shown, in a fixed order.
  auto grade = [&f] {
    QList<bool> shown;
    for (QWidget* w : std::initializer_list<QWidget*>{f.TL, f.TC, f.VL, f.VC, f.RL, f.RC})
      shown << !w->isHidden();
    return shown;
  };
  const QList<bool> todos(6, true), nenhum(6, false);
  EXPECT_EQ(grade(), nenhum);
  recebe(textoLivro(1, "2-2<$>T", "", paginasNumeradas(8), 1));
  EXPECT_EQ(grade(), todos);
  // Three columns of two lines make six cells.
  f.VC->setValue(3);
  EXPECT_EQ(f.Pic.size(), 6);
  // Activity 2 hides the controls and activity 1 shows them again.
  f.VMD->setValue(2);
  EXPECT_EQ(grade(), nenhum);
  f.VMD->setValue(1);
  EXPECT_EQ(grade(), todos);
  // The edits go to the lesson editor; a book that came before that would wait.
  tavelo::test::FakeHub editor(caption::LessonEditor);
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  ASSERT_EQ(editor.count(MSG_GRAVA_AULA), 1);
  // After activity 2 and back to 1, the lesson's piece still starts with "1-1<$>": the single cell
  // activity 2 set is kept.
  EXPECT_TRUE(estado().aula.Pecas(1, 1).Texto.startsWith("1-1<$>")) << "activity 2 made it one cell";
  // The next book received, laid out 1-1, hides them again.
  recebe(textoLivro(2, "1-1<$>T", "", paginasNumeradas(2), 2));
  EXPECT_EQ(grade(), nenhum);
}

// The defaults run under the hourglass and leave the pointer as it was; the
// mode bar sits at the frame's top.
TEST_F(Montagem, StartValuesLeaveThePointerAsItWasAndTheModeBarSitsAtTheTop) {
  // The pointer is set before the form opens; once it is open the same pointer is still on top,
  // and one restore leaves no override, so opening left no cursor of its own behind.
  QApplication::setOverrideCursor(Qt::PointingHandCursor);
  F_Livro& f = abre("/MT:");
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(estado().Atual, 1);
  EXPECT_EQ(estado().PagTela, 1);
  EXPECT_TRUE(estado().Montado) << "shown at once in authoring";
  // Positions are converted by pixels(): the mode bar VSMD at 30, the activity bar VMD at 450.
  EXPECT_EQ(f.VSMD->y(), pixels(30));
  EXPECT_EQ(f.VMD->y(), pixels(450));
}

TEST_F(Montagem, ActivityTwoIsOneCellAndTheGridFollowsItsControls) {
  // Activity 2 forces one line and one column, disables VL and leaves one cell; activity 3 enables
  // VL again but keeps the single line until the author changes it.
  F_Livro& f = autor(textoLivro(1, "2-2<$>T", "", paginasNumeradas(6), 1));
  f.VC->setValue(3);
  EXPECT_EQ(estado().livro.Colunas, 3);
  EXPECT_EQ(f.Pic.size(), 6);
  EXPECT_EQ(f.TC->text(), "3");
  f.VMD->setValue(2);
  EXPECT_EQ(estado().livro.Modo, "2");
  EXPECT_EQ(estado().livro.Linhas, 1);
  EXPECT_EQ(estado().livro.Colunas, 1);
  EXPECT_FALSE(f.VL->isEnabled());
  EXPECT_EQ(f.Pic.size(), 1);
  f.VMD->setValue(3);
  EXPECT_TRUE(f.VL->isEnabled());
  EXPECT_EQ(estado().livro.Linhas, 1) << "one cell until changed";
  f.VSMD->setValue(4);
  EXPECT_EQ(f.TSMD->text(), "4");
}

// Changing columns on screen 3 of a 1x1 book goes back to page 1; six pages in two cells a screen
// make the footer "1 / 3".
TEST_F(Montagem, ChangingColumnsOnALaterScreenStartsFromTheFirst) {
  F_Livro& f = autor(textoLivro(1, "1-1<$>T", "", paginasNumeradas(6), 1));
  clica("BFrente");
  clica("BFrente");
  ASSERT_EQ(estado().PagTela, 3);
  f.VC->setValue(2);
  EXPECT_EQ(estado().Atual, 1);
  EXPECT_EQ(textosVisiveis(), (QStringList{"Página 1", "Página 2"}));
  EXPECT_EQ(f.Rodape->text(), "Página: 1 / 3");
}

TEST_F(Montagem, EraseAndSendGoesBackAsOneEmptyPage) {
  // Erasing leaves one page and one cell. No editor hub exists here, so after the confirmation a
  // second box says the editor is not open; the text a send would carry starts with the activity
  // pair, the book id and separators.
  F_Livro& f = autor(textoLivro(9212, "2-1<$>Livro", "livro", paginasNumeradas(4), 1));
  clica("Apaga");
  EXPECT_EQ(estado().livro.NPaginas(), 1);
  EXPECT_EQ(f.Pic.size(), 1);
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_EQ(caixas_.shown()[0].prompt, "Confirma a Gravação da Aula");
  EXPECT_EQ(caixas_.shown()[1].prompt, "O Editor de Aulas não está aberto: o livro não foi enviado.")
      << "no editor window: the author is told";
  EXPECT_TRUE(core().textoDoLivro().startsWith("(2,1) 9212<SPÇ>1<SPÇ>1<SPÇ>")) << "what a send carries";
}

// A book that does not reach the lesson editor is said after "Confirma a
// Gravação", and authoring stays open with every edit to send again.
TEST_F(Montagem, ABookTheEditorDoesNotTakeIsSaidAndAuthoringStaysOpen) {
  tavelo::test::FakeHub editor(caption::LessonEditor);
  // The fake editor answers that it does not take the lesson; the second box after the
  // confirmation is the refusal message.
  editor.refuse(MSG_GRAVA_AULA);
  F_Livro& f = autor(textoLivro(9212, "1-1<$>Livro", "", paginasNumeradas(2), 2));
  f.Txt[0]->setPlainText("editada");
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  EXPECT_EQ(editor.count(MSG_GRAVA_AULA), 1);
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_EQ(caixas_.shown()[1].prompt, MsgAulaRecusada);

  // Too long for one message: nothing goes, and the reason is the size.
  caixas_.clear();
  editor.clear();
  // A page of MaxTextoMensagem characters alone makes the lesson too long for one message: nothing
  // is sent, the box names the size, and the form, the text and the other pages stay as they were.
  estado().livro.page(1).Texto = QString(MaxTextoMensagem, u'x');
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  EXPECT_EQ(editor.count(MSG_GRAVA_AULA), 0);
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_TRUE(caixas_.shown()[1].prompt.startsWith("O livro é grande demais para ser enviado"))
      << caixas_.shown()[1].prompt.toStdString();
  EXPECT_EQ(encerrado_, 0);
  EXPECT_FALSE(f.FrmMontagem->isHidden());
  EXPECT_EQ(estado().livro.page(1).Texto.size(), MaxTextoMensagem);
  EXPECT_EQ(estado().livro.page(2).Texto, "Página 2");
}

// A book the lesson editor did not take changes nothing but the screen, whatever
// kept it back: the author who puts the screen back holds no edits, sees the
// pages laid out as when the book came (a one-page book's figure follows the
// lesson's activity), and the next send carries the book as it came.
TEST_F(Montagem, ABookNotTakenLeavesTheLessonAsItCame) {
  const struct {
    // What held the book back: the editor's refusal, no editor at all, a text too long for one
    // message, or a page holding "<PÇ>", which the lesson text cannot carry.
    const char* nome;
    bool editor, recusa;
    QString pagina;  // what page 1 holds when the author sends
  } casos[] = {
      {"the editor refuses", true, true, QString()},
      {"no editor", false, false, QString()},
      {"too long for a message", true, false, QString(MaxTextoMensagem, u'x')},
      {"a text the lesson cannot carry", true, false, QStringLiteral("Gato<PÇ>mia")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    F_Livro& f = autor(textoLivro(9212, "1-1<$>Livro", "", paginasNumeradas(2), 3));
    // The lesson text, the book text and the first figure's place are kept before any edit, to
    // compare against after the failed send.
    const QString aulaComoVeio = estado().aula.Monta_TextoAula();
    const QString comoVeio = core().textoDoLivro();
    const QRect figuraComoVeio = f.Pic[0]->geometry();
    // Switching to activity 4 is the edit that makes the send pending.
    f.VMD->setValue(4);
    ASSERT_TRUE(core().edicoesPendentes());
    std::unique_ptr<tavelo::test::FakeHub> editor;
    if (c.editor) editor = std::make_unique<tavelo::test::FakeHub>(caption::LessonEditor);
    // recusa is only set in a case that also has an editor.
    if (c.recusa) editor->refuse(MSG_GRAVA_AULA);
    if (!c.pagina.isNull()) estado().livro.page(1).Texto = c.pagina;
    caixas_.setNextAnswer(vbYes);
    clica("Salva");
    ASSERT_EQ(caixas_.shown().size(), 2) << "the refusal is said";
    // The lesson text must be exactly what it was before the send.
    EXPECT_EQ(estado().aula.Monta_TextoAula().toStdString(), aulaComoVeio.toStdString());

    // Putting activity 3 and page 1's text back leaves no pending edits, and the figure returns to
    // where it was.
    f.VMD->setValue(3);
    estado().livro.page(1).Texto = QStringLiteral("Página 1");
    EXPECT_FALSE(core().edicoesPendentes());
    EXPECT_EQ(f.Pic[0]->geometry(), figuraComoVeio);
    // An editor is made if the case had none, and it now takes the lesson; its record and the
    // boxes are cleared so that only this send is counted.
    if (!editor) editor = std::make_unique<tavelo::test::FakeHub>(caption::LessonEditor);
    editor->take(MSG_GRAVA_AULA);
    editor->clear();
    caixas_.clear();
    caixas_.setNextAnswer(vbYes);
    clica("Salva");
    ASSERT_EQ(editor->count(MSG_GRAVA_AULA), 1);
    // What is sent is the book text as it came, not anything from the refused send.
    EXPECT_EQ(editor->texts(MSG_GRAVA_AULA)[0].toStdString(), comoVeio.toStdString());
  }
}

TEST_F(Montagem, APageTheLessonTextCannotHoldIsNamedAndNotSent) {
  // The box after the confirmation names the "<PÇ>" that page 1 holds.
  autor(textoLivro(9212, "2-1<$>Livro", "livro", paginasNumeradas(2), 1));
  estado().livro.page(1).Texto = QStringLiteral("Gato<PÇ>mia");
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_TRUE(caixas_.shown()[1].prompt.contains(QStringLiteral("não pode conter: <PÇ>")))
      << caixas_.shown()[1].prompt.toStdString();
}

TEST_F(Montagem, TheTitleIsEditedByADoubleClick) {
  // Double-clicking the background's corner asks for the title and puts the answer on the tab; a
  // form opened for reading asks nothing, so the prompt count stays at 1.
  F_Livro& f = autor(textoLivro(1, "1-1<$>Velho", "", paginasNumeradas(1)));
  respostas_ = {"Novo título"};
  clicaDuasVezes(f.Fundo, cantoDoFundo());
  EXPECT_EQ(f.Tab->caption(), "Novo título");
  EXPECT_EQ(perguntas_.value(0), "Titulo: Titulo da História");
  F_Livro& leitor = abre();
  recebe(textoLivro(2, "1-1<$>Outro", "", paginasNumeradas(1)));
  respostas_ = {"x"};
  clicaDuasVezes(leitor.Fundo, cantoDoFundo());
  EXPECT_EQ(perguntas_.size(), 1) << "reading mode: nothing";
}

TEST_F(Montagem, FigureMenuInsertsFromThePickersAnswer) {
  // The picker's answer is read from the clipboard as name, tab and code. Inserting from the
  // fourth cell makes page 5, which opens screen 2 of 2; "nada" has no tab and is refused,
  // changing nothing; deleting from the first cell of that screen takes page 5 away again.
  F_Livro& f = autor(textoLivro(1, "2-2<$>T", "", paginasNumeradas(4), 1));
  QGuiApplication::clipboard()->setText("estrela.GIF\t9");
  clica(f.Pic[3], Qt::RightButton);
  tavelo::test::clickInMenu(f.Menu1, f.Men1[FigureInsert]);
  EXPECT_EQ(estado().livro.NPaginas(), 5);
  EXPECT_EQ(estado().Atual, 5) << "the new page starts the next screen";
  EXPECT_EQ(estado().livro.page(5).Figura, "estrela.GIF");
  EXPECT_EQ(f.Rodape->text(), "Página: 2 / 2");
  QGuiApplication::clipboard()->setText("nada");
  clica(f.Pic[0], Qt::RightButton);
  tavelo::test::clickInMenu(f.Menu1, f.Men1[FigureReplace]);
  EXPECT_EQ(estado().livro.page(5).Figura, "estrela.GIF") << "a refused answer changes nothing";
  clica(f.Pic[0], Qt::RightButton);
  tavelo::test::clickInMenu(f.Menu1, f.Men1[FigureDelete]);
  EXPECT_EQ(estado().livro.NPaginas(), 4);
  EXPECT_EQ(estado().Atual, 4);
}

TEST_F(Montagem, SoundAndBackgroundMenus) {
  // The first sound entry stores the clipboard's sound and the cell's style turns #1eb4fa; the
  // third clears it back to #ffffc0. The background's first entry sets a path ending in "gato.GIF"
  // and loads a picture; its second clears both.
  F_Livro& f = autor(textoLivro(1, "1-1<$>T", "", paginasNumeradas(1)));
  QGuiApplication::clipboard()->setText("miau.WAV\t2");
  clica(f.Som[0], Qt::RightButton);
  tavelo::test::clickInMenu(f.Menus1, f.MS1[0]);
  EXPECT_EQ(estado().livro.page(1).Som, "miau.WAV");
  EXPECT_TRUE(f.Som[0]->styleSheet().contains("#1eb4fa"));
  clica(f.Som[0], Qt::RightButton);
  tavelo::test::clickInMenu(f.Menus1, f.MS1[2]);
  EXPECT_EQ(estado().livro.page(1).Som, "");
  EXPECT_TRUE(f.Som[0]->styleSheet().contains("#ffffc0"));

  QGuiApplication::clipboard()->setText("gato");
  clica(f.Fundo, cantoDoFundo(), Qt::RightButton);
  tavelo::test::clickInMenu(f.MF, f.MF1[0]);
  EXPECT_TRUE(estado().livro.Fundo.endsWith("gato.GIF")) << estado().livro.Fundo.toStdString();
  EXPECT_FALSE(f.Fundo->pixmap().isNull());
  QGuiApplication::clipboard()->clear();
  clica(f.Fundo, cantoDoFundo(), Qt::RightButton);
  tavelo::test::clickInMenu(f.MF, f.MF1[1]);
  EXPECT_EQ(estado().livro.Fundo, "");
  EXPECT_TRUE(f.Fundo->pixmap().isNull());
}

// The picker answers with the chosen file's whole path. A page keeps a file of
// the media folders by its name, so that the book finds it in any
// installation, and any other file by its path; a "-" in a folder of that
// path ("/home/ana-paula/...") makes no animation script of a sound.
TEST_F(Montagem, APickedFileIsKeptByItsNameAndADashInItsFoldersMakesNoScript) {
  F_Livro& f = autor(textoLivro(1, "1-1<$>T", "", paginasNumeradas(2)));
  // mm is the media folder under the test directory, and the other folder's name has a dash in it.
  const QString mm = dir_.filePath("mm");
  const QString outra = dir_.filePath("ana-paula");
  ASSERT_TRUE(demo::gravaGif(test::figuraDeCor(Qt::blue), test::comPasta(outra + "/fotos/foto.gif")));
  ASSERT_TRUE(demo::gravaTom(test::comPasta(outra + "/sons/piado.wav"), 880, 50));
  // Puts the picker's answer for a file and a code on the clipboard.
  const auto escolhe = [](const QString& arquivo, qint32 codigo) {
    QGuiApplication::clipboard()->setText(seletor::respostaArquivo(arquivo, codigo));
  };
  const auto figura = [&](int entrada) {
    clica(f.Pic[0], Qt::RightButton);
    tavelo::test::clickInMenu(f.Menu1, f.Men1[entrada]);
  };
  // The colour at the centre of the first cell's picture, to tell which figure is drawn.
  const auto corDaCelula = [&] {
    const QImage i = f.Pic[0]->grab().toImage();
    return i.pixelColor(i.rect().center());
  };

  // A figure from the media folder is kept by its name alone and drawn red.
  escolhe(demo::caminhoFigura(mm, "gato"), 9);
  figura(FigureReplace);
  EXPECT_EQ(estado().livro.page(1).Figura, "gato");
  EXPECT_EQ(corDaCelula(), QColor(Qt::red));

  // A figure outside it is kept by its whole path with the extension in capitals, and no animation
  // script is made out of the dash.
  escolhe(outra + "/fotos/foto.gif", 0);
  figura(FigureReplace);
  EXPECT_EQ(estado().livro.page(1).Figura, outra + "/fotos/foto.GIF");
  EXPECT_TRUE(estado().livro.page(1).Animacao.isEmpty());
  EXPECT_EQ(corDaCelula(), QColor(Qt::blue));

  // A sound answer is given to both figure entries: neither inserts a page nor replaces the
  // figure.
  escolhe(outra + "/sons/piado.wav", 4);
  for (int entrada : {FigureReplace, FigureInsert}) figura(entrada);
  EXPECT_EQ(estado().livro.NPaginas(), 2) << "a sound inserts no page";
  EXPECT_EQ(estado().livro.page(1).Figura, outra + "/fotos/foto.GIF") << "nor replaces a figure";
  EXPECT_TRUE(estado().livro.page(1).Animacao.isEmpty());

  // An animation script is still one.
  QGuiApplication::clipboard()->setText("(nuvem)gato&20/80-cao&50/60\t7");
  figura(FigureReplace);
  EXPECT_EQ(estado().livro.page(1).Animacao, "(nuvem)gato&20/80-cao&50/60");

  // The sound menu keeps a sound the same way.
  const auto som = [&](const QString& arquivo) {
    escolhe(arquivo, 3);
    clica(f.Som[0], Qt::RightButton);
    tavelo::test::clickInMenu(f.Menus1, f.MS1[0]);
    return estado().livro.page(1).Som;
  };
  // Sounds follow the same rule: the name for a media file, the whole path with ".WAV" for any
  // other.
  EXPECT_EQ(som(demo::caminhoSom(mm, "miau")), "miau");
  EXPECT_EQ(som(outra + "/sons/piado.wav"), outra + "/sons/piado.WAV");
}

TEST_F(Montagem, ThePickerStartsWithTheConfigurationFileOrIsSaidMissing) {
  // With no program file in the programs folder nothing is run and the box names the missing
  // program; once an executable file is there it is run with the configuration file as its only
  // argument.
  autor(textoLivro(1, "1-1<$>T", "", paginasNumeradas(1)));
  RecordingProgramRunner programas;
  clica("CmdLumbra");
  EXPECT_TRUE(programas.calls.isEmpty());
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, Mensagem_Programa_Ausente("Lumbra.exe"));

  QDir().mkpath(dir_.filePath("programas"));
  QFile lumbra(dir_.filePath("programas/lumbra"));
  ASSERT_TRUE(lumbra.open(QIODevice::WriteOnly));
  lumbra.write("#!/bin/sh\n");
  lumbra.close();
  lumbra.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
  clica("CmdLumbra");
  ASSERT_EQ(programas.calls.size(), 1);
  EXPECT_EQ(programas.calls[0].program, dir_.filePath("programas/lumbra"));
  EXPECT_EQ(programas.calls[0].arguments, QStringList{cfg_}) << "the configuration file, one argument";
}

TEST_F(Montagem, PreviewPrintsInATwoByTwoGridAndClosingPutsTheBookBack) {
  // A 3x3 reading book of nine pages shows its preview in 2x2, so the preview's file holds pages 1
  // to 4 and not page 5. The file is read as Latin-1, since it is written as single bytes.
  F_Livro& f = abre();
  recebe(textoLivro(1, "3-3<$>Bichos", "", paginasNumeradas(9), 1));
  clica("Vizualiza");
  EXPECT_TRUE(f.previewAberto());
  EXPECT_EQ(estado().livro.Linhas, 2);
  EXPECT_EQ(estado().livro.Colunas, 2);
  EXPECT_EQ(f.VisuPag->text(), "Voltar");
  EXPECT_TRUE(f.ImpTodas->isEnabled());
  const QString pagina = f.previewPage();
  QFile arquivo(pagina);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(arquivo.readAll());
  EXPECT_EQ(html.count("<TABLE BORDER=1"), 2);
  EXPECT_TRUE(html.contains("Width=\"137\""));
  EXPECT_FALSE(html.contains("P\xe1gina 5"));
  arquivo.close();

  // Closing brings back the 3x3 grid and its nine cells and deletes the page file.
  clica("Fecha");
  EXPECT_FALSE(f.previewAberto());
  EXPECT_EQ(estado().livro.Linhas, 3);
  EXPECT_EQ(estado().livro.Colunas, 3);
  EXPECT_EQ(f.Pic.size(), 9) << "the book's own grid again";
  EXPECT_FALSE(QFile::exists(pagina)) << "the page file goes with the preview";
}

// Paging the preview builds it again in the print grid; closing it puts the
// book's own view back, so the grid that goes back with the book is its own.
TEST_F(Montagem, PagingThePreviewAndClosingPutsTheBooksOwnViewBack) {
  // Twelve pages at four cells a preview screen make three screens: the first next shows page 5,
  // and on the third screen cmdProximo is disabled. Closing the preview from the bar returns to
  // page 1 with the book's own 3x3, which is what the save then writes as "3-3<$>".
  F_Livro& f = autor(textoLivro(1, "3-3<$>Bichos", "", paginasNumeradas(12), 1));
  escolheNaBarra(f.Imp, f.VisuPag);
  clica("cmdProximo");
  EXPECT_EQ(estado().Atual, 5);
  EXPECT_EQ(estado().livro.Colunas, 2) << "the preview's grid while it is open";
  clica("cmdProximo");
  clica("cmdProximo");
  EXPECT_FALSE(f.cmdProximo->isEnabled());
  escolheNaBarra(f.Imp, f.VisuPag);
  EXPECT_FALSE(f.previewAberto());
  EXPECT_EQ(estado().Atual, 1);
  EXPECT_EQ(estado().livro.Linhas, 3);
  EXPECT_EQ(estado().livro.Colunas, 3);
  EXPECT_EQ(f.VL->value(), 3);
  EXPECT_EQ(f.VC->value(), 3);
  EXPECT_EQ(textosVisiveis().size(), 9);
  caixas_.setNextAnswer(vbYes);
  clica("Salva");
  EXPECT_TRUE(estado().aula.Pecas(1, 1).Texto.startsWith("3-3<$>"))
      << estado().aula.Pecas(1, 1).Texto.toStdString();
}

TEST_F(Montagem, OneLineOfThreeColumnsPrintsTwoFromTheFirstScreen) {
  // A 1x3 book previews in two columns, and the change of columns takes it back to its first
  // screen. Closing the form with the preview open closes only the preview and does not end the
  // program.
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-3<$>T", "", paginasNumeradas(6)));
  clica("BFrente");
  clica("Vizualiza");
  EXPECT_EQ(estado().livro.Colunas, 2);
  EXPECT_EQ(f.VC->value(), 2);
  EXPECT_EQ(estado().Atual, 1) << "the columns' change takes the book to its first screen";
  f.close();
  EXPECT_FALSE(f.previewAberto()) << "closing with the preview open only closes the preview";
  EXPECT_EQ(encerrado_, 0);
}

TEST_F(Montagem, NineTwoByTwoPagesPrintAsOneJobOfThreeSheetsAfterOneQuestion) {
  // One Yes prints nine 2x2 pages as a single job of three sheets without a dialog, titled with
  // the book's title; the preview is left showing the last sheet printed while the current page
  // goes back to 1. The jobs are also saved as a picture.
  RecordingPrinter impressora;
  F_Livro& f = abre();
  recebe(textoLivro(1, "2-2<$>T", "", paginasNumeradas(9)));
  clica("Vizualiza");
  caixas_.clear();
  caixas_.setNextAnswer(vbYes);
  clica("cmdImprTodas");
  QList<QByteArray> trabalhos;
  for (const RecordingPrinter::Print& p : impressora.prints) trabalhos << p.pdf;
  EXPECT_TRUE(tavelo::test::guardaFoto(tavelo::test::fotoDosTrabalhos(trabalhos), "books",
                                       "item09_after_imprimir_todas.png"));
  EXPECT_EQ(caixas_.shown().size(), 1) << "asked once";
  ASSERT_EQ(impressora.prints.size(), 1) << "one document, not a job per sheet";
  EXPECT_EQ(impressora.prints[0].prompt, PrintPrompt::WithoutDialog);
  EXPECT_EQ(impressora.prints[0].pages, 3);
  EXPECT_EQ(impressora.prints[0].title, "T");
  EXPECT_TRUE(f.WWW->toPlainText().contains("Página 9")) << "what was printed stays in the preview";
  EXPECT_EQ(estado().Atual, 1);
}

// The printed sheets read back from the PDF: one page per sheet with its own
// pages' texts, the figures with their own proportions, the logo whole.
TEST_F(Montagem, ThePrintedSheetsKeepTheirPagesFiguresAndLogo) {
  // The check needs the pdftotext and pdftoppm tools and is skipped without them. Five pages with
  // the same figure make two sheets, and the PDF is written to a file so the tools can read it.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftotext.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  RecordingPrinter impressora;
  abre();
  QList<PaginaTeste> paginas;
  for (int k = 1; k <= 5; ++k) paginas.append({QStringLiteral("Página %1").arg(k), "gato", {}, {}, k, 0, 0});
  recebe(textoLivro(1, "2-2<$>Bichos", "", paginas));
  clica("Vizualiza");
  caixas_.setNextAnswer(vbYes);
  clica("cmdImprTodas");
  ASSERT_EQ(impressora.prints.size(), 1);
  ASSERT_EQ(impressora.prints[0].pages, 2);
  const QString pdf = dir_.filePath("todas.pdf");
  QFile arquivo(pdf);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write(impressora.prints[0].pdf);
  arquivo.close();

  // The text of one page of the PDF, read by pdftotext.
  const auto textoDaPagina = [&](int n) {
    QProcess p;
    p.start(pdftotext, {"-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString primeira = textoDaPagina(1), segunda = textoDaPagina(2);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(primeira.contains(QStringLiteral("Página %1").arg(k))) << k;
  EXPECT_FALSE(primeira.contains("Página 5"));
  EXPECT_TRUE(segunda.contains("Página 5"));
  EXPECT_TRUE(segunda.contains("Tavelo - Software Educativo")) << "every sheet has the maker's line";

  QProcess p;
  // The first sheet is rendered at 72 dots per inch to "pagina-1.png".
  p.start(pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-png", pdf, dir_.filePath("pagina")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QImage imagem(dir_.filePath("pagina-1.png"));
  ASSERT_FALSE(imagem.isNull());
  // The bounding boxes of the red figures (60 x 40) and the magenta logo (60 x 40).
  const auto caixa = [&](auto cor) {
    QRect r;
    for (int y = 0; y < imagem.height(); ++y)
      for (int x = 0; x < imagem.width(); ++x)
        if (cor(imagem.pixelColor(x, y))) r |= QRect(x, y, 1, 1);
    return r;
  };
  const QRect logo = caixa([](QColor c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; });
  ASSERT_TRUE(logo.isValid());
  EXPECT_NEAR(double(logo.width()) / logo.height(), 1.5, 0.1)
      << "the logo as drawn, not clipped nor stretched";
  // The first figure: the red area joined to the topmost red pixel.
  const auto vermelho = [&](QPoint p) {
    const QColor c = imagem.pixelColor(p);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
  };
  // Several figures are red, so the box of all red pixels would join them: the first figure is
  // found by flood-filling from the topmost red pixel with a stack (takeLast) and a set of seen
  // pixels.
  QPoint inicio(-1, -1);
  for (int y = 0; y < imagem.height() && inicio.x() < 0; ++y)
    for (int x = 0; x < imagem.width(); ++x)
      if (vermelho({x, y})) {
        inicio = {x, y};
        break;
      }
  ASSERT_GE(inicio.x(), 0);
  QRect figura;
  QSet<quint64> vistos;
  QList<QPoint> fila{inicio};
  while (!fila.isEmpty()) {
    const QPoint p = fila.takeLast();
    // The key packs y in the upper 32 bits and x in the lower.
    const quint64 chave = (quint64(p.y()) << 32) | quint32(p.x());
    if (!imagem.rect().contains(p) || vistos.contains(chave) || !vermelho(p)) continue;
    vistos.insert(chave);
    figura |= QRect(p, QSize(1, 1));
    fila << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
  }
  ASSERT_TRUE(figura.isValid());
  EXPECT_NEAR(double(figura.width()) / figura.height(), 1.5, 0.1)
      << "a 60 x 40 figure prints 3:2, not square";
}

TEST_F(Montagem, ThePageShownPrintsWithTheDialogOnlyFromThePreview) {
  // The handler is called while there is no preview and prints nothing. From the preview, printing
  // the page shown asks with the dialog, and the page-setup handler, though its button is hidden,
  // still runs one page setup.
  RecordingPrinter impressora;
  F_Livro& f = abre();
  recebe(textoLivro(1, "1-1<$>T", "", paginasNumeradas(2)));
  // The button is hidden without a preview: its handler's own guard.
  f.Imprimir_Click();
  EXPECT_TRUE(impressora.prints.isEmpty()) << "no preview, nothing printed";
  clica("Vizualiza");
  clica("Imprimir");
  ASSERT_EQ(impressora.prints.size(), 1);
  EXPECT_EQ(impressora.prints[0].prompt, PrintPrompt::WithDialog);
  EXPECT_FALSE(f.Vizualiza->isHidden());
  EXPECT_TRUE(f.CmdConfigpag->isHidden());
  f.CmdConfigpag_Click();
  EXPECT_EQ(impressora.pageSetups, 1);
}

TEST_F(Montagem, PrintingAllPagesAsksOnce) {
  // Answering No prints nothing; the one box asked carries this prompt and title, and the preview
  // stays open on its first sheet.
  RecordingPrinter impressora;
  F_Livro& f = abre();
  recebe(textoLivro(1, "2-2<$>T", "", paginasNumeradas(9)));
  clica("Vizualiza");
  caixas_.clear();
  caixas_.setNextAnswer(vbNo);
  clica("cmdImprTodas");
  EXPECT_TRUE(impressora.prints.isEmpty()) << "No: nothing printed";
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, "Deseja imprimir todas as páginas?");
  EXPECT_EQ(caixas_.shown()[0].title, "IMPRESSÃO TOTAL");
  EXPECT_TRUE(f.previewAberto()) << "the first sheet stays in the preview";
}

}  // namespace
}  // namespace tavelo::books
