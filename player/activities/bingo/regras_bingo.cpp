/*
 * Serves the bingo form with its rules for timing, card fit, call stepping and drop judging.
 * inicia sizes the per-cell flags, semRegiao and acrescentaNome fill them, and then avanca,
 * confereArea and marcaAchada run the play. The called cell is atual_; cell k is item k + 1, which
 * is why confereArea looks for atual_ + 1.
 */
#include "player/activities/bingo/regras_bingo.h"

#include <cmath>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "common/util/twips.h"

namespace tavelo::player {

int RegrasBingo::intervalo(const QString& texto) {
  // Seconds as lessons write them: "0,5" and "0.5" alike.
  const double ms = std::nearbyint(1000 * Valor_Decimal(texto));
  // The negated test also catches a NaN, which a plain ms <= 0 would let through.
  if (!(ms > 0)) return 1000;
  return ms > 65535 ? 65535 : static_cast<int>(ms);
}

// The pixel grid is turned into percent coordinates just as a drop point would be, so a region
// counts as reachable only if one of those sampled points falls inside it.
bool RegrasBingo::regiaoNaCartela(const QString& regiao, double largura, double altura) {
  QList<float> xs, ys;
  for (int i = 0; i <= pixels(largura); ++i) xs << static_cast<float>(percentX(twips(i), largura));
  // Rows run from the bottom pixel up, because percentY counts y from the card's bottom; a row j
  // of 0 gives 99 and the last row gives 0.
  for (int j = pixels(altura); j >= 0; --j) ys << static_cast<float>(percentY(twips(j), altura));
  return RegiaoLida(regiao).contemNaGrade(xs, ys);
}

QString RegrasBingo::recusaDaAula(int atividade, int nPecas) {
  if (atividade != 1)
    return QStringLiteral("O bingo só tem a atividade 1: a atividade %1 não chama nenhuma figura.")
        .arg(atividade);
  if (!aceita(nPecas))
    return QStringLiteral("A cartela tem %1 casas, e a aula tem %2 itens para ela (os itens 2 a %3).")
        .arg(kCelulas)
        .arg(nPecas - 1)
        .arg(nPecas);
  return QString();
}

QString RegrasBingo::recusaDaCartela() const {
  if (algumChamavel()) return QString();
  if (n_ < 1)
    return QStringLiteral("A aula não tem itens para a cartela: os itens 2 em diante são as suas casas.");
  return QStringLiteral(
             "Nenhum dos itens 2 a %1 tem uma região que cerque pontos da cartela: nenhuma figura é chamada.")
      .arg(n_ + 1);
}

void RegrasBingo::inicia(int nCartela, int atual) {
  n_ = nCartela;
  atual_ = atual;
  // Index 0 stays unused, so a card of n cells needs n + 1 slots; a negative n still gets one
  // slot.
  achadas_ = QVector<bool>(std::max(nCartela, 0) + 1, false);
  semRegiao_ = achadas_;
  nomesRestantes_.clear();
}

void RegrasBingo::semRegiao(int k) {
  if (k >= 1 && k < semRegiao_.size()) semRegiao_[k] = true;
}

bool RegrasBingo::algumChamavel() const {
  for (int k = 1; k <= n_; ++k) {
    if (chamavel(k)) return true;
  }
  return false;
}

void RegrasBingo::chamaUmaChamavel() {
  if (!chamavel(atual_)) avanca(true);
}

QString RegrasBingo::nomesRestantesTexto() const {
  QString t;
  for (const QString& n : nomesRestantes_) t += n + QLatin1Char(';');
  return t;
}

int RegrasBingo::avanca(bool paraFrente) {
  if (n_ < 1) return atual_;
  const int antes = atual_;
  int k = atual_;
  // At most n_ steps: the last step comes back to the starting cell itself. With n_ = 3, atual_ =
  // 2 and cell 3 found, a forward step skips 3 and lands on 1.
  for (int passo = 0; passo < n_; ++passo) {
    if (paraFrente) {
      k = k < n_ ? k + 1 : 1;
    } else {
      k = k >= 2 ? k - 1 : n_;
    }
    if (chamavel(k)) {
      atual_ = k;
      return atual_;
    }
  }
  // No cell is left to call: the call stays.
  atual_ = antes;
  return atual_;
}

QString RegrasBingo::pecasNoPonto(double x, double y, int nPecas, const std::function<QString(int)>& regiao,
                                  const std::function<bool(const QString&, double, double)>& dentro) {
  QString r;
  // Item 1 is the card itself, so the search starts at item 2.
  for (int i = 2; i <= nPecas; ++i) {
    if (dentro(regiao(i), x, y)) r += QString::number(i) + QLatin1Char(';');
  }
  return r;
}

bool RegrasBingo::confereArea(const QString& lista, const QString& figuraDoChamado) {
  if (lista.isEmpty()) return false;
  // Splitting into whole entries keeps "12;" from matching item 2, which a substring search would
  // allow.
  const QStringList itens = lista.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (!itens.contains(QString::number(atual_ + 1))) return false;
  nomesRestantes_.removeOne(figuraDoChamado);
  return true;
}

void RegrasBingo::marcaAchada(int k) {
  if (k >= 1 && k < achadas_.size()) achadas_[k] = true;
}

}  // namespace tavelo::player
