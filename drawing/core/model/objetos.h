#pragma once
// ObjetosDesenho: the drawing control's objects without the widget. It holds
// up to 200 objects in drawing units (0..999 across and down, origin top left),
// the stacking order ListaOrdem (";1;2;3;", bottom to top), the selection and
// its four handles, the undo history of deletions, the text-entry box, the
// background, and the state of each object's element: made at the object's
// first painting with the template's line width and border style, visible or
// hidden, and its place in the stacking of elements.
//
// What callers may rely on:
// - Object numbers run 1..Tot_Objetos; deleted objects keep their number until
//   compaction (Tira_Excluidos) or clearing (Apaga).
// - Coordinates are stored as whole numbers rounded half to even; nothing
//   bounds them to 0..999.
// - The widget paints elements in stacking order and takes every press itself.
// - aoMudar runs after every change that alters what is shown.
#include <QList>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>

#include "drawing/core/model/desenho.h"

namespace tavelo::drawing {

class ServicosDesenho;

// Object types; 11 to 13 are the editor's picking tools, never object types.
namespace tipo {
inline constexpr int Retangulo = 1, Quadrado = 2, Elipse = 3, Circulo = 4, RetanguloArredondado = 5,
                     Linha = 6, Triangulo = 7, Paralelogramo = 8, Texto = 9, Figura = 10;
}

struct ObjetoDesenho {
  QString nome;  // never assigned
  qint16 Tipo = 0;
  qint16 Xi = 0, Yi = 0, Xf = 0, Yf = 0;
  qint32 cor = 0;
  QString Detalhes;
  QString Figura;
  bool Fixo = false;
  bool Excluido = false;
};

// The visual element of an object.
struct Elemento {
  bool existe = false;
  bool visivel = false;
  int espessura = 1;    // lines: width in pixels, from the template at creation
  int estiloBorda = 1;  // shapes: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
  qint32 cor = 0;       // the colour shown
  QString arquivo;      // images: the picture file, empty for an empty picture
  double tamanhoFonte = 0;  // texts: points
};

// The text-entry box laid over the drawing.
struct CaixaTexto {
  bool visivel = false;
  double x = 0, y = 0, w = 0, h = 0;
  QString texto;
  double tamanho = 14.25;
  qint32 cor = 0;
};

struct Alca {
  bool visivel = false;
  double x = 0, y = 0;  // top left corner, drawing units
};

class ObjetosDesenho {
 public:
  static constexpr int kMax = 200;

  ObjetosDesenho(Desenho& desenho, ServicosDesenho& servicos);

  // A caption's size at a font size, in drawing units (the widget measures
  // with its font; tests inject their own).
  std::function<QSizeF(const QString& legenda, double pontos)> medeTexto;
  std::function<void()> aoMudar;

  // Modes of the editor that change painting and background lookups.
  bool ModoAluno = false;
  bool ModoTexto = false;

  // --- the object store ---
  int Tot_Objetos() const { return tot_; }
  int ContadorOrdem() const { return contadorOrdem_; }
  const QString& ListaOrdem() const { return listaOrdem_; }
  void setListaOrdem(const QString& lista) { listaOrdem_ = lista; }
  const ObjetoDesenho& objeto(int id) const;

  QString nome(int id) const { return objeto(id).nome; }
  QString Detalhes(int id) const { return objeto(id).Detalhes; }
  QString Figura(int id) const { return objeto(id).Figura; }
  qint32 Tipo(int id) const { return objeto(id).Tipo; }
  qint32 cor(int id) const { return objeto(id).cor; }
  float Xi(int id) const { return objeto(id).Xi; }
  float Yi(int id) const { return objeto(id).Yi; }
  float Xf(int id) const { return objeto(id).Xf; }
  float Yf(int id) const { return objeto(id).Yf; }

  // Adds an object on top; at the 201st shows the limit message and adds
  // nothing. A text while no new text is being typed opens the entry box
  // instead. Triangles and parallelograms keep a figure name of their own
  // shape (figuraDeForma) and otherwise get the upright one of their colour,
  // handed back through figura.
  void Inclui(qint32 tipoObj, double xi, double yi, double xf, double yf, qint32 cor,
              const QString& detalhes = QString(), bool fixo = false, QString* figura = nullptr,
              int ordem = 0);
  QString Obj(int id) const;
  // Lines of objects ini..fin (swapped when reversed; fin cut to the count);
  // "" when out of range.
  QString lista(int& ini, int& fin) const;
  QString lista() const;
  // Objects from the stored array, restacked by their stored order.
  int Carrega_Vetor(bool str = false);
  // The stored array from the objects (deleted ones leave an empty record).
  void Monta_Vetores();

