#pragma once
// The codes of the media files in the lesson database (FI_Figuras, SO_Sons, by
// the file's name; 0 for a file without a row): the figure picker shows them
// beside its files and the file picker answers them for the file chosen.
#include <QHash>
#include <QString>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::media {

enum class Tipo { Figura, Som };

// The codes of the lesson database by the lower-cased name of their file.
struct CodigosMidia {
  QHash<QString, qint32> figuras;
  QHash<QString, qint32> sons;
  qint32 codigo(Tipo tipo, const QString& nome) const;
};

// Reads FI_Figuras and SO_Sons of an open lesson database: the codes, or
// the engine's failure (never codes of 0 for a table that could not be read).
[[nodiscard]] db::Lido<CodigosMidia> leCodigos(BD& bd);
// The same of the configuration's lesson database (RUVO_MDB & "\RUVO.MDB"),
// opened without writing it: no codes when there is no such database, the
// failure when it cannot be opened or read. Each call reads the database
// again, so that a caller whose read failed reads anew when it needs them.
[[nodiscard]] db::Lido<CodigosMidia> leCodigos(const Tavelo_Ruvo& cfg);

// What a picker says when the codes could not be read.
QString avisoCodigos(const db::Fault& f);

// The name a file is known by: its file name before the first ".".
QString nomeDoArquivo(const QString& caminho);

}  // namespace tavelo::media
