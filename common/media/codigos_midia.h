#pragma once
// The codes of the media files in the lesson database (FI_Figuras, SO_Sons, by
// the file's name; 0 for a file without a row): the figure picker shows them
// beside its files and the file picker answers them for the file chosen.
#include <QHash>
#include <QString>

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::media {

enum class Tipo { Figura, Som };

// The codes of the lesson database by the lower-cased name of their file.
struct CodigosMidia {
  QHash<QString, qint32> figuras;
  QHash<QString, qint32> sons;
  qint32 codigo(Tipo tipo, const QString& nome) const;
};

// Reads FI_Figuras and SO_Sons of the configuration's lesson database
// (RUVO_MDB & "\RUVO.MDB"), without writing it; empty when there is none.
CodigosMidia leCodigos(const Tavelo_Ruvo& cfg);

// The name a file is known by: its file name before the first ".".
QString nomeDoArquivo(const QString& caminho);

}  // namespace tavelo::media
