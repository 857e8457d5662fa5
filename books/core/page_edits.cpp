/*
 * Carries out the authoring edits on the book's page list. Picker answers are parsed by
 * readPickerAnswer and names are reduced by nomeNaPagina; Men1 then inserts, deletes or replaces
 * pages, going through Insere_Figura. The background and sound menus only check a picked file,
 * Ordena_Texto sorts in place, and typedPageText rewrites line ends. Page positions passed in
 * count from 1.
 */
#include "books/core/page_edits.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#include "books/core/paging.h"
#include "common/util/paths.h"
#include "common/util/picker_answer.h"
#include "common/util/text_routines.h"

namespace tavelo::books {

namespace {

// Any ".GIF" in the name counts, in any letter case, not only at its end.
bool ehFigura(const QString& nome) { return nome.toUpper().contains(QLatin1String(".GIF")); }

// A path as the picker gives it (from the root, a drive or a network folder),
// not a figure name or an animation script.
bool ehCaminho(const QString& nome) {
  if (nome.startsWith(u'/') || nome.startsWith(QLatin1String("\\\\"))) return true;
  // A drive path needs a letter, a colon and then a slash or backslash, as in "C:\fig".
  return nome.size() >= 3 && nome[0].isLetter() && nome[1] == u':' && (nome[2] == u'\\' || nome[2] == u'/');
}

// The file name of a path; any other name whole.
QString nomeDoArquivo(const QString& nome) {
  if (!ehCaminho(nome)) return nome;
  return nome.mid(std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1);
}

// An animation script's steps are joined by "-": a picked file is no script,
// whatever "-" its folders or its name hold ("/home/ana-paula/bem-te-vi.wav").
bool ehAnimacao(const QString& nome) { return !ehCaminho(nome) && nome.contains(u'-'); }

}  // namespace

PickerAnswer readPickerAnswer(const QString& texto) {
  PickerAnswer r;
  r.name = seletor::arquivoDaResposta(texto);
  // Without a TAB the number is 0; a non-finite number also gives 0, and any other is rounded and
  // then clamped, so 40000 becomes 32767.
  const double n = texto.contains(u'\t') ? leadingNumber(seletor::codigoDaResposta(texto)) : 0;
  const double inteiro = std::isfinite(n) ? std::nearbyint(n) : 0;
  r.number = static_cast<qint16>(std::clamp(inteiro, double(std::numeric_limits<qint16>::min()),
                                            double(std::numeric_limits<qint16>::max())));
  return r;
}

void Insere_Figura(QList<PaginaLivro>& paginas, int pos, const QString& nome, bool animacao, int codigo) {
  if (nome.isEmpty()) {
    // Deleting needs pos within 1..size and at least two pages; otherwise nothing changes.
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
  // pos is the page after which the new one goes, so list index pos is its place; a pos past the
  // end appends.
  paginas.insert(std::clamp<qsizetype>(pos, 0, paginas.size()), nova);
}

QString nomeNaPagina(const QString& nome, const AchaMidia& achaNaMidia) {
  if (!ehCaminho(nome) || !achaNaMidia) return nome;
  const QString arquivo = nomeDoArquivo(nome);
  const QString base = arquivo.section(u'.', 0, 0);
  if (base.isEmpty()) return nome;
  const QString achado = achaNaMidia(base);
  if (achado.isEmpty()) return nome;
  const QString esse = QFileInfo(nativePath(nome)).canonicalFilePath();
  // The base replaces the name only when both files resolve to the same canonical path; a file
  // that does not exist has an empty canonical path and keeps its name.
  return !esse.isEmpty() && QFileInfo(nativePath(achado)).canonicalFilePath() == esse ? base : nome;
}

FigureMenuResult Men1(QList<PaginaLivro>& paginas, int entrada, const QString& resposta, int atual,
                      int celula, int celulas, const AchaMidia& achaFigura) {
  FigureMenuResult r;
  r.first = atual;
  PickerAnswer a = readPickerAnswer(resposta);
  // p is the page in the chosen cell, counting from 1: atual is the screen's first page and celula
  // counts from 0.
  const int p = atual + celula;
  bool animacao = false;
  // Unless the entry is a delete, an answer that is empty, cancelled or not a GIF goes on only
  // when it reads as an animation script.
  if ((a.name.isEmpty() || entrada == FigureCancel || !ehFigura(a.name)) && entrada != FigureDelete) {
    if (!ehAnimacao(a.name)) return r;
    animacao = true;
  }
  if (!animacao) a.name = nomeNaPagina(a.name, achaFigura);
  if (p < 1 || p > paginas.size()) return r;
  r.done = true;
  switch (entrada) {
    case FigureInsert: {
      PaginaLivro& unica = paginas[0];
      // A book whose only page is blank takes the picked figure or script in that page instead of
      // gaining a new one.
      if (paginas.size() == 1 && unica.Figura.isEmpty() && unica.Animacao.isEmpty()) {
        if (animacao) {
          unica.Animacao = a.name;
          unica.CodAnimacao = QString::number(a.number);
        } else {
          unica.Figura = a.name;
        }
      } else {
        Insere_Figura(paginas, p, a.name, animacao, a.number);
      }
      // Inserting in the screen's last cell puts the new page on the next screen.
      r.nextScreen = celula == celulas - 1;
      break;
    }
    case FigureDelete:
      if (paginas.size() > 1) {
        Insere_Figura(paginas, p, QString(), false, 0);
        // After a delete, the first page shown is kept within the shortened book.
        if (r.first > paginas.size()) r.first = static_cast<int>(paginas.size());
      }
      break;
    case FigureReplace: {
      PaginaLivro& pg = paginas[p - 1];
      pg.CodFigura = 0;
      if (animacao) {
        pg.Figura.clear();
        pg.Animacao = a.name;
        pg.CodAnimacao = QString::number(a.number);
      } else {
        pg.Figura = a.name;
        pg.Animacao.clear();
        pg.CodAnimacao = QStringLiteral("0");
      }
      break;
    }
    default: break;
  }
  return r;
}

BackgroundMenuResult MF1(int entrada, const QString& caminhoEncontrado) {
  if (entrada == BackgroundClear) return {true, QString()};
  if (entrada == BackgroundSet && caminhoEncontrado.contains(QLatin1String(".GIF"), Qt::CaseInsensitive))
    return {true, caminhoEncontrado};
  return {};
}

QString soundOfAnswer(const QString& resposta, const AchaMidia& achaSom) {
  const QString nome = readPickerAnswer(resposta).name;
  // Any letter case, as playback takes it.
  return nome.contains(QLatin1String(".WAV"), Qt::CaseInsensitive) ? nomeNaPagina(nome, achaSom) : QString();
}

QString firstLine(const QString& texto) {
  const qsizetype p = texto.indexOf(QLatin1String("\r\n"));
  return p < 0 ? texto : texto.left(p);
}

void Ordena_Texto(QList<PaginaLivro>& paginas) {
  QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const qsizetype n = paginas.size();
  for (qsizetype i = 0; i < n; ++i) {
    QString chave = firstLine(paginas[i].Texto);
    for (qsizetype j = i + 1; j < n; ++j) {
      const QString chaveJ = firstLine(paginas[j].Texto);
      // chave follows the page now in place i, so each pass exchanges whenever a later page sorts
      // before the current holder.
      if (collator.compare(chaveJ, chave) < 0) {
        paginas.swapItemsAt(i, j);
        chave = chaveJ;
      }
    }
  }
}

QString typedPageText(const QString& textoDaCaixa) {
  QString t = textoDaCaixa;
  // Every line end becomes LF first, a CR LF pair counting once, so the last step makes each break
  // a single CR LF.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(u'\r', u'\n');
  t.replace(QChar::ParagraphSeparator, u'\n');
  t.replace(QChar::LineSeparator, u'\n');
  t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return t;
}

}  // namespace tavelo::books
