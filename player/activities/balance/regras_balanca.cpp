/*
 * Holds the balance's rules as static functions that keep no state: the form passes in zones,
 * values and occupancy, and gets back a zone, a load, a size or layout tops. licaoDe reads a piece
 * table into a Licao. recusa checks that Licao in this order: the variant, then each piece's zone
 * by mode, then the piece count, then the free zones of the other modes, and in variant 2 only,
 * the answer figures. It returns the first problem's text. zonaRecebe samples the background pixel
 * by pixel, so recusa keeps its result per zone.
 */
#include "player/activities/balance/regras_balanca.h"

#include <QPointF>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "common/util/twips.h"
#include "player/activities/spatial/numbers.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {

using spatial::finiteOrZero;
using spatial::numberAtStart;
using spatial::wholeNumber;

int RegrasBalanca::confereZona(int modo, int n, float px, float py, const std::array<QString, 5>& zonas,
                               int valorPeca, std::array<bool, 5>& ocupada) {
  // Zone numbers outside 1 to 4 fall outside every zone, so in mode 2 a piece whose value is 0 or
  // above 4 is never placed.
  const auto dentro = [&](int k) { return k >= 1 && k <= 4 && pointInRegion(zonas[k], px, py); };
  if (modo == 1) return dentro(n) ? n : 0;
  if (modo == 2) return dentro(valorPeca) ? valorPeca : 0;
  // Any other mode takes the first free zone holding the point and returns the piece's number, not
  // the zone's; only this branch writes ocupada. Example: piece 2 dropped where zones 1 and 3
  // overlap, with zone 1 taken, marks zone 3 and returns 2.
  for (int k = 1; k <= 4; ++k) {
    if (ocupada[k] || !dentro(k)) continue;
    ocupada[k] = true;
    return n;
  }
  return 0;
}

int RegrasBalanca::carga(int atual, const QString& texto) {
  // A text that gives no finite number adds 0. Example: a pan at 8 and the text "5" sum to 13,
  // which the clamp below brings to 10.
  const int soma = wholeNumber(atual + finiteOrZero(numberAtStart(texto)));
  return soma < kMinimo ? kMinimo : (soma > kMaximo ? kMaximo : soma);
}

namespace {

// Point i (from 1) of a contour.
QPointF pontoDoContorno(const QString& contorno, int i) {
  // Points are separated by & and a point's x and y by /; a coordinate that does not read as a
  // finite number becomes 0.
  const QString p = Campo_Texto(contorno, i, QStringLiteral("&"));
  return {finiteOrZero(Valor_Decimal(Campo_Texto(p, 1, QStringLiteral("/")))),
          finiteOrZero(Valor_Decimal(Campo_Texto(p, 2, QStringLiteral("/"))))};
}

}  // namespace

std::optional<QSizeF> RegrasBalanca::tamanhoCarregado(const QString& contorno) {
  if (contorno.isEmpty()) return std::nullopt;
  const QPointF p1 = pontoDoContorno(contorno, 1);
  const QPointF p2 = pontoDoContorno(contorno, 2);
  const QPointF p3 = pontoDoContorno(contorno, 3);
  // Example: the contour "10/80&30/80&10/50" gives 20 by 30; each distance is absolute, so the
  // points' order does not matter.
  return QSizeF(std::fabs(p1.x() - p2.x()), std::fabs(p1.y() - p3.y()));
}

RegrasBalanca::RetanguloFixo RegrasBalanca::retanguloFixo(const QString& contorno) {
  const QPointF p1 = pontoDoContorno(contorno, 1);
  const QPointF p2 = pontoDoContorno(contorno, 2);
  const QPointF p3 = pontoDoContorno(contorno, 3);
  return {p1.x(), p1.y(), std::fabs(p1.x() - p2.x()), std::fabs(p1.y() - p3.y())};
}

RetanguloTwips RegrasBalanca::fixaNoForm(const RetanguloFixo& r) {
  // y is measured from the bottom, so the top lies (100 - y) percent of the height below the
  // background's top. Example: y = 50 gives 60 + 0.5 * 5505 = 2812.5 twips.
  return {kFundo.esquerda + kFundo.largura * r.x / 100, kFundo.topo + (100 - r.y) / 100 * kFundo.altura,
          kFundo.largura * r.largura / 100, kFundo.altura * r.altura / 100};
}

