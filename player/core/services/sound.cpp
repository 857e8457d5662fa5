// Sound: the player plays one sound at a time. Toca_Som stops and closes what
// plays, opens the file on the device of its extension and plays it; Para_Som
// stops it; the device's end notification clears Tocando (the core flag that
// the waits watch) and writes mark 31, or plays the file again for a repeating
// sound. The device is the one in use (common/util/sound_device.h).
#include <QCoreApplication>

#include "common/util/sound_device.h"
#include "player/core/services/servicos.h"

namespace tavelo::player {
namespace {

bool semPasta(const QString& nome) { return !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char('/')); }

}  // namespace

// Connects the end notification of the device in use, once per device.
DispositivoSom& Servicos::dispositivoLigado() {
  DispositivoSom& d = soundDevice();
  if (som_.ligado != &d) {
    QObject::disconnect(som_.ligacao);
    som_.ligacao = QObject::connect(&d, &DispositivoSom::Concluido, &d, [this] { Fim_Som(); });
    som_.ligado = &d;
  }
  return d;
}

void Servicos::Toca_Som(const QString& arquivoDado, bool repetir) {
  if (arquivoDado.isEmpty() || !amb_.Placa_Som()) return;
  QString arquivo = arquivoDado.toUpper();
  if (semPasta(arquivo)) arquivo = amb_.Dir_Som() + arquivo;
  const QString tipo = Tipo_Dispositivo(arquivo);
  if (tipo.isEmpty()) return;

  QCoreApplication::processEvents();
  DispositivoSom& d = dispositivoLigado();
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

void Servicos::Para_Som() {
  som_.tag.clear();
  dispositivoLigado().Stop();
}

void Servicos::Fim_Som() {
  if (som_.tag != QLatin1String("REPETE")) {
    amb_.setTocando(false);
    amb_.Grava_Marca(31);
    return;
  }
  DispositivoSom& d = dispositivoLigado();
  d.Close();
  d.Open(som_.arquivo, som_.tipo);
  if (d.Play() > 0) amb_.setTocando(false);
}

}  // namespace tavelo::player
