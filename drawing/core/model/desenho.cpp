/*
 * Answers whether each stored array of a drawing is empty, clears its header, and resets its
 * palette from the fixed button colours; Estrutura_Vazia checks a raw kind number before handing
 * it to vazia.
 */
#include "drawing/core/model/desenho.h"

#include "common/util/msgbox.h"

namespace tavelo::drawing {

const QList<qint32>& coresBotoes() {
  static const QList<qint32> cores = {0xFFFFFF, 0x00FFFF, 0x0080FF, 0x0000FF, 0xFFFF00, 0xFF80FF, 0xFF8080,
                                      0xC00000, 0x00C000, 0x008000, 0xC0C0C0, 0x808080, 0x404080, 0x000000};
  return cores;
}

// Empty means an upper bound below 1: size 0 gives -1 and size 1 gives 0, since element 0 is never
// used.
bool Desenho::vazia(Estrutura tipo) const {
  switch (tipo) {
    case Estrutura::AtividadesModos: return limite(AtividadesModos) < 1;
    case Estrutura::Objetos: return limite(Objetos) < 1;
    case Estrutura::Carimbos: return limite(Carimbos) < 1;
    case Estrutura::Icones: return limite(Icones) < 1;
  }
  return true;
}

bool Desenho::Estrutura_Vazia(int tipo) const {
  if (tipo < 0 || tipo > 3) {
    MsgBox(QStringLiteral("Tipo de estrutura inválida!"), vbInformation);
    return true;
  }
  return vazia(static_cast<Estrutura>(tipo));
}

void Desenho::Limpa_Descricao() {
  cabecalho.FI_Cod = 0;
  cabecalho.SO_Cod = QStringLiteral("0");
  cabecalho.FI_NomeArq.clear();
  cabecalho.SO_NomeArq.clear();
  cabecalho.DS_Texto.clear();
}

void Desenho::paletaPadrao() {
  // Element 0 stays unused, so the 14 colours land at indices 1 to 14.
  Cores = QList<CorPaleta>(1);
  for (qint32 rgb : coresBotoes()) Cores.append(CorPaleta{rgb, QString()});
}

}  // namespace tavelo::drawing
