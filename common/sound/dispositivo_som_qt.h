#pragma once
// The sound device on Qt Multimedia. Silent where Qt reports no audio output
// (callers check the sound card first and then never play).
#include "common/util/sound_device.h"

class QAudioOutput;
class QMediaPlayer;

namespace tavelo {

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

// Makes the Qt Multimedia device the program's default sound device, and
// has it answer whether the machine has an audio output (soundCardPresent).
void useQtSound();

}  // namespace tavelo
