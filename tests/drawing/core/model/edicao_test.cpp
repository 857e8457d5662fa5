// Editing the drawing control's objects: handles, the hit test, moving,
// resizing, restacking, deletion and undo, compaction, and texts.
#include "tests/drawing/objetos_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

TEST_F(ObjetosTeste, HandlesSitOutsideTheEdgesOfAShapeAndOnTheEndsOfALine) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 300, 200, 0);
  objetos.Inclui(tipo::Linha, 10, 20, 30, 40, 0);
  objetos.Seleciona(1);
  // The expected points match handles placed 10 units before the left and top edges and starting
  // on the right and bottom edges, each 5 back from the midpoint: (100+300)/2 − 5 = 195 and
  // (100+200)/2 − 5 = 145.
  const QPointF esperado[] = {{90, 145}, {300, 145}, {195, 90}, {195, 200}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(objetos.alca(i).visivel) << i;
    EXPECT_EQ(QPointF(objetos.alca(i).x, objetos.alca(i).y), esperado[i - 1]) << i;
  }
  // A line gets only two handles, at its stored ends, and handles 3 and 4 are hidden.
  objetos.Seleciona(2);
  EXPECT_EQ(QPointF(objetos.alca(1).x, objetos.alca(1).y), QPointF(10, 20));
  EXPECT_EQ(QPointF(objetos.alca(2).x, objetos.alca(2).y), QPointF(30, 40));
  EXPECT_FALSE(objetos.alca(3).visivel);
  EXPECT_FALSE(objetos.alca(4).visivel);
  // Selecting 0 clears the selection and hides every handle.
  objetos.Seleciona(0);
  EXPECT_FALSE(objetos.alca(1).visivel);
  EXPECT_EQ(objetos.Selecionado(), 0);
}

TEST_F(ObjetosTeste, HitTestListsTheTopFirstSkipsEdgesAndDeletedObjects) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 300, 300, 0);
  objetos.Inclui(tipo::Elipse, 200, 200, 400, 400, 0);
  // Procura answers the numbers of every object under the point, joined by commas, topmost first.
  EXPECT_EQ(objetos.Procura(250, 250), QStringLiteral("2,1"));
  EXPECT_EQ(objetos.Procura(100, 150), QString());  // on the edge
  // With 0 as its second argument, Ordem brings object 1 to the top, so the answer's order flips.
  objetos.Ordem(1, 0);
  EXPECT_EQ(objetos.Procura(250, 250), QStringLiteral("1,2"));
  // A deleted object drops out of the hit list, though its record keeps its number.
  objetos.Apaga_Objeto(1);
  EXPECT_EQ(objetos.Procura(250, 250), QStringLiteral("2"));
}

TEST_F(ObjetosTeste, ASteepLineIsStoredTopFirstByTheHitTestAndHitBeyondItsEnd) {
  // Entered bottom end first, the steep line is stored with its top end (510,200) first.
  objetos.Inclui(tipo::Linha, 500, 800, 510, 200, 0);
  // The point (515,190) lies past the stored top end and still hits. At y=500 the line runs near
  // x=505, so (530,500) misses.
  EXPECT_EQ(objetos.Procura(515, 190), QStringLiteral("1"));
  EXPECT_EQ(objetos.objeto(1).Xi, 510);
  EXPECT_EQ(objetos.objeto(1).Yi, 200);
  EXPECT_EQ(objetos.objeto(1).Yf, 800);
  EXPECT_EQ(objetos.Procura(530, 500), QString());
  objetos.Inclui(tipo::Linha, 400, 100, 100, 110, 0);  // a flat one, stored left first
  EXPECT_EQ(objetos.Procura(95, 120), QStringLiteral("2"));
  EXPECT_EQ(objetos.objeto(2).Xi, 100);
}

