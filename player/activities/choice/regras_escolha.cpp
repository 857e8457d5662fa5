/*
 * Parses the chooser's 2121 texts into tags and list entries, and keeps the choice activity's item
 * state. The form calls inicia, then renova for each item, then abreResposta when the partial time
 * ends, responde on a click, and avanca when the whole time ends. reset runs on unload.
 */
#include "player/activities/choice/regras_escolha.h"

#include <cmath>
#include <limits>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

namespace tavelo::player {

ChooserMessage parseChooserMessage(const QString& texto) {
  const UtilTexto& u = utilTexto();
  const QString antes = u.Antes(texto, QStringLiteral(")"));
  // For "(ROTS)rows", the part before ")" is "(ROTS", so the tag is "ROTS" and the rows are
  // "rows".
  return {u.Depois(antes, QStringLiteral("(")), u.Depois(texto, QStringLiteral(")"))};
}

qint32 entryCode(const QString& campo) { return lesson::toInt32(leadingNumber(campo)).value_or(0); }

namespace {

template <class F>
QList<ChooserEntry> entries(const QString& rows, F entrada) {
  QList<ChooserEntry> lista;
  const UtilTexto& u = utilTexto();
  for (const QString& linha : rows.split(QStringLiteral("\r\n"))) {
    // A trailing CR LF leaves an empty last piece, and this skips it and any blank row.
    if (linha.isEmpty()) continue;
    lista.append(entrada(u, linha));
  }
  return lista;
}

}  // namespace

QList<ChooserEntry> scriptEntries(const QString& rows) {
  return entries(rows, [](const UtilTexto& u, const QString& linha) {
    const QString tab = QStringLiteral("\t");
    return ChooserEntry{u.PegaCampos(linha, 2, tab), entryCode(u.PegaCampos(linha, 1, tab))};
  });
}

QList<ChooserEntry> lessonEntries(const QString& rows) {
  return entries(rows, [](const UtilTexto& u, const QString& linha) {
    const QString tab = QStringLiteral("\t");
    return ChooserEntry{u.PegaCampos(linha, 4, tab), entryCode(u.PegaCampos(linha, 3, tab))};
  });
}

std::optional<int> RegrasEscolha::milissegundos(const QString& texto) {
  // Seconds as lessons write them: "0,5" and "0.5" alike.
  const double segundos = Valor_Decimal(texto);
  if (!(segundos > 0)) return std::nullopt;
  // A time longer than a timer can hold waits as long as it can.
  const double ms = std::nearbyint(segundos * 1000);
  // The comparison is made on the double so that a huge time never overflows the cast; it is held
  // at the int maximum instead.
  if (ms >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(ms);
}

Julgamento RegrasEscolha::julga(Botao botao, const QString& esperado) {
  const QString e = esperado.toUpper();
  switch (botao) {
    case Botao::Esquerdo: return e == QLatin1String("CERTO") ? Julgamento::Certo : Julgamento::Errado;
    case Botao::Direito: return e == QLatin1String("ERRADO") ? Julgamento::Certo : Julgamento::Errado;
    default: return Julgamento::Ignorado;
  }
}

bool RegrasEscolha::ganhavel(const QList<QPair<QString, QString>>& tempos) {
  bool geral = false, parcial = false;
  // Both flags only accumulate, since a time carries to later items. For the items ("", "2") and
  // then ("", ""), the second item keeps the first one's partial time and passes. For ("", "")
  // first, the result is false at once.
  for (const auto& [tempoGeral, tempoParcial] : tempos) {
    geral = geral || milissegundos(tempoGeral).has_value();
    parcial = parcial || milissegundos(tempoParcial).has_value();
    if (!geral && !parcial) return false;
  }
  return !tempos.isEmpty();
}

void RegrasEscolha::reset() {
  itemAtual_ = 0;
  aguardando_ = false;
  geral_ = 0;
  parcial_ = 0;
}

void RegrasEscolha::inicia() {
  itemAtual_ = 1;
  aguardando_ = false;
}

bool RegrasEscolha::renova(int itens, const QString& tempoGeral, const QString& tempoParcial) {
  // The answer closes even when no item is left, so a stale open answer cannot be judged.
  aguardando_ = false;
  if (itemAtual_ < 1 || itemAtual_ > itens) return false;
  // A missing or non-positive time leaves the earlier interval in place.
  if (const std::optional<int> ms = milissegundos(tempoGeral)) geral_ = *ms;
  if (const std::optional<int> ms = milissegundos(tempoParcial)) parcial_ = *ms;
  return true;
}

Julgamento RegrasEscolha::responde(Botao botao, const QString& esperado) {
  if (!aguardando_) return Julgamento::Ignorado;
  const Julgamento j = julga(botao, esperado);
  if (j != Julgamento::Ignorado) aguardando_ = false;
  return j;
}

}  // namespace tavelo::player
