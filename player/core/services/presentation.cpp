#include "player/core/services/presentation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <cmath>
#include <limits>

#include "common/ui/open_windows.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "player/core/services/pieces.h"
#include "player/core/services/player_services.h"

namespace tavelo::player {

namespace {

// The text from inicio up to the next ")"; resto gets what follows that ")"
// (empty when there is none).
QString entre(const QString& texto, int inicio, QString* resto) {
  const int fecha = texto.indexOf(QLatin1Char(')'), inicio);
  // texto may be *resto itself: take the part before replacing it.
  const QString parte = fecha < 0 ? texto.mid(inicio) : texto.mid(inicio, fecha - inicio);
  if (resto) *resto = fecha < 0 ? QString() : texto.mid(fecha + 1);
  return parte;
}

void poeMovel(QLabel* estagio, QLabel* movel, const QPixmap& p, const QString& ponto) {
  if (!movel) return;
  movel->setScaledContents(false);
  if (!p.isNull()) {
    movel->setPixmap(p);
    movel->resize(p.size());
  }
  if (!estagio) {
    movel->show();
    return;
  }
  const int barra = ponto.indexOf(QLatin1Char('/'));
  const double x = leadingNumber(barra < 0 ? ponto : ponto.left(barra));
  const double y = 99 - leadingNumber(barra < 0 ? QString() : ponto.mid(barra + 1));
  QPoint origem = estagio->pos();
  if (estagio->parentWidget() != movel->parentWidget() && movel->parentWidget()) {
    origem = movel->parentWidget()->mapFromGlobal(estagio->mapToGlobal(QPoint(0, 0)));
  }
  const double esquerda = x / 99 * estagio->width() + origem.x() - movel->width() / 2.0;
  const double topo = y / 99 * estagio->height() + origem.y() - movel->height() / 2.0;
  // Placed before it shows, so it never flashes at its previous place.
  movel->move(static_cast<int>(std::lround(esquerda)), static_cast<int>(std::lround(topo)));
  movel->show();
}

}  // namespace

QPixmap PlayerServices::figure(const QString& nome) const {
  const QString caminho = Caminho_Figura_Nucleo(nome);
  return caminho.isEmpty() ? QPixmap() : QPixmap(nativePath(caminho));
}

// A figure that cannot be found or read leaves the image as it was.
void PlayerServices::showOnStage(QLabel* estagio, const QString& nome) const {
  if (!estagio) return;
  const QPixmap p = figure(nome);
  if (!p.isNull()) estagio->setPixmap(p);
}

RoteiroAnimacao Le_Roteiro(const QString& texto) {
  RoteiroAnimacao r;
  QString resto = texto;
  if (resto.startsWith(QLatin1Char('('))) r.inicial = entre(resto, 1, &resto);
  const int abre = resto.indexOf(QLatin1Char('('));
  const QString cabeca = abre < 0 ? QString() : entre(resto, abre + 1, nullptr);
  const QString passos = abre < 0 ? resto : resto.left(abre);
  // Steps and head fields are cut like every field of the player's texts:
  // trimmed of outer blanks, so "( 0,5 / c / 2 )" reads as "(0,5/c/2)".
  const int quantos = Conta_Separadores(passos, QStringLiteral("-")) + 1;
  for (int s = 1; s <= quantos; ++s) r.passos << Campo_Texto(passos, s, QStringLiteral("-"));

  const QString barra = QStringLiteral("/");
  const QString tempo = Campo_Texto(cabeca, 1, barra);
  if (!tempo.isEmpty()) {
    r.tempo = Valor_Decimal(tempo);
    r.tempoDado = true;
  }
  r.final = Campo_Texto(cabeca, 2, barra);
  const double repeticoes = std::nearbyint(leadingNumber(Campo_Texto(cabeca, 3, barra)));
  r.sinal = repeticoes >= 0;
  r.repeticoes = static_cast<int>(std::fabs(repeticoes));
  return r;
}

void PlayerServices::Para_Animacoes() { ++geracaoAnimacoes_; }

void PlayerServices::Espera(double segundos) {
  if (!(segundos > 0)) return;
  const qint64 total = std::llround(segundos * 1000);
  QElapsedTimer relogio;
  relogio.start();
  QTimer despertador;
  despertador.setSingleShot(true);
  despertador.setTimerType(Qt::PreciseTimer);
  despertador.start(static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max())));
  WaitRounds espera(*this);
  while (relogio.elapsed() < total) {
    espera.rodada();
    // A timer may wake a little early: wait out the rest.
    if (!despertador.isActive() && relogio.elapsed() < total) {
      despertador.start(
          static_cast<int>(std::min<qint64>(total - relogio.elapsed(), std::numeric_limits<int>::max())));
    }
  }
}

