#include "common/transport/hub.h"

#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/window_registry.h"

namespace tavelo {

bool sendToHub(qint32 de, quint32 codigo, const QString& texto, HubTarget destino) {
  qint32 hub = 0;
  switch (destino) {
    case HubTarget::ManagerFirst: hub = ModKestal::findHub(false); break;
    case HubTarget::BlockRunnerFirst: hub = ModKestal::findHub(true); break;
    case HubTarget::ManagerOnly: hub = findWindow(caption::ScriptManager, 2); break;
  }
  const bool aceito = hub != 0 && ModKestal::SendCopyData(hub, de, codigo, texto);
  if (!aceito && !ModKestal::hubLost()) MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
  return aceito;
}

}  // namespace tavelo
