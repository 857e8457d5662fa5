#pragma once
// The block runner's lesson programs as the system has them: the window
// registry, the program runner, the transport and the desktop's documents.
#include <QObject>

#include "blocks/core/programas.h"

namespace tavelo::blocks {

// The real programs: the window registry, the program runner, the transport
// (sent from `sender`, the hooked window) and the desktop's documents.
class SystemPrograms : public LessonPrograms {
 public:
  explicit SystemPrograms(int windowWaitMs = 20000) : windowWaitMs_(windowWaitMs) {}
  void setSender(qint32 handle) { sender_ = handle; }
  qint32 sender() const { return sender_; }

  qint32 find(const QString& caption, int modo) override;
  bool start(const ProgramCall& call) override;
  void await(const QString& caption, std::function<void(qint32)> done) override;
  void place(qint32 window, bool topMost) override;
  void release(qint32 window) override;
  bool send(qint32 to, quint32 code, const QString& text) override;
  void serveArrived() override;
  bool open(const QString& document) override;

 private:
  int windowWaitMs_;
  qint32 sender_ = 0;
  QObject waits_;  // the context of the window waits: none outlives this object
};

}  // namespace tavelo::blocks
