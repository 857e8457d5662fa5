/*
 * Runs the steering game's form. The pupil picks a piece, which becomes the moving figure, and
 * steers it while a drift pushes it and the bar fills by the region it is in. Timer1 applies the
 * pending step on each tick, and Timer2 draws a drift direction at three times that interval.
 * Inicia_Atividade prepares a lesson or the editor, C_Click starts play, and Termina_Game ends it
 * at a full bar. The rules come from RegrasVGame; the form keeps figura in twips and shows it on
 * C(0) through place.
 */
#include "player/activities/steering/v_game.h"

#include <algorithm>
#include <cmath>

#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/numbers.h"
#include "player/activities/steering/regras_v_game.h"

namespace tavelo::player {

namespace {

// The moving figure's design place and size.
const spatial::Caixa kFiguraInicial{4800, 1680, 1695, 1215};
// The field P(0) in twips: its right edge is 11625 and its bottom 5535, and the bar sits just
// below it at Top 5580.
const spatial::Caixa kCampo{120, 60, 11505, 5475};

}  // namespace

V_Game::V_Game(ActivityContract& contrato, AuthoringContract& autoria)
    : FormaEspacial(contrato, autoria, QStringLiteral("V_GAME"), QStringLiteral("V_Game"),
                    QStringLiteral("Jogo de direção")) {
  // figura holds the moving figure's place, and every change to it reaches C(0) only through
  // place().
  campo = kCampo;
  figura = kFiguraInicial;

  P = formImage(this, QStringLiteral("P_0"), campo.Left, campo.Top, campo.Width, campo.Height);
  C[0] = formImage(this, QStringLiteral("C_0"), figura.Left, figura.Top, figura.Width, figura.Height, false);
  C[0]->hide();
  criaPecasEJoystick();
  PB = new QProgressBar(this);
  PB->setObjectName(QStringLiteral("PB"));
  setTwipsGeometry(PB, 2280, 5580, 7635, 345);
  PB->setRange(0, 100);
  PB->setValue(0);
  PB->setTextVisible(false);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  criaFaixa({.lugar = {120, 7380, 11895, 855}});
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();

  connect(P, &ImagemClicavel::mouseDown, this,
          [this](int botao, int, double, double) { P_MouseDown(botao); });
  connect(Timer1, &QTimer::timeout, this, &V_Game::Timer1_Timer);
  connect(Timer2, &QTimer::timeout, this, &V_Game::Timer2_Timer);
  criaEditor();
}

bool V_Game::Inicia_Atividade() {
  core().setOcupado(true);
  const ActivityState& e = state();
  AuthoringCopy& copia = services().authoringCopy();
  copia.Linhas_Montagem = 7;
  copia.Colunas_Montagem = 10;
  // Only an unset speed of 0 becomes a 1000 ms step, which would make Timer2 tick every 3000 ms.
  if (Velocidade == 0) Velocidade = 1000;
  if (e.Em_Montagem) {
    quadro->inicia();
    preencheEditor();
    quadro->registraInicio();
  } else {
    // In play, drift draws 1 to 4 move the figure left, right, up and down. Draws 5 and 6 are
    // filled by mode below.
    Direcoes[1] = 1;
    Direcoes[2] = 2;
    Direcoes[3] = 3;
    Direcoes[4] = 4;
  }
  if (e.Modo == 1) {
    Centraliza_C();
    // In mode 1, draws 5 and 6 are chosen once per lesson. In mode 2, Timer2_Timer recomputes them
    // on every tick so they point toward the middle.
    Direcoes[5] = core().Sorteia(2);
    Direcoes[6] = 2 + core().Sorteia(2);
  } else if (e.Modo == 2) {
    Coloca_C();
  }
  Pontos_Regiao = RegrasVGame::pontosRegiao(services().Texto_Peca(1, 1), services().Texto_Peca(1, 2),
                                            services().Texto_Peca(1, 3));
  if (!e.Em_Montagem) {
    // The editor's save refuses the same lessons in the same words.
    const QString recusa = RegrasVGame::recusa(RegrasVGame::licaoDe(core().Aula().Pecas, e.Modo, e.N_Pecas));
    if (!recusa.isEmpty()) {
      core().setMotivo_Recusa(recusa);
      core().setOcupado(false);
      return false;
    }
  }
  mostraPecas();
  // The intervals are only set here; the timers start in armTimers once a piece is chosen. A 1000
  // ms step gives Timer2 3000 ms.
  const int passo = spatial::timerInterval(Velocidade);
  Timer1->setInterval(passo);
  Timer2->setInterval(spatial::timerInterval(3.0 * passo));
  show();
  services().Apresenta_Peca(P, Anim, 1, 1, false);
  // The start sound's wait lets events through: the lesson may have stopped.
  if (!loaded()) return true;
  if (e.Em_Montagem) quadro->mostraVisualizacao(0);
  Fim_Jogo = false;
  core().setOcupado(false);
  update();
  core().Grava_Marca(1);
  // The stick stays off in authoring, so only play is steered by it.
  JoyStick1->setEnabled(!e.Em_Montagem);
  return true;
}

void V_Game::resetControls() {
  Timer1->stop();
  Timer2->stop();
  JoyStick1->setEnabled(false);
  // The pending step stays from load to load; the stick is asked again.
  conducao.Joystick_Ativo = false;
  // The figure goes back to its design box before limpaFiguras and place, so every lesson starts
  // from the same place.
  figura = kFiguraInicial;
  limpaFiguras();
  place();
  P->clear();
  PB->setValue(0);
  quadro->termina();
}

void V_Game::place() { setTwipsGeometry(C[0], figura.Left, figura.Top, figura.Width, figura.Height); }

void V_Game::armTimers() {
  const int passo = spatial::timerInterval(Velocidade);
  Timer1->setInterval(passo);
  Timer2->setInterval(spatial::timerInterval(3.0 * passo));
  // An interval of 0 (a speed text that is no number) never ticks.
  if (passo > 0) {
    Timer1->start();
    Timer2->start();
  } else {
    Timer1->stop();
    Timer2->stop();
  }
}

void V_Game::C_Click(int k) {
  // Pieces are numbered 1 to 6. Once the game has ended, no piece is taken until Inicia_Atividade
  // clears Fim_Jogo.
  if (k <= 0 || k > 6 || Fim_Jogo) return;
  if (state().Em_Montagem) {
    quadro->alternaPeca(k);
    return;
  }
  // Ocupado stays set for the whole choice, so a click or key that arrives during it is dropped.
  if (state().Ocupado) return;
  core().setOcupado(true);
  services().Para_Som();
  core().Grava_Marca(10);
  // Choosing a piece also resets the position, to the middle in mode 1 or a drawn spot outside
  // region 1 in mode 2, and clears Guiado.
  if (state().Modo == 1) {
    Centraliza_C();
  } else {
    Coloca_C();
  }
  // Without a picture, the figure keeps its former size.
  if (const std::optional<QSizeF> tamanho = tomaFiguraDaPeca(k)) {
    figura.Width = tamanho->width();
    figura.Height = tamanho->height();
  }
  place();
  C[0]->show();
  C[0]->raise();
  update();
  const QString t = services().Texto_Peca(k + 1, 1);
  // An empty step time leaves the timers and the bar as they were. A time of "0,25" gives 250 ms
  // steps and a 750 ms drift.
  if (!t.isEmpty()) {
    Velocidade = spatial::stepSeconds(t) * 1000;
    armTimers();
    PB->setValue(0);
  }
  tocaSomDaPeca(k);
  core().setOcupado(false);
}

void V_Game::ownKey(int& codigo) {
  // The editor's keys belong to its boxes.
  if (state().Em_Montagem) return;
  if (!Fim_Jogo) {
    // A steering key changes the pending step, and a digit from 1 to the number of pieces picks
    // that piece as a click would. The key is consumed in either case, even after the game ends.
    if (const int k = conducao.tecla(codigo, state().N_Pecas - 1)) C_Click(k);
  }
  codigo = 0;
}

void V_Game::Timer1_Timer() {
  // Each tick applies at most one pending step and then clears it; 0 and 5 mean no step.
  if (conducao.Direcao == 0 || conducao.Direcao == 5) return;
  Move_Fig(conducao.Direcao);
  conducao.Direcao = 0;
}

void V_Game::Move_Fig(int& d) {
  const std::optional<spatial::Caixa> nova = RegrasVGame::passo(d, figura, campo);
  if (!nova) return;
  figura = *nova;
  // Only a step that actually moved the figure marks it as steered, which lets the next rise in
  // pontua count.
  Guiado = true;
  place();
}

void V_Game::Timer2_Timer() {
  // The draw picks an entry of Direcoes, and the clamp keeps the index within 1 to 6.
  int k = core().Sorteia(6);
  if (state().Modo == 2) {
    // In mode 2, draws 5 and 6 point toward the field's middle from wherever the figure is now.
    Direcoes[5] = RegrasVGame::direcao5Modo2(figura, campo);
    Direcoes[6] = RegrasVGame::direcao6Modo2(figura, campo);
  }
  int d = Direcoes[std::clamp(k, 1, 6)];
  Movimenta_Auto(d);
}

void V_Game::Movimenta_Auto(int& d) {
  // The region is judged at the centre before the drift moves the figure, so the tick scores where
  // the figure was held.
  const QPointF centro = RegrasVGame::centroPercentual(figura, campo);
  figura = RegrasVGame::deriva(d, figura);
  place();
  // Leaving the field empties the bar, plays the sound of item (1,2) once and places the figure
  // again. Nothing is scored for that tick.
  if (RegrasVGame::foraDoCampo(figura, campo)) {
    PB->setValue(0);
    services().Toca_Som(services().Som_Peca(1, 2), false);
    if (state().Modo == 1) {
      Centraliza_C();
    } else {
      Coloca_C();
    }
    return;
  }
  // Percent coordinates are floored before the region test, so 49.9 counts as 49.
  const auto regiaoEm = [this](QPointF c) {
    return RegrasVGame::regiao(services().Poligono_Peca(1, 1), services().Poligono_Peca(1, 2),
                               static_cast<int>(spatial::wholePart(c.x())),
                               static_cast<int>(spatial::wholePart(c.y())));
  };
  const int r = regiaoEm(centro);
  const RegrasVGame::Barra b = RegrasVGame::pontua(state().Modo, PB->value(), r, Pontos_Regiao, Guiado);
  PB->setValue(b.valor);
  // Carried by the drift alone into the region the pupil steers to, the
  // figure is not there by the pupil's doing.
  const int depois = regiaoEm(RegrasVGame::centroPercentual(figura, campo));
  // Guiado stays true when the figure was already in a rising region before the drift moved it.
  if (RegrasVGame::sobe(state().Modo, depois, Pontos_Regiao) &&
      !RegrasVGame::sobe(state().Modo, r, Pontos_Regiao))
    Guiado = false;
  // fim is set only when a rise passes 100.
  if (b.fim) Termina_Game();
}

void V_Game::Termina_Game() {
  // The timers stop and the game is over before the answer: the reward's wait
  // lets timer ticks through, and a second tick past 100 would count twice.
  Timer1->stop();
  Timer2->stop();
  Fim_Jogo = true;
  services().Para_Som();
  // The full bar is the game's task.
  core().Acerto(true);
  core().Tarefa_Cumprida();
}

void V_Game::Centraliza_C() {
  figura = RegrasVGame::centraliza(figura, campo);
  // A placed figure is not there by steering, so the first rise after placing needs a steering
  // step first.
  Guiado = false;
  place();
}

void V_Game::Coloca_C() {
  Guiado = false;
  figura = RegrasVGame::coloca(figura, campo, services().Poligono_Peca(1, 1),
                               [this](int n) { return core().Sorteia(n); });
  place();
}

void V_Game::P_MouseDown(int botao) {
  Q_UNUSED(botao);
  // In authoring mode, a click on the field is handed to the editor's frame; in play it does
  // nothing.
  if (state().Em_Montagem) quadro->alternaMontagem();
}

}  // namespace tavelo::player
