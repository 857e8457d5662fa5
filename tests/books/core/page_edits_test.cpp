// Authoring edits apart from the form: the picker's answers, inserting and
// deleting pages through the figure menu, the background and sound menus,
// sorting by first lines and the typed text of a cell.
#include <gtest/gtest.h>

#include "books/core/page_edits.h"

namespace tavelo::books {
namespace {

// Each page's figure is named after its text plus ".GIF", and the animation code is "0", as on
// pages read from a lesson.
QList<PaginaLivro> paginas(const QStringList& textos) {
  QList<PaginaLivro> p;
  for (const QString& t : textos) {
    PaginaLivro pg;
    pg.Texto = t;
    pg.Figura = t + QStringLiteral(".GIF");
    pg.CodAnimacao = QStringLiteral("0");
    p.append(pg);
  }
  return p;
}

QStringList textos(const QList<PaginaLivro>& p) {
  QStringList t;
  for (const PaginaLivro& pg : p) t << pg.Texto;
  return t;
}

// The name is everything before the first tab. The number rounds half to even (7.5 → 8, 6.5 → 6),
// stops at 32767, and is 0 when there is no tab.
TEST(Edicao, PickerAnswerSplitsAtTheFirstTab) {
  EXPECT_EQ(readPickerAnswer("bola.GIF\t12\tresto").name, "bola.GIF");
  EXPECT_EQ(readPickerAnswer("bola.GIF\t12\tresto").number, 12);
  EXPECT_EQ(readPickerAnswer("A-B-C\t7.5").number, 8);
  EXPECT_EQ(readPickerAnswer("A-B-C\t6.5").number, 6);
  EXPECT_EQ(readPickerAnswer("sem tab").name, "sem tab");
  EXPECT_EQ(readPickerAnswer("sem tab").number, 0);
  EXPECT_EQ(readPickerAnswer("x\t99999999").number, 32767);
}

// In these calls the new page lands at the fourth argument plus the fifth: (1, 0) gives p[1], (1,
// 3) gives p[4] and (5, 0) gives p[5]. Only the last cell of the four moves to the next screen.
TEST(Edicao, InsertOnTheFirstScreenShowsItAgain) {
  QList<PaginaLivro> p = paginas({"1", "2", "3", "4"});
  const FigureMenuResult r = Men1(p, FigureInsert, "nova.GIF\t3", 1, 0, 4);
  EXPECT_TRUE(r.done);
  EXPECT_FALSE(r.nextScreen);
  ASSERT_EQ(p.size(), 5);
  EXPECT_EQ(p[1], (PaginaLivro{"nova.GIF", 0, "", 0, "", 0, "", "0"}))
      << "the picker's number is not kept for a figure";
  EXPECT_EQ(textos(p), (QStringList{"1", "", "2", "3", "4"}));
}

TEST(Edicao, InsertOnTheLastCellMovesToTheNextScreen) {
  QList<PaginaLivro> p = paginas({"1", "2", "3", "4"});
  EXPECT_TRUE(Men1(p, FigureInsert, "nova.gif", 1, 3, 4).nextScreen) << "lower case .gif is a figure too";
  EXPECT_EQ(p[4].Figura, "nova.gif");
  const FigureMenuResult r = Men1(p, FigureInsert, "outra.GIF", 5, 0, 4);
  EXPECT_FALSE(r.nextScreen);
  EXPECT_EQ(p[5].Figura, "outra.GIF");
}

// An answer read as a script fills Animacao and keeps its number as the code string. Replace works
// on p[0] and clears the figure and its code.
TEST(Edicao, AnAnimationAnswerInsertsAScriptWithItsCode) {
  QList<PaginaLivro> p = paginas({"1", "2"});
  ASSERT_TRUE(Men1(p, FigureInsert, "A-B-C(1)\t21", 1, 0, 1).done);
  EXPECT_EQ(p[1].Animacao, "A-B-C(1)");
  EXPECT_EQ(p[1].CodAnimacao, "21");
  EXPECT_EQ(p[1].Figura, "");
  ASSERT_TRUE(Men1(p, FigureReplace, "X-Y\t4", 1, 0, 1).done);
  EXPECT_EQ(p[0].Figura, "");
  EXPECT_EQ(p[0].CodFigura, 0);
  EXPECT_EQ(p[0].Animacao, "X-Y");
  EXPECT_EQ(p[0].CodAnimacao, "4");
  EXPECT_EQ(p[0].Texto, "1") << "the other fields stay";
}

TEST(Edicao, TheOnlyEmptyPageTakesTheAnswerInPlace) {
  QList<PaginaLivro> p{PaginaLivro()};
  ASSERT_TRUE(Men1(p, FigureInsert, "gato.GIF", 1, 0, 1).done);
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].Figura, "gato.GIF");
}

