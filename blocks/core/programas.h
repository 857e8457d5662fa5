#pragma once
// The lesson programs as the block runner meets them: windows found by caption,
// programs started, a started program's window waited for, windows brought
// forward or kept on top, messages sent, documents opened. The script walk
// goes through this interface only, so that its tests can stand in for every
// other program; the forms hold the real one (SystemPrograms).
#include <QString>
#include <QtGlobal>

#include <functional>

#include "common/util/launcher.h"

namespace tavelo::blocks {

class LessonPrograms {
 public:
  virtual ~LessonPrograms() = default;
  // The window whose caption equals the text (modo 2) or starts with it (modo 0); 0 when none.
  virtual qint32 find(const QString& caption, int modo) = 0;
  // Starts a program without waiting for it; true when it started.
  virtual bool start(const ProgramCall& call) = 0;
  // Calls done once with the window of that whole caption as soon as it is
  // there, or with 0 when it does not come in time; never blocks the event loop.
  virtual void await(const QString& caption, std::function<void(qint32)> done) = 0;
  // Brings the window in front of the others (topMost: keeps it above them).
  virtual void place(qint32 window, bool topMost) = 0;
  // The window stops staying on top.
  virtual void release(qint32 window) = 0;
  // Sends a message from the block runner's hooked window; true when taken.
  virtual bool send(qint32 to, quint32 code, const QString& text) = 0;
  // Takes now what has reached the hooked window and is not read yet
  // (ModKestal::serveArrived): the close does so before the window goes.
  virtual void serveArrived() {}
  // Opens a document with the desktop's handler (a suite path).
  virtual bool open(const QString& document) = 0;
};

}  // namespace tavelo::blocks
