// The marker engine: its passes, item texts, operands, operators, copies, and
// the clock and tense markers.
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "common/lesson/lesson_numbers.h"
#include "common/util/clock.h"
#include "common/util/text_routines.h"
#include "player/activities/grid/marcadores_corrida.h"
#include "player/core/activity_contract.h"

namespace tavelo::player::grade {

namespace {

// Markers may grow the table to any 16-bit index.
constexpr int MaiorIndice = 32767;

// The whole part of r x faixa + base, kept inside [base, base + faixa - 1].
qint32 sorteado(double r, int faixa, int base) {
  // Takes the whole part of r × faixa + base, then clamps it into [base, base + faixa - 1]. With r
  // = 0.5, faixa 90 and base 10, floor(45 + 10) gives 55. An r of 1 would give 100, and the clamp
  // holds it at 99.
  const double v = std::floor(r * faixa + base);
  return static_cast<qint32>(std::clamp(v, double(base), double(base) + faixa - 1));
}

}  // namespace

// ---- Item texts ------------------------------------------------------------------

QString MotorMarcadores::InsereInterrog(const QString& s) {
  QString r;
  // Each character becomes two: a "!" and the character itself.
  r.reserve(s.size() * 2);
  for (QChar c : s) {
    r += QLatin1Char('!');
    r += c;
  }
  return r;
}

QString MotorMarcadores::palavra(const QString& texto) {
  // Returns the text up to the first "$", so "12$5$1" gives "12". A text without "$" is returned
  // whole.
  const qsizetype p = texto.indexOf(QLatin1Char('$'));
  return p < 0 ? texto : texto.left(p);
}

QString MotorMarcadores::cauda(const QString& texto) {
  // The result always begins with "$", so word + cauda rebuilds a full item text. "12$5$1" gives
  // "$5$1", and "12" gives "$".
  const qsizetype p = texto.indexOf(QLatin1Char('$'));
  return QLatin1Char('$') + (p < 0 ? QString() : texto.mid(p + 1));
}

int MotorMarcadores::inicio(const QString& texto) {
  // Reads field 1 (the start). A value beyond ±32767 yields 0, and a fraction is cut toward zero
  // by the cast.
  const double v = leadingNumber(texto.section(QLatin1Char('$'), 1, 1));
  return v >= -MaiorIndice && v <= MaiorIndice ? static_cast<int>(v) : 0;
}

QString MotorMarcadores::comInicio(const QString& texto, int novo) {
  // Pads the text to at least two fields so field 1 exists: "12" with novo 7 becomes "12$7", and
  // any direction field is kept.
  QStringList campos = texto.split(QLatin1Char('$'));
  while (campos.size() < 2) campos << QString();
  campos[1] = QString::number(novo);
  return campos.join(QLatin1Char('$'));
}

int MotorMarcadores::direcao(const QString& texto) {
  // Reads field 2 (the direction), with the same range rule as inicio.
  const double v = leadingNumber(texto.section(QLatin1Char('$'), 2, 2));
  return v >= -MaiorIndice && v <= MaiorIndice ? static_cast<int>(v) : 0;
}

// ---- Clock and tense ----------------------------------------------------------------

QString MotorMarcadores::textoHora(const QTime& hora) {
  // The hour is not padded but the minute is, so 14:07 gives "!1!4!:!0!7".
  return InsereInterrog(QString::number(hora.hour()) + QLatin1Char(':') +
                        QStringLiteral("%1").arg(hora.minute(), 2, 10, QLatin1Char('0')));
}

QString MotorMarcadores::CompletaTempoVerb(const QString& marcador, int horaGuardada) {
  // Drops the first and last character (the angle brackets). "<V12;fui;vou;irei>" gives head
  // "V12", hour 12 and forms "fui;vou;irei". A kept hour of 10 picks "fui", 12 picks "vou" and 15
  // picks "irei". Without ";" the result is empty.
  const QString s = marcador.mid(1, marcador.size() - 2);
  const qsizetype pv = s.indexOf(QLatin1Char(';'));
  const QString formas = pv < 0 ? QString() : s.mid(pv + 1);
  const QString cabeca = pv < 0 ? s : s.left(pv);
  const qsizetype v = cabeca.indexOf(QLatin1Char('V'), 0, Qt::CaseInsensitive);
  // An hour that does not fit 16 bits counts as 0.
  const int h = lesson::toInt16(leadingNumber(v < 0 ? QString() : cabeca.mid(v + 1))).value_or(0);
  const int campo = horaGuardada < h ? 0 : horaGuardada == h ? 1 : 2;
  return formas.section(QLatin1Char(';'), campo, campo);
}

// The comparison marker is "<CHOR" and an hour: "<CHOR12>". The kept hour
// later than the lesson's gives "Futuro", earlier "Passado", the same "Presente".
QString MotorMarcadores::Compara_Hora(const QString& marcador, int horaGuardada) {
  // The marker is upper-cased, so "<chor12>" matches as well. Any other name gives an empty word.
  const QString s = marcador.mid(1, marcador.size() - 2).toUpper();
  if (!s.startsWith(QLatin1String("CHOR"))) return QString();
  const int h = lesson::toInt16(leadingNumber(s.mid(4))).value_or(0);
  if (horaGuardada > h) return QStringLiteral("Futuro");
  if (horaGuardada < h) return QStringLiteral("Passado");
  return QStringLiteral("Presente");
}

// ---- The run -----------------------------------------------------------------------

MotorMarcadores::Corrida::Corrida(MotorMarcadores& motor, lesson::PieceTable& tabela,
                                  const Ambiente& ambiente)
    : m(motor), pecas(tabela), amb(ambiente) {}

int MotorMarcadores::Corrida::ultimoItem() const {
  // Gives 0 when the table has no column 1. The passes then visit no item.
  if (!pecas.isDimensioned() || pecas.lbound(2) > 1 || pecas.ubound(2) < 1) return 0;
  return pecas.ubound(1);
}

// An item is fresh when it has text but no kept text yet.
bool MotorMarcadores::Corrida::fresco(int k) { return guardado(k).isEmpty() && !texto(k).isEmpty(); }

QString MotorMarcadores::Corrida::lePasso1(int k, bool* ehFresco) {
  *ehFresco = fresco(k);
  return *ehFresco ? Texto_Peca(pecas, k, 1) : Opcao_Peca(pecas, k, 1);
}

QString MotorMarcadores::Corrida::lePasso2(int k, bool* ehFresco) {
  *ehFresco = !(!guardado(k).isEmpty() || texto(k).isEmpty());
  return *ehFresco ? Texto_Peca(pecas, k, 1) : Opcao_Peca(pecas, k, 1);
}

void MotorMarcadores::Corrida::guarda(int k) {
  // Only a fresh item is kept. A later start therefore never replaces the first kept text with
  // rewritten text, and draws again from the original markers.
  if (fresco(k)) guardado(k) = texto(k);
}

void MotorMarcadores::Corrida::move(int k, int novo, bool tambemGuardado, bool maiusculas) {
  // Indexes outside 2..ultimoItem are ignored.
  if (!existe(k)) return;
  QString t = comInicio(texto(k), novo);
  texto(k) = maiusculas ? t.toUpper() : t;
  // An item not rewritten yet keeps its move in its text until it is kept.
  if (tambemGuardado && !guardado(k).isEmpty()) {
    t = comInicio(guardado(k), novo);
    guardado(k) = maiusculas ? t.toUpper() : t;
  }
}

QString MotorMarcadores::Corrida::nome(const QString& texto) {
  // Returns the text between the first "<" and the next ">": "ab<RND>1" gives "RND". When no ">"
  // follows, the rest of the text is returned.
  const qsizetype a = texto.indexOf(QLatin1Char('<'));
  if (a < 0) return QString();
  const qsizetype f = texto.indexOf(QLatin1Char('>'), a + 1);
  return f < 0 ? texto.mid(a + 1) : texto.mid(a + 1, f - a - 1);
}

std::optional<int> MotorMarcadores::Corrida::indice(const QString& texto, const QString& nome) {
  // Searches only the word part: "<RND>3$5$1" gives 3. A marker absent from the word gives index
  // 0. A negative value, or one above 32767, gives none.
  const QString w = palavra(texto);
  const QString marcador = QLatin1Char('<') + nome + QLatin1Char('>');
  const qsizetype p = w.indexOf(marcador);
  const double v = p < 0 ? 0 : leadingNumber(w.mid(p + marcador.size()));
  if (v < 0 || v > MaiorIndice) return std::nullopt;
  return static_cast<int>(v);
}

Operacao& MotorMarcadores::Corrida::operacao(int i) {
  // Record 0 always exists, and the table grows so that index i is valid.
  if (m.Operacoes.empty()) m.Operacoes.resize(1);
  if (i >= static_cast<int>(m.Operacoes.size())) m.Operacoes.resize(static_cast<size_t>(i) + 1);
  return m.Operacoes[static_cast<size_t>(i)];
}

void MotorMarcadores::Corrida::erroIndice(const QString& nome) {
  // Setting parou ends the current pass and the ones after it. The message is shown only when a
  // callback is given.
  parou = true;
  if (amb.erro)
    amb.erro(QStringLiteral("O Marcador ") + nome + QStringLiteral(" não contém índice"),
             QStringLiteral("Erro na Montagem da Aula"));
}

int MotorMarcadores::Corrida::horaGuardada() const {
  // The hour is 0 without a callback or with an invalid kept time.
  const QDateTime h = amb.horaMarcada ? amb.horaMarcada() : QDateTime();
  return h.isValid() ? h.time().hour() : 0;
}

bool temMarcador(const QString& texto) {
  // Every marker the passes below and the results' passes take up.
  static const char* const inicios[] = {"<HOR>", "<CHOR", "<V",  "<FI", "<RN", "<RD",
                                        "<OP",   "<RE",   "<RC", "<RR", "<D"};
  // A text without "<" cannot hold any marker, so the prefix search is skipped.
  if (!texto.contains(QLatin1Char('<'))) return false;
  return std::any_of(std::begin(inicios), std::end(inicios),
                     [&](const char* m) { return texto.contains(QLatin1String(m)); });
}

// ---- Pass 1 ------------------------------------------------------------------------

void MotorMarcadores::Corrida::passo1() {
  // ultimoItem is read again on each turn, and the loop ends as soon as a rule sets parou.
  for (int k = 2; k <= ultimoItem() && !parou; ++k) {
    bool f = false;
    const QString t = lePasso1(k, &f);
    if (t.isEmpty() || !t.contains(QLatin1Char('<'))) continue;
    // Only the first matching rule runs. For example, a text with both "<HOR>" and "<OP" is
    // handled only as a clock marker.
    if (t.contains(QLatin1String("<HOR>"))) {
      regraHora(k, t);
    } else if (t.contains(QLatin1String("<CHOR"))) {
      regraComparaHora(k, t);
    } else if (t.contains(QLatin1String("<V"))) {
      regraTempoVerbal(k, t);
    } else if (t.contains(QLatin1String("<FI"))) {
      regraNumero(k, t);
    } else if (!t.contains(QLatin1String("<RN")) && !t.contains(QLatin1String("<RD"))) {
      if (t.contains(QLatin1String("<OP"))) {
        regraOperador(k, t);
      } else if (t.contains(QLatin1String("<RED>")) || t.contains(QLatin1String("<REU>")) ||
                 t.contains(QLatin1String("<REC>")) || t.contains(QLatin1String("<REM>"))) {
        // Partial-result markers are not rewritten here. They only enable pass 3 in
        // Acerta_Numeros.
        temParciais = true;
      } else if (t.contains(QLatin1String("<RC"))) {
        regraCopia(k, t);
      }
    } else {
      // A text with "<RN" or "<RD" always goes to regraNumero, even when it also holds "<OP" or
      // "<RC".
      regraNumero(k, t);
    }
  }
}

std::optional<qint32> MotorMarcadores::Corrida::numero(const QString& n) {
  static const QRegularExpression rd(QStringLiteral("^RD([1-9])$"));
  // The ranges are: RN0 gives 0–9, RN1 gives 1–9, RND gives 10–99, RNC gives 100–999 and RNM gives
  // 1000–9999.
  if (n == QLatin1String("RN0")) return sorteado(rnd(), 10, 0);
  if (n == QLatin1String("RN1")) return sorteado(rnd(), 9, 1);
  if (n == QLatin1String("RND")) return sorteado(rnd(), 90, 10);
  if (n == QLatin1String("RNC")) return sorteado(rnd(), 900, 100);
  if (n == QLatin1String("RNM")) return sorteado(rnd(), 9000, 1000);
  // RDd draws from [10, 10·d + 9]. RD3 with r = 0.5 gives floor(15 + 10) = 25.
  if (const QRegularExpressionMatch r = rd.match(n); r.hasMatch())
    return sorteado(rnd(), 10 * r.captured(1).toInt(), 10);
  if (const qsizetype fi = n.indexOf(QLatin1String("FI")); fi >= 0) {
    // A fixed number: the digits after "FI"; without them the marker is left as written.
    const std::optional<double> v = lesson::wholeNumber(n.mid(fi + 2));
    // "FI" may stand anywhere in the name. A negative or fractional value leaves the marker as
    // written.
    if (!v || *v < 0 || *v != std::floor(*v)) return std::nullopt;
    return lesson::toInt32(*v);
  }
  return std::nullopt;
}

void MotorMarcadores::Corrida::regraNumero(int k, const QString& t) {
  const QString n = nome(t);
  const std::optional<int> i = indice(t, n);
  if (!i) return;
  // Pending events run before the number is checked, so they also run for a marker that turns out
  // unusable.
  deixaEventos();
  const std::optional<qint32> valor = numero(n.toUpper());
  if (!valor) return;
  Operacao& op = operacao(*i);
  // The first number marker with a given index fills operand 1. Every later one overwrites operand
  // 2.
  if (op.PecaNum1 == 0) {
    op.Num1 = *valor;
    op.PecaNum1 = static_cast<qint16>(k);
  } else {
    op.Num2 = *valor;
    op.PecaNum2 = static_cast<qint16>(k);
  }
  guarda(k);
  // All digits become given cells. A draw of 47 for "<RND>1$12$2" writes "!4!7$12$2".
  texto(k) = InsereInterrog(QString::number(*valor)) + cauda(t);
}

void MotorMarcadores::Corrida::regraOperador(int k, const QString& t) {
  const QString n = nome(t);
  const std::optional<int> i = indice(t, n);
  // Operators need an index of 1 or more. Index 0 or a missing index stops the run with the
  // author's message.
  if (!i || *i < 1) {
    erroIndice(n);
    return;
  }
  deixaEventos();
  const QString u = n.toUpper();
  QString sinal;
  // Accepts only OPs or OPERs, where s is one of + - / *. Any other name leaves the item
  // untouched.
  for (const char* s : {"+", "-", "/", "*"}) {
    if (u == QLatin1String("OPER") + QLatin1String(s) || u == QLatin1String("OP") + QLatin1String(s))
      sinal = QLatin1String(s);
  }
  if (sinal.isEmpty()) return;
  Operacao& op = operacao(*i);
  op.Operador = sinal;
  op.PecaOperador = static_cast<qint16>(k);
  guarda(k);
  // "*" is shown as a given "X". The other signs are shown as themselves.
  texto(k) = QLatin1Char('!') + (sinal == QLatin1String("*") ? QStringLiteral("X") : sinal) + cauda(t);
}

void MotorMarcadores::Corrida::regraCopia(int k, const QString& t) {
  const qsizetype rc = t.indexOf(QLatin1String("<RC"));
  const qsizetype fim = t.indexOf(QLatin1Char('>'), rc);
  // The type is the text between "<RC" and the next ">": "<RC1>2" copies operand 1 of operation 2.
  // Types other than "1" or "2" are ignored.
  const QString tipo = fim < 0 ? QString() : t.mid(rc + 3, fim - rc - 3);
  if (tipo != QLatin1String("1") && tipo != QLatin1String("2")) return;
  const std::optional<int> i = indice(t, nome(t));
  if (!i || *i >= static_cast<int>(m.Operacoes.size())) return;
  const Operacao& op = m.Operacoes[static_cast<size_t>(*i)];
  const int fonte = tipo == QLatin1String("1") ? op.PecaNum1 : op.PecaNum2;
  // An operand never set has item 0, which does not exist, so nothing is copied.
  if (!existe(fonte)) return;
  // Copies the source's current word, so a source rewritten earlier in this pass gives the fresh
  // number.
  const QString copia = palavra(texto(fonte));
  guarda(k);
  texto(k) = copia + cauda(t);
}

void MotorMarcadores::Corrida::regraHora(int k, const QString& t) {
  const QDateTime agora = amb.agora ? amb.agora() : Clock::now();
  // The time is stored as the kept hour, so "<V" and "<CHOR" items later in the pass compare
  // against this start's clock.
  if (amb.setHoraMarcada) amb.setHoraMarcada(agora);
  guarda(k);
  texto(k) = textoHora(agora.time()) + cauda(t);
}

void MotorMarcadores::Corrida::regraTempoVerbal(int k, const QString& t) {
  // The start moves back by one: "$5$1" becomes "$4$1".
  const QString tail = comInicio(cauda(t), inicio(cauda(t)) - 1);
  const QString forma = CompletaTempoVerb(palavra(t), horaGuardada());
  guarda(k);
  texto(k) = forma + tail;
}

void MotorMarcadores::Corrida::regraComparaHora(int k, const QString& t) {
  const QString tempo = Compara_Hora(palavra(t), horaGuardada());
  guarda(k);
  texto(k) = tempo + cauda(t);
}

// ---- The engine ----------------------------------------------------------------------

void MotorMarcadores::Acerta_Numeros(lesson::PieceTable& pecas, const Ambiente& ambiente) {
  Corrida c(*this, pecas, ambiente);
  // Makes sure record 0 exists before any marker asks for one.
  if (Operacoes.empty()) Operacoes.resize(1);
  // A lesson read afresh carries no kept texts, so none of its items has been
  // moved yet: the position phase may run on it again.
  bool algumGuardado = false;
  for (int k = 2; k <= c.ultimoItem(); ++k) algumGuardado = algumGuardado || !c.guardado(k).isEmpty();
  if (!algumGuardado) PosicoesAcertadas = false;
  // The random source is reseeded here once, before any draw of this start.
  if (ambiente.sorteio) ambiente.sorteio->Randomize();

  c.passo1();
  if (c.parou) return;
  c.passo2();
  // Pass 3 runs only when pass 1 saw a partial-result marker. Every later phase is skipped once
  // the run has stopped.
  if (c.parou || !c.temParciais) return;
  c.passo3();
  if (c.parou) return;
  c.fasePosicoes();
}

}  // namespace tavelo::player::grade
