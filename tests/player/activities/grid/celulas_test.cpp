// The grid without widgets: numbering and sizes, filling from item texts,
// judging, and the typing, cursor and marking rules of both roles.
#include <gtest/gtest.h>

#include <random>

#include "player/activities/grid/celulas.h"
#include "player/activities/grid/figuras.h"
#include "player/activities/grid/geometria.h"

namespace tavelo::player::grade {
namespace {

TEST(GridGeometry, SizeHeaderRules) {
  struct Caso {
    const char* texto;
    int linhas, colunas;
  };
  for (const Caso& c : {Caso{"", 10, 10}, Caso{"0/0", 10, 10}, Caso{"12/0", 12, 10}, Caso{"10.5/12", 10, 12},
                        Caso{"11.5/12", 12, 12}, Caso{"15", 15, 10}, Caso{"-3/x", 10, 10},
                        Caso{"99999/5", 10, 5}, Caso{"20/30", 20, 30}}) {
    const Tamanho t = tamanhoDoCabecalho(c.texto);
    EXPECT_EQ(t.linhas, c.linhas) << c.texto;
    EXPECT_EQ(t.colunas, c.colunas) << c.texto;
  }
}

TEST(GridGeometry, LayoutOfEachLessonType) {
  for (int tipo : {0, 1, 2, -1, 7}) {
    const Disposicao d = disposicaoDoTipo(tipo);
    if (tipo == 1) {
      EXPECT_EQ(d.larguraFundo, 11400);
      EXPECT_EQ(d.btFim, QPointF(3120, 6720));
      EXPECT_EQ(d.cmbModoExec, QPointF(5855, 6720));
    } else {
      EXPECT_EQ(d.larguraFundo, 8700) << tipo;
      EXPECT_EQ(d.btFim, QPointF(9120, 3180)) << tipo;
      EXPECT_EQ(d.cmbModoExec, QPointF(9120, 3780)) << tipo;
    }
  }
  EXPECT_EQ(btFimMontagem(true), QPointF(4620, 6720));
}

TEST(GridGeometry, NumberingPlacesAndSizes) {
  const Geometria g(10, 10, 8700);
  EXPECT_EQ(g.LarguraCelula(), 870);
  EXPECT_EQ(g.AlturaCelula(), 652.5);
  EXPECT_EQ(g.Celula_Left(10), 9 * 870);
  EXPECT_EQ(g.Celula_Top(10), 0);
  EXPECT_EQ(g.Celula_Left(11), 0);
  EXPECT_EQ(g.Celula_Top(11), 652.5);
  EXPECT_EQ(g.Raster(2, 1), 11);
  EXPECT_EQ(g.retangulo(1).size(), QSizeF(880, 662.5));

  const Geometria doze(12, 10, 8700);
  EXPECT_EQ(doze.Celula_Left(95), 4 * 870);
  EXPECT_EQ(doze.Celula_Top(95), 9 * doze.AlturaCelula());
  EXPECT_EQ(doze.linhaDe(95), 10);
  EXPECT_EQ(doze.colunaDe(95), 5);

  const Geometria vinte(20, 20, 8700);
  EXPECT_EQ(vinte.LarguraCelula(), 435);
  EXPECT_EQ(vinte.AlturaCelula(), 326.25);
  EXPECT_EQ(vinte.retangulo(400).size(), QSizeF(445, 336.25));

  // A point maps to the cell under it, clamped to the grid.
  EXPECT_EQ(g.Celula_Do_Ponto(0, 0), 1);
  EXPECT_EQ(g.Celula_Do_Ponto(869, 652), 1);
  EXPECT_EQ(g.Celula_Do_Ponto(870, 652.5), 12);
  EXPECT_EQ(g.Celula_Do_Ponto(-500, -1), 1);
  EXPECT_EQ(g.Celula_Do_Ponto(99999, 99999), 100);

  EXPECT_EQ(Ceil(3), 3);
  EXPECT_EQ(Ceil(3.2), 4);
  EXPECT_EQ(Ceil(-3.2), -3);
}

TEST(GridGeometry, FontFitsTheCellAndStopsAtOnePoint) {
  // A line is 30 twips a point: a cell of 336.25 twips takes 10 points.
  EXPECT_EQ(tamanhoDaFonte(336.25, [](int p) { return p * 30.0; }), 10);
  EXPECT_EQ(tamanhoDaFonte(5000, [](int p) { return p * 30.0; }), 20);
  int medidas = 0;
  EXPECT_EQ(tamanhoDaFonte(2,
                           [&](int) {
                             ++medidas;
                             return 1000.0;
                           }),
            1);
  EXPECT_EQ(medidas, 19);
}

// ---- The cell model ----------------------------------------------------------------

class Grade : public ::testing::Test {
 protected:
  void SetUp() override {
    ModeloCelulas::Ganchos g;
    g.beep = [this] { ++beeps; };
    g.marca = [this](int c) { marcas << c; };
    g.figuraSelecionada = [this] { return figura; };
    g.tiraFigura = [this] { ++figurasTiradas; };
    m.setGanchos(g);
  }
  // A new load of a rows x cols grid in a role and mode, with the items' words.
  void carrega(int modo, const QStringList& itens, bool montagem = false, int linhas = 10, int colunas = 10) {
    m.reinicia();
    m.setPapel(montagem, modo);
    m.dimensiona(Geometria(linhas, colunas, LarguraNormal));
    if (montagem) {
      m.colocaLinhas();
    } else {
      m.celula(0).opaco = true;
      m.celula(0).cor = Cor::Branco;
    }
    for (const QString& t : itens) m.preencheItem(t);
    itens_ = itens;
  }
  void tecla(int codigo) { m.Form_KeyDown(codigo); }
  void digita(const QString& s) {
    for (QChar c : s) m.Form_KeyPress(c);
  }
  const Celula& c(int i) { return m.celula(i); }
  int confere() { return m.confere(itens_); }

