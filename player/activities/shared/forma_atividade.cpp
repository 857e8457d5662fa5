#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

#include "common/ui/controles.h"
#include "common/ui/geometria.h"
#include "player/activities/shared/forma_atividade.h"

namespace tavelo::player {

FormaAtividade::FormaAtividade(ActivityContract& core, QWidget* parent) : QWidget(parent), core_(core) {}

void FormaAtividade::criaFaixaSemBotoes(const QRectF& lugar) {
  Fr_Ctr = new QWidget(this);
  Fr_Ctr->setObjectName(QStringLiteral("Fr_Ctr"));
  setTwipsGeometry(Fr_Ctr, lugar.x(), lugar.y(), lugar.width(), lugar.height());
}

void FormaAtividade::criaFaixa(const Faixa& faixa) {
  criaFaixaSemBotoes(faixa.lugar);
  const double altura = faixa.lugar.height();
  Limpa = formButton(Fr_Ctr, QStringLiteral("Limpa"), faixa.textoLimpa, 240, 0, 1215, altura, false);
  Memoria = formButton(Fr_Ctr, faixa.nomeMemoria, faixa.textoMemoria, 3840, 0, 1215, altura, false);
  Help =
      formButton(Fr_Ctr, QStringLiteral("Help"), QStringLiteral("F1: Explica"), 7440, 0, 1215, altura, false);
  Ok = formButton(Fr_Ctr, QStringLiteral("Ok"), QStringLiteral("Enter: Pronto"), 10440, 0, 1215, altura,
                  false);
}

bool FormaAtividade::Form_Load() {
  core_.setLoadedKind(kind());
  if (staysOnTop()) core_.Sempre_Visivel(this);
  // The form lies below the control panel, so the panel never hides the activity.
  move(core_.activityPosition());
  prepareLoad();
  carregado_ = true;
  previewChildKeys();
  const bool iniciou = Inicia_Atividade();
  // Controls made by the start routine take part in the preview too.
  previewChildKeys();
  return iniciou;
}

void FormaAtividade::Form_Unload() {
  if (!carregado_) return;
  carregado_ = false;
  hide();
  resetControls();
}

void FormaAtividade::Form_KeyDown(int& codigo) {
  if (takesGlobalKeys()) core_.Teclas_Globais(codigo);
  if (codigo == 0 || !carregado_) return;
  if (core_.state().Ocupado) {
    if (swallowsKeysWhileBusy()) codigo = 0;
    return;
  }
  ownKey(codigo);
}

void FormaAtividade::keyPressEvent(QKeyEvent* event) {
  if (event == repassado_) {
    // Already through Form_KeyDown on its way to a control that left it.
    event->ignore();
    return;
  }
  int codigo = keyCode(event->key(), event->modifiers());
  if (codigo == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  Form_KeyDown(codigo);
}

void FormaAtividade::previewChildKeys() {
  for (QWidget* filho : findChildren<QWidget*>()) filho->installEventFilter(this);
}

bool FormaAtividade::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || watched == this || !carregado_ || event == repassado_)
    return QWidget::eventFilter(watched, event);
  auto* tecla = static_cast<QKeyEvent*>(event);
  int codigo = keyCode(tecla->key(), tecla->modifiers());
  if (codigo == 0) return false;
  Form_KeyDown(codigo);
  if (codigo == 0) return true;  // used: the control never sees it
  // Left for the control: it gets the key now, and whatever it leaves stops
  // short of the form.
  const std::unique_ptr<QEvent> copia(tecla->clone());
  const QEvent* antes = repassado_;
  repassado_ = copia.get();
  QCoreApplication::sendEvent(watched, copia.get());
  repassado_ = antes;
  return true;
}

void FormaAtividade::closeEvent(QCloseEvent* event) {
  // Forms never unload themselves: only the core hides them.
  event->ignore();
}

}  // namespace tavelo::player
