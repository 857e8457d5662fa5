#pragma once
// The demo's media files: figures saved as GIF (or another picture format),
// sounds spoken by a speech synthesizer into WAV (a generated tone when none is
// installed). Files are laid out where the configuration object's media lookup
// finds them: figures of short names (under 9 characters) in the bucket
// "Fig\<1st char>\<5th char or _>\", longer ones in "Fig\", sounds in
// "Som\<1st char>\".
#include <QImage>
#include <QString>

namespace tavelo::demo {

// The figure's path under the media folder (a native folder).
QString caminhoFigura(const QString& pastaMidia, const QString& nome);
// The sound's path under the media folder.
QString caminhoSom(const QString& pastaMidia, const QString& nome);

// Writes the picture as a GIF file (the figure format the media lookups try
// first; the player looks a bucket folder up by its ".GIF" file). Colours are
// reduced to a palette of 256 (pixels at most half opaque are written
// transparent); the image data is written as literal codes, so no compression
// is involved. True when the file was written.
bool gravaGif(const QImage& imagem, const QString& arquivo);

// Writes the picture in the format of the file's extension (GIF by gravaGif);
// true when the file was written.
bool gravaFigura(const QImage& imagem, const QString& arquivo);

// Writes a WAV file of the spoken text with espeak-ng (Brazilian voice); when
// the synthesizer is missing or fails, a short tone. True when the file exists.
bool gravaSom(const QString& arquivo, const QString& texto);

// A WAV file of a tone: 16-bit mono PCM, 22050 Hz.
bool gravaTom(const QString& arquivo, double frequencia, int milissegundos);

}  // namespace tavelo::demo
