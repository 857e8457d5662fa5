#pragma once
// The pocket calculator of the calculator form without its widgets: the
// display, the tape and the chart of the last calculation, worked by the
// keypad's buttons and by the keys of the keyboard. It computes in single
// precision and judges nothing.
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tavelo::calc {

// Combines two numbers with one operator: "+", "-", "x" or "*", "/"; any
// other operator gives 0. A product with 0 is 0 and a division by 0 is 0.
// A result beyond a single's range is 0.
float Calcula(float a, float b, const QString& op);

// What a released key does on the calculator form.
enum class TeclaAcao { Nenhuma, Digito, Operador, Igual, Ponto, Limpa, Apaga };
struct Tecla {
  TeclaAcao acao = TeclaAcao::Nenhuma;
  int valor = 0;  // the digit, or the operator 1 "+", 2 "-", 3 "x", 4 "/"
};

// What the display and the tape show for a division by zero.
inline const QString MsgDivisaoPorZero = QStringLiteral("Divisão por zero");

// The key map, by the character a key produces: digits, "+", "-", "*", "/",
// "=" and Enter, "," and ".", Esc and Backspace (keyQt is the Qt key code,
// for the keys that produce no printable character).
Tecla teclaDe(QChar produced, int keyQt);

class Teclado {
 public:
  // The chart's three bars; empty when the chart was cleared.
  using Barras = std::optional<std::array<float, 3>>;

  // Digit and point keys are ignored while the exercise grid has the focus.
  bool Em_Grade = false;
  // The next operator key first writes an empty line and the display to the tape.
  bool Visor_Limpo = false;

  // The operands are numbers like any other, 0 included: whether there is a
  // first operand is kept apart from its value.
  float Operando1 = 0;
  bool TemOperando1 = false;
  float Operando2 = 0;
  int Operacao_Pendente = 0;  // 1 "+", 2 "-", 3 "x", 4 "/"
  int Operador_Marcado = 0;   // operator just pressed, 5 after "=", 0 once typing

  const QString& visor() const { return visor_; }
  // The display shows the division-by-zero message instead of a number.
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

  // A lesson set-up: the display, the tape and the chart are emptied, the
  // display counts as cleared, and a calculation left half typed is dropped.
  void novaAula();

 private:
  float visorComoNumero() const;
  // The display's number; none for an empty display or a number a single
  // cannot hold (it counts as no operand).
  std::optional<float> operandoDoVisor() const;
  // Forgets the operands and the pending operation.
  void novoCalculo();
  void divisaoPorZero(int casas);
  void escreveFita(const QString& linha);

  QString visor_;
  bool erro_ = false;
  QStringList fita_;
  int selecionada_ = -1;
  Barras barras_;
};

}  // namespace tavelo::calc
