#include "stories/core/paginas.h"

#include <QImageReader>

#include "common/html/html.h"
#include "common/util/paths.h"

namespace tavelo::stories {

namespace {

const QString kTitulo = QStringLiteral("Impressão de Histórias");
const QString kLargura = QStringLiteral("60%");
const QString kColuna = QStringLiteral("50%");

void inicio(Html& h, const MarcaImpressao& marca) {
  h.InicializaHtml(kTitulo, QStringLiteral("#FFFFFF"));
  h.LogoTipo(marca.logo, marca.empresa, marca.endereco);
}

// A cell's picture in its box of 200 x 250, at the largest size that keeps
// its proportions (a ball stays round); a file that cannot be read keeps the box.
void figuraNaCaixa(Html& h, const QString& figura) {
  const QSizeF caixa(200, 250);
  QSizeF tamanho = caixa;
  if (const QSize propria = QImageReader(nativePath(figura)).size(); !figura.isEmpty() && propria.isValid())
    tamanho = QSizeF(propria).scaled(caixa, Qt::KeepAspectRatio);
  h.Img(figura, float(qRound(tamanho.height())), float(qRound(tamanho.width())));
}

void cartao(Html& h, const CelulaImpressa& c, const MarcaImpressao& marca) {
  h.Borda(true, 1, kLargura);
  h.BordaLinha();
  h.BordaColuna(0, kColuna);
  figuraNaCaixa(h, c.figura);
  h.xBordaColuna();
  h.BordaColuna(0, kColuna);
  h.Img(marca.figuraCartao, 0, 0);
  h.xBordaColuna();
  h.xBordaLinha();
  h.BordaLinha();
  h.BordaColuna(0, kColuna);
  h.Txt(c.texto, false);
  h.xBordaColuna();
  h.BordaColuna(0, kColuna);
  h.Txt(QStringLiteral("Tavelo"), false);
  h.xBordaColuna();
  h.xBordaLinha();
  h.xBorda();
  h.Pula_Linha(1);
}

void tabelaHistoria(Html& h, const CelulaImpressa& c) {
  h.Borda(true, 1, kLargura);
  h.BordaLinha();
  h.BordaColuna(0, kColuna);
  figuraNaCaixa(h, c.figura);
  h.xBordaColuna();
  h.BordaLinha();
  h.BordaColuna(0, kColuna);
  h.Txt(c.texto, false);
  h.xBordaColuna();
  h.xBordaLinha();
  h.xBorda();
  h.Pula_Linha(1);
}

}  // namespace

// The pages end without closing their body: the viewer takes them as they are.
QString paginaBaralho(const CelulaImpressa& a, const CelulaImpressa& b, const MarcaImpressao& marca) {
  Html h;
  inicio(h, marca);
  for (const CelulaImpressa* c : {&a, &b}) {
    if (c->visivel) cartao(h, *c, marca);
  }
  return h.html();
}

QString paginaHistoria(const CelulaImpressa& a, const CelulaImpressa& b, const MarcaImpressao& marca) {
  Html h;
  inicio(h, marca);
  for (const CelulaImpressa* c : {&a, &b}) {
    if (c->visivel) tabelaHistoria(h, *c);
  }
  return h.html();
}

std::array<CelulaImpressa, 2> celulasDaPagina(const StoryBoard& quadro, int p) {
  return {quadro.celulaImpressa(2 * p - 1), quadro.celulaImpressa(2 * p)};
}

void imprimeBaralho(const StoryBoard& quadro, const MarcaImpressao& marca, PageFolder& arquivos,
                    Paginacao& paginas) {
  // As many pages as the cards fill: a page of two empty cells would print
  // nothing but the maker's line.
  int feitas = 0;
  for (int p = 1; p <= kPaginas; ++p) {
    const auto [a, b] = celulasDaPagina(quadro, p);
    if (a.visivel || b.visivel) paginas.navega(++feitas, arquivos.writePage(paginaBaralho(a, b, marca)));
  }
  for (int p = feitas + 1; p <= kPaginas; ++p) paginas.navega(p, QString());
  paginas.mostraPrimeira();
}

void imprimeHistoria(const StoryBoard& quadro, const MarcaImpressao& marca, PageFolder& arquivos,
                     Paginacao& paginas) {
  for (int p = 1; p <= kPaginas; ++p) {
    paginas.navega(p, QString());
    const auto [a, b] = celulasDaPagina(quadro, p);
    // The picture decides, not the visibility: a hidden cell that still holds
    // one makes its page, without a table for it.
    if (a.temFigura) paginas.navega(p, arquivos.writePage(paginaHistoria(a, b, marca)));
  }
  paginas.mostraPrimeira();
}

void Paginacao::navega(int p, const QString& arquivo) {
  if (valida(p)) locais_[std::size_t(p)] = arquivo;
}

bool Paginacao::temPagina(int p) const {
  return valida(p) && locais_[std::size_t(p)].toUpper().contains(QStringLiteral(".HTML"));
}

void Paginacao::cmdProximo_Click() {
  switch (visivel_) {
    case 1:
      if (!temPagina(2)) {
        proximo_ = false;
        return;
      }
      anterior_ = true;
      visivel_ = 2;
      if (!temPagina(3)) proximo_ = false;
      break;
    case 2:
      if (!temPagina(3)) {
        proximo_ = false;
        return;
      }
      visivel_ = 3;
      if (!temPagina(4)) proximo_ = false;
      break;
    case 3:
      if (local(4).isEmpty()) return;
      if (!temPagina(4)) {
        proximo_ = false;
        return;
      }
      visivel_ = 4;
      proximo_ = false;
      break;
    default: break;
  }
}

void Paginacao::cmdAnterior_Click() {
  proximo_ = true;
  switch (visivel_) {
    case 2:
      visivel_ = 1;
      anterior_ = false;
      break;
    case 3: visivel_ = 2; break;
    case 4: visivel_ = 3; break;
    default: break;
  }
}

}  // namespace tavelo::stories
