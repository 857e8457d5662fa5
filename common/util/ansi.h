#pragma once
// Windows-1252 at the edges: files, database rows written by the suite, lesson
// texts and message payloads are ANSI outside and QString inside.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelo {

// Decodes Windows-1252 bytes; every byte survives a round trip.
QString fromAnsi(const QByteArray& bytes);

// Encodes to Windows-1252; a character the code page lacks is substituted.
QByteArray toAnsi(const QString& text);

// The characters of text that its Windows-1252 form cannot carry, each once in
// the order they come: those the code page lacks ("π", "≥"; a pair of
// surrogates is one character) and the zero character, which ends a message's
// text and a field of the files. Empty when the text travels whole.
QStringList notCarriedByAnsi(const QString& text);

// A text file's bytes as text: a byte order mark (UTF-8, UTF-16, UTF-32) is
// skipped and followed; bytes that are valid UTF-8 are read as UTF-8 (a file
// saved by a Linux editor); anything else as Windows-1252, the suite's own.
QString fromTextFile(const QByteArray& bytes);

// A part of a text file read by the same rule, which the whole file's bytes
// decide: `size` bytes from `from`, counted after the byte order mark, whose
// length goes to *markSize.
QString fromTextFilePart(const QByteArray& file, qsizetype from, qsizetype size,
                         qsizetype* markSize = nullptr);

}  // namespace tavelo
