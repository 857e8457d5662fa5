/*
 * Finds a sound file's device type and plays it on the shared sound device.
 */
#include "lessons/core/som.h"

#include "common/util/sound_device.h"

namespace tavelo::lessons {

QString tipoDispositivoSiltra(const QString& arquivo) {
  QString nome = arquivo;
  // Backslashes become slashes so that the name after the last separator is found for either
  // style; a dot in a folder name is never taken as the extension.
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
  if (ponto < 0) return {};
  const QString extensao = nome.mid(ponto + 1);
  if (extensao == QLatin1String("WAV")) return QStringLiteral("WaveAudio");
  if (extensao == QLatin1String("MID")) return QStringLiteral("Sequencer");
  return {};
}

void SomSiltra::TocaSom(const QString& arquivo) {
  if (arquivo.isEmpty() || !placaSom_) return;
  const QString tipo = tipoDispositivoSiltra(arquivo);
  if (tipo.isEmpty()) return;
  DispositivoSom& mm = soundDevice();
  // Whatever is playing is stopped and closed before the new file opens.
  mm.Stop();
  mm.Close();
  mm.Open(arquivo, tipo);
  mm.Play();
}

void SomSiltra::ParaSom() { soundDevice().Stop(); }

}  // namespace tavelo::lessons
