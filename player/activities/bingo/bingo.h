#pragma once
// The bingo ("BINGO"): the lesson's first item is a card on which the other
// items have their regions. One item at a time is called beside the card; the
// pupil carries the called figure onto the card: inside its region it stays
// there and the next item is called, elsewhere it is a wrong answer and the
// same item is called again. The card complete is one right answer. Mode 1
// calls by a timer, mode 2 by two buttons; only variant 1 deals the card.
#include <QPushButton>
#include <QTimer>

#include "player/activities/bingo/regras_bingo.h"
#include "player/activities/shared/control_array.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {

class Bingo : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Bingo(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("BINGO"); }

  ImagemClicavel* P0;              // P(0): the card
  ControlArray<ImagemClicavel> C;  // C(0) the call, C(1) to C(19) the card's cells
  SuperficieCarga* I_Base;
  QPushButton* C_Ant;
  QPushButton* C_Pro;
  QTimer* Timer1;

  RegrasBingo regras;

  // The form's state, kept from load to load.
  int Intervalo = 1000;
  bool Carregando = false;
  int Pega_X = 0, Pega_Y = 0;

  int Figura_Atual() const { return regras.atual(); }
  void Coloca_Fig_Zero(int k);
  void Avanca_Figura(bool paraFrente);
  void Acerta_I_Base();
  void C_MouseDown(double x, double y);
  void I_Base_MouseMove(double x, double y);
  void I_Base_MouseDown(double x, double y);

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  bool swallowsKeysWhileBusy() const override { return true; }

 private:
  // Plays a sound of the called item and waits for it, busy meanwhile.
  void tocaEEspera(const QString& som);
  void chamaDeNovo();
};

}  // namespace tavelo::player
