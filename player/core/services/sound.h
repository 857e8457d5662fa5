#pragma once
// Sound: the player plays one sound at a time. Toca_Som stops and closes what
// plays, opens the file on the device of its extension and plays it; Para_Som
// stops it; the device's end notification clears Tocando (the core flag that
// the waits watch) and writes mark 31, or plays the file again for a repeating
// sound. The device sits behind DispositivoSom: Qt Multimedia in the program, a
// recording double in tests.
#include <QObject>
#include <QString>
#include <QStringList>

class QAudioOutput;
class QMediaPlayer;

namespace tavelo::player {

// The multimedia device: open, play, stop, close and an end notification.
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

// The device on Qt Multimedia. Silent where Qt reports no audio output (the
// core then has Placa_Som false and never calls it).
class DispositivoSomQt : public DispositivoSom {
  Q_OBJECT
 public:
  explicit DispositivoSomQt(QObject* parent = nullptr);
  void Stop() override;
  void Close() override;
  void Open(const QString& arquivo, const QString& tipo) override;
  int Play() override;

 private:
  QMediaPlayer* player_;
  QAudioOutput* saida_;
  bool tocando_ = false;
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

// The device in use (Qt Multimedia unless a double is installed); returns the replaced one.
DispositivoSom& dispositivoSom();
DispositivoSom* setDispositivoSom(DispositivoSom* dispositivo);

// The device type of a file by its extension: "WaveAudio" for WAV, "Sequencer"
// for MID, empty (not played) for any other.
QString Tipo_Dispositivo(const QString& arquivo);

// Plays a sound file: nothing for an empty name or without sound output. A name
// without a folder is taken from Dir_Som. Sets Tocando and writes mark 30 with
// the path. With repetir the sound plays again each time it ends, until Para_Som.
void Toca_Som(const QString& arquivo, bool repetir = false);
// Stops the sound for good (a repeating one too).
void Para_Som();
// The end notification of the device.
void Fim_Som();

}  // namespace tavelo::player
