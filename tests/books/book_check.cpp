/*
 * Provides the checks behind the book fuzzing: seed texts and a one-edit mutator feed
 * verificaTudo, which runs three checks in order and returns the first problem found, or an empty
 * string when all hold. verificaRtf turns the text, as given and behind a rich-text header, into
 * plain text. verificaRoteiro reads the text as an animation script and plays it on a clock
 * stepped by hand, with a stage that flags non-finite or far-off placements. verificaLivro reads
 * the text as lesson text, builds a book, sends it back through the checked writer and compares a
 * second build page by page.
 */
#include "book_check.h"

#include <cmath>
#include <functional>

#include "books/core/animation_player.h"
#include "books/core/book.h"
#include "books/core/rtf_text.h"
#include "common/lesson/marcas_texto.h"
#include "tests/books/book_texts.h"

namespace tavelo::books::test {

namespace {

// A clock that only runs what the check asks for.
class ManualClock : public PlayClock {
 public:
  // Only the latest request is kept: a new schedule replaces the pending callback, and ultimoMs
  // holds its wait so the check can see negative waits.
  void schedule(qint64 ms, std::function<void()> fim) override {
    ultimoMs = ms;
    fim_ = std::move(fim);
  }
  void cancel() override { fim_ = nullptr; }
  // Runs the pending callback once and reports whether there was one. The callback is moved out
  // and cleared before the call, so a callback that schedules the next step leaves that new one
  // pending.
  bool passo() {
    if (!fim_) return false;
    auto f = std::move(fim_);
    fim_ = nullptr;
    f();
    return true;
  }
  qint64 ultimoMs = 0;

 private:
  std::function<void()> fim_;
};

// Records a problem into the caller's string instead of failing at once; a later problem
// overwrites an earlier one.
class CountingStage : public AnimationStage {
 public:
  explicit CountingStage(QString* erro) : erro_(erro) {}
  void showInPage(const QString&) override {}
  void clearPage() override {}
  void hideMoving() override {}
  void placeMoving(const QString&, double x, double y) override {
    if (!std::isfinite(x) || !std::isfinite(y))
      *erro_ = QStringLiteral("a step placed at a position that is no number");
    // The position is also pushed through movingImagePlace with fixed arguments, so values that
    // are finite but huge are caught after the conversion.
    const TwipsPoint p = movingImagePlace(0, 0, 1000, 1000, 10, 10, x, y);
    if (!std::isfinite(p.left) || !std::isfinite(p.top) || std::fabs(p.left) > 1e7 || std::fabs(p.top) > 1e7)
      *erro_ = QStringLiteral("the moving image placed out of bounds");
  }

 private:
  QString* erro_;
};

bool comecaRica(const QString& t) { return t.startsWith(QLatin1String("{\\rtf")); }

// The lesson text does not escape its own tags: a field holding one (typed, or
// formed by a rich text's conversion) cannot travel.
bool levaMarca(const Book& l) {
  // Only these fields are looked at: the title, the background and each page's text, figure, sound
  // and animation.
  QStringList campos{l.Titulo, l.Fundo};
  for (const PaginaLivro& p : l.Paginas) campos << p.Texto << p.Figura << p.Som << p.Animacao;
  for (const QString& c : campos)
    if (!lesson::Marcas_Recusadas(c).isEmpty()) return true;
  return false;
}

}  // namespace

// Seeds cover rich text with fonts, colours, escapes, pictures and Unicode, several animation
// scripts with malformed numbers, two generated lesson texts, and one raw lesson line.
QStringList sementesLivro() {
  return {
      QStringLiteral(
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}\\f0 Ol\\'e1\\par "
          "mundo\\u231?\\tab fim}"),
      QStringLiteral("{\\rtf1{\\*\\generator x;}{\\pict\\bin4 abcd}\\uc2\\u-3913??a\\line b}"),
      QStringLiteral("(A)B&10/50-C&50/50-D&90/50(0.5/E/2)"),
      QStringLiteral("A-B-C(1)"),
      QStringLiteral("A&50/50(2//2)"),
      QStringLiteral("(X)A-B(0,25//-3)sobra"),
      textoLivro(9211, QStringLiteral("2-2<$>Bichos"), QStringLiteral("livro"),
                 {PaginaTeste{QStringLiteral("Gato<ENTER>mia"), QStringLiteral("gato"),
                              QStringLiteral("miau"), QString(), 5, 6, 0},
                  PaginaTeste{QStringLiteral("{\\rtf1 C\\'e3o\\par late}"), QString(), QString(),
                              QStringLiteral("(cao)cao&50/50(1)"), 0, 0, 7}},
                 1, 3),
      textoLivro(9212, QString(), QString(), paginasNumeradas(5)),
      QStringLiteral(
          "(1,1) 4<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>1-1<$>Só<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ>"
          "<VAA>(1) <VOA>"),
  };
}

