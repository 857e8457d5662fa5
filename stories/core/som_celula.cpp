#include "stories/core/som_celula.h"

#include "common/config/tavelo_ruvo.h"
#include "common/util/sound_device.h"

namespace tavelo::stories {

void SomCelula::Toca_Som(const QString& nome) {
  if (nome.isEmpty() || !placaSom_) return;
  // Lessons name their sounds as the media folders hold them.
  const QString arquivo = cfg_.N_Som(nome);
  const QString tipo = Tipo_Dispositivo(arquivo);
  if (arquivo.isEmpty() || tipo.isEmpty()) return;
  DispositivoSom& mm = soundDevice();
  mm.Stop();
  mm.Close();
  mm.Open(arquivo, tipo);
  mm.Play();
}

}  // namespace tavelo::stories
