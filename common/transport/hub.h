#pragma once
// The lesson programs' reports to their hub: the script manager, else the
// block runner. When no hub takes the text the program shows the suite's
// communication message and goes on.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo {

enum class HubTarget {
  ManagerFirst,      // the manager, else the block runner
  BlockRunnerFirst,  // the block runner, else the manager
  ManagerOnly,       // the manager only (saving an edited lesson: only it stores one)
};

// Sends the text with the code from window `de` (a published handle) and waits
// for the hub's dispatcher. True when a hub took it. When no hub is there (none
// found, or it died on the way) the message box "Problemas na comunicação com
// os programas do TAVELO" ("Ganchos do Windows") has been shown; a hub that is
// there and did not take the code (one it ignores) answers false quietly.
bool sendToHub(qint32 de, quint32 codigo, const QString& texto, HubTarget destino = HubTarget::ManagerFirst);

// The hub of the lesson a program shows: the window that sent it (the wParam
// of its 2060). What the program says about that lesson (ready, next,
// previous, end, its results, a lesson it links to) goes to that hub only,
// whatever other hub is open: each hub files what it hears under the lessons
// it gave out, and none hears of a lesson another gave. Before any lesson
// (no hub yet) the usual order serves.
class LessonHub {
 public:
  // The program takes a lesson from that window. A window that is no hub
  // (0, or another program) is none: the usual order serves, as before any lesson.
  void takes(qint32 hub);
  qint32 window() const { return hub_; }
  // Whether a message from that window comes from the lesson's hub (any does
  // before a lesson came from a known one).
  bool isFrom(qint32 window) const { return hub_ == 0 || window == hub_; }
  // The window a message about the lesson goes to: the lesson's hub; before
  // any lesson, the hub found in semAula's order (0: none).
  qint32 target(HubTarget semAula = HubTarget::ManagerFirst) const;
  // sendToHub to the lesson's hub; before any lesson, to the hubs in semAula's order.
  bool send(qint32 de, quint32 codigo, const QString& texto,
            HubTarget semAula = HubTarget::ManagerFirst) const;

 private:
  qint32 hub_ = 0;
};

// The box shown when the receiver of an edited lesson refuses it.
inline const QString MsgAulaRecusada = QStringLiteral(
    "A aula não foi gravada: o programa que guarda as aulas recusou o texto enviado. A edição continua "
    "aberta.");
inline const QString TituloGravacaoAula = QStringLiteral("Gravação da aula");

// Sends an edited lesson (2119) from window `de` to window `para` and answers
// whether the receiver stored it. `para` 0: false, nothing sent and nothing
// shown (the caller says that no receiver is there). A receiver that answers
// false has refused it: MsgAulaRecusada is shown, unless `reaberta` says that
// the receiver sent the lesson back as stored inside its answer (the author
// kept what another save stored: his edits are settled, and the caller puts
// that lesson in their place). Otherwise the caller keeps its authoring open
// with every edit, and ends it only on true.
bool enviaAulaEditada(qint32 de, qint32 para, const QString& textoAula,
                      const std::function<bool()>& reaberta = {});

// The same to the script manager, the one program that stores edited
// lessons: without its window the communication message is shown.
bool enviaAulaAoGerenciador(qint32 de, const QString& textoAula, const std::function<bool()>& reaberta = {});

}  // namespace tavelo
