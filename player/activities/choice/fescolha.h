#pragma once
// fEscolha, one form with two roles chosen when it loads:
// - the choice activity ("ESCOLHA"): each item shows a first figure, after its
//   partial time a second one, and the pupil answers yes (left button) or no
//   (right button); a whole-item timer moves on whether or not the pupil
//   answered, and after the last item the next lesson is asked for;
// - the lesson chooser, when the player runs in choice mode: a list of scripts
//   and a list of lessons that the script manager fills over 2121; a pick is
//   sent back to the manager (else the block runner) with 2121.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/util/joystick.h"
#include "player/activities/choice/regras_escolha.h"
#include "player/activities/shared/forma_atividade.h"

namespace tavelo::player {

class fEscolha : public FormaAtividade, public LessonChooser {
  Q_OBJECT
 public:
  explicit fEscolha(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("ESCOLHA"); }

  // Chooser role.
  QLabel* lblRoteiro;
  QComboBox* cmbRoteiro;  // item data: the script's code
  QComboBox* cmbAula;     // item data: the lesson's code
  QPushButton* cmdAula;
  // The lesson the manager has taken, once a pick has been answered.
  QLabel* lblAula;
  // Activity role.
  QLabel* imgPrincipal;
  QLabel* imgCentro;
  QTimer* TmrGeral;    // whole-item time
  QTimer* TmrParcial;  // partial time: the second figure, the answer opens
  // Present as on every steering form; its events take no part in this activity.
  JoyStick* JoyStick1;

  RegrasEscolha regras;

  // ---- LessonChooser ----
  void TrataWM_ESCOLHA(QString& texto) override;
  void closeChooser() override;
  // Whether the form shows the chooser (by a 2121, or loaded in choice mode).
  bool chooserShown() const { return escolhaAberta_; }

  void CompletacmbRoteiro(const QString& texto);
  void CompletacmbAulas(const QString& texto);
  // The picked lesson's pieces: this player runs no lesson from the chooser;
  // the manager's answer only confirms the pick.
  void MontaPecas(const QString& texto);

  // Starts or renews the current item; false when no item is left.
  bool ES_Renova();
  Julgamento VerificaAcerto(Botao botao);
  void Form_MouseDown(Botao botao);
  void TmrGeral_Timer();
  void TmrParcial_Timer();
  void cmbRoteiro_Click();
  void cmbAula_Click();

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void layoutChooser();
  void layoutActivity();
  void openChooser();
  void showFigure(const QString& nome);
  void startTimers();
  // Sends "(tag)code" of the list's picked entry to the hub.
  void sendPick(QComboBox* lista, const QString& tag);

  bool escolhaAberta_ = false;
};

}  // namespace tavelo::player
