/*
 * Builds the book's printed pages as HTML with the Html writer. comecaPagina opens every page with
 * the maker's line and the title, celula writes one book page, and previewPageHtml and
 * allPagesSheets lay those cells into bordered tables. Figure files come from the context's figure
 * callback, which printFigureFile can serve from the configuration's media folders.
 */
#include "books/core/printed_pages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include "books/core/animation_script.h"
#include "common/config/tavelo_ruvo.h"
#include "common/html/html.h"
#include "common/util/ansi.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"

namespace tavelo::books {

namespace {

const QString kLarguraTabela = QStringLiteral("80%");
const QString kMeiaLargura = QStringLiteral("50%");
constexpr float kLadoFigura = 137;

// The document start, the maker's line, centring, bold and the title.
void comecaPagina(Html& h, const PrintContext& ctx) {
  h.InicializaHtml(QStringLiteral("Vosk"), QStringLiteral("#FFFFFF"));
  h.LogoTipo(ctx.logo, makerName(), makerAddress());
  h.Alinhamento(0);
  h.Negrito();
  h.Pula_Linha(1);
  h.Txt(ctx.title, true);
  h.Pula_Linha(1);
}

void celula(Html& h, const PaginaLivro& pagina, float lado, const PrintContext& ctx) {
  const QString nome = printedFigureName(pagina);
  const QString arquivo = ctx.figure ? ctx.figure(nome) : QString();
  // A picture given a size fits a square of that side with its own proportions.
  QSizeF tamanho(lado, lado);
  // Without a side, a file or a readable image size, the square size as given is passed on
  // unchanged.
  if (const QSize propria = QImageReader(nativePath(arquivo)).size();
      lado > 0 && !arquivo.isEmpty() && propria.isValid())
    tamanho = QSizeF(propria).scaled(tamanho, Qt::KeepAspectRatio);
  // Height comes before width in the Img call, each rounded to a whole number.
  h.Img(arquivo, float(qRound(tamanho.height())), float(qRound(tamanho.width())));
  if (!pagina.Texto.isEmpty()) {
    h.Pula_Linha(1);
    h.Txt(pagina.Texto, true);
  }
}

}  // namespace

PrintGrid printGrid(int linhas, int colunas) {
  PrintGrid g{linhas, colunas, false, false};
  // Two or more of both gives 2 x 2 without setting either control.
  if (colunas >= 2 && linhas >= 2) {
    g.linhas = 2;
    g.colunas = 2;
    return g;
  }
  // A single line of 3 columns prints with 2 columns and setsColumns; 3 lines of one column print
  // as one line with setsLines.
  if (colunas > 2) {
    g.colunas = 2;
    g.setsColumns = true;
  }
  if (linhas > 1) {
    g.linhas = 1;
    g.setsLines = true;
  }
  return g;
}

QString printedFigureName(const PaginaLivro& pagina) {
  if (!pagina.Figura.isEmpty()) return pagina.Figura;
  return printedScriptFigure(pagina.Animacao);
}

QString printFigureFile(const Tavelo_Ruvo& cfg, const QString& nome, const QString& ultimaPasta) {
  // Nome_Fig is tried in the RUVO_MM folder's "\fig\" first; an empty result moves on to the next
  // folder.
  const QString p = cfg.Nome_Fig(nome, cfg.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\"));
  if (!p.isEmpty()) return p;
  const QString alternativa = cfg.Config(QStringLiteral("MM_ALT"));
  if (!alternativa.isEmpty()) return cfg.Nome_Fig(nome, alternativa + QStringLiteral("\\fig\\"));
  return cfg.Nome_Fig(nome, utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001") + ultimaPasta);
}

QString makerName() { return QStringLiteral("Tavelo - Software Educativo"); }
QString makerAddress() { return QStringLiteral("www.tavelo.example"); }

QString previewPageHtml(const Book& livro, int atual, int celulas, int colunas, const PrintContext& ctx) {
  Html h;
  comecaPagina(h, ctx);
  const float lado = colunas > 1 ? kLadoFigura : 0;
  const int n = livro.NPaginas();
  int i = 1;
  // Each pass writes one bordered table of one row; with celulas of 2 or more, the row holds two
  // pages side by side, the second only when it exists.
  while (i <= celulas && atual - 1 + i <= n) {
    h.Borda(true, 1, kLarguraTabela);
    h.BordaLinha();
    h.BordaColuna(0, kMeiaLargura);
    h.Pula_Linha(1);
    celula(h, livro.page(atual - 1 + i), lado, ctx);
    h.xBordaColuna();
    if (celulas >= 2) {
      ++i;
      if (atual - 1 + i <= n) {
        h.BordaColuna(0, kMeiaLargura);
        celula(h, livro.page(atual - 1 + i), lado, ctx);
        h.xBordaColuna();
      }
    }
    h.xBordaLinha();
    h.xBorda();
    h.Pula_Linha(1);
    ++i;
  }
  h.xAlinhamento();
  h.FinalizaHtml();
  return h.html();
}

QStringList allPagesSheets(const Book& livro, int colunas, const PrintContext& ctx) {
  QStringList folhas;
  const int n = livro.NPaginas();
  int i = 1;
  while (i <= n) {
    Html h;
    comecaPagina(h, ctx);
    h.Borda(true, 1, kLarguraTabela);
    h.BordaLinha();
    if (colunas < 2) {
      h.BordaColuna(0, kLarguraTabela);
      h.Pula_Linha(1);
      celula(h, livro.page(i), 0, ctx);
      h.xBordaColuna();
      ++i;
    } else {
      int j = 0;
      // Up to four pages go on a sheet, a new row starting before the third; i then moves past the
      // pages written.
      for (; j <= 3 && i + j <= n; ++j) {
        if (j == 2) {
          h.xBordaLinha();
          h.BordaLinha();
        }
        h.BordaColuna(0, kMeiaLargura);
        h.Pula_Linha(1);
        celula(h, livro.page(i + j), kLadoFigura, ctx);
        h.xBordaColuna();
      }
      i += j;
    }
    h.xBordaLinha();
    h.xBorda();
    h.Pula_Linha(1);
    h.xAlinhamento();
    h.FinalizaHtml();
    folhas.append(h.html());
  }
  return folhas;
}

}  // namespace tavelo::books
