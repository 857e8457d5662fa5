/*
 * Gathers the value of each item keyed CFG, in any letter case and in order, into the
 * configuration file list.
 */
#include "stories/core/command_line.h"

#include "common/util/cmdline.h"

namespace tavelo::stories {

CommandLine readCommandLine(const QString& linhaComando) {
  CommandLine linha;
  for (const CommandItem& item : commandLineItems(linhaComando))
    if (item.key.compare(QLatin1String("CFG"), Qt::CaseInsensitive) == 0) linha.configFiles << item.value;
  return linha;
}

}  // namespace tavelo::stories
