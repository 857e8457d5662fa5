/*
 * Reads and writes exact rational numbers (Numero, built on GMP) as the calculator's decimal-comma
 * texts. Every output goes through escalaArredondada, which scales the magnitude by a power of ten
 * and rounds halves away from zero; comVirgula then places the comma and comSinal adds the sign.
 * Input texts first turn a comma into the decimal point (pontoDecimal). numeroInicial then parses
 * them digit by digit, builds the value exactly and refuses texts past the digit and exponent
 * limits.
 */
#include "calc/core/numeros.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavelo::calc {
namespace {

mpz_class potenciaDeDez(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return p;
}

// |valor| x 10^casas rounded to a whole number, halves away from zero.
mpz_class escalaArredondada(const Numero& valor, int casas) {
  const Numero escalado = abs(valor) * Numero(potenciaDeDez(static_cast<unsigned long>(casas)));
  // floor((2N + D) / 2D) equals floor(N/D + 1/2): 2,345 at 2 places scales to 469/2, giving
  // floor(940/4) = 235.
  mpz_class n = escalado.get_num() * 2 + escalado.get_den();
  mpz_class d = escalado.get_den() * 2;
  mpz_fdiv_q(n.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  return n;
}

// The digits of a non-negative whole number scaled by 10^casas, with a comma
// before its last casas digits.
QString comVirgula(const mpz_class& escalado, int casas) {
  QString digitos = QString::fromStdString(escalado.get_str());
  if (casas <= 0) return digitos;
  // Too few digits get leading zeros: 5 at 2 places becomes "005" and then "0,05".
  if (digitos.size() <= casas) digitos = digitos.rightJustified(casas + 1, u'0');
  return digitos.left(digitos.size() - casas) + u',' + digitos.right(casas);
}

QString comSinal(const Numero& valor, const mpz_class& escalado, const QString& corpo) {
  // A value that rounds to zero shows no sign: -0,001 at 2 places gives "0,00".
  return sgn(valor) < 0 && escalado != 0 ? QLatin1Char('-') + corpo : corpo;
}

}  // namespace

std::optional<int> casasExatas(const Numero& valor) {
  mpz_class d = valor.get_den();
  int doises = 0, cincos = 0;
  while (mpz_divisible_ui_p(d.get_mpz_t(), 2)) {
    d /= 2;
    ++doises;
  }
  while (mpz_divisible_ui_p(d.get_mpz_t(), 5)) {
    d /= 5;
    ++cincos;
  }
  // Only a denominator of the form 2^a·5^b ends as a decimal, after max(a, b) places: 3/8 needs 3
  // (0,375) and 1/3 has none.
  if (d != 1) return std::nullopt;
  return std::max(doises, cincos);
}

namespace {

QString semZerosFinais(QString t) {
  if (!t.contains(u',')) return t;
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u',')) t.chop(1);
  return t;
}

bool ehBranco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The leading number of a text in the number reading's own rules (blanks
// skipped wherever they stand, a sign, digits, a point and digits, an
// exponent "e", "E", "d" or "D"); none when it has no digit or is too long.
std::optional<Numero> numeroInicial(const QString& texto) {
  qsizetype i = 0;
  const qsizetype n = texto.size();
  auto atual = [&]() -> QChar {
    while (i < n && ehBranco(texto[i])) ++i;
    return i < n ? texto[i] : QChar();
  };
  auto sinal = [&]() {
    const QChar c = atual();
    if (c == u'-' || c == u'+') {
      ++i;
      return c == u'-';
    }
    return false;
  };
  auto digitos = [&](std::string& em) {
    bool algum = false;
    for (QChar c = atual(); c >= u'0' && c <= u'9'; c = atual()) {
      em += char(c.unicode());
      algum = true;
      ++i;
    }
    return algum;
  };
  const bool negativo = sinal();
  std::string inteiros, decimais;
  bool tem = digitos(inteiros);
  if (atual() == u'.') {
    ++i;
    tem = digitos(decimais) || tem;
  }
  if (!tem) return std::nullopt;
  long expoente = 0;
  const QChar e = atual();
  if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
    ++i;
    const bool expNegativo = sinal();
    std::string exp;
    if (digitos(exp)) {
      // Leading zeros of the exponent are dropped before its length check, so "e0005" passes as 5.
      // An exponent letter with no digits leaves the exponent at 0.
      exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size()));
      if (exp.size() > 3) return std::nullopt;
      expoente = exp.empty() ? 0 : std::stol(exp);
      if (expNegativo) expoente = -expoente;
    }
  }
  std::string todos = inteiros + decimais;
  todos.erase(0, std::min(todos.find_first_not_of('0'), todos.size()));
  if (todos.size() > std::size_t(MaxDigitosLidos) || decimais.size() > std::size_t(MaxDigitosLidos) ||
      expoente > MaxExpoenteLido || expoente < -MaxExpoenteLido)
    return std::nullopt;
  Numero v(todos.empty() ? mpz_class(0) : mpz_class(todos));
  const long escala = expoente - long(decimais.size());
  if (escala > 0) v *= Numero(potenciaDeDez(static_cast<unsigned long>(escala)));
  if (escala < 0) v /= Numero(potenciaDeDez(static_cast<unsigned long>(-escala)));
  v.canonicalize();
  return negativo ? Numero(-v) : v;
}

