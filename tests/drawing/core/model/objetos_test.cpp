// The drawing control's object store: adding, listing, loading from and
// rebuilding the stored array, painting state, recolouring and background.
#include "tests/drawing/objetos_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Filling the store through the fixture's retangulos(200) shows no message box. One more add
// leaves Tot_Objetos at 200 and shows exactly one box, whose prompt gives the limit of 200.
TEST_F(ObjetosTeste, The200thObjectIsAddedAndThe201stRefusedWithTheLimitMessage) {
  retangulos(200);
  EXPECT_EQ(objetos.Tot_Objetos(), 200);
  EXPECT_TRUE(caixas.shown().isEmpty());
  retangulos(1);
  EXPECT_EQ(objetos.Tot_Objetos(), 200);
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt,
            QStringLiteral("Não é mais possivel incluir mais Objetos.\r\nA quantidade máxima são 200."));
}

// No text is being typed, so including a text opens the entry box instead of storing an object.
// The count stays 0 and TextoNovo turns true. The box starts at x 450 and is 200 wide, 100 more
// than 550 - 450. Its height is 70, which is 535 - 465.
TEST_F(ObjetosTeste, ATextWhileNoTextIsTypedOpensTheBox100UnitsWiderAndAddsNothing) {
  objetos.Inclui(tipo::Texto, 450, 465, 550, 535, 255);
  EXPECT_EQ(objetos.Tot_Objetos(), 0);
  EXPECT_TRUE(objetos.TextoNovo);
  const CaixaTexto& c = objetos.caixa();
  EXPECT_TRUE(c.visivel);
  EXPECT_EQ(c.x, 450);
  EXPECT_EQ(c.w, 200);
  EXPECT_EQ(c.h, 70);
}

// One rounding case: the x passed to Inclui and the qint16 it is expected to store as Xi.
struct CasoInclui {
  double x;
  qint16 esperado;
};
class IncluiArredonda : public ObjetosTeste, public ::testing::WithParamInterface<CasoInclui> {};

// Only Xi is checked, so the other coordinates, colour and kind stay at zero and rectangle.
TEST_P(IncluiArredonda, CoordinatesRoundHalfToEven) {
  objetos.Inclui(tipo::Retangulo, GetParam().x, 0, 0, 0, 0);
  EXPECT_EQ(objetos.objeto(1).Xi, GetParam().esperado);
}

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -0.5 gives 0. 998.6 rounds to
// 999. 1e9 is past the qint16 range and is held at 32767.
INSTANTIATE_TEST_SUITE_P(Casos, IncluiArredonda,
                         ::testing::Values(CasoInclui{12.5, 12}, CasoInclui{13.5, 14}, CasoInclui{-0.5, 0},
                                           CasoInclui{998.6, 999}, CasoInclui{1e9, 32767}));

// The name passed in through the pointer is ignored and overwritten with the figure chosen from
// the colour. Blue 0x0000FF gives index 04, so the parallelogram becomes PARAL04C, and Figura
// reads that name back. Indice_Cor answers 14 for black and 0 for 0x010101, a colour with no
// palette entry.
TEST_F(ObjetosTeste, TrianglesAndParallelogramsGetTheirColoursFigureNameHandedBack) {
  QString figura = QStringLiteral("ignorado");
  objetos.Inclui(tipo::Triangulo, 0, 0, 10, 10, 0x123456, QString(), false, &figura);
  EXPECT_EQ(figura, QStringLiteral("TRIAN00C"));
  figura.clear();
  objetos.Inclui(tipo::Paralelogramo, 0, 0, 10, 10, 0x0000FF, QString(), false, &figura);
  EXPECT_EQ(figura, QStringLiteral("PARAL04C"));
  EXPECT_EQ(objetos.Figura(2), QStringLiteral("PARAL04C"));
  EXPECT_EQ(objetos.Indice_Cor(0x000000), 14);
  EXPECT_EQ(objetos.Indice_Cor(0x010101), 0);
}

