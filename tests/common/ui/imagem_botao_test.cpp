// The picture button of the forms kit: when a click counts (on the press or on
// the release of a press over it), right clicks, the pointer reports, and what
// a button without a picture draws.
#include "common/ui/imagem_botao.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelo {
namespace {

// A mouse event on the button, as the window system would route it (to the
// parent too when the button does not take it).
struct Passo {
  QEvent::Type tipo;
  Qt::MouseButton botao;
  QPoint ponto;  // in the button
};

// A parent that counts the mouse events the button passed on to it.
class Pai : public QWidget {
 public:
  Pai() { setMouseTracking(true); }
  int recebidos = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++recebidos; }
  void mouseReleaseEvent(QMouseEvent*) override { ++recebidos; }
  void mouseMoveEvent(QMouseEvent*) override { ++recebidos; }
};

void envia(QWidget* alvo, const Passo& p) {
  const Qt::MouseButtons seguros =
      p.tipo == QEvent::MouseButtonPress ? Qt::MouseButtons(p.botao) : Qt::NoButton;
  QMouseEvent e(p.tipo, p.ponto, alvo->mapToGlobal(p.ponto), p.botao, seguros, Qt::NoModifier);
  QApplication::sendEvent(alvo, &e);
}

constexpr QPoint kDentro{10, 10};
constexpr QPoint kFora{200, 10};

TEST(ImagemBotao, ClicksRightClicksAndPointerByOption) {
  const Passo pressiona{QEvent::MouseButtonPress, Qt::LeftButton, kDentro};
  const Passo solta{QEvent::MouseButtonRelease, Qt::LeftButton, kDentro};
  const Passo soltaFora{QEvent::MouseButtonRelease, Qt::LeftButton, kFora};
  const Passo direito{QEvent::MouseButtonPress, Qt::RightButton, kDentro};
  const Passo soltaDireito{QEvent::MouseButtonRelease, Qt::RightButton, kDentro};
  const Passo meio{QEvent::MouseButtonPress, Qt::MiddleButton, kDentro};
  const Passo move{QEvent::MouseMove, Qt::NoButton, kDentro};
  const struct {
    std::string caso;
    bool aoPressionar;
    std::vector<Passo> passos;
    int cliquesAposPrimeiro;  // clicks counted right after the first step
    int cliques;
    int direitos;
    int ponteiros;
  } casos[] = {
      {"release: press and release over it", false, {pressiona, solta}, 0, 1, 0, 0},
      {"release: the press alone", false, {pressiona}, 0, 0, 0, 0},
      {"release: released outside", false, {pressiona, soltaFora}, 0, 0, 0, 0},
      {"release: a release with no press before", false, {solta}, 0, 0, 0, 0},
      {"release: a right press then a left release", false, {direito, solta}, 0, 0, 1, 0},
      {"release: two clicks", false, {pressiona, solta, pressiona, solta}, 0, 2, 0, 0},
      {"release: moves between press and release", false, {pressiona, move, move, solta}, 0, 1, 0, 2},
      {"press: the press clicks at once", true, {pressiona}, 1, 1, 0, 0},
      {"press: its release adds nothing", true, {pressiona, solta}, 1, 1, 0, 0},
      {"press: released outside still clicked", true, {pressiona, soltaFora}, 1, 1, 0, 0},
      {"press: a release alone", true, {solta}, 0, 0, 0, 0},
      {"both: right click", true, {direito, soltaDireito}, 0, 0, 1, 0},
      {"both: right click on release", false, {direito, soltaDireito}, 0, 0, 1, 0},
      {"both: the middle button", false, {meio, solta}, 0, 0, 0, 0},
      {"both: a move", true, {move}, 0, 0, 0, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Pai pai;
    pai.resize(300, 100);
    auto* b = new ImagemBotao(&pai, {.indice = 7, .cliqueAoPressionar = c.aoPressionar});
    b->setGeometry(0, 0, 50, 50);
    QSignalSpy cliques(b, &ImagemBotao::clicado);
    QSignalSpy direitos(b, &ImagemBotao::clicadoDireito);
    QSignalSpy ponteiros(b, &ImagemBotao::ponteiro);
    for (size_t i = 0; i < c.passos.size(); ++i) {
      envia(b, c.passos[i]);
      if (i == 0) {
        EXPECT_EQ(cliques.count(), c.cliquesAposPrimeiro) << "after the first step";
      }
    }
    EXPECT_EQ(cliques.count(), c.cliques);
    EXPECT_EQ(direitos.count(), c.direitos);
    EXPECT_EQ(ponteiros.count(), c.ponteiros);
    for (const QSignalSpy* spy : {&cliques, &direitos, &ponteiros})
      for (const QList<QVariant>& sinal : *spy) EXPECT_EQ(sinal.at(0).toInt(), 7) << "carries its index";
    // The button's own events stay with it: a form's move handler (which
    // clears its tips) must not hear a move over a button as its own.
    EXPECT_EQ(pai.recebidos, 0);
  }
}

TEST(ImagemBotao, EnteringReportsThePointerOnlyWhenAsked) {
  for (const bool aoEntrar : {false, true}) {
    ImagemBotao b(nullptr, {.indice = 3, .ponteiroAoEntrar = aoEntrar});
    QSignalSpy ponteiros(&b, &ImagemBotao::ponteiro);
    QEnterEvent entra(kDentro, kDentro, b.mapToGlobal(kDentro));
    QApplication::sendEvent(&b, &entra);
    EXPECT_EQ(ponteiros.count(), aoEntrar ? 1 : 0) << "ponteiroAoEntrar " << aoEntrar;
  }
}

QImage cheia(QColor cor, QSize tamanho) {
  QImage im(tamanho, QImage::Format_RGB32);
  im.fill(cor);
  return im;
}

TEST(ImagemBotao, WhatAButtonDrawsWithAndWithoutAPicture) {
  const QColor moldura(0xf4, 0xf0, 0xe0);
  const QColor fundo(Qt::magenta);
  const struct {
    std::string caso;
    bool legendaSemFigura;
    QImage imagem;     // drawn keeping its proportions
    QPixmap esticada;  // a label pixmap, stretched
    QPoint ponto;
    QColor esperada;
  } casos[] = {
      {"no picture, caption fallback: the caption's frame", true, {}, {}, {12, 40}, moldura},
      {"no picture, no fallback: nothing over the background", false, {}, {}, {12, 40}, fundo},
      {"a picture, fallback on: the picture", true, cheia(Qt::green, {10, 10}), {}, {40, 40}, Qt::green},
      {"a wide picture keeps its proportions", true, cheia(Qt::green, {20, 10}), {}, {40, 5}, fundo},
      {"a stretched pixmap fills the button",
       false,
       {},
       QPixmap::fromImage(cheia(Qt::blue, {20, 10})),
       {40, 5},
       Qt::blue},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ImagemBotao b(nullptr, {.legendaSemFigura = c.legendaSemFigura});
    b.resize(80, 80);
    b.setAutoFillBackground(true);
    QPalette pal = b.palette();
    pal.setColor(QPalette::Window, fundo);
    b.setPalette(pal);
    b.setLegenda(QStringLiteral("Somas"));
    if (!c.imagem.isNull()) b.setImagem(c.imagem);
    if (!c.esticada.isNull()) b.setPixmap(c.esticada);
    const QImage tela = b.grab().toImage();
    EXPECT_EQ(tela.pixelColor(c.ponto), c.esperada);
  }
}

}  // namespace
}  // namespace tavelo
