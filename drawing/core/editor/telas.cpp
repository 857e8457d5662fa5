/*
 * Builds the layout steps for the editor's screens and the places of the picture-menu buttons.
 * Small helpers append show/hide steps or move steps. passosTela picks them by mode and flags, and
 * posicaoBotaoMenu spaces the menu buttons evenly in a fixed order.
 */
#include "drawing/core/editor/telas.h"

namespace tavelo::drawing {

namespace {

// Each step carries either a visibility or a place, never both, so the other stays as it is.
PassoTela mostra(const char* c, bool v = true) { return {QString::fromLatin1(c), v, std::nullopt}; }
PassoTela move(const char* c, int x, int y) { return {QString::fromLatin1(c), std::nullopt, QPoint(x, y)}; }

// The places of the current colour and the rotation buttons (execution or free drawing).
void cores(QList<PassoTela>& p, int topo) {
  p << move("Label1", 300, topo) << move("LblCorAtu", 120, topo + 240);
}

// Places four buttons in a diamond; for topo 4680 they land at (480,4680), (240,4920), (720,4920)
// and (480,5160).
void rotacao(QList<PassoTela>& p, int topo) {
  p << move("CmdRotacional_1", 480, topo) << move("CmdRotacional_2", 240, topo + 240)
    << move("CmdRotacional_3", 720, topo + 240) << move("CmdRotacional_4", 480, topo + 480);
}

}  // namespace

QPoint posicaoBotaoMenu(const QString& controle) {
  // The file commands on the left, printing after them; the drawing's own
  // commands and the sound on the right.
  static const QList<QString> ordem = {"PicAbrir", "PicSalvar",  "PicSalvarComo", "PicImprimir",
                                       "PicNovo",  "PicCenario", "PicClipBoard",  "PicSom"};
  // A control not in the list gets index -1, clamped to 0, so it takes PicAbrir's place. For
  // example, PicImprimir, index 3, lands at 120 + 3*1160 = 3600.
  const int i = int(ordem.indexOf(controle));
  return QPoint(120 + qMax(0, i) * 1160, 0);
}

QList<PassoTela> passosTela(const CondicaoTela& c) {
  QList<PassoTela> p;
  switch (c.modo) {
    case EstadoEditor::Modo::Execucao:
      cores(p, 3760);
      rotacao(p, 4680);
      p << mostra("CmdChamaFiguras", false) << mostra("CmdFimMontagem", false);
      if (c.marcasAtivas) p << mostra("PicNovo") << mostra("PicCenario");
      // With a pupil, no marks and no text mode, printing sits after the three file buttons at
      // 3600; otherwise it moves to the first place, 120.
      if (c.comAluno && !c.marcasAtivas && !c.modoTexto) {
        p << mostra("PicAbrir") << mostra("PicSalvar") << mostra("PicSalvarComo")
          << move("PicImprimir", 3600, 0);
      } else {
        p << move("PicImprimir", 120, 0);
      }
      p << mostra("PicCenario") << mostra("PicClipBoard");
      break;
    case EstadoEditor::Modo::Aluno:
      cores(p, 3720);
      rotacao(p, 4500);
      p << mostra("CmdChamaFiguras") << mostra("CmdFimMontagem", false);
      if (c.marcasAtivas) p << mostra("PicNovo");
      p << mostra("PicAbrir") << mostra("PicSalvar") << mostra("PicSalvarComo")
        << move("PicImprimir", 3600, 0) << mostra("PicCenario") << mostra("PicClipBoard");
      break;
    // Building mode sets neither the colour nor the rotation places, and leaves the remaining
    // buttons as the previous layout left them.
    case EstadoEditor::Modo::Montagem:
      p << mostra("PicAbrir", false) << mostra("PicImprimir", false) << mostra("PicSalvarComo", false)
        << mostra("PicAtividade") << mostra("CmdFrente", false) << mostra("CmdAtras", false);
      break;
  }
  return p;
}

}  // namespace tavelo::drawing
