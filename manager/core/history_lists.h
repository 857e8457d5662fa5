#pragma once
// Names for the lesson runner's histories and reports, which hold script codes
// only: the scripts met in history rows with their place in the lesson tree
// (2111, 2112), the courses (2113), the disciplines (2115) and report rows
// grouped under their scripts' disciplines (2116). Each builder returns the
// reply text; rows are TAB-separated and closed by CR LF. A set it needs that
// cannot be read (read again first when its last read failed) makes it answer
// the read's failure instead, never a reply that passes for complete.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/db/leitura.h"
#include "common/transport/cod_mensagem.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;
class IndiceCodigo;
class LessonTree;
class ScriptSelection;

class HistoryLists {
 public:
  HistoryLists(BD& aulas, ManagerState& state, LessonTree& tree, ScriptSelection& selection)
      : bd_(aulas), st_(state), tree_(tree), selection_(selection) {}

  // One row per request row whose script code (field 6, or field 5 when field
  // 6 reads 16 or less) is above 0 and differs from the row answered last:
  // the script's name, four empty fields, the code, then CaminhoRoteiro.
  db::Lido<QString> CompletaHistorico(const QString& texto);
  // The six parts of the lesson tree above a script of the selection, every
  // field followed by TAB: discipline, project, topic, theme (code, name,
  // figure, sound), level (those and its difficulty), the script's own
  // discipline. A part not found is written as empty fields, so that the codes
  // keep their places. "" for a script outside the selection.
  db::Lido<QString> CaminhoRoteiro(qint32 codigo);
  // Courses by name: name, TAB, code.
  db::Lido<QString> ListaCursos();
  // Disciplines by name: name, four empty fields, code.
  db::Lido<QString> NomesDisciplinas();
  // Line 1 a discipline (0 for all), then report rows whose field 2 is a
  // script code: groups of a heading (the discipline's name and "#") and the
  // rows field 1, the script's name, field 4. Lines of scripts outside the
  // ready scripts with a course, or whose field 2 is not a whole number, are
  // left out. The course selection is restored afterwards, whatever
  // happened (a restore that cannot be read is read again by the next list).
  db::Lido<QString> RoteirosDisciplina(const QString& texto);
  // A RoteirosDisciplina reply as the texts that carry it, each within limite
  // bytes in the transport's code page: the reply itself when it fits, else
  // parts cut between rows, each opening with the heading of its first row's
  // discipline. A row that does not fit a part even alone goes alone.
  static QStringList partesRoteirosDisciplina(const QString& resposta, qsizetype limite = MaxTextoMensagem);

 private:
  QString caminho(qint32 codigo, IndiceCodigo& selecao);
  // The sets a script's path reads; the first failure, or none.
  db::Fault conjuntosDoCaminho();
  db::Lido<QString> roteirosDisciplina(const QString& texto);

  BD& bd_;
  ManagerState& st_;
  LessonTree& tree_;
  ScriptSelection& selection_;
};

}  // namespace tavelo::manager
