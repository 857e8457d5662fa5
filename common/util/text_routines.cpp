/*
 * Implements the delimited-text, number and file routines on two helpers: limitado cuts a text to
 * kMaxTexto before a search, and inicioCampo finds where field n begins, which Campo_Texto and
 * Campo_Pos cut from. Counting goes through overlappingHits, so Indice_Campo, Edita_Lista and
 * Limpa_Comentarios share Conta_Separadores' rule. File routines map paths through nativePath and
 * decode bytes through fromTextFile or fromTextFilePart.
 */
#include "common/util/text_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

#include "common/util/ansi.h"
#include "common/util/fields.h"
#include "common/util/paths.h"

namespace tavelo {
namespace {

// Positions are 16-bit in the suite's texts: searches see this much of a text.
QString limitado(const QString& texto) { return texto.size() > kMaxTexto ? texto.left(kMaxTexto) : texto; }

// Index (0-based) where field n (n >= 1) starts, or -1 when the text has fewer fields.
qsizetype inicioCampo(const QString& t, int n, const QString& sep) {
  // Each pass skips one separator: field 3 of "a;b;c" starts at index 4, after the second ";". An
  // empty separator gives no second field.
  qsizetype pos = 0;
  for (int i = 1; i < n; ++i) {
    if (sep.isEmpty()) return -1;
    const qsizetype idx = t.indexOf(sep, pos);
    if (idx < 0) return -1;
    pos = idx + sep.size();
  }
  return pos;
}

// Carriage returns and other whitespace are not skipped, so they end a number.
bool ehBranco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

}  // namespace

double leadingNumber(const QString& texto) {
  // Blanks, tabs and line feeds are skipped wherever they stand, as stored
  // texts expect of a number ("1 2" reads 12).
  int i = 0;
  const int size = int(texto.size());
  auto atual = [&]() -> QChar {
    while (i < size && ehBranco(texto[i])) ++i;
    return i < size ? texto[i] : QChar();
  };
  auto sinal = [&](QString& into) {
    const QChar c = atual();
    if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
      into += c;
      ++i;
    }
  };
  auto digitos = [&](QString& into) {
    bool algum = false;
    // Only ASCII digits are taken; isDigit alone also accepts digits of other scripts.
    for (QChar c = atual(); c.isDigit() && c.unicode() < 128; c = atual()) {
      into += c;
      algum = true;
      ++i;
    }
    return algum;
  };
  QString n;
  sinal(n);
  bool temDigitos = digitos(n);
  // ".5" and "5." both read, since digits on either side of the point suffice; a lone "." gives 0.
  if (atual() == QLatin1Char('.')) {
    n += QLatin1Char('.');
    ++i;
    temDigitos = digitos(n) || temDigitos;
  }
  if (!temDigitos) return 0;
  const QChar e = atual();
  // "d" marks an exponent like "e"; without digits after it the letter and sign are dropped, so
  // "3e" reads 3.
  if (e == QLatin1Char('e') || e == QLatin1Char('E') || e == QLatin1Char('d') || e == QLatin1Char('D')) {
    ++i;
    QString expoente = QStringLiteral("e");
    sinal(expoente);
    if (digitos(expoente)) n += expoente;
  }
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0;
}

QString Apara(const QString& texto) {
  qsizetype a = 0;
  qsizetype b = texto.size();
  while (a < b && texto[a] == QLatin1Char(' ')) ++a;
  while (b > a && texto[b - 1] == QLatin1Char(' ')) --b;
  return texto.mid(a, b - a);
}

QString Escolhe_Texto(bool condicao, const QString& a, const QString& b) { return condicao ? a : b; }

QString Campo_Texto(const QString& texto, int n, const QString& separador) {
  if (n < 1) return QString();
  const QString t = limitado(texto);
  const qsizetype inicio = inicioCampo(t, n, separador);
  if (inicio < 0) return QString();
  // With an empty separator only field 1 exists, running to the end.
  const qsizetype fim = separador.isEmpty() ? -1 : t.indexOf(separador, inicio);
  return Apara(fim < 0 ? t.mid(inicio) : t.mid(inicio, fim - inicio));
}

