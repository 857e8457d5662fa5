#pragma once
// The counting activity's rules, apart from its form: the two pictures' places
// by variant, how many figures of each kind each picture holds, where each
// figure starts (a grid filled column by column, or the points of its kind's
// contour), the box's areas with their lists of figure names and counts, and
// the judging of a carried figure's drop, of a click in the click modes, of the
// check-mark and X buttons, of "Mais Peça" and of the typed count. The figures
// are kept here as a model (place, home, name, area, tag, shown, enabled); the
// form only shows them. Lengths are twips of the form, lesson points percent
// of a picture on a scale of 0 to 99, y from its bottom.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

class RegrasContagem {
 public:
  static constexpr int kTipos = 13;
  static constexpr int kMaxNomesArea = 10;
  // The figure images modes 5 to 7 have, whatever the lesson holds.
  static constexpr int kImagensLivres = 40;
  // The design size of a figure image, and the gap of the automatic grid.
  static constexpr double kLarguraFigura = 1695;
  static constexpr double kAlturaFigura = 1215;
  static constexpr double kMargem = 250;
  // The form's design size: a figure laid wholly beyond it is never picked up.
  static constexpr double kLarguraForm = 12135;
  static constexpr double kAlturaForm = 8295;

  // The pictures and the answer controls by variant (left and top; the
  // pictures with their size).
  struct Tela {
    QRectF p1, p2;
    QPointF label, t, btMais, label1, tPeca, bt1, bt2;
  };
  static Tela montaTela(int atividade);

  struct Figura {
    double esquerda = 0, topo = 0;    // where it lies now
    double origemX = 0, origemY = 0;  // its home (Origem)
    QString nome;                     // the figure name of its kind
    int area = 0;                     // 0 outside the box; in modes 6 and 7, 1 in the box
    QString tag;                      // "1" a piece in use, "0" taken out of the box again, "" otherwise
    int figura = 0;                   // the picture (1 or 2) whose kind it shows
    int tipo = 0;                     // its kind, 1 to 13
    bool visivel = false;
    bool habilitada = false;
    bool tamanhoProprio = false;  // "#": the picture's own size, not stretched
    // Its size as last picked up (the design size until then).
    double largura = kLarguraFigura, altura = kAlturaFigura;
    QString origem() const;  // "left/top"
  };

  // What the figures come from: the lesson's pieces, and whether a piece's
  // figure names an existing file.
  using ExisteFigura = std::function<bool(int item, int parte)>;

  // Reads the lesson and lays out the first set of figures. False refuses the
  // lesson; `mensagem` then holds the text to show first (empty: none).
  bool inicia(int atividade, int modo, const lesson::PieceTable& pecas, int nPecas,
              const ExisteFigura& existe, QString* mensagem);

  const Tela& tela() const { return tela_; }
  int modo() const { return modo_; }
  int qtdTipo(int figura, int tipo) const { return qtdTipo_[figura][tipo]; }
  int totalFig() const { return totalFig_; }
  int nAreas() const { return nAreas_; }
  int linhas() const { return linhas_; }
  int colunas() const { return colunas_; }
  int botaoCerto() const { return botaoCerto_; }
  int ultimaFig() const { return ultimaFig_; }
  int pecasLivres() const { return pecasLivres_; }
  int pecasOpcionais() const { return pecasOpcionais_; }
  int pecasUsadas() const { return pecasUsadas_; }
  bool caixaCerta() const { return caixaCerta_; }
  int figAtual() const { return figAtual_; }
  int qtdArea(int area, int j) const;
  // The figures made so far (images 0 to ultimaFig are in use).
  const QVector<Figura>& figuras() const { return figuras_; }
  const Figura& figura(int f) const { return figuras_[f]; }
  // Sum of the counts of picture 1's kinds.
  int Disponiveis() const;
  // The list of figure names of area a, each followed by ",".
  QString Agrupa_Fig_Area(int area) const;
  // Problem text and counts of (1, 2) and (1, 3).
  QString textoProblema() const { return problema_; }

  // A point of the form in percent of picture p (0 to 99, y from the bottom).
  int px(int p, double x) const;
  int py(int p, double y) const;
  // The box area holding a point of picture 2 (1 for the whole box when area 1
  // has no contour); 0 when none does.
  int Area_Do_Ponto(double x, double y) const;
  // Whether the carried figure may go into area a.
  bool Confere_Peca_Area(int area) const { return confereFigura(figAtual_, area); }
  // Whether figure f may go into area a.
  bool confereFigura(int f, int area) const;
  // Whether figure f lies, at least in part, on the form, where the pupil
  // can pick it up (the automatic grid lays the figures it has no cell for
  // beyond the form's right edge).
  bool naTela(int f) const;
  // Every area holds its number of figures.
  bool areasCompletas() const;
  // Mode 7: the box holds what it asks, kind by kind (Bt_Click).
  bool caixaPorTipo() const;

  // Picking a figure up (modes up to 7): where the pointer holds it.
  struct Pega {
    bool mostraLixeira = false;  // mode 5: a figure taken from the box
  };
  Pega pega(int f, double largura, double altura);
  // The carried figure follows the pointer (a point of the form).
  void arrasta(double x, double y);

