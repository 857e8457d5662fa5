// The sound devices: the type of a file, the Qt Multimedia device ending a
// play it cannot do, and the sound module it loads.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/sound/dispositivo_som_qt.h"
#include "common/sound/som_modulo.h"
#include "common/util/sound_card.h"

namespace tavelo {
namespace {

TEST(SoundDevice, QtDeviceEndsAFileItCannotPlay) {
  // Whatever the installed back end can decode, a missing file must end its
  // play, so that no wait hangs on it.
  QTemporaryDir dir;
  DispositivoSomQt d;
  QSignalSpy fim(&d, &DispositivoSom::Concluido);
  d.Stop();
  d.Close();
  d.Open(dir.path() + "/nada.wav", "WaveAudio");
  if (d.Play() == 0) {
    EXPECT_TRUE(fim.wait(20000));
  }
}

TEST(SoundDevice, TypesByExtension) {
  EXPECT_EQ(Tipo_Dispositivo("A.WAV"), "WaveAudio");
  EXPECT_EQ(Tipo_Dispositivo("a.wav"), "WaveAudio");
  EXPECT_EQ(Tipo_Dispositivo("b.MiD"), "Sequencer");
  EXPECT_EQ(Tipo_Dispositivo("c.mp3"), "");
  EXPECT_EQ(Tipo_Dispositivo("c:\\x.wav\\y"), "");
}

TEST(SoundDevice, TheQtBackEndAnswersWhetherThereIsACard) {
  const auto before = setSoundCardProbe([] { return true; });
  useQtSound();
  EXPECT_EQ(soundCardPresent(), !QMediaDevices::audioOutputs().isEmpty());
  setSoundCardProbe(before);
  setSoundDeviceFactory({});
}

TEST(SoundDevice, TheModuleIsFoundBesideTheProgramsAndNowhereElse) {
  QTemporaryDir vazia;
  EXPECT_EQ(carregaModuloSom({vazia.path()}), nullptr);
  const sound::Api* api = carregaModuloSom(QStringList{vazia.path()} + pastasModuloSom());
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(api->versao, sound::kVersaoModulo);
  EXPECT_EQ(api->temSaida(), !QMediaDevices::audioOutputs().isEmpty());
}

TEST(SoundDevice, WithoutADeviceEveryPlayFails) {
  // No Qt device made the default and no double installed: the silent device.
  DispositivoSom& d = soundDevice();
  d.Open("a.wav", "WaveAudio");
  EXPECT_NE(d.Play(), 0);
}

}  // namespace
}  // namespace tavelo
