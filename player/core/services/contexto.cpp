/*
 * Keeps one services context for the whole program and calls each hook only when it is set. Each
 * event-wait round sleeps until events arrive, then stops the lesson once when no top-level window
 * is shown.
 */
#include "player/core/services/contexto.h"

#include <QApplication>

namespace tavelo::player {

ContextoServicos& contextoServicos() {
  static ContextoServicos contexto;
  return contexto;
}

namespace detail {

void marca(int codigo, const QString& texto) {
  if (contextoServicos().Grava_Marca) contextoServicos().Grava_Marca(codigo, texto);
}

void interrompeAula() {
  if (contextoServicos().Interrompe_Aula) contextoServicos().Interrompe_Aula();
}

bool haJanelaAberta() {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return true;
  }
  return false;
}

void Espera_Eventos::rodada() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // parou_ lets one Espera_Eventos stop the lesson at most once, however many rounds follow.
  if (!parou_ && !haJanelaAberta()) {
    parou_ = true;
    interrompeAula();
  }
}

}  // namespace detail
}  // namespace tavelo::player
