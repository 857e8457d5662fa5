#include "books/core/rtf_text.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

#include "common/util/ansi.h"

namespace tavelo::books {

namespace {

// Destinations whose whole group is no part of the text.
const QSet<QString>& destinosIgnorados() {
  static const QSet<QString> d = {
      QStringLiteral("fonttbl"),
      QStringLiteral("colortbl"),
      QStringLiteral("stylesheet"),
      QStringLiteral("info"),
      QStringLiteral("pict"),
      QStringLiteral("object"),
      QStringLiteral("header"),
      QStringLiteral("headerl"),
      QStringLiteral("headerr"),
      QStringLiteral("headerf"),
      QStringLiteral("footer"),
      QStringLiteral("footerl"),
      QStringLiteral("footerr"),
      QStringLiteral("footerf"),
      QStringLiteral("footnote"),
      QStringLiteral("listtable"),
      QStringLiteral("listoverridetable"),
      QStringLiteral("revtbl"),
      QStringLiteral("rsidtbl"),
      QStringLiteral("filetbl"),
      QStringLiteral("themedata"),
      QStringLiteral("colorschememapping"),
      QStringLiteral("datastore"),
      QStringLiteral("latentstyles"),
      QStringLiteral("xmlnstbl"),
      QStringLiteral("generator"),
      QStringLiteral("pgdsctbl"),
  };
  return d;
}

// Control words that stand for a character or a break.
const QHash<QString, QString>& palavrasDeTexto() {
  static const QHash<QString, QString> t = {
      {QStringLiteral("par"), QStringLiteral("\r\n")},
      {QStringLiteral("line"), QStringLiteral("\r\n")},
      {QStringLiteral("page"), QStringLiteral("\r\n")},
      {QStringLiteral("sect"), QStringLiteral("\r\n")},
      {QStringLiteral("row"), QStringLiteral("\r\n")},
      {QStringLiteral("tab"), QStringLiteral("\t")},
      {QStringLiteral("cell"), QStringLiteral("\t")},
      {QStringLiteral("emdash"), QString(QChar(0x2014))},
      {QStringLiteral("endash"), QString(QChar(0x2013))},
      {QStringLiteral("bullet"), QString(QChar(0x2022))},
      {QStringLiteral("lquote"), QString(QChar(0x2018))},
      {QStringLiteral("rquote"), QString(QChar(0x2019))},
      {QStringLiteral("ldblquote"), QString(QChar(0x201C))},
      {QStringLiteral("rdblquote"), QString(QChar(0x201D))},
  };
  return t;
}

struct Grupo {
  bool ignora = false;  // the group's text is left out
  int uc = 1;           // fallback characters after a "\u"
};

bool ehLetra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

int valorHex(QChar c) {
  if (ehDigito(c)) return c.unicode() - '0';
  if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
  return -1;
}

class Leitor {
 public:
  // The reader keeps a reference to the text, so that string must outlive it.
  explicit Leitor(const QString& rtf) : r_(rtf) {}

  QString le() {
    // The base state stays at the bottom: an unmatched '}' leaves it in place.
    pilha_.push_back(Grupo());
    while (i_ < r_.size()) {
      const QChar c = r_[i_];
      if (c == u'{') {
        ++i_;
        pendentes_ = 0;
        pilha_.push_back(pilha_.back());
      } else if (c == u'}') {
        ++i_;
        pendentes_ = 0;
        if (pilha_.size() > 1) pilha_.pop_back();
      } else if (c == u'\\') {
        ++i_;
        controle();
      } else if (c == u'\r' || c == u'\n') {
        ++i_;  // line ends of the rich text itself are no text
      } else {
        ++i_;
        escreve(QString(c));
      }
    }
    return saida_;
  }

 private:
  void escreve(const QString& t) {
    // A skipped fallback character counts even inside an ignored group.
    if (pendentes_ > 0) {
      --pendentes_;
      return;
    }
    if (!pilha_.back().ignora) saida_ += t;
  }

