#include "drawing/core/model/marcas.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "common/util/clock.h"
#include "common/util/clock_text.h"
#include "common/util/paths.h"
#include "common/util/util_texto.h"

namespace tavelo::drawing {

MarcasEventos::MarcasEventos() : relogio_([] { return Clock::time(); }) {}

QString MarcasEventos::linha(const QTime& quando, int codigo, const QString& arquivoMarcado) {
  return marksLine(quando, codigo, arquivoMarcado);
}

void MarcasEventos::Registra_Evento(int codigo, const QString& arquivoMarcado) {
  ultimo_ = codigo;
  texto_ += linha(relogio_(), codigo, arquivoMarcado);
}

void MarcasEventos::registraPressao() { Registra_Evento(ultimo_ == 20 ? 21 : 20); }

namespace {

// Appends to a marks file; a write that fails halfway is taken back, so that
// the next try does not add its first lines twice.
bool acrescenta(const QString& arquivo, const QString& texto) {
  const QFileInfo info(nativePath(arquivo));
  const qint64 antes = info.exists() ? info.size() : -1;
  if (utilTexto().GravaArquivo(arquivo, texto, -1)) return true;
  if (antes >= 0) QFile::resize(info.filePath(), antes);
  return false;
}

}  // namespace

bool MarcasEventos::Grava_Eventos() {
  QList<std::pair<QString, QString>> restam;
  for (const auto& [arq, linhas] : pendentes_)
    if (!acrescenta(arq, linhas)) restam.append({arq, linhas});
  if (!arquivo.isEmpty()) {
    // After the lines of its own file that still wait, never before them.
    const auto espera =
        std::find_if(restam.begin(), restam.end(), [this](const auto& p) { return p.first == arquivo; });
    if (espera != restam.end())
      espera->second += texto_;
    else if (!acrescenta(arquivo, texto_))
      restam.append({arquivo, texto_});
  }
  pendentes_ = restam;
  return pendentes_.isEmpty();
}

}  // namespace tavelo::drawing
