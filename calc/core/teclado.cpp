#include "calc/core/teclado.h"

#include <algorithm>

#include "calc/core/numeros.h"

namespace tavelo::calc {

std::optional<Numero> Resultado(const Numero& a, const Numero& b, const QString& op) {
  Numero r = 0;
  if (op == QLatin1String("+"))
    r = a + b;
  else if (op == QLatin1String("-"))
    r = a - b;
  else if (op == QLatin1String("x") || op == QLatin1String("*"))
    r = a * b;
  else if (op == QLatin1String("/") && a != 0 && b != 0)
    r = a / b;
  if (!dentroDoAlcance(r)) return std::nullopt;
  return r;
}

Numero Calcula(const Numero& a, const Numero& b, const QString& op) {
  return Resultado(a, b, op).value_or(Numero(0));
}

Tecla teclaDe(QChar c, int keyQt) {
  if (c >= u'0' && c <= u'9') return {TeclaAcao::Digito, c.unicode() - u'0'};
  switch (c.unicode()) {
    case u'+': return {TeclaAcao::Operador, 1};
    case u'-': return {TeclaAcao::Operador, 2};
    case u'*': return {TeclaAcao::Operador, 3};
    case u'/': return {TeclaAcao::Operador, 4};
    case u'=': return {TeclaAcao::Igual, 0};
    case u',':
    case u'.': return {TeclaAcao::Ponto, 0};
    default: break;
  }
  switch (keyQt) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return {TeclaAcao::Igual, 0};
    case Qt::Key_Escape: return {TeclaAcao::Limpa, 0};
    case Qt::Key_Backspace: return {TeclaAcao::Apaga, 0};
    default: return {};
  }
}

std::optional<Numero> Teclado::operandoDoVisor() const {
  if (visor_.isEmpty() || erro_) return std::nullopt;
  if (exatoDoVisor_) return exatoDoVisor_;
  return numeroDaCelula(visor_);
}

void Teclado::poeVisor(const QString& texto, std::optional<Numero> exato) {
  visor_ = texto;
  exatoDoVisor_ = std::move(exato);
}

void Teclado::escreveFita(const QString& linha) {
  fita_.append(linha);
  selecionada_ = int(fita_.size()) - 1;
}

void Teclado::Marca_Operador() {
  if (Operador_Marcado == 5 || erro_) {
    // A number typed after "=" starts a new calculation: a pupil who types
    // 9 after 12 + 7 = 19 means 9, not 19 + 9.
    novoCalculo();
    poeVisor(QString());
    erro_ = false;
    Visor_Limpo = true;
  } else if (Operador_Marcado > 0) {
    if (!TemOperando1) {
      Operando1 = operandoDoVisor().value_or(Numero(0));
      TemOperando1 = true;
    } else {
      Operando2 = operandoDoVisor().value_or(Numero(0));
    }
    poeVisor(QString());
    static const char* const sinais[] = {"+", "-", "x", "/"};
    if (Operador_Marcado <= 4) fita_.append(QString::fromLatin1(sinais[Operador_Marcado - 1]));
    selecionada_ = int(fita_.size()) - 1;
  }
  Operador_Marcado = 0;
}

void Teclado::Bt_Number(int digito) {
  Marca_Operador();
  if (Em_Grade) return;
  poeVisor(visor_ + QString::number(digito));
}

void Teclado::Bt_Ponto() {
  if (Em_Grade) return;
  Marca_Operador();
  if (visor_.isEmpty())
    poeVisor(QStringLiteral("0,"));
  else if (!visor_.contains(u','))
    poeVisor(visor_ + u',');
}

void Teclado::Bt_Operador(int k) {
  if (k < 1 || k > 4) return;
  // After a division by zero there is no number to go on from.
  if (erro_) return;
  if (Visor_Limpo) {
    fita_.append(QString());
    escreveFita(visor_);
    Visor_Limpo = false;
  }
  Bt_Igual();
  if (erro_) return;
  Operador_Marcado = k;
  Operacao_Pendente = k;
}

