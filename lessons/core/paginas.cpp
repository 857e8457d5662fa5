#include "lessons/core/paginas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "common/html/html.h"

namespace tavelo::siltra {
namespace {

const QString kNiveis = QStringLiteral("Disciplina;Projeto;Tópico;Tema;Nível;Disciplina");

// The folder of this run's pages, removed with everything in it at exit.
QTemporaryDir& pastaTemporaria() {
  static QTemporaryDir pasta;
  return pasta;
}

void logo(Html& h, const QString& figura) { h.LogoTipo(figura, QStringLiteral("Tavelo"), QString()); }

void cabecalho(Html& h, const CabecalhoDesempenho& c) {
  h.InicializaHtml(QStringLiteral("Vosk"), QStringLiteral("#FFFFFF"));
  logo(h, c.logo);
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
  h.Txt(QStringLiteral("Data Inicial: ") + c.dataInicial + QStringLiteral(" -- Data Final: ") + c.dataFinal, true);
  h.Pula_Linha(1);
}

}  // namespace

QString htmlNivel(const PaginaNivel& p) {
  Html h;
  h.InicializaHtml(QStringLiteral("Vosk"), QStringLiteral("#FFFFFF"));
  logo(h, p.logo);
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
  const bool niveis = p.legenda.contains(QStringLiteral("Niveis:"), Qt::CaseInsensitive);
  for (int i = 1; i <= figuras.size(); ++i) {
    h.BordaColuna(0, QStringLiteral("120"));
    h.Img(figuras[i - 1], 80, 80);
    h.Pula_Linha(1);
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

QString htmlPlanilha(const CabecalhoDesempenho& c, const QList<std::array<QString, 4>>& linhas) {
  Html h;
  cabecalho(h, c);
  h.xFont();
  QList<std::array<QString, 4>> todas{{QStringLiteral("Data"), QStringLiteral("Nome do Roteiro"),
                                        QStringLiteral("Acertos"), QStringLiteral("Erros")}};
  todas += linhas;
  for (const auto& l : todas) {
    for (int j = 0; j < 4; ++j) {
      QString celula = l[size_t(j)];
      if (celula.isEmpty() || celula == QLatin1String("=====")) continue;
      if (j == 0) {
        // A date loses its time; a discipline keeps its first word.
        if (celula.contains(QLatin1Char(' ')) && celula != QLatin1String(" ")) celula = celula.section(QLatin1Char(' '), 0, 0);
        h.BordaColuna(2, QStringLiteral("18"));
      } else if (j == 1) {
        h.BordaColuna(2, QStringLiteral("400"));
      } else {
        h.BordaColuna(0);
      }
      h.Txt(celula);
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

QString htmlGrafico(const CabecalhoDesempenho& c, const QString& figuraGrafico) {
  Html h;
  cabecalho(h, c);
  h.Img(figuraGrafico, 0, 0);
  h.FinalizaHtml();
  return h.html();
}

QString nomeTemporario(const QString& extensao) {
  if (!pastaTemporaria().isValid()) return QString();
  QTemporaryFile f(pastaTemporaria().filePath(QStringLiteral("TMPXXXXXX") + extensao));
  f.setAutoRemove(false);
  if (!f.open()) return QString();
  return f.fileName();
}

QString escrevePagina(const QString& texto, const QString& extensao) {
  const QString nome = nomeTemporario(extensao);
  if (nome.isEmpty()) return QString();
  QFile f(nome);
  // The page viewer reads pages as Windows-1252 unless they say otherwise.
  const QString pagina = texto.startsWith(QLatin1String("<HTML>"))
                             ? QString(texto).replace(QStringLiteral("<TITLE>"),
                                                      QStringLiteral("<META charset=\"utf-8\"><TITLE>"))
                             : texto;
  if (!f.open(QIODevice::WriteOnly) || f.write(pagina.toUtf8()) < 0) {
    f.remove();
    return QString();
  }
  return nome;
}

}  // namespace tavelo::siltra
