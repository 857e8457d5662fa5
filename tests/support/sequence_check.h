#pragma once
// One message-sequence check for every lesson program. The bytes of a sequence
// drive the program's dispatcher through an in-process hub: the hub's codes
// (any code of the range and outside it) with the demo's texts and changes of
// them, the pupil's moves, and a hub that answers now, later or never. The
// sequence ends with the hub's 2071, after which the program must be closed.
//
// Each program's test supplies `programaEmSequencia()`: how to start the
// program in process, the moves it offers and what its end looks like. The
// libFuzzer target and the bounded random test that stands in for it under
// gcc share the driver below.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "support/sequence_hub.h"

namespace tavelo::test {

class ProgramaEmSequencia {
 public:
  virtual ~ProgramaEmSequencia() = default;

  // The lesson texts the hub sends and answers with, and mutates.
  virtual QStringList sementes() const = 0;
  // How many steps a sequence takes at the most.
  virtual int passosMaximos() const { return 48; }
  // Whether the hub follows the plan while the program starts; otherwise it
  // answers the start's messages at once.
  virtual bool planoNaPartida() const { return true; }
  // Builds the program and starts it hooked to the hub (constructed before it).
  // Empty when it started; otherwise what went wrong.
  virtual QString inicia(Plano& plano) = 0;
  // The hub's message as the program's window receives it.
  virtual bool trata(qint32 deHub, quint32 codigo, const QString& texto) = 0;

  // The pupil's and teacher's moves: how many, and the move `qual` of them.
  virtual int lances() const = 0;
  virtual void lance(int qual, Plano& plano) = 0;
  // How many of the step's choices let events run, and one of them.
  virtual int esperas() const { return 2; }
  virtual void espera(Plano& plano);

  // Whether the program has ended (it takes no more messages).
  virtual bool encerrado() const = 0;
  // Whether the program may end by a move of its own, before the hub's 2071.
  virtual bool encerraSozinho() const { return false; }
  // What is wrong after a step besides what every program is checked for;
  // empty when nothing.
  virtual QString problemaDoPasso(const HubSequencia&) { return QString(); }
  // What is wrong after the hub's 2071 (the program must be closed); empty
  // when nothing.
  virtual QString problemaDoFim() = 0;
  // Who the messages speak of: "the player", "the book viewer".
  virtual QString nome() const = 0;
};

// Defined by each program's check.
std::unique_ptr<ProgramaEmSequencia> programaEmSequencia();

// Runs one sequence. Empty when it held; otherwise what went wrong.
QString verificaSequencia(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace tavelo::test
