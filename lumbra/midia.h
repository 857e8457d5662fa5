#pragma once
// What the figure and sound picker offers: the figure files (GIF) and sound
// files (WAV) under the installation's media folders, each with its name, its
// folder and its code in the lesson database (FI_Figuras, SO_Sons, by the
// file's name; 0 for a file without a row).
#include <QHash>
#include <QList>
#include <QString>

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::lumbra {

enum class Tipo { Figura, Som };

struct ItemMidia {
  Tipo tipo = Tipo::Figura;
  QString nome;     // the file name before its first "."
  QString pasta;    // the folder, under the media folder ("Fig/b/_")
  QString caminho;  // the file's native path
  qint32 codigo = 0;
};

// The codes of the lesson database by the lower-cased name of their file.
struct CodigosMidia {
  QHash<QString, qint32> figuras;
  QHash<QString, qint32> sons;
  qint32 codigo(Tipo tipo, const QString& nome) const;
};

// Reads FI_Figuras and SO_Sons of the configuration's lesson database
// (RUVO_MDB & "\RUVO.MDB"), without writing it; empty when there is none.
CodigosMidia leCodigos(const Tavelo_Ruvo& cfg);

// The figures under RUVO_MM & "\Fig" (and MM_ALT & "\Fig" when set) and the
// sounds under RUVO_MM & "\Som", each kind sorted by name, then folder.
QList<ItemMidia> catalogoMidia(const Tavelo_Ruvo& cfg, const CodigosMidia& codigos);

// The name a file is known by: its file name before the first ".".
QString nomeDoArquivo(const QString& caminho);

}  // namespace tavelo::lumbra