void PlayerServices::Aguarda_Som() {
  WaitRounds espera(*this);
  while (amb_.Tocando()) espera.rodada();
}

void PlayerServices::WaitRounds::rodada() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!parou_ && !anyWindowOpen()) {
    parou_ = true;
    s_.amb_.Interrompe_Aula();
  }
}

void PlayerServices::Mostra_Figura(QLabel* estagioDado, QLabel* movelDado, const QString& texto, int& modo) {
  if (!Opcao_Figura_Modo()) {
    if (modo == 2) Aguarda_Som();
    return;
  }
  QPointer<QLabel> estagio(estagioDado);
  QPointer<QLabel> movel(movelDado);
  if (texto.isEmpty()) {
    if (estagio) estagio->clear();
    if (modo == 2) Aguarda_Som();
    return;
  }
  const quint64 geracao = geracaoAnimacoes_;
  auto interrompida = [&] {
    return geracao != geracaoAnimacoes_ || (estagioDado && !estagio) || (movelDado && !movel);
  };

  RoteiroAnimacao r = Le_Roteiro(texto);
  const QString primeiro = r.passos.value(0);
  const bool primeiroSemPonto = Campo_Texto(primeiro, 2, QStringLiteral("&")).isEmpty();
  if ((r.inicial.isEmpty() && primeiroSemPonto && modo == 1) || modo == 3) r.inicial = primeiro;
  if (r.final.isEmpty()) r.final = r.inicial;
  if (r.tempo == 0 && modo == 2) modo = 3;

  if (movel) movel->hide();
  if (modo <= 2 && !r.inicial.isEmpty()) showOnStage(estagio, r.inicial);

  if (modo == 2) {
    auto tocando = [this] { return amb_.Tocando(); };
    const int total = static_cast<int>(r.passos.size());
    int k = r.repeticoes;
    for (;;) {
      const bool primeiraPassada = k == r.repeticoes;
      if (!primeiraPassada) {
        Espera(r.tempo);
        if (interrompida()) return;
      }
      for (int s = 1; s <= total; ++s) {
        const QString passo = r.passos[s - 1];
        const QString nome = Campo_Texto(passo, 1, QStringLiteral("&"));
        const QString ponto = Campo_Texto(passo, 2, QStringLiteral("&"));
        if (ponto.isEmpty()) {
          if (total == 1 && !primeiraPassada) continue;
          if (movel) movel->hide();
          showOnStage(estagio, nome);
        } else {
          poeMovel(estagio, movel, nome.isEmpty() ? QPixmap() : figure(nome), ponto);
        }
        if (!r.final.isEmpty() || s != total) {
          Espera(r.tempo);
        } else {
          QCoreApplication::processEvents();
        }
        if (interrompida()) return;
      }
      if (k > -1) --k;
      if (k == -1) break;
      if (k == 0 && !tocando() && total == 1 && r.tempoDado) {
        Espera(r.tempo);
        if (interrompida()) return;
      }
      if (!(k > 0 || (tocando() && r.sinal))) break;
    }
  }

  if (modo >= 2 && !r.final.isEmpty()) {
    showOnStage(estagio, r.final);
    if (movel) movel->hide();
  }
}

bool PlayerServices::Apresenta_Peca(QLabel* estagio, QLabel* movel, int i, int j, bool video) {
  if (video) Mostra_Video(i, j);
  bool tocou = false;
  if (Opcao_Som_Modo()) {
    Toca_Som(Som_Peca(i, j), false);
    tocou = amb_.Tocando();
  }
  int modo = 2;
  Mostra_Figura(estagio, movel, Figura_Peca(i, j), modo);
  return tocou;
}

void PlayerServices::Apresenta_Peca2(QLabel* estagio, QLabel* movel, int i, int j) {
  int modo = 2;
  Mostra_Figura(estagio, movel, Figura_Peca(i, j), modo);
  if (Opcao_Som_Modo()) Toca_Som(Som_Peca(i, j), false);
}

void PlayerServices::Mostra_Texto_Peca(QLabel* estagio, QLabel* movel, QWidget* caixa, int i, int j,
                                       bool video) {
  if (caixa && Opcao_Texto_Modo()) {
    const QString texto = Texto_Peca(i, j);
    // Text boxes of either kind: single-line ones and labels have "text", editors "plainText".
    if (caixa->metaObject()->indexOfProperty("text") >= 0) {
      caixa->setProperty("text", texto);
    } else {
      caixa->setProperty("plainText", texto);
    }
  }
  Apresenta_Peca(estagio, movel, i, j, video);
}

}  // namespace tavelo::player