// The comma makes the text's "." thousands marks, and itself the decimal point.
QString pontoDecimal(QString t) {
  if (t.contains(u',')) {
    t.remove(u'.');
    // "1.234,5" becomes "1234.5"; a text without a comma keeps its point as the decimal point.
    t.replace(t.indexOf(u','), 1, u'.');
  }
  return t;
}

}  // namespace

QString textoNumero(const Numero& valor) {
  const std::optional<int> finitas = casasExatas(valor);
  const int casas = finitas ? *finitas : CasasDeDizima;
  const mpz_class escalado = escalaArredondada(valor, casas);
  return comSinal(valor, escalado, semZerosFinais(comVirgula(escalado, casas)));
}

QString textoFixo(const Numero& valor, int casas) {
  casas = std::max(casas, 0);
  const mpz_class escalado = escalaArredondada(valor, casas);
  return comSinal(valor, escalado, comVirgula(escalado, casas));
}

Numero arredondado(const Numero& valor, int casas) {
  casas = std::max(casas, 0);
  Numero r(escalaArredondada(valor, casas));
  r /= Numero(potenciaDeDez(static_cast<unsigned long>(casas)));
  return sgn(valor) < 0 ? Numero(-r) : r;
}

QString textoMoeda(const Numero& valor) {
  const mpz_class escalado = escalaArredondada(valor, 2);
  const QString t = comVirgula(escalado, 2);
  const QString inteiros = t.left(t.size() - 3);
  QString agrupado;
  for (qsizetype k = 0; k < inteiros.size(); ++k) {
    // A point goes before each digit that has a multiple of three digits after it: 1234567,89
    // groups as 1.234.567,89.
    if (k > 0 && (inteiros.size() - k) % 3 == 0) agrupado += u'.';
    agrupado += inteiros[k];
  }
  return comSinal(valor, escalado, agrupado + t.right(3));
}

QString Formata_Valor(const Numero& valor, int casas) {
  if (casas > 0) return textoFixo(valor, casas);
  // A fraction with no places asked for is shown to one place with its trailing zero dropped: 2,25
  // gives "2,3" and 2,04 gives "2".
  if (!ehInteiro(valor)) return semZerosFinais(textoFixo(valor, 1));
  return textoNumero(valor);
}

std::optional<int> casasNoVisor(const Numero& valor) {
  // The exact places are kept only when the full fixed text fits the display. Otherwise fewer
  // places are tried, from the width minus 2 down to 0, measuring the text without its trailing
  // zeros.
  if (const std::optional<int> exatas = casasExatas(valor); exatas && *exatas < LarguraDoVisor)
    if (textoFixo(valor, *exatas).size() <= LarguraDoVisor) return exatas;
  for (int casas = LarguraDoVisor - 2; casas >= 0; --casas)
    if (semZerosFinais(textoFixo(valor, casas)).size() <= LarguraDoVisor) return casas;
  return std::nullopt;
}

std::optional<QString> textoNoVisor(const Numero& valor) {
  const std::optional<int> casas = casasNoVisor(valor);
  if (!casas) return std::nullopt;
  return semZerosFinais(textoFixo(valor, *casas));
}

QString virgulaDecimal(const QString& resposta) {
  static const QRegularExpression milhares(QStringLiteral("^\\s*-?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*\\s*$"));
  // A text already in thousands form is kept. Any other text turns every point into a comma, so
  // "3.5" becomes "3,5".
  if (milhares.match(resposta).hasMatch()) return resposta;
  return QString(resposta).replace(u'.', u',');
}

Numero leNumero(const QString& texto) { return numeroInicial(pontoDecimal(texto)).value_or(Numero(0)); }

std::optional<Numero> numeroDaCelula(const QString& texto) {
  const QString t = texto.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  bool digitos = false;
  // Only a sign, digits, points and commas may stand before the exponent letter. An exponent needs
  // at least one digit, so "1E" is refused.
  for (; i < t.size() && t[i] != u'E' && t[i] != u'e'; ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9')
      digitos = true;
    else if (c != u'.' && c != u',')
      return std::nullopt;
  }
  // An exponent, as older versions of the calculator wrote large and small results ("1E+30").
  if (i < t.size()) {
    ++i;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i == t.size()) return std::nullopt;
    for (; i < t.size(); ++i)
      if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
  }
  // At least one digit and at most one comma are required.
  if (!digitos || t.count(u',') > 1) return std::nullopt;
  return numeroInicial(pontoDecimal(t));
}

Numero parteInteira(const Numero& valor) {
  mpz_class q;
  // mpz_fdiv_q rounds toward minus infinity, so -2,5 gives -3.
  mpz_fdiv_q(q.get_mpz_t(), valor.get_num_mpz_t(), valor.get_den_mpz_t());
  return Numero(q);
}

bool ehInteiro(const Numero& valor) { return valor.get_den() == 1; }

bool dentroDoAlcance(const Numero& valor) {
  return mpz_sizeinbase(valor.get_num_mpz_t(), 2) <= MaxBitsCalculados &&
         mpz_sizeinbase(valor.get_den_mpz_t(), 2) <= MaxBitsCalculados;
}

}  // namespace tavelo::calc
