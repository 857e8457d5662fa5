#pragma once
// The results sheet of the performance reports: groups (the disciplines),
// each with its logged runs and their right and wrong answers, laid out as
// rows of four cells (date, script, rights, wrongs) under the caption row,
// with a total per group and a grand total. Each runner gives its groups and
// the texts and rules of its own sheet (FormaPlanilha).
#include <QList>
#include <QString>

#include <array>

#include "common/lesson/answers.h"

namespace tavelo::report {

// One logged run as its sheet row shows it.
struct Execucao {
  QString data;     // the first cell: the run's date as the runner writes it
  QString roteiro;  // the script's name
  AnswerCounts respostas;
};

// A group of the sheet and its runs, in the order they are listed. A group
// without a name has no rows of its own: its runs count in the grand total.
struct Grupo {
  QString nome;
  QList<Execucao> execucoes;
  AnswerCounts total() const;
};

using LinhaPlanilha = std::array<QString, 4>;

// When a total row is written: always, or only when it counts an answer.
enum class QuandoTotal { Nunca, Sempre, ComRespostas };
// Where the sheet's blank rows stand: one before the grand total, or one
// after every total.
enum class LinhasEmBranco { AntesDoTotalGeral, AposCadaTotal };

// The texts and rules of one runner's sheet.
struct FormaPlanilha {
  QString marcaGrupo;      // the row under a group's name; "" for none
  QString celulaEmBranco;  // the first cell of the total and blank rows
  QString rotuloTotal;     // a group's total
  QString rotuloTotalGeral;
  QuandoTotal totalGrupo = QuandoTotal::Sempre;
  QuandoTotal totalGeral = QuandoTotal::Sempre;
  LinhasEmBranco emBranco = LinhasEmBranco::AntesDoTotalGeral;
};

struct Planilha {
  QList<LinhaPlanilha> linhas;  // below the caption row
  QList<AnswerCounts> totais;   // per named group, in order: the chart's columns
  AnswerCounts totalGeral;
};

Planilha montaPlanilha(const QList<Grupo>& grupos, const FormaPlanilha& forma);

// The caption row and the columns' widths in twips.
const LinhaPlanilha& titulosPlanilha();
const std::array<int, 4>& largurasPlanilha();

}  // namespace tavelo::report