// Obj writes an object as =colour$x1/y1&x2/y2%detail. Index 0 is no object and gives an empty
// string. lista swaps ini=2, fin=0 into 0..2 and writes them back through the references. Its
// output is a leading CRLF, then each object's line followed by CRLF, so index 0 adds one empty
// line. A start of 3 with only two objects gives an empty string. With no arguments it lists 1 to
// the count.
TEST_F(ObjetosTeste, ObjAndListaWriteObjectsAsLines) {
  objetos.Inclui(tipo::Retangulo, 10, 20, 110, 90, 255);
  objetos.Inclui(tipo::Linha, 1, 2, 3, 4, 0, QStringLiteral("d"));
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=255$10/20&110/90%"));
  EXPECT_EQ(objetos.Obj(0), QString());
  int ini = 2, fin = 0;
  EXPECT_EQ(objetos.lista(ini, fin), QStringLiteral("\r\n\r\n=255$10/20&110/90%\r\n=0$1/2&3/4%d\r\n"));
  EXPECT_EQ(ini, 0);
  EXPECT_EQ(fin, 2);  // swapped, then cut to the count
  ini = 3;
  fin = 9;
  EXPECT_EQ(objetos.lista(ini, fin), QString());
  EXPECT_EQ(objetos.lista(), QStringLiteral("\r\n=255$10/20&110/90%\r\n=0$1/2&3/4%d\r\n"));
}

// The three rectangles are stored with orders 2, 3 and 1. ListaOrdem lists them by order: object 3
// (order 1), then 1, then 2. Procura at 50,50 finds all three, since each spans 0 to 100. It names
// them from the top of the stack down, the reverse of pilha.
TEST_F(ObjetosTeste, LoadingRestacksByTheStoredOrder) {
  desenho.Objetos = QList<ObjetoAula>(4);
  const qint16 ordens[] = {2, 3, 1};
  for (int i = 1; i <= 3; ++i) {
    desenho.Objetos[i].TP_Cod = tipo::Retangulo;
    desenho.Objetos[i].OB_Ordem = ordens[i - 1];
    desenho.Objetos[i].OB_X2 = 100;
    desenho.Objetos[i].OB_Y2 = 100;
  }
  objetos.Carrega_Vetor();
  EXPECT_EQ(objetos.ListaOrdem(), QStringLiteral(";3;1;2;"));
  EXPECT_EQ(objetos.pilha(), (QList<int>{3, 1, 2}));
  EXPECT_EQ(objetos.Procura(50, 50), QStringLiteral("2,1,3"));
  EXPECT_EQ(objetos.ContadorOrdem(), 3);
}

// Slot 0 of the stored array is no object. The loaded text goes straight into the store with its
// detail, so no entry box opens and the count is 2. The grey triangle's figure name is written
// back into desenho.Objetos. TextoNovo is still set, and encerraEntrada on the empty box adds
// nothing.
TEST_F(ObjetosTeste, LoadingTextsAddsThemDirectlyAndGivesTrianglesTheirNamesInTheStoredArray) {
  desenho.Objetos = QList<ObjetoAula>(3);
  desenho.Objetos[1].TP_Cod = tipo::Texto;
  desenho.Objetos[1].OB_Detalhe = QStringLiteral("Casa;20");
  desenho.Objetos[2].TP_Cod = tipo::Triangulo;
  desenho.Objetos[2].CR_Rgb = 0x808080;
  objetos.Carrega_Vetor();
  EXPECT_EQ(objetos.Tot_Objetos(), 2);
  EXPECT_FALSE(objetos.caixa().visivel);
  EXPECT_EQ(desenho.Objetos[2].FI_NomeArq, QStringLiteral("TRIAN12C"));
  EXPECT_TRUE(objetos.TextoNovo);  // the next press ends the empty entry
  objetos.encerraEntrada();
  EXPECT_EQ(objetos.Tot_Objetos(), 2);
}

