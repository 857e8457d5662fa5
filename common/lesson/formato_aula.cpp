/*
 * Cuts lesson text at its tags and builds and reads its heads and revision. Each tag is built once
 * with its own matcher. Before, after and split use these matchers to cut text at the first tag or
 * at every tag. Corta_TextoAula cuts the text in this order: the code, the bounds head, the
 * pieces, the revision, then the modes, options and commands. Only what follows the first "<VAA>"
 * is read as modes, options or commands. Edicao_Do_Texto and Reabre_Edicao cut the whole text
 * again on each call.
 */
#include "common/lesson/formato_aula.h"

#include <QStringMatcher>

namespace tavelo::lesson {
namespace {

// Each tag with its own matcher: lesson texts run to a few hundred thousand
// characters, and the matcher's skip table finds tags faster.
struct Tag {
  explicit Tag(const QString& t) : text(t), matcher(t) {}
  qsizetype in(const QString& where, qsizetype from = 0) const { return matcher.indexIn(where, from); }
  QString text;
  QStringMatcher matcher;
};

const Tag& tag(Marca marca) {
  // The entries must follow the order of the Marca enum, because tag() indexes this table by the
  // enum's value.
  static const Tag tags[] = {
      Tag(QStringLiteral("<CODAULA>")), Tag(QStringLiteral("<VETPECA>")), Tag(QStringLiteral("<SPÇ>")),
      Tag(QStringLiteral("<PÇ>")),      Tag(QStringLiteral("<VAA>")),     Tag(QStringLiteral("<MD>")),
      Tag(QStringLiteral("<VOA>")),     Tag(QStringLiteral("<OP>")),      Tag(QStringLiteral("<VCM>")),
      Tag(QStringLiteral("<CM>")),
  };
  return tags[static_cast<int>(marca)];
}

// The heads: "(" count ")", and in the bounds a comma between rows and columns.
constexpr QChar kAbre = u'(';
constexpr QChar kFecha = u')';
constexpr QChar kVirgula = u',';

const Tag& tabTag() {
  static const Tag tab(QStringLiteral("\t"));
  return tab;
}

QString before(const QString& text, const Tag& t) {
  const qsizetype p = t.in(text);
  // With no tag, before gives the whole text and after gives the empty text.
  return p < 0 ? text : text.left(p);
}

QString after(const QString& text, const Tag& t) {
  const qsizetype p = t.in(text);
  return p < 0 ? QString() : text.mid(p + t.text.size());
}

QStringList split(const QString& text, const Tag& t) {
  QStringList parts;
  qsizetype from = 0;
  // Two tags in a row give an empty piece, and so does a trailing tag. For example, "a<MD>b<MD>"
  // gives "a", "b", "". A text with no tag gives itself alone.
  for (qsizetype p = t.in(text); p >= 0; p = t.in(text, from)) {
    parts.append(text.mid(from, p - from));
    from = p + t.text.size();
  }
  parts.append(text.mid(from));
  return parts;
}

// A "(count)" head: between the first "(" and the first ")"; the rest follows the ")".
struct Head {
  QString count;
  bool closed = false;
  QString rest;
};

// "(3,4)xyz" gives count "3,4", closed and rest "xyz". "(3" gives count "3", not closed and an
// empty rest. "3)x" gives an empty count, not closed and rest "x".
Head head(const QString& section) {
  const qsizetype close = section.indexOf(kFecha);
  const QString h = close < 0 ? section : section.left(close);
  const qsizetype open = h.indexOf(kAbre);
  return {open < 0 ? QString() : h.mid(open + 1), open >= 0 && close >= 0,
          close < 0 ? QString() : section.mid(close + 1)};
}

}  // namespace

const QString& Marca_Texto(Marca marca) { return tag(marca).text; }

const QString& Separador_Campos() { return tabTag().text; }

QString Cabeca_Limites(qint64 linhas, qint64 colunas) {
  return kAbre + QString::number(linhas) + kVirgula + QString::number(colunas) + kFecha;
}

QString Cabeca_Contagem(qint64 quantos) { return kAbre + QString::number(quantos) + kFecha; }

SecoesAula Corta_TextoAula(const QString& texto) {
  SecoesAula s;
  QString text = texto;
  // Only the first "<CODAULA>" counts; the rest of the text is read past it.
  const qsizetype codePos = tag(Marca::CodAula).in(text);
  if (codePos >= 0) {
    s.codigo = text.left(codePos);
    text = text.mid(codePos + tag(Marca::CodAula).text.size());
  }

  // The bounds and pieces are searched only before "<VETPECA>", and the pieces are then cut again
  // at "<VAA>".
  const Head bounds = head(before(text, tag(Marca::VetPeca)));
  s.limites = bounds.count;
  s.limitesFechados = bounds.closed;
  s.pecas = before(bounds.rest, tag(Marca::Modos));
  const qsizetype vet = tag(Marca::VetPeca).in(text);
  const qsizetype modos = tag(Marca::Modos).in(text);
  // A "<VETPECA>" that comes after "<VAA>" gives no revision. Without "<VAA>", the revision runs
  // to the end of the text.
  if (vet >= 0 && (modos < 0 || vet < modos)) {
    const qsizetype de = vet + tag(Marca::VetPeca).text.size();
    s.revisao = modos < 0 ? text.mid(de) : text.mid(de, modos - de);
  }

  // Without "<VAA>", tail is empty, so the modes, options and commands are all empty.
  const QString tail = after(text, tag(Marca::Modos));
  const Head modes = head(before(tail, tag(Marca::Opcoes)));
  s.contagemModos = modes.count;
  s.modos = modes.rest;

  const Head options = head(before(after(tail, tag(Marca::Opcoes)), tag(Marca::Comandos)));
  s.contagemOpcoes = options.count;
  s.opcoes = options.rest;

  // A "<VCM>" before "<VAA>" is not seen, because only tail is searched.
  const qsizetype cmd = tag(Marca::Comandos).in(tail);
  s.temComandos = cmd >= 0;
  if (s.temComandos) s.comandos = tail.mid(cmd + tag(Marca::Comandos).text.size());
  return s;
}

QString Monta_Revisao(const RevisaoTexto& r) {
  // For example, {5, 9, 0} gives "REV=5;ED=9".
  QString t = QStringLiteral("REV=%1;ED=%2").arg(r.revisao).arg(r.edicao);
  if (r.reabre != 0) t += QStringLiteral(";REABRE=%1").arg(r.reabre);
  return t;
}

std::optional<RevisaoTexto> Le_Revisao(const QString& secao) {
  RevisaoTexto r;
  bool temRevisao = false;
  bool temEdicao = false;
  // Each item must be key=integer, with spaces around it trimmed. Any unknown key or bad number
  // rejects the whole text. A repeated key keeps its last value. An empty text splits into one
  // item without "=", so it is rejected.
  for (const QString& item : secao.trimmed().split(u';')) {
    const qsizetype igual = item.indexOf(u'=');
    if (igual < 0) return std::nullopt;
    bool ok = false;
    const qint64 valor = item.mid(igual + 1).trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const QString chave = item.left(igual).trimmed();
    if (chave == QLatin1String("REV")) {
      r.revisao = valor;
      temRevisao = true;
    } else if (chave == QLatin1String("ED")) {
      r.edicao = valor;
      temEdicao = true;
    } else if (chave == QLatin1String("REABRE")) {
      r.reabre = valor;
    } else {
      return std::nullopt;
    }
  }
  if (!temRevisao || !temEdicao) return std::nullopt;
  return r;
}

qint64 Edicao_Do_Texto(const QString& texto) {
  const auto r = Le_Revisao(Corta_TextoAula(texto).revisao);
  return r ? r->edicao : EdicaoSemRevisao;
}

bool Reabre_Edicao(const QString& texto, qint64 edicao) {
  const auto r = Le_Revisao(Corta_TextoAula(texto).revisao);
  // An editing of 0 never matches, since a reabre of 0 means the text reopens nothing.
  return r && edicao != 0 && r->reabre == edicao;
}

LimitesPecas Corta_Limites(const QString& limites) {
  const qsizetype comma = limites.indexOf(kVirgula);
  // "3,4" gives rows "3" and columns "4". "3" gives rows "3", no columns and no comma.
  if (comma < 0) return {limites, QString(), false};
  return {limites.left(comma), limites.mid(comma + 1), true};
}

QStringList Registros(const QString& secao, Marca fecho) {
  QStringList list = split(secao, tag(fecho));
  // This drops, for example, the blank text after the last closing tag.
  list.removeIf([](const QString& r) { return r.trimmed().isEmpty(); });
  return list;
}

QStringList Campos_Peca(const QString& registro) { return split(registro, tag(Marca::SubPeca)); }

QStringList Campos_Registro(const QString& registro) { return split(registro, tabTag()); }

QString Campo_Primeira_Peca(const QString& texto, int k) {
  const QString pecas = Corta_TextoAula(texto).pecas;
  const qsizetype end = tag(Marca::Peca).in(pecas);
  // Only the text before the first "<PÇ>" is cut. With no pieces at all, every field is empty.
  return Campo(Campos_Peca(end < 0 ? pecas : pecas.left(end)), k);
}

}  // namespace tavelo::lesson