// Makes one random edit at a position from 0 to the length, so an insertion can also append. The
// edit is one of four: insert a token from the list, insert one character below the surrogate
// range, remove 1 to 11 characters (QString clips a removal that runs past the end), or copy 1 to
// 39 characters starting at that position back in front of themselves.
QString mutaTexto(const QString& text, QRandomGenerator& rng) {
  static const QStringList fichas = {
      QStringLiteral("{"),     QStringLiteral("}"),      QStringLiteral("\\"),    QStringLiteral("\\par "),
      QStringLiteral("\\'"),   QStringLiteral("\\u"),    QStringLiteral("\\uc9"), QStringLiteral("\\bin"),
      QStringLiteral("{\\*"),  QStringLiteral("\\pict"), QStringLiteral("("),     QStringLiteral(")"),
      QStringLiteral("-"),     QStringLiteral("&"),      QStringLiteral("/"),     QStringLiteral("99999999"),
      QStringLiteral("-1e30"), QStringLiteral("1e400"),  QStringLiteral("0"),     QStringLiteral("32768"),
      QStringLiteral("<SPÇ>"), QStringLiteral("<PÇ>"),   QStringLiteral("<VAA>"), QStringLiteral("<ENTER>"),
      QStringLiteral("<$>"),   QStringLiteral(","),      QStringLiteral("\r\n"),  QStringLiteral("ç")};
  QString out = text;
  const qsizetype em = out.isEmpty() ? 0 : qsizetype(rng.bounded(int(out.size()) + 1));
  switch (rng.bounded(4)) {
    case 0: out.insert(em, fichas.at(int(rng.bounded(fichas.size())))); break;
    case 1: out.insert(em, QChar(char16_t(rng.bounded(1, 0xD7FF)))); break;
    case 2: out.remove(em, qsizetype(rng.bounded(1, 12))); break;
    default: out.insert(em, out.mid(em, qsizetype(rng.bounded(1, 40)))); break;
  }
  return out;
}

QString verificaRtf(const QString& text) {
  // Each text is tried both as given and with a rich-text header in front, so plain input also
  // goes through the rich-text path.
  for (const QString& rtf : {text, QStringLiteral("{\\rtf1 ") + text}) {
    const QString plano = plainTextOfRtf(rtf);
    // Every escape stands for fewer characters than it takes.
    if (plano.size() > rtf.size()) return QStringLiteral("the plain text is longer than the rich one");
    // Text that does not open with the header must come out exactly as it went in.
    if (!comecaRica(rtf) && plano != rtf) return QStringLiteral("a text that is no rich text changed");
  }
  return {};
}