// The corners passed to Reposiciona, then the stored left, top, right and bottom expected back.
struct CasoRepos {
  int tipo;
  double xi, yi, xf, yf;
  qint16 esq, topo, dir, base;
};
class Reposiciona : public ObjetosTeste, public ::testing::WithParamInterface<CasoRepos> {};

TEST_P(Reposiciona, SquaresGrowFromTheirCentreAndOtherShapesTakeAnyTwoCorners) {
  const CasoRepos& c = GetParam();
  // A 1 by 1 placeholder, so only Reposiciona decides the final corners.
  objetos.Inclui(c.tipo, 0, 0, 1, 1, 0);
  objetos.Reposiciona(1, c.xi, c.yi, c.xf, c.yf);
  const ObjetoDesenho& o = objetos.objeto(1);
  EXPECT_EQ(o.Xi, c.esq);
  EXPECT_EQ(o.Yi, c.topo);
  EXPECT_EQ(o.Xf, c.dir);
  EXPECT_EQ(o.Yf, c.base);
}

// Square and circle centre on the first point (500,500). The larger offset (100) sets the
// half-extent on its own axis, and the other axis gets 3/4 (square: 150 by 200) or about 4/3
// (circle: 200 by about 267) of it. A rectangle's swapped corners come back ordered, a line keeps
// the order it was given, and zero width or coordinates outside 0..1000 are kept as given.
INSTANTIATE_TEST_SUITE_P(Casos, Reposiciona,
                         ::testing::Values(CasoRepos{tipo::Quadrado, 500, 500, 520, 600, 425, 400, 575, 600},
                                           CasoRepos{tipo::Circulo, 500, 500, 600, 520, 400, 367, 600, 634},
                                           CasoRepos{tipo::Retangulo, 300, 200, 100, 100, 100, 100, 300, 200},
                                           CasoRepos{tipo::Linha, 300, 200, 100, 100, 300, 200, 100, 100},
                                           CasoRepos{tipo::Elipse, 5, 5, 5, 9, 5, 5, 5, 9},
                                           CasoRepos{tipo::Retangulo, -50, 990, 1200, 1100, -50, 990, 1200,
                                                     1100}));

TEST_F(ObjetosTeste, MovingKeepsTheSizeAndAZeroCoordinateStays) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 200, 150, 0);
  double x = 300, y = 0;
  // The last two arguments are subtracted from the target, and y = 0 keeps the current top. The
  // grab-adjusted x (280) and the kept y (100) are written back into x and y.
  objetos.Move_Objeto(1, x, y, 20, 0);
  EXPECT_EQ(x, 280);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(objetos.objeto(1).Xi, 280);
  EXPECT_EQ(objetos.objeto(1).Xf, 380);
  EXPECT_EQ(objetos.objeto(1).Yf, 150);
  x = 0;
  y = -40.5;
  // x = 0 keeps the left edge. −40.5 lands on −40, and the 50-unit height carries Yf to 10.
  objetos.Move_Objeto(1, x, y);
  EXPECT_EQ(objetos.objeto(1).Xi, 280);
  EXPECT_EQ(objetos.objeto(1).Yi, -40);
  EXPECT_EQ(objetos.objeto(1).Yf, 10);
}

TEST_F(ObjetosTeste, SendingBackAndBringingFrontRewriteTheOrderList) {
  retangulos(3);
  // A second argument of 1 sends the object to the back. ListaOrdem runs bottom to top between
  // semicolons, and pilha holds the same order.
  objetos.Ordem(3, 1);
  EXPECT_EQ(objetos.ListaOrdem(), QStringLiteral(";3;1;2;"));
  EXPECT_EQ(objetos.pilha(), (QList<int>{3, 1, 2}));
  // Bringing 3 to the front again restores the original order.
  objetos.Ordem(3, 0);
  EXPECT_EQ(objetos.ListaOrdem(), QStringLiteral(";1;2;3;"));
}

