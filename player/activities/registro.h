#pragma once
// The central list of activity kinds: the kind received after "<TA>", the kind
// string its form stores, and the form. Each form is created once, on first
// use, and kept for the core's lifetime.
#include <QStringList>

#include <memory>

namespace tavelo::player {

class ActivityContract;
class ActivityForms;
class AuthoringContract;

// The player's forms for a core (PlayerCore's CriaFormas). Only the kinds with
// an authoring screen (the grid, the path, the steering game) get autoria.
std::unique_ptr<ActivityForms> createActivityForms(ActivityContract& nucleo, AuthoringContract& autoria);
// Every kind a lesson may name after "<TA>", in the order they are tested.
QStringList activityKinds();

}  // namespace tavelo::player
