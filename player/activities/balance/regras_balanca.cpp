#include "player/activities/balance/regras_balanca.h"

#include <QPointF>

#include <cmath>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

using spatial::finiteOrZero;
using spatial::numberAtStart;
using spatial::wholeNumber;

int RegrasBalanca::confereZona(int modo, int n, float px, float py, const std::array<QString, 5>& zonas,
                               int valorPeca, std::array<bool, 5>& ocupada) {
  const auto dentro = [&](int k) { return k >= 1 && k <= 4 && pointInRegion(zonas[k], px, py); };
  if (modo == 1) return dentro(n) ? n : 0;
  if (modo == 2) return dentro(valorPeca) ? valorPeca : 0;
  for (int k = 1; k <= 4; ++k) {
    if (ocupada[k] || !dentro(k)) continue;
    ocupada[k] = true;
    return n;
  }
  return 0;
}

bool RegrasBalanca::ganhavel(int atividade, int modo, const std::array<Item, 5>& itens,
                             const std::array<QString, 5>& zonas, const QString& respostas,
                             const std::function<bool(const QString&)>& regiaoComPontos) {
  if (!variante(atividade)) return false;
  int pecas = 0, zonasLivres = 0;
  for (int k = 1; k <= 4; ++k) {
    if (regiaoComPontos(zonas[k])) ++zonasLivres;
    if (!itens[k].participa) continue;
    ++pecas;
    const int zona = modo == 1 ? k : itens[k].valor;
    if ((modo == 1 || modo == 2) && (zona < 1 || zona > 4 || !regiaoComPontos(zonas[zona]))) return false;
  }
  if (pecas == 0) return false;
  // Any other mode: each piece takes a free zone of its own.
  if (modo != 1 && modo != 2 && zonasLivres < pecas) return false;
  if (atividade != 2) return true;
  // The answer figures shown: the pieces' (mode 2 lays out every item's).
  const Layout l = constroiBalanca(itens);
  for (int k = 1; k <= 4; ++k) {
    const bool mostrada = modo == 2 ? l.topoD[k].has_value() : itens[k].participa;
    if (mostrada && respostaCerta(respostas, k)) return true;
  }
  return false;
}

int RegrasBalanca::carga(int atual, const QString& texto) {
  const int soma = wholeNumber(atual + finiteOrZero(numberAtStart(texto)));
  return soma < kMinimo ? kMinimo : (soma > kMaximo ? kMaximo : soma);
}

namespace {

// Point i (from 1) of a contour.
QPointF pontoDoContorno(const QString& contorno, int i) {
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
  return QSizeF(std::fabs(p1.x() - p2.x()), std::fabs(p1.y() - p3.y()));
}

RegrasBalanca::RetanguloFixo RegrasBalanca::retanguloFixo(const QString& contorno) {
  const QPointF p1 = pontoDoContorno(contorno, 1);
  const QPointF p2 = pontoDoContorno(contorno, 2);
  const QPointF p3 = pontoDoContorno(contorno, 3);
  return {p1.x(), p1.y(), std::fabs(p1.x() - p2.x()), std::fabs(p1.y() - p3.y())};
}

RegrasBalanca::Layout RegrasBalanca::constroiBalanca(const std::array<Item, 5>& itens) {
  Layout l;
  std::array<bool, 5> naColuna{};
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
    if (v < 1 || v > 4) continue;
    l.topoBal[v] = topo;
    l.topoMar[v] = topo + kAlturaBal;
    topo = topo + kAlturaBal + 2 * kAlturaMar;
  }
  return l;
}

bool RegrasBalanca::valoresValidos(const std::array<Item, 5>& itens) {
  for (int k = 1; k <= 4; ++k)
    if (itens[k].participa && (itens[k].valor < 1 || itens[k].valor > 4)) return false;
  return true;
}

}  // namespace tavelo::player
