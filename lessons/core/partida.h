#pragma once
// The lesson runner's start-up steps that need no window: the configuration
// (from the CFG item, else from the CD), the single instance, and finding or
// starting the script manager.
#include <QString>

#include "lessons/core/command_line.h"
#include "lessons/core/state.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::lessons {

class CanalGerente;

// The titles of the runner's own message boxes.
inline const QString kTituloPrograma = QStringLiteral("Siltra");
inline const QString kMensagemSemCD = QStringLiteral("O programa não está conseguindo ler o CD-ROM !!!");

// Loads the configuration the parameters name (the CD's root without a CFG
// item) and, after an EL item, deletes Roteiros.txt of the DIR_ELETRO folder.
// False when the program must end: no CFG item and no CD, or an empty
// configuration (the message has been shown).
bool carregaConfiguracao(const ParametrosSiltra& p, Tavelo_Ruvo& cfg);

// True when another lesson runner's window (caption prefix "Tavelo |") exists.
bool outraInstancia();

// The manager's window found: 2096 with the course. None: the manager is
// started beside this program (else on PATH) with the configuration file and
// the course, and the first activation keeps asking until it answers.
void LigaGerenciador(const EstadoSiltra& estado, const Tavelo_Ruvo& cfg, CanalGerente& canal);

}  // namespace tavelo::lessons