  // What a drop (or a click in the click modes) does; the form carries it out
  // in this order: mark, beep, Erro, the figure home, Acerto.
  struct Queda {
    int marca = 0;  // 11, 12, 13 or 0
    bool beep = false;
    bool erro = false;  // a wrong answer is recorded
    bool casa = false;  // the figure went home
    bool escondeFigura = false;
    bool escondeLixeira = false;
    bool acerto = false;         // a right answer is recorded
    bool completa = false;       // the arrangement is complete: every figure disabled
    bool pedeDigitacao = false;  // mode 1: the count is typed now
  };
  Queda solta(double x, double y, bool naLixeira);
  // Modes 8 and above: a click on a figure.
  Queda clica(int f);

  // The check mark (1) or the X (2): true for a right answer. Mode 7 judges
  // the box by kind: each kind its area asks in its number, and no figure of
  // a kind it does not ask (an area without a list takes any kind).
  bool Bt_Click(int index) const;
  // "Mais Peça": lays out a further set when every available figure is used
  // and the set fits the images; true when it did.
  bool BtMais_Click();

  // The typed count against (1, 2)'s text.
  enum class Contagem { Vazia, Certa, Errada };
  Contagem confere_texto(const QString& digitado) const;

  // What keeps the lesson from being done whatever the pupil does, in words
  // that name the text, the area or the figure at fault; empty when nothing
  // does: a set of figures larger than modes 5 to 7 show (after a refused
  // start); modes 4 to 7, a problem text whose leading number names a button
  // the mode does not show (its right button); modes 1 to 4, an area that
  // asks for figures its list cannot take (a part beyond the list, whose
  // figure is missing or has no file, or a figure the list names twice, whose
  // second count never fills); and what the pupil cannot do with the figures
  // laid out: areas asking for more figures than can be carried there, an
  // area that no drop reaches (covered by the ones before it, or around no
  // point of the box), a count that is no number (modes 1 and 2) or asks for
  // no piece (mode 5) or more pieces than its images ever lay out, no figure
  // that belongs in the box (modes 6 and up), a count asked in an area other
  // than the first (mode 7), and figures the box needs laid beyond the form.
  QString recusa() const;
  // Modes 1 to 3: every area holds its figures (the count is asked then).
  bool completa() const { return completa_; }
  // Modes 8 and above: a figure that belongs in the box is left to click.
  bool restaCliqueCerto() const;

 private:
  struct Tipo {
    QString contorno, texto, opcao, nomeFigura;
    bool temPontos() const { return !contorno.isEmpty(); }
  };
  struct Area {
    QString contorno;
    QStringList nomes;  // the list; empty names only: any kind
    std::array<QString, kMaxNomesArea + 1> textos;
    // Each part's figure name, and whether its file exists (asked for the
    // parts beyond the list that ask for figures).
    std::array<QString, kMaxNomesArea + 1> figuras;
    std::array<bool, kMaxNomesArea + 1> existe{};
    bool listaVazia() const;
  };

  // What keeps the box from filling by its lists (modes 1 to 4), and what
  // keeps the pupil from doing the lesson with the figures laid out.
  QString recusaDasListas() const;
  QString recusaDasFiguras() const;
  // Where figures of picture 1 lie off the form, and why, in a refusal's words.
  QString foraDaTela(const QList<int>& figuras) const;
  bool participa(int figura, int tipo, bool soOpcionais) const;
  // How many images a set lays out.
  int tamanhoDoConjunto(bool soOpcionais) const;
  // Lays out a set: false with the message when a kind's count exceeds the grid.
  bool Monta_Figs(bool soOpcionais, QString* mensagem);
  void coloca_fig(int figura, int n, int qtd, int tipo);
  void coloca_fig2(const QString& lista, int figura, int tipo);
  Figura& novaFigura(int figura, int tipo);
  void contaNaArea(int area);
  // The carried figure leaves area a's count (mode 7: taken back out of the box).
  void descontaDaArea(int area);
  // The carried figure, dropped on the box, moved to the nearest spot of its
  // area where it covers no other figure in the box (where it is when none).
  void afasta(int area);
  int posicaoNaLista(int area, const QString& nome) const;
  int& qtd(int area, int j);
  void Posicao_Inicial();
  const Area* area(int a) const;

  int atividade_ = 1, modo_ = 1;
  Tela tela_;
  std::array<std::array<int, kTipos + 1>, 3> qtdTipo_{};
  std::array<std::array<Tipo, kTipos + 1>, 3> tipos_{};
  QVector<Area> areas_;  // index a, 0 unused
  QVector<QVector<int>> qtdArea_;
  QVector<Figura> figuras_;
  QString problema_, contagem_;
  int totalFig_ = 0, nAreas_ = 0, botaoCerto_ = 1, linhas_ = 0, colunas_ = 0;
  int ultimaFig_ = -1, pecasLivres_ = 0, pecasOpcionais_ = 0, pecasUsadas_ = 0;
  bool caixaCerta_ = false;
  bool completa_ = false;
  int figAtual_ = -1;
  // Why the start refused a lesson it could not lay out; empty otherwise.
  QString recusaDoInicio_;
  double deslocX_ = 0, deslocY_ = 0;
};

}  // namespace tavelo::player
