#pragma once
// Event marks of the drawing editor: one time-stamped line per pupil action,
// collected in memory and added to the hub's marks file when the editor
// closes in execution mode.
//
// A line is the clock text "HH:mm:ss.zzz" of one clock reading, the code
// right-aligned in 8 characters, " :arq=" and the file when one is given, and
// CR LF.
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <utility>

#include "common/util/marks_writer.h"

namespace tavelo::drawing {

class MarcasEventos {
 public:
  using Relogio = std::function<QTime()>;

  // The clock defaults to the time of day.
  MarcasEventos();

  void setRelogio(Relogio relogio) { relogio_ = std::move(relogio); }

  bool ativas = false;  // option AM
  QString arquivo;      // the marks file (AM's value)

  // Collects one mark, whether marks are on or not (callers test `ativas`).
  void Registra_Evento(int codigo, const QString& arquivoMarcado = QString());
  // A left press in the drawing: 21 right after a 20, else 20.
  void registraPressao();
  // Adds the lines collected since the last call to the marks file; they
  // stay collected. Lines that an earlier call could not add go first, each
  // to its own file: false when a file could not be written, and its lines
  // wait for the next call.
  bool Grava_Eventos();
  // Lines still waiting to be written.
  bool pendentes() const { return escritor_.kept(); }
  // The last try of the lines waiting for every file but manter (all when it
  // is empty): those still not written are given up. Their files.
  QStringList ultimaTentativa(const QString& manter = QString()) { return escritor_.lastTry(manter); }
  // Empties the collection (a lesson starts from the drawing database); lines
  // waiting for a write stay.
  void limpa() {
    texto_.clear();
    entregue_ = 0;
  }

  const QString& texto() const { return texto_; }
  int UltimoEvento() const { return ultimo_; }

  // The line of one mark at that time.
  static QString linha(const QTime& quando, int codigo, const QString& arquivoMarcado = QString());

 private:
  Relogio relogio_;
  QString texto_;
  // How much of texto_ went to the writer: a lesson that stays after its
  // close (its drawing not stored) writes only what came after, at its next close.
  qsizetype entregue_ = 0;
  int ultimo_ = 0;
  // Lines that could not be written yet, by marks file, in the order they came.
  MarksWriter escritor_;
};

}  // namespace tavelo::drawing
