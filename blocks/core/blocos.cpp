/*
 * Turns block text into script and lesson tables and groups block file names into month options,
 * using first-occurrence text searches throughout. parseRoteiros counts the "[ROT<" markers, cuts
 * each script out with secaoRoteiro, and parseRoteiro counts that script's lesson markers and
 * reads each lesson with parseAula. Tables are indexed from 1; an entry whose section or lesson
 * text is missing stays default. Numeric codes read from text fall back to 0 when they are not
 * numbers or do not fit, so one bad value leaves the rest readable.
 */
#include "blocks/core/blocos.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "common/lesson/formato_aula.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The number of non-overlapping occurrences.
int conta(const QString& texto, const QString& parte) {
  // An empty part would match at the same index forever, since the search would never advance.
  if (parte.isEmpty()) return 0;
  int n = 0;
  // The search resumes after the whole match, so "aa" in "aaaa" counts 2, not 3.
  for (qsizetype i = texto.indexOf(parte); i >= 0; i = texto.indexOf(parte, i + parte.size())) ++n;
  return n;
}

// A script code: the value read as a whole number; 0 when it is no number or
// does not fit a Long, so that one bad header leaves the rest of the block readable.
qint32 codigoRoteiro(const QString& valor) {
  bool ok = false;
  const double v = valor.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  if (r < -2147483648.0 || r > 2147483647.0) return 0;
  return qint32(r);
}

RegAula parseAula(const QString& secao) {
  RegAula a;
  a.nome = valorChave(secao, QStringLiteral("Nome ="));
  const qsizetype l = secao.indexOf(QStringLiteral("Linha ="));
  // Seven characters skip "Linha ="; the line runs to CR LF TAB "Tipo = ", so it may span several
  // text lines.
  if (l >= 0) a.linha = utilTexto().Antes(secao.mid(l + 7), QStringLiteral("\r\n\tTipo = "));
  const qsizetype t = secao.indexOf(QStringLiteral("Tipo = "));
  if (t >= 0)
    a.programa = utilTexto().Antes(utilTexto().Antes(secao.mid(t + 7), QStringLiteral("\t")), kCrLf);
  const qsizetype j = secao.indexOf(QStringLiteral("Jogo = "));
  if (j >= 0) a.jogo = utilTexto().Antes(secao.mid(j + 7), QStringLiteral("#"));
  a.codigo = codigoAula(a.linha);
  return a;
}

}  // namespace

QString NomeDisciplina(const QString& codigo) {
  static const char* const letras[] = {"AV", "CI", "DE", "DI", "ED", "ES", "GE", "HI", "MA", "PO"};
  static const char* const nomes[] = {"Avaliação",     "Ciências",           "Desenvolvimento Sensório Motor",
                                      "Divertimentos", "Educação Artística", "Estudos Sociais",
                                      "Geografia",     "História",           "Matemática",
                                      "Português"};
  const QString c = codigo.toUpper();
  bool numero = !c.isEmpty();
  // isDigit also accepts non-ASCII digits, so the code is also required to be below 128.
  for (QChar ch : c) numero = numero && ch.isDigit() && ch.unicode() < 128;
  if (numero) {
    const QString semZeros = QString(c).remove(QRegularExpression(QStringLiteral("^0+")));
    // After the leading zeros go, more than two digits give 0 and so "". For example, "007"
    // becomes "7", giving "Geografia", and "000" becomes "", giving 0 and "".
    const int n = semZeros.size() <= 2 ? semZeros.toInt() : 0;
    return n >= 1 && n <= 10 ? QString::fromUtf8(nomes[n - 1]) : QString();
  }
  for (int i = 0; i < 10; ++i)
    if (c == QLatin1String(letras[i])) return QString::fromUtf8(nomes[i]);
  return QString();
}

QString textoEntre(const QString& texto, const QString& abre, const QString& fecha) {
  const qsizetype i = texto.indexOf(abre);
  if (i < 0) return QString();
  const qsizetype inicio = i + abre.size();
  const qsizetype f = texto.indexOf(fecha, inicio);
  return f < 0 ? QString() : texto.mid(inicio, f - inicio);
}

QString valorChave(const QString& secao, const QString& chave) {
  const qsizetype i = secao.indexOf(chave);
  if (i < 0) return QString();
  return utilTexto().Antes(secao.mid(i + chave.size()), kCrLf);
}

QString secaoRoteiro(const QString& bloco, int i) {
  const QString marca = QStringLiteral("[ROT<%1>]").arg(i);
  const qsizetype p = bloco.indexOf(marca);
  if (p < 0) return QString();
  const qsizetype inicio = p + marca.size();
  // The section ends at the next script's marker, searched only after this one.
  const qsizetype fim = bloco.indexOf(QStringLiteral("[ROT<%1>]").arg(i + 1), inicio);
  return fim < 0 ? bloco.mid(inicio) : bloco.mid(inicio, fim - inicio);
}

QString codigoAula(const QString& linha) {
  const QString parte = lesson::Campo_Primeira_Peca(linha, lesson::campo_peca::CodAula);
  const double n = leadingNumber(parte);
  // Beyond 9e15 the double may not hold the integer exactly, so such codes become "0".
  if (!std::isfinite(n) || std::abs(n) > 9.0e15) return QStringLiteral("0");
  return QString::number(qint64(std::nearbyint(n)));
}

