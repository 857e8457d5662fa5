#pragma once
// An in-process manager on a fixture installation: the core with its
// databases open, the message boxes recorded and program starts recorded.
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/util/launcher.h"
#include "manager/core/manager_core.h"
#include "support/recording_msgbox.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {

class ManagerOnFixture {
 public:
  // Lays out the installation with the lesson fixture and the extra rows,
  // and opens the lesson database with the given command line after "/cfg:".
  explicit ManagerOnFixture(const QString& options = QString(), const QStringList& extraRows = {});

  Installation in;
  QTemporaryDir dir;
  tavelo::test::RecordingMessageBoxes boxes;
  RecordingProgramRunner runs;
  RecordingDocumentOpener documents;
  std::unique_ptr<ManagerCore> core;
  bool opened = false;

  // Sends a message to the dispatcher as another program would.
  bool message(quint32 code, const QString& text = QString()) {
    return core->TrataWM_COPYDATA(1, code, text);
  }
  // LG_LogAulas rows: LG_Aluno, LG_Classe, RO_Cod, LG_Resp, in insertion order.
  QStringList logRows() const;
};

struct Received {
  quint32 code;
  QString text;
};

// A lesson program's or the lesson editor's window, published in this process
// under its caption, that records what arrives. One at a time: it is the
// process's hooked window.
class PeerWindow {
 public:
  explicit PeerWindow(const QString& caption);
  ~PeerWindow();
  qint32 handle();
  QList<Received> received;
  // Called inside the dispatcher after each message is recorded (a program's answer to it).
  std::function<void(quint32 code, const QString& text)> onReceive;

 private:
  QWidget window_;
};

}  // namespace tavelo::manager::test
