/*
 * Reads the viewer's command-line items into ViewerOptions, matching each key without regard to
 * letter case.
 */
#include "books/core/command_line.h"

#include "common/util/cmdline.h"

namespace tavelo::books {

ViewerOptions LeParametros(const QString& linhaDeComando) {
  ViewerOptions p;
  bool carregado = false;
  for (const CommandItem& item : commandLineItems(linhaDeComando)) {
    const QString chave = item.key.toUpper();
    if (chave == QLatin1String("CFG")) {
      p.configFiles.append(item.value);
    } else if (chave == QLatin1String("MT")) {
      p.authoring = true;
      // The first "MT" fixes hookAtLoad to whatever "HOOK" had set so far; later items change hook
      // but never hookAtLoad.
      if (!carregado) {
        carregado = true;
        p.hookAtLoad = p.hook;
      }
    } else if (chave == QLatin1String("HOOK")) {
      p.hook = true;
    }
  }
  if (!carregado) p.hookAtLoad = p.hook;
  return p;
}

}  // namespace tavelo::books
