/*
 * Implements UtilTexto's text, field, key=value, file and program calls. Field counting and lookup
 * go through campos (splitFields), and the key=value calls cut lines through cortaLinhas and read
 * each line through conteudo, so CR LF and LF-only lines are treated alike. File calls map the
 * suite's paths with nativePath, read through fromTextFile and write through toAnsi, replacing a
 * whole file through QSaveFile. utilTexto() hands out the single instance.
 */
#include "common/util/util_texto.h"

#include "common/util/fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>

#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "common/util/ordem_nomes.h"
#include "common/util/paths.h"
#include "common/util/region.h"
#include "common/util/text_routines.h"

namespace tavelo {
namespace {

// Splits at every separator, left to right, without overlaps.
QStringList campos(const QString& texto, const QString& separador) { return splitFields(texto, separador); }

// Lines of a key=value text. A CR LF separator also accepts LF-only lines
// (the trailing CR stays with the line's ending, not its content).
struct Linhas {
  QStringList linhas;
  QString separador;
  bool crlf = false;
};

Linhas cortaLinhas(const QString& texto, const QString& sepLinha) {
  Linhas l;
  // With "\r\n" the lines are cut at "\n" only: "a=1\r\nb=2\nc=3" gives "a=1\r", "b=2" and "c=3",
  // and conteudo later drops the "\r" of the first.
  l.crlf = sepLinha == QLatin1String("\r\n");
  l.separador = l.crlf ? QStringLiteral("\n") : sepLinha;
  l.linhas = campos(texto, l.separador);
  return l;
}

QString conteudo(const Linhas& l, const QString& linha) {
  // The CR is dropped only in CR LF mode; with any other separator a trailing CR stays part of the
  // line's content.
  return l.crlf && linha.endsWith(QLatin1Char('\r')) ? linha.chopped(1) : linha;
}

}  // namespace

QString UtilTexto::Antes(const QString& texto, const QString& separador, int flag) const {
  const qsizetype idx = separador.isEmpty() ? -1 : texto.indexOf(separador);
  if (idx >= 0) return texto.left(idx);
  return flag == -1 ? QString() : texto;
}

QString UtilTexto::Depois(const QString& texto, const QString& separador) const {
  const qsizetype idx = separador.isEmpty() ? -1 : texto.indexOf(separador);
  return idx < 0 ? QString() : texto.mid(idx + separador.size());
}

int UtilTexto::ContaSeparador(const QString& texto, const QString& separador, int flag) const {
  // Separators are counted as fields minus one, so "a;;b" with ";" gives three fields ("a", "",
  // "b") and two separators.
  const int n = separador.isEmpty() ? 0 : int(campos(texto, separador).size()) - 1;
  return flag == 1 ? n + 1 : n;
}

QString UtilTexto::PegaCampos(const QString& texto, int n, const QString& separador, int quantos) const {
  const QStringList c = campos(texto, separador);
  if (n < 1 || n > c.size()) return QString();
  // mid clamps at the end, so "a;b;c" with n 2 and quantos 5 gives "b;c", joined again with the
  // same separator.
  return c.mid(n - 1, std::max(quantos, 1)).join(separador);
}

QString UtilTexto::PosicaoCampo(const QString& lista, const QString& separador, const QString& item, int modo,
                                int inicio, int comparacao) const {
  const Qt::CaseSensitivity cs = comparacao == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const QStringList c = campos(lista, separador);
  // A start beyond the last field skips the loop and gives "0"; a start below 1 counts from the
  // first field.
  for (int i = std::max(inicio, 1); i <= c.size(); ++i) {
    const QString& campo = c[i - 1];
    // With a modo other than 2 an empty item matches the first field tried, since every text
    // starts with the empty text.
    const bool igual = modo == 2 ? campo.compare(item, cs) == 0 : campo.startsWith(item, cs);
    if (igual) return QString::number(i);
  }
  return QStringLiteral("0");
}

QString UtilTexto::PastaDoArquivo(const QString& caminho) const {
  const qsizetype idx =
      std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return idx < 0 ? QString() : caminho.left(idx + 1);
}

QString UtilTexto::NomeDoArquivo(const QString& caminho) const {
  const qsizetype idx =
      std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return idx < 0 ? caminho : caminho.mid(idx + 1);
}

QString UtilTexto::LeArquivo(const QString& caminho, int, int) const {
  if (caminho.isEmpty()) return QString();
  QFile f(nativePath(caminho));
  // The isFile test comes first, so a folder gives the empty text instead of being opened.
  if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return QString();
  return fromTextFile(f.readAll());
}

bool UtilTexto::GravaArquivo(const QString& caminho, const QString& texto, int modo, int) const {
  if (caminho.isEmpty()) return false;
  const QByteArray bytes = toAnsi(texto);
  if (modo != 0) {
    QFile f(nativePath(caminho));
    // Append mode creates a missing file; the write counts only when every byte went out and the
    // flush succeeded.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return f.write(bytes) == bytes.size() && f.flush();
  }
  // A replaced file is written beside it and renamed over it only once whole:
  // a write that fails (a full disk) leaves the earlier file as it was.
  QSaveFile f(nativePath(caminho));
  // Where no temporary file can be made beside the target, QSaveFile writes the target directly,
  // and a failed write there can leave it partly written.
  f.setDirectWriteFallback(true);
  // Unbuffered: a write the disk refuses is seen here; a buffered one failing
  // in the commit's flush would still be renamed into place.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    f.commit();  // removes the partial copy
    return false;
  }
  return f.commit();
}