// The services map colour 255 to code 4 and TRIAN04C to figure code 13. After object 2 is deleted,
// the rebuilt array keeps its slot as an empty ObjetoAula. Sequences count only the objects that
// remain, 1 and 2. Orders follow ListaOrdem after Ordem(1, 0). After Apaga, a rebuild leaves the
// objects array empty.
TEST_F(ObjetosTeste, RebuildingAfterADeletionLeavesAnEmptyRecordAndFollowsTheOrderList) {
  servicos.cores = {{255, 4}};
  servicos.figuras = {{QStringLiteral("TRIAN04C"), 13}};
  objetos.Inclui(tipo::Retangulo, 0, 0, 10, 10, 255);
  objetos.Inclui(tipo::Elipse, 0, 0, 10, 10, 0x00FF00);
  objetos.Inclui(tipo::Triangulo, 5, 6, 7, 8, 255);
  objetos.Apaga_Objeto(2);
  objetos.Ordem(1, 0);
  objetos.Monta_Vetores();
  ASSERT_EQ(limite(desenho.Objetos), 3);
  EXPECT_EQ(desenho.Objetos[2], ObjetoAula{});
  const ObjetoAula& a = desenho.Objetos[1];
  const ObjetoAula& c = desenho.Objetos[3];
  EXPECT_EQ(a.OB_Sequencia, 1);
  EXPECT_EQ(c.OB_Sequencia, 2);
  EXPECT_EQ(a.OB_Ordem, 2);  // ;3;1;
  EXPECT_EQ(c.OB_Ordem, 1);
  EXPECT_EQ(a.CR_Cod, 4);
  EXPECT_EQ(c.FI_Cod, 13);
  EXPECT_EQ(c.OB_X1, 5);
  EXPECT_EQ(c.OB_Y2, 8);
  objetos.Apaga();
  objetos.Monta_Vetores();
  EXPECT_TRUE(desenho.Estrutura_Vazia(1));
}

// A white line on a white background is stored black. The thickness is taken when the object is
// included, so the later Espessura_Linha(1) and a repaint leave 3. On a black background a black
// line becomes white. Muda_Cor_Objeto keeps black as given, and the header's CR_Rgb follows the
// background.
TEST_F(ObjetosTeste, PaintingTwiceKeepsTheElementAndLinesInTheBackgroundColourShowContrast) {
  objetos.Muda_Cor_Fundo(0xFFFFFF);
  objetos.Espessura_Linha(3);
  objetos.Inclui(tipo::Linha, 0, 0, 10, 10, 0xFFFFFF);
  objetos.Espessura_Linha(1);
  EXPECT_EQ(objetos.elemento(1).cor, 0);
  EXPECT_EQ(objetos.elemento(1).espessura, 3);
  objetos.Paint_Obj(1);
  EXPECT_EQ(objetos.elemento(1).espessura, 3);
  objetos.Muda_Cor_Fundo(0);
  objetos.Inclui(tipo::Linha, 0, 0, 10, 10, 0);
  EXPECT_EQ(objetos.elemento(2).cor, 0xFFFFFF);
  objetos.Muda_Cor_Objeto(2, 0);  // recolouring has no contrast rule
  EXPECT_EQ(objetos.elemento(2).cor, 0);
  EXPECT_EQ(desenho.cabecalho.CR_Rgb, 0);
}

// Recolouring a triangle to grey keeps the turn letter D of TRIAN03D and puts in the grey index
// 12. The name comes back as Trian12D. A Figura object keeps both its colour 0xFF and its name
// BOLA.
TEST_F(ObjetosTeste, RecolouringRenamesTrianglesAndLeavesFiguresAlone) {
  objetos.Inclui(tipo::Triangulo, 0, 0, 10, 10, 0x0080FF);
  objetos.Muda_Figura(1, QStringLiteral("TRIAN03D"));
  objetos.Muda_Cor_Objeto(1, 0x808080);
  EXPECT_EQ(objetos.Figura(1), QStringLiteral("Trian12D"));
  EXPECT_EQ(objetos.cor(1), 0x808080);
  QString fig = QStringLiteral("BOLA");
  objetos.Inclui(tipo::Figura, 0, 0, 10, 10, 0xFF, QString(), false, &fig);
  objetos.Muda_Cor_Objeto(2, 0);
  EXPECT_EQ(objetos.cor(2), 0xFF);
  EXPECT_EQ(objetos.Figura(2), QStringLiteral("BOLA"));
}

