#pragma once
// The block runner's performance report without its window: the four report
// disciplines, the script names read from the level folders' block files, the
// log query, and the groups, texts and chart series it gives the shared
// report (common/report). FGraficos shows what these build.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "common/db/leitura.h"
#include "common/report/planilha.h"
#include "common/report/serie_grafico.h"

namespace tavelo {
class BD;
}

namespace tavelo::blocks {

// One report discipline: the list item's caption, the discipline name of the
// block files, and its place (1 to 3) in the all-disciplines view (0: none).
struct DisciplinaRelatorio {
  QString legenda;
  QString nomeBloco;
  int numero = 0;  // the number after the tabs of the list item
  int slot = 0;
};
// Ciências, Matemática, Português, Desenv. Sensorio Motor, in the list's order.
const QList<DisciplinaRelatorio>& disciplinasRelatorio();
// The list item: caption, five TABs, number.
QString itemDisciplina(const DisciplinaRelatorio& d);
// The caption of a list item: its text before the first TAB.
QString legendaDoItem(const QString& item);

// The scripts of the four report disciplines, read from block files: per
// discipline its lines "<code as written>" TAB "<name as written>" CR LF.
class ListasRoteiros {
 public:
  // Forgets which files were read (opening the report); the lists stay.
  void esqueceLidos() { lidos_ = 0; }
  int lidos() const { return lidos_; }
  // One block file: its whole text and its bare file name.
  void InsereVet(const QString& texto, const QString& arquivo);
  // Every "*.kbx" of the level folders F1 to F4, I1 and I2 under the block folder (a suite path).
  void leBlocos(const QString& pasta);
  // The list of discipline i (index in disciplinasRelatorio()).
  const QString& lista(int i) const { return listas_[size_t(i)]; }

  struct Achado {
    int disciplina = -1;  // index in disciplinasRelatorio()
    QString nome;
  };
  // The script of a code, looked for in Ciências, Português, Matemática and
  // Desenv., in that order; nullopt when no list names it.
  std::optional<Achado> procura(qint32 codigo) const;

 private:
  std::array<QString, 4> listas_;
  int lidos_ = 0;
};

// A row of the answer log as the report reads it.
struct LinhaLog {
  QDateTime data;
  qint32 roteiro = 0;
  QString resp;
};

// The rows of a pupil in a class with answers, logged from midnight of the
// first date to midnight of the last, newest first; or the read's failure.
db::Lido<QList<LinhaLog>> consultaLog(BD& bd, qint32 aluno, qint32 classe, const QDate& inicial,
                                      const QDate& final_);
// The name of the pupil of the newest row with answers of that pupil in that
// class ("" when there is none); or the read's failure.
db::Lido<QString> nomeAlunoDoLog(BD& bd, qint32 aluno, qint32 classe);

// The results sheet below its caption row (date, script name, rights,
// wrongs) and the totals of its chart.
using report::LinhaPlanilha;
struct Planilha {
  QList<LinhaPlanilha> linhas;
  // Totais[0][k] rights, Totais[1][k] wrongs of slot k + 1 (one discipline: slot 1).
  std::array<std::array<int, 3>, 2> Totais{};
};

// Builds the sheet: one discipline (its list caption) or all three
// (todas). Rows of code 0 or below, or of scripts no list names, are skipped.
Planilha montaPlanilha(const QList<LinhaLog>& log, const ListasRoteiros& listas, bool todas,
                       const QString& legenda);

// The chart of the totals: three series (all disciplines) or one, labelled
// with the chosen discipline's caption.
QList<report::SerieGrafico> seriesGrafico(const Planilha& p, bool todas, const QString& legenda);

}  // namespace tavelo::blocks
