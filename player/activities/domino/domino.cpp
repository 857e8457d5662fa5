/*
 * Runs the domino activity's form. The constructor builds the board's first cell, eighteen hand
 * halves, the two carried halves T, the frame lines and the surface Im, and Inicia_Atividade lays
 * out all 55 cells and deals the tiles. Peca_Click lifts a tile into T and starts Im. Im_MouseMove
 * drags T with the pointer, and Im_Click drops it on the cell under the pointer, asking
 * RegrasDomino through Confere_Encaixe where the partner half goes. Half values live in each
 * half's "Tag" property and board values in regras, which resetControls empties at every load.
 */
#include "player/activities/domino/domino.h"

#include <QApplication>
#include <QPalette>

#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// An empty cell shows its edges, in a light grey under the board's frame, so
// that the pupil sees where a half can go.
ImagemClicavel* comBorda(ImagemClicavel* casa) {
  casa->setFrameShape(QFrame::Box);
  casa->setFrameShadow(QFrame::Plain);
  QPalette cores = casa->palette();
  cores.setColor(QPalette::WindowText, QColor(180, 180, 180));
  casa->setPalette(cores);
  return casa;
}

}  // namespace

Domino::Domino(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Domino"));
  setWindowTitle(QStringLiteral("Dominó"));
  setFixedSize(twipsSize(11910, 8265));
  // Only cell 0 is made here; its place and size become primeiraCasa, from which every other cell
  // is laid out at each start.
  tabu.append(comBorda(formImage(this, arrayName(QStringLiteral("tabu"), 0), 120, 120, 990, 975)));
  for (int i = 0; i < 2 * RegrasDomino::kMaxPecas; ++i) {
    // Half i belongs to tile i / 2, and is its second half when i is odd: i = 5 is tile 2's lower
    // half, at left 120 + 1320 × 2 = 2760 twips and top 6120.
    const RetanguloTwips r = RegrasDomino::metade(i / 2, i % 2 == 1);
    ImagemClicavel* metade =
        formImage(this, arrayName(QStringLiteral("Peca"), i), r.esquerda, r.topo, r.largura, r.altura);
    metade->Index = i;
    metade->setFrameShape(QFrame::Box);
    connect(metade, &ImagemClicavel::mouseMove, this,
            [this, i](int, int, double x, double y) { Peca_MouseMove(i, x, y); });
    connect(metade, &ImagemClicavel::clicked, this, [this, i] { Peca_Click(i); });
    Peca.append(metade);
  }
  for (int k = 0; k < 2; ++k) {
    // T starts where tile 0 sits in the hand (left 120, tops 5160 and 6120) and stays hidden until
    // a tile is lifted.
    ImagemClicavel* t = formImage(this, arrayName(QStringLiteral("T"), k), 120, 5160 + 960 * k, 975, 975);
    t->setFrameShape(QFrame::Box);
    t->hide();
    T.append(t);
  }
  for (int k = 0; k < 4; ++k) {
    auto* l = new Linha(this);
    l->setObjectName(arrayName(QStringLiteral("Line1"), k));
    Line1.append(l);
  }
  Im = new SuperficieCarga(this);
  Im->setObjectName(QStringLiteral("Im"));
  setTwipsGeometry(Im, 0, 0, 11775, 7215);
  connect(Im, &SuperficieCarga::mouseMove, this,
          [this](int, int, double x, double y) { Im_MouseMove(x, y); });
  connect(Im, &SuperficieCarga::clicked, this, &Domino::Im_Click);
  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!state().Ocupado) core().Ajuda();
  });
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();
}

RetanguloTwips Domino::primeiraCasa() const {
  const ImagemClicavel* zero = tabu[0];
  return {twipsLeft(zero), twipsTop(zero), twipsWidth(zero), twipsHeight(zero)};
}

bool Domino::Inicia_Atividade() {
  resetControls();
  core().Limita_SubModo(0);
  // A lesson without a tile leaves nothing to lay.
  if (RegrasDomino::pecasDistribuidas(state().N_Pecas) < 1) return false;
  const RetanguloTwips primeira = primeiraCasa();
  // The cells are made once for this form and laid out again at every start.
  tabu.ensure(RegrasDomino::kCasas - 1, [this](int c) {
    ImagemClicavel* casa = formImage(this, arrayName(QStringLiteral("tabu"), c), 0, 0, 990, 975);
    casa->Index = c;
    return comBorda(casa);
  });
  for (int c = 0; c < RegrasDomino::kCasas; ++c) {
    setTwipsGeometry(tabu[c], RegrasDomino::casa(c, primeira));
    tabu[c]->show();
  }
  // The frame runs from cell 0's top-left to the last cell's bottom-right: with a 990 × 975 first
  // cell at 120, 120, cell 54 ends at 11010, 4995.
  const RetanguloTwips ultima = RegrasDomino::casa(RegrasDomino::kCasas - 1, primeira);
  const double esquerda = primeira.esquerda, topo = primeira.topo;
  const double direita = ultima.direita(), base = ultima.base();
  Line1[0]->setPontos(esquerda, topo, esquerda, base);
  Line1[2]->setPontos(esquerda, topo, direita, topo);
  Line1[3]->setPontos(esquerda, base, direita, base);
  Line1[1]->setPontos(direita, topo, direita, base);
  for (Linha* l : Line1) l->raise();
  show();
  Distribui_Pecas();
  core().Grava_Marca(1);
  return true;
}

