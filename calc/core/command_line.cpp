/*
 * Collects the command-line items into a CommandLine by key: each CFG value is appended in order,
 * AU and AL keep the leading number of the last such item, and MT sets authoring mode.
 */
#include "calc/core/command_line.h"

#include "common/util/text_routines.h"

namespace tavelo::calc {

CommandLine readCommandLine(const QList<LessonItem>& itens) {
  CommandLine linha;
  for (const LessonItem& item : itens) {
    if (item.key == QLatin1String("CFG"))
      linha.configFiles << item.value;
    else if (item.key == QLatin1String("AU"))
      linha.codAula = float(leadingNumber(item.value));
    else if (item.key == QLatin1String("MT"))
      linha.montagem = true;
    else if (item.key == QLatin1String("AL"))
      linha.codAluno = float(leadingNumber(item.value));
  }
  return linha;
}

}  // namespace tavelo::calc
