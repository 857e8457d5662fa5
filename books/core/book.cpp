/*
 * Carries a book between lesson pieces and the viewer's Book. Monta_Livro reads piece (1, 1) as
 * the header and background, and pieces (k + 1, 1) as page k. writePages and buildPieces rebuild
 * the pieces and mode record 1 from a Book. Reading and writing use the same header and page
 * layout, so a book read and written back keeps that layout.
 */
#include "books/core/book.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "books/core/rtf_text.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

namespace tavelo::books {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A header number: its leading number to the nearest whole one, within the grid's range.
int numeroDaGrade(const QString& texto) {
  const double v = leadingNumber(texto);
  // A text with no leading number counts as the smallest grid rather than failing.
  if (std::isnan(v)) return kMinGrid;
  // Rounded, then kept in range: "7-2" gives 7, clamped to 5.
  return static_cast<int>(std::clamp(std::nearbyint(v), double(kMinGrid), double(kMaxGrid)));
}

}  // namespace

PaginaLivro& Book::page(int k) {
  if (!hasPage(k)) throw std::out_of_range("book page out of range");
  return Paginas[k - 1];
}

const PaginaLivro& Book::page(int k) const {
  if (!hasPage(k)) throw std::out_of_range("book page out of range");
  return Paginas[k - 1];
}

BookHeader readHeader(const QString& texto) {
  BookHeader c;
  if (texto.isEmpty()) return c;
  c.linhas = numeroDaGrade(texto);
  // Columns are the leading number after the first "-": "3-4<$>Aves" gives 3 lines, 4 columns and
  // title "Aves".
  c.colunas = numeroDaGrade(utilTexto().Depois(texto, QStringLiteral("-")));
  c.title = utilTexto().Depois(texto, QStringLiteral("<$>"));
  return c;
}

QString headerText(int linhas, int colunas, const QString& titulo) {
  return QString::number(linhas) + u'-' + QString::number(colunas) + QStringLiteral("<$>") + titulo;
}

QString pageText(const QString& textoDaPeca) {
  QString t = textoDaPeca.startsWith(u'{') ? plainTextOfRtf(textoDaPeca) : textoDaPeca;
  t.replace(QStringLiteral("<ENTER>"), kCrLf, Qt::CaseSensitive);
  return t;
}

void Monta_Livro(lesson::Aula& aula, Book& livro) {
  lesson::PieceTable& pecas = aula.Pecas;
  // Every bound is checked before pieces(1, 1) is read, so an undimensioned table or one missing
  // row or column 1 is never indexed.
  const bool temPecas = pecas.isDimensioned() && pecas.lbound(1) <= 1 && pecas.ubound(1) >= 1 &&
                        pecas.lbound(2) <= 1 && pecas.ubound(2) >= 1;
  // A table holding only the header still gives one page, so the book is never pageless.
  const int nPaginas = temPecas ? std::max(pecas.ubound(1) - 1, 1) : 1;

  const lesson::ModoAula modo = aula.Modos.contains(1) ? aula.Modos(1) : lesson::ModoAula();
  livro.Modo = QString::number(modo.CodAtividade);
  livro.SubModo = QString::number(modo.CodModo);
  livro.CodAtividade = modo.CodAtividade;

  const BookHeader c = readHeader(temPecas ? pecas(1, 1).Texto : QString());
  livro.Linhas = c.linhas;
  livro.Colunas = c.colunas;
  livro.Titulo = c.title;
  livro.Fundo = temPecas ? pecas(1, 1).Figura : QString();

  // The list is rebuilt at its full size before the early return, so no page of an earlier book
  // survives even when no page pieces follow.
  livro.Paginas = QList<PaginaLivro>(nPaginas);
  if (!temPecas || pecas.ubound(1) < 2) return;
  for (int k = 1; k <= nPaginas; ++k) {
    // Page k reads row k + 1, so the last page read is row ubound(1).
    lesson::SubPeca& p = pecas(k + 1, 1);
    // The book goes back as plain text: the piece keeps the converted text.
    if (p.Texto.startsWith(u'{')) p.Texto = plainTextOfRtf(p.Texto);
    PaginaLivro& pg = livro.Paginas[k - 1];
    pg.Texto = pageText(p.Texto);
    pg.CodFigura = p.CodFigura;
    pg.Figura = p.Figura;
    pg.Animacao = p.Animacao;
    pg.CodAnimacao = QString::number(p.CodAnimacao);
    pg.CodSom = p.CodSom;
    pg.Som = p.Som;
  }
}

void writePages(const Book& livro, lesson::Aula& aula) {
  const int n = livro.NPaginas();
  // All earlier pieces are dropped; row 1 is the header and rows 2..n + 1 the pages.
  aula.Pecas.redim(1, n + 1, 0, 1);
  for (int k = 2; k <= n + 1; ++k) {
    const PaginaLivro& pg = livro.Paginas[k - 2];
    lesson::SubPeca& p = aula.Pecas(k, 1);
    p.CodFigura = pg.CodFigura;
    p.CodSom = pg.CodSom;
    p.Figura = pg.Figura;
    p.Som = pg.Som;
    p.Texto = pg.Texto;
    p.Animacao = pg.Animacao;
    // A code text that is not a number, or does not fit 32 bits, is written as 0.
    p.CodAnimacao = lesson::toInt32(leadingNumber(pg.CodAnimacao)).value_or(0);
  }
  lesson::SubPeca& cabecalho = aula.Pecas(1, 1);
  cabecalho.Texto = headerText(livro.Linhas, livro.Colunas, livro.Titulo);
  cabecalho.Figura = livro.Fundo;
}

void buildPieces(const Book& livro, int atividade, int modo, lesson::Aula& aula) {
  writePages(livro, aula);
  aula.Modos.redim(1);
  aula.Modos(1) = lesson::ModoAula();
  // The codes are cast to 16 bits without a range check.
  aula.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
  aula.Modos(1).CodModo = static_cast<std::int16_t>(modo);
}

std::optional<double> lessonCodeOf(const QString& texto) {
  const qsizetype fecha = texto.indexOf(u')');
  if (fecha < 0) return std::nullopt;
  // The search starts after the ")": "(x)42<y" gives "42", and a text with no "<" takes everything
  // after the ")".
  const qsizetype menor = texto.indexOf(u'<', fecha + 1);
  const QString parte = menor < 0 ? texto.mid(fecha + 1) : texto.mid(fecha + 1, menor - fecha - 1);
  return lesson::wholeNumber(parte);
}

}  // namespace tavelo::books
