#pragma once
// The pocket calculator of the calculator form without its widgets: the
// display, the tape and the chart of the last calculation, worked by the
// keypad's buttons and by the keys of the keyboard. It computes exactly and
// judges nothing: a result goes on exact into the next calculation, and only
// the display rounds it, to its decimals and its width.
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "calc/core/numeros.h"

namespace tavelo::calc {

// Combines two numbers with one operator: "+", "-", "x" or "*", "/"; any
// other operator gives 0. A product with 0 is 0 and a division by 0 is 0;
// none for a result beyond MaxBitsCalculados (an overflow).
std::optional<Numero> Resultado(const Numero& a, const Numero& b, const QString& op);

// Resultado with an overflow counted 0, as the cell formulas count it.
Numero Calcula(const Numero& a, const Numero& b, const QString& op);

// What a released key does on the calculator form.
enum class TeclaAcao { Nenhuma, Digito, Operador, Igual, Ponto, Limpa, Apaga };
struct Tecla {
  TeclaAcao acao = TeclaAcao::Nenhuma;
  int valor = 0;  // the digit, or the operator 1 "+", 2 "-", 3 "x", 4 "/"
};

// What the display and the tape show for a division by zero, and for a
// result the display cannot hold (its whole part wider than LarguraDoVisor).
inline const QString MsgDivisaoPorZero = QStringLiteral("Divisão por zero");
inline const QString MsgExcedeVisor = QStringLiteral("Excede o visor");

// The key map, by the character a key produces: digits, "+", "-", "*", "/",
// "=" and Enter, "," and ".", Esc and Backspace (keyQt is the Qt key code,
// for the keys that produce no printable character).
Tecla teclaDe(QChar produced, int keyQt);

class Teclado {
 public:
  // The chart's three bars; empty when the chart was cleared.
  using Barras = std::optional<std::array<double, 3>>;

  // Digit and point keys are ignored while the exercise grid has the focus.
  bool Em_Grade = false;
  // The next operator key first writes an empty line and the display to the tape.
  bool Visor_Limpo = false;

  // The operands are numbers like any other, 0 included: whether there is a
  // first operand is kept apart from its value.
  Numero Operando1 = 0;
  bool TemOperando1 = false;
  Numero Operando2 = 0;
  int Operacao_Pendente = 0;  // 1 "+", 2 "-", 3 "x", 4 "/"
  int Operador_Marcado = 0;   // operator just pressed, 5 after "=", 0 once typing

  const QString& visor() const { return visor_; }
  // The display shows a message (a division by zero, a result too wide)
  // instead of a number.
  bool emErro() const { return erro_; }
  const QStringList& fita() const { return fita_; }
  // The selected line of the tape (its last line after every write); -1 when none.
  int fitaSelecionada() const { return selecionada_; }
  const Barras& barras() const { return barras_; }

  void Bt_Number(int digito);
  void Bt_Ponto();
  void Bt_Operador(int k);
  void Bt_Igual();
  void Bt_Limpa();
  void Bt_ApagaLista();
  void Backspace();
  // A released key (ignored in authoring by the caller).
  void tecla(const Tecla& t);

  void Marca_Operador();
  void Acerta_Marcadores();
  void Apaga_Marcadores() { barras_.reset(); }

  // A lesson set-up: the keypad as a calculator just started has it (empty
  // display, tape and chart, no calculation), the display counted as cleared.
  void novaAula();

  bool operator==(const Teclado&) const = default;

 private:
  // The display's number: the exact value of a result shown there, else the
  // text typed; none for an empty display or one that holds no number.
  std::optional<Numero> operandoDoVisor() const;
  void poeVisor(const QString& texto, std::optional<Numero> exato = std::nullopt);
  // Forgets the operands and the pending operation.
  void novoCalculo();
  // A calculation with no result to show: the tape keeps what was asked,
  // the display says why.
  void semResultado(const QString& motivo, int casas);
  void escreveFita(const QString& linha);

  QString visor_;
  std::optional<Numero> exatoDoVisor_;  // the result the display shows rounded
  bool erro_ = false;
  QStringList fita_;
  int selecionada_ = -1;
  Barras barras_;
};

}  // namespace tavelo::calc
