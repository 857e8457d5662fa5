// A test that starts a display: a program run in one process must not hold it.
#include "support/virtual_display.h"

TEST(ComTela, Starts) {
  tavelo::test::VirtualDisplay tela;
  EXPECT_TRUE(tela.start());
}
