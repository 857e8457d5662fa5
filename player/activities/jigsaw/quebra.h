#pragma once
// The jigsaw puzzle ("QUEBRA CABEÇA", stored as "QUEBRA"): the lesson's first
// picture cut into 2 to 9 cells by the sub-mode, dealt in random order into a
// tray under the board; the pupil carries each cell to a place of the board.
// Modes 1 and 2 count a wrong place as a wrong answer and leave the cell there,
// mode 3 refuses it; the whole puzzle right is one right answer.
#include <QPushButton>

#include "player/activities/jigsaw/picture_clip.h"
#include "player/activities/jigsaw/regras_quebra.h"
#include "player/activities/shared/control_array.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {

class Quebra : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Quebra(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("QUEBRA"); }

  static constexpr int kMaxCelulas = 9;

  ImagemClicavel* Fundo;              // the board
  ImagemClicavel* Memo;               // the model
  ImagemClicavel* L_Pecas;            // the tray
  ControlArray<ImagemClicavel> loca;  // the places, 0 to 8
  ControlArray<ImagemClicavel> Peca;  // the cells in the tray, 0 to 8
  ImagemClicavel* I_Move;             // the carried cell
  SuperficieCarga* I_Base;
  PictureClip PicClip;

  RegrasQuebra regras;

  // The form's state, kept from load to load.
  bool Carregando = false;
  double Pega_X = 0, Pega_Y = 0;
  int Peca_Carregada = 0;

  void Peca_MouseDown(int indice, double x, double y);
  void I_Base_MouseMove(double x, double y);
  void I_Base_MouseDown(double x, double y);
  void loca_Click(int indice);
  void Memoria_Click();
  void Coloca_Peca(int i, int k);
  void Recorta_Figura(const QString& caminho, int celula, ImagemClicavel* controle);

 protected:
  void prepareLoad() override;
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;

 private:
  void clearControls();
  // Counts the starts: a start that sees it change was overtaken by a restart
  // made inside it (a sub-mode lowered to the limit).
  int starts_ = 0;
};

}  // namespace tavelo::player