// With TextoNovo already set, each Inclui of a text stores it at once instead of opening the box.
// The size is read with a comma (12,5) or a point (14.25). A detail with no size, or with a size
// that is not a number, gives a hidden element. TextoAtual is the last text added.
TEST_F(ObjetosTeste, TextsShowTheirSizeReadWithPointOrCommaAndHideWithoutOne) {
  objetos.TextoNovo = true;
  objetos.Inclui(tipo::Texto, 0, 0, 10, 10, 0, QStringLiteral("a;12,5"));
  objetos.Inclui(tipo::Texto, 0, 0, 10, 10, 0, QStringLiteral("b;14.25;x"));
  objetos.Inclui(tipo::Texto, 0, 0, 10, 10, 0, QStringLiteral("sem tamanho"));
  objetos.Inclui(tipo::Texto, 0, 0, 10, 10, 0, QStringLiteral("c;grande"));
  EXPECT_EQ(objetos.elemento(1).tamanhoFonte, 12.5);
  EXPECT_EQ(objetos.elemento(2).tamanhoFonte, 14.25);
  EXPECT_TRUE(objetos.elemento(2).visivel);
  EXPECT_FALSE(objetos.elemento(3).visivel);
  EXPECT_FALSE(objetos.elemento(4).visivel);
  EXPECT_EQ(objetos.TextoAtual(), 4);
}

// The triangle's picture is looked up by its figure name TRIAN04C. The Figura named NADA has no
// file, so its detail BOLA is used. In ModoAluno the figure name is taken as a path as it stands.
// An unknown name still leaves a visible element.
TEST_F(ObjetosTeste, ImagesFindTheirFileByFigureThenByDetailAndAFreeDrawingFigureIsAPath) {
  servicos.arquivos = {{QStringLiteral("TRIAN04C"), QStringLiteral("/m/TRIAN04C.GIF")},
                       {QStringLiteral("BOLA"), QStringLiteral("/m/BOLA.GIF")}};
  objetos.Inclui(tipo::Triangulo, 0, 0, 10, 10, 255);
  QString fig = QStringLiteral("NADA");
  objetos.Inclui(tipo::Figura, 0, 0, 10, 10, 0, QStringLiteral("BOLA"), false, &fig);
  objetos.ModoAluno = true;
  fig = QStringLiteral("/home/ana/gato.png");
  objetos.Inclui(tipo::Figura, 0, 0, 10, 10, 0, QString(), false, &fig);
  fig = QStringLiteral("FALTA");
  objetos.Inclui(tipo::Figura, 0, 0, 10, 10, 0, QString(), false, &fig);
  EXPECT_EQ(objetos.elemento(1).arquivo, QStringLiteral("/m/TRIAN04C.GIF"));
  EXPECT_EQ(objetos.elemento(2).arquivo, QStringLiteral("/m/BOLA.GIF"));
  EXPECT_EQ(objetos.elemento(3).arquivo, QStringLiteral("/home/ana/gato.png"));
  EXPECT_TRUE(objetos.elemento(4).visivel);  // a missing file: an empty picture
}

