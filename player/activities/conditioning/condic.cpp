/*
 * Builds the conditioning form in twips and judges typed keys. Each key maps to an item through
 * RegrasCondicionamento::itemDaTecla, and julga, given the mode, the item last shown from the list
 * (esperado) and the typed item, chooses between presenting, wrong, right and nothing. In mode 2 a
 * list click shows an item and sets esperado, and answering every item that a key can reach
 * (respondidos, kept across restarts within one lesson) completes the lesson. Mode 1 hides the
 * list panel.
 */
#include "player/activities/conditioning/condic.h"

#include "player/activities/conditioning/regras_condicionamento.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {

Condic::Condic(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Condic"));
  setWindowTitle(QStringLiteral("Condicionamento"));
  setFixedSize(twipsSize(11910, 8265));
  P = formImage(this, QStringLiteral("P"), 120, 120, 9015, 6735);
  Controles = new QWidget(this);
  Controles->setObjectName(QStringLiteral("Controles"));
  setTwipsGeometry(Controles, 9240, 120, 2535, 5295);
  Lis = new ListaClique(Controles);
  Lis->setObjectName(QStringLiteral("Lis"));
  setTwipsGeometry(Lis, 120, 360, 2295, 4515);
  Label1 = new QLabel(QStringLiteral("↑    ↓"), Controles);
  Label1->setObjectName(QStringLiteral("Label1"));
  setTwipsGeometry(Label1, 1200, 120, 1215, 255);
  Entrada = new CaixaTexto(QStringLiteral("Text1"), this);
  Entrada->setObjectName(QStringLiteral("Entrada"));
  setTwipsGeometry(Entrada, 9240, 6360, 2535, 495);
  anima = formImage(this, QStringLiteral("anima"), 9960, 5400, 1695, 975);
  Line1 = new Linha(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setPontos(0, 7080, 11880, 7080);
  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  // Anim stays hidden; it is passed with P to every Apresenta_Peca call.
  Anim->hide();

  connect(Entrada, &CaixaTexto::KeyPress, this, &Condic::Entrada_KeyPress);
  connect(Lis, &ListaClique::Click, this, &Condic::Lis_Click);
  // Help is ignored while a presentation keeps the form busy.
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!state().Ocupado) core().Ajuda();
  });
}

bool Condic::Inicia_Atividade() {
  const ActivityState& e = state();
  Controles->setVisible(e.Modo != 1);
  if (e.Modo == 2) {
    // Nothing typed can answer an item: the lesson cannot be done.
    if (respondiveis().isEmpty()) return false;
    // Answers are cleared only when a new lesson starts, so restarts through Proximo_Passo keep
    // them.
    if (respondidosDaAula != e.lessonStarts) {
      respondidosDaAula = e.lessonStarts;
      respondidos.clear();
    }
    QStringList linhas;
    for (int k = 1; k <= e.N_Pecas; ++k)
      linhas << RegrasCondicionamento::linhaDaLista(services().Texto_Peca(k, 1), e.Lista_Aula, k);
    Lis->fill(linhas);
  }
  // A top of 10000 twips is below the 8265-twip form, so the entry is out of sight but still takes
  // keys.
  moveTwips(Entrada, twipsLeft(Entrada), 10000);
  show();
  Entrada->setFocus();
  core().Grava_Marca(1);
  return true;
}

void Condic::resetControls() {
  P->clear();
  Lis->fill({});
  Entrada->setText(QStringLiteral("Text1"));
  // Puts back the design position that Inicia_Atividade moved the entry away from.
  moveTwips(Entrada, 9240, 6360);
}

QStringList Condic::textos() const {
  QStringList t;
  // Text k sits at index k-1; every key lookup rebuilds this list.
  for (int k = 1; k <= state().N_Pecas; ++k) t << services().Texto_Peca(k, 1);
  return t;
}

int Condic::Item_Da_Tecla(QChar c) const { return RegrasCondicionamento::itemDaTecla(c, textos()); }

QList<int> Condic::respondiveis() const { return RegrasCondicionamento::itensRespondiveis(textos()); }

void Condic::Entrada_KeyPress(QChar c) {
  if (state().Ocupado) return;
  core().Grava_Marca(10);
  Trata_Tecla(c);
}

void Condic::Trata_Tecla(QChar c) {
  // A figure kept from the key before goes at the next one.
  if (state().Modo == 1) P->clear();
  const int item = Item_Da_Tecla(c);
  switch (RegrasCondicionamento::julga(state().Modo, esperado, item)) {
    case RegrasCondicionamento::Efeito::Apresenta: {
      // Busy is set around the presentation so that keys, list clicks and help return at once
      // while it plays.
      core().setOcupado(true);
      const bool tocou = services().Apresenta_Peca(P, Anim, item, 1, false);
      core().setOcupado(false);
      // The figure goes with its sound; without one (no sound output, none in
      // the piece or the mode) it stays until the next key.
      if (tocou && loaded()) P->clear();
      break;
    }
    case RegrasCondicionamento::Efeito::Errado:
      core().Erro();
      // Clearing esperado means a further key is judged with no list item shown.
      esperado = 0;
      break;
    case RegrasCondicionamento::Efeito::Certo: {
      // An item answered twice is recorded once.
      if (!respondidos.contains(esperado)) respondidos << esperado;
      esperado = 0;
      bool todos = true;
      for (int k : respondiveis()) todos = todos && respondidos.contains(k);
      if (todos) {
        // Every item answered: the lesson is done.
        core().Acerto(true);
        core().Tarefa_Cumprida();
      } else {
        // Records the answer and restarts the activity (or ends the lesson).
        core().Proximo_Passo();
      }
      break;
    }
    case RegrasCondicionamento::Efeito::Nada: break;
  }
}

void Condic::Lis_Click() {
  if (state().Ocupado) return;
  core().Marca_Tempo();
  Apresenta_Item(Lis->ListIndex() + 1);
  // Focus comes back only if the form is still loaded after the presentation.
  if (loaded()) Entrada->setFocus();
}

void Condic::Apresenta_Item(int i) {
  core().Grava_Marca(2);
  esperado = i;
  services().Apresenta_Peca(P, Anim, i, 1, false);
}

void Condic::ownKey(int& codigo) {
  // Only codes 13 to 112 are looked at, and codigo is never changed.
  if (codigo < 13 || codigo > 112) return;
  switch (codigo) {
    // 38 and 40 are the up and down arrow key codes shown on Label1; they move focus to the list,
    // and 112 (F1) opens help.
    case 38:
    case 40: Lis->setFocus(); break;
    case 112: core().Ajuda(); break;
    default:  // Enter and Esc have no action on this form
      break;
  }
}

}  // namespace tavelo::player
