// The editor's tools: what a press and a pointer move do with each tool, the
// buttons on the selected object, rotation, and the marks they record.
#include "drawing/core/editor/ferramentas.h"
#include "drawing/core/state.h"
#include "tests/drawing/objetos_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

class FerramentasTeste : public ObjetosTeste {
 protected:
  // Activity 2, colour 0xFF and a clock fixed at 8:00 are what every test starts from unless it
  // changes them.
  FerramentasTeste() : f(objetos, desenho, marcas, estado) {
    desenho.Atividade = 2;
    f.corAtual = 0xFF;
    // A fixed clock keeps the time written in each mark line the same on every run.
    marcas.setRelogio([] { return QTime(8, 0); });
  }
  // The codes of the marks collected so far.
  QList<int> codigos() const {
    // Each mark is one CRLF-ended line. Its code sits in the eight characters from column 12, so
    // this reads back just the codes, in order.
    QList<int> r;
    for (const QString& l : marcas.texto().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      r << l.mid(12, 8).trimmed().toInt();
    return r;
  }
  // Button 1 is a left press and 2 a right press, as the tests below use them.
  void pressiona(double x, double y, int botao = 1) { f.D_MouseDown(botao, 0, x, y); }
  void move(double x, double y) { f.D_MouseMove(0, 0, x, y); }

  // estado and marcas are declared before f, so they are built before f, whose constructor is
  // given them.
  EstadoEditor estado;
  MarcasEventos marcas;
  Ferramentas f;
};

TEST_F(FerramentasTeste, InActivityOneAnObjectStartsSmallAndStretchesToThePointerUntilTheNextPress) {
  desenho.Atividade = 1;
  f.CmdObjeto_Click(tipo::Retangulo);
  pressiona(500, 500);
  // The new rectangle starts with its far corner 8 past the press, at 508.
  EXPECT_EQ(objetos.objeto(1).Xf, 508);
  EXPECT_TRUE(f.CriandoObjeto);
  move(600, 650);
  // While CriandoObjeto holds, each move sets the far corner to the pointer.
  EXPECT_EQ(objetos.objeto(1).Xf, 600);
  EXPECT_EQ(objetos.objeto(1).Yf, 650);
  pressiona(700, 700);
  EXPECT_FALSE(f.CriandoObjeto);
  // With marks off the tool stays armed after the object is finished.
  EXPECT_TRUE(f.FerramentaPronta);  // marks off: the tool stays armed
  move(800, 800);
  // Once the object is finished, moves no longer change object 1.
  EXPECT_EQ(objetos.objeto(1).Xf, 600);
}

TEST_F(FerramentasTeste, OtherActivitiesPlaceADefaultSizeAndMarksDisarmAfterEachObject) {
  f.CmdObjeto_Click(tipo::Circulo);
  pressiona(100, 100);
  // The circle is centred on the press in a 100 by 100 box, from 50/50 to 150/150. It is drawn in
  // colour 255, from corAtual 0xFF.
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=255$50/50&150/150%"));
  EXPECT_TRUE(f.FerramentaPronta);
  estado.MarcasAtivas = true;
  pressiona(300, 300);
  EXPECT_EQ(objetos.Tot_Objetos(), 2);
  // With marks on, the tool drops to 0 after this object, so the press that follows adds nothing.
  EXPECT_EQ(f.FerramentaAtual, 0);
  pressiona(500, 500);
  EXPECT_EQ(objetos.Tot_Objetos(), 2);
}

// A drawing that holds 200 objects refuses the next with its message, and the
// pointer's moves after the refused press leave the last object as it was.
struct CasoCheio {
  int atividade;
  int ferramenta;
};
// Parameterised over the fixture, so each case starts from a fresh drawing.
class Cheio : public FerramentasTeste, public ::testing::WithParamInterface<CasoCheio> {};

TEST_P(Cheio, ARefusedObjectLeavesTheOthersAsTheyWere) {
  desenho.Atividade = qint16(GetParam().atividade);
  // The drawing is filled to kMax before the tool is armed, so the first press is the refused one.
  for (int i = 0; i < ObjetosDesenho::kMax; ++i) objetos.Inclui(tipo::Retangulo, 10, 10, 20, 20, 255);
  const QString ultimo = objetos.Obj(ObjetosDesenho::kMax);
  f.CmdObjeto_Click(GetParam().ferramenta);
  pressiona(500, 500);
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt,
            QStringLiteral("Não é mais possivel incluir mais Objetos.\r\nA quantidade máxima são 200."));
  EXPECT_FALSE(f.CriandoObjeto);
  // The moves and a second press after the refusal must neither stretch the last object nor add
  // one.
  move(600, 650);
  pressiona(700, 700);
  move(800, 900);
  EXPECT_EQ(objetos.Tot_Objetos(), ObjetosDesenho::kMax);
  EXPECT_EQ(objetos.Obj(ObjetosDesenho::kMax), ultimo);
}

