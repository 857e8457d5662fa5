#pragma once
// The runner's one sound service: TocaSom plays a file once without waiting,
// ParaSom stops what plays. Wave files ("WAV") go to the "WaveAudio" device,
// MIDI files ("MID") to "Sequencer"; the extension is the file name's own,
// after its last ".", and compared in capitals as written, so "x.wav" plays
// nothing. Without a sound card nothing is ever played; failures are silent.
#include <QString>

namespace tavelo::lessons {

// The device type of a sound file for the runner; empty when it is not played.
QString tipoDispositivoSiltra(const QString& arquivo);

class SomSiltra {
 public:
  explicit SomSiltra(bool placaSom = false) : placaSom_(placaSom) {}
  bool placaSom() const { return placaSom_; }
  void setPlacaSom(bool placa) { placaSom_ = placa; }

  void TocaSom(const QString& arquivo);
  void ParaSom();

 private:
  bool placaSom_;
};

}  // namespace tavelo::lessons
