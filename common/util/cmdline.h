#pragma once
// Command-line items: a program's command line is one text (its arguments joined
// by one blank). An item starts at a "/" that begins the line or follows a blank
// and is followed by a key and then ":", a blank or the end: "/cfg:...",
// "/Hook:", "/EDITA", "/@:c:\dados". Any other "/" belongs to the value, so
// native paths pass whole. A value ends before the next item, trailing blanks
// trimmed. Every program cuts its line with these functions.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo {

struct CommandItem {
  QString key;    // as written
  QString value;  // as written, trailing blanks trimmed
  bool operator==(const CommandItem&) const = default;
};

// The command line of this process as the programs read it: the arguments after
// the program's name, joined by one blank.
QString commandLineText(const QStringList& arguments);

// The items of a command line, from left to right.
QList<CommandItem> commandLineItems(const QString& line);

// The value of the last item whose key equals key ignoring case (a later item
// wins); found tells whether there was one.
QString commandLineValue(const QString& line, const QString& key, bool* found = nullptr);

// The line as a program's argument list: each word before the first item is
// one argument, then each item is one argument as written ("/Hook:",
// "/cfg:c:\a b\RUVO_CNF.TXT", "/EDITA"), trailing blanks trimmed. Joining
// the result with commandLineText gives back the items the line had.
QStringList commandLineArguments(const QString& line);

// The lesson programs' items ("/@:", "/CFG:", "/AU:" ...) in order, keys in
// capitals, with the "@" substitution applied as the items are met: each value
// takes the substitution text in force, and an "@" item's value (so
// substituted) becomes the text for the items after it.
struct LessonItem {
  QString key;    // in capitals
  QString value;  // "@" replaced by the substitution text in force
  bool operator==(const LessonItem&) const = default;
};
QList<LessonItem> lessonItems(const QString& linha);

}  // namespace tavelo
