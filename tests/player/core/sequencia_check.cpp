#include "tests/player/core/sequencia_check.h"

#include <QApplication>
#include <QDeadlineTimer>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "support/demo_lessons.h"
#include "support/sequence_hub.h"

namespace tavelo::player::test {
namespace {

using tavelo::test::HubSequencia;
using tavelo::test::Plano;

// The keys a pupil or teacher presses: the panel's hot keys, Esc, Space, arrows, digits.
const int kTeclas[] = {113, 114, 115, 116, 117, 118, 119, 120, 122, 27, 32, 13, 37, 38, 39, 40, 49, 50, 65};

FormaAtividade* formaCarregada(PlayerCore& core) {
  if (!core.forms() || core.coreState().Atividade_Carregada.isEmpty()) return nullptr;
  FormaAtividade* f = core.forms()->formForLoadedKind(core.coreState().Atividade_Carregada);
  return f && f->loaded() ? f : nullptr;
}

void deixaEventos(int ms) {
  const QDeadlineTimer prazo(ms);
  do {
    QApplication::processEvents(QEventLoop::AllEvents, ms);
  } while (!prazo.hasExpired());
}

}  // namespace

QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho) {
  static const bool semCaixas = [] {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    return true;
  }();
  (void)semCaixas;
  static const QStringList sementes = tavelo::test::textosParaPlayer() + tavelo::test::textosDeAula();
  const QString linha = QStringLiteral("/HOOK: /cnf:") + tavelo::test::configuracaoDemo();

  Plano plano(dados, tamanho);
  std::unique_ptr<PlayerCore> core;
  HubSequencia hub([&](qint32 de, quint32 codigo,
                       const QString& texto) { return core->TrataWM_COPYDATA(de, codigo, texto); },
                   sementes);
  core = std::make_unique<PlayerCore>(&createActivityForms);
  // Hooked as the hubs start it; the hub's window, hooked first, keeps the messages.
  core->Form_Load(linha);
  hub.usaPlano(&plano);

  int passos = 0;
  // A hub's 2071 answered from inside a send ends the player: nothing reaches it after.
  while (!plano.acabou() && passos++ < 64 && core->coreState().Com_Gancho) {
    hub.garanteGancho();
    FormaAtividade* forma = formaCarregada(*core);
    switch (plano.ate(12)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const quint32 codigo = tavelo::test::codigoDoPlano(plano);
        if (codigo == MSG_ENCERRA) break;  // the sequence's own end comes last
        hub.envia(codigo, tavelo::test::textoDoPlano(plano, sementes));
        break;
      }
      case 4: core->Proxima_Aula(); break;
      case 5: core->Aula_Anterior(); break;
      case 6: core->Encerra_Sessao(); break;
      case 7:
        if (plano.ate(2))
          core->Envia_Resultado();
        else if (forma)
          core->Reinicia_Atividade();
        break;
      case 8:
        if (forma && !core->coreState().Ocupado) plano.ate(2) ? core->Acerto(false) : core->Erro();
        break;
      case 9:
        if (forma) {
          int tecla = kTeclas[plano.ate(int(std::size(kTeclas)))];
          forma->Form_KeyDown(tecla);
        }
        break;
      case 10: hub.entregaAtrasada(); break;
      default: deixaEventos(plano.ate(40)); break;
    }
    if (!hub.problemas().isEmpty()) return hub.problemas().first();
    if (!core->coreState().Com_Gancho && hub.encerramentos() == 0)
      return QStringLiteral("the player ended without the hub's 2071");
  }

  // The hub's end: whatever came before, the player ends.
  hub.esqueceAtrasadas();
  hub.usaPlano(nullptr);
  if (core->coreState().Com_Gancho) {
    hub.garanteGancho();
    hub.envia(MSG_ENCERRA, QString());
  }
  QApplication::processEvents();
  if (core->panelVisible()) return QStringLiteral("the panel is still shown after the hub's 2071");
  if (core->startWindow()->isVisible())
    return QStringLiteral("the start window is still shown after the hub's 2071");
  if (core->coreState().Com_Gancho)
    return QStringLiteral("the player still takes messages after the hub's 2071");
  if (formaCarregada(*core)) return QStringLiteral("an activity is still loaded after the hub's 2071");
  if (!hub.problemas().isEmpty()) return hub.problemas().first();
  core.reset();
  QApplication::processEvents();
  return QString();
}

}  // namespace tavelo::player::test
