#pragma once
// The composition activity's rules, apart from its form: which lessons fit the
// form's six parts and seven labels, the slots' rectangles on the board, the
// regions under a click, browsing the items, and what a click on a part, a
// slot, a label or the board means in each variant and mode. The judging gives
// the form a list of effects to carry out in order (place a slot, hide a part,
// Acerto, Erro ...); the state it keeps (current item, done items, steps,
// picked regions, rulers) is the form's, reset at every load.
//
// Board coordinates are percent of the board on a scale of 0 to 99, y from its
// bottom; rectangles are twips of the form.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

class RegrasComposicao {
 public:
  static constexpr int kPartes = 6;
  static constexpr int kRotulos = 7;
  static constexpr int kReguas = 4;
  // The board's design place: every lesson coordinate of the form is on it.
  static QRectF tabuleiro() { return QRectF(1080, 0, 7680, 4980); }

  // Whether the form's controls can hold the lesson: variant 1 puts its items
  // into the six parts, variants 2 to 5 items 2 onwards, variant 6 has six
  // slots for its steps and six parts for a step's candidates.
  static bool cabe(int atividade, int nPecas, const std::function<int(int)>& contaSubPecas);

  // ---- Slots and regions ------------------------------------------------------
  // Points 1 (top left) and 3 (bottom right) of a contour; a missing point is 0/0.
  struct Cantos {
    double x1 = 0, y1 = 0, x3 = 0, y3 = 0;
  };
  static Cantos cantos(const QString& contorno);
  // The slot over the rectangle of a contour.
  static QRectF Posiciona_Casa(const QRectF& tabuleiro, const QString& contorno);
  // The same with the sizes taken whole; a contour starting at 0/0 puts the
  // slot right of the step's label.
  static QRectF Posiciona_Casa_Rotulo(const QRectF& tabuleiro, const QString& contorno, const QRectF& rotulo);
  // A slot the size of the contour's rectangle, centred on the clicked point.
  static QRectF Posiciona_Casa_Ponto(const QRectF& tabuleiro, const QString& contorno, int x, int y);
  // A point inside an image (twips from its top-left corner) in percent of it.
  static QPointF pontoNaImagem(double x, double y, double largura, double altura);
  // "j;" for each part of item 1 whose region holds the point.
  static QString Partes_No_Ponto(double x, double y, const lesson::PieceTable& pecas);
  // "i;" for each item 2 to nPecas whose part j region holds the point.
  static QString Itens_No_Ponto(double x, double y, int j, const lesson::PieceTable& pecas, int nPecas);
  // The text box's top and height for a text that wide (one, two or three lines).
  static QPointF Ajusta_Txt(double larguraTexto, double larguraCaixa);

  // ---- The form's state -------------------------------------------------------
  int Item_Atual = 1;
  int Proxima_Parte = 1;
  int Etapa = 1;
  int Ultima_Etapa = 1;
  bool Em_Ordem = false;
  int Item_Certo = 0;
  QString Feitos;
  int Regiao_Escolhida = 0;
  QString Regioes_Usadas;
  int Dica = 0;
  bool Partes_Postas = false;
  bool Com_Texto = false;
  int Regua_Atual = 1;
  bool Arrastando = false;
  int Desloc_X = 0, Desloc_Y = 0;
  bool Reguas_Ativas = false;
  // The variant's one task is done (variants 1 mode 4, 2 mode 4, 4 mode 2,
  // 6 and 7), or its series of steps is over.
  bool Concluida = false;

  // Back to the state of a load.
  void reinicia() { *this = RegrasComposicao(); }
  // What a variant and mode settle at their start: whether the items go in
  // order (Em_Ordem), the last step (Ultima_Etapa) and the one item a click
  // must take (Item_Certo, 0 any), from the whole number opening the lesson's
  // option 2 in variant 2 mode 4 and variant 4 mode 2. What a pair does not
  // settle keeps its value.
  void iniciaVariante(int atividade, int modo, const QString& opcao2);
  // A whole number at the start of a text, 0 without one.
  static int inteiroNoInicio(const QString& texto);
  void Marca_Feito(int n);
  bool feito(int n) const;
  int quantosFeitos() const;

