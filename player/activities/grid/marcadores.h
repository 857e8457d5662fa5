#pragma once
// The marker engine of number, clock and verb grids. A lesson of this kind does
// not store its numbers: its item texts hold markers ("<RND>1", "<OP+>1",
// "<RES>1", "<HOR>" ...) that every start of the play screen replaces by fresh
// text before the grid is filled. Characters after "!" become given cells, the
// rest are what the pupil types.
//
// What callers may rely on:
// - Item k is part 1 of lesson piece k (k >= 2; piece 1 is the grid's header).
//   The first time an item is rewritten its whole text is kept in its Opcao,
//   so a restart draws new numbers from the kept text; a new lesson text
//   brings empty Opcao fields.
// - The random source is reseeded once per start, never per draw; the clock is
//   the one handed in. Both are fixed by tests.
// - No lesson text can make the engine fail or hang: markers it cannot use are
//   left as written (their characters reach the grid as pupil cells), and an
//   operator or partial-result marker without an index stops it with the
//   lesson author's message, keeping what it has written so far.
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/lesson/estr_peca.h"

namespace tavelo::player::grade {

// A value the engine wrote and the item that shows it (0: none).
struct Parte {
  qint32 valor = 0;
  qint16 peca = 0;
};

// Place parts and partial results: units, tens, hundreds, thousands.
enum Casa : int { Unidade = 0, Dezena = 1, Centena = 2, Milhar = 3 };

// One written operation, by the index its markers carry.
struct Operacao {
  qint32 Num1 = 0;
  qint16 PecaNum1 = 0;  // an operand is set when its item is
  qint32 Num2 = 0;
  qint16 PecaNum2 = 0;
  QString Operador;  // "+", "-", "/", "*" or ""
  qint16 PecaOperador = 0;
  qint32 Resultado = 0;
  qint16 PecaResultado = 0;
  std::array<Parte, 4> D1{}, D2{}, RE{};  // place parts of operand 1 and 2, partial results
};

// Where the engine's numbers come from.
class Sorteio {
 public:
  virtual ~Sorteio() = default;
  virtual void Randomize() = 0;
  // A value in [0, 1).
  virtual double Rnd() = 0;
};

// Whether an item's text holds a marker the engine acts on ("<HOR>", "<RND>1",
// "<OP+>1", "<RES>1" ...): such an item is filled in by play. Any other "<"
// ("3<5") is a character of the word, which play lays as written.
bool temMarcador(const QString& texto);

class MotorMarcadores {
 public:
  struct Ambiente {
    Sorteio* sorteio = nullptr;
    std::function<QDateTime()> agora;
    // The player's kept time of the last clock marker (invalid: none yet).
    std::function<QDateTime()> horaMarcada;
    std::function<void(const QDateTime&)> setHoraMarcada;
    // The lesson author's error message (text, title).
    std::function<void(const QString&, const QString&)> erro;
    // Lets pending window events run (before each draw, operator and result).
    std::function<void()> deixaEventos;
  };

  // The operation table: record 0 only after each load; grown by the markers' indexes.
  std::vector<Operacao> Operacoes{1};
  // The final position phase has run on the lesson in the player.
  bool PosicoesAcertadas = false;

  // Acerta_Numeros: rewrites the items of pecas for one start.
  void Acerta_Numeros(lesson::PieceTable& pecas, const Ambiente& ambiente);

  // The word of each character after a "!".
  static QString InsereInterrog(const QString& s);
  // The time of a clock marker in given cells ("9:05" as !9!:!0!5).
  static QString textoHora(const QTime& hora);
  // The verb form of a tense marker ("<V12;fui;vou;irei>") for a kept hour.
  static QString CompletaTempoVerb(const QString& marcador, int horaGuardada);
  // The tense word of a comparison marker ("<CHOR12>") for a kept hour.
  static QString Compara_Hora(const QString& marcador, int horaGuardada);

  // Pieces of an item text "word$start$direction".
  static QString palavra(const QString& texto);
  static QString cauda(const QString& texto);
  static int inicio(const QString& texto);
  static QString comInicio(const QString& texto, int novo);
  static int direcao(const QString& texto);

 private:
  // One start's working state.
  struct Corrida;
  friend struct Corrida;
};

}  // namespace tavelo::player::grade
