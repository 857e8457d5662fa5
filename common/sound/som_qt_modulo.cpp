// The sound module: Qt Multimedia behind the table of som_modulo.h.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "common/sound/som_modulo.h"

namespace {

struct Tocador {
  QMediaPlayer player;
  QAudioOutput saida;
  // Declared last so that it goes first: its connections end before the player does.
  QObject contexto;
  void (*fim)(void*) = nullptr;
  void* dono = nullptr;
  bool tocando = false;

  void termina() {
    if (!tocando) return;
    tocando = false;
    fim(dono);
  }
};

void* cria(void (*fim)(void*), void* dono) {
  auto* t = new Tocador;
  t->fim = fim;
  t->dono = dono;
  t->player.setAudioOutput(&t->saida);
  QObject::connect(&t->player, &QMediaPlayer::mediaStatusChanged, &t->contexto,
                   [t](QMediaPlayer::MediaStatus s) {
                     if (s == QMediaPlayer::EndOfMedia) t->termina();
                   });
  // A file the back end cannot play ends at once, so that no wait hangs on it.
  QObject::connect(&t->player, &QMediaPlayer::errorOccurred, &t->contexto, [t] { t->termina(); });
  return t;
}

void destroi(void* t) { delete static_cast<Tocador*>(t); }

void para(void* p) {
  auto* t = static_cast<Tocador*>(p);
  t->player.stop();
  t->termina();
}

void fecha(void* p) {
  auto* t = static_cast<Tocador*>(p);
  t->tocando = false;
  t->player.setSource(QUrl());
}

void abre(void* p, const QString& caminho) {
  auto* t = static_cast<Tocador*>(p);
  t->tocando = false;
  t->player.setSource(QUrl::fromLocalFile(caminho));
}

int toca(void* p) {
  auto* t = static_cast<Tocador*>(p);
  if (t->player.error() != QMediaPlayer::NoError) return static_cast<int>(t->player.error());
  t->tocando = true;
  t->player.play();
  return t->player.error() == QMediaPlayer::NoError ? 0 : static_cast<int>(t->player.error());
}

bool temSaida() { return !QMediaDevices::audioOutputs().isEmpty(); }

const tavelo::sound::Api kApi{tavelo::sound::kVersaoModulo, cria, destroi, para, fecha, abre, toca, temSaida};

}  // namespace

extern "C" Q_DECL_EXPORT const tavelo::sound::Api* tavelo_som_modulo() { return &kApi; }