void Teclado::Bt_Igual() {
  if (erro_) return;
  const qsizetype virgula = visor_.indexOf(u',');
  const int casas = virgula < 0 ? 0 : int(visor_.size() - virgula - 1);
  // A first operand typed before the operator, and a number on the display:
  // 0 is a number like any other.
  const std::optional<Numero> segundo = operandoDoVisor();
  if (!TemOperando1 || !segundo) return;
  Operando2 = *segundo;
  if (Operacao_Pendente >= 1 && Operacao_Pendente <= 4) {
    if (Operacao_Pendente == 4 && Operando2 == 0) {
      semResultado(MsgDivisaoPorZero, casas);
      return;
    }
    static const char* const sinais[] = {"+", "-", "x", "/"};
    const std::optional<Numero> r =
        Resultado(Operando1, Operando2, QLatin1String(sinais[Operacao_Pendente - 1]));
    // A result the display cannot hold is said, never dropped: the next
    // operator must not go on from a number the pupil never saw.
    const std::optional<QString> texto = r ? textoNoVisor(*r) : std::nullopt;
    if (!texto) {
      semResultado(MsgExcedeVisor, casas);
      return;
    }
    poeVisor(*texto, r);
  }
  Acerta_Marcadores();
  fita_.append(Formata_Valor(Operando2, casas));
  fita_.append(QStringLiteral("="));
  escreveFita(visor_);
  Operando1 = 0;
  TemOperando1 = false;
  Operando2 = 0;
  Operador_Marcado = 5;
}

void Teclado::semResultado(const QString& motivo, int casas) {
  // The next digit starts a new calculation.
  fita_.append(Formata_Valor(Operando2, casas));
  fita_.append(QStringLiteral("="));
  escreveFita(motivo);
  novoCalculo();
  Apaga_Marcadores();
  poeVisor(motivo);
  erro_ = true;
}

void Teclado::novoCalculo() {
  Operando1 = 0;
  TemOperando1 = false;
  Operando2 = 0;
  Operacao_Pendente = 0;
  Operador_Marcado = 0;
}

void Teclado::Bt_Limpa() {
  // C/C abandons the calculation too: its operands and operation would
  // otherwise come back in the next one.
  novoCalculo();
  Visor_Limpo = true;
  Apaga_Marcadores();
  poeVisor(QString());
  erro_ = false;
}

void Teclado::Bt_ApagaLista() {
  fita_.clear();
  selecionada_ = -1;
}

void Teclado::Backspace() {
  if (erro_) {
    poeVisor(QString());
    erro_ = false;
    Visor_Limpo = true;
  } else if (!visor_.isEmpty()) {
    poeVisor(visor_.left(visor_.size() - 1));
  } else {
    Visor_Limpo = true;
  }
}

void Teclado::tecla(const Tecla& t) {
  switch (t.acao) {
    case TeclaAcao::Digito:
      if (!Em_Grade) Bt_Number(t.valor);
      break;
    case TeclaAcao::Operador: Bt_Operador(t.valor); break;
    case TeclaAcao::Igual: Bt_Igual(); break;
    case TeclaAcao::Ponto: Bt_Ponto(); break;
    case TeclaAcao::Limpa: Bt_Limpa(); break;
    case TeclaAcao::Apaga: Backspace(); break;
    case TeclaAcao::Nenhuma: break;
  }
}

void Teclado::Acerta_Marcadores() {
  if ((Operacao_Pendente == 2 || Operacao_Pendente == 4) && !(Operando1 > Operando2)) return;
  barras_ = std::array<double, 3>{aproximado(Operando1), aproximado(Operando2),
                                  aproximado(operandoDoVisor().value_or(Numero(0)))};
}

void Teclado::novaAula() {
  // A calculation left half typed belongs to the lesson it was typed in: the
  // next lesson's first sum must not finish it.
  *this = Teclado{};
  Visor_Limpo = true;
}

}  // namespace tavelo::calc
