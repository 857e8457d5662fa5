#include "player/activities/registro.h"

#include <map>

#include "player/activities/attention/atencao.h"
#include "player/core/aula.h"

namespace tavelo::player {
namespace {

struct TipoAtividade {
  const char* recebido;   // after "<TA>", in capitals
  const char* carregado;  // stored in Atividade_Carregada
  FormaAtividade* (*cria)();
};

template <class F>
FormaAtividade* cria() {
  return new F();
}

// Tested in this order; a kind whose form is not part of this player loads none.
const TipoAtividade kTipos[] = {
    {"MEMÓRIA", "MEMÓRIA", nullptr},
    {"QUEBRA CABEÇA", "QUEBRA", nullptr},
    {"COMPOR", "COMPOR", nullptr},
    {"COMPARAÇÃO", "COMPARA", nullptr},
    {"DOMINO", "DOMINO", nullptr},
    {"DISCRIMINA", "DISCRIMINA", nullptr},
    {"CONDICIONA", "CONDICIONA", nullptr},
    {"ATENÇÃO", "ATENÇÃO", &cria<Atencao>},
    {"CONTAR", "CONTAR", nullptr},
    {"BINGO", "BINGO", nullptr},
    {"V_GAME", "V_GAME", nullptr},
    {"PERCURSO", "PERCURSO", nullptr},
    {"BALANCA", "BALANCA", nullptr},
    {"CRUZADA", "CRUZADA", nullptr},
    {"ESCOLHA", "ESCOLHA", nullptr},
};

// Forms live as long as the program (they are never deleted, only hidden).
std::map<QString, FormaAtividade*>& formas() {
  static std::map<QString, FormaAtividade*> m;
  return m;
}

}  // namespace

FormaAtividade* formaDoTipo(const QString& tipoRecebido) {
  for (const TipoAtividade& t : kTipos) {
    if (tipoRecebido != QString::fromUtf8(t.recebido)) continue;
    if (!t.cria) return nullptr;
    FormaAtividade*& forma = formas()[QString::fromUtf8(t.carregado)];
    if (!forma) forma = t.cria();
    return forma;
  }
  return nullptr;
}

FormaAtividade* formaCarregada(const QString& tipoCarregado) {
  const auto it = formas().find(tipoCarregado);
  return it == formas().end() ? nullptr : it->second;
}

void instalaAtividades() {
  defineFabricaAtividades(&formaDoTipo);
  defineFormaPorTipo(&formaCarregada);
}

}  // namespace tavelo::player