  // --- painting ---
  int Paint_Obj(int id);
  int Pinta();
  int Muda_Cor_Objeto(int id, qint32 cor);
  int Muda_Figura(int id, const QString& figNova);
  int Muda_Cor_Fundo(qint32 cor);
  bool Figura_Fundo(const QString& nomeFigura);
  int Acerta_Fundo(bool str = false);
  bool Som_Inicial(const QString& nomeSom);
  void Espessura_Linha(int grossura) { espessuraModelo_ = grossura; }
  void Formato_Borda(int tipo) { bordaModelo_ = tipo; }
  int MousePointer(int codigo);
  int ponteiro() const { return ponteiro_; }
  // The palette index of a colour; 0 when the palette lacks it.
  int Indice_Cor(qint32 cor) const;

  const Elemento& elemento(int id) const;
  // Object numbers whose elements exist, bottom to top.
  const QList<int>& pilha() const { return pilha_; }
  qint32 corFundo() const { return corFundo_; }
  const QString& arquivoFundo() const { return arquivoFundo_; }

  // --- selection, hit test, moving, resizing, order ---
  void Seleciona(int id);
  int Selecionado() const { return selecionado_; }
  QString Procura(double x, double y);
  // xi, yi: the new first corner plus the offset (0 keeps that coordinate);
  // they receive the corner the object went to.
  void Move_Objeto(int id, double& xi, double& yi, double dxi = 0, double dyi = 0);
  void Reposiciona(int id, double xi, double yi, double xf, double yf);
  void Ordem(int id, int acao);
  // Handle 1..4; their size in drawing units follows the widget's.
  const Alca& alca(int i) const { return alcas_[size_t(qBound(1, i, 4))]; }
  void setTamanhoAlca(double w, double h) {
    alcaW_ = w;
    alcaH_ = h;
  }
  double alcaW() const { return alcaW_; }
  double alcaH() const { return alcaH_; }

  // --- deletion and undo ---
  int Apaga_Objeto(int id);
  bool Volta_Excluido();
  void Tira_Excluidos();
  int Apaga();
  const std::array<int, 11>& Excluidos() const { return excluidos_; }

  // --- texts ---
  // The last press on the drawing, drawing units.
  double XClicado = 0, YClicado = 0;
  bool TextoNovo = false;
  bool TextoEmEdicao = false;
  int TextoAtual() const { return textoAtual_; }
  CaixaTexto& caixa() { return caixa_; }
  const CaixaTexto& caixa() const { return caixa_; }
  // Ends the text entry (the box's leave handling).
  void encerraEntrada();
  // Ends an open entry (the editor's tool reset).
  void Tira_CaixaTexto();
  // A double click at the last press opens a text object for editing.
  void abreEdicao();
  // The text object's font size that best fits the width asked.
  void Ajusta_Texto(double largura);

 private:
  ObjetoDesenho& obj(int id);
  Elemento& elem(int id);
  void muda();
  void sobe(int id);
  void desce(int id);
  void destroi(int id);
  void Atualiza_Objetos(int primeiro, int ultimo);
  void Mostra_CaixaTexto(double xi, double yi, double xf, double yf, qint32 cor);
  QSizeF mede(const QString& legenda, double pontos) const;
  QString nomeGerado(const QString& prefixo, qint32 cor, const QString& letra) const;

  Desenho& d_;
  ServicosDesenho& servicos_;
  std::array<ObjetoDesenho, kMax + 1> objetos_;
  std::array<Elemento, kMax + 1> elementos_;
  QList<int> pilha_;
  int tot_ = 0;
  int contadorOrdem_ = 0;
  QString listaOrdem_ = QStringLiteral(";");
  int selecionado_ = 0;
  int textoAtual_ = 0;
  std::array<int, 11> excluidos_{};  // 1..10, newest first
  std::array<Alca, 5> alcas_{};
  double alcaW_ = 10, alcaH_ = 10;
  int espessuraModelo_ = 1;
  int bordaModelo_ = 1;
  int ponteiro_ = 0;
  qint32 corFundo_ = 0xFFFFFF;
  QString arquivoFundo_;
  CaixaTexto caixa_;
};

// A text object's details are its caption, ";" and its font size. The
// caption: all before the last ";" (a typed ";" stays in it), or, when the
// last field is no size, the first field.
QString legendaTexto(const QString& detalhes);
// The field after the caption read as a font size ("." or "," as the decimal
// mark); 0 when it is not a number, which leaves the text hidden.
double tamanhoTexto(const QString& detalhes);
// The name is one of the shape's own figures: "TRIAN" or "PARAL" (any case),
// a two-digit colour index and a direction letter that the shape can take.
bool figuraDeForma(qint32 tipoObj, const QString& nome);
// The upright figure name a triangle or parallelogram of that colour gets when
// it is added ("TRIAN04C"); empty for other types.
QString figuraDePe(qint32 tipoObj, qint32 cor, const QList<CorPaleta>& cores);

}  // namespace tavelo::drawing