TEST_F(ObjetosTeste, UndoBringsDeletionsBackNewestFirstOnTopAndSelected) {
  retangulos(8);
  objetos.Apaga_Objeto(3);
  objetos.Apaga_Objeto(5);
  objetos.Apaga_Objeto(7);
  // Slot 1 of Excluidos holds the newest deletion.
  EXPECT_EQ(objetos.Excluidos()[1], 7);
  EXPECT_EQ(objetos.ListaOrdem(), QStringLiteral(";1;2;4;6;8;"));
  EXPECT_FALSE(objetos.elemento(5).visivel);
  // Each undo restores the newest remaining deletion, selects it and puts it on top of both the
  // order list and the stack.
  for (int esperado : {7, 5, 3}) {
    EXPECT_TRUE(objetos.Volta_Excluido());
    EXPECT_EQ(objetos.Selecionado(), esperado);
    EXPECT_TRUE(objetos.ListaOrdem().endsWith(QStringLiteral(";%1;").arg(esperado)));
    EXPECT_EQ(objetos.pilha().last(), esperado);
  }
  // With the history empty, undo answers false and shows no message box.
  EXPECT_FALSE(objetos.Volta_Excluido());
  EXPECT_TRUE(caixas.shown().isEmpty());
}

TEST_F(ObjetosTeste, TheHistoryHoldsTenDeletionsAndClearingEmptiesIt) {
  retangulos(11);
  for (int i = 1; i <= 11; ++i) objetos.Apaga_Objeto(i);
  // Only ten deletions are kept, so object 1, the oldest, stays deleted.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(objetos.Volta_Excluido());
  EXPECT_FALSE(objetos.Volta_Excluido());  // the first deletion fell off
  EXPECT_TRUE(objetos.objeto(1).Excluido);
  objetos.Apaga_Objeto(2);
  // Apaga empties the objects, the order list and the undo history.
  objetos.Apaga();
  EXPECT_EQ(objetos.Tot_Objetos(), 0);
  EXPECT_EQ(objetos.ListaOrdem(), QStringLiteral(";"));
  EXPECT_FALSE(objetos.Volta_Excluido());  // nothing to bring back, and no error box
  EXPECT_TRUE(caixas.shown().isEmpty());
}

// Which of the numbered rectangles to delete, the restacking to do first, and the total and
// renumbered order list expected after compaction.
struct CasoCompacta {
  QList<bool> apagados;
  QList<int> ordem;  // restacking done before deleting: objects brought to the top in turn
  int total;
  QString lista;
};
class Compacta : public ObjetosTeste, public ::testing::WithParamInterface<CasoCompacta> {};

TEST_P(Compacta, RemovesDeletedRecordsAndRenumbersTheOrderList) {
  const CasoCompacta& c = GetParam();
  retangulos(int(c.apagados.size()));
  for (int n : c.ordem) objetos.Ordem(n, 0);
  for (int i = 0; i < c.apagados.size(); ++i)
    if (c.apagados[i]) objetos.Apaga_Objeto(i + 1);
  objetos.Tira_Excluidos();
  EXPECT_EQ(objetos.Tot_Objetos(), c.total);
  EXPECT_EQ(objetos.ListaOrdem(), c.lista);
  EXPECT_EQ(objetos.ContadorOrdem(), c.total);
  EXPECT_EQ(objetos.Excluidos()[1], 0);
  EXPECT_TRUE(objetos.pilha().isEmpty());  // elements are made again when painted
}

// Second case: bringing 3 and then 2 to the top gives ;1;3;2;. Deleting 1 leaves old 3 below old
// 2, and renumbering (old 2 → 1, old 3 → 2) gives ;2;1;.
INSTANTIATE_TEST_SUITE_P(Casos, Compacta,
                         ::testing::Values(CasoCompacta{{false, true, true}, {}, 1, QStringLiteral(";1;")},
                                           CasoCompacta{
                                               {true, false, false}, {3, 2}, 2, QStringLiteral(";2;1;")},
                                           CasoCompacta{{false, false}, {}, 2, QStringLiteral(";1;2;")}));

