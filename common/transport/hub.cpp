#include "common/transport/hub.h"

#include <algorithm>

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
  // The box is for a hub that is missing (or died on the way); a hub that is
  // there and ignores the code answers false as the code asks nothing of it.
  if (!aceito && !ModKestal::hubLost() && (hub == 0 || !ModKestal::windowAlive(hub)))
    MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
  return aceito;
}

LessonTicket LessonsHeld::takes(qint32 from, qint32 hub) {
  const LessonTicket aula{++last_, from, hub};
  waiting_.append(aula);
  return aula;
}

void LessonsHeld::shows(const LessonTicket& aula) {
  shown_ = aula;
  waiting_.removeIf([&](const LessonTicket& t) { return t.n <= aula.n; });
}

void LessonsHeld::givesBack(const LessonTicket& aula) {
  waiting_.removeIf([&](const LessonTicket& t) { return t.n == aula.n; });
}

LessonTicket LessonsHeld::endArrives(qint32 from) {
  if (!endCounts(from)) return {};
  const LessonTicket fim{++last_, from, from};
  ends_.append(fim);
  return fim;
}

bool LessonsHeld::endEnds(const LessonTicket& fim) {
  if (fim.n == 0) return false;
  ends_.removeIf([&](const LessonTicket& t) { return t.n == fim.n; });
  return endCounts(fim.from);
}

bool LessonsHeld::behindEnd(qint32 hub) const {
  // A lesson of no hub is ended by any end; a hub's, by its own hub's end
  // only (it leaves every other end without effect).
  return std::any_of(ends_.begin(), ends_.end(),
                     [&](const LessonTicket& t) { return hub == 0 || t.from == hub; });
}

bool LessonHub::lessonBehindEnd(qint32 from) const {
  return held_.behindEnd(ModKestal::isHub(from) ? from : 0);
}

bool LessonHub::comesOut(const LessonTicket& aula) {
  if (aula.hub == 0 || ModKestal::windowAlive(aula.hub)) return true;
  held_.givesBack(aula);
  // With no other lesson the program is left to that hub's end: the watch
  // finds its window gone.
  ModKestal::watchHub(held_.ending().n != 0 ? held_.ending().from : aula.from);
  return false;
}

LessonTicket LessonHub::accepts(qint32 from) {
  const LessonTicket aula = held_.takes(from, ModKestal::isHub(from) ? from : 0);
  watch();
  return aula;
}

void LessonHub::shows(const LessonTicket& aula) {
  held_.shows(aula);
  watch();
}

void LessonHub::drops(const LessonTicket& aula) {
  held_.givesBack(aula);
  watch();
}

void LessonHub::notTaken(const LessonTicket& aula, qint32 de) {
  drops(aula);
  ModKestal::SendCopyData(aula.from, de, MSG_AULA_NAO_TOMADA, QString());
}

void LessonHub::watch() const { ModKestal::watchHub(held_.ending().from); }

qint32 LessonHub::target(HubTarget semAula) const {
  if (window() != 0) return window();
  switch (semAula) {
    case HubTarget::ManagerFirst: return ModKestal::findHub(false);
    case HubTarget::BlockRunnerFirst: return ModKestal::findHub(true);
    case HubTarget::ManagerOnly: return findWindow(caption::ScriptManager, 2);
  }
  return 0;
}

bool LessonHub::send(qint32 de, quint32 codigo, const QString& texto, HubTarget semAula) const {
  const qint32 hub = window();
  if (hub == 0) return sendToHub(de, codigo, texto, semAula);
  const bool aceito = ModKestal::SendCopyData(hub, de, codigo, texto);
  // The lesson's hub is gone: no other hub takes what belongs to its lesson.
  if (!aceito && !ModKestal::hubLost() && !ModKestal::windowAlive(hub))
    MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
  return aceito;
}

bool enviaAulaEditada(qint32 de, qint32 para, const QString& textoAula,
                      const std::function<bool()>& reaberta) {
  if (para == 0) return false;
  if (ModKestal::SendCopyData(para, de, MSG_GRAVA_AULA, textoAula)) return true;
  if (!reaberta || !reaberta()) MsgBox(MsgAulaRecusada, vbExclamation, TituloGravacaoAula);
  return false;
}

bool enviaAulaAoGerenciador(qint32 de, const QString& textoAula, const std::function<bool()>& reaberta) {
  const qint32 gerenciador = findWindow(caption::ScriptManager, 2);
  if (gerenciador == 0) {
    MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
    return false;
  }
  return enviaAulaEditada(de, gerenciador, textoAula, reaberta);
}

}  // namespace tavelo