RegrasBalanca::Layout RegrasBalanca::constroiBalanca(const std::array<Item, 5>& itens) {
  Layout l;
  std::array<bool, 5> naColuna{};
  // Groups stack down one column from kTopoD1. Each participating piece not yet placed opens a
  // group of its value, and pulls in every later piece of that value, even one without a figure.
  double topo = kTopoD1;
  for (int k = 1; k <= 4; ++k) {
    if (!itens[k].participa || naColuna[k]) continue;
    const int v = itens[k].valor;
    naColuna[k] = true;
    l.topoD[k] = topo;
    topo += kAlturaD;
    for (int j = k + 1; j <= 4; ++j) {
      if (naColuna[j] || itens[j].valor != v) continue;
      naColuna[j] = true;
      l.topoD[j] = topo;
      topo += kAlturaD;
    }
    // A value outside 1 to 4 keeps its figures in the column but gets no pan or mark, and the next
    // group starts right below them.
    if (v < 1 || v > 4) continue;
    l.topoBal[v] = topo;
    l.topoMar[v] = topo + kAlturaBal;
    // Example: pieces 1 and 3 of value 2 and piece 2 of value 3 put D(1) at 120, D(3) at 855, pan
    // 2 at 1590 with its mark at 1965, then D(2) at 2715, pan 3 at 3450 and its mark at 3825.
    topo = topo + kAlturaBal + 2 * kAlturaMar;
  }
  return l;
}

bool RegrasBalanca::zonaRecebe(const QString& zona) {
  // The surface's columns and rows, each taken to lesson percent as
  // Confere_Zona takes a drop.
  const int colunas = pixels(kFundo.largura), linhas = pixels(kFundo.altura);
  const auto largura = static_cast<float>(twips(colunas)), altura = static_cast<float>(twips(linhas));
  QList<float> xs, ys;
  for (int i = 0; i < colunas; ++i) xs << Perc_X(static_cast<float>(twips(i)), largura);
  for (int j = linhas - 1; j >= 0; --j) ys << Perc_Y(static_cast<float>(twips(j)), altura);
  return RegiaoLida(zona).contemNaGrade(xs, ys);
}

RegrasBalanca::Licao RegrasBalanca::licaoDe(const lesson::PieceTable& pecas, int atividade, int modo,
                                            int nPecas, const std::function<bool(int, int)>& existeFigura) {
  Licao l;
  l.atividade = atividade;
  l.modo = modo;
  for (int k = 1; k <= 4; ++k) {
    // Piece k is item k+1, part 1: a non-empty figure name makes it take part, and its file is
    // looked up only when it does.
    l.itens[k] = {!Figura_Peca(pecas, k + 1, 1).isEmpty(), Valor_Peca(pecas, k + 1, 1)};
    l.comArquivo[k] = l.itens[k].participa && existeFigura(k + 1, 1);
    l.zonas[k] = Poligono_Peca(pecas, k + 1, 1);
  }
  l.respostas = Texto_Peca(pecas, 1, 2);
  if (nPecas == 6) {
    const int partes = Conta_SubPecas(pecas, 6);
    for (int j = 1; j <= partes; ++j) l.fixas << retanguloFixo(Poligono_Peca(pecas, 6, j));
  }
  return l;
}

