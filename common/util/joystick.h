#pragma once
// The joystick, as the activity forms see it: a form that steers with the stick
// holds a JoyStick (its JoyStick1) and handles its two events, the state code
// (Evento9) and the axes (Evento10).
//
// What forms may rely on:
// - While at least one enabled JoyStick exists, device 0 is read every 100 ms
//   (JoystickPollMs) from the event loop; with none, nothing is read and the
//   device is left alone. A form switches the stick off by disabling or
//   destroying its JoyStick.
// - Evento9(code) reports 0 when a stick is there and 1 when there is none (or
//   it cannot be read). Each JoyStick gets it at its first poll and again at
//   every change (a stick plugged in or pulled out mid-lesson).
// - Evento10(x, y) comes at every poll while a stick is there, so a stick held
//   in one direction keeps steering: both axes in 0..65535, 32768 centred,
//   small x left and small y up.
// - Events come from the event loop, never from inside a form's own call; a
//   handler may destroy its JoyStick (or its form).
#include <QObject>

namespace tavelo {

inline constexpr int JoystickPollMs = 100;
inline constexpr int JoystickCentre = 32768;

// One reading of device 0.
struct JoystickState {
  bool present = false;
  int x = JoystickCentre;
  int y = JoystickCentre;
};

// Where readings come from: the SDL2 back end of tavelo_joystick, or a test's
// double. With none installed there is never a stick.
class JoystickBackend {
 public:
  virtual ~JoystickBackend() = default;
  virtual JoystickState read() = 0;
};

// Installs the back end (not owned; null: none) and returns the one it replaces.
JoystickBackend* setJoystickBackend(JoystickBackend* backend);

class JoyStick : public QObject {
  Q_OBJECT
 public:
  explicit JoyStick(QObject* parent = nullptr);
  ~JoyStick() override;

  bool isEnabled() const { return enabled_; }
  // Disabled, the JoyStick gets no events; enabled again, it gets the state
  // code anew at the next poll.
  void setEnabled(bool enabled);

 signals:
  void Evento9(int codigo);
  void Evento10(int x, int y);

 private:
  friend class JoystickPoller;
  bool enabled_ = true;
  int reported_ = -1;  // the state code this JoyStick last got; -1 none yet
};

// True while device 0 is being read (some enabled JoyStick exists).
bool joystickPolling();

// Test double: a stick the test plugs in, moves and pulls out; counts the
// readings. Installed for its lifetime.
class RecordingJoystick : public JoystickBackend {
 public:
  RecordingJoystick();
  ~RecordingJoystick() override;
  RecordingJoystick(const RecordingJoystick&) = delete;
  RecordingJoystick& operator=(const RecordingJoystick&) = delete;

  void attach(int x = JoystickCentre, int y = JoystickCentre) { state_ = {true, x, y}; }
  void move(int x, int y) {
    state_.x = x;
    state_.y = y;
  }
  void detach() { state_.present = false; }
  JoystickState read() override {
    ++reads;
    return state_;
  }
  int reads = 0;

 private:
  JoystickState state_;
  JoystickBackend* previous_;
};

}  // namespace tavelo
