// Every test program runs inside a QApplication on the offscreen platform, with
// Qt's test mode so that no test touches the user's own settings.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "common/ui/instalacao.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Where the suite's programs, the test programs and the sources are.
  if (qEnvironmentVariableIsEmpty("TAVELO_BIN_DIR")) qputenv("TAVELO_BIN_DIR", TAVELO_BIN_DIR_DEFAULT);
  if (qEnvironmentVariableIsEmpty("TAVELO_TEST_BIN_DIR")) qputenv("TAVELO_TEST_BIN_DIR", TAVELO_TEST_BIN_DIR_DEFAULT);
  if (qEnvironmentVariableIsEmpty("TAVELO_SOURCE_DIR")) qputenv("TAVELO_SOURCE_DIR", TAVELO_SOURCE_DIR_DEFAULT);
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  // Message boxes and window commands reach widgets as in the programs.
  tavelo::instalaFormularios();
  return RUN_ALL_TESTS();
}
