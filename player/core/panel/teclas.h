#pragma once
// The player's hot keys, as one table: which key does what in which state, and
// whether the key is consumed (its code set to 0 for the calling form). Key
// codes are the suite's own (F1 = 112 ... F12 = 123, Scroll Lock 145, letters
// by their capital's code); keyCode maps a Qt key to them.
#include <QString>
#include <Qt>

namespace tavelo::player {

enum class KeyAction {
  Nenhuma,
  ParaSom,           // F12
  Reinicia,          // F2
  Proxima,           // F3
  Anterior,          // F4
  ModoAnterior,      // F5
  ModoSeguinte,      // F6
  LimpaRecompensas,  // F7
  Imprime,           // F8
  SubModoAbaixo,     // F9
  Encerra,           // F10
  SubModoAcima,      // F11
  AlternaLinha2,     // Scroll Lock
  EscolheJogador1,   // Q W E R T Y U I O
  EscolheJogador2,   // A S D F G H J K L
};

struct HotKey {
  KeyAction acao = KeyAction::Nenhuma;
  bool consome = false;
  int posicao = 0;  // the letter's position, 1 to 9, for the players' keys
};

HotKey hotKeyTable(int codigo, bool ocupado, int jogadores);

// The suite's key code of a Qt key; 0 for keys it has no code for. The keypad
// has codes of its own (digits 96 to 105, "+" 107, "-" 109), told apart by the
// keypad modifier; "+" and "-" elsewhere give their characters' codes.
int keyCode(int qtKey, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

}  // namespace tavelo::player
