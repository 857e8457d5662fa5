/*
 * Runs the bingo form. A card lies on the background P0, the slot C(0) shows the current call, and
 * hidden images C(1) onward hold each card item's figure. Inicia_Atividade refuses unusable
 * lessons, gives regras the regions and names, loads the figures, and starts the timer or the step
 * buttons. Pressing the call lifts its figure and raises the I_Base surface; I_Base's moves drag
 * the figure and its next press drops it, judged against the regions holding that point.
 * Carregando blocks any change of call during a carry, and the core's Ocupado flag blocks presses
 * while a step runs.
 */
#include "player/activities/bingo/bingo.h"

#include <QApplication>

#include <cmath>

#include "common/util/paths.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {

Bingo::Bingo(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Bingo"));
  setWindowTitle(QStringLiteral("Bingo"));
  setFixedSize(twipsSize(12030, 8265));
  P0 = formImage(this, arrayName(QStringLiteral("P"), 0), 600, 120, 8508, 5508);
  P0->setFrameShape(QFrame::Box);
  // C(0) is the call slot; C(1) onward lie at the same spot, hidden until their figure is carried.
  // A press on any of them goes to C_MouseDown.
  for (int k = 0; k <= RegrasBingo::kCelulas; ++k) {
    ImagemClicavel* c =
        k == 0 ? formImage(this, arrayName(QStringLiteral("C"), 0), 9720, 900, 1695, 1215, false)
               : formImage(this, arrayName(QStringLiteral("C"), k), 9720, 900, 1692, 1212, false);
    c->Index = k;
    if (k > 0) c->hide();
    connect(c, &ImagemClicavel::mouseDown, this, [this](int, int, double x, double y) { C_MouseDown(x, y); });
    C.append(c);
  }
  I_Base = new SuperficieCarga(this);
  I_Base->setObjectName(QStringLiteral("I_Base"));
  connect(I_Base, &SuperficieCarga::mouseMove, this,
          [this](int, int, double x, double y) { I_Base_MouseMove(x, y); });
  connect(I_Base, &SuperficieCarga::mouseDown, this,
          [this](int, int, double x, double y) { I_Base_MouseDown(x, y); });
  C_Ant = formButton(this, QStringLiteral("C_Ant"), QStringLiteral("Pg Up: <<"), 9360, 120, 1095, 495, false);
  C_Pro =
      formButton(this, QStringLiteral("C_Pro"), QStringLiteral("Pg Dn: >>"), 10680, 120, 1095, 495, false);
  // The buttons step the call whether or not the core is busy.
  connect(C_Ant, &QPushButton::clicked, this, [this] { Avanca_Figura(false); });
  connect(C_Pro, &QPushButton::clicked, this, [this] { Avanca_Figura(true); });
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, [this] { Avanca_Figura(true); });
  criaFaixa({.lugar = {120, 7320, 11895, 855}});
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();
}

