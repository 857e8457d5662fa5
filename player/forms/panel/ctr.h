#pragma once
// The teacher's control panel Ctr: previous, next, restart, print and end, the
// reward rows of one or two players, the pupils' name boxes, the mode and
// sub-mode scroll bars, the marks box, a games button, the time-limit timer, the
// wait timer and the serial pointer. It stays on top of the activity while a
// lesson runs and is hidden between lessons. Controls carry their own names as
// objectName; the reward rows (Rec, P_Rec2 with Rec2) are public so that the
// reward presentation can draw on them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "player/core/panel/tempo_limite.h"
#include "player/forms/panel/mouse_serial.h"

namespace tavelo::player {

class PlayerCore;

class Ctr : public QWidget {
  Q_OBJECT
 public:
  // The core's panel (PlayerCore::painel makes it on first use and keeps it).
  explicit Ctr(PlayerCore& nucleo);

  QPushButton* Anterior;
  QPushButton* Proxima;
  QPushButton* Modifica;
  QPushButton* Imprime;
  QPushButton* Termina;
  QPushButton* Limpa_Reco;
  QVector<QPushButton*> CmdJogos;  // 0 to 2
  QCheckBox* Grava;
  QScrollBar* S_Modo;
  QScrollBar* S_SubModo;
  QLabel* L_Modo;
  QLabel* L_SubModo;
  QLabel* L__Modo;
  QLabel* L__Submodo;
  QVector<QLabel*> Rec;  // player 1's reward row, 0 to 4
  QWidget* P_Rec2;
  QVector<QLabel*> Rec2;      // player 2's reward row, 0 to 4
  QVector<QLineEdit*> Aluno;  // 1 and 2 (index 0 unused)
  QWidget* P_Ctr;
  QTimer* Tempo_Max;
  QTimer* T_Espera;
  SerialPointer* MSComm1;

  // The time-limit tick count.
  TimeLimit tempo;

  // Changes a scroll bar's value without running its change handler.
  static void defineSemEvento(QScrollBar* barra, int valor);

  bool gravaMarcado() const { return Grava->isChecked(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Tempo_Max_Timer();
  void CmdJogos_Click(int indice);
  // Buttons act only while the core is not busy.
  template <class F>
  auto whenIdle(F f);

  PlayerCore& core_;
};

// The remaining-time bar of the players' time limit.
class C_P_Bar : public QWidget {
  Q_OBJECT
 public:
  C_P_Bar();
  QWidget* B_P_Bar;
  QWidget* P_Bar;
  // Shows fracao (0 to 1) of the full width.
  void mostra(double fracao);
};

}  // namespace tavelo::player