// Both activities are covered: activity 1 stretches a rectangle or line, and activity 2 places a
// line or an ellipse.
INSTANTIATE_TEST_SUITE_P(Casos, Cheio,
                         ::testing::Values(CasoCheio{1, tipo::Retangulo}, CasoCheio{1, tipo::Linha},
                                           CasoCheio{2, tipo::Linha}, CasoCheio{2, tipo::Elipse}));

TEST_F(FerramentasTeste, ALineFollowsThePointerAndThenTheToolIsZero) {
  f.CmdObjeto_Click(tipo::Linha);
  pressiona(100, 100);
  // A line starts with both ends at the press.
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=255$100/100&100/100%"));
  move(300, 250);
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=255$100/100&300/250%"));
  pressiona(300, 250);
  // Finishing a line sets the tool to 0 even with marks off, unlike the rectangle in activity 1.
  EXPECT_EQ(f.FerramentaAtual, 0);
  EXPECT_TRUE(f.FerramentaPronta);
  pressiona(600, 600);  // tool 0: nothing is added
  EXPECT_EQ(objetos.Tot_Objetos(), 1);
}

TEST_F(FerramentasTeste, TheMoveToolPicksUpOnOnePressAndDropsOnTheNext) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 200, 200, 0);
  f.CmdMove_Click();
  pressiona(150, 120);
  EXPECT_TRUE(f.MovendoObjeto);
  // DeslocX is the press's offset from the left edge: 150 - 100 = 50.
  EXPECT_EQ(f.DeslocX, 50);
  move(450, 420);
  // The object keeps its offset from the pointer, 450 - 50 = 400 and 420 - 20 = 400, and keeps its
  // 100 by 100 size.
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=0$400/400&500/500%"));
  EXPECT_EQ(objetos.Selecionado(), 1);
  pressiona(450, 420);
  EXPECT_FALSE(f.MovendoObjeto);
  EXPECT_TRUE(f.FerramentaPronta);
  // Dropping clears the selection and leaves the move tool armed.
  EXPECT_EQ(objetos.Selecionado(), 0);
  pressiona(10, 10);  // a picking tool that hits nothing disarms
  // A picking tool that hits nothing disarms.
  EXPECT_EQ(f.FerramentaAtual, 0);
}

TEST_F(FerramentasTeste, SelectAndBucketStayArmed) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 200, 200, 0);
  f.CmdSel_Click();
  pressiona(150, 150);
  EXPECT_EQ(objetos.Selecionado(), 1);
  EXPECT_TRUE(f.FerramentaPronta);
  f.corAtual = 0x00FF00;
  f.CmdBalde_Click();
  pressiona(150, 150);
  EXPECT_EQ(objetos.cor(1), 0x00FF00);
  // The bucket keeps its tool code, 13, after it is used, where a finished line falls to 0.
  EXPECT_EQ(f.FerramentaAtual, 13);
}

TEST_F(FerramentasTeste, ResizingFollowsTheHandleAndAnEdgeStopsAtTheOppositeOne) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 300, 200, 0);
  objetos.Seleciona(1);
  // Handle 1 moves the left edge. A second D_ClickSelecao(1) ends the resize.
  f.D_ClickSelecao(1);
  EXPECT_TRUE(f.Redimensionando);
  move(50.7, 500);
  // 50.7 is stored as 50: the coordinate is cut, not rounded.
  EXPECT_EQ(objetos.objeto(1).Xi, 50);
  move(300, 150);  // at the right edge: the left edge stays
  EXPECT_EQ(objetos.objeto(1).Xi, 50);
  // Past the right edge the left edge still does not move, and the right edge stays at 300.
  move(450, 150);
  EXPECT_EQ(objetos.objeto(1).Xi, 50);
  EXPECT_EQ(objetos.objeto(1).Xf, 300);
  f.D_ClickSelecao(1);
  EXPECT_FALSE(f.Redimensionando);
}

struct CasoDuplica {
  qint16 xi;
  qint16 esperado;
};
class Duplica : public FerramentasTeste, public ::testing::WithParamInterface<CasoDuplica> {};

