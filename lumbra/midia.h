#pragma once
// What the figure and sound picker offers: the figure files (GIF) and sound
// files (WAV) under the installation's media folders, each with its name, its
// folder and its code in the lesson database (common/media/codigos_midia.h).
#include <QList>
#include <QString>

#include "common/media/codigos_midia.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::lumbra {

using media::CodigosMidia;
using media::leCodigos;
using media::nomeDoArquivo;
using media::Tipo;

struct ItemMidia {
  Tipo tipo = Tipo::Figura;
  QString nome;     // the file name before its first "."
  QString pasta;    // the folder, under the media folder ("Fig/b/_")
  QString caminho;  // the file's native path
  qint32 codigo = 0;
};

// The figures under RUVO_MM & "\Fig" (and MM_ALT & "\Fig" when set) and the
// sounds under RUVO_MM & "\Som", each kind sorted by name, then folder.
QList<ItemMidia> catalogoMidia(const Tavelo_Ruvo& cfg, const CodigosMidia& codigos = {});

}  // namespace tavelo::lumbra
