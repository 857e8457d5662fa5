#pragma once
// The balance ("BALANCA"): up to four pieces lie in a tray; the pupil picks one
// up, carries it over the background and drops it into its drop zone, and the
// piece's load goes onto one of four pans. Variant 1 counts a right answer once
// every piece is placed; in variant 2 the question is then asked (Enter or Ok)
// and the pupil answers with one of four answer figures. The mode decides the
// zone: 1 the piece's own, 2 the zone of its value (equal values share a pan),
// 3 any free zone.
#include <QPushButton>
#include <QSlider>
#include <QVector>

#include <array>

#include "player/activities/shared/control_array.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/formas.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {

class Balanca : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Balanca(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("BALANCA"); }

  ImagemClicavel* P;               // P(0), the background
  SuperficieCarga* IFundo;         // in front while a piece is carried
  ControlArray<ImagemClicavel> C;  // the pieces 1 to 4, made at the first start
  QVector<Forma*> F;               // the tray frames 1 to 4
  QVector<QSlider*> Bal;           // the pans 1 to 4
  QVector<ImagemClicavel*> Imar;   // the marks 1 to 4
  QVector<ImagemClicavel*> D;      // the answer figures 1 to 4
  ImagemClicavel* IBal;
  ControlArray<ImagemClicavel> ImgFixa;  // fixed figures, made at a start that needs them
  QPushButton* Calculadora;

  // The form's state, kept from load to load.
  int Peca_Arrastada = 0;
  bool Arrastando = false;
  int Meia_Largura = 0, Meia_Altura = 0;
  std::array<bool, 5> Colocada{};
  std::array<bool, 5> Zona_Ocupada{};
  bool Pergunta_Feita = false;
  // Variant 2's question has had its right answer: it is rewarded once.
  bool Respondida = false;

  void Constroi_Balanca();
  bool Fim() const;
  void C_MouseDown(int n);
  void IFundo_MouseMove(double x, double y);
  void IFundo_MouseDown(double x, double y);
  int Confere_Zona(double x, double y);
  void D_Click(int k);
  void Ok_Click();
  void Help_Click();
  void Calculadora_Click();

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  bool swallowsKeysWhileBusy() const override { return true; }

 private:
  ImagemClicavel* peca(int k);
};

}  // namespace tavelo::player
