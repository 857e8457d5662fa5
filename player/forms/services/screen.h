#pragma once
// The services' drawing on the forms' widgets: a piece's figure and its
// animation script on the form's images, texts into boxes, the reward and
// punishment flights and the frame animation (rewards.h).
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "player/core/services/player_services.h"
#include "player/core/services/service_screen.h"
#include "player/forms/services/rewards.h"

namespace tavelo::player {

class FormsServiceScreen : public ServiceScreen {
 public:
  FormsServiceScreen(PlayerServices& servicos, ServiceHost& ambiente) : s_(servicos), amb_(ambiente) {}

  void Mostra_Figura(QLabel* estagio, QLabel* movel, const QString& figura, int& modo) override;
  void setBoxText(QWidget* caixa, const QString& texto) override;
  void Mostra_Recompensa(int k, bool com_som) override;
  void Mostra_Punicao(int k) override;
  void Anima_Quadros(const QString& lista, int tempo) override;
  Anim* currentAnim() const override { return animAtual_; }
  bool anyWindowOpen() const override;

 private:
  void fly(Anim& anim, const FlightRect& de, const FlightRect& ate, QLabel* limpar = nullptr);
  QPixmap figure(const QString& nome) const;
  // The figure files of a "," list of figure names.
  QStringList frameFiles(const QString& lista) const;
  void showOnStage(QLabel* estagio, const QString& nome) const;

  PlayerServices& s_;
  ServiceHost& amb_;
  QPointer<Anim> animAtual_;
};

}  // namespace tavelo::player