QString Campo_Pos(const QString& texto, int n, const QString& separador, int m) {
  if (n < 1) return QString();
  const QString t = limitado(texto);
  const qsizetype inicio = inicioCampo(t, n, separador);
  if (inicio < 0) return QString();
  if (m < 1 || separador.isEmpty()) return Apara(t.mid(inicio));
  qsizetype pos = inicio;
  // Each pass crosses one separator; the m-th ends the span. "a;b;c;d" with n 2, m 2: separators
  // at 3 and 5 give "b;c".
  for (int i = 1; i <= m; ++i) {
    const qsizetype idx = t.indexOf(separador, pos);
    if (idx < 0) return Apara(t.mid(inicio));
    if (i == m) return Apara(t.mid(inicio, idx - inicio));
    pos = idx + separador.size();
  }
  return Apara(t.mid(inicio));
}

int Conta_Separadores(const QString& texto, const QString& separador) {
  return static_cast<int>(overlappingHits(limitado(texto), separador).size());
}

int Indice_Campo(const QString& procura, const QString& lista, const QString& separador) {
  const QString t = limitado(lista);
  const qsizetype k = t.indexOf(procura, 0, Qt::CaseInsensitive);
  if (k < 0) return 0;
  // The prefix includes the match's first character, so a separator starting there counts: ";b" in
  // "a;b" gives 2.
  return Conta_Separadores(t.left(k + 1), separador) + 1;
}

int Posicao_Ultima(const QString& texto, const QString& procura) {
  const QString t = limitado(texto);
  if (procura.isEmpty()) return int(t.size()) + 1;
  return int(t.lastIndexOf(procura)) + 1;
}

QString Nome_Arquivo(const QString& caminho) {
  const QString t = limitado(caminho);
  qsizetype idx = t.lastIndexOf(QLatin1Char('\\'));
  // A colon counts only when there is no backslash; "/" is not a separator here.
  if (idx < 0) idx = t.lastIndexOf(QLatin1Char(':'));
  return idx < 0 ? t : t.mid(idx + 1);
}

QString Substitui(const QString& texto, const QString& procura, const QString& novo) {
  if (procura.isEmpty()) return texto;
  QString out;
  qsizetype pos = 0;
  qsizetype idx = texto.indexOf(procura);
  // Occurrences starting past the 16-bit limit are out of reach: kept as they are.
  while (idx >= 0 && idx < kMaxTexto) {
    out += QStringView(texto).mid(pos, idx - pos);
    out += novo;
    // The search resumes past the replaced text: "aaa" with "aa" replaced by "b" gives "ba".
    pos = idx + procura.size();
    idx = texto.indexOf(procura, pos);
  }
  out += QStringView(texto).mid(pos);
  return out;
}

QString Valor_Chave(const QString& texto, const QString& chave, const QString& sepChave,
                    const QString& sepItem, int comparacao) {
  const QString t = limitado(texto);
  const Qt::CaseSensitivity cs = comparacao == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const qsizetype idx = t.indexOf(chave + sepChave, 0, cs);
  if (idx < 0) return QString();
  // The key separator is one character in every use.
  return Campo_Texto(t.mid(idx + chave.size() + 1), 1, sepItem);
}

QString Edita_Lista(const QString& lista, int n, QString& item, const QString& separador) {
  const QString t = limitado(lista);
  // l reaches n when n lies past the last field, which pads with empty fields: "a;b", n 4, item
  // "x" gives "a;b;;x".
  const int f = Conta_Separadores(t, separador) + 1;
  const int l = std::max(f, n);
  const bool elimina = item == QLatin1String("_ELIM") || item == QLatin1String("_elim");
  const bool insere = item == QLatin1String("_INS") || item == QLatin1String("_ins");
  QStringList campos;
  for (int k = 1; k <= l; ++k) {
    if (k == n) {
      // The skipped field loses its separator too, since the join puts separators only between
      // kept fields.
      if (elimina) continue;
      if (insere) {
        // An insertion puts "#" before the old field n, which is kept.
        item = QStringLiteral("#");
        campos.append(item);
        campos.append(Campo_Texto(t, k, separador));
        continue;
      }
      campos.append(item);
    } else {
      campos.append(Campo_Texto(t, k, separador));
    }
  }
  return campos.join(separador);
}

