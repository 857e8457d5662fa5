#pragma once
// Arithmetic as a pupil does it on paper, kept apart from the calculator's
// own numbers: a value is a fraction of two 128-bit whole numbers, read from
// and written as decimal text by hand. Every operation reports an overflow
// instead of wrapping, so a case too large for the oracle is dropped, never
// judged wrongly.
#include <QString>

#include <optional>
#include <string>

namespace tavelo::calc::test {

using Int = __int128;

class Fracao {
 public:
  Fracao() = default;
  explicit Fracao(Int inteiro) : num_(inteiro) {}

  // "1.234,5", "-0,25", "7": digits, "." thousands marks before a comma, one comma.
  static std::optional<Fracao> le(const QString& texto) {
    QString t = texto.trimmed();
    if (t.contains(u',')) t.remove(u'.');
    bool negativo = false;
    if (t.startsWith(u'-')) {
      negativo = true;
      t.remove(0, 1);
    }
    Int num = 0, den = 1;
    bool virgula = false, digito = false;
    for (QChar c : t) {
      if (c == u',' && !virgula) {
        virgula = true;
        continue;
      }
      if (c < u'0' || c > u'9') return std::nullopt;
      digito = true;
      if (__builtin_mul_overflow(num, Int(10), &num) ||
          __builtin_add_overflow(num, Int(c.unicode() - u'0'), &num))
        return std::nullopt;
      if (virgula && __builtin_mul_overflow(den, Int(10), &den)) return std::nullopt;
    }
    if (!digito) return std::nullopt;
    return Fracao::de(negativo ? -num : num, den);
  }

  std::optional<Fracao> mais(const Fracao& b) const { return soma(b, false); }
  std::optional<Fracao> menos(const Fracao& b) const { return soma(b, true); }
  std::optional<Fracao> vezes(const Fracao& b) const { return produto(num_, den_, b.num_, b.den_); }
  // None for a division by zero or an overflow.
  std::optional<Fracao> dividido(const Fracao& b) const {
    if (b.num_ == 0) return std::nullopt;
    return b.num_ < 0 ? produto(num_, den_, -b.den_, -b.num_) : produto(num_, den_, b.den_, b.num_);
  }

  bool zero() const { return num_ == 0; }
  bool inteira() const { return den_ == 1; }
  bool operator==(const Fracao&) const = default;

  // The whole part taken downward.
  Int piso() const {
    Int q = num_ / den_;
    if (num_ % den_ != 0 && num_ < 0) --q;
    return q;
  }

  // The decimals after which the digits end; -1 when they never do.
  int casasFinitas() const {
    Int d = den_;
    int dois = 0, cinco = 0;
    while (d % 2 == 0) d /= 2, ++dois;
    while (d % 5 == 0) d /= 5, ++cinco;
    return d == 1 ? std::max(dois, cinco) : -1;
  }

  // Rounded at `casas` decimals, halves away from zero, all of them written:
  // the decimals by long division, as on paper, so that any number of them
  // can be written.
  std::optional<QString> fixo(int casas, bool milhares = false) const {
    Int d;
    if (__builtin_mul_overflow(den_, Int(10), &d)) return std::nullopt;
    const Int a = num_ < 0 ? -num_ : num_;
    std::string inteiros = texto(a / den_);
    std::string decimais;
    Int resto = a % den_;
    for (int k = 0; k < casas; ++k) {
      resto *= 10;
      decimais += char('0' + int(resto / den_));
      resto %= den_;
    }
    // Half or more of the last decimal left over rounds away from zero.
    if (resto >= den_ - resto) {
      int k = int(decimais.size()) - 1;
      for (; k >= 0 && decimais[std::size_t(k)] == '9'; --k) decimais[std::size_t(k)] = '0';
      if (k >= 0) {
        ++decimais[std::size_t(k)];
      } else {
        int j = int(inteiros.size()) - 1;
        for (; j >= 0 && inteiros[std::size_t(j)] == '9'; --j) inteiros[std::size_t(j)] = '0';
        if (j >= 0)
          ++inteiros[std::size_t(j)];
        else
          inteiros.insert(inteiros.begin(), '1');
      }
    }
    const bool zero = inteiros.find_first_not_of('0') == std::string::npos &&
                      decimais.find_first_not_of('0') == std::string::npos;
    if (milhares)
      for (int k = int(inteiros.size()) - 3; k > 0; k -= 3) inteiros.insert(std::size_t(k), ".");
    std::string t = inteiros;
    if (casas > 0) t += "," + decimais;
    if (num_ < 0 && !zero) t = "-" + t;
    return QString::fromStdString(t);
  }

  // As a pupil writes it: every decimal when they end, without trailing
  // zeros; rounded at `dizima` decimals when they never end.
  std::optional<QString> escrita(int dizima) const {
    const int c = casasFinitas();
    std::optional<QString> t = fixo(c >= 0 ? c : dizima);
    if (!t || !t->contains(u',')) return t;
    while (t->endsWith(u'0')) t->chop(1);
    if (t->endsWith(u',')) t->chop(1);
    return t;
  }

 private:
  static std::string texto(Int v) {
    if (v == 0) return "0";
    std::string s;
    for (; v > 0; v /= 10) s.insert(s.begin(), char('0' + int(v % 10)));
    return s;
  }
  static Int mdc(Int a, Int b) {
    if (a < 0) a = -a;
    while (b != 0) {
      const Int r = a % b;
      a = b;
      b = r;
    }
    return a;
  }
  static Fracao de(Int n, Int d) {
    if (d < 0) n = -n, d = -d;
    const Int g = mdc(n, d);
    Fracao f;
    f.num_ = g > 1 ? n / g : n;
    f.den_ = g > 1 ? d / g : d;
    return f;
  }
  // Over the least common denominator.
  std::optional<Fracao> soma(const Fracao& b, bool subtrai) const {
    const Int g = mdc(den_, b.den_);
    Int x, y, d;
    if (__builtin_mul_overflow(num_, b.den_ / g, &x) || __builtin_mul_overflow(b.num_, den_ / g, &y) ||
        __builtin_mul_overflow(den_ / g, b.den_, &d))
      return std::nullopt;
    Int n;
    if (subtrai ? __builtin_sub_overflow(x, y, &n) : __builtin_add_overflow(x, y, &n)) return std::nullopt;
    return de(n, d);
  }
  // (n1 / d1) x (n2 / d2), d1 and d2 above 0, each numerator first reduced
  // against the other's denominator.
  static std::optional<Fracao> produto(Int n1, Int d1, Int n2, Int d2) {
    const Int g1 = mdc(n1, d2), g2 = mdc(n2, d1);
    if (g1 > 1) n1 /= g1, d2 /= g1;
    if (g2 > 1) n2 /= g2, d1 /= g2;
    Int n, d;
    if (__builtin_mul_overflow(n1, n2, &n) || __builtin_mul_overflow(d1, d2, &d)) return std::nullopt;
    return de(n, d);
  }

  Int num_ = 0;
  Int den_ = 1;
};

}  // namespace tavelo::calc::test
