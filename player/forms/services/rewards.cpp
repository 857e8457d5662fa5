#include "player/forms/services/rewards.h"

#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "common/ui/open_windows.h"
#include "common/util/paths.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"
#include "player/core/services/player_services.h"
#include "player/forms/services/screen.h"

namespace tavelo::player {

namespace {

constexpr int kQuadrosVoo = 30;
constexpr int kRelogioVoo = 100;
constexpr int kRelogioQuadros = 250;
constexpr double kLadoLonge = 6000;  // twips, the window's size at the far end of a flight
constexpr int kMaxQuadros = 4;
constexpr double kLadoPerto = 1500;  // twips, a punishment's size when it starts from no image

QRect tela() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Where a flight may go: the lesson on screen, the player's visible windows
// (the activity form and the control panel) but the animation itself; the
// screen when none shows.
QRect palco(const QWidget* anim) {
  QRect r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != anim && w->isVisible() && !w->inherits("tavelo::player::Anim") && w->width() > 1 &&
        w->height() > 1)
      r = r.united(w->frameGeometry());
  return r.isEmpty() ? tela() : r.intersected(tela());
}

// A flight's rectangle kept inside the stage: no bigger than half of it, and
// moved in where it would stick out.
FlightRect dentro(const FlightRect& f, const QRect& p) {
  const double esquerda = twips(p.left()), topo = twips(p.top());
  const double largura = std::min(f.largura, twips(p.width()) / 2),
               altura = std::min(f.altura, twips(p.height()) / 2);
  const double x = std::clamp(f.esquerda, esquerda, esquerda + twips(p.width()) - largura);
  const double y = std::clamp(f.topo, topo, topo + twips(p.height()) - altura);
  return {x, y, largura, altura};
}

FlightRect daImagem(const QLabel* imagem, const QLabel* medida) {
  const QPoint p = imagem->mapToGlobal(QPoint(0, 0));
  return {twips(p.x()), twips(p.y()), twips(medida->width()), twips(medida->height())};
}

// The flight: 30 counter steps (or a click), one thirtieth of the way per step.
}  // namespace

void FormsServiceScreen::fly(Anim& anim, const FlightRect& deTela, const FlightRect& ateTela,
                             QLabel* limpar) {
  // The figure flies over the lesson, never over the desktop or off the screen.
  const QRect p = palco(&anim);
  const FlightRect de = dentro(deTela, p), ate = dentro(ateTela, p);
  // Clicks and keys on the lesson are not taken meanwhile: the pointer says so.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  FlightRect r = de;
  const FlightRect passo{(ate.esquerda - de.esquerda) / kQuadrosVoo, (ate.topo - de.topo) / kQuadrosVoo,
                         (ate.largura - de.largura) / kQuadrosVoo, (ate.altura - de.altura) / kQuadrosVoo};
  anim.Posiciona_Anim(r.esquerda, r.topo, r.largura, r.altura);
  anim.T->setInterval(kRelogioVoo);
  anim.T->start();
  anim.Quadro = QStringLiteral("1");
  anim.show();
  anim.raise();
  if (limpar) limpar->clear();
  const int n = anim.quantidadeQuadros();
  int ultimo = 0;
  PlayerServices::WaitRounds espera(s_);
  while (ultimo < kQuadrosVoo && !anim.terminadoPeloAluno()) {
    const int q = anim.Quadro.toInt();
    if (q != ultimo) {
      anim.PP->setPixmap(anim.quadro(q % n + 1));
      anim.Posiciona_Anim(r.esquerda, r.topo, r.largura, r.altura);
      anim.recortaFigura();
      if (s_.animObserver()) s_.animObserver()(anim.geometry(), q);
      r = {r.esquerda + passo.esquerda, r.topo + passo.topo, r.largura + passo.largura,
           r.altura + passo.altura};
      ultimo = q;
    }
    espera.rodada();
  }
  anim.T->stop();
  QApplication::restoreOverrideCursor();
}

// ---- Anim -------------------------------------------------------------------

Anim::Anim() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Anim"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  T = new QTimer(this);
  T->setObjectName(QStringLiteral("T"));
  connect(T, &QTimer::timeout, this, [this] { Quadro = QString::number(Quadro.toInt() + 1); });
  PP = new QLabel(this);
  PP->setObjectName(QStringLiteral("PP"));
  PP->setScaledContents(true);
  PP->installEventFilter(this);
}

void Anim::Posiciona_Anim(double esquerda, double topo, double largura, double altura) {
  auto px = [](double t) { return pixels(t); };
  setGeometry(px(esquerda), px(topo), std::max(1, px(largura)), std::max(1, px(altura)));
}

void Anim::carregaQuadros(const QStringList& arquivos) {
  P.clear();
  for (const QString& caminho : arquivos) {
    if (P.size() == kMaxQuadros) break;
    P.append(caminho.isEmpty() ? QPixmap() : QPixmap(nativePath(caminho)));
  }
  PP->setPixmap(quadro(1));
}