namespace {

// Whether every pixel of an answer figure lies under a fixed figure: those
// lie in front of it and, disabled, let no click through to it.
bool sobAsFixas(const RetanguloTwips& d, const QList<RegrasBalanca::RetanguloFixo>& fixas) {
  QList<QRect> cobrem;
  for (const RegrasBalanca::RetanguloFixo& f : fixas) {
    const RetanguloTwips r = RegrasBalanca::fixaNoForm(f);
    cobrem << twipsRect(r.esquerda, r.topo, r.largura, r.altura);
  }
  const QRect alvo = twipsRect(d.esquerda, d.topo, d.largura, d.altura);
  for (int y = alvo.top(); y <= alvo.bottom(); ++y) {
    for (int x = alvo.left(); x <= alvo.right(); ++x) {
      if (std::none_of(cobrem.begin(), cobrem.end(), [&](const QRect& c) { return c.contains(x, y); }))
        return false;
    }
  }
  return true;
}

// "1, 2 e 4".
QString emLista(const QList<int>& numeros) {
  QStringList t;
  for (int n : numeros) t << QString::number(n);
  // Example: {1, 2, 4} gives "1, 2 e 4"; a single number stands alone, and an empty list gives an
  // empty text.
  if (t.size() < 2) return t.join(QString());
  const QString ultimo = t.takeLast();
  return t.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

}  // namespace

QString RegrasBalanca::recusa(const Licao& l) {
  if (!variante(l.atividade))
    return QStringLiteral("A balança não tem a atividade %1: escolha a atividade 1 ou 2.").arg(l.atividade);
  // zonaRecebe walks every pixel of the background, so each zone's answer is worked out once and
  // kept for the checks below.
  std::array<std::optional<bool>, 5> recebe;
  const auto zonaBoa = [&](int z) {
    if (!recebe[z]) recebe[z] = zonaRecebe(l.zonas[z]);
    return *recebe[z];
  };
  const auto falta = [&](int z) {
    return l.zonas[z].isEmpty() ? QStringLiteral("não tem contorno")
                                : QStringLiteral("não cerca nenhum ponto do fundo");
  };
  int pecas = 0;
  for (int k = 1; k <= 4; ++k) {
    if (!l.itens[k].participa) continue;
    ++pecas;
    if (l.modo == 1 && !zonaBoa(k))
      return QStringLiteral("A zona da Peça %1 %2: a peça nunca é colocada.").arg(k).arg(falta(k));
    if (l.modo != 2) continue;
    const int v = l.itens[k].valor;
    if (v < 1 || v > 4)
      return QStringLiteral(
                 "No modo 2 a Peça %1 tem o valor %2, que não tem prato: os pratos são os dos valores 1 a 4.")
          .arg(k)
          .arg(v);
    if (!zonaBoa(v))
      return QStringLiteral(
                 "No modo 2 a Peça %1 vai para a zona do seu valor, a da Peça %2, que %3: a peça nunca é "
                 "colocada.")
          .arg(k)
          .arg(v)
          .arg(falta(v));
  }
  if (pecas == 0) return QStringLiteral("Nenhuma peça tem figura: dê a sua figura a uma das Peças 1 a 4.");
  // Counting the zones a drop reaches is only a necessary test here: with fewer such zones than
  // pieces, some piece can never find a free zone.
  if (l.modo != 1 && l.modo != 2) {
    // Each piece takes a free zone of its own; a zone another covers is
    // taken once the ones before it are.
    int zonas = 0;
    for (int z = 1; z <= 4; ++z) zonas += zonaBoa(z) ? 1 : 0;
    if (zonas < pecas) {
      const QString quantas = zonas == 0   ? QStringLiteral("nenhuma zona cerca")
                              : zonas == 1 ? QStringLiteral("só 1 zona cerca")
                                           : QStringLiteral("só %1 zonas cercam").arg(zonas);
      return QStringLiteral(
                 "No modo %1 cada peça toma uma zona livre: há %2 para colocar, e %3 pontos do fundo.")
          .arg(l.modo)
          .arg(pecas == 1 ? QStringLiteral("1 peça") : QStringLiteral("%1 peças").arg(pecas))
          .arg(quantas);
    }
  }
  if (l.atividade != 2) return QString();
  // The answer figures on the form: the pieces', or in mode 2 the layout's,
  // which also places a piece without a figure beside one of its value.
  const Layout layout = constroiBalanca(l.itens);
  QString primeiraFalta;
  QList<int> comFigura;
  for (int k = 1; k <= 4; ++k) {
    // Mode 2 shows the figures the layout placed, including a figureless piece that shares a
    // value; the other modes show only the participating pieces.
    const bool posta = l.modo == 2 ? layout.topoD[k].has_value() : l.itens[k].participa;
    if (!posta) continue;
    const bool vazia = !l.comArquivo[k];
    if (!vazia) comFigura << k;
    // respostaCerta looks for the digit inside the text, so a text "12" names both figure 1 and
    // figure 2.
    if (!respostaCerta(l.respostas, k)) continue;
    const QString nomeada = QStringLiteral("A figura de resposta %1, que o texto da pergunta \"%2\" nomeia, ")
                                .arg(QString::number(k), l.respostas);
    // A named figure shown without a picture, or lying wholly under the fixed figures, cannot be
    // clicked. Only the first such figure is reported, and only when no named figure is usable.
    if (vazia) {
      if (primeiraFalta.isEmpty())
        primeiraFalta =
            nomeada + (l.itens[k].participa
                           ? QStringLiteral("fica vazia: o arquivo da figura da Peça %1 não existe.")
                           : QStringLiteral("fica vazia: a Peça %1 não tem figura."))
                          .arg(k);
      continue;
    }
    const double topo = l.modo == 2 ? *layout.topoD[k] : kTopoD[k];
    if (sobAsFixas({kEsquerdaD, topo, kLarguraD, kAlturaD}, l.fixas)) {
      if (primeiraFalta.isEmpty())
        primeiraFalta =
            nomeada + QStringLiteral("fica sob as figuras fixas do item 6, que não deixam clicar nela.");
      continue;
    }
    return QString();
  }
  if (!primeiraFalta.isEmpty()) return primeiraFalta;
  if (l.respostas.isEmpty())
    return QStringLiteral(
        "A pergunta não tem resposta: escreva no texto do item 1, parte 2, o número da figura de resposta "
        "certa.");
  return QStringLiteral(
             "O texto da pergunta \"%1\" não nomeia nenhuma das figuras de resposta mostradas (%2): a "
             "pergunta nunca é respondida.")
      .arg(l.respostas,
           comFigura.isEmpty() ? QStringLiteral("nenhuma mostra a sua figura") : emLista(comFigura));
}

}  // namespace tavelo::player