  ModeloCelulas m;
  QStringList itens_;
  int beeps = 0;
  QList<int> marcas;
  bool figura = false;
  int figurasTiradas = 0;
};

TEST_F(Grade, PlayCreatesOnlyTheWordsCellsWithTheirExpectedTexts) {
  carrega(2, {"C!ASA$23$2", "LA$14$1"});
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(m.existe(i), i == 14 || (i >= 23 && i <= 26)) << i;
  EXPECT_EQ(c(24).texto, "A");
  EXPECT_EQ(c(24).cor, Cor::CianoClaro);
  for (int i : {23, 25, 26, 14}) {
    EXPECT_TRUE(c(i).texto.isEmpty()) << i;
    EXPECT_EQ(c(i).cor, Cor::Branco) << i;
    EXPECT_TRUE(c(i).borda) << i;
  }
  EXPECT_EQ(c(23).esperado, "C%2");
  EXPECT_EQ(c(24).esperado, "A%3");  // the down word crosses it
  EXPECT_EQ(c(25).esperado, "S%2");
  EXPECT_EQ(c(26).esperado, "A%2");
  EXPECT_EQ(c(14).esperado, "L%1");
}

TEST_F(Grade, SpecialLettersAndPlacesOfWords) {
  // "^" is a "$"; a final "!" is a given cell with no letter; an across word
  // runs on into the next row; cells outside the grid are never made; a start
  // that is not a number lays no word.
  carrega(2, {"U^S!$1$2", "ABCD$9$2", "XYZ$99$2", "NADA$x$2", "DESCE$80$1"});
  EXPECT_EQ(c(2).esperado, "$%2");
  EXPECT_EQ(c(4).cor, Cor::CianoClaro);
  EXPECT_TRUE(c(4).texto.isEmpty());
  EXPECT_EQ(c(11).esperado, "C%2");
  EXPECT_EQ(c(12).esperado, "D%2");
  EXPECT_TRUE(m.existe(100));
  EXPECT_FALSE(m.existe(101));
  EXPECT_EQ(m.maiorCriada(), 100);
  EXPECT_TRUE(m.existe(90));
  // Every empty cell of the words inside the grid: 3 + 4 + 2 + 3.
  EXPECT_EQ(confere(), 12);
}

TEST_F(Grade, ModesLayTheirCellsTheirOwnWay) {
  carrega(1, {"C!ASA$23$2"});
  EXPECT_EQ(beeps, 0);
  for (int i = 23; i <= 26; ++i) EXPECT_NE(c(i).cor, Cor::Vermelho);

  m.setModo(3);
  carrega(3, {"C!ASA$23$2"});
  EXPECT_FALSE(c(24).opaco);
  EXPECT_EQ(c(24).dado, "A");
  EXPECT_TRUE(c(23).opaco);
  for (int i = 23; i <= 26; ++i) EXPECT_FALSE(c(i).borda) << i;

  carrega(5, {"!4!7+12$1$2"});
  EXPECT_EQ(c(1).texto, "4");
  EXPECT_EQ(c(3).texto, "+");
  EXPECT_EQ(c(1).esperado, "!%2");
  EXPECT_EQ(c(3).esperado, "+%2");
  EXPECT_EQ(c(1).cor, Cor::Branco);
}

TEST_F(Grade, TypedWordsAreJudgedInCapitals) {
  carrega(2, {"C!ASA$23$2"});
  m.Letra_Click(23);
  digita("cas");  // the given A refuses its character
  EXPECT_EQ(c(24).texto, "A");
  EXPECT_EQ(m.CelulaAtual, 26);
  EXPECT_EQ(c(25).texto, "s");
  EXPECT_EQ(confere(), 1);  // cell 26 is still empty
  EXPECT_EQ(c(26).cor, Cor::Vermelho);
  digita("a");
  EXPECT_EQ(confere(), 0);
  EXPECT_EQ(c(26).cor, Cor::Branco);

  // A wrong crossing letter counts once for each of its words.
  carrega(2, {"CASA$23$2", "LA$14$1"});
  m.celula(24).texto = "X";
  EXPECT_EQ(confere(), 2 + 3 + 1);

  // Mode 4 judges nothing; mode 3 paints a wrong transparent cell opaque red.
  carrega(4, {"CASA$23$2"});
  EXPECT_EQ(confere(), 0);
  carrega(3, {"C!ASA$23$2"});
  m.celula(24).texto = "E";
  EXPECT_EQ(confere(), 4);
  EXPECT_TRUE(c(24).opaco);
  EXPECT_EQ(c(24).cor, Cor::Vermelho);
}

TEST_F(Grade, MarkedCellsAreJudgedAgainstTheGivenOnes) {
  for (int modo : {5, 6}) {
    carrega(modo, {"!4!7+12$1$2"});
    m.Letra_Click(1);
    m.Letra_Click(2);
    m.Marca_Celula(5);
    EXPECT_EQ(c(1).cor, Cor::CianoClaro) << "a marked cell looks given once left";
    EXPECT_EQ(confere(), 0) << modo;
    m.Letra_Click(3);
    EXPECT_EQ(confere(), 1) << modo;
    EXPECT_EQ(c(3).cor, modo == 5 ? Cor::Vermelho : Cor::Lavanda) << modo;
    m.Letra_Click(3);  // one click takes the mark back, red or not
    EXPECT_EQ(c(3).cor, Cor::LaranjaClaro) << modo;
    EXPECT_EQ(confere(), 0) << modo;
    // A cell to mark left unmarked: wrong, and marked again by one click.
    m.Letra_Click(2);
    EXPECT_EQ(confere(), 1) << modo;
    EXPECT_EQ(c(2).cor, modo == 5 ? Cor::Vermelho : Cor::LaranjaClaro) << modo;
    m.Marca_Celula(5);
    EXPECT_EQ(confere(), 1) << modo;
    EXPECT_EQ(c(1).cor, Cor::CianoClaro) << "a right cell keeps its mark";
    m.Letra_Click(2);
    EXPECT_EQ(c(2).cor, Cor::Lavanda) << modo;
    EXPECT_EQ(confere(), 0) << modo;
  }
  // Enter toggles the current cell; typing does nothing at all.
  carrega(5, {"!4!7+12$1$2"});
  m.Letra_Click(2);
  marcas.clear();
  digita("9");
  EXPECT_TRUE(marcas.isEmpty());
  EXPECT_EQ(c(2).texto, "7");
  EXPECT_EQ(m.CelulaAtual, 2);
  tecla(13);
  EXPECT_EQ(c(2).cor, Cor::LaranjaClaro);
  EXPECT_EQ(marcas, QList<int>{10});
}

TEST_F(Grade, TheMoveRuleAfterATypedCharacter) {
  struct Caso {
    const char* nome;
    QStringList itens;
    int clique;
    int direcao;  // DirecaoAtual set after the click (-1: keep the click's)
    int depois;   // the current cell after one character
  };
  const Caso casos[] = {
      {"across", {"CASA$23$2"}, 23, -1, 24},
      {"across at the end of a row stays", {"ABCD$7$2"}, 10, -1, 10},
      {"down", {"LAPIS$14$1"}, 14, -1, 24},
      {"down on the bottom row goes right when the next cell is empty", {"LA$81$1", "XY$92$2"}, 91, -1, 92},
      {"crossing goes right when the next cell is empty", {"CASA$23$2", "LAR$14$1"}, 24, -1, 25},
      {"crossing goes down when the next cell holds a letter", {"CASA$23$2", "LAR$14$1"}, 24, 3, 34},
      {"template, across, stays", {"CASA$1$2"}, 0, 2, 0},
      {"template, down, goes to the column count", {"CASA$10$1"}, 0, 1, 10},
      {"template, no direction, goes to cell 1", {"CASA$1$2"}, 0, 0, 1},
  };
  for (const Caso& k : casos) {
    carrega(2, k.itens);
    if (k.clique > 0) m.Letra_Click(k.clique);
    if (k.direcao >= 0) m.DirecaoAtual = k.direcao;
    if (QString(k.nome).contains("letter")) m.celula(25).texto = "S";
    digita("x");
    EXPECT_EQ(m.CelulaAtual, k.depois) << k.nome;
  }
}

TEST_F(Grade, ArrowsAndTheEdgesOfTheGrid) {
  carrega(2, {"ABCDEFGHIJ$1$2", "KLM$11$2"});
  tecla(39);
  EXPECT_EQ(m.CelulaAtual, 1);  // from the template
  m.Letra_Click(1);
  m.DirecaoAtual = 2;
  tecla(37);  // left of cell 1: the template gives direction 0, the cursor stays
  EXPECT_EQ(m.CelulaAtual, 1);
  EXPECT_EQ(m.DirecaoAtual, 0);
  m.Marca_Celula(10);
  m.DirecaoAtual = 2;
  tecla(38);
  EXPECT_EQ(m.CelulaAtual, 10);
  EXPECT_EQ(m.DirecaoAtual, 0);
  m.Marca_Celula(5);
  m.DirecaoAtual = 2;
  tecla(38);  // above the grid: nothing changes
  EXPECT_EQ(m.DirecaoAtual, 2);
  tecla(40);  // cell 15 was never made in play
  EXPECT_EQ(m.CelulaAtual, 5);
  m.Marca_Celula(1);
  tecla(40);
  EXPECT_EQ(m.CelulaAtual, 11);
  EXPECT_EQ(marcas.count(10), 7);
}

TEST_F(Grade, CorrectionColoursOfModeOne) {
  carrega(1, {"CASA$23$2"});
  m.Letra_Click(23);
  digita("x");  // wrong: a beep and red
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(c(23).cor, Cor::Vermelho);
  m.Marca_Celula(23);
  EXPECT_EQ(c(23).cor, Cor::Oliva);
  m.Marca_Celula(24);
  EXPECT_EQ(c(23).cor, Cor::Vermelho);
  digita("a");  // right, and left behind: white
  EXPECT_EQ(c(24).cor, Cor::Branco);
  EXPECT_EQ(m.CelulaAtual, 25);
  m.Letra_Click(26);
  m.DirecaoAtual = 0;
  digita("A");
  EXPECT_EQ(c(26).cor, Cor::LaranjaClaro);
  // Backspace clears (the change beeps and paints red) and then paints white.
  m.Marca_Celula(24);
  tecla(8);
  EXPECT_EQ(c(24).texto, "");
  EXPECT_EQ(c(24).cor, Cor::Branco);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(m.CelulaAtual, 23);
  // A corrected red cell is white after a passing check.
  m.Marca_Celula(23);
  digita("CASA");
  m.Marca_Celula(23);
  EXPECT_EQ(confere(), 0);
  EXPECT_EQ(c(23).cor, Cor::LaranjaClaro);
}

TEST_F(Grade, GivenLettersCannotBeChanged) {
  carrega(2, {"C!ASA$23$2"});
  m.Letra_Click(24);
  EXPECT_EQ(c(24).cor, Cor::Lavanda);
  marcas.clear();
  digita("z");
  EXPECT_EQ(c(24).texto, "A");
  EXPECT_EQ(marcas, QList<int>{11});
  EXPECT_EQ(m.CelulaAtual, 25);
  EXPECT_EQ(c(24).cor, Cor::CianoClaro);
  m.Marca_Celula(24);
  tecla(8);
  tecla(46);
  EXPECT_EQ(c(24).texto, "A");
}

TEST_F(Grade, TransparentGridOfModeThree) {
  carrega(3, {"C!ASA$23$2"});
  m.Letra_Click(23);
  digita("c");
  EXPECT_FALSE(c(23).opaco);  // the letter stands on the picture
  m.Marca_Celula(24);
  m.Marca_Celula(26);
  EXPECT_TRUE(c(24).opaco);  // a visited given letter keeps the current look
  EXPECT_EQ(c(24).cor, Cor::LaranjaClaro);
  m.Marca_Celula(25);
  EXPECT_TRUE(c(26).opaco);
  EXPECT_EQ(c(26).cor, Cor::Branco);
}

TEST_F(Grade, AuthoringTypesByTheDirectionButtonsAndMarksGivenLetters) {
  carrega(1, {}, true);
  EXPECT_TRUE(m.existe(100));
  EXPECT_EQ(c(50).cor, Cor::LaranjaClaro);
  digita("q");  // before any click: the template, then cell 1
  EXPECT_EQ(m.CelulaAtual, 1);
  m.Letra_Click(12);
  digita("CA");
  EXPECT_EQ(c(12).esperado, "C%2");
  EXPECT_EQ(m.CelulaAtual, 14);
  tecla(34);  // Page Down: down
  EXPECT_FALSE(m.horizontal);
  digita("S");
  EXPECT_EQ(c(14).esperado, "S%1");
  EXPECT_EQ(m.CelulaAtual, 24);
  tecla(33);
  EXPECT_TRUE(m.horizontal);
  EXPECT_TRUE(marcas.isEmpty() || marcas == QList<int>{10});

  m.Letra_Click(12);
  m.Letra_DblClick(12);
  EXPECT_EQ(c(12).cor, Cor::Lavanda);
  m.Marca_Celula(13);
  EXPECT_EQ(c(12).cor, Cor::CianoClaro);
  m.Letra_DblClick(50);  // an empty cell cannot be given
  EXPECT_NE(c(50).cor, Cor::Lavanda);

  // Backspace empties the cell in light orange and steps back.
  m.Marca_Celula(13);
  tecla(8);
  EXPECT_TRUE(c(13).texto.isEmpty());
  EXPECT_EQ(m.CelulaAtual, 12);

  // With the figure box focused no key touches the grid; arrows still mark.
  m.FocoTxtFig = true;
  marcas.clear();
  digita("Z");
  tecla(39);
  tecla(8);
  EXPECT_EQ(m.CelulaAtual, 12);
  EXPECT_EQ(c(12).texto, "C");
  EXPECT_EQ(marcas, QList<int>{10});
  m.FocoTxtFig = false;

  // With a figure selected Backspace removes it instead.
  figura = true;
  tecla(8);
  EXPECT_EQ(figurasTiradas, 1);
  EXPECT_EQ(c(12).texto, "C");
}

// ---- Figures -------------------------------------------------------------------------

TEST(GridFigures, RectangleTextAndPlace) {
  EXPECT_EQ(textoRetangulo(QRectF(2000, 1000, 2000, 1000), 8000, 4000), " 25/75&50/50");
  EXPECT_EQ(textoRetangulo(QRectF(-100, -100, 500, 500), 8000, 4000), "-2/102&5/90");
  const std::optional<QRectF> r = retanguloDoTexto(" 25/75&50/50", 8700, 6525);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->left(), 2175);
  EXPECT_DOUBLE_EQ(r->top(), 1631.25);
  EXPECT_DOUBLE_EQ(r->width(), 2175);
  EXPECT_DOUBLE_EQ(r->height(), 1631.25);
  for (const char* ruim : {"", "25/75", "a/b&c/d", "25/75&50"})
    EXPECT_FALSE(retanguloDoTexto(ruim, 8700, 6525)) << ruim;
}

// A new figure on grids of every size the panel offers, with letters strewn
// at random and clicked anywhere: on a word's cell it is refused; elsewhere
// its outline, read back as the lesson reads it, lies inside the grid and
// covers no word's cell; never larger than the picture.
TEST(GridFigures, ANewFigureLiesOnFreeCellsOnly) {
  std::mt19937 rng(20240613);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  for (int vez = 0; vez < 400; ++vez) {
    const bool extendido = vez % 2 == 1;
    const Geometria g(entre(10, 20), entre(10, extendido ? 30 : 20),
                      extendido ? LarguraExtendida : LarguraNormal);
    std::vector<char> ocupada(size_t(g.Celulas()) + 1, 0);
    const int letras = entre(0, int(g.Celulas()) / 2);
    for (int k = 0; k < letras; ++k) ocupada[size_t(entre(1, int(g.Celulas())))] = 1;
    const int celula = entre(1, int(g.Celulas()));
    const QSizeF figura(entre(100, 12000), entre(100, 9000));
    const std::optional<QString> t =
        retanguloDaFiguraNova(figura, celula, g, [&](int i) { return ocupada[size_t(i)] != 0; });
    SCOPED_TRACE(
        QStringLiteral("try %1, cell %2: %3").arg(vez).arg(celula).arg(t.value_or("none")).toStdString());
    ASSERT_EQ(t.has_value(), !ocupada[size_t(celula)]);
    if (!t) continue;
    const std::optional<QRectF> r = retanguloDoTexto(*t, g.larguraFundo(), g.alturaFundo());
    ASSERT_TRUE(r);
    EXPECT_GT(r->width(), 0);
    EXPECT_GT(r->height(), 0);
    // A picture under a whole percent takes one.
    EXPECT_LE(r->width(), std::max(figura.width(), g.larguraFundo() / 100) + 1);
    EXPECT_LE(r->height(), std::max(figura.height(), g.alturaFundo() / 100) + 1);
    EXPECT_TRUE(QRectF(0, 0, g.larguraFundo(), g.alturaFundo()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(*r));
    for (int i = 1; i <= g.Celulas(); ++i) {
      const QRectF c(g.Celula_Left(i), g.Celula_Top(i), g.LarguraCelula(), g.AlturaCelula());
      const QRectF x = c.intersected(*r);
      if (ocupada[size_t(i)]) {
        EXPECT_FALSE(x.width() > 0.5 && x.height() > 0.5) << "covers cell " << i;
      }
    }
  }
  // A small picture keeps its size at the clicked cell's corner, to the whole percent.
  const Geometria g(10, 10, LarguraNormal);
  EXPECT_EQ(retanguloDaFiguraNova(QSizeF(870, 652.5), 23, g, [](int) { return false; }), " 20/80&30/70");
}

TEST(GridFigures, HandlesFollowThePointerAndNeverShrinkBelowAHandle) {
  const QRectF f(2000, 1000, 2000, 1000);
  const std::array<QRectF, 4> b = bordas(f);
  EXPECT_EQ(b[0], QRectF(1805, 1402.5, 195, 195));
  EXPECT_EQ(b[1], QRectF(4000, 1402.5, 195, 195));
  EXPECT_EQ(b[2], QRectF(2902.5, 805, 195, 195));
  EXPECT_EQ(b[3], QRectF(2902.5, 2000, 195, 195));
  // The pointer on a handle's centre changes nothing.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(redimensiona(f, k, b[size_t(k - 1)], 97.5, 97.5), f) << k;
  // The right edge follows the pointer; the left edge keeps the right one.
  EXPECT_EQ(redimensiona(f, 2, b[1], 598, 0).width(), 2500);
  const QRectF esquerda = redimensiona(f, 1, b[0], 597.5, 0);
  EXPECT_EQ(esquerda.left(), 2500);
  EXPECT_EQ(esquerda.right(), 4000);
  // However far the pointer goes, a side keeps a handle's length.
  EXPECT_EQ(redimensiona(f, 2, b[1], -9000, 0).width(), LadoBorda);
  EXPECT_EQ(redimensiona(f, 4, b[3], 0, -9000).height(), LadoBorda);
  const QRectF cima = redimensiona(f, 3, b[2], 0, 9000);
  EXPECT_EQ(cima.height(), LadoBorda);
  EXPECT_EQ(cima.bottom(), 2000);
  EXPECT_EQ(redimensiona(f, 1, b[0], 9000, 0).width(), LadoBorda);
  // A dragged figure's centre comes under the pointer.
  EXPECT_EQ(arrasta(f, 1500, 700, 1000, 500), QRectF(2500, 1200, 2000, 1000));
}

}  // namespace
}  // namespace tavelo::player::grade
