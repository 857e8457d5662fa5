#pragma once
// The lesson-tree lists that the lesson runner walks level by level:
// discipline, project, topic, theme, level, the script's own discipline and
// the script (requests 2089 to 2095). An entry is listed only when the
// selection of ready scripts ("RSTudo", filtered by the path chosen so far)
// holds a script under it. Each row is code, name, figure path and sound path
// (a level adds its difficulty), TAB-separated and closed by CR LF.
//
// The path fields are read as whole numbers: a request with a field missing
// or not a number is answered "". The filter of "RSTudo" carries over between
// requests: 2090 to 2095 set it to their path, 2089 leaves it as it is.
//
// A set a list needs that cannot be read (read again first when its last
// read failed) makes it answer the read's failure, never a list that passes
// for complete.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::manager {

class LessonTree {
 public:
  LessonTree(BD& aulas, Tavelo_Ruvo& cfg) : bd_(aulas), cfg_(cfg) {}

  // One row for the current record of alias: codigo, the value of campo (a
  // column number from 0 or a name), the figure and sound paths of the
  // record's FI_Cod and SO_Cod ("" when not found or no such file), then fim.
  QString MontaLinhaLista(qint32 codigo, const QString& alias, const QVariant& campo, const QString& fim);

  // The reply of a lesson-tree request (2089 to 2095); "" when nothing
  // qualifies or the catalogue was not opened.
  db::Lido<QString> lista(quint32 code, const QString& texto);

  db::Lido<QString> ListaDisciplinas(const QString& filtro);

  // Media paths are looked up on disk once per reply: a new reply forgets them.
  void novaResposta() {
    figuras_.clear();
    sons_.clear();
  }
  db::Lido<QString> ListaProjetos(const QString& texto) { return lista(2090, texto); }
  db::Lido<QString> ListaTopicos(const QString& texto) { return lista(2091, texto); }
  db::Lido<QString> ListaTemas(const QString& texto) { return lista(2092, texto); }
  db::Lido<QString> ListaNiveis(const QString& texto) { return lista(2093, texto); }
  db::Lido<QString> ListaDisciplinasRoteiro(const QString& texto) { return lista(2094, texto); }
  db::Lido<QString> ListaRoteiros(const QString& texto) { return lista(2095, texto); }

 private:
  // Every set of the catalogue and its media; the first failure, or none.
  db::Fault conjuntosDaArvore();
  // The rows of the records of alias from the first whose parent column
  // equals parent, while it does: those whose code the filtered selection
  // holds in its column key.
  QString filhos(const QString& alias, const QString& parentColumn, qint32 parent, const QString& codeColumn,
                 const QString& key);

  BD& bd_;
  Tavelo_Ruvo& cfg_;
  QHash<qint32, QString> figuras_;  // FI_Cod -> path, for the reply being built
  QHash<qint32, QString> sons_;
};

}  // namespace tavelo::manager