  // ---- Browsing (variant 1) ---------------------------------------------------
  struct Navegacao {
    enum Tipo { Para, Mostra, TudoFeito } tipo = Para;
    int item = 0;
  };
  // The next item not done (wrapping, but not in mode 4, which stops after the
  // table's last item).
  Navegacao Proximo_Item(int nPecas, int modo, int ultimoItem);
  // The previous item not done, wrapping.
  Navegacao C_Ant(int nPecas);

  // ---- Judging ----------------------------------------------------------------
  struct Efeito {
    enum Tipo {
      Acerto,
      Erro,
      Beep,
      ColocaParte,       // a: part, b: item (shows piece (b, 2) in P(a), its tag b)
      EscondeTabuleiro,  // the board and the browsing buttons go
      ProximoItem,       // the next item; a 1: only when the lesson went on after Acerto
      QuaseCompleta,     // the reward count one below the maximum
      TocaSom,           // a: item, b: part
      Casa,              // Posiciona_Casa (a: item, b: part, c: slot, d: contour part, e: modo)
      CasaRotulo,        // Posiciona_Casa_Rotulo (a: item, b: part, c: slot)
      CasaPonto,         // Posiciona_Casa_Ponto (a: item, b: part, c: slot, d: contour part, e: x, f: y)
      EscondeParte,      // a: part (with its frame)
      EscondePartes,     // parts 1 to a
      MostraParte,       // a: part (with its frame)
      BordasSelecao,     // every part 1 to b framed, part a not
      BordaParte,        // a: part, b: 1 framed, 0 not
      BordaCasa,         // a: slot, b: 1 framed, 0 not
      DesabilitaCasa,    // a: slot
      EscondeCasa,       // a: slot
      EscondeCasas,      // slots 1 to a
      MostraFigura,  // Mostra_Figura on image a (0 the board) of piece (b, c), modo d; e 1: the second figure
      Apresenta,     // Apresenta_Peca on image a (0 the board) of piece (b, c)
      ResultadoExtra,    // texto
      RotuloPreto,       // a: label
      PreparaEtapa,      // a: step
      DesabilitaImagem,  // a: image (0 the board)
    };
    Tipo tipo;
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    QString texto;
    // "Name(a,b,...)" for tests and logs.
    QString descricao() const;
  };
  using Efeitos = QList<Efeito>;

  // What the judging reads of the lesson and the form.
  struct Contexto {
    int atividade = 0, modo = 0, subModo = 0, nPecas = 0;
    const lesson::PieceTable* pecas = nullptr;
    const lesson::PieceTable* iniciais = nullptr;
    bool opcaoSom = false;
    std::function<bool(int)> parteVisivel;  // part image k is shown
    std::function<int(int)> itemDaParte;    // the item part image k shows (its tag)
  };

  // A press on image `index` (0 the board, 1 to 6 a part) at (x, y), percent
  // of that image.
  Efeitos P_MouseDown(int index, double x, double y, const Contexto& c);
  // A click on a slot showing item `item`.
  Efeitos C_Click(int index, int item, const Contexto& c);

  static QString descricao(const Efeitos& efeitos);

  // Whether a right answer is left to give in the lesson as it stands: an
  // item to collect, a part, slot or card to place, a region to pick, a step
  // to do. None left after an answer: the pupil has done the lesson. None at
  // the start: the lesson asks for nothing the pupil can do.
  bool resta(const Contexto& c) const;

 private:
  Efeitos variante1(int index, const Contexto& c);
  Efeitos variante2(int index, double x, double y, const Contexto& c);
  Efeitos variante4(int index, double x, double y, const Contexto& c);
  Efeitos variante6(int index, double x, double y, const Contexto& c);
  Efeitos variante7(int index, double x, double y, const Contexto& c);
  void Coloca_Parte(const Contexto& c, Efeitos& e);
  void Etapa_Concluida(int n, const Contexto& c, Efeitos& e);
};

}  // namespace tavelo::player
