#pragma once
// Test support for the transport: a registry folder of the test's own, this
// process's hooked window recording what it receives, and peer programs started
// as real processes.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/transport/mod_kestal.h"
#include "tests/support/wait.h"

namespace tavelo::test {

struct Received {
  qint32 wParam;
  quint32 code;
  QString text;
};

// A peer program (transport_peer) under a caption, with its log.
class Peer {
 public:
  Peer(const QString& logFolder, const QString& caption, int index);
  ~Peer();
  QStringList log() const;
  // The log's "msg" lines, split into their fields.
  std::vector<QStringList> messages() const;
  void kill();
  qint32 handle = 0;
  QString caption;
  QString logPath;
  QProcess process;
};

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  Peer& startPeer(const QString& caption);
  // The registry folder of this test, inside its temporary folder.
  QString registry() const { return runtime_.path() + QStringLiteral("/registry"); }

  std::unique_ptr<QWidget> window;  // this process's hooked window, "Test sender"
  qint32 own = 0;
  std::vector<Received> received;
  // What this process's dispatcher does after recording a message.
  std::function<void(const Received&)> onMessage;
  std::vector<std::unique_ptr<Peer>> peers;

 private:
  QTemporaryDir runtime_;
  bool hadRuntime_ = false;
  QByteArray previousRuntime_;
};

}  // namespace tavelo::test
