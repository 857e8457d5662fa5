/*
 * Reads a picker answer left on the clipboard (a figure or sound file path, a tab, then a code)
 * into a name and a code. It has two readings. RetClip and RetWav accept a text that holds the
 * extension anywhere. AnalisaClipboard and InsereFigSom require the extension after the file
 * part's last dot. Both readings take the name as the file part before its first dot, and the code
 * from codigoDaResposta.
 */
#include "player/activities/spatial/authoring/resposta_seletor.h"

#include <limits>

#include "common/util/picker_answer.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

QString figuraInvalida() { return QStringLiteral("Figura não Selecionada ou Inválida!"); }
QString somInvalido() { return QStringLiteral("Som não Selecionado ou Inválido!"); }
QString figuraInvalidaPercurso() { return QStringLiteral("Figura não Selecionda ou Inválida!"); }
QString somInvalidoPercurso() { return QStringLiteral("Som não Seleciondo ou Inválido!"); }

namespace {

// The file-name part of a path: after its last "\" or "/".
QString nomeDoArquivo(const QString& caminho) {
  // lastIndexOf gives -1 when neither separator is present, so barra + 1 is 0 and the whole text
  // is kept. With "C:\Figs\bola.gif" barra is 7 and the part kept is "bola.gif".
  const qsizetype barra =
      std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return caminho.mid(barra + 1);
}

// The name of the file before the first "." of its file-name part.
QString nomeSemExtensao(const QString& caminho) {
  const QString arquivo = nomeDoArquivo(caminho);
  const qsizetype ponto = arquivo.indexOf(QLatin1Char('.'));
  // The first dot, not the last: "bola.x.gif" gives "bola".
  return ponto < 0 ? arquivo : arquivo.left(ponto);
}

std::optional<RespostaSeletor> resposta(const QString& t, const QString& extensao) {
  // The test runs on the whole upper-cased text, so ".gif" or ".Gif" anywhere in it passes. An
  // empty name after that still refuses the answer.
  if (!t.toUpper().contains(extensao)) return std::nullopt;
  const QString nome = nomeSemExtensao(seletor::arquivoDaResposta(t));
  if (nome.isEmpty()) return std::nullopt;
  return RespostaSeletor{nome, codigoDaResposta(t)};
}

}  // namespace

qint32 codigoDaResposta(const QString& t) {
  // Without a tab there is no code, and the answer's code is 0.
  if (!t.contains(QLatin1Char('\t'))) return 0;
  return spatial::wholeNumber(spatial::numberAtStart(seletor::codigoDaResposta(t)));
}

std::optional<RespostaSeletor> RetClip(const QString& t) { return resposta(t, QStringLiteral(".GIF")); }
std::optional<RespostaSeletor> RetWav(const QString& t) { return resposta(t, QStringLiteral(".WAV")); }

QString AnalisaClipboard(const QString& texto, TipoMidia tipo) {
  const QString arquivo = nomeDoArquivo(texto);
  const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
  if (ponto < 0) return QString();
  const QString extensao = arquivo.mid(ponto + 1).toUpper();
  // The extension is compared upper-cased, so "bola.Gif" passes for a figure. "bola.gif.wav" is
  // judged by its last extension, WAV, and then yields the name "bola".
  if (extensao != (tipo == TipoMidia::Figura ? QLatin1String("GIF") : QLatin1String("WAV"))) return QString();
  return nomeSemExtensao(texto);
}

std::optional<RespostaSeletor> InsereFigSom(const QString& clipboard, TipoMidia tipo) {
  const QString nome = AnalisaClipboard(seletor::arquivoDaResposta(clipboard), tipo);
  if (nome.isEmpty()) return std::nullopt;
  return RespostaSeletor{nome, codigoDaResposta(clipboard)};
}

}  // namespace tavelo::player