QString Edita_Lista(const QString& lista, int n, const QString& item, const QString& separador) {
  // Works on a copy, so the "#" an insertion writes back is discarded.
  QString copia = item;
  return Edita_Lista(lista, n, copia, separador);
}

QString Antes_Ultimo(const QString& texto, const QString& parte) {
  if (parte.isEmpty()) return texto;
  const QString t = limitado(texto);
  const qsizetype p = parte.size();
  // i starts at the last place the part can begin and steps back by its length while it repeats:
  // "ab;;;" with ";" tests 5, 4, 3, then 2 fails, giving left(3) = "ab;".
  qsizetype i = t.size() - p + 1;  // 1-based
  while (i >= 2 && QStringView(t).mid(i - 1, p) == parte) i = std::max<qsizetype>(i - p, 1);
  // The loop never tests position 1, so a text made of the part alone, like ";;", is checked here
  // and keeps one copy.
  if (i == 1 && t.startsWith(parte)) i = 0;
  if (i < 0) i = 0;
  return t.left(i + 1);
}

double Valor_Decimal(const QString& texto) {
  QString t = texto;
  const qsizetype virgula = t.indexOf(QLatin1Char(','));
  const qsizetype ponto = t.indexOf(QLatin1Char('.'));
  // A lone comma is the decimal mark; with both, the first one is the thousands mark: "1.234,5"
  // drops the dot and reads 1234.5. Dots alone go to leadingNumber unchanged.
  if (virgula >= 0 && ponto < 0) {
    t[virgula] = QLatin1Char('.');
  } else if (virgula >= 0 && ponto >= 0) {
    if (virgula < ponto) {
      t.remove(QLatin1Char(','));
    } else {
      t.remove(QLatin1Char('.'));
      t[t.indexOf(QLatin1Char(','))] = QLatin1Char('.');
    }
  }
  return leadingNumber(t);
}

QString Formata_Numero(double valor, int largura, int decimais) {
  // The suite shows numbers with the decimal comma whatever the machine's locale.
  QString s = QString::number(valor, 'f', std::max(decimais, 0));
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  // The sign goes when every other character is a zero or the comma: -0.001 with 2 decimals gives
  // "-0,00", then "0,00".
  if (s.startsWith(QLatin1Char('-')) &&
      s.count(QLatin1Char('0')) + s.count(QLatin1Char(',')) == s.size() - 1) {
    s.remove(0, 1);  // a value rounded to zero shows no sign
  }
  if (largura < 1) return s;
  if (s.size() > largura) return QString(largura, QLatin1Char('#'));
  return s.rightJustified(largura, QLatin1Char(' '));
}

QString Tira_Comentario(const QString& linha) {
  const QString t = limitado(linha);
  const qsizetype idx = t.indexOf(QLatin1String("//"));
  return Apara(idx < 0 ? t : t.left(idx));
}

QString Limpa_Comentarios(const QString& texto, const QString& separador) {
  const QString t = limitado(texto);
  const int f = Conta_Separadores(t, separador) + 1;
  QString out;
  for (int i = 1; i <= f; ++i) {
    const QString campo = Tira_Comentario(Campo_Texto(t, i, separador));
    // A kept field gets the separator unless it is the text's last, so "a;//x" gives "a;" with the
    // trailing separator.
    if (campo.isEmpty()) continue;
    out += campo;
    if (i != f) out += separador;
  }
  return out;
}

