#pragma once
// The grid's cells as a model without widgets: what each cell shows and
// expects, and its colour, which is also its state (given, current, marked,
// wrong). The typing, cursor and correction rules of both roles live here; the
// form paints the model and forwards keys and clicks to it.
//
// Cell 0 is the hidden template: a new cell copies its look. In authoring every
// cell of the grid exists; in play only the cells that words occupy. A rule
// that reaches a cell that does not exist does nothing.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "player/activities/grid/geometria.h"

namespace tavelo::player::grade {

enum class Cor { Branco, LaranjaClaro, CianoClaro, Lavanda, Vermelho, Oliva };
QColor corRgb(Cor cor);

struct Celula {
  bool existe = false;
  bool visivel = false;
  QString texto;     // what it shows
  QString esperado;  // the expected character, "%", the direction (2 across, 1 down, 3 crossing)
  QString dado;      // TextoDado: mode 3's given letter
  Cor cor = Cor::LaranjaClaro;
  bool opaco = true;
  bool borda = true;
  // Authoring: which words laid this cell as given, 1 a down word, 2 an across
  // word (both bits: both); 0 when the teacher gave it here, for every word.
  int dadoPor = 0;
  // Play from mode 5: the pupil's mark while the cell shows red (or olive) for
  // a wrong check; otherwise the colour tells it (light cyan or lavender).
  bool marcada = false;
};

// The direction written after the first "%" of an expected text (0 without one).
int direcaoDe(const QString& esperado);
// Whether a cell reads as given in the word of a direction (2 across, else
// down): light cyan or lavender, and given by a word of that direction or by
// the teacher for every word.
bool dadaNaDirecao(const Celula& celula, int direcao);
// The expected character: the expected text before its first "%".
QString letraEsperada(const QString& esperado);

class ModeloCelulas {
 public:
  // What the rules call outside the model.
  struct Ganchos {
    std::function<void()> beep;
    std::function<void(int codigo)> marca;    // a marks line (10 cursor, 11 typed character)
    std::function<bool()> figuraSelecionada;  // authoring: a figure is selected
    std::function<void()> tiraFigura;         // removes the selected figure
    std::function<void()> cliqueMontagem;     // authoring: what a cell click does to the figure panel
    std::function<void()> direcaoMudou;       // Page Up / Page Down pressed a direction button
  };

  void setGanchos(Ganchos g) { g_ = std::move(g); }

  // ---- Load --------------------------------------------------------------
  // A new load: only the template is left, back to its design look; the
  // current cell is none. The cursor's last cell and the direction stay.
  void reinicia();
  void setPapel(bool emMontagem, int modo) {
    emMontagem_ = emMontagem;
    modo_ = modo;
  }
  void setModo(int modo) { modo_ = modo; }
  int modo() const { return modo_; }
  bool emMontagem() const { return emMontagem_; }
  // Tamanho_Celulas on the model: the pitch, and the template's border and
  // opacity for the mode.
  void dimensiona(const Geometria& g);
  const Geometria& geometria() const { return geo_; }
  int Celulas() const { return static_cast<int>(geo_.Celulas()); }
  int Colunas() const { return geo_.Colunas(); }
  // Coloca_Linhas: every cell of the grid exists and shows; the ones left
  // from a larger grid are hidden.
  void colocaLinhas();
  // Monta_Grade for one item's word text ("letters$start$direction"): its
  // cells created (play) and written. A start that is not a number lays no
  // word; cells outside the grid are left out. The number of cells laid.
  int preencheItem(const QString& textoItem);

  // ---- Cells -------------------------------------------------------------
  bool existe(int i) const { return i >= 0 && i < static_cast<int>(c_.size()) && c_[i].existe; }
  const Celula& celula(int i) const { return c_.at(static_cast<size_t>(i)); }
  Celula& celula(int i) { return c_.at(static_cast<size_t>(i)); }
  // The highest cell created (0 when only the template exists).
  int maiorCriada() const { return static_cast<int>(c_.size()) - 1; }
  // Sets a cell's text; in play a change is judged as the cell's change event does.
  void setTexto(int i, const QString& texto);
  bool ehDada(int i) const;  // light cyan or lavender
  // Whether the word of a direction (2 across, else down) reads the cell as
  // given: a letter that only a crossing word gives is plain in the other.
  bool dadaNaDirecao(int i, int direcao) const;

  // ---- Cursor and typing -------------------------------------------------
  int CelulaAtual = 0;
  int CelulaAnterior = 0;
  int DirecaoAtual = 0;  // 2 across, 1 down, 3 crossing, 0 none
  bool FocoTxtFig = false;
  // The authoring direction: button 1 "Horizontal" (true) or 2 "Vertical".
  bool horizontal = true;

  // The form's keys, after the global keys and the busy flag.
  void Form_KeyDown(int& codigo);
  void Form_KeyPress(QChar caractere);
  void Letra_Click(int i);
  void Letra_DblClick(int i);
  void Marca_Celula(int i);

  // ---- Judging -----------------------------------------------------------
  // Fim_Aula over the items' word texts (item k = lesson piece k + 1): repaints
  // the cells it finds wrong (and the red ones found right again) and counts
  // the wrong ones; the grid passes with 0.
  int confere(const QStringList& textosItens);

 private:
  void criaCelula(int i);
  void judgeChange(int i);
  void limpaAtual(bool repinta);
  void moveDepoisDeDigitar();

  Ganchos g_;
  Geometria geo_;
  std::vector<Celula> c_{1};
  bool emMontagem_ = false;
  int modo_ = 1;
};

}  // namespace tavelo::player::grade
