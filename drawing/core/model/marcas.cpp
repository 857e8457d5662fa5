#include "drawing/core/model/marcas.h"

#include "common/util/clock_text.h"
#include "common/util/util_texto.h"

namespace tavelo::drawing {

MarcasEventos::MarcasEventos() : relogio_([] { return QTime::currentTime(); }) {}

QString MarcasEventos::linha(const QTime& quando, int codigo, const QString& arquivoMarcado) {
  return marksLine(quando, codigo, arquivoMarcado);
}

void MarcasEventos::Registra_Evento(int codigo, const QString& arquivoMarcado) {
  ultimo_ = codigo;
  texto_ += linha(relogio_(), codigo, arquivoMarcado);
}

void MarcasEventos::registraPressao() { Registra_Evento(ultimo_ == 20 ? 21 : 20); }

bool MarcasEventos::Grava_Eventos() const { return utilTexto().GravaArquivo(arquivo, texto_, -1); }

}  // namespace tavelo::drawing
