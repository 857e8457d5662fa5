/*
 * Keeps one probe for the whole process in a function-local static; without a probe, or with an
 * empty one, the answer is no card.
 */
#include "common/util/sound_card.h"

#include <utility>

namespace tavelo {
namespace {

std::function<bool()>& installedProbe() {
  static std::function<bool()> probe;
  return probe;
}

}  // namespace

bool soundCardPresent() {
  const std::function<bool()>& probe = installedProbe();
  return probe && probe();
}

std::function<bool()> setSoundCardProbe(std::function<bool()> probe) {
  return std::exchange(installedProbe(), std::move(probe));
}

}  // namespace tavelo
