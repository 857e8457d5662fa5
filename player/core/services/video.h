#pragma once
// Piece videos: the player does not play them itself. Mostra_Video opens the
// video of a piece with the desktop's own player and, while marking is on, arms
// the video timers of the memory and comparison forms; Fim_Video closes the
// episode when the form's timer runs out.
#include <QString>

class QWidget;

namespace tavelo::player {

// The timers that a form showing piece videos carries under these names:
// the first writes mark 70 on each tick, the second ends the video.
inline constexpr const char* kTimerMarcaVideo = "TmrGravaMarcaVideo";
inline constexpr const char* kTimerTempoVideo = "TmrTempoVideo";

// Opens the video named like the sound of piece (i, j) of the lesson: the base
// name with ".AVI" in the folder where the configuration's video lookup finds
// it; its length in seconds is read from the ".TXT" of the same name. Nothing
// when the lookup finds no folder. Sets Tem_Video; in a marking run of the
// memory or comparison activity also arms the form's timers for length + 2
// seconds, writes mark 71 and sets Ocupado.
void Mostra_Video(int i, int j);

// The end of a piece video: the video device is closed, Ocupado cleared, mark 72
// written and the form's two video timers stopped.
void Fim_Video(QWidget* form);

}  // namespace tavelo::player
