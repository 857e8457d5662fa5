#pragma once
// The installation: checks that a CD-ROM and the companion installation's
// lesson database are there, copies the suite's folder "Lunetra\Tavelo2001"
// from beside the installer into the Windows folder as "Tavelo2001" (clearing
// read-only permissions first, so that every file can be replaced), copies the
// launchers and imports the missing figures. Running it again is safe: files
// only in the installed folder and launchers already in place are kept.
//
// Folders on this platform: the Windows folder is the suite's system folder;
// the App folder is the setting TAVELO_SETUP_DIR (a disc copied or unpacked
// anywhere), else the program's own folder; launchers are the desktop entries
// of the disc's "Atalhos\Linux", copied to the desktop folder (when there is
// one) and to the user's applications folder.
#include <QString>

#include "setup/core/folder_ops.h"

namespace tavelo::setup {

// What the installation shows while it runs: the form, or nothing in tests.
class Andamento {
 public:
  virtual ~Andamento() = default;
  // lblCp: the name of what is being copied.
  virtual void mostraCopiando(const QString& nome) { (void)nome; }
  // Shows the progress on screen now: the installation runs in one go,
  // without returning to the event loop.
  virtual void deixaEventosCorrerem() {}
};

// The text before its first zero character; the whole text without one.
QString Corta_Nulo(const QString& texto);

// The folder text joined with the rest: a root that ends in a separator
// (a drive root, "/") gets none doubled.
QString juntaPasta(const QString& pasta, const QString& resto);

class SetupCore {
 public:
  enum class Fim { Concluida, SemCD, SemBanco, SemLunetra };

  explicit SetupCore(Andamento* andamento = nullptr);
  // Where the installation shows its progress (nullptr: nowhere).
  void setAndamento(Andamento* andamento) { andamento_ = andamento ? andamento : &padrao_; }

  // The start-up's checks and the copy; anything but Concluida means the
  // program ends after the message it showed.
  Fim Instala();

  // Copies the folder and the launchers, then imports the figures. False when
  // there is no "Lunetra" beside the installer (after its message).
  bool Copia_Pastas();
  // Gives the owner write permission on everything below the installed folder.
  // False, with the failure, when that folder cannot be opened.
  bool Tira_SomenteLeitura(Falha* falha = nullptr);

  QString Pasta_App() const;
  QString Pasta_Origem() const;
  QString Pasta_Destino() const;
  // The desktop folder; empty when the user has none.
  QString Pasta_Desktop() const;
  // The user's applications folder, where menus find launchers.
  QString Pasta_Aplicativos() const;
  // The figure list on the disc.
  QString Lista_Figuras() const;

 private:
  void copiaAtalhos();
  // The error trap: the target folder made when missing, then the message.
  void erroAoCopiar(const Falha& falha);

  Andamento padrao_;
  Andamento* andamento_;
};

}  // namespace tavelo::setup
