/*
 * Drives the drawing editor's tools: the buttons arm a tool number through SetaForma, and
 * D_MouseDown and D_MouseMove carry out what the armed tool means on the ObjetosDesenho.
 * FerramentaPronta says whether a press may start an operation. CriandoObjeto, Redimensionando and
 * MovendoObjeto say which operation pointer moves continue until the next press ends it. While
 * marks are active in the editor state, most actions are recorded through MarcasEventos, each with
 * its own event code. The selection, the object list and the stacking order live in
 * ObjetosDesenho.
 */
#include "drawing/core/editor/ferramentas.h"

#include <cmath>

#include "common/util/text_routines.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/state.h"

namespace tavelo::drawing {

Ferramentas::Ferramentas(ObjetosDesenho& d, Desenho& desenho, MarcasEventos& marcas,
                         const EstadoEditor& estado)
    : d_(d), desenho_(desenho), marcas_(marcas), estado_(estado) {}

bool Ferramentas::marcas() const { return estado_.MarcasAtivas; }

void Ferramentas::SetaForma(int ferramenta) {
  FerramentaAtual = ferramenta;
  d_.MousePointer(ferramenta);
}

void Ferramentas::ZeraEstados() {
  d_.Seleciona(0);
  d_.Tira_CaixaTexto();
  SetaForma(0);
  paraOperacoes();
}

void Ferramentas::CmdObjeto_Click(int i) {
  MovendoObjeto = Redimensionando = false;
  d_.Seleciona(0);
  FerramentaPronta = true;
  SetaForma(i);
  // The text tool is recorded as event 3, and every other object tool as 1.
  if (marcas()) marcas_.Registra_Evento(i == tipo::Texto ? 3 : 1);
}

void Ferramentas::CmdSel_Click() {
  MovendoObjeto = Redimensionando = false;
  d_.Seleciona(0);
  FerramentaPronta = true;
  SetaForma(11);
  if (marcas()) marcas_.Registra_Evento(5);
}

// Unlike the other tool buttons, this one keeps the selection and leaves MovendoObjeto as it was.
void Ferramentas::CmdMove_Click() {
  FerramentaPronta = true;
  Redimensionando = false;
  SetaForma(12);
  if (marcas()) marcas_.Registra_Evento(6);
}

void Ferramentas::CmdBalde_Click() {
  if (marcas()) marcas_.Registra_Evento(10);
  MovendoObjeto = Redimensionando = false;
  FerramentaPronta = true;
  SetaForma(13);
  d_.Seleciona(0);
}

void Ferramentas::CmdFundo_Click() {
  MovendoObjeto = Redimensionando = false;
  d_.Seleciona(0);
  // The background takes the current colour at once, and the tool armed before stays armed.
  d_.Muda_Cor_Fundo(corAtual);
  if (marcas()) marcas_.Registra_Evento(11);
}

void Ferramentas::CmdExclui_Click() {
  MovendoObjeto = Redimensionando = false;
  SetaForma(0);
  // The tool is disarmed before this check, so a press with nothing selected still disarms it.
  if (!selecionado()) return;
  if (marcas()) marcas_.Registra_Evento(7);
  d_.Apaga_Objeto(d_.Selecionado());
}

void Ferramentas::CmdFrente_Click() {
  if (!selecionado()) return;
  if (marcas()) marcas_.Registra_Evento(17);
  d_.Ordem(d_.Selecionado(), 0);
}

void Ferramentas::CmdAtras_Click() {
  if (!selecionado()) return;
  if (marcas()) marcas_.Registra_Evento(18);
  d_.Ordem(d_.Selecionado(), 1);
}

void Ferramentas::CmdDuplica_Click() {
  MovendoObjeto = Redimensionando = false;
  const int n = d_.Selecionado();
  if (n < 1) return;
  if (marcas()) marcas_.Registra_Evento(9);
  // The copy lands 10 units lower and 10 to the right, or 10 to the left when the original starts
  // at x 900 or beyond; for example, xi 950 gives a copy at 940.
  const double dx = d_.Xi(n) >= 900 ? -10 : 10;
  QString figura = d_.Figura(n);
  const int antes = d_.Tot_Objetos();
  d_.Inclui(d_.Tipo(n), d_.Xi(n) + dx, d_.Yi(n) + 10, d_.Xf(n) + dx, d_.Yf(n) + 10, d_.cor(n), d_.Detalhes(n),
            estado_.PodeEditar, &figura);
  // A copy refused at the limit leaves the pupil's selection where it was.
  if (d_.Tot_Objetos() > antes) d_.Seleciona(d_.Tot_Objetos());
}

void Ferramentas::CmdUndo_Click() {
  MovendoObjeto = Redimensionando = false;
  d_.Seleciona(0);
  SetaForma(0);
  d_.Volta_Excluido();
  if (marcas()) marcas_.Registra_Evento(8);
}

void Ferramentas::CmdRotacional_Click(int indice) {
  const int n = d_.Selecionado();
  // Only indices 1 to 4 act, and only with an object selected.
  if (n == 0 || indice < 1 || indice > 4) return;
  // Slot 0 of both tables is unused: indices 1 to 4 give the letters C, E, D, B and the event
  // codes 14, 13, 12, 15.
  static const char letras[] = {' ', 'C', 'E', 'D', 'B'};
  static const int codigos[] = {0, 14, 13, 12, 15};
  QString letra = QString(QLatin1Char(letras[indice]));
  if (marcas()) marcas_.Registra_Evento(codigos[indice]);
  const int t = d_.Tipo(n);
  if (t == tipo::Retangulo || t == tipo::Elipse || t == tipo::RetanguloArredondado || t == tipo::Linha) {
    // The extents swap between the axes, converted for the 4:3 area (1.33, not four thirds).
    const double xi = d_.Xi(n), yi = d_.Yi(n), xf = d_.Xf(n), yf = d_.Yf(n);
    // The corner xi, yi stays fixed. For example, 100,100 to 300,200 becomes 100,100 to 175,366.
    d_.Reposiciona(n, xi, yi, xi + (yf - yi) * 0.75, yi + (xf - xi) * 1.33);
    d_.Seleciona(n);
  } else if (t == tipo::Triangulo || t == tipo::Paralelogramo) {
    // A parallelogram keeps only two orientations, so left folds into up and right into down.
    if (t == tipo::Paralelogramo) {
      if (letra == QLatin1String("E")) letra = QStringLiteral("C");
      if (letra == QLatin1String("D")) letra = QStringLiteral("B");
    }
    // The figure name's last character is replaced by the letter; chopped never removes more than
    // the name holds, so an empty name just gets the letter.
    d_.Muda_Figura(n, d_.Figura(n).chopped(qMin<qsizetype>(1, d_.Figura(n).size())) + letra);
  }
}

void Ferramentas::armaCarimbo(const QString& figura) {
  FerramentaPronta = true;
  SetaForma(tipo::Figura);
  FiguraAtual = figura;
  MovendoObjeto = Redimensionando = false;
  d_.Seleciona(0);
}

void Ferramentas::Form_KeyDown(int tecla, int) {
  // Delete removes the selected object without recording an event, unlike the delete button.
  if (tecla == 46) {
    if (selecionado()) d_.Apaga_Objeto(d_.Selecionado());
  } else if (tecla == 123) {
    if (paraSom) paraSom();
  }
}

// A click on a handle starts resizing with that handle, and a second click ends it; only the start
// is recorded.
void Ferramentas::D_ClickSelecao(int alca) {
  if (!Redimensionando) {
    if (marcas()) marcas_.Registra_Evento(16);
    Redimensionando = true;
    AlcaSelecionada = alca;
  } else {
    Redimensionando = false;
  }
}

void Ferramentas::D_MouseDown(int botao, int, double x, double y) {
  // Any button other than the left one opens the background menu in editing modes and does nothing
  // else. Playing sound is enabled when SO_Cod's leading number is above 0, and the sounds entry
  // is shown outside pupil mode.
  if (botao != 1) {
    if (estado_.PodeEditar && menuFundo)
      menuFundo(leadingNumber(desenho_.cabecalho.SO_Cod) > 0, !estado_.ModoAluno);
    return;
  }
  if (marcas()) marcas_.registraPressao();
  Redimensionando = false;
  // With no tool ready, this press ends the running operation. A finished creation rearms the
  // tool, but disarms it for stamps or while marks are active. A finished move rearms the move
  // tool. Without an operation the press is ignored and the selection kept.
  if (!FerramentaPronta) {
    if (CriandoObjeto) {
      CriandoObjeto = false;
      if (FerramentaAtual == tipo::Figura || marcas())
        SetaForma(0);
      else
        FerramentaPronta = true;
    } else if (MovendoObjeto) {
      MovendoObjeto = false;
      FerramentaPronta = true;
    } else {
      return;
    }
    d_.Seleciona(0);
    return;
  }
  d_.Seleciona(0);
  // Procura's answer starts with the object number before a comma; an empty answer, a press on
  // empty space, disarms the tool.
  if (FerramentaAtual >= 11 && FerramentaAtual <= 13) {
    const QString r = d_.Procura(std::floor(x), std::floor(y));
    const QString s = r.section(QLatin1Char(','), 0, 0);
    if (s.isEmpty()) {
      SetaForma(0);
      return;
    }
    const int n = s.toInt();
    if (FerramentaAtual == 13) {
      d_.Muda_Cor_Objeto(n, corAtual);
    } else {
      d_.Seleciona(n);
      if (FerramentaAtual == 12) {
        MovendoObjeto = true;
        FerramentaPronta = false;
        // The offset of the press from the object's corner goes to Move_Objeto on every pointer
        // move.
        UltimoX = inteiro32(x);
        UltimoY = inteiro32(y);
        DeslocX = inteiro32(UltimoX - d_.Xi(n));
        DeslocY = inteiro32(UltimoY - d_.Yi(n));
      }
    }
    return;
  }
  FerramentaPronta = false;
  const int ferramenta = FerramentaAtual;
  if (ferramenta < 1) return;
  // A drawing that holds its 200 objects refuses the new one (with its
  // message): nothing is stretched then, or the pointer would reshape the last one.
  const bool cabe = d_.Tot_Objetos() < ObjetosDesenho::kMax;
  // Only the stamp tool draws a figure of its own; a triangle or parallelogram
  // is drawn upright in the current colour, whatever figure was armed before.
  QString* figura = ferramenta == tipo::Figura ? &FiguraAtual : nullptr;
  // In activity 1 the object starts as an 8 by 8 box at the press and is stretched by pointer
  // moves while the drawing has room; text disarms at once.
  if (desenho_.Atividade == 1) {
    d_.Inclui(ferramenta, x, y, x + 8, y + 8, corAtual, QString(), false, figura);
    InicioX = x;
    InicioY = y;
    if (ferramenta == tipo::Texto)
      SetaForma(0);
    else if (cabe)
      CriandoObjeto = true;
    else if (ferramenta == tipo::Figura || marcas())
      SetaForma(0);
    else
      FerramentaPronta = true;
    return;
  }
  // Otherwise the object is placed whole, centred on the press: 100 by 100, the stamp's picture
  // size, 100 by 70 for text, or a point for a line, which is stretched afterwards. A text at
  // 200,150 spans 150,115 to 250,185.
  double w = 100, h = 100;
  if (ferramenta == tipo::Figura) {
    w = arredonda(tamanhoCarimbo.width());
    h = arredonda(tamanhoCarimbo.height());
  } else if (ferramenta == tipo::Linha) {
    w = h = 0;
  } else if (ferramenta == tipo::Texto) {
    h = 70;
  }
  d_.Inclui(ferramenta, x - w / 2, y - h / 2, x + w / 2, y + h / 2, corAtual, QString(), false, figura);
  InicioX = x;
  InicioY = y;
  if (ferramenta == tipo::Linha && cabe) CriandoObjeto = true;
  if (ferramenta != tipo::Linha && ferramenta != tipo::Figura && !marcas())
    FerramentaPronta = true;
  else
    SetaForma(0);
}

void Ferramentas::D_MouseMove(int, int, double x, double y) {
  const int n = d_.Selecionado();
  if (CriandoObjeto) {
    // The newest object, the last one, spans from the press point to the pointer.
    d_.Reposiciona(d_.Tot_Objetos(), InicioX, InicioY, x, y);
  } else if (Redimensionando) {
    const double xi = d_.Xi(n), yi = d_.Yi(n), xf = d_.Xf(n), yf = d_.Yf(n);
    const int t = d_.Tipo(n);
    if (t == tipo::Linha) {
      if (AlcaSelecionada == 1)
        d_.Reposiciona(n, x, y, xf, yf);
      else
        d_.Reposiciona(n, xi, yi, x, y);
    } else if (t == tipo::Quadrado || t == tipo::Circulo) {
      // The first corner moves to the old centre, rounded down, and the pointer gives the other
      // corner; an x span of 100 to 200 gives a new xi of 150.
      d_.Reposiciona(n, std::floor((xi + xf) / 2), std::floor((yi + yf) / 2), x, y);
    } else if (AlcaSelecionada == 1 && x < xf) {
      d_.Reposiciona(n, std::floor(x), yi, xf, yf);
    } else if (AlcaSelecionada == 2 && xi < x) {
      d_.Reposiciona(n, xi, yi, std::floor(x), yf);
    } else if (AlcaSelecionada == 3 && y < yf) {
      d_.Reposiciona(n, xi, std::floor(y), xf, yf);
    } else if (AlcaSelecionada == 4 && yi < y) {
      d_.Reposiciona(n, xi, yi, xf, std::floor(y));
    }
    d_.Seleciona(n);
  } else if (MovendoObjeto) {
    double nx = x, ny = y;
    d_.Move_Objeto(n, nx, ny, DeslocX, DeslocY);
    d_.Seleciona(n);
    UltimoX = inteiro32(x);
    UltimoY = inteiro32(y);
  }
  if (escondePrevia) escondePrevia();
}

}  // namespace tavelo::drawing
