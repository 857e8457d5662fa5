#pragma once
// A lesson program ends with its hub. A lesson (2060) that reaches the hooked
// window makes its sender the program's hub (when that sender is a live
// window). While the program stays hooked, the hub's window is looked for every
// HubCheckMs; once it is gone (its program ended or was killed without ending
// the lesson) the dispatcher gets 2071 from it, as the hub's end, so that no
// hidden lesson program outlives its hub.
namespace tavelo::ModKestal {

inline constexpr int HubCheckMs = 1000;

// True while the dispatcher runs the end of a hub that is gone: whatever the
// program still sends its hub then cannot arrive, and sendToHub shows no box.
bool hubLost();

}  // namespace tavelo::ModKestal