void Domino::Distribui_Pecas() {
  const int n = RegrasDomino::pecasDistribuidas(state().N_Pecas);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= 2; ++j) {
      // Halves are numbered from 0 and tiles from 1: tile i = 2 gives Peca[2] for j = 1 and
      // Peca[3] for j = 2.
      ImagemClicavel* metade = Peca[2 * i - 3 + j];
      metade->show();
      services().Apresenta_Peca(metade, Anim, i, j, false);
      metade->setProperty("Tag", QString::number(services().Valor_Peca(i, j)));
      // The deal stops once the form is no longer loaded, and the halves not yet dealt stay
      // hidden.
      if (!loaded()) return;
    }
  }
}

void Domino::resetControls() {
  regras.limpa();
  Colocadas = 0;
  for (ImagemClicavel* casa : tabu) {
    casa->clear();
    casa->setProperty("Tag", QString());
  }
  // Halves of tiles the lesson does not deal stay out of the hand.
  for (ImagemClicavel* metade : Peca) {
    metade->clear();
    metade->setProperty("Tag", QString());
    metade->hide();
  }
  for (ImagemClicavel* t : T) {
    t->clear();
    t->hide();
  }
  Im->termina();
}

QString Domino::valorMetade(int indice) const {
  return indice >= 0 && indice < Peca.size() ? Peca[indice]->property("Tag").toString() : QString();
}

void Domino::Peca_MouseMove(int indice, double x, double y) {
  if (state().Ocupado) return;
  Pos_X = x;
  // Over a second half the grip is measured from the tile's top-left corner.
  Pos_Y = indice % 2 == 1 ? y + twipsHeight(Peca[indice - 1]) : y;
}

void Domino::Peca_Click(int indice) {
  if (state().Ocupado) return;
  core().Grava_Marca(10);
  Segurando = true;
  // indice 5 gives Metade_Clicada 1 and Peca_Na_Mao 4, the tile's first half.
  Metade_Clicada = indice % 2;
  Peca_Na_Mao = indice - Metade_Clicada;
  Desloc_X = Pos_X;
  Desloc_Y = Pos_Y;
  // The carried tile shows where it was taken until the pointer moves it.
  const QPoint origem = Peca[Peca_Na_Mao]->pos();
  T[0]->setPixmap(Peca[Peca_Na_Mao]->pixmap());
  T[1]->setPixmap(Peca[Peca_Na_Mao + 1]->pixmap());
  T[0]->move(origem);
  T[1]->move(origem.x(), origem.y() + T[0]->height());
  Peca[Peca_Na_Mao]->hide();
  Peca[Peca_Na_Mao + 1]->hide();
  for (ImagemClicavel* t : T) {
    t->show();
    t->raise();
  }
  Im->comeca();
}

void Domino::Im_MouseMove(double x, double y) {
  if (state().Ocupado || !Segurando) return;
  Pos_X = x;
  Pos_Y = y;
  // T[0] goes to Im's origin plus the pointer, less the grip offset, so the grabbed point stays
  // under the pointer; T[1] follows directly below it.
  moveTwips(T[0], twipsLeft(Im) + x - Desloc_X, twipsTop(Im) + y - Desloc_Y);
  T[1]->move(T[0]->x(), T[0]->y() + T[0]->height());
}

void Domino::devolveAMao() {
  Peca[Peca_Na_Mao]->show();
  Peca[Peca_Na_Mao + 1]->show();
}

void Domino::Im_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(11);
  if (!Segurando) return;
  // The cell under the pointer, in form twips, receives the clicked half; -1 (off the board) beeps
  // and returns the tile to the hand.
  const int c = RegrasDomino::casaNoPonto(twipsLeft(Im) + Pos_X, twipsTop(Im) + Pos_Y, primeiraCasa());
  for (ImagemClicavel* t : T) t->hide();
  if (c < 0) {
    QApplication::beep();
    devolveAMao();
  } else if (!Confere_Encaixe(Peca_Na_Mao + Metade_Clicada, c)) {
    core().Erro();
    devolveAMao();
  } else if (++Colocadas == RegrasDomino::pecasDistribuidas(state().N_Pecas)) {
    // The last tile laid finishes the board, the lesson's task: one right
    // answer, as a finished puzzle is, and the lesson ends.
    Im->termina();
    Segurando = false;
    core().Acerto(true);
    core().Tarefa_Cumprida();
    return;
  }
  Im->termina();
  Segurando = false;
}

bool Domino::Confere_Encaixe(int m, int c) {
  // o is the partner half: 4 pairs with 5, and 5 with 4.
  const int o = m % 2 == 0 ? m + 1 : m - 1;
  const std::optional<int> outra = regras.encaixa(valorMetade(m), valorMetade(o), c);
  if (!outra) return false;
  tabu[*outra]->setPixmap(Peca[o]->pixmap());
  tabu[*outra]->setProperty("Tag", valorMetade(o));
  tabu[c]->setPixmap(Peca[m]->pixmap());
  tabu[c]->setProperty("Tag", valorMetade(m));
  return true;
}

void Domino::ownKey(int& codigo) {
  // Codes below 13 or above 112 return at once; inside that range only 112 acts, calling Ajuda.
  if (codigo < 13 || codigo > 112) return;
  // Enter, Esc and Space have no action of this form's own.
  if (codigo == 112) core().Ajuda();
}

}  // namespace tavelo::player
