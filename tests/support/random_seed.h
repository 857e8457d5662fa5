#pragma once
// The seed of a bounded random test: its own fixed one, so that a failure
// repeats, or the one TAVELO_SEMENTE names, to run it from others by hand.
#include <QtGlobal>

#include <string>

namespace tavelo::test {

inline quint32 sementeDoTeste(quint32 fixa) {
  return qEnvironmentVariableIsSet("TAVELO_SEMENTE") ? qEnvironmentVariable("TAVELO_SEMENTE").toUInt() : fixa;
}

// How a failure names its seed.
inline std::string nomeDaSemente(quint32 semente) {
  return "seed " + std::to_string(semente) + " (TAVELO_SEMENTE=" + std::to_string(semente) +
         " runs it again)";
}

}  // namespace tavelo::test