// A known background name sets code 12 and the file. An empty name answers false and clears both
// code and name, and Acerta_Fundo then clears the shown file. An unknown sound name answers true,
// with code "0" and the name kept. An empty sound name answers false and clears the name.
TEST_F(ObjetosTeste, BackgroundFigureAndInitialSound) {
  servicos.figuras = {{QStringLiteral("CASA"), 12}};
  servicos.arquivos = {{QStringLiteral("CASA"), QStringLiteral("/m/CASA.GIF")}};
  EXPECT_TRUE(objetos.Figura_Fundo(QStringLiteral("CASA")));
  EXPECT_EQ(desenho.cabecalho.FI_Cod, 12);
  EXPECT_EQ(objetos.arquivoFundo(), QStringLiteral("/m/CASA.GIF"));
  EXPECT_FALSE(objetos.Figura_Fundo(QString()));
  EXPECT_EQ(desenho.cabecalho.FI_Cod, 0);
  EXPECT_TRUE(desenho.cabecalho.FI_NomeArq.isEmpty());
  objetos.Acerta_Fundo();
  EXPECT_TRUE(objetos.arquivoFundo().isEmpty());
  objetos.ModoAluno = true;  // the free drawing keeps the code: its names are paths
  desenho.cabecalho.FI_Cod = 5;
  objetos.Figura_Fundo(QStringLiteral("CASA"));
  EXPECT_EQ(desenho.cabecalho.FI_Cod, 5);

  EXPECT_TRUE(objetos.Som_Inicial(QStringLiteral("DESCONHECIDO")));
  EXPECT_EQ(desenho.cabecalho.SO_Cod, QStringLiteral("0"));
  EXPECT_EQ(desenho.cabecalho.SO_NomeArq, QStringLiteral("DESCONHECIDO"));
  EXPECT_FALSE(objetos.Som_Inicial(QString()));
  EXPECT_TRUE(desenho.cabecalho.SO_NomeArq.isEmpty());
}

// Kind 0 counts as empty with no message. Kind 4 shows the invalid-kind message once and also
// answers empty.
TEST_F(ObjetosTeste, AKindNumberThatNamesNoArrayShowsTheMessageAndAnswersEmpty) {
  EXPECT_TRUE(desenho.Estrutura_Vazia(0));  // never dimensioned, no error
  EXPECT_TRUE(caixas.shown().isEmpty());
  EXPECT_TRUE(desenho.Estrutura_Vazia(4));
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt, QStringLiteral("Tipo de estrutura inválida!"));
}

// A triangle or parallelogram keeps the figure it was given when that figure
// is one of its own shape's (stored turned, or copied); any other name, or
// none, gives the upright figure of its colour.
struct CasoFiguraDada {
  // Kind of the shape being included.
  int tipo;
  // Figure name handed in through the pointer.
  const char* dada;
  // Name expected in the store and handed back.
  const char* guardada;
};
class FiguraDada : public ObjetosTeste, public ::testing::WithParamInterface<CasoFiguraDada> {};

// The colour is always blue, so the upright figure is TRIAN04C or PARAL04C. The pointer must end
// holding the stored name.
TEST_P(FiguraDada, AShapesOwnFigureIsKeptAndAnyOtherGivesTheUprightOne) {
  QString figura = QString::fromLatin1(GetParam().dada);
  objetos.Inclui(GetParam().tipo, 0, 0, 10, 10, 0x0000FF, QString(), false, &figura);
  EXPECT_EQ(objetos.Figura(1), QString::fromLatin1(GetParam().guardada));
  EXPECT_EQ(figura, objetos.Figura(1));
}

// TRIAN04D, Trian07E and PARAL07B are kept as given. PARAL04B on a triangle is another shape's
// name and is replaced, as is PARAL04D on a parallelogram. BOLA, TRIAN4D with one digit, and an
// empty name also give the upright figure.
INSTANTIATE_TEST_SUITE_P(Casos, FiguraDada,
                         ::testing::Values(CasoFiguraDada{tipo::Triangulo, "TRIAN04D", "TRIAN04D"},
                                           CasoFiguraDada{tipo::Triangulo, "Trian07E", "Trian07E"},
                                           CasoFiguraDada{tipo::Triangulo, "TRIAN04B", "TRIAN04B"},
                                           CasoFiguraDada{tipo::Paralelogramo, "PARAL07B", "PARAL07B"},
                                           CasoFiguraDada{tipo::Triangulo, "PARAL04B", "TRIAN04C"},
                                           CasoFiguraDada{tipo::Paralelogramo, "PARAL04D", "PARAL04C"},
                                           CasoFiguraDada{tipo::Triangulo, "BOLA", "TRIAN04C"},
                                           CasoFiguraDada{tipo::Triangulo, "TRIAN4D", "TRIAN04C"},
                                           CasoFiguraDada{tipo::Paralelogramo, "", "PARAL04C"}));

