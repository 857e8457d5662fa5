/*
 * Reads the command-line items with case-insensitive keys. Each CFG value is appended to the
 * configurations, MT sets authoring, and HOOK sets the hook. enganchaAoCarregar takes the hook
 * state at the first MT, or the final state when there is no MT. So "/MT: /Hook:" hooks but not at
 * load.
 */
#include "books/parametros.h"

#include "common/util/cmdline.h"

namespace tavelo::vudero {

ParametrosLivro LeParametros(const QString& linhaDeComando) {
  ParametrosLivro p;
  bool carregado = false;
  for (const CommandItem& item : commandLineItems(linhaDeComando)) {
    const QString chave = item.key.toUpper();
    if (chave == QLatin1String("CFG")) {
      p.configuracoes.append(item.value);
    } else if (chave == QLatin1String("MT")) {
      p.montagem = true;
      if (!carregado) {
        carregado = true;
        p.enganchaAoCarregar = p.gancho;
      }
    } else if (chave == QLatin1String("HOOK")) {
      p.gancho = true;
    }
  }
  if (!carregado) p.enganchaAoCarregar = p.gancho;
  return p;
}

}  // namespace tavelo::vudero
