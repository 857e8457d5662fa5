#include "common/sound/dispositivo_som_qt.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "common/util/paths.h"
#include "common/util/sound_card.h"

namespace tavelo {

DispositivoSomQt::DispositivoSomQt(QObject* parent)
    : DispositivoSom(parent), player_(new QMediaPlayer(this)), saida_(new QAudioOutput(this)) {
  player_->setAudioOutput(saida_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia && tocando_) {
      tocando_ = false;
      notificaFim();
    }
  });
  // A file the back end cannot play ends at once, so that no wait hangs on it.
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
    if (tocando_) {
      tocando_ = false;
      notificaFim();
    }
  });
}

void DispositivoSomQt::Stop() {
  player_->stop();
  if (tocando_) {
    tocando_ = false;
    notificaFim();
  }
}

void DispositivoSomQt::Close() {
  tocando_ = false;
  player_->setSource(QUrl());
}

void DispositivoSomQt::Open(const QString& arquivo, const QString& tipo) {
  Q_UNUSED(tipo);  // the back end knows the format from the file
  novaSessao();
  tocando_ = false;
  player_->setSource(QUrl::fromLocalFile(QFileInfo(nativePath(arquivo)).absoluteFilePath()));
}

int DispositivoSomQt::Play() {
  if (player_->error() != QMediaPlayer::NoError) return static_cast<int>(player_->error());
  tocando_ = true;
  player_->play();
  return player_->error() == QMediaPlayer::NoError ? 0 : static_cast<int>(player_->error());
}

void useQtSound() {
  setSoundDeviceFactory([]() -> DispositivoSom* { return new DispositivoSomQt(); });
  setSoundCardProbe([] { return !QMediaDevices::audioOutputs().isEmpty(); });
}

}  // namespace tavelo
