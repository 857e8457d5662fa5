// What the check of the lessons' hubs must find (lines 2 and 3) and leave (4 and 5).
void proxima() { tavelo::sendToHub(janela, MSG_PROXIMA, texto); }
void pronto() { const qint32 hub = ModKestal::findHub(true); }
void salva() { sendToHub(janela, MSG_GRAVA_AULA, texto, HubTarget::ManagerOnly); }
void anterior() { hub_.send(janela, MSG_ANTERIOR, texto); }
