// The lesson text: its field cutter, its reader and its writer.
#include <QCoreApplication>
#include <QStringList>
#include <QStringMatcher>

#include <cmath>

#include "common/lesson/estr_peca.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/fields.h"
#include "common/util/text_routines.h"

namespace tavelo::lesson {

namespace {

// A tag of the lesson text with its own matcher: lesson texts run to a few
// hundred thousand characters, and the matcher's skip table finds tags faster.
struct Tag {
  explicit Tag(const QString& t) : text(t), matcher(t) {}
  qsizetype in(const QString& where, qsizetype from = 0) const { return matcher.indexIn(where, from); }
  QString text;
  QStringMatcher matcher;
};

const Tag kCodAula(QStringLiteral("<CODAULA>"));
const Tag kVetPeca(QStringLiteral("<VETPECA>"));
const Tag kSubPeca(QStringLiteral("<SPÇ>"));
const Tag kPeca(QStringLiteral("<PÇ>"));
const Tag kModos(QStringLiteral("<VAA>"));
const Tag kModo(QStringLiteral("<MD>"));
const Tag kOpcoes(QStringLiteral("<VOA>"));
const Tag kOpcao(QStringLiteral("<OP>"));
const Tag kComandos(QStringLiteral("<VCM>"));
const Tag kComando(QStringLiteral("<CM>"));
const Tag kTab(QStringLiteral("\t"));

// Rows times parts above this are refused: far beyond any lesson, and it keeps
// a damaged header from asking for gigabytes.
constexpr long long kMaxParts = 65536;

QString before(const QString& text, const Tag& tag) {
  const qsizetype p = tag.in(text);
  return p < 0 ? text : text.left(p);
}

QString after(const QString& text, const Tag& tag) {
  const qsizetype p = tag.in(text);
  return p < 0 ? QString() : text.mid(p + tag.text.size());
}

QStringList split(const QString& text, const Tag& tag) {
  QStringList parts;
  qsizetype from = 0;
  for (qsizetype p = tag.in(text); p >= 0; p = tag.in(text, from)) {
    parts.append(text.mid(from, p - from));
    from = p + tag.text.size();
  }
  parts.append(text.mid(from));
  return parts;
}

// A record of nothing but blanks (the writer puts one after each count) is empty.
bool isEmptyRecord(const QString& record) { return record.trimmed().isEmpty(); }

// The records of a list: split at the tag, empty ones dropped.
QStringList records(const QString& text, const Tag& tag) {
  QStringList list = split(text, tag);
  list.removeIf(isEmptyRecord);
  return list;
}

// Field k (1-based) of a record. The separators used here cannot overlap
// themselves, so this equals Pega_Campo(record, k, sep, 1).
struct Fields {
  Fields(const QString& record, const Tag& sep) : parts(split(record, sep)) {}
  QString operator()(int k) const { return k <= parts.size() ? parts.at(k - 1) : QString(); }
  QStringList parts;
};

// A "(count)" header: the text between the first "(" and the first ")" of the
// section; an empty one counts 0.
struct Header {
  QString count;
  QString rest;  // what follows the ")", empty without one
};

Header header(const QString& section) {
  const qsizetype close = section.indexOf(u')');
  const QString head = close < 0 ? section : section.left(close);
  const qsizetype open = head.indexOf(u'(');
  return {open < 0 ? QString() : head.mid(open + 1), close < 0 ? QString() : section.mid(close + 1)};
}

// A count or index that must be a whole number: empty gives 0 when allowed.
std::optional<int> countOf(const QString& text, bool emptyIsZero) {
  if (emptyIsZero && text.trimmed().isEmpty()) return 0;
  const auto v = wholeNumber(text);
  if (!v) return std::nullopt;
  const auto n = toInt16(*v);
  if (!n) return std::nullopt;
  return int(*n);
}

void yieldToEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

ReadReport rejected(const QString& reason) { return {false, reason, 0}; }

// Parses the whole text into `aula` (a copy of the lesson before the read).
ReadReport readInto(Aula& aula, QString& text) {
  ReadReport report;

  const qsizetype codePos = kCodAula.in(text);
  if (codePos >= 0) {
    const auto value = wholeNumber(QStringView(text).left(codePos));
    const auto code = value ? toSingle(*value) : std::nullopt;
    if (!code) return rejected(QStringLiteral("lesson code is not a number"));
    aula.CodAula = *code;
    text = text.mid(codePos + kCodAula.text.size());
  }

  // Bounds and pieces come from the text before "<VETPECA>".
  const QString work = before(text, kVetPeca);
  const Header bounds = header(work);
  const qsizetype comma = bounds.count.indexOf(u',');
  const auto rows = countOf(comma < 0 ? bounds.count : bounds.count.left(comma), true);
  const auto cols = countOf(comma < 0 ? QString() : bounds.count.mid(comma + 1), true);
  if (!rows || !cols) return rejected(QStringLiteral("piece bounds are not numbers"));
  if (*rows < 0 || *cols < 0) return rejected(QStringLiteral("piece bounds are negative"));
  if ((*rows == 0) != (*cols == 0)) return rejected(QStringLiteral("one piece bound is 0 and the other is not"));
  if (static_cast<long long>(*rows) * *cols > kMaxParts) return rejected(QStringLiteral("piece bounds too large"));

  if (*rows == 0) {
    aula.Pecas = PieceTable(21, 10);
  } else {
    aula.Pecas = PieceTable(*rows, *cols);
    for (const QString& record : split(before(bounds.rest, kModos), kPeca)) {
      yieldToEvents();
      if (isEmptyRecord(record)) continue;
      const Fields f(record, kSubPeca);
      const auto i = countOf(f(2), false);
      const auto j = countOf(f(3), false);
      const auto code = toSingle(leadingNumber(f(1)));
      const auto codAnimacao = toInt32(leadingNumber(f(4)));
      const auto codFigura = toInt32(leadingNumber(f(5)));
      const auto codSom = toInt32(leadingNumber(f(6)));
      const auto valor = toInt16(leadingNumber(f(7)));
      if (!i || !j || !aula.Pecas.contains(*i, *j) || !code || !codAnimacao || !codFigura || !codSom || !valor) {
        ++report.skippedRecords;
        continue;
      }
      aula.CodAula = *code;
      SubPeca& p = aula.Pecas(*i, *j);
      p.CodAnimacao = *codAnimacao;
      p.CodFigura = *codFigura;
      p.CodSom = *codSom;
      p.Valor = *valor;
      p.Opcao = f(8);
      p.Texto = f(9);
      p.Contorno = f(10);
      p.Figura = f(11);
      p.Som = f(12);
      p.Animacao = f(13);
    }
  }

  // Modes: from the text after "<VAA>" up to "<VOA>".
  text = after(text, kModos);
  const Header modes = header(before(text, kOpcoes));
  const auto nModes = countOf(modes.count, true);
  if (!nModes || *nModes < 0) return rejected(QStringLiteral("mode count is not a number"));
  const int n = std::max(*nModes, 1);
  aula.Modos = OneBasedArray<ModoAula>(n);
  for (const QString& record : records(modes.rest, kModo)) {
    const Fields f(record, kTab);
    const auto k = countOf(f(2), false);
    const auto codAtividade = toInt16(leadingNumber(f(3)));
    const auto codModo = toInt16(leadingNumber(f(4)));
    const double opcao = leadingNumber(f(8));
    if (!k || *k < 1 || !codAtividade || !codModo || !std::isfinite(opcao)) {
      ++report.skippedRecords;
      continue;
    }
    ModoAula& m = aula.Modos(std::min(*k, n));
    m.CodAtividade = *codAtividade;
    m.CodModo = *codModo;
    m.ComFigura = leadingNumber(f(5)) != 0;
    m.ComTexto = leadingNumber(f(6)) != 0;
    m.ComSom = leadingNumber(f(7)) != 0;
    m.Opcao = doubleText(opcao);
  }

  // Options and commands share the slots 1..m; commands fill them first.
  const Header options = header(before(after(text, kOpcoes), kComandos));
  const auto nOptions = countOf(options.count, true);
  if (!nOptions || *nOptions < 0) return rejected(QStringLiteral("option count is not a number"));
  const int m = std::max(*nOptions, 1);
  aula.Opcoes = OneBasedArray<OpcaoAula>(m);
  int slot = 1;
  for (const QString& record : records(after(text, kComandos), kComando)) {
    const Fields f(record, kTab);
    const auto codComando = toInt32(leadingNumber(f(3)));
    if (!codComando) {
      ++report.skippedRecords;
      continue;
    }
    slot = std::min(slot, m);
    OpcaoAula& o = aula.Opcoes(slot);
    o.CodComando = *codComando;
    o.NomeComando = QString::number(slot) + u'-' + f(2);
    o.Comando = true;
    ++slot;
  }
  for (const QString& record : records(options.rest, kOpcao)) {
    const Fields f(record, kTab);
    const auto k = toInt32(leadingNumber(f(3)));
    const auto codFigura = toInt32(leadingNumber(f(5)));
    const auto codAulaOpcao = toInt32(leadingNumber(f(6)));
    if (!k || !aula.Opcoes.contains(*k) || !codFigura || !codAulaOpcao) {
      ++report.skippedRecords;
      continue;
    }
    OpcaoAula& o = aula.Opcoes(*k);
    o.CodFigura = *codFigura;
    o.CodAulaOpcao = *codAulaOpcao;
    o.Texto = f(7);
    o.NomeAula = f(8);
    o.Figura = f(9);
    o.Comando = false;
  }
  return report;
}

QString flag(bool set) { return set ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

QString Pega_Campo(const QString& texto, int n, const QString& sep, int qtde) {
  n = std::max(n, 1);
  qtde = std::max(qtde, 0);
  if (sep.isEmpty()) {
    if (n > texto.size()) return QString();
    return qtde == 0 ? texto.mid(n - 1) : texto.mid(n - 1, qtde);
  }
  // Each search goes on from one character after the previous hit.
  const QList<qsizetype> hits = overlappingHits(texto, sep);
  if (n - 1 > hits.size()) return QString();
  const qsizetype from = n == 1 ? 0 : hits[n - 2] + sep.size();
  if (qtde == 0) return texto.mid(from);
  const QList<qsizetype> ends = overlappingHits(texto, sep, from);
  if (qtde > ends.size()) return texto.mid(from);
  return texto.mid(from, ends[qtde - 1] - from);
}

ReadReport Aula::Le_TextoAula(QString& texto) {
  // Read into a copy so that a rejected text leaves the lesson as it was.
  Aula read = *this;
  QString text = texto;
  ReadReport report = readInto(read, text);
  texto = after(kCodAula.in(texto) >= 0 ? after(texto, kCodAula) : texto, kModos);
  if (!report.accepted) return report;
  Pecas = std::move(read.Pecas);
  Modos = std::move(read.Modos);
  Opcoes = std::move(read.Opcoes);
  CodAula = read.CodAula;
  return report;
}

QString Aula::Monta_TextoAula() const {
  const int rows = Pecas.isDimensioned() ? Pecas.ubound(1) : 0;
  const int cols = Pecas.isDimensioned() ? Pecas.ubound(2) : 0;
  const QString code = singleText(CodAula);
  QString out;
  out.reserve(64 + qsizetype(rows) * cols * 128);
  out += u'(' + QString::number(rows) + u',' + QString::number(cols) + QStringLiteral(") ");
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) {
      const SubPeca& p = Pecas(i, j);
      for (const QString& field :
           {code, QString::number(i), QString::number(j), QString::number(p.CodAnimacao), QString::number(p.CodFigura),
            QString::number(p.CodSom), QString::number(p.Valor), p.Opcao, p.Texto, p.Contorno, p.Figura, p.Som,
            p.Animacao}) {
        out += field;
        out += kSubPeca.text;
      }
      out += flag(p.Nova);
      out += kPeca.text;
    }
  }

  const int nModes = Modos.isDimensioned() ? Modos.ubound() : 0;
  out += kModos.text + u'(' + QString::number(nModes) + QStringLiteral(") ");
  for (int k = 1; k <= nModes; ++k) {
    const ModoAula& m = Modos(k);
    out += QStringList{code, QString::number(k), QString::number(m.CodAtividade), QString::number(m.CodModo),
                       flag(m.ComFigura), flag(m.ComTexto), flag(m.ComSom), m.Opcao}
               .join(u'\t');
    out += kModo.text;
  }

  const int nOptions = Opcoes.isDimensioned() ? Opcoes.ubound() : 0;
  out += kOpcoes.text + u'(' + QString::number(nOptions) + u')';
  for (int k = 1; k <= nOptions; ++k) {
    const OpcaoAula& o = Opcoes(k);
    if (o.Comando) continue;
    out += QStringList{code, QString::number(o.CodComando), QString::number(k), o.NomeComando,
                       QString::number(o.CodFigura), QString::number(o.CodAulaOpcao), o.Texto, o.NomeAula, o.Figura,
                       flag(o.Comando)}
               .join(u'\t');
    out += kOpcao.text;
  }
  return out;
}

}  // namespace tavelo::lesson
