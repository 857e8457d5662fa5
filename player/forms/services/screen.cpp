/*
 * Draws the services' figures on form labels. figure() turns a name into a pixmap through the
 * core's path, showOnStage puts it on the stage label, and poeMovel centres a moving label on an
 * "x/y" point over the stage. Mostra_Figura reads an animation script and, by modo, shows its
 * initial figure, steps through its passes with waits, and ends on its final figure. Between waits
 * it checks the services' animation generation and the labels' lifetimes, so a newer animation or
 * a destroyed label stops it. setBoxText writes into whichever text property the widget has.
 */
#include "player/forms/services/screen.h"

#include <QLabel>
#include <QVariant>

#include <cmath>

#include "common/ui/open_windows.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "player/core/services/presentation.h"

namespace tavelo::player {
namespace {

// Coordinates run from 0 to 99 over the stage, x from the left and y from the bottom. For "50/0"
// on a 198x99 stage at (0,0) with a 20x10 figure: left = 50/99*198 - 10 = 90 and top = 99/99*99 -
// 5 = 94. A null pixmap keeps the label's current picture and size.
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
  // Without a '/', x comes from the whole text and y from an empty string.
  const int barra = ponto.indexOf(QLatin1Char('/'));
  const double x = leadingNumber(barra < 0 ? ponto : ponto.left(barra));
  const double y = 99 - leadingNumber(barra < 0 ? QString() : ponto.mid(barra + 1));
  QPoint origem = estagio->pos();
  // When the two labels have different parents, the stage's corner is mapped through global
  // coordinates into the moving label's parent.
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

std::unique_ptr<ServiceScreen> createServiceScreen(PlayerServices& servicos, ServiceHost& ambiente) {
  return std::make_unique<FormsServiceScreen>(servicos, ambiente);
}

bool FormsServiceScreen::anyWindowOpen() const { return tavelo::anyWindowOpen(); }

// An empty path from the core gives a null pixmap, and so does an unreadable file.
QPixmap FormsServiceScreen::figure(const QString& nome) const {
  const QString caminho = s_.Caminho_Figura_Nucleo(nome);
  return caminho.isEmpty() ? QPixmap() : QPixmap(nativePath(caminho));
}

// A figure that cannot be found or read leaves the image empty: the picture
// shown before it belongs to another item, which the pupil would be judged on.
void FormsServiceScreen::showOnStage(QLabel* estagio, const QString& nome) const {
  if (!estagio) return;
  const QPixmap p = figure(nome);
  if (p.isNull())
    estagio->clear();
  else
    estagio->setPixmap(p);
}

void FormsServiceScreen::Mostra_Figura(QLabel* estagioDado, QLabel* movelDado, const QString& texto,
                                       int& modo) {
  // With figures turned off nothing is drawn, but mode 2 still waits for the sound through
  // Aguarda_Som.
  if (!s_.Opcao_Figura_Modo()) {
    if (modo == 2) s_.Aguarda_Som();
    return;
  }
  // A QPointer becomes null if its label is destroyed during a wait, which interrompida checks.
  QPointer<QLabel> estagio(estagioDado);
  QPointer<QLabel> movel(movelDado);
  if (texto.isEmpty()) {
    if (estagio) estagio->clear();
    if (modo == 2) s_.Aguarda_Som();
    return;
  }
  // A change in the services' generation means another animation or a stop has taken over. The
  // lambda also reports a label that was given and has since been destroyed.
  const quint64 geracao = s_.animationGeneration();
  auto interrompida = [&] {
    return geracao != s_.animationGeneration() || (estagioDado && !estagio) || (movelDado && !movel);
  };

  RoteiroAnimacao r = Le_Roteiro(texto);
  const QString primeiro = r.passos.value(0);
  const bool primeiroSemPonto = Campo_Texto(primeiro, 2, QStringLiteral("&")).isEmpty();
  // Mode 1 takes the first step as the initial figure when the script names none and that step has
  // no point; mode 3 always does. The final figure defaults to the initial one. A script without a
  // time turns mode 2 into mode 3, and the caller sees that change through the reference.
  if ((r.inicial.isEmpty() && primeiroSemPonto && modo == 1) || modo == 3) r.inicial = primeiro;
  if (r.final.isEmpty()) r.final = r.inicial;
  if (r.tempo == 0 && modo == 2) modo = 3;

  if (movel) movel->hide();
  // Modes 1 and 2 show the initial figure now; mode 3 shows only the final figure.
  if (modo <= 2 && !r.inicial.isEmpty()) showOnStage(estagio, r.inicial);

  if (modo == 2) {
    auto tocando = [this] { return amb_.Tocando(); };
    const int total = static_cast<int>(r.passos.size());
    // k counts passes down from repeticoes. With 2: pass one, k becomes 1; pass two, k becomes 0;
    // then one more pass only while the sound plays and sinal is set, after which k becomes -1 and
    // the loop ends. With 0 or -1 there is one pass. Below -1, k never changes and passes go on
    // while the sound plays with sinal set.
    int k = r.repeticoes;
    for (;;) {
      const bool primeiraPassada = k == r.repeticoes;
      // Every pass after the first starts with a wait, so the previous pass's last figure stays
      // for one period.
      if (!primeiraPassada) {
        s_.Espera(r.tempo);
        if (interrompida()) return;
      }
      for (int s = 1; s <= total; ++s) {
        const QString passo = r.passos[s - 1];
        const QString nome = Campo_Texto(passo, 1, QStringLiteral("&"));
        const QString ponto = Campo_Texto(passo, 2, QStringLiteral("&"));
        if (ponto.isEmpty()) {
          // On later passes, a one-step script without a point already shows its figure, so it
          // skips both the redraw and the wait.
          if (total == 1 && !primeiraPassada) continue;
          if (movel) movel->hide();
          showOnStage(estagio, nome);
        } else {
          poeMovel(estagio, movel, nome.isEmpty() ? QPixmap() : figure(nome), ponto);
        }
        // The last step of a script without a final figure stays until the
        // next pass's wait, or until the caller goes on.
        if (!r.final.isEmpty() || s != total) s_.Espera(r.tempo);
        if (interrompida()) return;
      }
      if (k > -1) --k;
      if (k == -1) break;
      // A single-step script whose time was given gets one extra wait at the last count when the
      // sound has stopped.
      if (k == 0 && !tocando() && total == 1 && r.tempoDado) {
        s_.Espera(r.tempo);
        if (interrompida()) return;
      }
      if (!(k > 0 || (tocando() && r.sinal))) break;
    }
  }

  // Modes 2 and 3 end on the final figure with the moving label hidden.
  if (modo >= 2 && !r.final.isEmpty()) {
    showOnStage(estagio, r.final);
    if (movel) movel->hide();
  }
}

void FormsServiceScreen::setBoxText(QWidget* caixa, const QString& texto) {
  // Text boxes of either kind: single-line ones and labels have "text", editors "plainText".
  if (caixa->metaObject()->indexOfProperty("text") >= 0) {
    caixa->setProperty("text", texto);
  } else {
    caixa->setProperty("plainText", texto);
  }
}

}  // namespace tavelo::player
