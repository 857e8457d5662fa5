#include "player/activities/attention/atencao.h"

#include "common/ui/controles.h"
#include "player/activities/attention/regras_atencao.h"

namespace tavelo::player {
Atencao::Atencao(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Atencao"));
  setWindowTitle(QStringLiteral("Atenção"));
  setFixedSize(twipsSize(11910, 8265));
  I = new ImagemClicavel(this);
  I->setObjectName(QStringLiteral("I"));
  I->setGeometry(twipsRect(480, 480, 4250, 2750));
  I->setScaledContents(true);
  I2 = new QLabel(this);
  I2->setObjectName(QStringLiteral("I2"));
  I2->setGeometry(twipsRect(5640, 480, 4250, 2750));
  I2->setScaledContents(true);
  T = new QTimer(this);
  T->setObjectName(QStringLiteral("T"));
  C_Ant = formButton(this, QStringLiteral("C_Ant"),
                     {.texto = QStringLiteral("Pg Up: <<"),
                      .lugar = QRectF(10680, 240, 1095, 735),
                      .semFoco = true,
                      .visivel = false});
  C_Pro = formButton(this, QStringLiteral("C_Pro"),
                     {.texto = QStringLiteral("Pg Dn: >>"),
                      .lugar = QRectF(10680, 1200, 1095, 735),
                      .semFoco = true,
                      .visivel = false});
  criaFaixa({.lugar = {0, 7200, 11775, 975},
             .textoLimpa = QStringLiteral("Esc: Limpa"),
             .textoMemoria = QStringLiteral("Espaço")});
  Anim = new QLabel(this);
  Anim->setObjectName(QStringLiteral("Anim"));
  Anim->setGeometry(twipsRect(0, 0, 1215, 975));
  Anim->hide();

  connect(I, &ImagemClicavel::clicked, this, &Atencao::I_Click);
  connect(C_Ant, &QPushButton::clicked, this, &Atencao::C_Ant_Click);
  connect(C_Pro, &QPushButton::clicked, this, &Atencao::C_Pro_Click);
  // Help asks for help only when no handler is working.
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!state().Ocupado) core().Ajuda();
  });
  // The timer is stopped for the step and started again only if the form is still loaded once the
  // step is done; an unloaded form leaves it stopped.
  connect(T, &QTimer::timeout, this, [this] {
    T->stop();
    Proximo_Item();
    if (loaded()) T->start();
  });
}

bool Atencao::Inicia_Atividade() {
  core().setOcupado(true);
  const ActivityState& e = state();
  hide();
  atual = 1;
  julgado = false;
  intervalo = RegrasAtencao::intervalo(services().Texto_Opcao(1));
  bool algumItemMostra = false;
  // The lesson has something to show when at least one item has a picture, a text or a sound in
  // part 1; the loop stops at the first such item.
  for (int i = 1; i <= e.N_Pecas && !algumItemMostra; ++i)
    algumItemMostra = !services().Figura_Peca(i, 1).isEmpty() || !services().Texto_Peca(i, 1).isEmpty() ||
                      !services().Som_Peca(i, 1).isEmpty();
  const bool aceita = RegrasAtencao::aceita(e.Atividade, algumItemMostra);
  if (aceita) {
    if (RegrasAtencao::embaralha(e.Modo)) services().Embaralha_Pecas(1);
    // The target is the marked piece or, when none is marked (0), one the core draws among
    // N_Pecas.
    alvo =
        RegrasAtencao::alvo(services().Peca_Alvo(), e.N_Pecas, [this](int n) { return core().Sorteia(n); });
    services().Apresenta_Peca2(I, Anim, atual, 1);
    // An interval of 0 shows the two step buttons for stepping by hand. Any other value starts the
    // timer: for example, 1.5 s gives 1500 ms between items.
    if (intervalo == 0) {
      C_Ant->show();
      C_Pro->show();
    } else {
      T->setInterval(RegrasAtencao::milissegundos(intervalo));
      T->start();
    }
    show();
    // The target place shows part 1 of the target, or part 2 in modes 3 and 4.
    services().Apresenta_Peca2(I2, Anim, alvo, RegrasAtencao::parteDoAlvo(e.Modo));
  }
  // Mark 1 is recorded whether the lesson was accepted or refused.
  core().Grava_Marca(1);
  core().setOcupado(false);
  return aceita;
}

void Atencao::resetControls() {
  T->stop();
  C_Ant->hide();
  C_Pro->hide();
  I->clear();
  I2->clear();
}

void Atencao::Proximo_Item() {
  BusyScope ocupado(core());
  // Each step records mark 2, moves atual with wrap-around (from N_Pecas back to 1) and opens the
  // new showing for judging.
  core().Grava_Marca(2);
  atual = RegrasAtencao::proximo(atual, state().N_Pecas);
  julgado = false;
  services().Apresenta_Peca2(I, Anim, atual, 1);
}

void Atencao::C_Ant_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(2);
  core().setOcupado(true);
  // Back from item 1 wraps to N_Pecas; with no pieces it stays at 1.
  atual = RegrasAtencao::anterior(atual, state().N_Pecas);
  julgado = false;
  services().Apresenta_Peca2(I, Anim, atual, 1);
  core().setOcupado(false);
}

void Atencao::C_Pro_Click() {
  if (state().Ocupado) return;
  Proximo_Item();
}

void Atencao::I_Click() {
  if (state().Ocupado) return;
  core().setOcupado(true);
  // Mark 10 is recorded for every click taken while idle, whether it is judged or not.
  core().Grava_Marca(10);
  // A further click on the same showing is no further answer: counted again,
  // one sighting of the target would fill the reward row.
  if (state().Atividade == 1 && !julgado) {
    julgado = true;
    // Only the first click on a showing reaches here; a right one stops the timer while the reward
    // runs.
    if (RegrasAtencao::certo(services().Chave_Peca(atual, 1), services().Chave_Peca(alvo, 1))) {
      T->stop();
      core().Acerto(true);
      // The right answer may have ended the lesson and unloaded this form.
      if (loaded() && intervalo > 0) T->start();
    } else {
      core().Erro();
    }
  }
  core().setOcupado(false);
}

void Atencao::ownKey(int& codigo) {
  // Only codes 27 to 112 are looked at. 33 and 34 act only while their buttons show (stepping by
  // hand) and are then consumed by setting codigo to 0. 112 asks for help and leaves codigo as it
  // is.
  if (codigo < 27 || codigo > 112) return;
  switch (codigo) {
    case 33:
      if (C_Ant->isVisible()) {
        C_Ant_Click();
        codigo = 0;
      }
      break;
    case 34:
      if (C_Pro->isVisible()) {
        C_Pro_Click();
        codigo = 0;
      }
      break;
    case 112: core().Ajuda(); break;
    default:  // Esc and Space have no action on this form
      break;
  }
}

}  // namespace tavelo::player
