#pragma once
// The manager's own reader of a lesson sent back to be stored (2119). It takes
// the text the lesson programs write (bounds, 14-field piece records, modes,
// 10-field option records) into the lesson types; unlike the lesson programs'
// reader it reads field 14 of a piece into `Nova` and fields 2, 4 and 10 of an
// option, keeps no substitute counts, and reads no commands (a text that carries
// them is rejected).
//
// A text outside its limits is rejected whole, with the reason: bounds missing
// or not whole numbers, below 1 or over 65,536 cells; a mode count below 1 (an
// option count of 0 is read as 1); an index outside its bounds; a piece record
// under 14 fields or an option record under 10; a flag (piece field 14,
// option field 10) other than -1, 0, True or False.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "common/lesson/estr_peca.h"
#include "common/lesson/formato_aula.h"

namespace tavelo::manager {

struct EstruturaAula {
  lesson::PieceTable Pecas;
  lesson::OneBasedArray<lesson::ModoAula> Modos;
  lesson::OneBasedArray<lesson::OpcaoAula> Opcoes;
  // Which option slots a record of the text named (index k - 1).
  std::vector<bool> OpcaoNomeada;
  // The revision the author was given the lesson at; none for a text that
  // carries none (or not in the form the manager writes).
  std::optional<lesson::RevisaoTexto> revisao;
};

struct LeituraEstrutura {
  bool aceita = false;
  QString motivo;  // why the text was rejected, in the manager's log words
};

// The lesson code of a 2119 text: the number after the first ")" of the text
// before the first "SPÇ" (field 1 of the first piece record, also behind a
// leading code and "<CODAULA>"); 0 when there is none.
qint32 CodigoDoTexto(const QString& texto);

// Reads the text into aula; on rejection aula is left empty.
LeituraEstrutura LeEstruturaAula(const QString& texto, EstruturaAula& aula);

}  // namespace tavelo::manager
