// The book in lesson pieces: read from a hub's lesson text, and sent back as
// the lesson text a hand would write for it.
#include <gtest/gtest.h>

#include "books/core/book.h"
#include "tests/books/book_texts.h"

namespace tavelo::books {
namespace {

using test::PaginaTeste;
using test::textoLivro;

// A rich page text: \'e3 and \par come out as "ã" and a CRLF in the plain text that the book
// keeps.
const QString kRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 C\\'e3o\\par late}");

// A rejected lesson text records a test failure, but the Aula is still returned so the test can go
// on.
lesson::Aula leAula(QString text) {
  lesson::Aula a;
  EXPECT_TRUE(a.Le_TextoAula(text).accepted);
  return a;
}

// The header "2-3<$>Bichos" gives 2 lines, 3 columns and the title. Activity 1 becomes Modo "1"
// and mode 3 becomes SubModo "3". Pages count from 1, and "<ENTER>" arrives as "\r\n".
TEST(Book, ReadsHeaderPagesAndModesFromTheLesson) {
  lesson::Aula aula = leAula(textoLivro(9212, "2-3<$>Bichos", "livro",
                                        {PaginaTeste{"Gato<ENTER>mia", "gato", "miau", "", 5, 6, 0},
                                         PaginaTeste{kRtf, "", "", "(cao)cao&50/50(1)", 0, 0, 7}},
                                        1, 3));
  Book livro;
  Monta_Livro(aula, livro);

  EXPECT_EQ(livro.Linhas, 2);
  EXPECT_EQ(livro.Colunas, 3);
  EXPECT_EQ(livro.Titulo, "Bichos");
  EXPECT_EQ(livro.Fundo, "livro");
  EXPECT_EQ(livro.Modo, "1");
  EXPECT_EQ(livro.SubModo, "3");
  ASSERT_EQ(livro.NPaginas(), 2);
  EXPECT_EQ(livro.page(1), (PaginaLivro{"gato", 5, "miau", 6, "Gato\r\nmia", 0, "", "0"}));
  EXPECT_EQ(livro.page(2), (PaginaLivro{"", 0, "", 0, "Cão\r\nlate", 0, "(cao)cao&50/50(1)", "7"}));
  EXPECT_EQ(aula.Pecas(3, 1).Texto, "Cão\r\nlate") << "the piece keeps the plain text of a rich page";
}

struct CasoCabecalho {
  const char* text;
  int linhas;
  int colunas;
  const char* title;
};

class Cabecalhos : public ::testing::TestWithParam<CasoCabecalho> {};

TEST_P(Cabecalhos, GiveGridAndTitle) {
  const CasoCabecalho& c = GetParam();
  const BookHeader h = readHeader(QString::fromUtf8(c.text));
  EXPECT_EQ(h.linhas, c.linhas);
  EXPECT_EQ(h.colunas, c.colunas);
  EXPECT_EQ(h.title, QString::fromUtf8(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    Book, Cabecalhos,
    ::testing::Values(CasoCabecalho{"", 1, 1, ""}, CasoCabecalho{"2-3<$>Título", 2, 3, "Título"},
                      CasoCabecalho{"2-3<$>", 2, 3, ""}, CasoCabecalho{"Sem números", 1, 1, ""},
                      CasoCabecalho{"0-0<$>zeros", 1, 1, "zeros"},
                      CasoCabecalho{"9-7<$>grande", 5, 5, "grande"},
                      CasoCabecalho{"2.5-1.5<$>meios", 2, 2, "meios"}, CasoCabecalho{"4", 4, 1, ""},
                      CasoCabecalho{"1e9-3<$>x", 5, 3, "x"}));

// A book with an empty header is one line, one column and no title: nothing
// of the book read before it stays.
TEST(Book, AnEmptyHeaderKeepsNothingOfThePreviousBook) {
  Book livro;
  lesson::Aula primeira = leAula(textoLivro(1, "3-2<$>Primeiro", "livro", test::paginasNumeradas(2)));
  Monta_Livro(primeira, livro);
  lesson::Aula segunda = leAula(textoLivro(2, "", "", test::paginasNumeradas(3)));
  Monta_Livro(segunda, livro);
  EXPECT_EQ(livro.Linhas, 1);
  EXPECT_EQ(livro.Colunas, 1);
  EXPECT_EQ(livro.Titulo, "");
  EXPECT_EQ(livro.Fundo, "") << "the background always comes from the header";
  EXPECT_EQ(livro.NPaginas(), 3);
}

// Two inputs: a lesson with only a header piece, and an empty Aula sized by hand to one piece and
// one mode. Both must still give one default page.
TEST(Book, AHeaderAloneOrNoPiecesIsOneEmptyPage) {
  for (const QString& text :
       {QStringLiteral("(1,1) ") + test::pecaTeste(4, 1, 1, "1-1<$>Só", "", "", "", 0, 0, 0) +
            QStringLiteral("<VAA>(1) <VOA>"),
        QString()}) {
    lesson::Aula aula;
    aula.Pecas.redim(1, 1);
    aula.Modos.redim(1);
    if (!text.isEmpty()) aula = leAula(text);
    Book livro;
    Monta_Livro(aula, livro);
    ASSERT_EQ(livro.NPaginas(), 1);
    EXPECT_EQ(livro.page(1), PaginaLivro());
  }
}

// In a (2,2) lesson only column 1 below the header becomes pages, so the column 2 piece is dropped
// and is not written back either.
TEST(Book, PagesOfOtherColumnsAreNotRead) {
  QString t = QStringLiteral("(2,2) ") + test::pecaTeste(3, 1, 1, "1-1<$>T", "", "", "", 0, 0, 0) +
              test::pecaTeste(3, 2, 1, "coluna 1", "", "", "", 0, 0, 0) +
              test::pecaTeste(3, 2, 2, "coluna 2", "", "", "", 0, 0, 0) + QStringLiteral("<VAA>(1) <VOA>");
  lesson::Aula aula = leAula(t);
  Book livro;
  Monta_Livro(aula, livro);
  ASSERT_EQ(livro.NPaginas(), 1);
  EXPECT_EQ(livro.page(1).Texto, "coluna 1");

  buildPieces(livro, 2, 1, aula);
  EXPECT_FALSE(aula.Monta_TextoAula().contains("coluna 2"));
}

// A full round trip. The rich page goes back as its plain text, the bounds become (3,1), and an
// options record is added after the mode record. The second dimension of the pieces is expected to
// start at 0.
TEST(Book, GoesBackAsTheLessonTextAHandWouldWrite) {
  lesson::Aula aula = leAula(test::textoBichos());
  Book livro;
  Monta_Livro(aula, livro);
  buildPieces(livro, 1, 3, aula);
  EXPECT_EQ(aula.Pecas.lbound(2), 0);
  EXPECT_EQ(aula.Monta_TextoAula(), test::textoBichosEnviado());
}

// The animation code is kept as a string on the page. An empty string goes back as 0.
TEST(Book, AnimationCodesGoBackAsRead) {
  lesson::Aula aula = leAula(textoLivro(5, "1-1<$>T", "", {PaginaTeste{"a", "", "", "A-B", 0, 0, 41}}));
  Book livro;
  Monta_Livro(aula, livro);
  buildPieces(livro, 2, 1, aula);
  EXPECT_EQ(aula.Pecas(2, 1).CodAnimacao, 41) << "an unedited page keeps its code";
  livro.page(1).CodAnimacao.clear();
  buildPieces(livro, 2, 1, aula);
  EXPECT_EQ(aula.Pecas(2, 1).CodAnimacao, 0) << "an empty code goes back as 0";
}

// With no pieces read, five pages go back as bounds (6,1): the header at row 1 and page 5 at row
// 6. The header text is rebuilt as "<Linhas>-<Colunas><$><title>".
TEST(Book, FiveEditedPagesGoBackHeaderFirst) {
  Book livro;
  livro.Paginas = QList<PaginaLivro>(5);
  for (int k = 1; k <= 5; ++k) livro.page(k).Texto = QString::number(k);
  livro.Linhas = 1;
  livro.Colunas = 2;
  livro.Titulo = "Cinco";
  lesson::Aula aula;
  aula.CodAula = 77;
  buildPieces(livro, 2, 1, aula);
  const QString t = aula.Monta_TextoAula();
  EXPECT_TRUE(t.startsWith("(6,1) 77<SPÇ>1<SPÇ>1<SPÇ>")) << t.left(40).toStdString();
  EXPECT_TRUE(t.contains("<SPÇ>1-2<$>Cinco<SPÇ>"));
  EXPECT_TRUE(t.contains("77<SPÇ>6<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>5<SPÇ>"));
}

struct CasoCodigo {
  const char* text;
  std::optional<double> codigo;
};

class Codigos : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(Codigos, ComeFromTheFirstField) {
  EXPECT_EQ(lessonCodeOf(QString::fromUtf8(GetParam().text)), GetParam().codigo);
}

// The code is the number after the bounds and before the first field mark or the end, with spaces
// around it allowed. There is none when nothing or non-numeric text stands there, or when text
// comes before the bounds.
INSTANTIATE_TEST_SUITE_P(Book, Codigos,
                         ::testing::Values(CasoCodigo{"(2,1) 9211<SPÇ>1", 9211.0},
                                           CasoCodigo{"(2,1)12<SPÇ>", 12.0},
                                           CasoCodigo{"(0,0)<VAA>", std::nullopt},
                                           CasoCodigo{"9<CODAULA>(0,0)<VAA>", std::nullopt},
                                           CasoCodigo{"sem parênteses", std::nullopt},
                                           CasoCodigo{"(1,1)abc<", std::nullopt},
                                           CasoCodigo{"(1,1) 7 ", 7.0}));

}  // namespace
}  // namespace tavelo::books