// What the pupil typed is the caption, ";" included; the size is the last
// field. Details of another making (a size, then more fields) read as before.
struct CasoLegenda {
  // Detail text as stored, with the expected caption and size below.
  const char* detalhes;
  const char* legenda;
  double tamanho;
};
// Plain parameterised test with no fixture: legendaTexto and tamanhoTexto are free functions.
class Legenda : public ::testing::TestWithParam<CasoLegenda> {};

TEST_P(Legenda, TheCaptionKeepsItsSemicolonsAndTheSizeIsTheLastField) {
  EXPECT_EQ(legendaTexto(QString::fromUtf8(GetParam().detalhes)), QString::fromUtf8(GetParam().legenda));
  EXPECT_EQ(tamanhoTexto(QString::fromUtf8(GetParam().detalhes)), GetParam().tamanho);
}

// In a;12;14,25 only the last field is the size, so the caption is a;12. In ;;;;14.25 the caption
// is the three semicolons before it. In b;14.25;x the last field is no number, so the second field
// gives the size. A last field that is not a number, an empty field, or no semicolon at all gives
// size 0.
INSTANTIATE_TEST_SUITE_P(Casos, Legenda,
                         ::testing::Values(CasoLegenda{"Casa;24", "Casa", 24},
                                           CasoLegenda{"Casa; jardim;14.25", "Casa; jardim", 14.25},
                                           CasoLegenda{"a;12;14,25", "a;12", 14.25},
                                           CasoLegenda{";;;;14.25", ";;;", 14.25},
                                           CasoLegenda{"Pão; céu; ação;20", "Pão; céu; ação", 20},
                                           CasoLegenda{"b;14.25;x", "b", 14.25},
                                           CasoLegenda{"c;grande", "c", 0}, CasoLegenda{"Casa;", "Casa", 0},
                                           CasoLegenda{"sem tamanho", "sem tamanho", 0}));

// The box opens at 100,100. Text set straight into it and closed with encerraEntrada becomes one
// object. Its caption keeps the semicolon and it shows with size 14.25.
TEST_F(ObjetosTeste, ATypedSemicolonStaysInTheShownCaption) {
  objetos.Inclui(tipo::Texto, 100, 100, 200, 170, 255);
  objetos.caixa().texto = QStringLiteral("Casa; jardim");
  objetos.encerraEntrada();
  ASSERT_EQ(objetos.Tot_Objetos(), 1);
  EXPECT_EQ(legendaTexto(objetos.Detalhes(1)), QStringLiteral("Casa; jardim"));
  EXPECT_TRUE(objetos.elemento(1).visivel);
  EXPECT_EQ(objetos.elemento(1).tamanhoFonte, 14.25);
}

// The empty places that deleted objects left in a saved drawing are no
// objects: they neither show, nor count toward the 200, nor come back at the next save.
TEST_F(ObjetosTeste, LoadingSkipsTheEmptyPlacesOfDeletedObjects) {
  // Deleting every odd object and rebuilding still gives 200 slots, half of them empty. Reloading
  // after Apaga counts only the 100 rectangles, all at 1 to 100. So 100 more fit with no limit
  // box, and the next rebuild holds 200 rectangles with no gaps.
  retangulos(200);
  for (int i = 1; i <= 200; i += 2) objetos.Apaga_Objeto(i);
  objetos.Monta_Vetores();
  ASSERT_EQ(limite(desenho.Objetos), 200);
  objetos.Apaga();
  objetos.Carrega_Vetor();
  EXPECT_EQ(objetos.Tot_Objetos(), 100);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(objetos.Tipo(i), tipo::Retangulo) << i;
  retangulos(100);
  EXPECT_EQ(objetos.Tot_Objetos(), 200);
  EXPECT_TRUE(caixas.shown().isEmpty());
  objetos.Monta_Vetores();
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(desenho.Objetos[i].TP_Cod, tipo::Retangulo) << i;
}

}  // namespace
}  // namespace tavelo::test
