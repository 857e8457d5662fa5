/*
 * Parses the text form of a lesson's structure into an EstruturaAula: the piece grid after
 * <VETPECA>, the modes after <VAA> and the options after <VOA>. Each section opens with bounds or
 * a count in parentheses, which size the target arrays before the records are read. Records are
 * split by their tag, and their fields by <SPÇ> or a tab. Everything is read into a local copy
 * that replaces the caller's only when all sections pass; the first bad value ends the reading
 * with a reason.
 */
#include "manager/estrutura_aula.h"

#include <QStringList>

#include <cmath>
#include <optional>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/command_options.h"

namespace tavelo::kestal {
namespace {

const QString kVetPeca = QStringLiteral("<VETPECA>");
const QString kSubPeca = QStringLiteral("<SPÇ>");
const QString kPeca = QStringLiteral("<PÇ>");
const QString kModos = QStringLiteral("<VAA>");
const QString kModo = QStringLiteral("<MD>");
const QString kOpcoes = QStringLiteral("<VOA>");
const QString kOpcao = QStringLiteral("<OP>");
const QString kTab = QStringLiteral("\t");

// Bounds above this many cells are refused, as the lesson programs refuse them.
constexpr long long kMaxCelulas = 65536;

QString antes(const QString& t, const QString& sep) { return utilTexto().Antes(t, sep); }
QString depois(const QString& t, const QString& sep) { return utilTexto().Depois(t, sep); }

// A whole number (blanks around it allowed) that fits 16 bits.
std::optional<int> inteiro16(const QString& text) {
  const auto v = lesson::wholeNumber(text);
  // Fractional values such as 2.5 are refused rather than truncated.
  if (!v || *v != std::floor(*v)) return std::nullopt;
  const auto n = lesson::toInt16(*v);
  if (!n) return std::nullopt;
  return int(*n);
}

// A flag as the writers write it; none for anything else.
std::optional<bool> flag(const QString& text) {
  const QString t = text.trimmed();
  // Only these spellings count: "1" or "yes" give no value, and the record holding them is
  // refused.
  if (t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t == QLatin1String("0") || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

// The text between "(" and ")" of a section's head.
QString contagem(const QString& section) { return depois(antes(section, QStringLiteral(")")), QStringLiteral("(")); }

LeituraEstrutura recusa(const QString& motivo) { return {false, motivo}; }

}  // namespace

// Reads the 32-bit number written after ")" in the first field that PegaCampos extracts for "SPÇ".
qint32 CodigoDoTexto(const QString& texto) {
  return numero32(depois(utilTexto().PegaCampos(texto, 1, QStringLiteral("SPÇ"), 1), QStringLiteral(")")));
}

LeituraEstrutura LeEstruturaAula(const QString& texto, EstruturaAula& aula) {
  // The caller's structure is emptied first, so after any refusal it is left empty rather than
  // half filled.
  aula = EstruturaAula{};
  EstruturaAula lida;
  const QString t = utilTexto().PegaCampos(texto, 1, kVetPeca, 1);

  // Bounds.
  const QString b = antes(t, QStringLiteral(")"));
  // The head must look like "(rows,cols)" before any number is read from it.
  if (!t.contains(QLatin1Char(')')) || !b.contains(QLatin1Char('(')) || !b.contains(QLatin1Char(',')))
    return recusa(QStringLiteral("limites das peças ausentes"));
  const auto linhas = inteiro16(antes(depois(b, QStringLiteral("(")), QStringLiteral(",")));
  const auto colunas = inteiro16(depois(b, QStringLiteral(",")));
  if (!linhas || !colunas) return recusa(QStringLiteral("limites das peças não numéricos"));
  if (*linhas < 1 || *colunas < 1) return recusa(QStringLiteral("limites das peças abaixo de 1"));
  // The product is taken in long long because 32767 x 32767 would overflow int. 256 x 256 = 65536
  // passes; 300 x 300 = 90000 is refused.
  if (static_cast<long long>(*linhas) * *colunas > kMaxCelulas)
    return recusa(QStringLiteral("limites das peças acima de %1 células").arg(kMaxCelulas));
  lida.Pecas.redim(*linhas, *colunas);

  // Pieces.
  for (const QString& registro : antes(depois(t, QStringLiteral(")")), kModos).split(kPeca)) {
    // Fragments of two characters or fewer, such as the empty text before the first tag, carry no
    // record.
    if (registro.size() <= 2) continue;
    const QStringList f = registro.split(kSubPeca);
    // f[0] is the text before the first <SPÇ> and goes unused; fields 1 to 13 must all be present.
    if (f.size() < 14) return recusa(QStringLiteral("registro de peça com %1 campos").arg(f.size()));
    const auto i = inteiro16(f[1]);
    const auto j = inteiro16(f[2]);
    // Coordinates are checked against the bounds just set. A later record for the same cell
    // overwrites an earlier one.
    if (!i || !j || !lida.Pecas.contains(*i, *j))
      return recusa(QStringLiteral("peça (%1, %2) fora dos limites").arg(f[1].left(20), f[2].left(20)));
    const auto nova = flag(f[13]);
    if (!nova) return recusa(QStringLiteral("indicador de peça nova inválido: %1").arg(f[13].left(20)));
    lesson::SubPeca& p = lida.Pecas(*i, *j);
    p.CodAnimacao = numero32(f[3]);
    p.CodFigura = numero32(f[4]);
    p.CodSom = numero32(f[5]);
    p.Valor = numero16(f[6]);
    p.Opcao = f[7];
    p.Texto = f[8];
    p.Contorno = f[9];
    p.Figura = f[10];
    p.Som = f[11];
    p.Animacao = f[12];
    p.Nova = *nova;
  }

  // Modes.
  const QString aposModos = depois(texto, kModos);
  const QString m = antes(aposModos, kOpcoes);
  const auto nModos = inteiro16(contagem(m));
  if (!nModos || *nModos < 1) return recusa(QStringLiteral("número de modos inválido"));
  lida.Modos.redim(*nModos);
  for (const QString& registro : depois(m, QStringLiteral(")")).split(kModo)) {
    if (registro.size() <= 2) continue;
    const QStringList f = registro.split(kTab);
    // value() gives an empty string for a missing field, so a short mode record is refused only
    // for a bad index; its other fields are then read from empty text.
    const auto k = inteiro16(f.value(1));
    if (!k || !lida.Modos.contains(*k)) return recusa(QStringLiteral("modo %1 fora dos limites").arg(f.value(1).left(20)));
    lesson::ModoAula& modo = lida.Modos(*k);
    modo.CodAtividade = numero16(f.value(2));
    modo.CodModo = numero16(f.value(3));
    modo.ComFigura = leadingNumber(f.value(4)) != 0;
    modo.ComTexto = leadingNumber(f.value(5)) != 0;
    modo.ComSom = leadingNumber(f.value(6)) != 0;
    modo.Opcao = lesson::doubleText(leadingNumber(f.value(7)));
  }

  // Options.
  const QString o = depois(aposModos, kOpcoes);
  const auto nOpcoes = inteiro16(contagem(o));
  if (!nOpcoes || *nOpcoes < 0) return recusa(QStringLiteral("número de opções inválido"));
  // A count of 0 is accepted but still gets one slot, so the arrays are never empty. OpcaoNomeada
  // records which slots a record actually filled.
  const int nSlots = std::max(*nOpcoes, 1);
  lida.Opcoes.redim(nSlots);
  lida.OpcaoNomeada.assign(size_t(nSlots), false);
  for (const QString& registro : depois(o, QStringLiteral(")")).split(kOpcao)) {
    if (registro.size() <= 2) continue;
    const QStringList f = registro.split(kTab);
    if (f.size() < 10) return recusa(QStringLiteral("registro de opção com %1 campos").arg(f.size()));
    const auto k = inteiro16(f[2]);
    if (!k || !lida.Opcoes.contains(*k)) return recusa(QStringLiteral("opção %1 fora dos limites").arg(f[2].left(20)));
    const auto comando = flag(f[9]);
    if (!comando) return recusa(QStringLiteral("indicador de comando inválido: %1").arg(f[9].left(20)));
    lesson::OpcaoAula& op = lida.Opcoes(*k);
    op.CodComando = numero32(f[1]);
    op.NomeComando = f[3];
    op.CodFigura = numero32(f[4]);
    op.CodAulaOpcao = numero32(f[5]);
    op.Texto = f[6];
    op.NomeAula = f[7];
    op.Figura = f[8];
    op.Comando = *comando;
    // Slot k is flagged at position k - 1 of OpcaoNomeada.
    lida.OpcaoNomeada[size_t(*k - 1)] = true;
  }
  // Reached only when every section has passed.
  aula = std::move(lida);
  return {true, QString()};
}

}  // namespace tavelo::kestal
