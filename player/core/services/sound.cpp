#include "player/core/services/sound.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include "common/util/paths.h"
#include "player/core/services/contexto.h"

namespace tavelo::player {

void DispositivoSom::notificaFim() {
  const quint64 sessao = sessao_;
  QMetaObject::invokeMethod(
      this,
      [this, sessao] {
        if (sessao == sessao_) emit Concluido();
      },
      Qt::QueuedConnection);
}

// ---- Qt Multimedia ----------------------------------------------------------

DispositivoSomQt::DispositivoSomQt(QObject* parent)
    : DispositivoSom(parent), player_(new QMediaPlayer(this)), saida_(new QAudioOutput(this)) {
  player_->setAudioOutput(saida_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia && tocando_) {
      tocando_ = false;
      notificaFim();
    }
  });
  // A file the back end cannot play ends at once, so that no wait hangs on it.
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
    if (tocando_) {
      tocando_ = false;
      notificaFim();
    }
  });
}

void DispositivoSomQt::Stop() {
  player_->stop();
  if (tocando_) {
    tocando_ = false;
    notificaFim();
  }
}

void DispositivoSomQt::Close() {
  tocando_ = false;
  player_->setSource(QUrl());
}

void DispositivoSomQt::Open(const QString& arquivo, const QString& tipo) {
  Q_UNUSED(tipo);  // the back end knows the format from the file
  novaSessao();
  tocando_ = false;
  player_->setSource(QUrl::fromLocalFile(QFileInfo(nativePath(arquivo)).absoluteFilePath()));
}

int DispositivoSomQt::Play() {
  if (player_->error() != QMediaPlayer::NoError) return static_cast<int>(player_->error());
  tocando_ = true;
  player_->play();
  return player_->error() == QMediaPlayer::NoError ? 0 : static_cast<int>(player_->error());
}

// ---- Recording double ------------------------------------------------------

DispositivoSomGravador::DispositivoSomGravador() : anterior_(setDispositivoSom(this)) {}
DispositivoSomGravador::~DispositivoSomGravador() { setDispositivoSom(anterior_); }

void DispositivoSomGravador::Stop() {
  comandos << QStringLiteral("Stop");
  if (tocando) {
    tocando = false;
    notificaFim();
  }
}

void DispositivoSomGravador::Close() {
  comandos << QStringLiteral("Close");
  tocando = false;
}

void DispositivoSomGravador::Open(const QString& arquivo, const QString& tipo) {
  novaSessao();
  comandos << QStringLiteral("Open %1 %2").arg(tipo, arquivo);
}

int DispositivoSomGravador::Play() {
  comandos << QStringLiteral("Play");
  tocando = erroPlay == 0;
  return erroPlay;
}

void DispositivoSomGravador::termina() {
  if (!tocando) return;
  tocando = false;
  notificaFim();
}

// ---- The device in use -------------------------------------------------------

namespace {

DispositivoSom* instalado = nullptr;
QPointer<DispositivoSom> real;

// The state of the sound: what plays and whether it repeats (the control's tag).
struct EstadoSom {
  QString arquivo;
  QString tipo;
  QString tag;
  QMetaObject::Connection ligacao;
  DispositivoSom* ligado = nullptr;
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

DispositivoSom& dispositivoSom() {
  if (instalado) return *instalado;
  if (!real) real = new DispositivoSomQt(QCoreApplication::instance());
  return *real;
}

DispositivoSom* setDispositivoSom(DispositivoSom* dispositivo) {
  DispositivoSom* anterior = instalado;
  instalado = dispositivo;
  if (estado().ligado && estado().ligado != dispositivo) {
    QObject::disconnect(estado().ligacao);
    estado().ligado = nullptr;
  }
  return anterior;
}

QString Tipo_Dispositivo(const QString& arquivo) {
  // The extension of the file's own name: a dot in a folder name is not one.
  QString nome = arquivo;
  const int barra = std::max(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/')));
  nome = nome.mid(barra + 1);
  const int ponto = nome.lastIndexOf(QLatin1Char('.'));
  const QString ext = ponto < 0 ? QString() : nome.mid(ponto + 1).toUpper();
  if (ext == QLatin1String("WAV")) return QStringLiteral("WaveAudio");
  if (ext == QLatin1String("MID")) return QStringLiteral("Sequencer");
  return QString();
}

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
