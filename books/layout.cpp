/*
 * Places the parts of each cell of a book's grid, in twips. Calcula_Medidas derives one cell's
 * base measures from the tab size and the grid. Ajusta_Limites shifts them to a given line and
 * column. layoutDaCelula applies the offsets of the layout type and sets the sound and animation
 * buttons at the figure's right edge. layoutDaGrade runs these steps for every cell, column by
 * column, so the list index matches the cell number k. Intermediate sums are passed through single
 * precision.
 */
#include "books/layout.h"

#include <QList>

#include <cmath>

namespace tavelo::vudero {

namespace {

// A whole twip, halves to the even one.
long twip(double v) { return static_cast<long>(std::nearbyint(v)); }

// Control positions hold single-precision numbers.
double simples(double v) { return static_cast<double>(static_cast<float>(v)); }

// The factors written as single-precision constants.
const double kSetenta = static_cast<double>(0.7f);  // 0.699999988...
const double kTrinta = static_cast<double>(0.3f);   // 0.300000011...

}  // namespace

MedidasCelula Calcula_Medidas(double larguraTab, double alturaTab, int linhas, int colunas) {
  MedidasCelula m;
  if (linhas < 1) linhas = 1;
  if (colunas < 1) colunas = 1;
  m.LarguraCel = twip(larguraTab / colunas);
  // Example: a 9000×6000 tab with 2 lines and 3 columns gives a cell 3000 wide and 6000·0.9/2 =
  // 2700 high, a figure 2700 wide and twip(2700·0.69999999) = 1890 high, text 675 high, and a text
  // top of 27 + 1890 + 600 = 2517.
  m.AlturaCel = twip(alturaTab * 0.9 / linhas);
  m.LarguraFig = twip(m.LarguraCel * 0.9);
  m.AlturaFig = twip(m.AlturaCel * kSetenta);
  m.TopoFig = 600;
  m.EsquerdaFig = twip(m.LarguraCel * 0.05);
  m.LarguraTxt = twip(m.LarguraCel * 0.9);
  m.AlturaTxt = twip(m.AlturaCel * (kTrinta - 0.05));
  m.TopoTxt = twip(m.AlturaCel * 0.01 + m.AlturaFig + 600);
  m.EsquerdaTxt = twip(m.LarguraCel * 0.05);
  return m;
}

MedidasCelula Ajusta_Limites(int linha, int coluna, MedidasCelula m) {
  if (linha > 1) {
    m.TopoFig += (linha - 1) * m.AlturaCel;
    m.TopoTxt += (linha - 1) * m.AlturaCel;
  }
  if (coluna > 1) {
    m.EsquerdaFig += (coluna - 1) * m.LarguraCel;
    m.EsquerdaTxt += (coluna - 1) * m.LarguraCel;
  }
  return m;
}

TipoLayout tipoDoLayout(const QString& modo, int colunas, int linhas) {
  // Only a mode of exactly "1" gives a two-page layout; any other text, the empty one included,
  // gives one page.
  if (modo != QLatin1String("1")) return TipoLayout::UmaPagina;
  if (colunas == 1 && linhas == 1) return TipoLayout::DuasPaginasCelulaUnica;
  return TipoLayout::DuasPaginasGrade;
}

QString chaveDoFundo(TipoLayout tipo) {
  return tipo == TipoLayout::DuasPaginasCelulaUnica ? QStringLiteral("livro2") : QStringLiteral("livro");
}

LayoutCelula layoutDaCelula(const GradeLayout& g, const MedidasCelula& c, int k) {
  LayoutCelula l;
  RetanguloTwips& f = l.figura;
  RetanguloTwips& t = l.texto;
  switch (g.tipo) {
    case TipoLayout::UmaPagina:
      f.topo = c.TopoFig;
      f.esquerda = c.EsquerdaFig - 200;
      f.largura = simples(g.larguraTab / 2.3);
      f.altura = simples(g.codAtividade == 3 ? g.alturaTab - 750 : g.alturaTab * 0.5);
      t.topo = c.TopoFig;
      t.esquerda = simples(static_cast<float>(f.esquerda) + static_cast<float>(f.largura) + 490.0f);
      t.largura = simples(g.larguraTab / 2.1 - 100);
      t.altura = simples(g.alturaTab * 0.8);
      break;
    case TipoLayout::DuasPaginasCelulaUnica:
      f.topo = c.TopoFig - 90;
      f.esquerda = c.EsquerdaFig + 200;
      f.largura = c.LarguraFig - 460;
      f.altura = c.AlturaFig + 280;
      t.esquerda = c.EsquerdaTxt + 200;
      t.largura = f.largura;
      t.topo = simples(static_cast<float>(f.topo) + static_cast<float>(f.altura) + 10.0f);
      t.altura = c.AlturaTxt - 10;
      break;
    case TipoLayout::DuasPaginasGrade: {
      // The right page of a two-column book of one or two lines moves left,
      // off the book's middle fold.
      const bool direita = g.colunas == 2 && ((k == 1 && g.linhas == 1) || ((k == 2 || k == 3) && g.linhas == 2));
      const int s = direita ? 130 : 0;
      f.topo = c.TopoFig;
      f.esquerda = c.EsquerdaFig - s;
      f.largura = c.LarguraFig - 150;
      f.altura = c.AlturaFig;
      t.topo = c.TopoTxt;
      t.esquerda = c.EsquerdaTxt - s;
      t.largura = c.LarguraTxt - 150;
      t.altura = c.AlturaTxt;
      break;
    }
  }
  // Both buttons sit on the figure's right edge, the animation button one button height plus 50
  // twips below the sound button; with 375-twip buttons it starts 425 twips under the figure's
  // top.
  const double direitaDaFigura = simples(static_cast<float>(f.esquerda) + static_cast<float>(f.largura));
  l.som = {direitaDaFigura, f.topo, g.larguraBotao, g.alturaBotao};
  l.anima = {direitaDaFigura, simples(static_cast<float>(l.som.topo) + static_cast<float>(g.alturaBotao) + 50.0f),
             g.larguraBotao, g.alturaBotao};
  return l;
}

// The cells are added column by column, each column from its first line down, so the k passed
// along is the cell's index in the returned list.
QList<LayoutCelula> layoutDaGrade(const GradeLayout& g, int linhas, int colunas) {
  QList<LayoutCelula> celulas;
  const MedidasCelula m = Calcula_Medidas(g.larguraTab, g.alturaTab, linhas, colunas);
  int k = 0;
  for (int i = 1; i <= colunas; ++i) {
    for (int j = 1; j <= linhas; ++j) celulas.append(layoutDaCelula(g, Ajusta_Limites(j, i, m), k++));
  }
  return celulas;
}

}  // namespace tavelo::vudero
