/*
 * A single poller owns the timer and the list of JoySticks. Each JoyStick joins the list on
 * construction and leaves it on destruction, and every enable change calls update to start or stop
 * the timer. Each tick reads the back end once and gives every enabled JoyStick the state code
 * when it changed, then the axes while a stick is present.
 */
#include "common/util/joystick.h"

#include <QList>
#include <QPointer>
#include <QTimer>

namespace tavelo {

// Reads the back end every JoystickPollMs while an enabled JoyStick exists and
// hands the readings to every enabled one.
class JoystickPoller : public QObject {
 public:
  static JoystickPoller& instance() {
    static JoystickPoller poller;
    return poller;
  }

  JoystickBackend* backend = nullptr;
  QList<JoyStick*> sticks;

  void update() {
    bool any = false;
    // The timer runs exactly while some registered JoyStick is enabled.
    for (JoyStick* s : sticks) any = any || s->enabled_;
    if (any && !timer_.isActive()) {
      timer_.start();
    } else if (!any) {
      timer_.stop();
    }
  }
  bool polling() const { return timer_.isActive(); }

 private:
  JoystickPoller() {
    timer_.setInterval(JoystickPollMs);
    connect(&timer_, &QTimer::timeout, this, &JoystickPoller::poll);
  }

  void poll() {
    // With no back end the reading has present false, so the code is 1 and no axes go out.
    const JoystickState state = backend ? backend->read() : JoystickState{};
    const int codigo = state.present ? 0 : 1;
    // A handler may destroy any JoyStick (its form unloads), this one included.
    QList<QPointer<JoyStick>> alvos;
    for (JoyStick* s : sticks) alvos.append(s);
    for (const QPointer<JoyStick>& s : alvos) {
      if (!s || !s->enabled_) continue;
      if (s->reported_ != codigo) {
        s->reported_ = codigo;
        emit s->Evento9(codigo);
      }
      // Rechecked after Evento9, whose handler may have destroyed or disabled this JoyStick.
      if (s && s->enabled_ && state.present) emit s->Evento10(state.x, state.y);
    }
  }

  QTimer timer_;
};

JoystickBackend* setJoystickBackend(JoystickBackend* backend) {
  JoystickPoller& p = JoystickPoller::instance();
  JoystickBackend* old = p.backend;
  p.backend = backend;
  return old;
}

JoyStick::JoyStick(QObject* parent) : QObject(parent) {
  JoystickPoller& p = JoystickPoller::instance();
  p.sticks.append(this);
  p.update();
}

JoyStick::~JoyStick() {
  JoystickPoller& p = JoystickPoller::instance();
  p.sticks.removeAll(this);
  p.update();
}

void JoyStick::setEnabled(bool enabled) {
  // Re-enabling clears the last code, so the next poll sends Evento9 again even when unchanged.
  if (enabled && !enabled_) reported_ = -1;
  enabled_ = enabled;
  JoystickPoller::instance().update();
}

bool joystickPolling() { return JoystickPoller::instance().polling(); }

RecordingJoystick::RecordingJoystick() : previous_(setJoystickBackend(this)) {}

RecordingJoystick::~RecordingJoystick() { setJoystickBackend(previous_); }

}  // namespace tavelo
