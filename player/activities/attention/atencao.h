#pragma once
// The attention activity ("ATENÇÃO"): the target stays in one place while the
// lesson's items pass one by one in another, at a fixed pace or stepped by the
// pupil; a click on the passing item is right when it is the target.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

class Atencao : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Atencao(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("ATENÇÃO"); }

  ImagemClicavel* I;  // the passing item
  QLabel* I2;         // the target
  QTimer* T;
  QPushButton* C_Ant;
  QPushButton* C_Pro;

  // The form's state, kept from load to load.
  int alvo = 0;
  int atual = 1;
  double intervalo = 0;
  // The item now shown has had its answer: one showing is judged once.
  bool julgado = false;

  void Proximo_Item();
  void I_Click();
  void C_Ant_Click();
  void C_Pro_Click();

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
};

}  // namespace tavelo::player
