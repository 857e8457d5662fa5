// Without libFuzzer: random sequences of messages through the manager's
// dispatcher on the demo's databases, from a fixed seed so that a failure
// repeats. TAVELO_RANDOM_SECONDS makes it run that long with ever new inputs
// (for a long run by hand).
#include <gtest/gtest.h>

#include "support/sequence_hub.h"
#include "tests/manager/dispatch_check.h"

namespace tavelo::manager::test {
namespace {

TEST(DispatchRandom, NothingIsDoubledLostOrMisfiled) {
  const QString problem = tavelo::test::corridaAleatoria(checkDispatch, 25, 20261216, 200);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

}  // namespace
}  // namespace tavelo::manager::test
