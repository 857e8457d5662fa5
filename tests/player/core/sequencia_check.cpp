// The player in the message-sequence check: its core with the activity forms,
// hooked as the hubs start it.
#include <QApplication>
#include <QDeadlineTimer>

#include "player/activities/registro.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/demo_lessons.h"
#include "support/sequence_check.h"

namespace tavelo::player::test {
namespace {

using tavelo::test::HubSequencia;
using tavelo::test::Plano;

// The keys a pupil or teacher presses: the panel's hot keys, Esc, Space, arrows, digits.
const int kTeclas[] = {113, 114, 115, 116, 117, 118, 119, 120, 122, 27, 32, 13, 37, 38, 39, 40, 49, 50, 65};

// Adapts the player's core to the sequence harness: inicia builds the core, trata hands it each
// hub message, lance plays one pupil move chosen by the plan, espera lets timers fire, and
// encerrado and problemaDoFim judge the end state.
class PlayerEmSequencia : public tavelo::test::ProgramaEmSequencia {
 public:
  QStringList sementes() const override {
    // The seed texts are the player's own texts followed by the lesson texts.
    return tavelo::test::textosParaPlayer() + tavelo::test::textosDeAula();
  }
  int passosMaximos() const override { return 64; }
  // The hub's window, hooked first, keeps the start's messages and answers them at once.
  bool planoNaPartida() const override { return false; }
  QString inicia(Plano&) override {
    // Sets up the player forms, then builds the core with createActivityForms as its form factory
    // and loads it with the hook switch and the demo configuration.
    usePlayerForms();
    core_ = std::make_unique<PlayerCore>(&createActivityForms);
    core_->Form_Load(QStringLiteral("/HOOK: /cnf:") + tavelo::test::configuracaoDemo());
    return QString();
  }
  bool trata(qint32 de, quint32 codigo, const QString& texto) override {
    // The core's WM_COPYDATA handler decides the message, and its result is passed back unchanged.
    return core_->TrataWM_COPYDATA(de, codigo, texto);
  }

  int lances() const override { return 6; }
  void lance(int qual, Plano& plano) override {
    FormaAtividade* forma = formaCarregada();
    switch (qual) {
      // Moves 0 to 2 act on the core whether or not an activity is loaded; the others need a
      // loaded form.
      case 0: core_->Proxima_Aula(); break;
      case 1: core_->Aula_Anterior(); break;
      case 2: core_->Encerra_Sessao(); break;
      case 3:
        // A draw from plano.ate(2) picks between sending the result and, only with a loaded form,
        // restarting the activity.
        if (plano.ate(2))
          core_->Envia_Resultado();
        else if (forma)
          core_->Reinicia_Atividade();
        break;
      case 4:
        // An answer is only given while the core is not Ocupado; the draw picks a right answer or
        // an error.
        if (forma && !core_->coreState().Ocupado) plano.ate(2) ? core_->Acerto(false) : core_->Erro();
        break;
      default:
        if (forma) {
          // The index is drawn over the whole key table, so any of its 19 keys can be pressed.
          int tecla = kTeclas[plano.ate(int(std::size(kTeclas)))];
          forma->Form_KeyDown(tecla);
        }
        break;
    }
  }
  int esperas() const override { return 1; }
  // Lets timers run for up to 40 ms: the lesson's and the reward's.
  void espera(Plano& plano) override {
    const int ms = plano.ate(40);
    const QDeadlineTimer prazo(ms);
    // processEvents is called again until the deadline passes; with ms at 0 the deadline has
    // already expired, so exactly one pass runs.
    do {
      QApplication::processEvents(QEventLoop::AllEvents, ms);
    } while (!prazo.hasExpired());
  }

  // The run counts as over once the core drops its hook flag.
  bool encerrado() const override { return !core_->coreState().Com_Gancho; }
  QString problemaDoFim() override {
    // Only the first leftover is reported, in the order panel, start window, loaded activity;
    // empty means a clean end.
    if (core_->panelVisible()) return QStringLiteral("the panel is still shown after the hub's 2071");
    if (core_->startWindow()->isVisible())
      return QStringLiteral("the start window is still shown after the hub's 2071");
    if (formaCarregada()) return QStringLiteral("an activity is still loaded after the hub's 2071");
    return QString();
  }
  QString nome() const override { return QStringLiteral("the player"); }

 private:
  FormaAtividade* formaCarregada() {
    // Gives null when there are no forms, no activity kind is recorded, or the form for that kind
    // is not loaded.
    if (!core_->forms() || core_->coreState().Atividade_Carregada.isEmpty()) return nullptr;
    FormaAtividade* f = core_->forms()->formForLoadedKind(core_->coreState().Atividade_Carregada);
    return f && f->loaded() ? f : nullptr;
  }

  std::unique_ptr<PlayerCore> core_;
};

}  // namespace
}  // namespace tavelo::player::test

std::unique_ptr<tavelo::test::ProgramaEmSequencia> tavelo::test::programaEmSequencia() {
  return std::make_unique<tavelo::player::test::PlayerEmSequencia>();
}
