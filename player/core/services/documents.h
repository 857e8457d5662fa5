#pragma once
// Documents and outside programs. A document opens with the desktop's own
// handler; a program starts from an argument vector, never through a shell.
// The outside programs that lessons may name beside the suite's own (the
// figure picker, the outline tool, the image converter, the comics program, the
// games) are not part of this system: when one is not installed here, the
// player says so in its own message and the lesson goes on.
#include <QString>

#include "common/util/launcher.h"

class QObject;
namespace tavelo::player {

// The result code of a document handed over; any value above 32 means success.
inline constexpr int Shell_Aberto = 42;
// The result code of a document that the desktop would not open.
inline constexpr int Shell_Falhou = 31;

// A file name that a message or a lesson gives for a fixed folder (the games,
// the teaching documents): only its file-name part, after the last "\", "/"
// or ":", so that it never leads out of the folder; empty for a name holding
// ".." and for no name at all.
QString Nome_Na_Pasta(const QString& nome);

// Opens the document (a suite path). Both texts must be non-empty, else the
// message "Arquivo Nao Encontrado" and 0.
int Abre_Documento(const QString& documento, const QString& pasta);

// An outside program in the programs folder (dirExe & "\" & programa, such as
// "Lumbra.exe") with its arguments one by one as given: a value holding blanks
// stays one argument.
ProgramCall Chamada_Externa(const QString& dirExe, const QString& programa, const QStringList& argumentos);
// Whether the call's program is installed here (found and executable).
bool Programa_Instalado(const ProgramCall& chamada);
// Starts the call (returning once it has ended when chamada.wait) when its
// program is installed, else shows the program's message and gives false.
bool Executa_Externo(const ProgramCall& chamada, const QString& programa);

// Starts an outside program from a command line ("...\Lumbra.exe C:\x\ruvo_cnf.txt"):
// estilo 1 normal, 6 minimized; with espera returns once it has ended. When the
// program is not installed, shows its message and returns false.
bool Executa_Externo(const QString& linhaComando, int estilo = 1, bool espera = false,
                     const QString& pasta = QString());

}  // namespace tavelo::player
