#pragma once
// Windows-1252 at the edges: files, database rows written by the suite, lesson
// texts and message payloads are ANSI outside and QString inside.
#include <QByteArray>
#include <QString>

namespace tavelo {

// Decodes Windows-1252 bytes; every byte survives a round trip.
QString fromAnsi(const QByteArray& bytes);

// Encodes to Windows-1252; a character the code page lacks is substituted.
QByteArray toAnsi(const QString& text);

}  // namespace tavelo