QString verificaRoteiro(const QString& text) {
  // A script is required to have at least one step and a finite step time, whatever the input.
  const AnimationScript r = readScript(text);
  if (r.steps.isEmpty()) return QStringLiteral("a script without steps");
  if (!std::isfinite(r.stepTime)) return QStringLiteral("a step time that is no number");
  // The results are not used; these two calls only have to return without a fault.
  initialFigure(text);
  printedScriptFigure(text);

  QString erro;
  ManualClock relogio;
  AnimationPlayer animation(relogio);
  animation.play(std::make_unique<CountingStage>(&erro), text);
  // Some steps of the play, then a stop: every wait must end at the stop.
  for (int i = 0; i < 200 && relogio.passo(); ++i) {
    if (relogio.ultimoMs < 0) return QStringLiteral("a negative wait");
  }
  animation.stop();
  // After stop there must be no pending callback, and the player must no longer report that it is
  // playing.
  if (animation.playing() || relogio.passo()) return QStringLiteral("the play went on after a stop");
  return erro;
}

QString verificaLivro(const QString& text) {
  lesson::Aula aula;
  QString t = text;
  // Text that is not accepted as lesson text is no failure; only accepted text has to survive the
  // trip.
  if (!aula.Le_TextoAula(t).accepted) return {};
  Book primeiro;
  Monta_Livro(aula, primeiro);
  if (primeiro.NPaginas() < 1) return QStringLiteral("a book without pages");
  if (primeiro.Linhas < kMinGrid || primeiro.Linhas > kMaxGrid || primeiro.Colunas < kMinGrid ||
      primeiro.Colunas > kMaxGrid)
    return QStringLiteral("a grid outside 1..5");

  // The bounds checked after the trip follow from this call with 1 and 1: a book of 5 pages has to
  // come back with an upper bound of 6 in the first dimension and 1 in the second.
  buildPieces(primeiro, 1, 1, aula);
  // The checked writer refuses a book that holds a mark of the lesson text.
  const lesson::TextoConferido conferido = lesson::Monta_TextoAula_Conferido(aula);
  // A book that holds a mark of the lesson text has to be refused; if it is refused, the trip
  // check is skipped.
  if (levaMarca(primeiro) && conferido.aceito())
    return QStringLiteral("a book holding a tag of the lesson text was sent");
  if (!conferido.aceito()) return {};
  QString enviado = conferido.texto;
  lesson::Aula volta;
  if (!volta.Le_TextoAula(enviado).accepted) return QStringLiteral("the book sent back is no lesson text");
  if (volta.Pecas.ubound(1) != primeiro.NPaginas() + 1 || volta.Pecas.ubound(2) != 1)
    return QStringLiteral("the book sent back has other bounds");
  Book segundo;
  Monta_Livro(volta, segundo);
  if (segundo.NPaginas() != primeiro.NPaginas()) return QStringLiteral("pages lost on the way back");
  if (segundo.Linhas != primeiro.Linhas || segundo.Colunas != primeiro.Colunas ||
      segundo.Titulo != primeiro.Titulo || segundo.Fundo != primeiro.Fundo)
    return QStringLiteral("the header changed on the way back");
  for (int k = 1; k <= primeiro.NPaginas(); ++k) {
    // A plain text that happens to begin like rich text is read as rich text again.
    if (comecaRica(primeiro.page(k).Texto)) continue;
    // An animation code goes back as a number: an empty one is 0.
    PaginaLivro esperada = primeiro.page(k);
    // Animation codes are compared after the same conversion the trip applies: an empty or
    // non-numeric code becomes "0", and "7" stays "7".
    esperada.CodAnimacao = QString::number(static_cast<qint32>(esperada.CodAnimacao.toLongLong()));
    if (!(segundo.page(k) == esperada)) return QStringLiteral("page %1 changed on the way back").arg(k);
  }
  return {};
}

// The checks run in a fixed order, and the first one that fails stops the rest, so only one
// problem is reported.
QString verificaTudo(const QString& text) {
  QString erro = verificaRtf(text);
  if (erro.isEmpty()) erro = verificaRoteiro(text);
  if (erro.isEmpty()) erro = verificaLivro(text);
  return erro;
}

}  // namespace tavelo::books::test
