/*
 * Builds the performance report's two HTML pages with the Html writer. Both pages share a head
 * (logo, title and a bordered table whose first row holds the pupil line), then add the date line
 * and either the chart picture or the sheet rows. Each Font and border opened here is closed
 * before FinalizaHtml, so the writer's calls stay paired.
 */
#include "blocks/paginas.h"

#include "common/html/html.h"

namespace tavelo::zududo {
namespace {

// The head both pages share, up to the pupil's line.
void cabecalho(Html& h, const CabecalhoPagina& c, const QString& aluno, const QString& classe) {
  h.InicializaHtml(QStringLiteral("Vosk"), QStringLiteral("#FFFFFF"));
  h.LogoTipo(c.logo, nomeEmpresa(), enderecoSite());
  h.Pula_Linha(1);
  h.Negrito();
  h.Font(QStringLiteral("6"));
  h.Txt(QStringLiteral("Desempenho"), true);
  h.xFont();
  h.xNegrito();
  h.Alinhamento(0);
  h.Font(QStringLiteral("1"));
  // The border and its first row stay open for the caller; paginaPlanilha closes its last row and
  // the border itself.
  h.Borda(true, 1, QString());
  h.BordaLinha();
  h.Font(QStringLiteral("4"));
  h.Txt(QStringLiteral("Aluno: ") + aluno + QStringLiteral("  Classe: ") + classe, true);
}

QString datas(const CabecalhoPagina& c) {
  return QStringLiteral("Data Inicial: ") + c.dataInicial + QStringLiteral(" -- Data Final: ") + c.dataFinal;
}

}  // namespace

QString nomeEmpresa() { return QStringLiteral("Tavelo - Software Educativo"); }
QString enderecoSite() { return QStringLiteral("www.tavelo.example"); }

QString paginaGrafico(const CabecalhoPagina& c, const QString& figura) {
  Html h;
  const QString generico = QStringLiteral("Genérico");
  cabecalho(h, c, c.aluno.isEmpty() ? generico : c.aluno, c.classe.isEmpty() ? generico : c.classe);
  h.xFont();
  h.Font(QStringLiteral("4"));
  h.Pula_Linha(1);
  h.Txt(datas(c), true);
  h.Pula_Linha(1);
  h.Img(figura);
  h.FinalizaHtml();
  return h.html();
}

QString paginaPlanilha(const CabecalhoPagina& c, const QList<LinhaPlanilha>& linhas) {
  Html h;
  cabecalho(h, c, c.aluno, c.classe);
  h.xFont();
  h.Font(QStringLiteral("4"));
  h.Pula_Linha(1);
  h.Txt(datas(c), true);
  h.Pula_Linha(1);
  h.xFont();
  for (const LinhaPlanilha& l : linhas) {
    for (int col = 0; col < 4; ++col) {
      QString t = l[size_t(col)];
      if (t.isEmpty()) {
        // An empty cell before a total opens a cell left empty, so the total stays in its column.
        if (col < 3 && l[size_t(col + 1)].contains(QLatin1String("TOTAL"))) {
          h.BordaColuna(2, QStringLiteral("18"), QString());
          h.xBordaColuna();
        }
        continue;
      }
      // Column widths: 18 for column 0, 400 for column 1, and the writer's default for columns 2
      // and 3.
      if (col == 0) {
        // Column 0 keeps only the text before the first space, so a cell "A B" prints "A". A cell
        // that starts with a space gives an empty part and keeps its whole text.
        const QString data = t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' ')));
        if (!data.isEmpty()) t = data;
        h.BordaColuna(2, QStringLiteral("18"), QString());
      } else if (col == 1) {
        h.BordaColuna(2, QStringLiteral("400"), QString());
      } else {
        h.BordaColuna(0, QString(), QString());
      }
      h.Txt(t, false);
      h.xBordaColuna();
    }
    // Each row closes the open table row and opens the next one. After the loop one empty row is
    // still open and is closed below.
    h.xBordaLinha();
    h.BordaLinha();
  }
  h.xBordaLinha();
  h.xBorda();
  h.xAlinhamento();
  h.xFont();
  h.FinalizaHtml();
  return h.html();
}

}  // namespace tavelo::zududo
