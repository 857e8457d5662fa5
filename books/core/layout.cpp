/*
 * Derives a cell's measures from the page area, shifts them to a grid position, and turns them
 * into the four control rectangles of each cell for the chosen layout. gridLayout ties these
 * together: Calcula_Medidas once, then Ajusta_Limites and cellLayout for each cell in column-major
 * order, numbering cells from 0.
 */
#include "books/core/layout.h"

#include <QList>

#include <cmath>

namespace tavelo::books {

namespace {

// A whole twip, halves to the even one.
long twip(double v) { return static_cast<long>(std::nearbyint(v)); }

// Control positions hold single-precision numbers.
double simples(double v) { return static_cast<double>(static_cast<float>(v)); }

// The factors written as single-precision constants.
const double kSetenta = static_cast<double>(0.7f);  // 0.699999988...
const double kTrinta = static_cast<double>(0.3f);   // 0.300000011...

}  // namespace

MedidasCelula Calcula_Medidas(double tabWidth, double tabHeight, int linhas, int colunas) {
  MedidasCelula m;
  // Counts below 1 become 1, so the divisions never divide by zero or a negative number.
  if (linhas < 1) linhas = 1;
  if (colunas < 1) colunas = 1;
  m.LarguraCel = twip(tabWidth / colunas);
  // Only 90% of the height is split among the lines. Example: tabHeight 6000 and 3 lines give 6000
  // * 0.9 / 3 = 1800.
  m.AlturaCel = twip(tabHeight * 0.9 / linhas);
  m.LarguraFig = twip(m.LarguraCel * 0.9);
  m.AlturaFig = twip(m.AlturaCel * kSetenta);
  m.TopoFig = 600;
  m.EsquerdaFig = twip(m.LarguraCel * 0.05);
  m.LarguraTxt = twip(m.LarguraCel * 0.9);
  // The text takes the height left below the figure, less 5%: with AlturaCel 1800, 1800 *
  // (0.300000011 - 0.05) is about 450.00002, so 450.
  m.AlturaTxt = twip(m.AlturaCel * (kTrinta - 0.05));
  // The text starts below the figure, 600 twips from the top as the figure does, plus 1% of the
  // cell height.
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

LayoutKind layoutKind(const QString& modo, int colunas, int linhas) {
  // Any activity text other than exactly "1" gives the one-page layout, whatever the grid size.
  if (modo != QLatin1String("1")) return LayoutKind::OnePage;
  if (colunas == 1 && linhas == 1) return LayoutKind::TwoPagesOneCell;
  return LayoutKind::TwoPagesGrid;
}

QString backgroundKey(LayoutKind tipo) {
  return tipo == LayoutKind::TwoPagesOneCell ? QStringLiteral("livro2") : QStringLiteral("livro");
}

CellLayout cellLayout(const GridLayout& g, const MedidasCelula& c, int k) {
  CellLayout l;
  TwipsRect& f = l.figure;
  TwipsRect& t = l.text;
  switch (g.kind) {
    case LayoutKind::OnePage:
      f.top = c.TopoFig;
      f.left = c.EsquerdaFig - 200;
      f.width = simples(g.tabWidth / 2.3);
      f.height = simples(g.activityCode == 3 ? g.tabHeight - 750 : g.tabHeight * 0.5);
      t.top = c.TopoFig;
      // The text sits 490 twips to the right of the figure.
      t.left = simples(static_cast<float>(f.left) + static_cast<float>(f.width) + 490.0f);
      t.width = simples(g.tabWidth / 2.1 - 100);
      t.height = simples(g.tabHeight * 0.8);
      break;
    case LayoutKind::TwoPagesOneCell:
      f.top = c.TopoFig - 90;
      f.left = c.EsquerdaFig + 200;
      f.width = c.LarguraFig - 460;
      f.height = c.AlturaFig + 280;
      t.left = c.EsquerdaTxt + 200;
      t.width = f.width;
      t.top = simples(static_cast<float>(f.top) + static_cast<float>(f.height) + 10.0f);
      t.height = c.AlturaTxt - 10;
      break;
    case LayoutKind::TwoPagesGrid: {
      // The right page of a two-column book of one or two lines moves left,
      // off the book's middle fold.
      const bool direita =
          g.colunas == 2 && ((k == 1 && g.linhas == 1) || ((k == 2 || k == 3) && g.linhas == 2));
      const int s = direita ? 130 : 0;
      f.top = c.TopoFig;
      f.left = c.EsquerdaFig - s;
      f.width = c.LarguraFig - 150;
      f.height = c.AlturaFig;
      t.top = c.TopoTxt;
      t.left = c.EsquerdaTxt - s;
      t.width = c.LarguraTxt - 150;
      t.height = c.AlturaTxt;
      break;
    }
  }
  // The sound and animation buttons stand at the figure's right edge, the animation button 50
  // twips under the sound button.
  const double direitaDaFigura = simples(static_cast<float>(f.left) + static_cast<float>(f.width));
  l.sound = {direitaDaFigura, f.top, g.buttonWidth, g.buttonHeight};
  l.animation = {direitaDaFigura,
                 simples(static_cast<float>(l.sound.top) + static_cast<float>(g.buttonHeight) + 50.0f),
                 g.buttonWidth, g.buttonHeight};
  return l;
}

QList<CellLayout> gridLayout(const GridLayout& g, int linhas, int colunas) {
  QList<CellLayout> celulas;
  const MedidasCelula m = Calcula_Medidas(g.tabWidth, g.tabHeight, linhas, colunas);
  int k = 0;
  for (int i = 1; i <= colunas; ++i) {
    // k counts across the inner loop, so consecutive k run down one column before moving to the
    // next.
    for (int j = 1; j <= linhas; ++j) celulas.append(cellLayout(g, Ajusta_Limites(j, i, m), k++));
  }
  return celulas;
}

}  // namespace tavelo::books
