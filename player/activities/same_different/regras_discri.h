#pragma once
// The same/different activity's rules, apart from its form: the operator's
// five commands (which stimuli they present and which answer they expect),
// their keys, and the judging of the pupil's "same" or "different".
#include <QString>
#include <QVector>

namespace tavelo::player {

class RegrasDiscri {
 public:
  // The expected answer: none, same, different.
  enum Esperada : int { Nenhuma = 0, Igual = 1, Diferente = 2 };

  struct Comando {
    QVector<int> estimulos;  // stimulus numbers (1 or 2) presented in order
    Esperada esperada = Nenhuma;
  };
  // Command codes 1 "1 1", 2 "1 2", 3 "2 2", 4 "+ : 1" and 5 "- : 2"; any other
  // code presents nothing and leaves the expectation alone (valido false).
  static Comando comando(int codigo, bool* valido = nullptr);

  // The command of a key code of the operator's keys: "1"/Delete 1, "2"/End 2,
  // "3"/Page Down 3, "+"/keypad "+" 4, "-"/Insert/keypad "-" 5; 0 for others.
  static int comandoDaTecla(int codigoTecla);

  enum class Julgamento { Nada, Certa, Errada };
  // The pupil's answer (igual: the "same" button) against the expectation.
  static Julgamento julga(int esperada, bool igual);

  // The list entry of a stimulus pair.
  static QString entrada(const QString& texto1, const QString& texto2) {
    return texto1 + QStringLiteral(" - ") + texto2;
  }
};

}  // namespace tavelo::player
