/*
 * Parses a lesson's text into an EstruturaAula. The text is cut into sections, the piece grid is
 * sized from its bounds, then each piece, mode and option record is read into its slot. Every
 * record is checked (indices in range, flags valid, enough fields), and the first fault refuses
 * the whole text with a short reason. A refused text leaves the output as an empty EstruturaAula;
 * only a fully read one is moved into it. CodigoDoTexto reads just the lesson code from the first
 * piece.
 */
#include "manager/core/estrutura_aula.h"

#include <QStringList>

#include <cmath>
#include <optional>

#include "common/lesson/formato_aula.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"
#include "manager/core/command_line.h"

namespace tavelo::manager {
namespace {

// Bounds above this many cells are refused, as the lesson programs refuse them.
constexpr long long kMaxCelulas = 65536;

// A whole number (blanks around it allowed) that fits 16 bits.
std::optional<int> inteiro16(const QString& text) {
  const auto v = lesson::wholeNumber(text);
  // Fractions such as 3.5 and values beyond 16 bits are refused, never rounded.
  if (!v || *v != std::floor(*v)) return std::nullopt;
  const auto n = lesson::toInt16(*v);
  if (!n) return std::nullopt;
  return int(*n);
}

// A flag as the writers write it; none for anything else.
std::optional<bool> flag(const QString& text) {
  const QString t = text.trimmed();
  // Both written forms are accepted: -1 or True for true, 0 or False for false, the words in any
  // case.
  if (t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t == QLatin1String("0") || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

// The writers leave a blank or a line end between records; anything this
// short is no record.
bool semRegistro(const QString& registro) { return registro.size() <= 2; }

LeituraEstrutura recusa(const QString& motivo) { return {false, motivo}; }

}  // namespace

qint32 CodigoDoTexto(const QString& texto) {
  // The code field of the first piece goes through numero32, so a missing or non-numeric code
  // gives 0.
  return numero32(lesson::Campo_Primeira_Peca(texto, lesson::campo_peca::CodAula));
}

LeituraEstrutura LeEstruturaAula(const QString& texto, EstruturaAula& aula) {
  namespace cp = lesson::campo_peca;
  namespace cm = lesson::campo_modo;
  namespace co = lesson::campo_opcao;
  // The output is emptied first and filled only at the end, so a refused text leaves it empty
  // rather than half-read.
  aula = EstruturaAula{};
  EstruturaAula lida;
  const lesson::SecoesAula s = lesson::Corta_TextoAula(texto);

  // Bounds.
  const lesson::LimitesPecas b = lesson::Corta_Limites(s.limites);
  // The bounds need their closing mark and a comma between lines and columns.
  if (!s.limitesFechados || !b.temVirgula) return recusa(QStringLiteral("limites das peças ausentes"));
  const auto linhas = inteiro16(b.linhas);
  const auto colunas = inteiro16(b.colunas);
  if (!linhas || !colunas) return recusa(QStringLiteral("limites das peças não numéricos"));
  if (*linhas < 1 || *colunas < 1) return recusa(QStringLiteral("limites das peças abaixo de 1"));
  // The product is taken in long long so two 16-bit bounds cannot overflow: 300 by 300 is 90000
  // cells and is refused, 256 by 256 is exactly 65536 and passes.
  if (static_cast<long long>(*linhas) * *colunas > kMaxCelulas)
    return recusa(QStringLiteral("limites das peças acima de %1 células").arg(kMaxCelulas));
  lida.Pecas.redim(*linhas, *colunas);
  lida.revisao = lesson::Le_Revisao(s.revisao);

  // Pieces.
  for (const QString& registro : lesson::Registros(s.pecas, lesson::Marca::Peca)) {
    // Short fragments between records are skipped, not refused.
    if (semRegistro(registro)) continue;
    const QStringList f = lesson::Campos_Peca(registro);
    // A piece record must reach the Nova field; fewer fields refuse the text.
    if (f.size() < cp::Nova) return recusa(QStringLiteral("registro de peça com %1 campos").arg(f.size()));
    const QString campoI = lesson::Campo(f, cp::Peca);
    const QString campoJ = lesson::Campo(f, cp::SubPeca);
    const auto i = inteiro16(campoI);
    const auto j = inteiro16(campoJ);
    // Piece indices must lie inside the grid just sized; the quoted field is cut to 20 characters
    // so a long bad field does not swamp the reason.
    if (!i || !j || !lida.Pecas.contains(*i, *j))
      return recusa(QStringLiteral("peça (%1, %2) fora dos limites").arg(campoI.left(20), campoJ.left(20)));
    const auto nova = flag(lesson::Campo(f, cp::Nova));
    if (!nova)
      return recusa(
          QStringLiteral("indicador de peça nova inválido: %1").arg(lesson::Campo(f, cp::Nova).left(20)));
    lesson::SubPeca& p = lida.Pecas(*i, *j);
    // Numeric fields are read leniently: a bad code becomes 0 rather than refusing the text.
    p.CodAnimacao = numero32(lesson::Campo(f, cp::CodAnimacao));
    p.CodFigura = numero32(lesson::Campo(f, cp::CodFigura));
    p.CodSom = numero32(lesson::Campo(f, cp::CodSom));
    p.Valor = numero16(lesson::Campo(f, cp::Valor));
    p.Opcao = lesson::Campo(f, cp::Opcao);
    p.Texto = lesson::Campo(f, cp::Texto);
    p.Contorno = lesson::Campo(f, cp::Contorno);
    p.Figura = lesson::Campo(f, cp::Figura);
    p.Som = lesson::Campo(f, cp::Som);
    p.Animacao = lesson::Campo(f, cp::Animacao);
    p.Nova = *nova;
  }

  // Modes.
  const auto nModos = inteiro16(s.contagemModos);
  // At least one mode is required; the modes have their own count rather than bounds.
  if (!nModos || *nModos < 1) return recusa(QStringLiteral("número de modos inválido"));
  lida.Modos.redim(*nModos);
  for (const QString& registro : lesson::Registros(s.modos, lesson::Marca::Modo)) {
    if (semRegistro(registro)) continue;
    const QStringList f = lesson::Campos_Registro(registro);
    const QString campoK = lesson::Campo(f, cm::Indice);
    const auto k = inteiro16(campoK);
    if (!k || !lida.Modos.contains(*k))
      return recusa(QStringLiteral("modo %1 fora dos limites").arg(campoK.left(20)));
    lesson::ModoAula& modo = lida.Modos(*k);
    modo.CodAtividade = numero16(lesson::Campo(f, cm::CodAtividade));
    modo.CodModo = numero16(lesson::Campo(f, cm::CodModo));
    // The three flags are true for any nonzero leading number, so 1 and -1 both count.
    modo.ComFigura = leadingNumber(lesson::Campo(f, cm::ComFigura)) != 0;
    modo.ComTexto = leadingNumber(lesson::Campo(f, cm::ComTexto)) != 0;
    modo.ComSom = leadingNumber(lesson::Campo(f, cm::ComSom)) != 0;
    // The option is stored as text rebuilt from its leading number through doubleText.
    modo.Opcao = lesson::doubleText(leadingNumber(lesson::Campo(f, cm::Opcao)));
  }

  // Options. The manager stores no commands, and a text that carries them
  // is not one a lesson program sent back.
  if (s.temComandos) return recusa(QStringLiteral("comandos no texto da aula"));
  const auto nOpcoes = inteiro16(s.contagemOpcoes);
  // A count of 0 passes but still gets one slot, so Opcoes is never empty; OpcaoNomeada marks
  // which slots a record filled.
  if (!nOpcoes || *nOpcoes < 0) return recusa(QStringLiteral("número de opções inválido"));
  const int nSlots = std::max(*nOpcoes, 1);
  lida.Opcoes.redim(nSlots);
  lida.OpcaoNomeada.assign(size_t(nSlots), false);
  for (const QString& registro : lesson::Registros(s.opcoes, lesson::Marca::Opcao)) {
    if (semRegistro(registro)) continue;
    const QStringList f = lesson::Campos_Registro(registro);
    if (f.size() < co::Comando)
      return recusa(QStringLiteral("registro de opção com %1 campos").arg(f.size()));
    const QString campoK = lesson::Campo(f, co::Indice);
    const auto k = inteiro16(campoK);
    if (!k || !lida.Opcoes.contains(*k))
      return recusa(QStringLiteral("opção %1 fora dos limites").arg(campoK.left(20)));
    const auto comando = flag(lesson::Campo(f, co::Comando));
    if (!comando)
      return recusa(
          QStringLiteral("indicador de comando inválido: %1").arg(lesson::Campo(f, co::Comando).left(20)));
    lesson::OpcaoAula& op = lida.Opcoes(*k);
    op.CodComando = numero32(lesson::Campo(f, co::CodComando));
    op.NomeComando = lesson::Campo(f, co::NomeComando);
    op.CodFigura = numero32(lesson::Campo(f, co::CodFigura));
    op.CodAulaOpcao = numero32(lesson::Campo(f, co::CodAulaOpcao));
    op.Texto = lesson::Campo(f, co::Texto);
    op.NomeAula = lesson::Campo(f, co::NomeAula);
    op.Figura = lesson::Campo(f, co::Figura);
    op.Comando = *comando;
    // Option indices start at 1: option k marks entry k - 1.
    lida.OpcaoNomeada[size_t(*k - 1)] = true;
  }
  // Only a text that passed every check replaces the output.
  aula = std::move(lida);
  return {true, QString()};
}

}  // namespace tavelo::manager
