// The lesson text: its reader and its writer, on the format's own cutter.
#include <QStringList>

#include <cmath>

#include "common/lesson/estr_peca.h"
#include "common/lesson/formato_aula.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/fields.h"
#include "common/util/text_routines.h"

namespace tavelo::lesson {

namespace {

// Rows times parts above this are refused: far beyond any lesson, and it keeps
// a damaged header from asking for gigabytes.
constexpr long long kMaxParts = 65536;

// Field k (1-based) of a cut record.
struct Fields {
  // Owns the cut record; the call operator hands the 1-based k to Campo.
  explicit Fields(QStringList cut) : parts(std::move(cut)) {}
  QString operator()(int k) const { return Campo(parts, k); }
  QStringList parts;
};

// A count or index that must be a whole number: empty gives 0 when allowed.
std::optional<int> countOf(const QString& text, bool emptyIsZero) {
  // Only counts allow a blank; indices pass false, so a blank piece index drops its record.
  if (emptyIsZero && text.trimmed().isEmpty()) return 0;
  const auto v = wholeNumber(text);
  if (!v) return std::nullopt;
  // Goes through int16: counts above 32767 are refused, and "2.5" rounds to 2.
  const auto n = toInt16(*v);
  if (!n) return std::nullopt;
  return int(*n);
}

ReadReport rejected(const QString& reason) { return {false, reason, 0}; }

// Parses the whole text into `aula` (a copy of the lesson before the read).
ReadReport readInto(Aula& aula, const QString& text) {
  ReadReport report;
  const SecoesAula s = Corta_TextoAula(text);

  // Without a code section the copy keeps the lesson's earlier code.
  if (s.codigo) {
    const auto value = wholeNumber(QStringView(*s.codigo));
    // A code beyond float's range is refused like a non-numeric one.
    const auto code = value ? toSingle(*value) : std::nullopt;
    if (!code) return rejected(QStringLiteral("lesson code is not a number"));
    aula.CodAula = *code;
  }

  aula.Revisao = s.revisao;

  const LimitesPecas bounds = Corta_Limites(s.limites);
  const auto rows = countOf(bounds.linhas, true);
  const auto cols = countOf(bounds.colunas, true);
  if (!rows || !cols) return rejected(QStringLiteral("piece bounds are not numbers"));
  if (*rows < 0 || *cols < 0) return rejected(QStringLiteral("piece bounds are negative"));
  // "3 0" is refused; "0 0" means no pieces.
  if ((*rows == 0) != (*cols == 0))
    return rejected(QStringLiteral("one piece bound is 0 and the other is not"));
  // Multiplied in long long so 32767 by 32767 cannot overflow; 300 by 300 (90000) is refused.
  if (static_cast<long long>(*rows) * *cols > kMaxParts)
    return rejected(QStringLiteral("piece bounds too large"));

  if (*rows == 0) {
    // Zero bounds give a 21 by 10 table, with parts as PieceTable builds them.
    aula.Pecas = PieceTable(21, 10);
  } else {
    aula.Pecas = PieceTable(*rows, *cols);
    for (const QString& record : Registros(s.pecas, Marca::Peca)) {
      const Fields f(Campos_Peca(record));
      // The indices must be whole numbers, while the codes below need only a leading number.
      const auto i = countOf(f(campo_peca::Peca), false);
      const auto j = countOf(f(campo_peca::SubPeca), false);
      const auto code = toSingle(leadingNumber(f(campo_peca::CodAula)));
      const auto codAnimacao = toInt32(leadingNumber(f(campo_peca::CodAnimacao)));
      const auto codFigura = toInt32(leadingNumber(f(campo_peca::CodFigura)));
      const auto codSom = toInt32(leadingNumber(f(campo_peca::CodSom)));
      const auto valor = toInt16(leadingNumber(f(campo_peca::Valor)));
      // A bad field or an index outside the table drops the record and counts it; the read is
      // still accepted.
      if (!i || !j || !aula.Pecas.contains(*i, *j) || !code || !codAnimacao || !codFigura || !codSom ||
          !valor) {
        ++report.skippedRecords;
        continue;
      }
      // Every accepted record sets the code, so the last one wins over the code section.
      aula.CodAula = *code;
      SubPeca& p = aula.Pecas(*i, *j);
      p.CodAnimacao = *codAnimacao;
      p.CodFigura = *codFigura;
      p.CodSom = *codSom;
      p.Valor = *valor;
      p.Opcao = f(campo_peca::Opcao);
      p.Texto = f(campo_peca::Texto);
      p.Contorno = f(campo_peca::Contorno);
      p.Figura = f(campo_peca::Figura);
      p.Som = f(campo_peca::Som);
      p.Animacao = f(campo_peca::Animacao);
    }
  }

  const auto nModes = countOf(s.contagemModos, true);
  if (!nModes || *nModes < 0) return rejected(QStringLiteral("mode count is not a number"));
  // At least one mode slot, even for a count of 0.
  const int n = std::max(*nModes, 1);
  aula.Modos = OneBasedArray<ModoAula>(n);
  for (const QString& record : Registros(s.modos, Marca::Modo)) {
    const Fields f(Campos_Registro(record));
    const auto k = countOf(f(campo_modo::Indice), false);
    const auto codAtividade = toInt16(leadingNumber(f(campo_modo::CodAtividade)));
    const auto codModo = toInt16(leadingNumber(f(campo_modo::CodModo)));
    const double opcao = leadingNumber(f(campo_modo::Opcao));
    // An index below 1 is refused; one above n is clamped at the next step, so mode 9 of 3
    // overwrites mode 3.
    if (!k || *k < 1 || !codAtividade || !codModo || !std::isfinite(opcao)) {
      ++report.skippedRecords;
      continue;
    }
    ModoAula& m = aula.Modos(std::min(*k, n));
    m.CodAtividade = *codAtividade;
    m.CodModo = *codModo;
    // Any nonzero value sets the flag; the writer writes -1 for set.
    m.ComFigura = leadingNumber(f(campo_modo::ComFigura)) != 0;
    m.ComTexto = leadingNumber(f(campo_modo::ComTexto)) != 0;
    m.ComSom = leadingNumber(f(campo_modo::ComSom)) != 0;
    // The option is stored as the text of its leading number.
    m.Opcao = doubleText(opcao);
  }

  // Options and commands share the slots 1..m; commands fill them first.
  const auto nOptions = countOf(s.contagemOpcoes, true);
  if (!nOptions || *nOptions < 0) return rejected(QStringLiteral("option count is not a number"));
  // At least one slot, even for a count of 0.
  const int m = std::max(*nOptions, 1);
  aula.Opcoes = OneBasedArray<OpcaoAula>(m);
  int slot = 1;
  for (const QString& record : Registros(s.comandos, Marca::Comando)) {
    const Fields f(Campos_Registro(record));
    const auto codComando = toInt32(leadingNumber(f(campo_comando::CodComando)));
    if (!codComando) {
      ++report.skippedRecords;
      continue;
    }
    // Commands beyond m all land in slot m, each overwriting the one before.
    slot = std::min(slot, m);
    OpcaoAula& o = aula.Opcoes(slot);
    o.CodComando = *codComando;
    // Slot 2 with the name "Sair" gives "2-Sair".
    o.NomeComando = QString::number(slot) + u'-' + f(campo_comando::Nome);
    o.Comando = true;
    ++slot;
  }
  for (const QString& record : Registros(s.opcoes, Marca::Opcao)) {
    const Fields f(Campos_Registro(record));
    const auto k = toInt32(leadingNumber(f(campo_opcao::Indice)));
    const auto codFigura = toInt32(leadingNumber(f(campo_opcao::CodFigura)));
    const auto codAulaOpcao = toInt32(leadingNumber(f(campo_opcao::CodAulaOpcao)));
    // The index must name an existing slot and may land on a command's slot. It clears Comando
    // there but leaves CodComando and NomeComando as the command set them.
    if (!k || !aula.Opcoes.contains(*k) || !codFigura || !codAulaOpcao) {
      ++report.skippedRecords;
      continue;
    }
    OpcaoAula& o = aula.Opcoes(*k);
    o.CodFigura = *codFigura;
    o.CodAulaOpcao = *codAulaOpcao;
    o.Texto = f(campo_opcao::Texto);
    o.NomeAula = f(campo_opcao::NomeAula);
    o.Figura = f(campo_opcao::Figura);
    o.Comando = false;
  }
  return report;
}

// Set is written as "-1", unset as "0".
QString flag(bool set) { return set ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

QString Pega_Campo(const QString& texto, int n, const QString& sep, int qtde) {
  // An n below 1 becomes 1, and a negative qtde becomes 0, which means the rest of the text.
  n = std::max(n, 1);
  qtde = std::max(qtde, 0);
  if (sep.isEmpty()) {
    // With an empty separator, n and qtde count characters: ("abcdef", 2, "", 3) gives "bcd".
    if (n > texto.size()) return QString();
    return qtde == 0 ? texto.mid(n - 1) : texto.mid(n - 1, qtde);
  }
  // Each search goes on from one character after the previous hit.
  const QList<qsizetype> hits = overlappingHits(texto, sep);
  // Field n needs n - 1 separators before it; asking beyond that gives empty text.
  if (n - 1 > hits.size()) return QString();
  // For "a,b,c" with ",", the hits are 1 and 3, so field 2 starts at 2.
  const qsizetype from = n == 1 ? 0 : hits[n - 2] + sep.size();
  if (qtde == 0) return texto.mid(from);
  const QList<qsizetype> ends = overlappingHits(texto, sep, from);
  // Fewer separators than qtde gives the rest; for "a,b,c", field 2 with qtde 1 ends at hit 3 and
  // gives "b".
  if (qtde > ends.size()) return texto.mid(from);
  return texto.mid(from, ends[qtde - 1] - from);
}

ReadReport Aula::Le_TextoAula(QString& texto) {
  // Read into a copy so that a rejected text leaves the lesson as it was.
  Aula read = *this;
  ReadReport report = readInto(read, texto);
  // What follows "<VAA>" (after the code, when there is one) goes back to the caller.
  const QString& codTag = Marca_Texto(Marca::CodAula);
  const QString& modesTag = Marca_Texto(Marca::Modos);
  const qsizetype codePos = texto.indexOf(codTag);
  // Searching after the code tag makes the "<VAA>" found the one that follows the code.
  const QString rest = codePos < 0 ? texto : texto.mid(codePos + codTag.size());
  const qsizetype modesPos = rest.indexOf(modesTag);
  // The caller's text is replaced even when the read is rejected; with no "<VAA>" it becomes
  // empty.
  texto = modesPos < 0 ? QString() : rest.mid(modesPos + modesTag.size());
  // Only these five members take the read values; the lesson's other members are untouched.
  if (report.accepted) {
    Pecas = std::move(read.Pecas);
    Modos = std::move(read.Modos);
    Opcoes = std::move(read.Opcoes);
    CodAula = read.CodAula;
    Revisao = std::move(read.Revisao);
  }
  // No events are let through here: the callers set up, reset or show the
  // lesson right after the read, and a message handled in between could put
  // another lesson in its place or find this one half read.
  return report;
}

QString Aula::Monta_TextoAula() const {
  // An undimensioned table is written with 0 by 0 bounds.
  const int rows = Pecas.isDimensioned() ? Pecas.ubound(1) : 0;
  const int cols = Pecas.isDimensioned() ? Pecas.ubound(2) : 0;
  // The code is formatted once and repeated in every piece and mode record.
  const QString code = singleText(CodAula);
  QString out;
  // Only a size estimate; the text grows past it if needed.
  out.reserve(64 + qsizetype(rows) * cols * 128);
  out += Cabeca_Limites(rows, cols) + u' ';
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) {
      const SubPeca& p = Pecas(i, j);
      // Each of the thirteen fields is closed by the part tag, and the reader takes them back by
      // position.
      for (const QString& field :
           {code, QString::number(i), QString::number(j), QString::number(p.CodAnimacao),
            QString::number(p.CodFigura), QString::number(p.CodSom), QString::number(p.Valor), p.Opcao,
            p.Texto, p.Contorno, p.Figura, p.Som, p.Animacao}) {
        out += field;
        out += Marca_Texto(Marca::SubPeca);
      }
      // The Nova flag follows the fields, and the piece tag closes the record.
      out += flag(p.Nova);
      out += Marca_Texto(Marca::Peca);
    }
  }

