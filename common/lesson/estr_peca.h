#pragma once
// The lesson in memory: the pieces (each made of parts), the modes and the
// options and commands of the lesson a program is running, with the reader and
// writer of the tagged lesson text.
//
// Contract for callers:
// - `Aula` is a plain value: copying it copies every record. Each program holds
//   its current lesson itself; tests and authoring screens may
//   hold as many other `Aula` values as they like.
// - `Pecas` is indexed (piece, part) with the bounds it was given: 1..rows and
//   1..cols after a read, or a lower bound 0 in either dimension where a caller
//   dimensions it so. `Modos` and `Opcoes` are indexed from 1. Indexing outside
//   the bounds, or an array that was never dimensioned, throws std::out_of_range.
// - `Le_TextoAula` never writes outside the tables: a record it cannot place is
//   skipped, a text it cannot take is rejected whole and the lesson is left as it
//   was (see ReadReport).
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavelo::lesson {

// One part of a piece.
struct SubPeca {
  QString Texto;
  QString Figura;
  std::int32_t CodFigura = 0;
  QString Som;
  std::int32_t CodSom = 0;
  QString Contorno;  // points "X/Y" joined by "&", percent of the background, Y from the bottom
  QString Animacao;
  std::int32_t CodAnimacao = 0;
  std::int16_t Valor = 0;
  QString Opcao;
  bool Nova = false;  // added by Redimensiona_Pecas; written as "-1"/"0"

  bool operator==(const SubPeca&) const = default;
};

// One mode of the lesson.
struct ModoAula {
  std::int16_t CodAtividade = 0;
  std::int16_t CodModo = 0;
  bool ComFigura = false;
  bool ComTexto = false;
  bool ComSom = false;
  QString Opcao;

  bool operator==(const ModoAula&) const = default;
};

// One option or command of the lesson (Comando tells which).
struct OpcaoAula {
  QString Texto;
  QString Texto2;  // not carried by the lesson text
  QString Figura;
  std::int32_t CodFigura = 0;
  QString NomeAula;
  std::int32_t CodAulaOpcao = 0;
  QString NomeComando;  // "<slot>-<name>" for a command
  std::int32_t CodComando = 0;
  bool Comando = false;

  bool operator==(const OpcaoAula&) const = default;
};

// The two-dimensional piece table. Never dimensioned until redim; each
// dimension has a lower bound of 0 or 1 and an upper bound not below it.
class PieceTable {
 public:
  PieceTable() = default;
  // 1..rows by 1..cols, every part empty.
  PieceTable(int rows, int cols) { redim(1, rows, 1, cols); }

  // Gives new bounds; every part becomes empty (nothing old survives).
  // Throws std::invalid_argument for a lower bound other than 0/1 or an upper
  // bound below its lower bound.
  void redim(int lo1, int hi1, int lo2, int hi2);
  void redim(int rows, int cols) { redim(1, rows, 1, cols); }
  // Back to never dimensioned.
  void clear();

  bool isDimensioned() const { return dimensioned_; }
  // dim is 1 (pieces) or 2 (parts); throws std::out_of_range when not dimensioned.
  int lbound(int dim = 1) const;
  int ubound(int dim = 1) const;
  bool contains(int i, int j) const;

  SubPeca& operator()(int i, int j) { return parts_[offset(i, j)]; }
  const SubPeca& operator()(int i, int j) const { return parts_[offset(i, j)]; }

  bool operator==(const PieceTable&) const = default;

 private:
  std::size_t offset(int i, int j) const;

  bool dimensioned_ = false;
  int lo1_ = 1, hi1_ = 0, lo2_ = 1, hi2_ = 0;
  std::vector<SubPeca> parts_;
};

// A one-dimensional array indexed 1..n; never dimensioned until redim.
template <class T>
class OneBasedArray {
 public:
  OneBasedArray() = default;
  explicit OneBasedArray(int n) { redim(n); }

  // Gives the bounds 1..n (n >= 1). With preserve, records 1..min(old, n) are kept.
  void redim(int n, bool preserve = false) {
    if (n < 1) throw std::invalid_argument("array upper bound below 1");
    if (!preserve || !dimensioned_) items_.clear();
    items_.resize(static_cast<std::size_t>(n));
    dimensioned_ = true;
  }
  void clear() {
    items_.clear();
    dimensioned_ = false;
  }

  bool isDimensioned() const { return dimensioned_; }
  int ubound() const {
    if (!dimensioned_) throw std::out_of_range("array not dimensioned");
    return static_cast<int>(items_.size());
  }
  bool contains(int k) const { return dimensioned_ && k >= 1 && k <= static_cast<int>(items_.size()); }

  T& operator()(int k) { return items_.at(index(k)); }
  const T& operator()(int k) const { return items_.at(index(k)); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const OneBasedArray&) const = default;

 private:
  std::size_t index(int k) const {
    if (!contains(k)) throw std::out_of_range("array index out of bounds");
    return static_cast<std::size_t>(k - 1);
  }

  bool dimensioned_ = false;
  std::vector<T> items_;
};

// What Le_TextoAula did with a text.
struct ReadReport {
  bool accepted = true;    // false: the text was rejected and the lesson left unchanged
  QString reason;          // why it was rejected (empty when accepted)
  int skippedRecords = 0;  // piece, mode, option or command records that could not be placed
};

// Kinds for Estrutura_Vazia.
enum TipoEstrutura : int { EstruturaModos = 0, EstruturaPecas = 1, EstruturaOpcoes = 2 };

// A lesson: what one lesson program holds.
struct Aula {
  PieceTable Pecas;
  PieceTable Pecas_Iniciais;  // the pieces as received; the player fills it
  OneBasedArray<ModoAula> Modos;
  OneBasedArray<OpcaoAula> Opcoes;
  float CodAula = 0;
  // The revision the lesson was given out with (the text between "<VETPECA>"
  // and "<VAA>", formato_aula.h): read, kept and written back unread, so that
  // the lesson sent back to be stored says which one its author was given.
  QString Revisao;

  // True when that array (0 Modos, 1 Pecas, 2 Opcoes) was never dimensioned.
  // Any other kind shows "Tipo de estrutura inválida!" and gives false.
  bool Estrutura_Vazia(int tipo) const;

  // Makes Pecas 1..nLinhas by 1..nColunas with every part new (Nova set), then
  // copies each old part (i, j) with 1 <= i, j inside both tables, Nova
  // included. A smaller size keeps only what fits; a count below 1 changes
  // nothing and gives false.
  bool Redimensiona_Pecas(int nLinhas, int nColunas);

  // Reads a lesson text into Pecas, Modos, Opcoes, CodAula and Revisao
  // (Pecas_Iniciais is not touched). Afterwards `texto` holds its part after the first "<VAA>"
  // (empty when it has none), whether the text was taken or not.
  ReadReport Le_TextoAula(QString& texto);

  // The lesson text of the arrays as they are: parts 1..upper bounds (index 0
  // never written), the revision when there is one, every mode, the options
  // that are not commands. Flags are written "-1"/"0". An array never
  // dimensioned is written with the count 0.
  QString Monta_TextoAula() const;

  bool operator==(const Aula&) const = default;
};

// Qtde fields of texto from field n (1-based), cut at sep, with the separators
// between them kept; Qtde 0 (or fewer separators than asked) gives the rest of
// the text, fewer than n-1 separators the empty text. With sep empty: the
// substring from character n, Qtde characters long (0: to the end).
// n below 1 counts as 1; Qtde below 0 as 0.
QString Pega_Campo(const QString& texto, int n, const QString& sep, int qtde);

}  // namespace tavelo::lesson
