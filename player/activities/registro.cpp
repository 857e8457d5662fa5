/*
 * Maps each lesson kind name, as it follows "<TA>", to the key its form is stored under and to a
 * factory for that form. Formas looks up the received name in table order and creates the form on
 * first request. It caches the form under the stored key, so a later request, or a lookup by that
 * stored key, returns the same object. A lookup by stored key never creates a form.
 */
#include "player/activities/registro.h"

#include <map>

#include "player/activities/attention/atencao.h"
#include "player/activities/balance/balanca.h"
#include "player/activities/bingo/bingo.h"
#include "player/activities/choice/fescolha.h"
#include "player/activities/composition/compor.h"
#include "player/activities/conditioning/condic.h"
#include "player/activities/counting/contar.h"
#include "player/activities/domino/domino.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/jigsaw/quebra.h"
#include "player/activities/memory/memo.h"
#include "player/activities/pairing/compara.h"
#include "player/activities/path/percurso.h"
#include "player/activities/same_different/discri.h"
#include "player/activities/steering/v_game.h"
#include "player/core/player_core.h"

namespace tavelo::player {
namespace {

struct TipoAtividade {
  const char* recebido;   // after "<TA>", in capitals
  const char* carregado;  // stored in Atividade_Carregada
  FormaAtividade* (*cria)(ActivityContract&, AuthoringContract&);
};

// Drops the authoring contract so that every table entry shares one factory signature.
template <class F>
FormaAtividade* cria(ActivityContract& nucleo, AuthoringContract&) {
  return new F(nucleo);
}

// A kind whose form is also its lesson's authoring screen.
template <class F>
FormaAtividade* criaComAutoria(ActivityContract& nucleo, AuthoringContract& autoria) {
  return new F(nucleo, autoria);
}

// Tested in this order; a kind whose form is not part of this player loads none.
const TipoAtividade kTipos[] = {
    {"MEMÓRIA", "MEMÓRIA", &cria<Memo>},           {"QUEBRA CABEÇA", "QUEBRA", &cria<Quebra>},
    {"COMPOR", "COMPOR", &cria<Compor>},           {"COMPARAÇÃO", "COMPARA", &cria<Compara>},
    {"DOMINO", "DOMINO", &cria<Domino>},           {"DISCRIMINA", "DISCRIMINA", &cria<Discri>},
    {"CONDICIONA", "CONDICIONA", &cria<Condic>},   {"ATENÇÃO", "ATENÇÃO", &cria<Atencao>},
    {"CONTAR", "CONTAR", &cria<CONTAR>},           {"BINGO", "BINGO", &cria<Bingo>},
    {"V_GAME", "V_GAME", &criaComAutoria<V_Game>}, {"PERCURSO", "PERCURSO", &criaComAutoria<Percurso>},
    {"BALANCA", "BALANCA", &cria<Balanca>},        {"CRUZADA", "CRUZADA", &criaComAutoria<Cruzada>},
    {"ESCOLHA", "ESCOLHA", &cria<fEscolha>},
};

class Formas : public ActivityForms {
 public:
  Formas(ActivityContract& nucleo, AuthoringContract& autoria) : core_(nucleo), autoria_(autoria) {}

  FormaAtividade* formForKind(const QString& tipoRecebido) override {
    for (const TipoAtividade& t : kTipos) {
      // The match is exact and case-sensitive against the capitalised names, so a name in another
      // letter case finds no form.
      if (tipoRecebido != QString::fromUtf8(t.recebido)) continue;
      if (!t.cria) return nullptr;
      // Cached under the stored key, so "QUEBRA CABEÇA" and a later lookup of "QUEBRA" share one
      // form.
      std::unique_ptr<FormaAtividade>& forma = formas_[QString::fromUtf8(t.carregado)];
      if (!forma) forma.reset(t.cria(core_, autoria_));
      return forma.get();
    }
    return nullptr;
  }

  // Finds only forms that formForKind has already created, and returns null for any other kind.
  FormaAtividade* formForLoadedKind(const QString& tipoCarregado) override {
    const auto it = formas_.find(tipoCarregado);
    return it == formas_.end() ? nullptr : it->second.get();
  }

 private:
  // References, so the core and the authoring contract must outlive this object and every form it
  // creates.
  ActivityContract& core_;
  AuthoringContract& autoria_;
  // Forms live as long as the core (they are never deleted, only hidden).
  std::map<QString, std::unique_ptr<FormaAtividade>> formas_;
};

}  // namespace

QStringList activityKinds() {
  QStringList r;
  // Lists the received names in the order formForKind tests them.
  for (const TipoAtividade& t : kTipos) r << QString::fromUtf8(t.recebido);
  return r;
}

std::unique_ptr<ActivityForms> createActivityForms(ActivityContract& nucleo, AuthoringContract& autoria) {
  return std::make_unique<Formas>(nucleo, autoria);
}

}  // namespace tavelo::player
