/*
 * Turns keys into player actions in two steps: keyCode maps a Qt key and its modifiers to the
 * suite's code, and hotKeyTable maps that code to an action. The lookup order matters: F12 first,
 * then the busy state, then the function keys, and the players' keys last.
 */
#include "player/core/panel/teclas.h"

namespace tavelo::player {

HotKey hotKeyTable(int codigo, bool ocupado, int jogadores) {
  // F12 (123) is tested before the busy flag, so it still stops the sound during a feedback.
  if (codigo == 123) return {KeyAction::ParaSom, true, 0};
  if (ocupado) return {};
  switch (codigo) {
    case 113: return {KeyAction::Reinicia, true, 0};
    case 114: return {KeyAction::Proxima, true, 0};
    case 115: return {KeyAction::Anterior, true, 0};
    case 116: return {KeyAction::ModoAnterior, true, 0};
    case 117: return {KeyAction::ModoSeguinte, true, 0};
    case 118: return {KeyAction::LimpaRecompensas, true, 0};
    case 119: return {KeyAction::Imprime, true, 0};
    case 120: return {KeyAction::SubModoAbaixo, true, 0};
    case 121: return {KeyAction::Encerra, true, 0};
    case 122: return {KeyAction::SubModoAcima, true, 0};
    default: break;
  }
  // With no players, Scroll Lock and the letters give no action. The players' keys are never
  // consumed.
  if (jogadores <= 0) return {};
  if (codigo == 145) return {KeyAction::AlternaLinha2, false, 0};
  static const QString linha1 = QStringLiteral("QWERTYUIO");
  static const QString linha2 = QStringLiteral("ASDFGHJKL");
  // For example, 'E' (69) is index 2 of linha1, so it gives EscolheJogador1 with posicao 3. 'A'
  // gives EscolheJogador2 with posicao 1, and 'Z' matches neither row.
  if (codigo < 'A' || codigo > 'Z') return {};
  const QChar letra(codigo);
  if (const qsizetype p = linha1.indexOf(letra); p >= 0)
    return {KeyAction::EscolheJogador1, false, int(p) + 1};
  if (const qsizetype p = linha2.indexOf(letra); p >= 0)
    return {KeyAction::EscolheJogador2, false, int(p) + 1};
  return {};
}

int keyCode(int qtKey, Qt::KeyboardModifiers modificadores) {
  if (modificadores & Qt::KeypadModifier) {
    // Keypad 5 gives 96 + 5 = 101. Without the keypad modifier the same key falls through to its
    // character code, 53.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    if (qtKey == Qt::Key_Plus) return 107;
    if (qtKey == Qt::Key_Minus) return 109;
  }
  // F1 gives 112 and F12 gives 123 + 0 = 123, the codes hotKeyTable tests.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Plus: return 43;
    case Qt::Key_Insert:
    case Qt::Key_Minus: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
  }
}

}  // namespace tavelo::player
