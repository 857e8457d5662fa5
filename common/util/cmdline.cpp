/*
 * Cuts a command line into "/key" items. keyLengthAt decides where an item starts, and every
 * function uses it: for items, for the last value of a key, for an argument list, and for lesson
 * items with the "@" substitution applied in order.
 */
#include "common/util/cmdline.h"

#include <QRegularExpression>

namespace tavelo {
namespace {

// Keys are letters, digits, "@" and "_".
bool isKeyChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('@') || c == QLatin1Char('_'); }

// The length of the key of an item starting at the "/" at pos, or 0 when no item starts there.
qsizetype keyLengthAt(const QString& line, qsizetype pos) {
  if (line[pos] != QLatin1Char('/')) return 0;
  // A "/" inside a word, as in "c:/a", belongs to the value.
  if (pos > 0 && !line[pos - 1].isSpace()) return 0;
  qsizetype end = pos + 1;
  while (end < line.size() && isKeyChar(line[end])) ++end;
  const qsizetype len = end - pos - 1;
  if (len == 0) return 0;
  // The key must end at ":", a blank or the end of the line; "/cfg.txt" starts no item, because
  // "." stops the key.
  if (end < line.size() && line[end] != QLatin1Char(':') && !line[end].isSpace()) return 0;
  return len;
}

}  // namespace

QString commandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

QList<CommandItem> commandLineItems(const QString& line) {
  QList<CommandItem> items;
  qsizetype pos = 0;
  // Find the first item.
  while (pos < line.size() && keyLengthAt(line, pos) == 0) ++pos;
  while (pos < line.size()) {
    const qsizetype keyLen = keyLengthAt(line, pos);
    CommandItem item;
    item.key = line.mid(pos + 1, keyLen);
    qsizetype valueStart = pos + 1 + keyLen;
    // Only the first ":" is taken, so "/@:c:\dados" has key "@" and value "c:\dados".
    if (valueStart < line.size() && line[valueStart] == QLatin1Char(':')) ++valueStart;
    qsizetype next = valueStart;
    while (next < line.size() && keyLengthAt(line, next) == 0) ++next;
    QString value = line.mid(valueStart, next - valueStart);
    while (!value.isEmpty() && value.back().isSpace()) value.chop(1);
    // A bare item ("/EDITA value-less") keeps no leading blank either.
    if (valueStart == pos + 1 + keyLen) value = value.trimmed();
    item.value = value;
    items.append(item);
    pos = next;
  }
  return items;
}

QString commandLineValue(const QString& line, const QString& key, bool* found) {
  QString value;
  bool any = false;
  for (const CommandItem& item : commandLineItems(line)) {
    // The loop goes through every item, so a later match overwrites an earlier one.
    if (item.key.compare(key, Qt::CaseInsensitive) == 0) {
      value = item.value;
      any = true;
    }
  }
  if (found) *found = any;
  return value;
}

QStringList commandLineArguments(const QString& line) {
  QStringList args;
  qsizetype pos = 0;
  while (pos < line.size() && keyLengthAt(line, pos) == 0) ++pos;
  // The words before the first item are split on any run of whitespace.
  args = line.left(pos).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  while (pos < line.size()) {
    qsizetype next = pos + 1 + keyLengthAt(line, pos);
    while (next < line.size() && keyLengthAt(line, next) == 0) ++next;
    QString item = line.mid(pos, next - pos);
    while (!item.isEmpty() && item.back().isSpace()) item.chop(1);
    args.append(item);
    pos = next;
  }
  return args;
}

QList<LessonItem> lessonItems(const QString& linha) {
  QList<LessonItem> itens;
  QString substituicao;
  for (const CommandItem& item : commandLineItems(linha)) {
    LessonItem i{item.key.toUpper(), item.value};
    // Every value, the "@" item's own included, takes the substitution in force.
    i.value.replace(QLatin1Char('@'), substituicao);
    if (i.key == QLatin1String("@")) substituicao = i.value;
    itens.append(i);
  }
  return itens;
}

}  // namespace tavelo
