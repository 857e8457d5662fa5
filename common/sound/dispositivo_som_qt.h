#pragma once
// The sound device on Qt Multimedia, which lives in the sound module
// (tavelo_som_qt) beside the programs and is loaded at the first sound.
// Without the module the device is silent: every play fails and there is no
// card, as on a machine without one (callers check the card first).
#include <QStringList>

#include "common/util/sound_device.h"

namespace tavelo {

namespace sound {
struct Api;
}

// The sound module found in the first of the folders that holds it, loaded
// once and kept; null when none holds a module of this build's version.
const sound::Api* carregaModuloSom(const QStringList& pastas);
// The folders of the program's module: its own, and bin/ beside it for the
// test and benchmark programs of a build.
QStringList pastasModuloSom();

class DispositivoSomQt : public DispositivoSom {
  Q_OBJECT
 public:
  explicit DispositivoSomQt(QObject* parent = nullptr);
  ~DispositivoSomQt() override;
  void Stop() override;
  void Close() override;
  void Open(const QString& arquivo, const QString& tipo) override;
  int Play() override;

 private:
  static void fimDoModulo(void* dono);
  // The module's player, made at the first Open; null without the module.
  void* tocador();

  const sound::Api* api_ = nullptr;
  void* tocador_ = nullptr;
};

// Makes the Qt Multimedia device the program's default sound device, and
// has it answer whether the machine has an audio output (soundCardPresent).
void useQtSound();

}  // namespace tavelo