RegRoteiro parseRoteiro(const QString& secao, int i) {
  RegRoteiro r;
  r.nome = valorChave(secao, QStringLiteral("NomeRot ="));
  const QString codigo = valorChave(secao, QStringLiteral("CODROT:"));
  if (!codigo.isEmpty()) r.codigo = codigoRoteiro(codigo);
  // A "CALC" section gets no button, figure, description or tip, but its lessons are still parsed.
  if (r.nome != QLatin1String("CALC")) {
    r.botao = true;
    r.figura = valorChave(secao, QStringLiteral("FIG:"));
    r.descricao = textoEntre(secao, QStringLiteral("<DESC>"), QStringLiteral("</DESC>")).trimmed();
    r.dica = r.nome + QStringLiteral(" - ") + r.descricao;
  }
  const QString prefixo = QStringLiteral("[<%1>").arg(i);
  // The count of "[<i>" occurrences sizes the table at total + 1. A lesson whose exact "[<i>j]" CR
  // LF marker is missing keeps a default entry.
  const int total = conta(secao, prefixo);
  r.aulas.resize(total + 1);
  for (int j = 1; j <= total; ++j) {
    const QString marca = prefixo + QString::number(j) + QStringLiteral("]\r\n");
    const qsizetype p = secao.indexOf(marca);
    if (p < 0) continue;
    const qsizetype inicio = p + marca.size();
    // A lesson ends at CR LF before the next lesson's marker prefix. For lesson 1 of script 2,
    // that is "\r\n[<2>2".
    const qsizetype fim = secao.indexOf(kCrLf + prefixo + QString::number(j + 1), inicio);
    const QString aula = fim < 0 ? secao.mid(inicio) : secao.mid(inicio, fim - inicio);
    if (!aula.isEmpty()) r.aulas[j] = parseAula(aula);
  }
  return r;
}

QList<RegRoteiro> parseRoteiros(const QString& bloco) {
  const int k = conta(bloco, QStringLiteral("[ROT<"));
  QList<RegRoteiro> roteiros(k + 1);
  for (int i = 1; i <= k; ++i) {
    const QString secao = secaoRoteiro(bloco, i);
    if (!secao.isEmpty()) roteiros[i] = parseRoteiro(secao, i);
  }
  return roteiros;
}

QString BuscaAulaCodigo(const QList<RegRoteiro>& roteiros, const QString& texto) {
  // Fewer than two entries means entry 0 alone, with no script to search.
  if (roteiros.size() < 2) return QString();
  const double n = leadingNumber(texto);
  const qint64 codigo = std::isfinite(n) && std::abs(n) < 9.0e15 ? qint64(std::nearbyint(n)) : 0;
  // Only the last script's lessons are searched.
  const RegRoteiro& s = roteiros.back();
  for (int j = 1; j < s.aulas.size(); ++j) {
    const RegAula& a = s.aulas[j];
    // Each lesson's stored code is read back as a number and truncated, then compared with the
    // rounded number at the start of the text.
    if (qint64(leadingNumber(a.codigo)) == codigo) return a.linha + QStringLiteral("<TIPO>") + a.programa;
  }
  return QString();
}

int mesDoArquivo(const QString& nome) {
  // Both characters must be ASCII digits, as in NomeDisciplina.
  if (nome.size() < 2 || !nome[0].isDigit() || !nome[1].isDigit() || nome[0].unicode() > 127 ||
      nome[1].unicode() > 127)
    return 0;
  return nome.left(2).toInt();
}

QString disciplinaDoArquivo(const QString& nome, const QString& nivel) {
  const QString n = nome.toUpper();
  const qsizetype p = n.indexOf(nivel.toUpper() + QLatin1Char('.'));
  // p < 2 covers a level not found (-1) and a level too close to the start. For "0305MA1.kbx" with
  // level "1", "1." is at 6, giving "MA".
  if (p < 2) return QString();
  return n.mid(p - 2, 2);
}

QList<NomeBloco> agrupaPorMes(const QStringList& nomes) {
  QStringList ordem;
  for (const QString& n : nomes)
    if (n.size() >= 2 && n[0].isDigit() && n[1].isDigit() && n[0].unicode() < 128 && n[1].unicode() < 128)
      ordem << n;
  // Sorting puts equal months next to each other, so each month is counted once. The stable sort
  // keeps names equal apart from case in their given order.
  std::stable_sort(ordem.begin(), ordem.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QList<NomeBloco> out;
  // A first month "00" still opens option 1.
  int k = 0, m = -1;
  // For names starting "03", "03", "05", the options are 1, 1, 2.
  for (const QString& n : ordem) {
    const int mes = mesDoArquivo(n);
    if (mes != m) {
      m = mes;
      ++k;
    }
    out << NomeBloco{n, k};
  }
  return out;
}

QString DicaBloco(const QList<RegBloco>& blocos, const QString& disciplina, int mes) {
  for (const RegBloco& b : blocos)
    if (b.mes == mes && b.disciplina.compare(disciplina, Qt::CaseInsensitive) == 0)
      return disciplina + QStringLiteral(" - ") + b.objetivo;
  return QString();
}

int procuraBloco(const QList<RegBloco>& blocos, const QString& disciplina, int mes) {
  for (int i = 0; i < blocos.size(); ++i)
    if (blocos[i].disciplina == disciplina && blocos[i].mes == mes) return i;
  return -1;
}

}  // namespace tavelo::blocks