bool Bingo::Inicia_Atividade() {
  resetControls();
  // Ocupado stays set through the load so that presses are ignored; every return below clears it
  // again.
  core().setOcupado(true);
  Carregando = false;
  Intervalo = RegrasBingo::intervalo(services().Texto_Opcao(1));
  const ActivityState& e = state();
  // A card item beyond the card's 19 cells would have no cell: such a lesson
  // is refused like every larger one. A variant other than 1 deals no figure
  // to call: it asks nothing of the pupil, and a click in a region would
  // finish its card.
  if (const QString recusa = RegrasBingo::recusaDaAula(e.Atividade, e.N_Pecas); !recusa.isEmpty()) {
    core().setMotivo_Recusa(recusa);
    core().setOcupado(false);
    return false;
  }
  // Item 1 is the background figure, and card item k is item k+1.
  const int nCartela = e.N_Pecas - 1;
  regras.inicia(nCartela, core().Sorteia(nCartela));
  for (int k = 1; k <= nCartela; ++k) {
    // A region no drop on the card reaches (none, one around no point, one
    // beyond the card) can no more be found than a missing one.
    if (!RegrasBingo::regiaoNaCartela(services().Poligono_Peca(k + 1, 1), twipsWidth(P0), twipsHeight(P0))) {
      regras.semRegiao(k);
    } else {
      regras.acrescentaNome(services().Figura_Peca(k + 1, 1));
    }
  }
  // A card without a region to find cannot be completed.
  if (const QString recusa = regras.recusaDaCartela(); !recusa.isEmpty()) {
    core().setMotivo_Recusa(recusa);
    core().setOcupado(false);
    return false;
  }
  regras.chamaUmaChamavel();
  show();
  int modo = 2;
  services().Mostra_Figura(P0, Anim, services().Figura2_Peca(1, 1), modo);
  // Showing a figure can unload the form; then nothing more is touched.
  if (!loaded()) {
    core().setOcupado(false);
    return true;
  }
  for (int k = 1; k <= nCartela; ++k) {
    const QString arquivo = services().Caminho_Figura_Nucleo(services().Figura_Peca(k + 1, 1));
    // A missing or unreadable file leaves the cell empty, so that call shows nothing in C(0).
    const QPixmap figura = arquivo.isEmpty() ? QPixmap() : QPixmap(nativePath(arquivo));
    if (figura.isNull()) {
      C[k]->clear();
    } else {
      C[k]->setPixmap(figura);
      C[k]->fitToPicture();
    }
  }
  Coloca_Fig_Zero(Figura_Atual());
  // Mode 1 advances the call on a timer with the option's interval, and mode 2 shows the step
  // buttons. Other modes leave the call still.
  if (e.Modo == 1) {
    Timer1->setInterval(Intervalo);
    Timer1->start();
  } else if (e.Modo == 2) {
    C_Ant->show();
    C_Pro->show();
  }
  core().setOcupado(false);
  core().Grava_Marca(1);
  return true;
}

void Bingo::resetControls() {
  Timer1->stop();
  I_Base->termina();
  C_Ant->hide();
  C_Pro->hide();
  P0->clear();
  for (int k = 0; k < C.size(); ++k) {
    C[k]->clear();
    C[k]->setEnabled(true);
    C[k]->setProperty("Tag", QString());
    if (k > 0) C[k]->hide();
  }
  // fitToPicture resizes C(0) to each call's figure, so its place and size are restored here.
  moveTwips(C[0], 9720, 900);
  resizeTwips(C[0], 1695, 1215);
}

void Bingo::Coloca_Fig_Zero(int k) {
  // An index not held in C empties the slot.
  const QPixmap figura = C.contains(k) ? C[k]->pixmap() : QPixmap();
  if (figura.isNull()) {
    C[0]->clear();
  } else {
    C[0]->setPixmap(figura);
    C[0]->fitToPicture();
  }
}

void Bingo::Avanca_Figura(bool paraFrente) {
  // The call stays while its figure is carried: a new call would leave the
  // carried image stranded on the card, and the drop would judge another item.
  if (Carregando) return;
  Coloca_Fig_Zero(regras.avanca(paraFrente));
}

void Bingo::Acerta_I_Base() {
  I_Base->setGeometry(rect());
  I_Base->comeca();
}

void Bingo::tocaEEspera(const QString& som) {
  core().setOcupado(true);
  services().Toca_Som(som);
  services().Aguarda_Som();
  core().setOcupado(false);
}

void Bingo::C_MouseDown(double x, double y) {
  if (state().Ocupado) return;
  core().setOcupado(true);
  Acerta_I_Base();
  core().Grava_Marca(11);
  const int atual = Figura_Atual();
  ImagemClicavel* chamada = C.value(atual);
  if (state().Atividade == 1 && chamada) {
    Carregando = true;
    // The press point within C(0) is kept as the grab offset, and the figure starts at C(0)'s
    // place, so the same spot stays under the pointer while it is dragged.
    Pega_X = static_cast<int>(std::lround(x));
    Pega_Y = static_cast<int>(std::lround(y));
    chamada->move(C[0]->pos());
    chamada->show();
    const QString som = services().Som_Peca(atual + 1, 2);
    if (core().Opcao_Som() && !som.isEmpty()) {
      const bool porTempo = state().Modo == 1;
      // The timer pauses while the sound plays, so the call cannot change under it.
      if (porTempo) Timer1->stop();
      tocaEEspera(som);
      if (!loaded()) return;
      if (porTempo) Timer1->start();
    }
    // Emptying the slot makes the figure look lifted out of it.
    C[0]->clear();
    // The call does not move while its figure is carried.
    if (state().Modo == 1) Timer1->stop();
    chamada->raise();
  }
  // I_Base goes in front of everything, so the next press lands on it and ends the carry.
  I_Base->raise();
  core().setOcupado(false);
}

