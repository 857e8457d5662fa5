#include "player/core/services/sound.h"

#include <QCoreApplication>
#include <QPointer>

#include "common/util/paths.h"
#include "player/core/services/contexto.h"

namespace tavelo::player {

// ---- The device in use -------------------------------------------------------

namespace {

// The state of the sound: what plays and whether it repeats (the control's tag).
struct EstadoSom {
  QString arquivo;
  QString tipo;
  QString tag;
  QMetaObject::Connection ligacao;
  QPointer<DispositivoSom> ligado;
};

EstadoSom& estado() {
  static EstadoSom e;
  return e;
}

// Connects the end notification of the device in use, once per device.
DispositivoSom& dispositivoLigado() {
  DispositivoSom& d = dispositivoSom();
  EstadoSom& e = estado();
  if (e.ligado != &d) {
    QObject::disconnect(e.ligacao);
    e.ligacao = QObject::connect(&d, &DispositivoSom::Concluido, &d, [] { Fim_Som(); });
    e.ligado = &d;
  }
  return d;
}

bool semPasta(const QString& nome) { return !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char('/')); }

}  // namespace

void Toca_Som(const QString& arquivoDado, bool repetir) {
  Nucleo* n = contextoServicos().nucleo;
  if (!n || arquivoDado.isEmpty() || !n->Placa_Som) return;
  QString arquivo = arquivoDado.toUpper();
  if (semPasta(arquivo)) arquivo = n->Dir_Som + arquivo;
  const QString tipo = Tipo_Dispositivo(arquivo);
  if (tipo.isEmpty()) return;

  QCoreApplication::processEvents();
  DispositivoSom& d = dispositivoLigado();
  d.Stop();
  d.Close();
  d.Open(arquivo, tipo);
  EstadoSom& e = estado();
  e.arquivo = arquivo;
  e.tipo = tipo;
  n->Tocando = true;
  detail::marca(30, arquivo);
  e.tag = repetir ? QStringLiteral("REPETE") : QString();
  if (d.Play() > 0) n->Tocando = false;
}

void Para_Som() {
  estado().tag.clear();
  dispositivoLigado().Stop();
}

void Fim_Som() {
  Nucleo* n = contextoServicos().nucleo;
  EstadoSom& e = estado();
  if (e.tag != QLatin1String("REPETE")) {
    if (n) n->Tocando = false;
    detail::marca(31);
    return;
  }
  DispositivoSom& d = dispositivoLigado();
  d.Close();
  d.Open(e.arquivo, e.tipo);
  if (d.Play() > 0 && n) n->Tocando = false;
}

}  // namespace tavelo::player
