#pragma once
// The editor's tools without the form: which tool is armed, what a press and a
// pointer move in the drawing do with it, and the buttons that act on the
// selected object. Objects are never dragged: a press starts an operation,
// pointer moves carry it out, the next press ends it.
//
// Tools: 0 none, 1..9 the object tools (rectangle, square, ellipse, circle,
// rounded rectangle, line, triangle, parallelogram, text), 10 a stamp,
// 11 select, 12 move, 13 bucket.
#include <QSizeF>
#include <QString>

#include <functional>

#include "drawing/core/model/desenho.h"
#include "drawing/core/model/marcas.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

struct EstadoEditor;

class Ferramentas {
 public:
  Ferramentas(ObjetosDesenho& d, Desenho& desenho, MarcasEventos& marcas, const EstadoEditor& estado);

  // The current colour (the colour label's background).
  qint32 corAtual = 0xFFFFFF;
  // The chosen stamp's picture size, in drawing units (the hidden ImgAux).
  QSizeF tamanhoCarimbo;
  // A right press in an editing mode: the background menu, with "Toca Som"
  // enabled and "Sons" shown as given.
  std::function<void(bool tocaSom, bool sons)> menuFundo;
  // The stamp preview is hidden by any pointer move over the drawing.
  std::function<void()> escondePrevia;
  // The key F12 stops the sound.
  std::function<void()> paraSom;

  // Operation states.
  int FerramentaAtual = 0;
  bool FerramentaPronta = false;
  bool CriandoObjeto = false;
  bool Redimensionando = false;
  bool MovendoObjeto = false;
  QString FiguraAtual;
  int AlcaSelecionada = 0;
  double InicioX = 0, InicioY = 0;
  int UltimoX = 0, UltimoY = 0;
  int DeslocX = 0, DeslocY = 0;

  void SetaForma(int ferramenta);
  void ZeraEstados();
  // A new lesson: no operation running.
  void paraOperacoes() { FerramentaPronta = CriandoObjeto = Redimensionando = MovendoObjeto = false; }

  // Tool buttons.
  void CmdObjeto_Click(int i);
  void CmdSel_Click();
  void CmdMove_Click();
  void CmdBalde_Click();
  void CmdFundo_Click();
  void CmdExclui_Click();
  void CmdFrente_Click();
  void CmdAtras_Click();
  void CmdDuplica_Click();
  void CmdUndo_Click();
  // Rotation buttons 1 up, 2 left, 3 right, 4 down.
  void CmdRotacional_Click(int indice);
  // A stamp slot chosen with the left button.
  void armaCarimbo(const QString& figura);
  // Key codes of the suite: 46 Delete, 123 F12.
  void Form_KeyDown(int tecla, int shift);

  // The drawing's events.
  void D_MouseDown(int botao, int shift, double x, double y);
  void D_MouseMove(int botao, int shift, double x, double y);
  void D_ClickSelecao(int alca);

 private:
  bool marcas() const;
  bool selecionado() const { return d_.Selecionado() >= 1; }

  ObjetosDesenho& d_;
  Desenho& desenho_;
  MarcasEventos& marcas_;
  const EstadoEditor& estado_;
};

}  // namespace tavelo::drawing
