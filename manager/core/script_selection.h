#pragma once
// The selection of ready scripts that the lesson runner may offer ("RSTudo":
// the ready scripts of a course, of every course, or of one game, each with
// the lesson-tree codes above it), and the lists read beside it: the lessons
// of one script for the main form, the media row of one script (2097) and
// the manual scripts with their games (2118).
//
// "RSTudo" columns, in order: PRxDI.DI_Cod, PR_Cod, TO_Cod, TE_Cod, RO_Cod,
// NI_Cod, RO_Roteiros.DI_Cod, FI_Cod, SO_Cod, RO_Nome (and JG_Cod in a game
// selection); one record per script and discipline of its project; only ready
// scripts with a course link. Codes from requests are bound, never pasted.
// A set a list needs that cannot be read (read again first when its last
// read failed) makes the list answer the read's failure, never an empty list.
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

struct ManagerState;
class ScriptRunner;
class Avisos;

class ScriptSelection {
 public:
  ScriptSelection(BD& aulas, ManagerState& state, Tavelo_Ruvo& cfg, ScriptRunner& runner, Avisos& avisos)
      : bd_(aulas), st_(state), cfg_(cfg), runner_(runner), avisos_(avisos) {}

  // Sends 2114 (the selection changed) to the lesson runner.
  void setSelectedSink(std::function<void()> sink) { selected_ = std::move(sink); }
  // The main form's status text and its "Montar" caption.
  void setStatusSink(std::function<void(const QString&)> sink) { status_ = std::move(sink); }

  // Rebuilds "RSTudo": a verbo holding "Manu" selects the game whose code
  // follows "=" in arg (and answers 2114 unless verbo holds "BOTAO"); else an
  // arg whose number is not 0 selects that course, anything else every
  // course; verbo exactly "Click" answers 2114. A selection that cannot be
  // read answers nothing and gives its failure; the selection made before
  // stays (the alias keeps its query, read again by the next list that needs it).
  [[nodiscard]] db::Fault SelecionaRoteiros(const QString& arg, const QString& verbo);

  // The main form's lesson list: authoring mode on, the script's tables
  // "rsLstAula" opened with its lessons in script order. False, with
  // "Roteiro nao encontrado !!!", for a script without lessons, and, told
  // with the engine's message, when they could not be read.
  bool ListaAulasRoteiro(qint16 codigo);

  // The 2097 reply: the code as asked, the script's name, figure and sound
  // paths, CR LF; "" for a script outside the selection or a text that is
  // not a whole number.
  db::Lido<QString> AulasRoteiroMidia(const QString& texto);

  // The 2118 reply: one row per lesson of every script of project 52: the
  // script's name, four empty fields, its code and the code of the game named
  // like it ("" when none).
  db::Lido<QString> ListaManuaisJogos();

 private:
  BD& bd_;
  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  ScriptRunner& runner_;
  Avisos& avisos_;
  std::function<void()> selected_;
  std::function<void(const QString&)> status_;
  // The selection last made: its query and values.
  struct Selecao {
    QString sql;
    QVariantList valores;
  };
  std::optional<Selecao> feita_;
};

}  // namespace tavelo::manager
