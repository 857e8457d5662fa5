/*
 * Turns the raw input bytes into text through fromAnsi, hands that same text to each reply and box
 * parser, and checks one property of each result. The process aborts at the first check that
 * fails.
 */
#include "tests/lessons/respostas_check.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

#include "common/util/ansi.h"
#include "lessons/core/desempenho.h"
#include "lessons/core/historico.h"

namespace tavelo::lessons::teste {
namespace {

// std::abort runs whatever NDEBUG says, so every check stays live in any build.
void confere(bool condicao) {
  if (!condicao) std::abort();
}

}  // namespace

void verificaRespostas(const uint8_t* dados, size_t tamanho) {
  const QString texto =
      fromAnsi(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));

  const Planilha p = montaPlanilha(texto);
  // One chart column per discipline, no negative count, no row past the text.
  confere(p.porDisciplina.size() == p.disciplinas.size());
  // The bound allows four rows per text line plus four. A text with no newline counts as one line
  // and may give at most 4*(0+1)+4 = 8 rows.
  confere(p.linhas.size() <= 4 * (texto.count(QLatin1Char('\n')) + 1) + 4);
  for (const AnswerCounts& c : p.porDisciplina) confere(c.right >= 0 && c.wrong >= 0);
  for (const auto& l : p.linhas)
    for (int j : {2, 3}) confere(l[size_t(j)].isEmpty() || l[size_t(j)].toLongLong() >= 0);

  for (const Curso& c : cursosDaResposta(texto)) confere(!c.nome.contains(QLatin1String("\r\n")));
  for (const QString& l : linhasNaoVazias(texto)) confere(!l.isEmpty() && !l.contains(QLatin1String("\r\n")));

  const auto caminho = caminhoDaLinha(texto);
  // Every input, even an empty one, must give exactly six ids.
  confere(caminho.size() == 6);

  // Only the first 12 characters reach the date reader.
  const DataDigitada d = leDataDigitada(texto.left(12));
  confere(d.estado != DataDigitada::Valida || d.data.isValid());
}

}  // namespace tavelo::lessons::teste
