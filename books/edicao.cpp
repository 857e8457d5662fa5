/*
 * Editing steps on a book's pages in authoring. They read a selector's "name TAB number" answer,
 * add, remove or replace a page's picture or animation, pick a background or a sound file, sort
 * pages by their first line and turn a text box's line breaks into CR LF. Each step works only on
 * the list or strings it is given and returns what the form must redraw or store.
 */
#include "books/edicao.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#include "books/paginacao.h"
#include "common/util/text_routines.h"

namespace tavelo::vudero {

namespace {

bool ehFigura(const QString& nome) { return nome.toUpper().contains(QLatin1String(".GIF")); }

}  // namespace

RespostaSeletor leResposta(const QString& texto) {
  RespostaSeletor r;
  const qsizetype tab = texto.indexOf(u'\t');
  r.nome = tab < 0 ? texto : texto.left(tab);
  // The number after the tab is rounded by nearbyint (current rounding mode) and held to the
  // qint16 range, so "A-B\t70000" gives 32767. No tab, NaN or infinity gives 0.
  const double n = tab < 0 ? 0 : leadingNumber(texto.mid(tab + 1));
  const double inteiro = std::isfinite(n) ? std::nearbyint(n) : 0;
  r.numero = static_cast<qint16>(std::clamp(inteiro, double(std::numeric_limits<qint16>::min()),
                                            double(std::numeric_limits<qint16>::max())));
  return r;
}

void Insere_Figura(QList<PaginaLivro>& paginas, int pos, const QString& nome, bool animacao, int codigo) {
  if (nome.isEmpty()) {
    // A page is removed only when it exists and is not the last one left, so the book never
    // becomes empty.
    if (paginas.size() <= 1 || pos < 1 || pos > paginas.size()) return;
    paginas.removeAt(pos - 1);
    return;
  }
  PaginaLivro nova;
  if (animacao) {
    nova.Animacao = nome;
    nova.CodAnimacao = QString::number(codigo);
  } else {
    nova.Figura = nome;
    nova.CodAnimacao = QStringLiteral("0");
  }
  // pos counts from 1 for removal but is a 0-based index here, so the new page lands after page
  // pos. With 3 pages and pos 2, it becomes page 3.
  paginas.insert(std::clamp<qsizetype>(pos, 0, paginas.size()), nova);
}

ResultadoMenuFigura Men1(QList<PaginaLivro>& paginas, int entrada, const QString& resposta, int atual, int celula,
                         int celulas) {
  ResultadoMenuFigura r;
  r.atual = atual;
  const RespostaSeletor a = leResposta(resposta);
  const int p = atual + celula;
  bool animacao = false;
  // A name that is empty, is not a .GIF or comes with Cancel is still taken as an animation when
  // it has a '-'; otherwise nothing changes. Deletion skips this test because it needs no name.
  if ((a.nome.isEmpty() || entrada == MenuCancela || !ehFigura(a.nome)) && entrada != MenuApaga) {
    if (!a.nome.contains(u'-')) return r;
    animacao = true;
  }
  if (p < 1 || p > paginas.size()) return r;
  r.feito = true;
  switch (entrada) {
    case MenuInsere: {
      PaginaLivro& unica = paginas[0];
      if (paginas.size() == 1 && unica.Figura.isEmpty() && unica.Animacao.isEmpty()) {
        if (animacao) {
          unica.Animacao = a.nome;
          unica.CodAnimacao = QString::number(a.numero);
        } else {
          unica.Figura = a.nome;
        }
      } else {
        Insere_Figura(paginas, p, a.nome, animacao, a.numero);
      }
      // Inserting from the screen's last cell sets proximaTela: with 4 cells, cell 3 is the last.
      r.proximaTela = celula == celulas - 1;
      break;
    }
    case MenuApaga:
      if (paginas.size() > 1) {
        Insere_Figura(paginas, p, QString(), false, 0);
        if (r.atual > paginas.size()) r.atual = static_cast<int>(paginas.size());
      }
      break;
    case MenuSubstitui: {
      PaginaLivro& pg = paginas[p - 1];
      pg.CodFigura = 0;
      if (animacao) {
        pg.Figura.clear();
        pg.Animacao = a.nome;
        pg.CodAnimacao = QString::number(a.numero);
      } else {
        pg.Figura = a.nome;
        pg.Animacao.clear();
        pg.CodAnimacao = QStringLiteral("0");
      }
      break;
    }
    default:
      break;
  }
  return r;
}

ResultadoMenuFundo MF1(int entrada, const QString& caminhoEncontrado) {
  if (entrada == FundoApaga) return {true, QString()};
  if (entrada == FundoColoca && caminhoEncontrado.contains(QLatin1String(".GIF"), Qt::CaseInsensitive))
    return {true, caminhoEncontrado};
  return {};
}

QString somDaResposta(const QString& resposta) {
  const QString nome = leResposta(resposta).nome;
  // Only an upper-case ".WAV" is accepted; a name with ".wav" gives an empty string.
  return nome.contains(QLatin1String(".WAV"), Qt::CaseSensitive) ? nome : QString();
}

QString primeiraLinha(const QString& texto) {
  const qsizetype p = texto.indexOf(QLatin1String("\r\n"));
  return p < 0 ? texto : texto.left(p);
}

void Ordena_Paginas(QList<PaginaLivro>& paginas) {
  QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const qsizetype n = paginas.size();
  for (qsizetype i = 0; i < n; ++i) {
    QString chave = primeiraLinha(paginas[i].Texto);
    for (qsizetype j = i + 1; j < n; ++j) {
      const QString chaveJ = primeiraLinha(paginas[j].Texto);
      // Each later key that sorts before the one now at i is swapped in. After the inner loop,
      // position i holds the least key of i..n-1 in case-insensitive Portuguese (Brazil) order.
      // The swaps do not keep equal keys in their first order.
      if (collator.compare(chaveJ, chave) < 0) {
        paginas.swapItemsAt(i, j);
        chave = chaveJ;
      }
    }
  }
}

QString textoDigitado(const QString& textoDaCaixa) {
  QString t = textoDaCaixa;
  // CR LF is merged before lone CRs are changed, so its CR does not become a second break:
  // "a\rb\r\nc" gives "a\r\nb\r\nc".
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(u'\r', u'\n');
  t.replace(QChar::ParagraphSeparator, u'\n');
  t.replace(QChar::LineSeparator, u'\n');
  t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return t;
}

}  // namespace tavelo::vudero
