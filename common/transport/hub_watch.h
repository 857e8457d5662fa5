#pragma once
// A lesson program ends with its hub. A lesson (2060) that reaches the hooked
// window makes its sender the program's hub (when that sender is a live
// window), until the program names its hub itself (watchHub). While the
// program stays hooked, the hub's window is looked for every HubCheckMs; once
// it is gone (its program ended or was killed without ending the lesson) the
// dispatcher gets 2071 from it, as the hub's end, so that no hidden lesson
// program outlives its hub.
namespace tavelo::ModKestal {

inline constexpr int HubCheckMs = 1000;

// True while the dispatcher runs the end of a hub that is gone: whatever the
// program still sends its hub then cannot arrive, and sendToHub shows no box.
bool hubLost();

// The program names the window it ends with (0: none; its own windows are
// never one): from now on that window is watched, and a lesson no longer
// makes its sender the hub by itself. A window already gone gets its end at
// the next check.
void watchHub(qint32 hub);

}  // namespace tavelo::ModKestal
