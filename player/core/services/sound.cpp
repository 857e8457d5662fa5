// Sound: the player plays one sound at a time. Toca_Som stops and closes what
// plays, opens the file on the device of its extension and plays it; Para_Som
// stops it; the device's end notification clears Tocando (the core flag that
// the waits watch) and writes mark 31, or plays the file again for a repeating
// sound. The device is the one in use (common/util/sound_device.h).
#include "common/util/sound_device.h"
#include "player/core/services/player_services.h"

namespace tavelo::player {
namespace {

bool semPasta(const QString& nome) {
  return !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char('/'));
}

}  // namespace

// Connects the end notification of the device in use, once per device.
DispositivoSom& PlayerServices::connectedDevice() {
  DispositivoSom& d = soundDevice();
  if (som_.ligado != &d) {
    QObject::disconnect(som_.ligacao);
    som_.ligacao = QObject::connect(&d, &DispositivoSom::Concluido, &d, [this] { Fim_Som(); });
    som_.ligado = &d;
  }
  return d;
}

void PlayerServices::Toca_Som(const QString& arquivoDado, bool repetir) {
  if (arquivoDado.isEmpty() || !amb_.Placa_Som()) return;
  QString arquivo = arquivoDado.toUpper();
  if (semPasta(arquivo)) arquivo = amb_.Dir_Som() + arquivo;
  const QString tipo = Tipo_Dispositivo(arquivo);
  if (tipo.isEmpty()) return;

  DispositivoSom& d = connectedDevice();
  d.Stop();
  d.Close();
  d.Open(arquivo, tipo);
  som_.arquivo = arquivo;
  som_.tipo = tipo;
  amb_.setTocando(true);
  amb_.Grava_Marca(30, arquivo);
  som_.tag = repetir ? QStringLiteral("REPETE") : QString();
  if (d.Play() > 0) amb_.setTocando(false);
}

void PlayerServices::Para_Som() {
  som_.tag.clear();
  connectedDevice().Stop();
}

void PlayerServices::Fim_Som() {
  if (som_.tag != QLatin1String("REPETE")) {
    amb_.setTocando(false);
    amb_.Grava_Marca(31);
    return;
  }
  DispositivoSom& d = connectedDevice();
  d.Close();
  d.Open(som_.arquivo, som_.tipo);
  if (d.Play() > 0) amb_.setTocando(false);
}

}  // namespace tavelo::player
