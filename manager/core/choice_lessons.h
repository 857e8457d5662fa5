#pragma once
// Choice lessons (kind 27) run through the player's chooser: started in choice
// mode the player lists the scripts that hold choice lessons, then the choice
// lessons of the script picked, and asks for the lesson picked. The manager's
// side, over message 2121:
//   to the player   "(ROTS)" rows RO_Cod TAB RO_Nome CR LF
//   from the player "(CODROT)" code -> "(LSTAULAS)" rows RO_Cod TAB RO_Nome TAB
//                   AU_Cod TAB AU_Nome CR LF, or "(LSTAULAS)Não Existe Aulas no Roteiro"
//   from the player "(CARAULA)" code -> "(VETAULA)" and the lesson's authoring text
// Tags are compared exactly. Replies go to the player window last found or started.
// A list or lesson that cannot be read is not sent (an empty list would pass
// for a script without choice lessons): the manager says so, and reads it
// again at the next pick.
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
class HandlerGate;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

struct ManagerState;
class LessonTextBuilder;
class Avisos;

class ChoiceLessons {
 public:
  ChoiceLessons(BD& aulas, ManagerState& state, Tavelo_Ruvo& cfg, LessonTextBuilder& texts, Avisos& avisos,
                HandlerGate& gate)
      : bd_(aulas), st_(state), cfg_(cfg), texts_(texts), avisos_(avisos), gate_(gate) {}

  // How long a started player has to publish its window (milliseconds).
  void setWindowWait(int ms) { windowWaitMs_ = ms; }

  // Opens "RSRotAuEscolha": every choice lesson with its script; false when
  // it could not be read (a pick reads it again).
  bool AbreAulasEscolha();
  // Opens "rsRotEscolha" and returns its rows: the scripts holding a choice
  // lesson, ready or not.
  db::Lido<QString> ListaRoteirosEscolha();
  // Finds the player, or starts it in choice mode and waits for its window
  // from the event loop (then going on through the manager's gate), then
  // sends it texto with 2121.
  void IniciaEscolha(const QString& texto);
  // A 2121 text from the player.
  void TrataEscolha(const QString& texto);

 private:
  void send(const QString& texto);
  void placePlayer(qint32 h);

  BD& bd_;
  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  LessonTextBuilder& texts_;
  Avisos& avisos_;
  HandlerGate& gate_;
  int windowWaitMs_ = 20000;
  QObject waits_;
};

}  // namespace tavelo::manager
