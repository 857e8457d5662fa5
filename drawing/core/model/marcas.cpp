/*
 * Collects event mark lines in memory using a replaceable clock. Only the text added since the
 * last hand-over goes to the writer, tracked by entregue_, so closing twice never writes a line
 * twice.
 */
#include "drawing/core/model/marcas.h"

#include "common/util/clock.h"
#include "common/util/clock_text.h"

namespace tavelo::drawing {

MarcasEventos::MarcasEventos() : relogio_([] { return Clock::time(); }) {}

QString MarcasEventos::linha(const QTime& quando, int codigo, const QString& arquivoMarcado) {
  return marksLine(quando, codigo, arquivoMarcado);
}

void MarcasEventos::Registra_Evento(int codigo, const QString& arquivoMarcado) {
  ultimo_ = codigo;
  texto_ += linha(relogio_(), codigo, arquivoMarcado);
}

// Alternates the two codes: a press right after a 20 marks 21, and any other press marks 20.
void MarcasEventos::registraPressao() { Registra_Evento(ultimo_ == 20 ? 21 : 20); }

bool MarcasEventos::Grava_Eventos() {
  escritor_.write(arquivo, texto_.mid(entregue_));
  entregue_ = texto_.size();
  return !escritor_.kept();
}

}  // namespace tavelo::drawing
