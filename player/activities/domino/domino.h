#pragma once
// The domino ("DOMINO"): each item is a tile whose halves are its two parts.
// The pupil clicks a half of a tile in the hand, carries the tile and clicks a
// board cell: the clicked half goes there and the other half beside it when
// every half touches only empty cells or cells of its own value. A tile that
// does not fit is a wrong answer and goes back to the hand. No right answers
// are recorded; the lesson moves on through the panel, the keys or the time.
#include <QPushButton>
#include <QVector>

#include "player/activities/domino/regras_domino.h"
#include "player/activities/shared/control_array.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/formas.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {

class Domino : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Domino(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("DOMINO"); }

  ControlArray<ImagemClicavel> tabu;  // the board, cells 0 to 54
  QVector<ImagemClicavel*> Peca;      // the hand, halves 0 to 17
  QVector<ImagemClicavel*> T;         // the carried tile's halves 0 and 1
  SuperficieCarga* Im;
  QVector<Linha*> Line1;  // the board's frame: left, right, top, bottom

  RegrasDomino regras;

  // The form's state, kept from load to load.
  bool Segurando = false;
  // Tiles laid on the board in this load; the lesson's task is done when every
  // tile dealt lies there.
  int Colocadas = 0;
  int Peca_Na_Mao = 0;
  int Metade_Clicada = 0;
  double Pos_X = 0, Pos_Y = 0;
  double Desloc_X = 0, Desloc_Y = 0;

  void Peca_MouseMove(int indice, double x, double y);
  void Peca_Click(int indice);
  void Im_MouseMove(double x, double y);
  void Im_Click();
  bool Confere_Encaixe(int m, int c);
  // The value a hand half carries ("" for a half not dealt).
  QString valorMetade(int indice) const;

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;

 private:
  RetanguloTwips primeiraCasa() const;
  void Distribui_Pecas();
  void devolveAMao();
};

}  // namespace tavelo::player
