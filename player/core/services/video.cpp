#include "player/core/services/video.h"

#include <QObject>
#include <QTimer>

#include <cmath>
#include <limits>

#include "common/util/text_routines.h"
#include "common/util/util_ambiente.h"
#include "player/core/services/documents.h"
#include "player/core/services/player_services.h"

namespace tavelo::player {

namespace {

QString pastaDoArquivo(const QString& caminho) {
  const int barra = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return barra < 0 ? QString() : caminho.left(barra);
}

// The video timer's interval: the length and two seconds more. A length that
// is no number or below 0 counts as 0, so the timer always ends the video; one
// beyond what a timer takes is cut to the longest interval.
int intervaloDoVideo(double segundos) {
  if (!std::isfinite(segundos) || segundos < 0) segundos = 0;
  const double ms = (segundos + 2) * 1000;
  constexpr double maximo = std::numeric_limits<int>::max();
  return ms >= maximo ? std::numeric_limits<int>::max() : static_cast<int>(std::lround(ms));
}

QTimer* timer(QObject* form, const char* nome) {
  return form ? form->findChild<QTimer*>(QString::fromLatin1(nome)) : nullptr;
}

}  // namespace

void PlayerServices::Mostra_Video(int i, int j) {
  const lesson::PieceTable& pecas = amb_.aula().Pecas;
  if (!pecas.isDimensioned() || !pecas.contains(i, j)) return;

  QString base = Nome_Arquivo(pecas(i, j).Som);
  const int ponto = base.indexOf(QLatin1Char('.'));
  if (ponto >= 0) base = base.left(ponto);
  const QString pasta = pastaDoArquivo(amb_.Nome_Video(base));
  if (pasta.isEmpty()) return;

  const double duracao =
      leadingNumber(Le_Arquivo(pasta + QStringLiteral("\\") + base + QStringLiteral(".TXT")));
  Abre_Documento(pasta + QStringLiteral("\\") + base + QStringLiteral(".AVI"), pasta);

  if (amb_.Marcando()) {
    const QString tipo = amb_.Tipo_Atividade().toUpper();
    QObject* form = amb_.Hwnd_Atividade();
    QTimer* tempo = timer(form, kTimerTempoVideo);
    QTimer* marca = timer(form, kTimerMarcaVideo);
    // Only the memory and comparison forms carry the video timers.
    if ((tipo == QStringLiteral("MEMÓRIA") || tipo == QStringLiteral("COMPARAÇÃO")) && tempo && marca) {
      tempo->setInterval(intervaloDoVideo(duracao));
      amb_.Grava_Marca(71, base + QStringLiteral(".AVI"));
      marca->start();
      tempo->start();
      amb_.setOcupado(true);
    }
  }
  amb_.setTem_Video(true);
}

void PlayerServices::Fim_Video(QObject* form) {
  utilAmbiente().TrataDispositivo(QStringLiteral("AVI"));
  amb_.setOcupado(false);
  amb_.Grava_Marca(72);
  if (QTimer* t = timer(form, kTimerMarcaVideo)) t->stop();
  if (QTimer* t = timer(form, kTimerTempoVideo)) t->stop();
}

}  // namespace tavelo::player
