#pragma once
// The steering game ("V_GAME"): the pupil picks one of up to six figures,
// which becomes the moving figure over the field. A slow timer keeps pushing
// it in random directions; the pupil steers it back with the arrow, page,
// Home and End keys or a joystick. While its centre lies in the field's scored
// regions the bar rises or falls; past 100 the game ends with a right answer.
// In authoring mode the same form is the lesson's editor (v_game_editor.cpp).
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include <array>

#include "player/activities/shared/controles.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/spatial/forma_espacial.h"
#include "player/activities/spatial/geometry.h"

namespace tavelo::player {

class V_Game : public FormaEspacial {
  Q_OBJECT
 public:
  V_Game(ActivityContract& contrato, AuthoringContract& autoria);

  // ---- Play controls ------------------------------------------------------------
  ImagemClicavel* P;  // P(0), the field
  QProgressBar* PB;
  QTimer* Timer1;  // the steering step
  QTimer* Timer2;  // the drift

  // ---- The editor (authoring mode) -------------------------------------------------
  QLineEdit *Txt_Fundo, *Txt_FigFinal, *Txt_SomInicial, *Txt_SomFinal;
  QPushButton *Cmd_FigFundo, *Cmd_FigFinal, *Cmd_SomInicial, *Cmd_SomFinal;
  QComboBox* CmbSomC;
  QVector<QLineEdit*> Txt_Contorno, TxtPontua;               // 1 to 3
  QVector<QPushButton*> Cmd_Contorno;                        // 1 to 3
  QVector<QLineEdit*> Txt_FigPc, Txt_SomPc, Txt_Velocidade;  // 1 to 6
  QVector<QPushButton*> Cmd_FigPc, Cmd_SomPc;                // 1 to 6
  QMenu *mnFigFundo, *mnFigFinal, *mnSomInic, *mnSomFim, *mnFigPcs, *mnSomPcs;

  // ---- The form's state, kept from load to load --------------------------------------
  std::array<int, 7> Direcoes{};  // drift direction of draws 1 to 6
  double Velocidade = 0;          // milliseconds per steering step
  std::array<int, 3> Pontos_Regiao{};
  bool Fim_Jogo = false;
  // The figure is where it is by the pupil's steering: set by a step the
  // pupil takes, cleared when the figure is placed and when the drift alone
  // carries it into the region the pupil steers to.
  bool Guiado = false;
  int Peca_Atual = 0;  // the editor's piece whose figure or sound was used last
  // Where the field and the moving figure are, in twips of the form.
  spatial::Caixa campo;
  spatial::Caixa figura;

  // ---- Play ---------------------------------------------------------------------------
  void Move_Fig(int& direcao);
  void Movimenta_Auto(int& direcao);
  void Termina_Game();
  void Coloca_C();
  void Centraliza_C();
  void C_Click(int indice) override;
  void Timer1_Timer();
  void Timer2_Timer();
  void P_MouseDown(int botao);

  // ---- Editor ---------------------------------------------------------------------------
  void DesbloqueiaPeca(int k);
  void BloqueiaEdicao(int k);
  void Apaga_Fig(QLineEdit* caixa, int i, int j);
  void ApagaSom(QLineEdit* caixa, int i, int j);
  // The picker's answer from the clipboard into piece (i, j) of the working
  // copy: the name, or the empty text after the message when it is refused.
  QString RetClip(int i, int j);
  QString RetWav(int i, int j);
  void Cmd_Contorno_Click(int k);
  void Cmb_Visualiza_Click(int indice);

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;

 private:
  void place();  // puts C(0) where figura says
  void armTimers();
  void criaEditor();
  void preencheEditor();
  void Txt_FigPc_Change(int k);
  void menuFigPcs(int item);
  void menuSomPcs(int item);
};

}  // namespace tavelo::player
