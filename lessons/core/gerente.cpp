/*
 * Finds the manager's window by its caption at every send and hands the text to the transport. It
 * counts sends in flight so that enviando can recognise a reply that arrives during a send.
 */
#include "lessons/core/gerente.h"

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/util_ambiente.h"

namespace tavelo::lessons {

qint32 GerenteTransporte::janela(int modo) const {
  return utilAmbiente().AchaJanela(caption::ScriptManager, modo);
}

bool GerenteTransporte::enviaDe(qint32 de, quint32 codigo, const QString& texto, int modo) {
  const qint32 alvo = janela(modo);
  // With no window nothing is sent, and the count is left untouched.
  if (alvo == 0) return false;
  ++enviando_;
  const bool entregue = ModKestal::SendCopyData(alvo, de, codigo, texto);
  --enviando_;
  return entregue;
}

}  // namespace tavelo::lessons
