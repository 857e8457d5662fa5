#pragma once
// Whether the machine can play sound. The program's sound back end answers it:
// useQtSound (tavelo_sound) installs the probe beside its device. A program
// without a back end plays on the silent device, so for it there is no card,
// and it never loads the multimedia libraries only to ask.
#include <functional>

namespace tavelo {

bool soundCardPresent();
// Installs the probe (an empty one: no card); returns the one it replaced.
std::function<bool()> setSoundCardProbe(std::function<bool()> probe);

}  // namespace tavelo
