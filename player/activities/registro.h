#pragma once
// The central list of activity kinds: the kind received after "<TA>", the kind
// string its form stores, and the form. Each form is created once, on first
// use, and kept for the program's lifetime.
#include <QString>

namespace tavelo::player {

class FormaAtividade;

// The form for a received kind (in capitals); null for a kind without a form.
FormaAtividade* formaDoTipo(const QString& tipoRecebido);
// The form whose stored kind string is tipoCarregado; null when none was created.
FormaAtividade* formaCarregada(const QString& tipoCarregado);

// Hands both lookups to the core.
void instalaAtividades();

}  // namespace tavelo::player
