#pragma once
// Piece videos (PlayerServices: Mostra_Video, Fim_Video): the player does not play
// them itself. Mostra_Video opens the video of a piece with the desktop's own
// player and, while marking is on, arms the video timers of the memory and
// comparison forms; Fim_Video closes the episode when the form's timer runs out.
#include <QString>

namespace tavelo::player {

// The timers that a form showing piece videos carries under these names:
// the first writes mark 70 on each tick, the second ends the video.
inline constexpr const char* kTimerMarcaVideo = "TmrGravaMarcaVideo";
inline constexpr const char* kTimerTempoVideo = "TmrTempoVideo";

}  // namespace tavelo::player
