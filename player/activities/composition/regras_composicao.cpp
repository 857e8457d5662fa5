/*
 * Judges the composition activity's presses and clicks against member state and answers with an
 * ordered list of Efeito values for the form to carry out. P_MouseDown sends each variant
 * (atividade) to variante1, 2, 4, 6 or 7, or judges variants 3 and 5 inline. C_Click handles slot
 * clicks for variants 3 and 4. Both read and change Item_Atual, Proxima_Parte, Etapa, Item_Certo
 * and the ";" done list Feitos, and resta reads the same state to tell whether a right answer is
 * left. iniciaVariante's settings last only if it runs after reinicia and before the first click.
 * The static helpers turn contour corners on the 0–99 board scale into twip rectangles and list
 * the regions that hold a point.
 */
#include "player/activities/composition/regras_composicao.h"

#include <QStringList>

#include <cmath>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {
namespace {

using E = RegrasComposicao::Efeito;

// Unused arguments stay 0 and the text stays empty; within this file only resultado fills the
// text.
E efeito(E::Tipo t, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
  return E{t, a, b, c, d, e, f, QString()};
}

// The number is carried as decimal text, so resultado(3) prints as ResultadoExtra(3) in descricao.
E resultado(int n) { return E{E::ResultadoExtra, 0, 0, 0, 0, 0, 0, QString::number(n)}; }

// A number read from the start of a text (a tag, a list): 0 without one.
int numero(const QString& texto) {
  const double v = leadingNumber(texto);
  // A non-finite value or one of 1e9 or more becomes 0, so the int cast cannot overflow; the cast
  // truncates toward zero, so a leading 3.7 gives 3.
  return std::isfinite(v) && std::abs(v) < 1e9 ? static_cast<int>(v) : 0;
}

bool dentro(const QString& contorno, double x, double y) {
  // Coordinates are narrowed to float for the polygon test; the contour text is passed on
  // unchanged.
  return Dentro_Poligono(contorno, static_cast<float>(x), static_cast<float>(y));
}

int inteiro(double v) {
  // Rounds to the nearest whole number instead of truncating, with the same 0 for non-finite or
  // huge values; it is used for clicked positions passed in CasaPonto.
  return std::isfinite(v) && std::abs(v) < 1e9 ? static_cast<int>(std::nearbyint(v)) : 0;
}

}  // namespace

