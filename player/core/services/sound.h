#pragma once
// Sound: the player plays one sound at a time. Toca_Som stops and closes what
// plays, opens the file on the device of its extension and plays it; Para_Som
// stops it; the device's end notification clears Tocando (the core flag that
// the waits watch) and writes mark 31, or plays the file again for a repeating
// sound. The device sits behind DispositivoSom: Qt Multimedia in the program, a
// recording double in tests (common/util/sound_device.h).
#include <QString>

#include "common/util/sound_device.h"

namespace tavelo::player {

// Plays a sound file: nothing for an empty name or without sound output. A name
// without a folder is taken from Dir_Som. Sets Tocando and writes mark 30 with
// the path. With repetir the sound plays again each time it ends, until Para_Som.
void Toca_Som(const QString& arquivo, bool repetir = false);
// Stops the sound for good (a repeating one too).
void Para_Som();
// The end notification of the device.
void Fim_Som();

}  // namespace tavelo::player
