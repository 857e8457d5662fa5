#pragma once
// Lines on their way to files that only grow: the event marks of the player
// and the drawing editor (marksLine, clock_text.h) and the manager's list of
// recordings. Each line reaches its file once and in the order it came.
//
// A file that cannot be written (a missing folder, a file a folder took the
// place of, a full disk) keeps its lines here, and every later write adds them
// first, each to its own file; a write that fails halfway is taken back, so
// that its retry adds nothing twice. At a road out (the program's end, another
// file named in the place of one) the lines kept get their last try, and what
// still cannot be written is given up and named: the program then says
// plainly that it was not written. Lines are kept in memory only.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo {

class MarksWriter {
 public:
  // makeFolder: before a file is made, a missing folder one level up is made
  // (the player's marks files).
  explicit MarksWriter(bool makeFolder = false) : makeFolder_(makeFolder) {}

  // Adds text (ANSI) at the end of file, after the lines kept for it; the
  // lines kept for other files get their try first. True when text is in its
  // file; false when it is kept. An empty file name writes and keeps
  // nothing (true), and what is kept still gets its try.
  bool write(const QString& file, const QString& text);
  // The lines kept get a try; true when nothing is kept any more.
  bool retry();
  bool kept() const { return !kept_.isEmpty(); }
  // The last try of the lines kept for every file but except (all of them
  // when except is empty); what still cannot be written is given up. The
  // files whose lines were given up, in the order their first line came.
  QStringList lastTry(const QString& except = QString());

  // Two names of one file (the suite's "\" form or the native one, letter case
  // as found on disk).
  static bool sameFile(const QString& a, const QString& b);

 private:
  struct Kept {
    QString file;
    QString text;
  };
  bool makeFolder_;
  QList<Kept> kept_;
};

// The marks given up at a road out, in one box: "As marcas de eventos não
// foram gravadas: o arquivo "..." não pôde ser escrito." (the files named).
QString marksNotWrittenMessage(const QStringList& files);

}  // namespace tavelo
