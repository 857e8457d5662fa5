#include "player/core/services/video.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"
#include "common/util/util_ambiente.h"
#include "player/core/services/contexto.h"
#include "player/core/services/documents.h"

namespace tavelo::player {

namespace {

QString pastaDoArquivo(const QString& caminho) {
  const int barra = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return barra < 0 ? QString() : caminho.left(barra);
}

QTimer* timer(QWidget* form, const char* nome) {
  return form ? form->findChild<QTimer*>(QString::fromLatin1(nome)) : nullptr;
}

}  // namespace

void Mostra_Video(int i, int j) {
  ContextoServicos& c = contextoServicos();
  Nucleo* n = c.nucleo;
  if (!n) return;
  const lesson::PieceTable& pecas = lesson::EstrPeca().Pecas;
  if (!pecas.isDimensioned() || !pecas.contains(i, j)) return;

  QString base = Nome_Arquivo(pecas(i, j).Som);
  const int ponto = base.indexOf(QLatin1Char('.'));
  if (ponto >= 0) base = base.left(ponto);
  const QString pasta = c.Nome_Video ? pastaDoArquivo(c.Nome_Video(base)) : QString();
  if (pasta.isEmpty()) return;

  const double duracao = leadingNumber(Le_Arquivo(pasta + QStringLiteral("\\") + base + QStringLiteral(".TXT")));
  Abre_Documento(pasta + QStringLiteral("\\") + base + QStringLiteral(".AVI"), pasta);
  QCoreApplication::processEvents();

  if (n->Marcando) {
    const QString tipo = n->Tipo_Atividade.toUpper();
    QWidget* form = n->Hwnd_Atividade;
    QTimer* tempo = timer(form, kTimerTempoVideo);
    QTimer* marca = timer(form, kTimerMarcaVideo);
    // Only the memory and comparison forms carry the video timers.
    if ((tipo == QStringLiteral("MEMÓRIA") || tipo == QStringLiteral("COMPARAÇÃO")) && tempo && marca) {
      tempo->setInterval(static_cast<int>((duracao + 2) * 1000));
      detail::marca(71, base + QStringLiteral(".AVI"));
      marca->start();
      tempo->start();
      n->Ocupado = true;
    }
  }
  n->Tem_Video = true;
}

void Fim_Video(QWidget* form) {
  utilAmbiente().TrataDispositivo(QStringLiteral("AVI"));
  if (Nucleo* n = contextoServicos().nucleo) n->Ocupado = false;
  detail::marca(72);
  if (QTimer* t = timer(form, kTimerMarcaVideo)) t->stop();
  if (QTimer* t = timer(form, kTimerTempoVideo)) t->stop();
}

}  // namespace tavelo::player
