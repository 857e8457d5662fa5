/*
 * Chooses the device that plays sound and keeps the session counter that drops stale end
 * notifications. soundDevice prefers a device installed by setSoundDevice, then a default built
 * once by the factory, else the silent device. The default is parented to the application when one
 * exists. The recording double installs itself on construction and restores the device it replaced
 * on destruction.
 */
#include "common/util/sound_device.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace tavelo {
namespace {

// No sound card: every play fails at once and nothing is ever heard.
class DispositivoMudo : public DispositivoSom {
 public:
  using DispositivoSom::DispositivoSom;
  void Stop() override {}
  void Close() override {}
  void Open(const QString&, const QString&) override { novaSessao(); }
  int Play() override { return 263; }  // "the device is not available"
};

DispositivoSom* instalado = nullptr;
QPointer<DispositivoSom> padrao;
std::function<DispositivoSom*()>& fabrica() {
  static std::function<DispositivoSom*()> f;
  return f;
}

}  // namespace

void DispositivoSom::notificaFim() {
  // The session is captured now, so an Open before the queued call runs bumps sessao_ and the old
  // play's Concluido is never sent.
  const quint64 sessao = sessao_;
  QMetaObject::invokeMethod(
      this,
      [this, sessao] {
        if (sessao == sessao_) emit Concluido();
      },
      Qt::QueuedConnection);
}

DispositivoSomGravador::DispositivoSomGravador() : anterior_(setSoundDevice(this)) {}
DispositivoSomGravador::~DispositivoSomGravador() { setSoundDevice(anterior_); }

void DispositivoSomGravador::Stop() {
  comandos << QStringLiteral("Stop");
  if (tocando) {
    tocando = false;
    notificaFim();
  }
}

void DispositivoSomGravador::Close() {
  comandos << QStringLiteral("Close");
  tocando = false;
}

void DispositivoSomGravador::Open(const QString& arquivo, const QString& tipo) {
  novaSessao();
  comandos << QStringLiteral("Open %1 %2").arg(tipo, arquivo);
}

int DispositivoSomGravador::Play() {
  comandos << QStringLiteral("Play");
  // A failing Play leaves nothing playing, so a later termina or Stop sends no notification.
  tocando = erroPlay == 0;
  return erroPlay;
}

void DispositivoSomGravador::termina() {
  if (!tocando) return;
  tocando = false;
  notificaFim();
}

DispositivoSom& soundDevice() {
  if (instalado) return *instalado;
  if (!padrao) {
    DispositivoSom* d = fabrica() ? fabrica()() : nullptr;
    padrao = d ? d : new DispositivoMudo();
    if (QCoreApplication* app = QCoreApplication::instance(); app && !padrao->parent())
      padrao->setParent(app);
  }
  return *padrao;
}

DispositivoSom* setSoundDevice(DispositivoSom* dispositivo) {
  DispositivoSom* anterior = instalado;
  instalado = dispositivo;
  return anterior;
}

void setSoundDeviceFactory(std::function<DispositivoSom*()> f) {
  fabrica() = std::move(f);
  // Deleting the old default clears the QPointer, so the next soundDevice call builds one from the
  // new factory.
  if (padrao) delete padrao.data();
}

QString Tipo_Dispositivo(const QString& arquivo) {
  // With neither separator lastIndexOf gives -1 for both, so mid(0) keeps the whole path as the
  // name.
  const qsizetype barra =
      std::max(arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/')));
  const QString nome = arquivo.mid(barra + 1);
  const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
  const QString ext = ponto < 0 ? QString() : nome.mid(ponto + 1).toUpper();
  if (ext == QLatin1String("WAV")) return QStringLiteral("WaveAudio");
  if (ext == QLatin1String("MID")) return QStringLiteral("Sequencer");
  return QString();
}

}  // namespace tavelo
