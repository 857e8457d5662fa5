#pragma once
// The fresh installation: lays out in a data folder everything the suite needs
// to run the demo on this machine:
//   RUVO_CNF.TXT   the configuration file, with this machine's folders
//   ruvo.cfg       the player's feedback settings (the player's defaults, with
//                  the demo's reward and punishment figures and sounds)
//   RUVO.MDB, CADASTROS.MDB, Zudozir.MDB   schema, seed rows, and the demo
//                  catalogue of every program (catalogo.h, conteudo/)
//   Ruvo_MM\Fig, Ruvo_MM\Som   the demo's figures and sounds, made here
//   and the files the programs' demo content adds (games, pages, blocks ...).
// Running it again adds only what is missing: one catalogue, the user's own
// files kept; only the programs' folder of an existing configuration file is
// brought up to date.
#include <QString>

#include "demo/catalogo.h"

namespace tavelo::demo {

struct Instalacao {
  QString pastaDados;      // native folder; created when missing
  QString pastaProgramas;  // native folder of the suite's executables (RUVO_EXE)
};

// The data folder: the setting TAVELO_DATA_DIR, else $XDG_DATA_HOME/tavelo.
QString pastaDadosPadrao();

// The configuration text for the installation: `existente` (the text of a
// configuration file already there, or empty) with the keys it lacks added
// and RUVO_EXE set to the programs' folder.
QString textoConfiguracao(const Instalacao& instalacao, const QString& existente);

// The feedback settings text: the player's default file with the demo's
// reward and punishment media filled in where the default leaves them empty.
QString textoRuvoCfg();

// Lays the installation out; true on success with the configuration file's
// path in *arquivoConfiguracao, false with a description in *erro (also when
// the catalogue has problems, problemasDoCatalogo).
bool instala(const Instalacao& instalacao, QString* arquivoConfiguracao, QString* erro);
// The same with another catalogue in place of the demo's (tests).
bool instala(const Instalacao& instalacao, const Conteudo& catalogo, QString* arquivoConfiguracao,
             QString* erro);

}  // namespace tavelo::demo