void Anim::recortaFigura() {
  const QPixmap figura = PP->pixmap();
  if (inteira) {
    // The figure at its proportions in the middle of the window; the rest of
    // the window is cut away.
    QSize tamanho = figura.isNull() ? QSize() : figura.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect lugar(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
    PP->setGeometry(lugar);
    if (lugar.isEmpty()) {
      setMask(QRegion(0, 0, 1, 1));
      return;
    }
    const QBitmap forma = figura.hasAlphaChannel() ? figura.scaled(tamanho).mask() : QBitmap();
    setMask(forma.isNull() ? QRegion(lugar) : QRegion(forma).translated(lugar.topLeft()));
    return;
  }
  // The window takes the figure's shape: its transparent parts show what lies
  // behind (no compositing needed), an opaque figure keeps its rectangle.
  if (figura.isNull() || !figura.hasAlphaChannel()) {
    clearMask();
    return;
  }
  const QBitmap forma = figura.scaled(size(), Qt::IgnoreAspectRatio).mask();
  if (forma.isNull())
    clearMask();
  else
    setMask(forma);
}

QPixmap Anim::quadro(int q) const { return q >= 1 && q <= P.size() ? P[q - 1] : QPixmap(); }

bool Anim::terminadoPeloAluno() const { return PP->property("Tag").toString() == QLatin1String("Ok"); }

void Anim::keyPressEvent(QKeyEvent* event) {
  PP->setProperty("Tag", QStringLiteral("Ok"));
  event->accept();
}

void Anim::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (inteira)
    recortaFigura();
  else
    PP->setGeometry(rect());
}

bool Anim::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == PP && evento->type() == QEvent::MouseButtonRelease)
    PP->setProperty("Tag", QStringLiteral("Ok"));
  return QWidget::eventFilter(objeto, evento);
}

// ---- The three presentations -------------------------------------------------

QStringList FormsServiceScreen::frameFiles(const QString& lista) const {
  QStringList arquivos;
  for (const QString& nome : lista.split(QLatin1Char(',')))
    arquivos << s_.Caminho_Figura_Nucleo(nome.trimmed());
  return arquivos;
}

void FormsServiceScreen::Mostra_Recompensa(int k, bool com_som) {
  const int jogador = amb_.Jogador() == 2 ? 2 : 1;
  // The panel may go away while the flight lets events run.
  QPointer<QLabel> imagem = amb_.Imagem_Recompensa(jogador, k);
  QLabel* medida = amb_.Imagem_Recompensa(1, k);
  Anim anim;
  animAtual_ = &anim;
  anim.carregaQuadros(frameFiles(amb_.Lista_Reco(jogador)));
  if (com_som && amb_.Anima_Reco() && imagem && medida) {
    const QRect t = tela();
    const FlightRect ate = daImagem(imagem, medida);
    // Player 1's reward comes in from the left edge (just out of sight), player 2's from the right.
    const FlightRect de{jogador == 1 ? -kLadoLonge : twips(t.width()), twips(t.height()) / 2, kLadoLonge,
                        kLadoLonge};
    fly(anim, de, ate);
  }
  if (imagem) {
    imagem->setPixmap(anim.quadro(1));
    if (jogador == 1) {
      // The image pulses: 10 twips (one pixel) smaller for 200 ms. The pause
      // serves the event loop as the flight does; the panel (and the image)
      // may go meanwhile.
      const QRect antes = imagem->geometry();
      imagem->setGeometry(antes.adjusted(0, 0, -1, -1));
      utilAmbiente().Pausa(200);
      if (imagem) imagem->setGeometry(antes);
    }
  }
  animAtual_ = nullptr;
}

void FormsServiceScreen::Mostra_Punicao(int k) {
  QLabel* imagem = amb_.Imagem_Recompensa(amb_.Jogador() == 2 ? 2 : 1, k);
  Anim anim;
  animAtual_ = &anim;
  anim.carregaQuadros(frameFiles(amb_.Lista_Puni()));
  const QRect t = tela();
  // Without an image to take the rewards from, the figure sets off from the lesson's middle.
  const QPoint meio = palco(&anim).center();
  const FlightRect de = imagem ? daImagem(imagem, imagem)
                               : FlightRect{twips(meio.x()) - kLadoPerto / 2,
                                            twips(meio.y()) - kLadoPerto / 2, kLadoPerto, kLadoPerto};
  fly(anim, de, {twips(t.width()), twips(t.height()) / 2, kLadoLonge, kLadoLonge}, imagem);
  animAtual_ = nullptr;
}

void FormsServiceScreen::Anima_Quadros(const QString& lista, int tempo) {
  // Returning early leaves the window loaded, as when no form is left.
  auto* anim = new Anim;
  animAtual_ = anim;
  // The frames fill the lesson, as the flights keep to it, never the desktop
  // around it; a figure keeps its proportions and the lesson shows around it.
  anim->setGeometry(palco(anim));
  anim->inteira = true;
  anim->carregaQuadros(frameFiles(lista));
  anim->recortaFigura();
  // Clicks and keys on the lesson are not taken meanwhile: the pointer says so.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  anim->show();
  anim->raise();
  anim->T->setInterval(kRelogioQuadros);
  anim->T->start();
  QElapsedTimer relogio;
  relogio.start();
  // Wakes the loop at the time limit even when no frame ticks.
  QTimer limite;
  limite.setSingleShot(true);
  if (tempo > 0) limite.start(tempo * 1000);
  anim->PP->setProperty("Tag", QString());
  int ultimo = 0;
  // Only 0 means no limit: a negative time has always passed.
  while (!anim->terminadoPeloAluno() && (tempo == 0 || relogio.elapsed() < qint64(tempo) * 1000)) {
    // As every feedback wait (PlayerServices::WaitRounds): the click or key that
    // ends the frames, the frame clock, the panel's timers; a hub's message
    // waits for the player's gate.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!tavelo::anyWindowOpen()) {
      QApplication::restoreOverrideCursor();
      return;
    }
    int q = anim->Quadro.toInt();
    if (q == ultimo) continue;
    if (q > anim->quantidadeQuadros()) {
      q = 1;
      anim->Quadro = QStringLiteral("1");
    }
    anim->PP->setPixmap(anim->quadro(q));
    anim->recortaFigura();
    if (s_.animObserver()) s_.animObserver()(anim->geometry(), q);
    ultimo = q;
  }
  QApplication::restoreOverrideCursor();
  animAtual_ = nullptr;
  delete anim;
}

}  // namespace tavelo::player
