#pragma once
// The installer's demo: its two discs as folders of the data folder, and the
// companion installation that must come before it.
//   Discos/Instalacao   the installation disc: Lunetra/Tavelo2001 with Arqs,
//                       DBZUDUDO/Jogos, the figure buckets of Ruvo_MM/Fig, the
//                       suite's icon, the launchers of Atalhos/Linux (this build's
//                       programs on the demo configuration) and LstArqs.cfg
//   Discos/Tavelo       the companion disc: ruvo_cnf.txt and ruvo_mm/fig with the
//                       listed figures, in lower case
// As the companion installation did, the system folder's Tavelo2001/ruvo.mdb
// is made a link to the demo's lesson database (when nothing is there yet).
#include <QString>
#include <QStringList>

namespace tavelo::demo::instalador {

// The two disc folders below a data folder.
QString pastaDiscoInstalacao(const QString& pastaDados);
QString pastaDiscoCompanheiro(const QString& pastaDados);

// The figures the disc's list names (upper case, as the list writes them).
QStringList figurasDaLista();

// One argument of a desktop entry's Exec line, quoted and escaped where the
// entry format asks for it.
QString argumentoExec(const QString& argumento);

}  // namespace tavelo::demo::instalador
