#include "common/report/paginas.h"

#include "common/html/html.h"

namespace tavelo::report {
namespace {

// The head both pages share, down to the dates.
void cabecalho(Html& h, const CabecalhoPagina& c) {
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
  h.Borda(true, 1);
  h.BordaLinha();
  h.Font(QStringLiteral("4"));
  h.Txt(QStringLiteral("Aluno: ") + c.aluno + QStringLiteral("  Classe: ") + c.classe, true);
  h.xFont();
  h.Font(QStringLiteral("4"));
  h.Pula_Linha(1);
  h.Txt(QStringLiteral("Data Inicial: ") + c.dataInicial + QStringLiteral(" -- Data Final: ") + c.dataFinal,
        true);
  h.Pula_Linha(1);
}

}  // namespace

QString nomeEmpresa() { return QStringLiteral("Tavelo - Software Educativo"); }
QString enderecoSite() { return QStringLiteral("www.tavelo.example"); }

QString paginaPlanilha(const CabecalhoPagina& c, const QList<LinhaPlanilha>& linhas,
                       const QString& marcaGrupo) {
  Html h;
  cabecalho(h, c);
  h.xFont();
  QList<LinhaPlanilha> todas{titulosPlanilha()};
  todas += linhas;
  for (const LinhaPlanilha& l : todas) {
    const bool sozinha = l[1].isEmpty() && l[2].isEmpty() && l[3].isEmpty();
    for (int col = 0; col < 4; ++col) {
      QString t = l[size_t(col)];
      if (t.isEmpty()) {
        // An empty cell before a total opens a cell left empty, so the total stays in its column.
        if (col < 3 && l[size_t(col + 1)].contains(QLatin1String("TOTAL"))) {
          h.BordaColuna(2);
          h.xBordaColuna();
        }
        continue;
      }
      if (!marcaGrupo.isEmpty() && t == marcaGrupo) continue;
      if (col == 0) {
        // A run's date loses its time; a group's name, alone in its row, prints whole.
        const QString primeira = t.section(QLatin1Char(' '), 0, 0);
        if (!sozinha && !primeira.isEmpty()) t = primeira;
        // Each date or name on one line: the column widens to the widest.
        t.replace(QLatin1Char(' '), QChar(0x00A0));
        h.BordaColuna(2);
      } else if (col == 1) {
        h.BordaColuna(2);
      } else {
        h.BordaColuna(0);
      }
      h.Txt(t);
      h.xBordaColuna();
    }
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

QString paginaGrafico(const CabecalhoPagina& c, const QString& figura) {
  Html h;
  cabecalho(h, c);
  // The table, row, centring and font of the head stay open on this page.
  h.Img(figura);
  h.FinalizaHtml();
  return h.html();
}

}  // namespace tavelo::report
