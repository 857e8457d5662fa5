/*
 * Builds the HTML of the level page with the suite's Html builder. It writes the bold caption,
 * then a bordered grid of item pictures with their names. A rule follows, and then a three-row
 * breadcrumb table with level titles, pictures and names, shown only when there is a path. The
 * result is the builder's text after FinalizaHtml.
 */
#include "lessons/core/paginas.h"

#include "common/html/html.h"
#include "common/report/paginas.h"

namespace tavelo::lessons {
namespace {

// The column titles of the breadcrumb, picked by the entry's position.
const QString kNiveis = QStringLiteral("Disciplina;Projeto;Tópico;Tema;Nível;Disciplina");

}  // namespace

QString htmlNivel(const PaginaNivel& p) {
  Html h;
  h.InicializaHtml(QStringLiteral("Vosk"), QStringLiteral("#FFFFFF"));
  h.LogoTipo(p.logo, report::nomeEmpresa(), report::enderecoSite());
  h.Negrito();
  h.Pula_Linha(1);
  h.Negrito();
  h.Font(QStringLiteral("6"));
  h.Txt(p.legenda, true);
  h.xFont();
  h.xNegrito();
  h.Alinhamento(0);
  h.Pula_Linha(2);
  h.Font(QStringLiteral("1"));
  h.Borda(true, 2);
  h.BordaLinha();
  // The list ends with ";": its empty last piece is no item.
  QStringList figuras = p.figuras.split(QLatin1Char(';'));
  if (!figuras.isEmpty() && figuras.last().isEmpty()) figuras.removeLast();
  // A caption containing "Niveis:" in any case shows the pictures without names.
  const bool niveis = p.legenda.contains(QStringLiteral("Niveis:"), Qt::CaseInsensitive);
  // i counts from 1 so that i % 4 == 0 starts a new row after every fourth picture; six items give
  // rows of four and two.
  for (int i = 1; i <= figuras.size(); ++i) {
    h.BordaColuna(0, QStringLiteral("120"));
    h.Img(figuras[i - 1], 80, 80);
    h.Pula_Linha(1);
    // QList::value gives an empty name when there are fewer names than pictures.
    h.Txt(niveis ? QString() : p.textos.value(i - 1));
    h.xBordaColuna();
    if (i % 4 == 0) {
      h.xBordaLinha();
      h.BordaLinha();
    }
  }
  h.xBordaLinha();
  h.xBorda();
  h.Pula_Linha(2);
  h.Traça_Linha(3);
  h.Pula_Linha(2);
  if (!p.caminho.isEmpty()) {
    h.Borda(true, 1, QStringLiteral("120"));
    h.BordaLinha();
    for (int j = 0; j < p.caminho.size(); ++j) {
      h.BordaColuna(0, QStringLiteral("120"));
      // The title matches the entry's position: three entries get Disciplina, Projeto and Tópico.
      h.Txt(kNiveis.section(QLatin1Char(';'), j, j), true);
      h.xBordaColuna();
    }
    h.xBordaLinha();
    h.BordaLinha();
    for (const EntradaPagina& e : p.caminho) {
      h.BordaColuna(0, QStringLiteral("120"));
      h.Img(e.figura, 80, 80);
      h.xBordaColuna();
    }
    h.xBordaLinha();
    h.BordaLinha();
    for (const EntradaPagina& e : p.caminho) {
      h.BordaColuna(0, QStringLiteral("120"));
      h.Txt(e.nome, true);
      h.xBordaColuna();
    }
    h.xBordaLinha();
    h.xBorda();
  }
  h.xAlinhamento();
  h.xFont();
  h.FinalizaHtml();
  return h.html();
}

}  // namespace tavelo::lessons
