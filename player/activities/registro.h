#pragma once
// The central list of activity kinds: the kind received after "<TA>", the kind
// string its form stores, and the form. Each form is created once, on first
// use, and kept for the core's lifetime.
#include <memory>

namespace tavelo::player {

class ActivityContract;
class ActivityForms;

// The player's forms for a core (PlayerCore's CriaFormas).
std::unique_ptr<ActivityForms> createActivityForms(ActivityContract& nucleo);

}  // namespace tavelo::player