// Each answer here is refused: empty, no extension, a replace with a .jpg, a cancel, a .WAV path
// with hyphens, and a Windows path with hyphens.
TEST(Edicao, RefusedAnswersChangeNothing) {
  const QList<PaginaLivro> antes = paginas({"1", "2"});
  for (const auto& [entrada, resposta] :
       QList<std::pair<int, QString>>{{FigureInsert, ""},
                                      {FigureInsert, "texto"},
                                      {FigureReplace, "foto.jpg"},
                                      {FigureCancel, "gato.GIF"},
                                      // A picked file is no script, whatever its name.
                                      {FigureInsert, "/mm/Som/b/bem-te-vi.WAV\t4"},
                                      {FigureReplace, "C:\\mm\\foto-1.jpg"}}) {
    QList<PaginaLivro> p = antes;
    EXPECT_FALSE(Men1(p, entrada, resposta, 1, 0, 1).done) << resposta.toStdString();
    EXPECT_EQ(p, antes);
  }
}

// Deleting the fifth page leaves four and pulls the first shown page back to 4. A book with one
// page keeps a single page.
TEST(Edicao, DeleteKeepsOnePageAndPullsTheScreenBack) {
  QList<PaginaLivro> p = paginas({"1", "2", "3", "4", "5"});
  const FigureMenuResult r = Men1(p, FigureDelete, "", 5, 0, 4);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(textos(p), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(r.first, 4);
  QList<PaginaLivro> uma = paginas({"só"});
  EXPECT_TRUE(Men1(uma, FigureDelete, "", 1, 0, 1).done);
  EXPECT_EQ(uma.size(), 1);
}

// An empty name removes the page at index 1, so the full record at index 2 moves down intact.
// Inserting at 2, now past the last index, appends.
TEST(Edicao, InsertAndDeleteKeepEveryField) {
  QList<PaginaLivro> p = paginas({"1", "2", "3"});
  p[2] = PaginaLivro{"f", 3, "s", 4, "t", 9, "a", "5"};
  Insere_Figura(p, 1, QString(), false, 0);
  EXPECT_EQ(p[1], (PaginaLivro{"f", 3, "s", 4, "t", 9, "a", "5"}));
  Insere_Figura(p, 2, "fim.GIF", false, 0);
  EXPECT_EQ(p.size(), 3);
  EXPECT_EQ(p[2].Figura, "fim.GIF") << "after the last page: appended";
}

// The path is kept exactly as given. A .gif name in either case is taken, while .bmp or an empty
// answer changes nothing. A clear always changes the background to an empty path, and a cancel
// never changes it.
TEST(Edicao, BackgroundMenu) {
  EXPECT_EQ(MF1(BackgroundSet, "c:\\mm\\fig\\mar.GIF").path, "c:\\mm\\fig\\mar.GIF");
  EXPECT_TRUE(MF1(BackgroundSet, "/mm/fig/mar.gif").changes) << "a found path in any letter case";
  EXPECT_FALSE(MF1(BackgroundSet, "/mm/fig/mar.bmp").changes);
  EXPECT_FALSE(MF1(BackgroundSet, "").changes);
  EXPECT_TRUE(MF1(BackgroundClear, "").changes);
  EXPECT_EQ(MF1(BackgroundClear, "").path, "");
  EXPECT_FALSE(MF1(BackgroundCancel, "x.GIF").changes);
}

// Only a ".wav" ending in any case is taken, and the name ends at the first tab. "wav" alone has
// no dot and is refused.
TEST(Edicao, SoundMenuTakesWaveNamesInAnyCase) {
  EXPECT_EQ(soundOfAnswer("miau.WAV\t3"), "miau.WAV");
  EXPECT_EQ(soundOfAnswer("miau.wav"), "miau.wav");
  EXPECT_EQ(soundOfAnswer("Latido.Wav\t4"), "Latido.Wav");
  EXPECT_EQ(soundOfAnswer("musica.MID"), "");
  EXPECT_EQ(soundOfAnswer("wav"), "");
}

// Only the text before the first CRLF is compared, without regard to case, and accented "Árvore"
// sorts between "abelha" and "Bola". The empty text comes first.
TEST(Edicao, SortsByFirstLinesIgnoringCase) {
  QList<PaginaLivro> p = paginas({"Bola\r\nredonda", "abelha", "Casa\r\ncom porta", "", "Árvore"});
  Ordena_Texto(p);
  EXPECT_EQ(textos(p), (QStringList{"", "abelha", "Árvore", "Bola\r\nredonda", "Casa\r\ncom porta"}));
  EXPECT_EQ(p[3].Figura, "Bola\r\nredonda.GIF") << "whole records move";
}

// The sort is not stable: two equal first lines come out in reverse order.
TEST(Edicao, EqualFirstLinesTakeTheExchangeOrder) {
  QList<PaginaLivro> p = paginas({"B\r\n1", "B\r\n2", "A"});
  Ordena_Texto(p);
  EXPECT_EQ(textos(p), (QStringList{"A", "B\r\n2", "B\r\n1"}));
}

// A bare LF, a bare CR and a Unicode paragraph separator each become CRLF, and an existing CRLF
// stays as it is.
TEST(Edicao, TypedTextKeepsCrLf) {
  EXPECT_EQ(typedPageText("um\ndois"), "um\r\ndois");
  EXPECT_EQ(typedPageText("um\r\ndois\r"), "um\r\ndois\r\n");
  EXPECT_EQ(typedPageText(QStringLiteral("a") + QChar::ParagraphSeparator + "b"), "a\r\nb");
}

}  // namespace
}  // namespace tavelo::books
