#pragma once
// The lesson programs' reports to their hub: the script manager, else the
// block runner. When no hub takes the text the program shows the suite's
// communication message and goes on.
#include <QList>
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

// A lesson a program took from a window: shown at once, or waiting behind
// what holds the program (a handler, an author's question). Its place among
// the lessons taken, its sender, and that sender as a hub (0 when the sender
// is no hub: a tool's window or another program).
struct LessonTicket {
  int n = 0;  // 0: no lesson
  qint32 from = 0;
  qint32 hub = 0;
};

// The lessons a program holds, and so whose end (2071) it obeys: a hub's
// close ends only the programs that show, or are about to show, a lesson it
// gave out; a program showing another hub's lesson is left to that hub.
// The end that counts is that of the hub of the latest lesson the program
// took and has not given back (its lesson still waiting counts: the program
// shows it next), else that of the lesson it shows. A program shows the
// lessons it took in the order they came; one shown lets go of every older
// one still waiting (replaced unseen). Before any lesson every end counts, as
// does every end while the lesson that counts came from no hub.
//
// An end that waits (behind a handler, a box) is judged again when it runs:
// a lesson of another hub taken meanwhile, or its own hub's lesson given
// back, leaves it nothing to end. A lesson that an end waiting would end
// before it shows (one of that end's hub, or of no hub) is refused.
class LessonsHeld {
 public:
  // A lesson from `from` (a hub when `hub` is not 0) is taken: its ticket.
  LessonTicket takes(qint32 from, qint32 hub);
  // The lesson of the ticket shows now.
  void shows(const LessonTicket& aula);
  // The lesson of the ticket will not show: given back to its hub (2125), or
  // refused on its way in.
  void givesBack(const LessonTicket& aula);
  // The lesson shown (none: n == 0).
  const LessonTicket& shown() const { return shown_; }
  // The lesson whose hub's end counts (none: n == 0).
  const LessonTicket& ending() const { return waiting_.empty() ? shown_ : waiting_.back(); }
  // Whether an end from that window ends the program.
  bool endCounts(qint32 window) const { return ending().hub == 0 || window == ending().hub; }

  // An end from that window arrives: its ticket when it counts now (n == 0:
  // it does not, and the program goes on). It ends the program when it runs
  // only if it still counts then (endEnds).
  LessonTicket endArrives(qint32 from);
  // The end of the ticket runs, or was refused on its way in: it waits no
  // more. Whether it ends the program now.
  bool endEnds(const LessonTicket& fim);
  // Whether a lesson of that hub (0: of a window that is no hub), taken now,
  // would be ended by an end that waits before it shows.
  bool behindEnd(qint32 hub) const;

 private:
  int last_ = 0;
  LessonTicket shown_;
  QList<LessonTicket> waiting_;  // taken, not shown, not given back; oldest first
  QList<LessonTicket> ends_;     // ends taken that have not run yet
};

// The hub of the lesson a program shows: the window that sent it (the wParam
// of its 2060). What the program says about that lesson (ready, next,
// previous, end, its results, a lesson it links to) goes to that hub only,
// whatever other hub is open: each hub files what it hears under the lessons
// it gave out, and none hears of a lesson another gave. Before any lesson
// (no hub yet) the usual order serves. It also keeps the lessons the program
// holds (LessonsHeld): an end (2071) counts only from the hub whose lesson
// the program shows or is about to show, and that hub's window is the one
// the transport watches (hub_watch.h).
class LessonHub {
 public:
  // A lesson arrives from that window and the program takes it (it shows now
  // or once what holds the program lets it): its ticket, which the program
  // keeps with the lesson's text. A window that is no hub (0, or another
  // program) is none: the usual order serves, as before any lesson.
  LessonTicket accepts(qint32 from);
  // The lesson of the ticket shows now: what the program says goes to its hub.
  void shows(const LessonTicket& aula);
  // The lesson of the ticket will not show and its sender hears nothing of
  // it (the sender heard false, or a later lesson replaced it unseen).
  void drops(const LessonTicket& aula);
  // The lesson of the ticket will not show: its sender hears so (2125, from
  // the program's window `de`), and its walk goes on from the lesson shown.
  void notTaken(const LessonTicket& aula, qint32 de);
  // Whether an end (2071) from that window ends the program: it comes from
  // the hub of the lesson that counts (see LessonsHeld).
  bool endCounts(qint32 window) const { return held_.endCounts(window); }
  // An end from that window arrives: its ticket when it counts now (n == 0:
  // it is taken and changes nothing). The program keeps the ticket with the
  // end while it waits, and ends only if endEnds says so when it runs.
  LessonTicket endArrives(qint32 from) { return held_.endArrives(from); }
  // The end of the ticket runs (or was refused on its way in): whether it
  // ends the program, the lessons taken since and given back counted.
  bool endEnds(const LessonTicket& fim) { return held_.endEnds(fim); }
  // Whether a lesson from that window, arriving now, would be ended by an end
  // that waits before it shows: the program refuses it, and its hub keeps it.
  bool lessonBehindEnd(qint32 from) const;
  // Whether the lesson of the ticket, still waiting, would be ended by an end
  // that waits, were it to show now.
  bool behindEnd(const LessonTicket& aula) const { return held_.behindEnd(aula.hub); }
  // The lesson of the ticket, which waited, is to show now: false when its
  // hub is gone (killed, or closed) before it could. Such a lesson is let go
  // unseen, nothing of it said to a hub that is not there: the program goes
  // on with the lesson it shows, or, with none, ends with that hub.
  bool comesOut(const LessonTicket& aula);

  qint32 window() const { return held_.shown().hub; }
  // Whether a message from that window comes from the hub of the lesson
  // shown (any does before a lesson came from a known one).
  bool isFrom(qint32 window) const { return this->window() == 0 || window == this->window(); }
  // The window a message about the lesson goes to: the lesson's hub; before
  // any lesson, the hub found in semAula's order (0: none).
  qint32 target(HubTarget semAula = HubTarget::ManagerFirst) const;
  // sendToHub to the lesson's hub; before any lesson, to the hubs in semAula's order.
  bool send(qint32 de, quint32 codigo, const QString& texto,
            HubTarget semAula = HubTarget::ManagerFirst) const;

 private:
  // The transport watches the window of the lesson that counts.
  void watch() const;

  LessonsHeld held_;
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
