#pragma once
// The answers the outside figure picker leaves on the clipboard: a figure file
// name ending in ".GIF" or a sound file name ending in ".WAV", a tab, and the
// item's code ("C:\Figs\B\bola.gif<TAB>12"). The name taken is the file name
// after the last "\" or "/", without what follows its first ".".
#include <QString>

#include <optional>

namespace tavelo::player {

enum class TipoMidia { Figura = 1, Som = 2 };

struct RespostaSeletor {
  QString nome;
  qint32 codigo = 0;
  bool operator==(const RespostaSeletor&) const = default;
};

// The messages of a refused answer, as each editor words them.
QString figuraInvalida();          // "Figura não Selecionada ou Inválida!" (steering game)
QString somInvalido();             // "Som não Selecionado ou Inválido!"
QString figuraInvalidaPercurso();  // "Figura não Selecionda ou Inválida!" (path)
QString somInvalidoPercurso();     // "Som não Seleciondo ou Inválido!"

// The steering game's reading (RetClip, RetWav): the answer is taken when its
// text, upper-cased, holds ".GIF" (".WAV" for a sound) anywhere. None otherwise.
std::optional<RespostaSeletor> RetClip(const QString& clipboard);
std::optional<RespostaSeletor> RetWav(const QString& clipboard);

// The path's reading: the text before the first tab must be a file whose
// extension (after its last ".") is GIF for a figure, WAV for a sound; the name
// without folder and extension, or the empty text.
QString AnalisaClipboard(const QString& texto, TipoMidia tipo);
// The whole answer of the path's Insere: name and the code after the tab.
std::optional<RespostaSeletor> InsereFigSom(const QString& clipboard, TipoMidia tipo);

// The code after the first tab (its leading number), 0 without one.
qint32 codigoDaResposta(const QString& clipboard);

}  // namespace tavelo::player
