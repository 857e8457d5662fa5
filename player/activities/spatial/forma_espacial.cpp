/*
 * Builds what the spatial forms share: a fixed window, seven image slots C with the moving figure
 * at index 0, and a stick whose events feed the shared Conducao. A derived form creates C(0)
 * itself and calls criaPecasEJoystick. It then calls mostraPecas when a lesson starts,
 * tomaFiguraDaPeca when a piece is chosen and limpaFiguras on reset.
 */
#include "player/activities/spatial/forma_espacial.h"

#include <algorithm>

#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {

FormaEspacial::FormaEspacial(ActivityContract& contrato, AuthoringContract& autoria, const QString& tipo,
                             const QString& nome, const QString& titulo)
    : FormaAtividade(contrato), autoria_(autoria), tipo_(tipo) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setFixedSize(twipsSize(12135, 8355));
  // Seven slots, index 0 to 6, so each piece is reached by its own number k. All of them stay null
  // until filled.
  C.resize(7);
}

void FormaEspacial::criaPecasEJoystick() {
  for (int k = 1; k <= 6; ++k) {
    // The pieces sit 1920 twips apart starting at 240, so piece 3 starts at 240 + 2 × 1920 = 4080.
    C[k] = formImage(this, arrayName(QStringLiteral("C"), k), 240 + (k - 1) * 1920, 6000, 1695, 1095);
    C[k]->Index = k;
    C[k]->hide();
    connect(C[k], &ImagemClicavel::clicked, this, [this, k] { C_Click(k); });
  }
  JoyStick1 = new JoyStick(this);
  JoyStick1->setObjectName(QStringLiteral("JoyStick1"));
  JoyStick1->setEnabled(false);
  connect(JoyStick1, &JoyStick::Evento9, this, [this](int codigo) { conducao.estadoDoJoystick(codigo); });
  connect(JoyStick1, &JoyStick::Evento10, this, [this](int x, int y) { conducao.eixosDoJoystick(x, y); });
}

void FormaEspacial::mostraPecas() {
  // Item 1 of the lesson is not a piece. With N_Pecas 4, pieces 1 to 3 show items 2 to 4.
  for (int k = 1; k <= std::min<int>(state().N_Pecas - 1, 6); ++k) {
    const QString f = services().Figura_Peca(k + 1, 1);
    if (f.isEmpty()) continue;
    int modo = 1;
    services().Mostra_Figura(C[k], Anim, f, modo);
    C[k]->show();
  }
}

void FormaEspacial::limpaFiguras() {
  // Index 0 is the moving figure: it is only cleared and hidden, never re-enabled or unframed.
  for (int k = 0; k <= 6; ++k) {
    C[k]->clear();
    C[k]->hide();
    if (k == 0) continue;
    C[k]->setEnabled(true);
    C[k]->setFrameShape(QFrame::NoFrame);
  }
}

std::optional<QSizeF> FormaEspacial::tomaFiguraDaPeca(int k) {
  // The figure taken starts at rest: a step pressed before it was chosen
  // steered nothing, and must not carry it off where the pupil expects it.
  conducao.Direcao = 0;
  const QPixmap imagem = C[k]->pixmap();
  C[0]->setPixmap(imagem);
  // C(0) takes the picture even when it is null, so a piece without one leaves the moving figure
  // blank.
  if (imagem.isNull()) return std::nullopt;
  const QSizeF tamanho = imagem.deviceIndependentSize();
  return QSizeF(twips(qRound(tamanho.width())), twips(qRound(tamanho.height())));
}

void FormaEspacial::tocaSomDaPeca(int k) {
  if (core().Opcao_Som())
    services().Toca_Som(services().Som_Peca(k + 1, 1), services().Valor_Peca(1, 1) - 1 != 0);
}

}  // namespace tavelo::player
