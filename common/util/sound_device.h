#pragma once
// The multimedia device that plays the suite's sounds: open a file on a device
// type, play, stop, close, and an end notification. Programs play through the
// device in use (soundDevice()): the Qt Multimedia device of tavelo_sound,
// which a program installs in its main with useQtSound(), or a recording double
// in tests. With neither, a silent device answers every play with an error, as
// a machine without a sound card did.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavelo {

class DispositivoSom : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~DispositivoSom() override = default;

  virtual void Stop() = 0;
  virtual void Close() = 0;
  // Opens the file (a suite path) on the device type ("WaveAudio", "Sequencer").
  virtual void Open(const QString& arquivo, const QString& tipo) = 0;
  // Starts the opened file; the device's error code, 0 when it plays.
  virtual int Play() = 0;

 signals:
  // A play ended: it ran to its end, it was stopped, or the device failed on it.
  // Never sent for a play that a later Open has replaced.
  void Concluido();

 protected:
  // Sends Concluido from the event loop, as the device's notification arrives,
  // unless another file was opened meanwhile.
  void notificaFim();
  // Call at every Open: a pending notification of the previous file is dropped.
  void novaSessao() { ++sessao_; }

 private:
  quint64 sessao_ = 0;
};

// Test double: records every command and plays nothing. A play ends when the
// test calls termina() (or Stop); Play answers erroPlay. Installed for its lifetime.
class DispositivoSomGravador : public DispositivoSom {
  Q_OBJECT
 public:
  DispositivoSomGravador();
  ~DispositivoSomGravador() override;
  void Stop() override;
  void Close() override;
  void Open(const QString& arquivo, const QString& tipo) override;
  int Play() override;
  // The play in progress runs to its end (the notification arrives from the event loop).
  void termina();

  QStringList comandos;  // "Stop", "Close", "Open <tipo> <arquivo>", "Play"
  int erroPlay = 0;
  bool tocando = false;

 private:
  DispositivoSom* anterior_;
};

// The device in use: an installed one (tests), else the program's default
// device, else the silent device.
DispositivoSom& soundDevice();
// Installs a device (null: back to the default); returns the replaced one.
DispositivoSom* setSoundDevice(DispositivoSom* dispositivo);
// The program's default device, made on first use by the factory.
void setSoundDeviceFactory(std::function<DispositivoSom*()> fabrica);

// The device type of a file by its own extension (a dot in a folder name does
// not count), letter case ignored: "WaveAudio" for WAV, "Sequencer" for MID,
// empty (not played) for any other.
QString Tipo_Dispositivo(const QString& arquivo);

}  // namespace tavelo