void Bingo::I_Base_MouseMove(double x, double y) {
  if (!Carregando) return;
  if (ImagemClicavel* chamada = C.value(Figura_Atual())) moveTwips(chamada, x - Pega_X, y - Pega_Y);
}

void Bingo::chamaDeNovo() {
  core().setOcupado(true);
  QApplication::beep();
  if (ImagemClicavel* chamada = C.value(Figura_Atual())) chamada->hide();
  core().Erro();
  core().setOcupado(false);
}

void Bingo::I_Base_MouseDown(double x, double y) {
  if (state().Ocupado) return;
  Carregando = false;
  I_Base->termina();
  core().Grava_Marca(10);
  const int atual = Figura_Atual();
  // The press point is moved from I_Base's coordinates to the card's, then to percent of the card.
  const double px = RegrasBingo::percentX(twipsLeft(I_Base) + x - twipsLeft(P0), twipsWidth(P0));
  const double py = RegrasBingo::percentY(twipsTop(I_Base) + y - twipsTop(P0), twipsHeight(P0));
  if (!RegrasBingo::dentroDoCartao(px, py)) {
    chamaDeNovo();
    Coloca_Fig_Zero(atual);
  } else {
    // The regions holding the point are gathered over every item, and regras checks the current
    // call's figure name against them.
    const QString lista = RegrasBingo::pecasNoPonto(
        px, py, state().N_Pecas, [this](int i) { return services().Poligono_Peca(i, 1); },
        [](const QString& regiao, double a, double b) {
          return Dentro_Poligono(regiao, static_cast<float>(a), static_cast<float>(b));
        });
    if (!regras.confereArea(lista, services().Figura_Peca(atual + 1, 1))) {
      Coloca_Fig_Zero(atual);
      // The call goes back into C(0) and the carried figure is hidden; the same call stays
      // current.
      chamaDeNovo();
    } else {
      const QString som = services().Som_Peca(atual + 1, 1);
      if (core().Opcao_Som() && !som.isEmpty()) {
        tocaEEspera(som);
        if (!loaded()) return;
      }
      ImagemClicavel* achada = C.value(atual);
      if (achada) {
        int modo = 2;
        services().Mostra_Figura(achada, Anim, services().Figura2_Peca(atual + 1, 1), modo);
        if (!loaded()) return;
        achada->fitToPicture();
        // A found cell is disabled and tagged, so it takes no more presses.
        achada->setEnabled(false);
        achada->setProperty("Tag", QStringLiteral("OK"));
      }
      regras.marcaAchada(atual);
      if (regras.completa()) {
        C[0]->setEnabled(false);
        Timer1->stop();
        core().Acerto(true);
        core().Grava_Marca(22);
        // The full card is the lesson's task.
        core().Tarefa_Cumprida();
        return;
      }
      // Carregando is already false here, so the step goes through.
      Avanca_Figura(true);
    }
  }
  // The timer stopped when the figure was lifted, and it restarts after any drop that does not
  // complete the card.
  if (loaded() && state().Modo == 1 && state().Atividade == 1) Timer1->start();
}

void Bingo::ownKey(int& codigo) {
  switch (codigo) {
    case 13:
    case 32:
    // These keys are swallowed, so the form gives them no other effect.
    case 112: codigo = 0; break;
    // Page Up and Page Down step the call only while their buttons are shown, that is in mode 2.
    case 33:
      if (C_Ant->isVisible()) {
        Avanca_Figura(false);
        codigo = 0;
      }
      break;
    case 34:
      if (C_Pro->isVisible()) {
        Avanca_Figura(true);
        codigo = 0;
      }
      break;
    default: break;
  }
}

}  // namespace tavelo::player