bool Existe_Arquivo(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QString nativo = nativePath(caminho);
  const QFileInfo info(nativo);
  // Wildcards match only in the last part, by listing its folder, hidden and system entries
  // included.
  if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'))) {
    const QDir pasta = info.dir();
    const QStringList achados = pasta.entryList(
        {info.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return !achados.isEmpty();
  }
  // A refused check is an answer here (permissions do not come and go like a
  // share that is still answering), so nothing waits on the caller's thread.
  struct stat st;
  return ::stat(QFile::encodeName(nativo).constData(), &st) == 0;
}

bool Cria_Arquivo(const QString& caminho) {
  // An existing folder also answers true here, as Existe_Arquivo accepts folders.
  if (Existe_Arquivo(caminho)) return true;
  if (caminho.isEmpty()) return false;
  {
    QFile f(nativePath(caminho));
    if (f.open(QIODevice::WriteOnly)) return true;
  }
  // Only one missing folder level is made: the part before the last separator.
  qsizetype corte = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  QString pasta;
  // A separator at index 0 leaves no folder name, so a drive colon is tried: "C:x" makes "C:".
  // With neither, creation fails.
  if (corte > 0) {
    pasta = caminho.left(corte);
  } else {
    corte = caminho.lastIndexOf(QLatin1Char(':'));
    if (corte < 0) return false;
    pasta = caminho.left(corte + 1);
  }
  const QString pastaNativa = nativePath(pasta);
  // An existing folder means the first open failed for another reason, so the file cannot be made.
  if (QFileInfo(pastaNativa).isDir() || !QDir().mkdir(pastaNativa)) return false;
  QFile f(nativePath(caminho));
  return f.open(QIODevice::WriteOnly);
}

namespace {

// The bytes of at most kMaxArquivo characters of any encoding (and a mark),
// cut after the last whole UTF-8 character when the file goes on: a cut one
// would make a UTF-8 file read as Windows-1252.
QByteArray inicioDoArquivo(QFile& f) {
  // Four UTF-8 bytes per character plus a three-byte mark bound what kMaxArquivo characters can
  // need.
  constexpr qint64 limite = qint64(kMaxArquivo) * 4 + 4;
  QByteArray bytes = f.read(limite);
  if (f.size() <= bytes.size()) return bytes;
  qsizetype fimInteiro = bytes.size();
  // Steps back over up to three trailing continuation bytes (10xxxxxx), then their lead byte
  // (11xxxxxx), so the kept bytes end before the last multi-byte sequence.
  while (fimInteiro > 0 && (static_cast<unsigned char>(bytes[fimInteiro - 1]) & 0xC0) == 0x80 &&
         bytes.size() - fimInteiro < 3)
    --fimInteiro;
  if (fimInteiro > 0 && static_cast<unsigned char>(bytes[fimInteiro - 1]) >= 0xC0) --fimInteiro;
  bytes.truncate(fimInteiro);
  return bytes;
}

}  // namespace

QString Le_Arquivo(const QString& caminho, int linha, int registro, bool* fim) {
  if (caminho.isEmpty()) return QString();
  QFile f(nativePath(caminho));
  if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return QString();
  const qint64 tamanho = f.size();
  // Every mode reads the file by the suite's one rule (fromTextFile): a byte
  // order mark is followed and dropped, valid UTF-8 is UTF-8, else Windows-1252.
  if (registro == 0) {
    if (linha == 0) return fromTextFile(inicioDoArquivo(f)).left(kMaxArquivo);
    if (linha < 0) {
      if (fim) *fim = tamanho == 0;
      return QString();
    }
    const QString tudo = fromTextFile(f.readAll());
    qsizetype pos = 0;
    for (int n = 1;; ++n) {
      if (pos >= tudo.size()) {
        if (fim) *fim = true;
        return QString();
      }
      qsizetype fimLinha = pos;
      while (fimLinha < tudo.size() && tudo[fimLinha] != u'\r' && tudo[fimLinha] != u'\n') ++fimLinha;
      qsizetype proxima = fimLinha;
      if (proxima < tudo.size() && tudo[proxima] == u'\r') ++proxima;
      if (proxima < tudo.size() && tudo[proxima] == u'\n' && (proxima == fimLinha || tudo[fimLinha] == u'\r'))
        ++proxima;
      if (n == linha) {
        // A file ending with a line break reports the end on its last line, since nothing follows
        // that break.
        if (fim) *fim = proxima >= tudo.size();
        return tudo.mid(pos, fimLinha - pos);
      }
      pos = proxima;
    }
  }
  if (linha < 1) return QString();
  const QByteArray tudo = f.readAll();
  const qint64 inicio = qint64(linha - 1) * registro;
  qsizetype marca = 0;
  QString dados = fromTextFilePart(tudo, inicio, registro, &marca);
  // marca, set by fromTextFilePart, is added to the record's end so the test compares against the
  // file's full size.
  if (fim) *fim = marca + inicio + registro >= tamanho;
  const qsizetype nul = dados.indexOf(QChar(0));
  if (nul >= 0) dados.truncate(nul);
  return dados;
}

}  // namespace tavelo