  // The revision section is written only when nonempty.
  if (!Revisao.isEmpty()) out += Marca_Texto(Marca::VetPeca) + Revisao;

  const int nModes = Modos.isDimensioned() ? Modos.ubound() : 0;
  out += Marca_Texto(Marca::Modos) + Cabeca_Contagem(nModes) + u' ';
  for (int k = 1; k <= nModes; ++k) {
    const ModoAula& m = Modos(k);
    out += QStringList{code,
                       QString::number(k),
                       QString::number(m.CodAtividade),
                       QString::number(m.CodModo),
                       flag(m.ComFigura),
                       flag(m.ComTexto),
                       flag(m.ComSom),
                       m.Opcao}
               .join(Separador_Campos());
    out += Marca_Texto(Marca::Modo);
  }

  const int nOptions = Opcoes.isDimensioned() ? Opcoes.ubound() : 0;
  // The count includes command slots, though commands are not written, so the reader sizes the
  // array by it.
  out += Marca_Texto(Marca::Opcoes) + Cabeca_Contagem(nOptions);
  for (int k = 1; k <= nOptions; ++k) {
    const OpcaoAula& o = Opcoes(k);
    if (o.Comando) continue;
    out += QStringList{code,
                       QString::number(o.CodComando),
                       QString::number(k),
                       o.NomeComando,
                       QString::number(o.CodFigura),
                       QString::number(o.CodAulaOpcao),
                       o.Texto,
                       o.NomeAula,
                       o.Figura,
                       flag(o.Comando)}
               .join(Separador_Campos());
    out += Marca_Texto(Marca::Opcao);
  }
  return out;
}

}  // namespace tavelo::lesson
