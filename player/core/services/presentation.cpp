#include "player/core/services/presentation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <limits>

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

}  // namespace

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

namespace {
ServiceScreenFactory fabricaTela = nullptr;
}  // namespace

void setServiceScreenFactory(ServiceScreenFactory fabrica) { fabricaTela = fabrica; }
ServiceScreenFactory serviceScreenFactory() { return fabricaTela; }

ServiceScreen& PlayerServices::tela() {
  if (!tela_) {
    if (!fabricaTela) qFatal("The player's services draw through the forms, and none are linked in.");
    tela_ = fabricaTela(*this, amb_);
  }
  return *tela_;
}

void PlayerServices::Mostra_Recompensa(int k, bool com_som) { tela().Mostra_Recompensa(k, com_som); }
void PlayerServices::Mostra_Punicao(int k) { tela().Mostra_Punicao(k); }
void PlayerServices::Anima_Quadros(const QString& lista, int tempo) { tela().Anima_Quadros(lista, tempo); }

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
  // The feedback's and the presentations' waits (Espera, Aguarda_Som, the
  // flights) serve the event loop: the pupil's clicks and keys (refused while
  // Ocupado; a click on a flying figure ends it), the animation's and the
  // form's timers, the sound's end, the panel and its time limit, which may
  // end the lesson (the callers check it after the wait). A hub's message
  // waits for the player's gate, never runs in here.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!parou_ && !s_.tela().anyWindowOpen()) {
    parou_ = true;
    s_.amb_.Interrompe_Aula();
  }
}

void PlayerServices::Mostra_Figura(QLabel* estagio, QLabel* movel, const QString& texto, int& modo) {
  tela().Mostra_Figura(estagio, movel, texto, modo);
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
  if (caixa && Opcao_Texto_Modo()) tela().setBoxText(caixa, Texto_Peca(i, j));
  Apresenta_Peca(estagio, movel, i, j, video);
}

}  // namespace tavelo::player
