#pragma once
// The pupil's performance without widgets: the log rows of a period sent to
// the manager, the groups of its reply given to the shared report's sheet
// (runs by discipline with their subtotals and the grand total) with the
// chart's series, and today's counts of the gauges. Right and wrong answers
// are counted by the suite's one answer counter.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "common/db/leitura.h"
#include "common/lesson/answers.h"
#include "common/report/datas.h"
#include "common/report/planilha.h"
#include "common/transport/cod_mensagem.h"

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

// The date boxes are the shared report's.
using report::DataDigitada;
using report::leDataDigitada;
using report::textoDataDigitada;

// The pupil's runs with answers from the first moment of inicio to the first
// moment of fim, newest first (the class too when it is not 0), as the 2116
// request's rows: date "dd/MM/yyyy HH:mm:ss", RO_Cod, AU_Cod, LG_Resp,
// LG_Aluno, LG_Classe, TAB-separated, CR LF after each. "" without runs; or
// the read's failure.
db::Lido<QString> linhasPeriodo(BD& bd, const QDate& inicio, const QDate& fim, qint32 aluno, qint32 classe);

// The largest request text the sheet sends: what one message carries. The
// reply, which names each run's script, is the manager's to cut into parts
// that travel.
inline constexpr qsizetype kLimitePedidoPeriodo = MaxTextoMensagem;
// The 2115 requests of a period: each the discipline code, CR LF and whole
// rows of linhas, cut between rows so that no request's text (in the
// transport's code page) passes limite bytes while a row fits. None without rows.
QStringList pedidosPeriodo(const QString& codigo, const QString& linhas,
                           qsizetype limite = kLimitePedidoPeriodo);

// The sheet of a 2116 reply: rows of four cells (date, script, right, wrong),
// each discipline as its name row, a "=====" row, its runs and, when it has
// marks, a "**** TOTAL ****" row and a blank row; then the grand total and a
// blank row when anything was counted.
struct Planilha {
  QList<std::array<QString, 4>> linhas;
  QStringList disciplinas;            // in sheet order
  QList<AnswerCounts> porDisciplina;  // the chart's columns, in the same order
};
Planilha montaPlanilha(const QString& resposta);
// The sheet of the replies to one period's requests: a discipline's runs of
// every reply under one name row, in the order they came; with several
// replies the disciplines in the order of their names (letter case ignored),
// as the manager orders those of one.
Planilha montaPlanilha(const QStringList& respostas);

// The texts and rules of the lesson runner's sheet.
const report::FormaPlanilha& formaPlanilha();

// A chart series' label: the first 21 characters of the name.
QString rotuloGrafico(const QString& disciplina);

// Today's gauges: the newest run of today and all of today's runs of the
// pupil in the class (nothing when there were none); or the read's failure.
struct DesempenhoHoje {
  AnswerCounts ultimo;
  AnswerCounts hoje;
};
db::Lido<std::optional<DesempenhoHoje>> desempenhoDoDia(BD& bd, qint32 aluno, qint32 classe,
                                                        const QDate& dia);

// A part of a total in percent, to the nearest whole number (a half to the
// even neighbour); 0 when the part is 0.
int percentual(int parte, int total);
// A gauge's value kept within 0 to 100.
int limitaGauge(int valor);

}  // namespace tavelo::lessons
