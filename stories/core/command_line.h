#pragma once
// The story board's command line: "/cfg:<file>" loads the configuration (in
// any case); other items ("/Hook:" among them) are ignored.
#include <QString>
#include <QStringList>

namespace tavelo::stories {

struct CommandLine {
  QStringList configFiles;  // each "CFG" value, in order
};

CommandLine readCommandLine(const QString& linhaComando);

}  // namespace tavelo::stories
