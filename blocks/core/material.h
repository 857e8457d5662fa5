#pragma once
// What the main screen's outside buttons and the side panel's internet button
// reach: the teaching-material index and the help document (the blocks'
// folder, else the suite's folder under the system folder), the drawing
// editor, the suite's launcher and the web site.
#include <QString>

namespace tavelo::blocks {

struct PastasMaterial {
  QString dbZududo;   // the configuration's DBZUDUDO
  QString dirTavelo;  // the configuration's DIRTAVELO
  QString suite;      // the system folder's "\TAVELO2001"
};

// The first existing "MatDid\index.htm" (DBZUDUDO's, then the suite's "DBZUDUDO"); "" when none.
QString indiceMaterial(const PastasMaterial& p);
// The same search for "help.doc".
QString documentoAjuda(const PastasMaterial& p);
// The message shown when no teaching material is installed.
QString mensagemMaterialAusente();
// The drawing button shows when DIRTAVELO's "exe\Tromil.exe" exists.
bool desenhoInstalado(const PastasMaterial& p);

// The drawing button: the suite's drawing editor for a pupil drawing (with the
// configuration in use) when DIRTAVELO's drawing program is installed, else
// the outside drawing program of the suite's folder with the default
// configuration, when present (its message when not); nothing when neither
// is installed. True when a program started.
bool chamaDesenho(const PastasMaterial& p, const QString& arqConfig);
// The suite's outside launcher for the level; its message when it is not
// installed. True when it started (the block runner then ends).
bool chamaLancador(const PastasMaterial& p, const QString& nivel);

// Whether the machine reports a network connection (true where nothing can tell).
bool conexaoAtiva();
// The suite's web site, opened by the internet button.
QString enderecoInternet();

}  // namespace tavelo::blocks
