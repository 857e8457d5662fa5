#pragma once
// The lesson programs' reports to their hub: the script manager, else the
// block runner. When no hub takes the text the program shows the suite's
// communication message and goes on.
#include <QString>
#include <QtGlobal>

namespace tavelo {

enum class HubTarget {
  ManagerFirst,      // the manager, else the block runner
  BlockRunnerFirst,  // the block runner, else the manager
  ManagerOnly,       // the manager only (saving an edited lesson: only it stores one)
};

// Sends the text with the code from window `de` (a published handle) and waits
// for the hub's dispatcher. True when a hub took it; otherwise the message box
// "Problemas na comunicação com os programas do TAVELO" ("Ganchos do Windows")
// has been shown.
bool sendToHub(qint32 de, quint32 codigo, const QString& texto, HubTarget destino = HubTarget::ManagerFirst);

}  // namespace tavelo
