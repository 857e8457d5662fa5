#pragma once
// The block runner's command line and the configuration file it writes when
// none is found. The line is the program's arguments joined by one blank; its
// items ("/NIVEL:F1", "/CFG:...", "/ESCOLA:", "/CLASSE:12", "/NOMECLASSE:...")
// are cut by the suite's command-line rule, keys compared in capitals, values
// taken as written.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "common/util/cmdline.h"

namespace tavelo::blocks {

// The title of the suite's installation disc, quoted by the CD prompt and the help box.
inline const QString kTituloCD = QStringLiteral("TAVELO");

// The help box ("/?"): six lines joined by CR LF; title kTituloAjuda.
QString textoAjuda();
inline const QString kTituloAjuda = QStringLiteral("PARÂMETROS DA LINHA DE COMANDO");

// The CD prompt, its title and the box after Cancel.
QString textoInsiraCD();
inline const QString kTituloCDAusente = QStringLiteral("CD-ROM NÃO ENCONTRADO");
inline const QString kFimDoPrograma = QStringLiteral("Fim do Programa");

// What the line asks, read without touching anything.
struct LinhaDeComando {
  bool ajuda = false;        // "/?" anywhere, as written
  bool semCD = false;        // "/CD" anywhere, in capitals ("/CDROM:" counts too)
  bool temCfg = false;       // "/CFG:" anywhere, in capitals
  QList<CommandItem> itens;  // the items, with " /CFG:" & cd & "ruvo_cnf.txt" appended when temCfg is false
};
// cd: the disc's root as a prefix ("/media/cdrom/"; "" without a disc).
LinhaDeComando leLinha(const QString& linha, const QString& cd);

// The level name of a "/NIVEL:" value (compared in capitals); nullopt for any
// other code, which leaves the name as it was.
std::optional<QString> nomeNivel(const QString& codigo);

// The whole number that a value starts with, halves to even (0 when it does
// not start with a number); nullopt when it does not fit a Long.
std::optional<qint32> numeroLong(const QString& texto);

// The default configuration file's text. w: the Windows folder as the
// environment reports it; cd: the disc's root prefix; cdTemCfg, cdTemMidia:
// whether cd & "cfg\Ruvo.cfg" and cd & "ruvo_mm\" exist; linhaTemCfg: the
// program's line holds "/CFG:"; ruvoCad: the RUVO_CAD of the configuration
// held (used only with linhaTemCfg).
QString textoConfiguracaoPadrao(const QString& w, const QString& cd, bool cdTemCfg, bool cdTemMidia,
                                bool linhaTemCfg, const QString& ruvoCad);

// The default file's place under the Windows folder.
inline QString arquivoConfiguracaoPadrao(const QString& w) {
  return w + QStringLiteral("\\TAVELO2001\\ruvo_cnf.txt");
}

}  // namespace tavelo::blocks
