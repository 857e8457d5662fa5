/*
 * Routes every event delivery through deliverGuarded. When a delivery throws, the exception's
 * text, or a fixed text for a non-standard exception, becomes the reason for the core to abort the
 * lesson. The lesson is aborted only once setCore has given a core; without one the error is
 * dropped and false returned.
 */
#include "player/forms/startup/player_application.h"

#include <exception>

#include "player/core/player_core.h"

namespace tavelo::player {

PlayerApplication::PlayerApplication(int& argc, char** argv) : Aplicacao(argc, argv) {}

bool PlayerApplication::notify(QObject* receiver, QEvent* event) {
  return deliverGuarded(core_, [&] { return Aplicacao::notify(receiver, event); });
}

bool deliverGuarded(PlayerCore* core, const std::function<bool()>& delivery) {
  QString motivo;
  try {
    return delivery();
  } catch (const std::exception& e) {
    motivo = QString::fromLocal8Bit(e.what());
  } catch (...) {
    motivo = QStringLiteral("erro desconhecido");
  }
  if (core) core->abortLesson(motivo);
  return false;
}

}  // namespace tavelo::player