TEST_F(ObjetosTeste, ANewTextTakesTheBoxsPlaceAndItsWordsWidth) {
  // The entry's point size, taken into the new text's Detalhes as "Casa;20".
  objetos.caixa().tamanho = 20;
  objetos.Inclui(tipo::Texto, 450, 465, 550, 535, 0xFF);
  objetos.caixa().texto = QStringLiteral("Casa");
  // Ending the entry stores the typed text. The width comes from letters × size ÷ 2, while the
  // left, top and bottom stay from the box.
  objetos.encerraEntrada();
  ASSERT_EQ(objetos.Tot_Objetos(), 1);
  const ObjetoDesenho& o = objetos.objeto(1);
  EXPECT_EQ(o.Xi, 450);
  EXPECT_EQ(o.Yi, 465);
  EXPECT_EQ(o.Xf, 450 + 40);  // 4 letters at 20 points: 40 units
  EXPECT_EQ(o.Yf, 535);
  EXPECT_EQ(o.Detalhes, QStringLiteral("Casa;20"));
  EXPECT_FALSE(objetos.TextoNovo);
  EXPECT_FALSE(objetos.caixa().visivel);
}

TEST_F(ObjetosTeste, AnEmptyEntryAddsNothingAndTypedTagsAreLeftOut) {
  objetos.Inclui(tipo::Texto, 0, 0, 100, 70, 0);
  // With nothing typed, ending the box adds no object and clears TextoNovo.
  objetos.Tira_CaixaTexto();  // also the drawing's first text
  EXPECT_EQ(objetos.Tot_Objetos(), 0);
  EXPECT_FALSE(objetos.TextoNovo);
  objetos.Inclui(tipo::Texto, 0, 0, 100, 70, 0);
  // Both tags are stripped, including "<CR>", which only appears once "<O>" is taken out, leaving
  // "ab".
  objetos.caixa().texto = QStringLiteral("a<OB>b<<O>CR>");
  objetos.encerraEntrada();
  EXPECT_EQ(legendaTexto(objetos.Detalhes(1)), QStringLiteral("ab"));
}

TEST_F(ObjetosTeste, EditingATextKeepsItsCornerColourAndSizeAndTheBoxReturnsTo14) {
  // TextoNovo is set around Inclui so the given "Sol;20" is taken as the text's details.
  objetos.TextoNovo = true;
  objetos.Inclui(tipo::Texto, 100, 200, 140, 230, 0xFF, QStringLiteral("Sol;20"));
  objetos.TextoNovo = false;
  objetos.XClicado = 110;
  objetos.YClicado = 210;
  // The click at (110,210) falls inside the text, so abreEdicao opens it for editing and hides its
  // drawn element.
  objetos.abreEdicao();
  ASSERT_TRUE(objetos.TextoEmEdicao);
  EXPECT_EQ(objetos.caixa().texto, QStringLiteral("Sol"));
  // The box is the text's width, 3 letters × 20 ÷ 2 = 30, plus 100.
  EXPECT_EQ(objetos.caixa().w, 30 + 100);
  EXPECT_FALSE(objetos.elemento(1).visivel);
  objetos.caixa().texto = QStringLiteral("Solzinho");
  objetos.encerraEntrada();
  const ObjetoDesenho& o = objetos.objeto(1);
  EXPECT_EQ(o.Xi, 100);
  EXPECT_EQ(o.Yi, 200);
  // "Solzinho" at 20 points: 8 × 20 ÷ 2 = 80 past the kept left edge of 100.
  EXPECT_EQ(o.Xf, 180);
  EXPECT_EQ(o.cor, 0xFF);
  EXPECT_EQ(o.Detalhes, QStringLiteral("Solzinho;20"));
  EXPECT_TRUE(objetos.elemento(1).visivel);
  EXPECT_EQ(objetos.caixa().tamanho, 14);
}