// The copy always lies 10 lower, so 980 becomes 990 and 995 becomes 1005. It lies 10 to the right
// unless its left edge is at 900 or more.
TEST_P(Duplica, TheCopyLies10DownAnd10AsideLeftFrom900) {
  objetos.Inclui(tipo::Triangulo, GetParam().xi, 980, GetParam().xi + 50, 995, 0x0000FF);
  objetos.Seleciona(1);
  estado.PodeEditar = true;
  f.CmdDuplica_Click();
  ASSERT_EQ(objetos.Tot_Objetos(), 2);
  // Xi 900 is at the limit and moves left to 890. Xi 899 is under it and moves right to 909.
  EXPECT_EQ(objetos.objeto(2).Xi, GetParam().esperado);
  EXPECT_EQ(objetos.objeto(2).Yi, 990);
  EXPECT_EQ(objetos.objeto(2).Yf, 1005);
  // The copy is Fixo and takes the triangle's figure name, TRIAN04C.
  EXPECT_TRUE(objetos.objeto(2).Fixo);
  EXPECT_EQ(objetos.Figura(2), QStringLiteral("TRIAN04C"));
  // The copy becomes the selection.
  EXPECT_EQ(objetos.Selecionado(), 2);
}

INSTANTIATE_TEST_SUITE_P(Casos, Duplica, ::testing::Values(CasoDuplica{900, 890}, CasoDuplica{899, 909}));

TEST_F(FerramentasTeste, LeftPressesAlternateMarksAndButtonsWithoutSelectionRecordNothing) {
  estado.MarcasAtivas = true;
  pressiona(10, 10);
  pressiona(10, 10);
  // Button 2 records no mark.
  pressiona(10, 10, 2);  // a right press records nothing
  f.CmdExclui_Click();
  f.CmdDuplica_Click();
  f.CmdFrente_Click();
  f.CmdAtras_Click();
  f.CmdRotacional_Click(1);
  f.CmdObjeto_Click(tipo::Texto);
  pressiona(10, 10);
  // The first two left presses give 20 and 21. Buttons that need a selection record nothing
  // without one. The text tool's button gives 3, and the press after it gives 20.
  EXPECT_EQ(codigos(), (QList<int>{20, 21, 3, 20}));
}

TEST_F(FerramentasTeste, TheDeleteKeyDeletesWithoutAMarkAndTheButtonRecords7) {
  estado.MarcasAtivas = true;
  retangulos(2);
  objetos.Seleciona(1);
  // Key code 46 deletes the selection but records no mark.
  f.Form_KeyDown(46, 0);
  EXPECT_TRUE(objetos.objeto(1).Excluido);
  objetos.Seleciona(2);
  f.CmdExclui_Click();
  EXPECT_TRUE(objetos.objeto(2).Excluido);
  f.CmdUndo_Click();
  EXPECT_FALSE(objetos.objeto(2).Excluido);
  EXPECT_EQ(objetos.Selecionado(), 2);  // the object that came back
  EXPECT_EQ(f.FerramentaAtual, 0);
  // The button gives 7 and the undo gives 8. The key added nothing.
  EXPECT_EQ(codigos(), (QList<int>{7, 8}));
}

TEST_F(FerramentasTeste, RotationSwapsExtentsOrTurnsTheFigureName) {
  objetos.Inclui(tipo::Retangulo, 100, 100, 400, 200, 0);
  objetos.Seleciona(1);
  f.CmdRotacional_Click(2);
  // A 300 by 100 rectangle turned by button 2 is kept at its first corner, 100/100, and becomes 75
  // by 399.
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=0$100/100&175/499%"));
  objetos.Inclui(tipo::Linha, 100, 100, 400, 100, 0);
  objetos.Seleciona(2);
  f.CmdRotacional_Click(4);
  // A horizontal line turned by button 4 keeps its start at 100/100 and becomes vertical, ending
  // at y 499.
  EXPECT_EQ(objetos.Obj(2), QStringLiteral("=0$100/100&100/499%"));

  objetos.Inclui(tipo::Triangulo, 0, 0, 10, 10, 0x0080FF);  // TRIAN03C
  objetos.Seleciona(3);
  f.CmdRotacional_Click(3);
  // For a figure shape the box stays as it was, and the last letter of the figure name changes
  // instead.
  EXPECT_EQ(objetos.Figura(3), QStringLiteral("TRIAN03D"));
  objetos.Inclui(tipo::Paralelogramo, 0, 0, 10, 10, 0xFFFF00);  // PARAL05C
  objetos.Seleciona(4);
  f.CmdRotacional_Click(3);
  EXPECT_EQ(objetos.Figura(4), QStringLiteral("PARAL05B"));
  f.CmdRotacional_Click(2);
  // Turning the parallelogram with 3 and then 2 brings its name back to C.
  EXPECT_EQ(objetos.Figura(4), QStringLiteral("PARAL05C"));
  objetos.Inclui(tipo::Quadrado, 0, 0, 10, 10, 0);
  objetos.Seleciona(5);
  f.CmdRotacional_Click(1);
  // Button 1 leaves a square unchanged.
  EXPECT_EQ(objetos.Obj(5), QStringLiteral("=0$0/0&10/10%"));
}

