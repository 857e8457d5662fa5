#pragma once
// The figure import, the installer's last step: every figure named in the
// installation disc's list "LstArqs.cfg" that the installed suite folder lacks
// is copied from the companion disc's "ruvo_mm\fig\" folder, found by the
// media lookup's naming rule. It only adds files and says nothing of what it
// could not copy; the one question it asks is for the companion disc.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavelo::setup {

class OpenFolder;

// The companion disc's title in the installer's messages.
QString tituloDiscoCompanheiro();

// One line of the figure list, ready to import.
struct LinhaFigura {
  // The target below the installed suite folder, by name: none empty, "."
  // or "..", nor holding a separator.
  QStringList destino;
  // The figure name: the file-name part upper-cased, cut before ".GIF".
  QString nome;
};

// The lines of the list text (CR LF or LF).
QStringList linhasDaLista(const QString& texto);

// The line as a target and a figure name; nothing for a line that names no
// file (empty, ending in a separator) or that could reach outside the suite
// folder (a drive, a network folder, a ".." component, a zero character).
std::optional<LinhaFigura> leLinhaFigura(const QString& linha);

// One place where a figure is looked for.
struct LugarFigura {
  QString caminho;  // the suite's path text
  // For the copy already installed: the same place as names below the
  // installed suite folder; empty for a place on the disc.
  QStringList instalada;
};

// The places where the figure is looked for, first match wins: the copy in the
// installed figure folder's bucket layout, then the base folder's bucket with
// ".GIF" and ".BMP". Nothing else is looked at: a name found in none of them,
// and a name holding "." (a path relative to nothing on the disc), give no
// place. base ends with a separator; pastaDestino is the installed suite
// folder's text.
QList<LugarFigura> lugaresFigura(QString nome, const QString& base, const QString& pastaDestino);

class ImportacaoFiguras {
 public:
  // pastaDestino: the installed suite folder's text; lista: the figure list's.
  ImportacaoFiguras(const QString& pastaDestino, const QString& lista);

  // Asks for the companion disc while it is missing (OK asks again, Cancel
  // gives up), then copies the listed figures that are missing.
  void Importa_Imagens();

  // The full path of an existing file for the figure name, or the empty text.
  QString Caminho_Figura_Destino(QString nome, const QString& base) const;

 private:
  // The place of the figure that exists, if any; raiz is the installed suite folder.
  std::optional<LugarFigura> achaFigura(const QString& nome, const QString& base,
                                        const OpenFolder& raiz) const;
  // The CD-ROM's root, asked for afresh.
  static QString raizCD();
  static bool discoCompanheiroPresente();

  QString destino_;
  QString lista_;
};

}  // namespace tavelo::setup
