#pragma once
// Lesson text assembly: turns the rows of the lesson database into the tagged
// lesson text that the lesson programs read. Every text is read from the
// tables when it is built (lesson_rows.h), so that it carries what is stored
// then, also what another machine of the installation stored since this
// manager started; nothing is served from rows read earlier.
//
// Text layout: "(" rows "," columns ")" (no blank), one record per sub-piece
// (its 10 columns, figure file, sound file and animation text, joined by
// "<SPÇ>" and closed by "<PÇ>"), "<VAA>", "(" modes ")", one TAB-joined record
// per mode closed by "<MD>", "<VOA>" and, when the lesson's kind has k
// commands, "(" k ")", the option records closed by "<OP>", "<VCM>" and the k
// command records closed by "<CM>".
//
// A text whose rows could not be read is no text: the read's failure is
// answered instead, and callers never send anything in its place.
//
// Each text built keeps the rows it was built from as the lesson's base: what
// its author was given, which a save of the lesson compares with what the
// author sends back (lesson_save.h).
#include <QString>
#include <QtGlobal>

#include <map>

#include "common/db/leitura.h"
#include "manager/core/lesson_rows.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

// The notice of a lesson whose text could not be made: the lesson database
// could not be read (busy, or on a folder that does not answer).
QString MensagemAulaNaoLida(qint32 code, const db::Fault& falha);

class LessonTextBuilder {
 public:
  LessonTextBuilder(BD& aulas, ManagerState& state) : bd_(aulas), st_(state) {}

  // The text of lesson code as the script walk sends it; in authoring mode
  // the authoring text (LeTextoAutoria).
  db::Lido<QString> LeTextoAula(qint32 code);
  // The authoring text: as above, but every sub-piece row of the code counts,
  // and a lesson without sub-pieces starts with its code and "<CODAULA>(0,0)".
  db::Lido<QString> LeTextoAutoria(qint32 code);

  // The same texts, empty when the rows could not be read (for callers that
  // only build files from them).
  QString TextoAulaBanco(qint32 code);
  QString PecasAulaRoteiro(qint32 code);

  // The rows the last text of lesson code was built from (or the ones its
  // last save left as its author's); null when none was built by this manager.
  const LinhasDaAula* base(qint32 code) const;
  void setBase(qint32 code, LinhasDaAula linhas) { bases_[code] = std::move(linhas); }

 private:
  db::Lido<QString> monta(qint32 code, bool autoria);

  BD& bd_;
  ManagerState& st_;
  std::map<qint32, LinhasDaAula> bases_;
};

}  // namespace tavelo::manager
