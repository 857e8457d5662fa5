#pragma once
// The bingo's rules, apart from its form: the pace of the calls, which lessons
// the card takes and why it refuses the others, stepping the call over the
// cells not yet found, the regions a drop on the card reaches, the items whose
// regions hold a drop point, the judging of a drop and the card's completion.
// Card cell k stands for item k + 1.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tavelo::player {

class RegrasBingo {
 public:
  // The card has 19 cells.
  static constexpr int kCelulas = 19;

  // Milliseconds between two calls: 1000 x the seconds at the start of the
  // text ("," or "." as the decimal mark); 1000 when that is 0 or less, at
  // most 65,535 (the timer's range).
  static int intervalo(const QString& texto);
  // A lesson of n items fits the card when its n - 1 card items have cells.
  static bool aceita(int nPecas) { return nPecas - 1 <= kCelulas; }
  // Scales a point of the card (twips from its top-left corner) to the
  // lesson's percent of it scaled by 99, y from the bottom.
  static double percentX(double x, double largura) { return x / largura * 99; }
  static double percentY(double y, double altura) { return 99 - y / altura * 99; }
  static bool dentroDoCartao(double px, double py) { return px >= 0 && px <= 99 && py >= 0 && py <= 99; }
  // Whether a drop on a card of largura x altura twips can land in a region:
  // some pixel of the card, its edges included, taken to the card's percent
  // as a drop is, lies inside. A region beyond the card takes none.
  static bool regiaoNaCartela(const QString& regiao, double largura, double altura);

  // What keeps a lesson from being played, in the words that the start's
  // refusal says under its first line; empty when nothing does: a variant
  // other than 1, which calls nothing, or more card items than cells.
  static QString recusaDaAula(int atividade, int nPecas);
  // After the regions are read: no cell that can be called.
  QString recusaDaCartela() const;

  // A card of n cells (n may be below 1) with the first call on cell `atual`.
  void inicia(int nCartela, int atual);
  // Adds a figure name whose item has a region (it must be found).
  void acrescentaNome(const QString& nome) { nomesRestantes_ << nome; }
  // Card cell k has no region: it can never be found, so it is never called.
  void semRegiao(int k);
  // Whether cell k can be called: it has a region and is not found yet.
  bool chamavel(int k) const { return k >= 1 && k <= n_ && !achada(k) && !semRegiao_.value(k, false); }
  // Whether some cell can be called: the card can be completed.
  bool algumChamavel() const;
  // Moves the call forward from a cell that cannot be called (the first draw).
  void chamaUmaChamavel();

  int nCartela() const { return n_; }
  int atual() const { return atual_; }
  bool achada(int k) const { return achadas_.value(k, false); }
  const QStringList& nomesRestantes() const { return nomesRestantes_; }
  // The names left, each followed by ";".
  QString nomesRestantesTexto() const;

  // Steps the call forward (or backward) to the next cell that can be called
  // (not found, with a region), wrapping around; after one full turn without
  // one the call stays where it was.
  int avanca(bool paraFrente);

  // The items (2 to n) whose region holds the point, as "i;" each; `regiao(i)`
  // gives item i's region text and `dentro` the point-in-region test.
  static QString pecasNoPonto(double x, double y, int nPecas, const std::function<QString(int)>& regiao,
                              const std::function<bool(const QString&, double, double)>& dentro);
  // Whether the called item (atual + 1) is one of the items of the list (whole
  // numbers: "12;" is not item 2). When it is, the first entry equal to its
  // figure name leaves the names to find.
  bool confereArea(const QString& lista, const QString& figuraDoChamado);
  // The called cell was found: it stays on the card, disabled.
  void marcaAchada(int k);
  // The card is complete when no name is left to find (always without cells).
  bool completa() const { return n_ < 1 || nomesRestantes_.isEmpty(); }

 private:
  int n_ = 0;
  int atual_ = 1;
  QVector<bool> achadas_;    // 1 to n (index 0 unused)
  QVector<bool> semRegiao_;  // 1 to n (index 0 unused)
  QStringList nomesRestantes_;
};

}  // namespace tavelo::player