bool UtilTexto::ApagaArquivo(const QString& caminho) const {
  if (caminho.isEmpty()) return false;
  const QString nativo = nativePath(caminho);
  if (QFileInfo(nativo).isFile()) QFile::remove(nativo);
  return !QFileInfo(nativo).isFile();
}

bool UtilTexto::ExisteArquivo(const QString& caminho) const {
  return !caminho.isEmpty() && QFileInfo(nativePath(caminho)).isFile();
}

bool UtilTexto::Executa(const QString& linhaComando, int estilo, bool espera, const QString& pasta) const {
  // parseProgramCall turns the line into a program and arguments; an empty program means there is
  // nothing to start.
  ProgramCall call = parseProgramCall(linhaComando);
  if (call.program.isEmpty()) return false;
  call.style = estilo;
  call.wait = espera;
  call.folder = pasta;
  return programRunner().run(call);
}

QString UtilTexto::ArquivoTemporario(const QString& prefixo) const {
  // QTemporaryFile replaces the XXXXXX with unique characters; with auto-removal off, the file
  // outlives f, so the returned path names an existing empty file.
  QTemporaryFile f(QDir::tempPath() + QLatin1Char('/') + prefixo + QStringLiteral("XXXXXX.TMP"));
  f.setAutoRemove(false);
  if (!f.open()) return QString();
  return f.fileName();
}

QString UtilTexto::PegaValor(const QString& texto, const QString& chave, const QString& sepValor,
                             const QString& sepLinha) const {
  const Linhas l = cortaLinhas(texto, sepLinha);
  // Keys are compared trimmed and ignoring case: the line " Nome = Ana" found with "nome" gives
  // "Ana"; the first matching line wins.
  const QString procura = chave.trimmed();
  for (const QString& bruta : l.linhas) {
    const QString linha = conteudo(l, bruta);
    const qsizetype idx = sepValor.isEmpty() ? -1 : linha.indexOf(sepValor);
    if (idx < 0) continue;
    if (linha.left(idx).trimmed().compare(procura, Qt::CaseInsensitive) == 0) {
      return linha.mid(idx + sepValor.size()).trimmed();
    }
  }
  return QString();
}

QString UtilTexto::PoeValor(const QString& texto, const QString& chave, const QString& valor,
                            const QString& sepValor, const QString& sepLinha) const {
  Linhas l = cortaLinhas(texto, sepLinha);
  const QString procura = chave.trimmed();
  for (QString& bruta : l.linhas) {
    const QString linha = conteudo(l, bruta);
    const qsizetype idx = sepValor.isEmpty() ? -1 : linha.indexOf(sepValor);
    if (idx < 0 || linha.left(idx).trimmed().compare(procura, Qt::CaseInsensitive) != 0) continue;
    // cr is true when conteudo dropped a "\r"; it is put back after the new value. Only the value
    // is replaced: "x = 1\r" set to "2" becomes "x =2\r", keeping the key's spacing.
    const bool cr = bruta.size() != linha.size();
    bruta = linha.left(idx + sepValor.size()) + valor + (cr ? QStringLiteral("\r") : QString());
    return l.linhas.join(l.separador);
  }
  QString out = texto;
  // In CR LF mode l.separador is "\n", so a text already ending in "\r\n" or "\n" gets no extra
  // separator before the new line.
  if (!out.isEmpty() && !out.endsWith(l.separador)) out += sepLinha;
  return out + chave + sepValor + valor;
}

QString UtilTexto::ProcessaLinhas(const QString& texto, const QString& sepLinha, const QString& sepCampo,
                                  int coluna, int tipo, bool crescente) const {
  if (sepLinha.isEmpty() || texto.isEmpty()) return texto;
  QStringList linhas = texto.split(sepLinha);
  // A closing separator leaves an empty last row; it is taken out here so it is not sorted to the
  // front as an empty row, and is added back after the join.
  const bool fechada = linhas.size() > 1 && linhas.last().isEmpty();
  if (fechada) linhas.removeLast();
  auto chave = [&](const QString& linha) { return PegaCampos(linha, std::max(coluna, 1), sepCampo, 1); };
  std::stable_sort(linhas.begin(), linhas.end(), [&](const QString& a, const QString& b) {
    // Empty rows lead whatever the order asked.
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && !b.isEmpty();
    int c;
    if (tipo == 1) {
      const double x = leadingNumber(chave(a)), y = leadingNumber(chave(b));
      c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
      c = comparaNomes(chave(a), chave(b));
    }
    // A descending sort flips the comparison instead of reversing the list, so rows with equal
    // keys keep their order either way.
    return crescente ? c < 0 : c > 0;
  });
  QString out = linhas.join(sepLinha);
  if (fechada) out += sepLinha;
  return out;
}

double UtilTexto::LeNumero(const QString& texto) const {
  QString t = texto;
  if (t.contains(QLatin1Char(','))) {
    // "1.234,5" becomes "1234,5", then its first comma becomes the decimal point: "1234.5".
    t.remove(QLatin1Char('.'));
    t.replace(t.indexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
  }
  return leadingNumber(t);
}

QString UtilTexto::FormataNumero(double valor, int largura, int decimais) const {
  return Formata_Numero(valor, largura, decimais);
}

bool UtilTexto::PontoNoPoligono(const QString& poligono, double x, double y) const {
  // The coordinates are narrowed to float before the region test.
  return pointInRegion(poligono, static_cast<float>(x), static_cast<float>(y));
}

UtilTexto& utilTexto() {
  // A function-local static, built on the first call.
  static UtilTexto instancia;
  return instancia;
}

}  // namespace tavelo