// A text typed into one drawing stays there: the next drawing (whose own
// text re-arms the entry when it loads) gets nothing of it at its first
// press or tool reset, whether the entry had ended or was still open.
class TextoDigitado : public ObjetosTeste, public ::testing::WithParamInterface<bool> {};

TEST_P(TextoDigitado, IsNotCarriedIntoTheNextDrawing) {
  const bool terminada = GetParam();
  // The entry is left either still open or, when the parameter is true, ended into a stored
  // object.
  objetos.Inclui(tipo::Texto, 100, 120, 200, 190, 0xFF);
  objetos.caixa().texto = QStringLiteral("Sol");
  if (terminada) {
    objetos.encerraEntrada();
    ASSERT_EQ(objetos.Tot_Objetos(), 1);
  }
  // The next drawing: one text of its own.
  ObjetoAula casa;
  casa.TP_Cod = tipo::Texto;
  casa.OB_Sequencia = casa.OB_Ordem = 1;
  casa.OB_X1 = 300, casa.OB_Y1 = 920, casa.OB_X2 = 500, casa.OB_Y2 = 990;
  casa.OB_Detalhe = QStringLiteral("Casa;20");
  // Slot 0 stays an empty record, and the loaded text is object 1.
  desenho.Objetos = {ObjetoAula{}, casa};
  objetos.Apaga();
  // The previous drawing is cleared before the new one is loaded from desenho.
  objetos.Carrega_Vetor();
  objetos.Tira_CaixaTexto();  // a tool reset, as every command starts with
  objetos.encerraEntrada();   // and the first press on the drawing
  // Only the loaded "Casa;20" may exist, whether or not the old entry had ended.
  ASSERT_EQ(objetos.Tot_Objetos(), 1);
  EXPECT_EQ(objetos.Detalhes(1), QStringLiteral("Casa;20"));
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoDigitado, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "EntryEnded" : "EntryOpen"; });

struct CasoTamanho {
  double proprio;
  double largura;
  double esperado;
};
class AjustaTexto : public ObjetosTeste, public ::testing::WithParamInterface<CasoTamanho> {};

TEST_P(AjustaTexto, TheSizeWhoseWidthBestFitsTheWidthAskedFromTheTextsOwn) {
  const CasoTamanho& c = GetParam();
  objetos.TextoNovo = true;
  // "Casa": 2 units of width per point.
  objetos.Inclui(tipo::Texto, 100, 100, 110, 110, 0, QStringLiteral("Casa;") + QString::number(c.proprio));
  // Resizing a text picks a point size from the width asked, rather than stretching the text.
  objetos.Reposiciona(1, 100, 100, 100 + c.largura, 150);
  EXPECT_EQ(tamanhoTexto(objetos.Detalhes(1)), c.esperado);
  const ObjetoDesenho& o = objetos.objeto(1);
  // The stored box follows the chosen size: 2 units of width and 1.5 of height per point, rounded.
  EXPECT_EQ(o.Xf, qint16(100 + std::nearbyint(2 * c.esperado)));
  EXPECT_EQ(o.Yf, qint16(100 + std::nearbyint(1.5 * c.esperado)));
}

// Results stay between 10 and 100 (widths 5 and 500). A fractional own size can survive: 14.25 is
// kept for width 29 rather than becoming 14.5.
INSTANTIATE_TEST_SUITE_P(Casos, AjustaTexto,
                         ::testing::Values(CasoTamanho{14, 28, 14}, CasoTamanho{14, 20, 10},
                                           CasoTamanho{14, 5, 10}, CasoTamanho{14, 60, 30},
                                           CasoTamanho{14, 500, 100}, CasoTamanho{14.25, 29, 14.25},
                                           CasoTamanho{20, 44, 22}));

}  // namespace
}  // namespace tavelo::test
