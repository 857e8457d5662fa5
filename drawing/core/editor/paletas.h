#pragma once
// The colour buttons and the stamp column without the form: choosing a colour
// or a stamp, and putting a picker's answer on a stamp slot or a colour button
// through the "Carimbo" menu ("Insere", "Apaga", "Cancela").
//
// A picker's answer is one line: the chosen file, TAB, the item's code.
#include <QString>

#include <array>
#include <functional>

#include "drawing/core/model/desenho.h"
#include "drawing/core/model/marcas.h"

namespace tavelo::drawing {

struct EstadoEditor;
class Ferramentas;
class ObjetosDesenho;

inline constexpr int kCarimbos = 12;
inline constexpr int kBotoesCor = 14;
// The "Carimbo" menu's entries; closing the menu without a choice is "Cancela".
enum class EscolhaCarimbo { Insere, Apaga, Cancela };

// The answer's file (empty without a TAB) and its code.
QString arquivoResposta(const QString& resposta);
qint32 codigoResposta(const QString& resposta);

class Paletas {
 public:
  Paletas(ObjetosDesenho& d, Desenho& desenho, MarcasEventos& marcas, const EstadoEditor& estado,
          Ferramentas& ferramentas);

  QString CorAtual = QStringLiteral("01");  // the colour button last clicked, two digits
  int CarimboAtual = 0;
  std::array<QString, kCarimbos + 1> tags;  // the slots' figures, 1..12

  // Pops the "Carimbo" menu up; once it has closed, resposta gets the entry
  // chosen and, for "Insere", the clipboard's text (a picker's answer). An
  // "Insere" without a picker's answer on the clipboard changes nothing and
  // says "Figura inválida!", as the background's "Insere Figura" does.
  std::function<void(std::function<void(EscolhaCarimbo, const QString& resposta)> resposta)> menuCarimbo;
  std::function<void()> limpaAreaTransferencia;
  // A slot's or a colour button's picture changed (an empty file: none).
  std::function<void(int slot, const QString& arquivo)> figuraCarimbo;
  std::function<void(int botao, const QString& arquivo)> figuraBotaoCor;
  // In activity 2 a slot's picture becomes the size of the next stamp.
  std::function<void(int slot)> copiaParaAux;

  // A colour button pressed; cor is the button's colour.
  void CmdCor_MouseDown(int indice, int botao, qint32 cor);
  void ImgCarimbo_MouseDown(int indice, int botao);

  // The lists laid out for the editing modes: entry i is slot i's (12 stamps,
  // 14 pictures), whatever order they were loaded in.
  void preparaListas();

 private:
  ObjetosDesenho& d_;
  Desenho& desenho_;
  MarcasEventos& marcas_;
  const EstadoEditor& estado_;
  Ferramentas& ferramentas_;
};

}  // namespace tavelo::drawing
