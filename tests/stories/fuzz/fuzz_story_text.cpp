// Any bytes, taken as a story's lesson text, must set up the board and survive
// the pupil's whole repertoire (placing every figure, marking, scanning, the
// keys, Delete, clearing, the correction, a second arrival of the story)
// without a fault, keeping the board's cells consistent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/util/ansi.h"
#include "stories/core/paginas.h"
#include "stories/core/quadro_historia.h"

namespace {

void falha(const char* porque) {
  std::fprintf(stderr, "%s\n", porque);
  std::abort();
}

void confere(const tavelo::stories::StoryBoard& b) {
  const auto& cells = b.FrelG();
  for (int c = 1; c < cells.size(); ++c) {
    if (cells[c].Visible && c > b.Num_Celulas()) falha("a cell beyond the board is shown");
  }
  for (int c = 1; c <= b.Num_Celulas() && c < cells.size(); ++c) {
    const int f = cells[c].figura;
    if (cells[c].Visible && (f < 1 || f >= b.Fig().size()))
      falha("a shown cell holds no figure of the palette");
  }
  if (b.Timer().Interval < 100 || b.Timer().Interval > 65535) falha("scanning interval out of bounds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString texto = tavelo::fromAnsi(bytes);
  tavelo::stories::StoryBoard b;
  b.N_Fig = [](const QString& nome) { return nome; };
  b.recebeTextoAula(texto);
  confere(b);
  const int figuras = int(b.Fig().size());
  for (int k = 0; k <= figuras && k < 64; ++k) b.Seleciona_Celula(k);
  b.FrelG_Click(2);
  b.Fig_MouseDown(1, false);
  b.Texto_DblClick(1);
  b.Texto_DblClick(1);
  b.Corr_Texto_Click();
  b.RF_Click();
  for (int i = 0; i < 5; ++i) {
    b.Timer_Timer();
    b.Form_KeyPress(' ');
    b.Form_KeyPress('+');
  }
  b.FrelG_Click(1);
  b.Form_KeyUp(46);
  confere(b);
  tavelo::PageFolder arquivos(tavelo::stories::kPastaPaginas);
  tavelo::stories::Paginacao paginas;
  tavelo::stories::imprimeHistoria(b, {}, arquivos, paginas);
  b.recebeTextoAula(texto);
  confere(b);
  b.CmdBaralho_Click();
  confere(b);
  return 0;
}