  void controle() {
    if (i_ >= r_.size()) return;
    const QChar c = r_[i_];
    if (!ehLetra(c)) {
      ++i_;
      simbolo(c);
      return;
    }
    // A control word is at most 32 letters; any letters past that are read as ordinary text.
    const qsizetype inicio = i_;
    while (i_ < r_.size() && ehLetra(r_[i_]) && i_ - inicio < 32) ++i_;
    const QString palavra = r_.mid(inicio, i_ - inicio);
    bool temParametro = false;
    bool negativo = false;
    long long parametro = 0;
    // A '-' counts as a sign only when a digit follows it.
    if (i_ < r_.size() && r_[i_] == u'-' && i_ + 1 < r_.size() && ehDigito(r_[i_ + 1])) {
      negativo = true;
      ++i_;
    }
    while (i_ < r_.size() && ehDigito(r_[i_])) {
      temParametro = true;
      // Digits beyond any sensible parameter are read but no longer counted.
      if (parametro < 1000000000LL) parametro = parametro * 10 + (r_[i_].unicode() - '0');
      ++i_;
    }
    if (negativo) parametro = -parametro;
    // One space after a control word is its delimiter and is dropped.
    if (i_ < r_.size() && r_[i_] == u' ') ++i_;
    palavraDeControle(palavra, temParametro, parametro);
  }

  void simbolo(QChar c) {
    switch (c.unicode()) {
      case '\\':
      case '{':
      case '}': escreve(QString(c)); break;
      case '~': escreve(QString(QChar(0x00A0))); break;
      case '_': escreve(QStringLiteral("-")); break;
      // "\*" marks the group as an optional destination and leaves its text out.
      case '*': pilha_.back().ignora = true; break;
      case '\'': {
        const int alto = i_ < r_.size() ? valorHex(r_[i_]) : -1;
        const int baixo = alto >= 0 && i_ + 1 < r_.size() ? valorHex(r_[i_ + 1]) : -1;
        if (alto < 0 || baixo < 0) {
          // A cut escape shows nothing, its one digit included.
          if (alto >= 0) ++i_;
          break;
        }
        i_ += 2;
        // The two hex digits give one byte, read as ANSI text: "\'e9" is byte 233.
        escreve(fromAnsi(QByteArray(1, static_cast<char>(alto * 16 + baixo))));
        break;
      }
      case '\r':
      // A backslash before a line end is a paragraph break in the text.
      case '\n': escreve(QStringLiteral("\r\n")); break;
      default: break;  // "\-" (optional hyphen) and unknown symbols show nothing
    }
  }

  void palavraDeControle(const QString& palavra, bool temParametro, long long parametro) {
    // An ignored destination hides the rest of its group, nested groups opened after it included.
    if (destinosIgnorados().contains(palavra)) {
      pilha_.back().ignora = true;
      return;
    }
    if (palavra == QLatin1String("u") && temParametro) {
      long long v = parametro;
      if (v < 0) v += 65536;
      if (v >= 0 && v <= 0xFFFF) escreve(QString(QChar(static_cast<char16_t>(v))));
      pendentes_ = pilha_.back().uc;
      return;
    }
    if (palavra == QLatin1String("uc") && temParametro) {
      pilha_.back().uc = static_cast<int>(std::clamp<long long>(parametro, 0, 16));
      return;
    }
    if (palavra == QLatin1String("bin") && temParametro) {
      // Binary data of a picture or object: that many characters are skipped.
      i_ += static_cast<qsizetype>(std::clamp<long long>(parametro, 0, r_.size() - i_));
      return;
    }
    const auto t = palavrasDeTexto().constFind(palavra);
    // Unknown control words write nothing; their parameter has already been read.
    if (t != palavrasDeTexto().constEnd()) escreve(t.value());
  }

  const QString& r_;
  qsizetype i_ = 0;
  std::vector<Grupo> pilha_;
  int pendentes_ = 0;  // fallback characters still to skip
  QString saida_;
};

}  // namespace

QString plainTextOfRtf(const QString& rtf) {
  if (!rtf.startsWith(QLatin1String("{\\rtf"))) return rtf;
  return Leitor(rtf).le();
}

}  // namespace tavelo::books