QString RegrasComposicao::Efeito::descricao() const {
  // Indexed by Tipo, so this order must match the enum's declaration order exactly; a new Tipo
  // needs an entry here and in argumentos, or the lookup reads past the array.
  static const char* const nomes[] = {
      "Acerto",          "Erro",          "Beep",           "ColocaParte", "EscondeTabuleiro",
      "ProximoItem",     "QuaseCompleta", "TocaSom",        "Casa",        "CasaRotulo",
      "CasaPonto",       "EscondeParte",  "EscondePartes",  "MostraParte", "BordasSelecao",
      "BordaParte",      "BordaCasa",     "DesabilitaCasa", "EscondeCasa", "EscondeCasas",
      "MostraFigura",    "Apresenta",     "ResultadoExtra", "RotuloPreto", "PreparaEtapa",
      "DesabilitaImagem"};
  // How many of a to f each Tipo prints: Casa (index 8) prints 5, as in Casa(3,1,2,1,2), and
  // CasaPonto (index 10) prints 6.
  static const int argumentos[] = {0, 0, 0, 2, 0, 1, 0, 2, 5, 3, 6, 1, 1,
                                   1, 2, 2, 2, 1, 1, 1, 5, 3, 0, 1, 1, 1};
  QString s = QString::fromLatin1(nomes[tipo]);
  // ResultadoExtra prints its text and none of its numbers.
  if (tipo == ResultadoExtra) return s + QLatin1Char('(') + texto + QLatin1Char(')');
  const int valores[] = {a, b, c, d, e, f};
  const int n = argumentos[tipo];
  if (n == 0) return s;
  QStringList partes;
  // Arguments past n are left out even when non-zero, e.g. ColocaParte with a=2, b=5 and c=9
  // prints ColocaParte(2,5).
  for (int k = 0; k < n; ++k) partes << QString::number(valores[k]);
  return s + QLatin1Char('(') + partes.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString RegrasComposicao::descricao(const Efeitos& efeitos) {
  QStringList s;
  for (const Efeito& e : efeitos) s << e.descricao();
  // Effects are joined by single spaces, e.g. "Acerto ProximoItem(1)"; an empty list gives an
  // empty text.
  return s.join(QLatin1Char(' '));
}

bool RegrasComposicao::cabe(int atividade, int nPecas, const std::function<int(int)>& contaSubPecas) {
  switch (atividade) {
    // With kPartes 6, variant 1 fits six items; variants 2 to 5 allow seven because items 2 to 7
    // go into the six parts.
    case 1: return nPecas <= kPartes;
    case 2:
    case 3:
    case 4:
    case 5: return nPecas <= kPartes + 1;
    case 6:
      if (nPecas > kPartes) return false;
      // Each step's candidates are its sub-pieces 2 to 7 (variante6 reads sub-piece index+1 for
      // part index), so seven sub-pieces per step is the limit.
      for (int s = 1; s <= nPecas; ++s)
        if (contaSubPecas(s) > kPartes + 1) return false;
      return true;
    default: return true;
  }
}

RegrasComposicao::Cantos RegrasComposicao::cantos(const QString& contorno) {
  const QString p1 = Campo_Texto(contorno, 1, QStringLiteral("&"));
  const QString p3 = Campo_Texto(contorno, 3, QStringLiteral("&"));
  // Read as the contour's region reads it: "," or "." as the decimal mark.
  Cantos c;
  // A contour "10/90&50/90&60/40&10/40" splits on "&" into points and each point on "/", giving
  // x1=10, y1=90, x3=60, y3=40.
  c.x1 = Valor_Decimal(Campo_Texto(p1, 1, QStringLiteral("/")));
  c.y1 = Valor_Decimal(Campo_Texto(p1, 2, QStringLiteral("/")));
  c.x3 = Valor_Decimal(Campo_Texto(p3, 1, QStringLiteral("/")));
  c.y3 = Valor_Decimal(Campo_Texto(p3, 2, QStringLiteral("/")));
  return c;
}

QRectF RegrasComposicao::Posiciona_Casa(const QRectF& t, const QString& contorno) {
  const Cantos c = cantos(contorno);
  // A contour whose third point lies left of or above its first gives no room.
  return QRectF(t.width() / 99 * c.x1 + t.left(), t.height() / 99 * (99 - c.y1) + t.top(),
                std::max(0.0, (c.x3 - c.x1) / 99 * t.width()),
                std::max(0.0, (c.y1 - c.y3) / 99 * t.height()));
}

QRectF RegrasComposicao::Posiciona_Casa_Rotulo(const QRectF& t, const QString& contorno,
                                               const QRectF& rotulo) {
  const Cantos c = cantos(contorno);
  // The absolute difference makes the size independent of which corner comes first, where
  // Posiciona_Casa clamps a reversed contour to 0.
  const double largura = std::abs(c.x3 - c.x1) / 99 * t.width();
  const double altura = std::abs(c.y1 - c.y3) / 99 * t.height();
  // Only an exact 0/0 first corner, which a missing first point also reads as, puts the slot 120
  // twips right of the label's right edge at the label's top.
  if (c.x1 == 0 && c.y1 == 0)
    return QRectF(rotulo.left() + rotulo.width() + 120, rotulo.top(), largura, altura);
  return QRectF(t.width() / 99 * c.x1 + t.left(), t.height() / 99 * (99 - c.y1) + t.top(), largura, altura);
}

QRectF RegrasComposicao::Posiciona_Casa_Ponto(const QRectF& t, const QString& contorno, int x, int y) {
  const Cantos c = cantos(contorno);
  const double largura = std::abs(c.x3 - c.x1) / 99 * t.width();
  const double altura = std::abs(c.y1 - c.y3) / 99 * t.height();
  // 99.0 keeps the integer x and y from dividing to 0; subtracting half the size centres the slot
  // on the point, so x=50 on the board puts the centre at 1080 + 3878.8 twips.
  return QRectF(t.left() + x / 99.0 * t.width() - largura / 2,
                t.top() + (99 - y) / 99.0 * t.height() - altura / 2, largura, altura);
}

QPointF RegrasComposicao::pontoNaImagem(double x, double y, double largura, double altura) {
  // A zero or negative image size would divide by zero; the point then falls to (0, 99), the
  // image's top-left corner.
  if (largura <= 0 || altura <= 0) return QPointF(0, 99);
  // Flips y so the bottom is 0: a click at the image's top (y=0) gives 99.
  return QPointF(x / largura * 99, 99 - y / altura * 99);
}

QString RegrasComposicao::Partes_No_Ponto(double x, double y, const lesson::PieceTable& pecas) {
  QString r;
  const int n = Conta_SubPecas(pecas, 1);
  for (int j = 1; j <= n; ++j)
    if (dentro(Poligono_Peca(pecas, 1, j), x, y)) r += QString::number(j) + QLatin1Char(';');
  return r;
}

QString RegrasComposicao::Itens_No_Ponto(double x, double y, int j, const lesson::PieceTable& pecas,
                                         int nPecas) {
  QString r;
  // Starts at item 2 because item 1 holds the board's regions, not an item to place.
  for (int i = 2; i <= nPecas; ++i)
    if (dentro(Poligono_Peca(pecas, i, j), x, y)) r += QString::number(i) + QLatin1Char(';');
  return r;
}

QPointF RegrasComposicao::Ajusta_Txt(double larguraTexto, double larguraCaixa) {
  // Strict comparisons: a text exactly as wide as the box takes the two-line layout, and one twice
  // as wide takes the three-line one.
  if (larguraTexto < larguraCaixa) return QPointF(5520, 405);
  if (larguraTexto < 2 * larguraCaixa) return QPointF(5280, 645);
  return QPointF(5020, 930);
}

int RegrasComposicao::inteiroNoInicio(const QString& texto) {
  const double v = leadingNumber(texto);
  // Truncates toward zero and gives 0 for non-finite values or values of 1e9 or more, the same as
  // numero.
  return std::isfinite(v) && std::abs(v) < 1e9 ? static_cast<int>(v) : 0;
}

void RegrasComposicao::iniciaVariante(int atividade, int modo, const QString& opcao2) {
  switch (atividade) {
    case 1:
      // Mode 3 lets the pupil take the items in any order, in two steps.
      Em_Ordem = modo != 3;
      if (modo == 3) Ultima_Etapa = 2;
      break;
    case 2:
      if (modo == 4) {
        const int n = inteiroNoInicio(opcao2);
        // Part k shows item k+1, so option "3" makes item 4 the one a board click must take; no
        // number or 0 keeps 0, any item.
        Item_Certo = n > 0 ? n + 1 : n;
      }
      break;
    case 3:
      // With Em_Ordem set, C_Click accepts only item Proxima_Parte+1, in place of the value test.
      if (modo == 2 || modo == 3) Em_Ordem = true;
      break;
    case 4:
      if (modo == 2) {
        const int n = inteiroNoInicio(opcao2) + 1;
        // The same shift by one: "3" gives item 4, and no number (n of 1) gives 0, any item.
        Item_Certo = n == 1 ? 0 : n;
      }
      break;
    default: break;
  }
}

void RegrasComposicao::Marca_Feito(int n) {
  // Writes "1" into field n of the ";" list; feito reads the same field back.
  Feitos = Edita_Lista(Feitos, n, QStringLiteral("1"), QStringLiteral(";"));
}

bool RegrasComposicao::feito(int n) const {
  // Numbers below 1 are never done, so an Item_Atual of 0 reads as nothing selected rather than
  // done.
  return n >= 1 && Campo_Texto(Feitos, n, QStringLiteral(";")) == QLatin1String("1");
}

// Counts every '1' character in the text, one for each field Marca_Feito has written.
int RegrasComposicao::quantosFeitos() const { return static_cast<int>(Feitos.count(QLatin1Char('1'))); }

RegrasComposicao::Navegacao RegrasComposicao::Proximo_Item(int nPecas, int modo, int ultimoItem) {
  Navegacao n;
  int b = Item_Atual + 1;
  // After the last item the search wraps to 1, except in mode 4.
  if (Item_Atual >= nPecas && modo != 4) b = 1;
  // Mode 4 stops past ultimoItem with the default Para and leaves Item_Atual as it was.
  if (modo == 4 && b > ultimoItem) return n;
  // The count bounds the search to nPecas+1 steps even when everything is done, and in this skip
  // loop mode 4 also wraps: with nPecas 3, items 2 and 3 done and Item_Atual 1, b goes 2, 3, wraps
  // to 1 and shows item 1.
  for (int voltas = 0; feito(b) && voltas <= nPecas; ++voltas) {
    ++b;
    if (b > nPecas) b = 1;
  }
  // An empty table reports TudoFeito even though b itself is not done.
  if (feito(b) || nPecas < 1) {
    n.tipo = Navegacao::TudoFeito;
    return n;
  }
  Item_Atual = b;
  n.tipo = Navegacao::Mostra;
  n.item = b;
  return n;
}

RegrasComposicao::Navegacao RegrasComposicao::C_Ant(int nPecas) {
  Navegacao n;
  int b = Item_Atual - 1;
  // Wraps from item 1 to the last item; unlike Proximo_Item this has no mode 4 stop.
  if (b < 1) b = nPecas;
  for (int voltas = 0; feito(b) && voltas <= nPecas; ++voltas) {
    --b;
    if (b < 1) b = nPecas;
  }
  if (feito(b) || nPecas < 1) {
    n.tipo = Navegacao::TudoFeito;
    return n;
  }
  Item_Atual = b;
  n.tipo = Navegacao::Mostra;
  n.item = b;
  return n;
}

RegrasComposicao::Efeitos RegrasComposicao::P_MouseDown(int index, double x, double y, const Contexto& c) {
  switch (c.atividade) {
    // Board presses (index 0) are always judged; part presses only in Etapa 2, the second phase of
    // mode 3.
    case 1: return index == 0 || Etapa == 2 ? variante1(index, c) : Efeitos();
    case 2: return variante2(index, x, y, c);
    // Variant 3 answers through slot clicks (C_Click), so any press on an image is wrong.
    case 3: return {efeito(Efeito::Erro)};
    case 4: return variante4(index, x, y, c);
    case 5:
      // A board press presents piece (1, subModo) on the board.
      if (index == 0) return {efeito(Efeito::Apresenta, 0, 1, c.subModo)};
      // A card already judged right is no further answer: counted again, one
      // right card would fill the reward row.
      if (feito(index + 1)) return {};
      // Part index shows card index+1; it is right when its value equals subModo, and resultado
      // reports the part number.
      if (Valor_Peca(*c.pecas, index + 1, 1) == c.subModo) {
        Marca_Feito(index + 1);
        return {resultado(index), efeito(Efeito::Acerto)};
      }
      return {efeito(Efeito::Erro)};
    case 6: return variante6(index, x, y, c);
    case 7: return variante7(index, x, y, c);
    default: return {};
  }
}

void RegrasComposicao::Coloca_Parte(const Contexto& c, Efeitos& e) {
  // The part is taken before the increment, so parts fill in order 1, 2, 3 as items are placed.
  e << efeito(Efeito::ColocaParte, Proxima_Parte, Item_Atual);
  ++Proxima_Parte;
  Marca_Feito(Item_Atual);
  // Once every item is placed, Item_Atual 0 makes the next board press do nothing until
  // Proximo_Item picks again; mode 3's Ultima_Etapa of 2 lets Etapa reach 2, where part presses
  // are judged.
  if (quantosFeitos() == c.nPecas) {
    e << efeito(Efeito::EscondeTabuleiro);
    if (c.modo != 4) Item_Atual = 0;
    if (Etapa < Ultima_Etapa) ++Etapa;
  }
}

RegrasComposicao::Efeitos RegrasComposicao::variante1(int index, const Contexto& c) {
  Efeitos e;
  if (index > 0) {
    // Phase 2: which of the collected parts is the one marked "@".
    const int item = c.itemDaParte ? c.itemDaParte(index) : 0;
    if (Opcao_Peca(*c.pecas, item, 1).contains(QLatin1Char('@'))) {
      e << efeito(Efeito::Acerto);
      // Etapa 3 ends phase 2; resta then reports nothing left in mode 3.
      Etapa = 3;
    } else {
      e << efeito(Efeito::Erro);
    }
    return e;
  }
  // An item already placed is not placed again.
  if (Item_Atual <= 0 || feito(Item_Atual)) return e;
  if (!Em_Ordem) {
    // Out of order, the current item is always placed, and ProximoItem(0) moves on whatever
    // happened.
    Coloca_Parte(c, e);
    e << efeito(Efeito::ProximoItem, 0);
    return e;
  }
  const bool certo =
      c.modo == 4 || Chave_Peca(Item_Atual, 1, *c.pecas) == Chave_Peca(Proxima_Parte, 1, *c.iniciais);
  if (!certo) return {efeito(Efeito::Erro)};
  Coloca_Parte(c, e);
  // In mode 4 the last item of the table completes the lesson.
  if (c.modo == 4 && c.pecas->isDimensioned() && Item_Atual >= c.pecas->ubound(1)) {
    Concluida = true;
    e << efeito(Efeito::QuaseCompleta);
  }
  e << efeito(Efeito::Acerto) << efeito(Efeito::ProximoItem, 1);
  return e;
}

RegrasComposicao::Efeitos RegrasComposicao::variante2(int index, double x, double y, const Contexto& c) {
  Efeitos e;
  const lesson::PieceTable& pecas = *c.pecas;
  // Modes 7 to 9 work in pairs of presses: a board press picks a region and plays its sound, then
  // a part press must name that region.
  if (c.modo >= 7 && c.modo <= 9) {
    if (Regiao_Escolhida == 0) {
      const QStringList usadas = Regioes_Usadas.split(QLatin1Char(','), Qt::SkipEmptyParts);
      for (int k = 1; k <= kPartes; ++k) {
        // Region k is the first sub-piece of item k+1; Regioes_Usadas ("1,3,") offers each region
        // once, and the whole-entry match keeps "1" from matching "11".
        if (!dentro(Poligono_Peca(pecas, k + 1, 1), x, y) || usadas.contains(QString::number(k))) continue;
        e << efeito(Efeito::TocaSom, k + 1, 1);
        Regiao_Escolhida = k;
        Regioes_Usadas += QString::number(k) + QLatin1Char(',');
        break;
      }
      // A board press outside every unused region returns nothing and keeps Regiao_Escolhida 0.
      return e;
    }
    if (index == 0) return e;
    if (index != Regiao_Escolhida) return {efeito(Efeito::Erro)};
    // Modes 8 and 9 place the slot for item index+1 from contour part 1 with modo 1; mode 9 also
    // hides the part.
    if (c.modo >= 8) e << efeito(Efeito::Casa, index + 1, 1, index, 1, 1);
    if (c.modo == 9) e << efeito(Efeito::EscondeParte, index);
    e << efeito(Efeito::Acerto);
    // Cleared so that the next board press picks a new region.
    Regiao_Escolhida = 0;
    return e;
  }
  if (index > 0) {
    if (c.modo < 2 || c.modo > 6) return e;
    // In modes 2 to 6 a part press only selects item index+1, frames the other parts and shows the
    // chosen figure; the board press judges it.
    Item_Atual = index + 1;
    e << efeito(Efeito::BordasSelecao, index, c.nPecas - 1);
    if (c.modo == 4) {
      e << efeito(Efeito::MostraFigura, index, Item_Atual, 1, 3);
    } else {
      e << efeito(Efeito::Apresenta, index, Item_Atual, c.subModo);
    }
    return e;
  }
  if (Item_Atual <= 0) return e;
  const int item = Item_Atual;
  // The selection of a part already placed stays, but its region is judged
  // once: a further click there is no further right answer.
  if (c.modo != 1 && feito(item)) return e;
  // Modes 5 and 6 judge by value: item 4 with value 2 clicked inside board region 2 gives r "2;",
  // numero 2, a match, and a slot for part 3 at the click.
  if (c.modo == 5 || c.modo == 6) {
    const QString r = Partes_No_Ponto(x, y, pecas);
    if (r.isEmpty()) return {efeito(Efeito::Erro)};
    if (Valor_Peca(pecas, item, 1) != numero(r) || (Item_Certo != 0 && Item_Certo != item))
      return {efeito(Efeito::Erro)};
    Marca_Feito(item);
    e << efeito(Efeito::EscondeParte, item - 1)
      << efeito(Efeito::CasaPonto, item, 1, item - 1, 1, inteiro(x), inteiro(y))
      << efeito(Efeito::DesabilitaCasa, item - 1) << resultado(item - 1) << efeito(Efeito::Acerto);
    return e;
  }
  // The other modes test whether the click lies in the item's own part 1 region.
  const QString r = Itens_No_Ponto(x, y, 1, pecas, c.nPecas);
  if (r.isEmpty()) return {efeito(Efeito::Erro)};
  if (c.modo == 1) {
    // Mode 1 needs no selection: the first item under the click counts if its part image k-1 is
    // still shown, and Acerto follows only with a subModo of 1 or more.
    const int k = numero(r);
    if (!c.parteVisivel || !c.parteVisivel(k - 1)) return e;
    Marca_Feito(k);
    e << efeito(Efeito::Casa, k, c.subModo, k - 1, 1, 2) << efeito(Efeito::EscondeParte, k - 1);
    if (c.subModo >= 1) e << efeito(Efeito::Acerto);
    return e;
  }
  // Items are single digits on this form (at most seven), so the text test
  // finds exactly the selected one.
  if (!r.contains(QString::number(item))) return {efeito(Efeito::Erro)};
  if (c.modo == 2 || c.modo == 3) {
    Marca_Feito(item);
    e << efeito(Efeito::Casa, item, c.subModo, item - 1, 1, 2) << efeito(Efeito::EscondeParte, item - 1)
      << efeito(Efeito::Acerto);
    return e;
  }
  if (c.modo == 4) {
    if (Item_Certo != 0 && Item_Certo != item) return {efeito(Efeito::Erro)};
    Marca_Feito(item);
    e << efeito(Efeito::EscondePartes, c.nPecas - 1);
    if (c.opcaoSom) e << efeito(Efeito::TocaSom, item, 1);
    e << efeito(Efeito::MostraFigura, 0, item, 1, 2, 1) << resultado(item - 1);
    // Mode 4 is a single task: the right click ends it and clears the selection.
    Item_Atual = 0;
    Concluida = true;
    e << efeito(Efeito::Acerto);
  }
  return e;
}

RegrasComposicao::Efeitos RegrasComposicao::variante4(int index, double x, double y, const Contexto& c) {
  Efeitos e;
  // Only board presses are judged, and only in modes 2 and 3; slot selection comes from C_Click.
  if (index != 0 || (c.modo != 2 && c.modo != 3)) return e;
  const int item = Item_Atual;
  if (item <= 0) return {efeito(Efeito::Erro)};
  // The slot already moved to its place stays selected; its place is judged once.
  if (feito(item)) return e;
  const bool itemCerto = Item_Certo == 0 || Item_Certo == item;
  if (c.modo == 2) {
    // Mode 2 tests the regions of part 2 of items 2 onwards.
    const QString r = Itens_No_Ponto(x, y, 2, *c.pecas, c.nPecas);
    if (r.isEmpty() || !r.contains(QString::number(item)) || !itemCerto) return {efeito(Efeito::Erro)};
    Marca_Feito(item);
    e << efeito(Efeito::BordaCasa, item - 1, 0) << efeito(Efeito::EscondeCasas, c.nPecas - 1)
      << efeito(Efeito::Apresenta, 0, item, 2) << resultado(item - 1);
    Item_Atual = 0;
    Concluida = true;
    e << efeito(Efeito::Acerto);
    return e;
  }
  // Mode 3 judges by value against the board's regions, like variant 2 modes 5 and 6, but unframes
  // the slot.
  const QString r = Partes_No_Ponto(x, y, *c.pecas);
  if (r.isEmpty() || Valor_Peca(*c.pecas, item, 1) != numero(r) || !itemCerto) return {efeito(Efeito::Erro)};
  Marca_Feito(item);
  e << efeito(Efeito::BordaCasa, item - 1, 0)
    << efeito(Efeito::CasaPonto, item, 1, item - 1, 1, inteiro(x), inteiro(y)) << efeito(Efeito::Acerto);
  return e;
}

void RegrasComposicao::Etapa_Concluida(int n, const Contexto& c, Efeitos& e) {
  const int s = Etapa;
  // The step's slot comes from piece (s, n+1) and fills slot s, and its label turns black.
  e << efeito(Efeito::CasaRotulo, s, n + 1, s) << efeito(Efeito::RotuloPreto, s) << efeito(Efeito::Acerto);
  // The last step ends the series and hides all six parts; any other step moves Etapa on and
  // prepares the next one.
  if (s >= c.nPecas) {
    Concluida = true;
    e << efeito(Efeito::EscondePartes, kPartes);
  } else {
    Etapa = s + 1;
    e << efeito(Efeito::PreparaEtapa, Etapa);
  }
  // Cleared so that the next step starts with no candidate chosen.
  Item_Certo = 0;
}

RegrasComposicao::Efeitos RegrasComposicao::variante6(int index, double x, double y, const Contexto& c) {
  Efeitos e;
  const int s = Etapa;
  if (index == 0) {
    // In modes 3 and 4 a right part press stores its candidate in Item_Certo; a board press before
    // that only beeps.
    if (Item_Certo == 0) return {efeito(Efeito::Beep)};
    const int p = Item_Certo;
    // The click must fall in the chosen candidate's region, piece (s, p+1).
    if (!dentro(Poligono_Peca(*c.pecas, s, p + 1), x, y)) return {efeito(Efeito::Erro)};
    e << efeito(Efeito::BordaParte, p, 1);
    Etapa_Concluida(p, c, e);
    return e;
  }
  // While a chosen candidate waits to be placed, another part press beeps.
  if (Item_Certo != 0) return {efeito(Efeito::Beep)};
  // The option must equal "@" exactly, where variant 1 only looks for "@" inside it.
  const bool certo = Opcao_Peca(*c.pecas, s, index + 1) == QLatin1String("@");
  if (c.modo == 5 || c.modo == 6) {
    // Successive tries: a wrong part moves on to the next step, a right one ends the series.
    if (certo) {
      Concluida = true;
      e << efeito(Efeito::CasaRotulo, s, index + 1, s) << efeito(Efeito::RotuloPreto, s)
        << efeito(Efeito::Acerto) << efeito(Efeito::EscondePartes, kPartes);
    } else {
      e << efeito(Efeito::RotuloPreto, s) << efeito(Efeito::Erro);
      if (s < c.nPecas) {
        Etapa = s + 1;
        e << efeito(Efeito::PreparaEtapa, Etapa);
      } else {
        // The last try is spent: the series is over.
        Concluida = true;
      }
    }
    Item_Certo = 0;
    return e;
  }
  // Outside the try modes a wrong candidate is Erro and the step stays.
  if (!certo) return {efeito(Efeito::Erro)};
  if (c.modo == 1 || c.modo == 2) {
    // Modes 1 and 2 complete the step on the part press itself, with no board press.
    Etapa_Concluida(index, c, e);
    return e;
  }
  Item_Certo = index;
  e << efeito(Efeito::BordaParte, index, 0);
  return e;
}

RegrasComposicao::Efeitos RegrasComposicao::variante7(int index, double x, double y, const Contexto& c) {
  // Only item 1's first region is the target; a hit ends the task and disables the pressed image.
  if (dentro(Poligono_Peca(*c.pecas, 1, 1), x, y)) {
    Concluida = true;
    return {efeito(Efeito::Acerto), efeito(Efeito::Apresenta, index, 1, 2),
            efeito(Efeito::DesabilitaImagem, index)};
  }
  if (Proxima_Parte <= c.nPecas) {
    // A miss only gives the next item's sound as a hint.
    ++Dica;
    return {efeito(Efeito::TocaSom, Dica, 1)};
  }
  return {efeito(Efeito::Erro), efeito(Efeito::DesabilitaImagem, index)};
}

RegrasComposicao::Efeitos RegrasComposicao::C_Click(int index, int item, const Contexto& c) {
  Efeitos e;
  if (c.atividade == 4) {
    // In variant 4 a done slot beeps; another slot moves the frame from the previous selection to
    // this one.
    if (feito(item)) return {efeito(Efeito::Beep)};
    if (Item_Atual > 0) e << efeito(Efeito::BordaCasa, Item_Atual - 1, 0);
    Item_Atual = item;
    e << efeito(Efeito::BordaCasa, index, 1);
    return e;
  }
  if (c.atividade != 3) return e;
  const lesson::PieceTable& pecas = *c.pecas;
  // In order, the item must be Proxima_Parte+1, since items start at 2 and parts at 1; otherwise a
  // value of 0 fits any subModo.
  const bool certo = Em_Ordem ? item == Proxima_Parte + 1
                              : Valor_Peca(pecas, item, 1) == 0 || Valor_Peca(pecas, item, 1) == c.subModo;
  if (!certo) return {efeito(Efeito::Erro)};
  e << efeito(Efeito::EscondeCasa, index) << efeito(Efeito::MostraParte, Proxima_Parte);
  // Figure 2 of piece subModo+1 is shown only when that piece has one.
  if (!Figura_Peca(pecas, c.subModo + 1, 2).isEmpty())
    e << efeito(Efeito::MostraFigura, 0, c.subModo + 1, 2, 1);
  // Presents part 3 of the item when piece subModo+1 has a third figure, otherwise part 1.
  const int parte = Figura_Peca(pecas, c.subModo + 1, 3).isEmpty() ? 1 : 3;
  e << efeito(Efeito::Apresenta, Proxima_Parte, item, parte);
  ++Proxima_Parte;
  Marca_Feito(item);
  e << efeito(Efeito::Acerto);
  return e;
}

bool RegrasComposicao::resta(const Contexto& c) const {
  const lesson::PieceTable& pecas = *c.pecas;
  const auto regiao = [&](int i, int j) { return regionHoldsPoints(Poligono_Peca(pecas, i, j)); };
  // An item placed by its value on the board: the board's part of that number
  // has a region.
  const auto parteDoValor = [&](int i) {
    const int v = Valor_Peca(pecas, i, 1);
    // The value must name an existing board sub-piece whose contour has points.
    return v >= 1 && v <= Conta_SubPecas(pecas, 1) && regiao(1, v);
  };
  // Only the item Item_Certo names counts, or any item when it is 0.
  const auto itemEscolhido = [&](int i) { return Item_Certo == 0 || Item_Certo == i; };
  switch (c.atividade) {
    case 1:
      if (c.modo == 3) {
        // Etapa 3 means phase 2 has been answered; before that, any item marked "@" keeps the
        // lesson open.
        if (Etapa >= 3) return false;
        // Phase 2 asks for the collected part marked "@".
        for (int i = 1; i <= c.nPecas; ++i)
          if (Opcao_Peca(pecas, i, 1).contains(QLatin1Char('@'))) return true;
        return false;
      }
      return !Concluida && quantosFeitos() < c.nPecas && c.nPecas >= 1;
    case 2:
      if (c.modo == 4) {
        if (Concluida) return false;
        for (int i = 2; i <= c.nPecas; ++i)
          if (itemEscolhido(i) && regiao(i, 1)) return true;
        return false;
      }
      if (c.modo >= 7 && c.modo <= 9) {
        if (Regiao_Escolhida != 0) return true;
        const QStringList usadas = Regioes_Usadas.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Region k belongs to item k+1, so k is kept within the table's items.
        for (int k = 1; k <= kPartes && k + 1 <= c.nPecas; ++k)
          if (!usadas.contains(QString::number(k)) && regiao(k + 1, 1)) return true;
        return false;
      }
      for (int i = 2; i <= c.nPecas; ++i) {
        if (feito(i)) continue;
        if (c.modo == 5 || c.modo == 6 ? itemEscolhido(i) && parteDoValor(i) : regiao(i, 1)) return true;
      }
      return false;
    case 3:
      for (int i = 2; i <= c.nPecas; ++i) {
        if (feito(i)) continue;
        const int v = Valor_Peca(pecas, i, 1);
        // In order, any item not placed is still to give.
        if (Em_Ordem || v == 0 || v == c.subModo) return true;
      }
      return false;
    case 4:
      if (c.modo == 2) {
        if (Concluida) return false;
        for (int i = 2; i <= c.nPecas; ++i)
          if (itemEscolhido(i) && regiao(i, 2)) return true;
        return false;
      }
      if (c.modo != 3) return false;
      for (int i = 2; i <= c.nPecas; ++i)
        if (!feito(i) && itemEscolhido(i) && parteDoValor(i)) return true;
      return false;
    case 5:
      for (int i = 2; i <= c.nPecas; ++i)
        if (!feito(i) && Valor_Peca(pecas, i, 1) == c.subModo) return true;
      return false;
    case 6: {
      if (Concluida) return false;
      // Every step left needs its part marked "@" (and, in modes 3 and 4, a
      // region for it on the board); the tries of modes 5 and 6 need one in
      // any step left.
      const bool tentativas = c.modo == 5 || c.modo == 6;
      bool algum = false;
      for (int s = Etapa; s <= c.nPecas; ++s) {
        bool passo = false;
        for (int k = 2; k <= Conta_SubPecas(pecas, s); ++k) {
          if (Opcao_Peca(pecas, s, k) != QLatin1String("@")) continue;
          // Modes 1 and 2 need no board region, since they complete the step on the part press.
          passo = passo || c.modo < 3 || tentativas || regiao(s, k);
        }
        // Outside the try modes, a remaining step with no reachable "@" makes the lesson
        // impossible at once.
        if (!passo && !tentativas) return false;
        algum = algum || passo;
      }
      return algum;
    }
    // Variant 7 has one target, item 1's first region.
    case 7: return !Concluida && regiao(1, 1);
    default: return false;
  }
}

}  // namespace tavelo::player
