#pragma once
// The script manager as a real process, for the tests of the programs that
// send it edited lessons: it runs on the lesson fixture's installation (in a
// folder of its own), publishes its window in the test process's own window
// registry, records its message boxes, and is closed when the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {

class RealManager {
 public:
  RealManager();
  ~RealManager();
  RealManager(const RealManager&) = delete;
  RealManager& operator=(const RealManager&) = delete;

  // Starts it; true once its window is there (its boxes in *error otherwise).
  bool start(QString* error = nullptr);
  // The prompts of the boxes it showed, one a line.
  QString boxes() const;

  Installation in;

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

}  // namespace tavelo::manager::test
