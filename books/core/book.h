#pragma once
// The book in lesson pieces. A book travels as an ordinary lesson text: piece
// (1, 1) is the header ("<lines>-<columns><$><title>", the background figure),
// pieces (k + 1, 1) are the pages, and mode record 1 carries the book's
// activity and mode codes. Pieces of other columns are ignored on reading and
// dropped on sending back.
//
// What callers may rely on:
// - Monta_Livro always leaves at least one page, and lines and columns in 1..5.
// - A rich page text (one that starts with "{") is read as its plain text, and
//   that plain text also replaces the text in the piece, so that the book goes
//   back as plain text with CR LF.
// - buildPieces gives pieces (1..pages + 1, 0..1) whose text form has the
//   bounds (pages + 1, 1), the header first.
#include <QList>
#include <QString>

#include <optional>

#include "common/lesson/estr_peca.h"

namespace tavelo::books {

// One page of the book.
struct PaginaLivro {
  QString Figura;  // figure names, CR LF between them
  qint32 CodFigura = 0;
  QString Som;
  qint32 CodSom = 0;
  QString Texto;        // plain text, CR LF line breaks
  qint32 Reserva = 0;   // cleared by the figure editing; not carried
  QString Animacao;     // the page's animation script
  QString CodAnimacao;  // a number as text

  bool operator==(const PaginaLivro&) const = default;
};

// The lines and columns a screen may have.
inline constexpr int kMinGrid = 1;
inline constexpr int kMaxGrid = 5;

// The book as the viewer holds it between one reading and the next.
struct Book {
  QList<PaginaLivro> Paginas{PaginaLivro()};  // page k at index k - 1
  int Linhas = 1;
  int Colunas = 1;
  QString Modo;          // activity code of mode record 1, as text ("1": two-page layouts)
  QString SubModo;       // mode code of mode record 1, as text
  int CodAtividade = 0;  // the lesson's own activity code (3: tall figure)
  QString Titulo;
  QString Fundo;  // the background figure sent back with the book

  int NPaginas() const { return static_cast<int>(Paginas.size()); }
  bool hasPage(int k) const { return k >= 1 && k <= NPaginas(); }
  // Page k (1-based); throws std::out_of_range outside 1..NPaginas.
  PaginaLivro& page(int k);
  const PaginaLivro& page(int k) const;
};

// The header's grid and title. Numbers missing from the text count 1, so an
// empty header is a book of one line and one column with no title (never the
// previous book's); lines and columns are kept within MinGrade..MaxGrade.
struct BookHeader {
  int linhas = 1;
  int colunas = 1;
  QString title;
};
BookHeader readHeader(const QString& texto);

// The header text written back: lines "-" columns "<$>" title.
QString headerText(int linhas, int colunas, const QString& titulo);

// A page text as the viewer keeps it: a rich text turned into its plain text,
// "<ENTER>" (in capitals) turned into CR LF.
QString pageText(const QString& textoDaPeca);

// Reads the book from the lesson: everything comes from this lesson, nothing
// stays from the book read before; rich page texts are replaced in the pieces
// by their plain text.
void Monta_Livro(lesson::Aula& aula, Book& livro);

// Rebuilds the lesson's pieces from the book (1..pages + 1, 0..1): nothing of
// the pieces read before survives; the modes, lesson code and options stay.
void writePages(const Book& livro, lesson::Aula& aula);

// writePages, then mode record 1 made anew with the activity and mode codes.
void buildPieces(const Book& livro, int atividade, int modo, lesson::Aula& aula);

// The lesson code of an incoming lesson text: the part after its first ")" up
// to the next "<", when that is a number.
std::optional<double> lessonCodeOf(const QString& texto);

}  // namespace tavelo::books
