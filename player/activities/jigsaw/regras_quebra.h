#pragma once
// The jigsaw's rules, apart from its form: how many cells a sub-mode cuts and
// on which grid, the layout of the places over the board and of the cells in
// the tray (twips), the shuffled cell list, the pre-placed cells, the place
// under a drop, and the laying and judging of a cell.
#include <QPair>
#include <QString>
#include <QVector>

#include "player/activities/shared/retangulo_twips.h"

namespace tavelo::player {

class RegrasQuebra {
 public:
  // Cells of a sub-mode: 1 to 5 give 2, 3, 4, 6 and 9; any other 0 (no puzzle).
  static int celulas(int subModo);
  // The grid of n cells (columns x rows): 2 x 1, 3 x 1, 2 x 2, 3 x 2, 3 x 3.
  struct Grade {
    int colunas = 0, linhas = 0;
  };
  static Grade grade(int n);
  // "0;1;...;n-1", the cell list before its shuffle.
  static QString listaInicial(int n);
  // Whether a mode judges the puzzle (1 to 3): in any other every placement
  // is taken and the puzzle is never finished.
  static bool julga(int modo) { return modo >= 1 && modo <= 3; }

  // Lays out a puzzle of n cells on the board and in the tray; every place is
  // empty afterwards. The cell list is 0 to n - 1 until setLista.
  void monta(int n, const RetanguloTwips& fundo, const RetanguloTwips& bandeja);
  // The shuffled list ("3;0;2;1"): entry i + 1 is the cell shown by tray image i.
  void setLista(const QString& lista);

  int nCelulas() const { return n_; }
  Grade gradeAtual() const { return grade_; }
  double larguraCelula() const { return largura_; }
  double alturaCelula() const { return altura_; }
  const QVector<RetanguloTwips>& lugares() const { return lugares_; }
  const QVector<RetanguloTwips>& bandeja() const { return bandeja_; }
  const QVector<int>& lista() const { return lista_; }
  QString listaTexto() const;
  // The cell shown by tray image i.
  int celulaDe(int i) const { return lista_.value(i, -1); }
  // The tray image lying on place k, -1 while it is empty.
  int naPosicao(int k) const { return tags_.value(k, -1); }
  int nColocadas() const { return nColocadas_; }

  // The cells laid on their places at start: for each field of the text (cut
  // at ","), the tray image and the place of the cell it names (counted from
  // 1). Fields that name no cell are skipped.
  QVector<QPair<int, int>> preColocacao(const QString& texto) const;
  // Whether the cells laid at start fill every place: the puzzle is then
  // finished before the pupil has done anything.
  bool preColocacaoCompleta(const QString& texto) const;

  // The lowest place whose rectangle (edges included) holds the point; -1 when none.
  int lugarNoPonto(double x, double y) const;

  enum class Colocacao {
    LugarOcupado,  // a beep, nothing laid
    Recusada,      // mode 3, a wrong place: a wrong answer, the cell stays in the tray
    Errada,        // modes 1 and 2, a wrong place: laid, and a wrong answer
    Colocada,      // laid, nothing to judge
    Completa,      // laid, and the puzzle is complete and right for the first time: a right answer
  };
  // Tray image i dropped on place k in a mode.
  Colocacao coloca(int i, int k, int modo);
  // Takes the cell off place k: the tray image that comes back, -1 for an empty place.
  int retira(int k);

 private:
  bool todasCertas() const;
  Colocacao completou();

  int n_ = 0;
  Grade grade_;
  double largura_ = 0, altura_ = 0;
  QVector<RetanguloTwips> lugares_, bandeja_;
  QVector<int> lista_;
  QVector<int> tags_;
  int nColocadas_ = 0;
  bool completada_ = false;  // the puzzle has had its right answer
};

}  // namespace tavelo::player