// At the limit the copy is refused with its box, and the pupil's selection
// stays: a following "Apaga" deletes the object the pupil chose.
TEST_F(FerramentasTeste, ACopyRefusedAtTheLimitLeavesTheSelectionAsItWas) {
  // retangulos(200) fills the drawing to the limit.
  retangulos(200);
  objetos.Seleciona(7);
  f.CmdDuplica_Click();
  EXPECT_EQ(objetos.Tot_Objetos(), 200);
  ASSERT_EQ(caixas.shown().size(), 1);
  // The refused copy leaves the selection on 7 rather than moving it to a new object.
  EXPECT_EQ(objetos.Selecionado(), 7);
  f.CmdExclui_Click();
  EXPECT_TRUE(objetos.objeto(7).Excluido);
  // The delete that follows reaches object 7, not the last one.
  EXPECT_FALSE(objetos.objeto(200).Excluido);
}

// A turned shape's copy is turned as well; a new one drawn with the tool is
// upright in the current colour, whatever figure the tools held before.
TEST_F(FerramentasTeste, ACopyKeepsTheTurnAndTheToolDrawsUprightInTheCurrentColour) {
  objetos.Inclui(tipo::Triangulo, 100, 100, 200, 200, 0x0080FF);  // TRIAN03C
  objetos.Seleciona(1);
  f.CmdRotacional_Click(2);
  f.CmdDuplica_Click();
  // The turned name TRIAN03E carries into the copy.
  EXPECT_EQ(objetos.Figura(2), QStringLiteral("TRIAN03E"));
  // The stamp adds object 3 and leaves the tools holding BOLA. The triangle tool drawn next must
  // not take that name.
  f.armaCarimbo(QStringLiteral("BOLA"));
  pressiona(500, 500);
  f.corAtual = 0x0080FF;
  f.CmdObjeto_Click(tipo::Triangulo);
  pressiona(300, 300);
  f.corAtual = 0xFF;
  pressiona(600, 300);
  f.CmdObjeto_Click(tipo::Paralelogramo);
  pressiona(700, 700);
  ASSERT_EQ(objetos.Tot_Objetos(), 6);
  EXPECT_EQ(objetos.Figura(4), QStringLiteral("TRIAN03C"));
  // With the same tool, changing corAtual to 0xFF changes the name's digits from 03 to 04. The
  // parallelogram drawn in that colour takes 04 too.
  EXPECT_EQ(objetos.Figura(5), QStringLiteral("TRIAN04C"));
  EXPECT_EQ(objetos.Figura(6), QStringLiteral("PARAL04C"));
}

TEST_F(FerramentasTeste, AStampTakesThePictureSizeAndDisarms) {
  f.tamanhoCarimbo = QSizeF(80.4, 60.6);
  f.armaCarimbo(QStringLiteral("BOLA"));
  pressiona(500, 500);
  // Half of 80.4 by 60.6 is 40.2 by 30.3 around 500,500. That spans 459.8 to 540.2 and 469.7 to
  // 530.3, stored rounded as 460/470 and 540/530.
  EXPECT_EQ(objetos.Obj(1), QStringLiteral("=255$460/470&540/530%"));
  EXPECT_EQ(objetos.Figura(1), QStringLiteral("BOLA"));
  // A stamp disarms after a single use.
  EXPECT_EQ(f.FerramentaAtual, 0);
}

TEST_F(FerramentasTeste, ARightPressOffersTheBackgroundMenuOnlyInTheEditingModes) {
  int menus = 0;
  bool sons = false;
  // Counts the menu calls and keeps the second flag of the last one.
  f.menuFundo = [&](bool, bool s) {
    ++menus;
    sons = s;
  };
  pressiona(10, 10, 2);
  // Without PodeEditar a right press offers no menu.
  EXPECT_EQ(menus, 0);
  estado.PodeEditar = true;
  pressiona(10, 10, 2);
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(sons);
  estado.ModoAluno = true;
  pressiona(10, 10, 2);
  // In pupil mode the menu is still offered, but with its second flag false.
  EXPECT_FALSE(sons);
}

}  // namespace
}  // namespace tavelo::test
