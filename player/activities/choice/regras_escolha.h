#pragma once
// The choice activity's rules and the chooser's messages, apart from the form:
// the item timers, when an answer is open, how a mouse button is judged, and
// the 2121 texts the script manager sends to the chooser.
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavelo::player {

// ---- The chooser's messages (2121) ----------------------------------------------

// A 2121 text cut into its tag (between "(" and ")") and the rows after ")".
// A text without "(" before its first ")" has an empty tag.
struct ChooserMessage {
  QString tag;
  QString rows;
};
ChooserMessage parseChooserMessage(const QString& texto);

// One entry of a chooser list: the name shown and the code it stands for.
struct ChooserEntry {
  QString name;
  qint32 code = 0;
  bool operator==(const ChooserEntry&) const = default;
};

// "(ROTS)": rows "code TAB name" cut at CR LF; every non-empty row gives one
// entry, whatever fields it lacks (a missing name is empty, a missing code 0).
QList<ChooserEntry> scriptEntries(const QString& rows);
// "(LSTAULAS)": rows "script code TAB script name TAB lesson code TAB lesson
// name"; the lesson's name and code, one entry per non-empty row.
QList<ChooserEntry> lessonEntries(const QString& rows);

// The whole number of a field: its leading number rounded to the nearest,
// halves to the even one; 0 when it has none or it is out of 32-bit range.
qint32 entryCode(const QString& campo);

// ---- The choice activity ----------------------------------------------------------

// What a mouse button answers; other buttons answer nothing.
enum class Botao { Nenhum = 0, Esquerdo = 1, Direito = 2, Meio = 4 };

enum class Julgamento {
  Ignorado,  // no answer open, or a button that does not answer
  Certo,
  Errado,
};

// The state of one lesson's run through its items: the current item, whether
// an answer is open, and the two timers' intervals. An interval of 0 is "none":
// that timer is not started. An item without a time of its own keeps the one
// the timer already had, so times carry from item to item; unloading the form
// (reset) sets both back to none, so a lesson never inherits the last one's.
class RegrasEscolha {
 public:
  // Milliseconds of a time part ("6", "2.5", "0,5"), rounded to the nearest; none
  // when the time is not above 0 (a fraction of a millisecond gives 0: that
  // timer then does not run).
  static std::optional<int> milissegundos(const QString& texto);
  // The expected answer of part 5 against a button: "CERTO" wants the left
  // button, "ERRADO" the right one, letter case aside; anything else makes
  // both buttons wrong.
  static Julgamento julga(Botao botao, const QString& esperado);

  // Whether every item of a lesson (its whole and partial time texts, in
  // order) can be done: an item moves on by its whole time, or once answered
  // when it has none; an item with neither time (nor one kept from an earlier
  // item) never opens its answer nor moves on.
  static bool ganhavel(const QList<QPair<QString, QString>>& tempos);

  // The form was unloaded: no item, no answer open, no intervals.
  void reset();
  // The lesson starts at item 1.
  void inicia();

  // Starting (or renewing) the current item with its two time texts. False
  // when no item is left (itens: the lesson's item count): then the timers
  // stay off and the answer closed.
  bool renova(int itens, const QString& tempoGeral, const QString& tempoParcial);
  // The partial time ended: the answer opens.
  void abreResposta() { aguardando_ = true; }
  // The whole time ended: on to the next item (renova follows).
  void avanca() { ++itemAtual_; }
  // A mouse button while the answer is open: judged once; a button that does
  // not answer leaves the answer open.
  Julgamento responde(Botao botao, const QString& esperado);

  int Item_Atual() const { return itemAtual_; }
  bool Aguardando() const { return aguardando_; }
  void setAguardando(bool aguardando) { aguardando_ = aguardando; }
  // Intervals of the whole-item and the partial timer (0: not started).
  int intervaloGeral() const { return geral_; }
  int intervaloParcial() const { return parcial_; }

 private:
  int itemAtual_ = 0;
  bool aguardando_ = false;
  int geral_ = 0;
  int parcial_ = 0;
};

}  // namespace tavelo::player
