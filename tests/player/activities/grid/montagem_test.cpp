// The grid's authoring without widgets: mode entries, the column list, the
// picker's answers, the harvest of typed words and the lesson built from them.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/activities/grid/montagem.h"

namespace tavelo::player::grade {
namespace {

// ---- Mode entries ----------------------------------------------------------------------

struct CasoModo {
  const char* entrada;
  int modo;
  bool texto, figura, som;
};

class EntradaDeModo : public ::testing::TestWithParam<CasoModo> {};

TEST_P(EntradaDeModo, ReadsTheNumberAndEachLetterWhereverItStands) {
  const CasoModo& c = GetParam();
  const lesson::ModoAula m = modoDaEntrada(QString::fromUtf8(c.entrada), 1);
  EXPECT_EQ(m.CodAtividade, 1);
  EXPECT_EQ(m.CodModo, c.modo);
  EXPECT_EQ(m.ComTexto, c.texto);
  EXPECT_EQ(m.ComFigura, c.figura);
  EXPECT_EQ(m.ComSom, c.som);
  EXPECT_TRUE(m.Opcao.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Formas, EntradaDeModo,
    ::testing::Values(CasoModo{" 3", 3, false, false, false}, CasoModo{"3-TS", 3, true, false, true},
                      CasoModo{" 2-TF", 2, true, true, false}, CasoModo{"6-", 6, false, false, false},
                      CasoModo{"1-TFS", 1, true, true, true}, CasoModo{"", 0, false, false, false},
                      CasoModo{"x-S", 0, false, false, true}));

TEST(EntradasDoPainel, BothWritersAndTheirRoundTrip) {
  lesson::ModoAula m;
  m.CodModo = 2;
  m.ComTexto = true;
  m.ComFigura = true;
  EXPECT_EQ(entradaDoModo(m), " 2-TF");
  m.ComTexto = m.ComFigura = false;
  EXPECT_EQ(entradaDoModo(m), " 2");
  EXPECT_EQ(entradaDoOk("3", false, false, false), "3-");
  EXPECT_EQ(entradaDoOk("4", true, false, true), "4-TS");
  EXPECT_EQ(entradaDoOk("5", true, true, true), "5-TFS");

  // What the start lists, saving reads back unchanged.
  for (int bits = 0; bits < 8; ++bits) {
    lesson::ModoAula o;
    o.CodAtividade = 1;
    o.CodModo = 4;
    o.ComTexto = bits & 1;
    o.ComFigura = bits & 2;
    o.ComSom = bits & 4;
    EXPECT_EQ(modoDaEntrada(entradaDoModo(o), 1), o) << bits;
  }
}

TEST(EntradasDoPainel, ColumnListOfEachType) {
  QStringList normal;
  for (int k = 10; k <= 20; ++k) normal << QString::number(k);
  const QStringList extendida = listaDeColunas(normal, true);
  ASSERT_EQ(extendida.size(), 21);
  EXPECT_EQ(extendida.first(), "10");
  EXPECT_EQ(extendida.last(), "30");
  EXPECT_EQ(listaDeColunas(extendida, true), extendida);  // twice adds nothing
  EXPECT_EQ(listaDeColunas(extendida, false), normal);
  EXPECT_EQ(listaDeColunas(normal, false), normal);
}

// ---- The picker's answers -----------------------------------------------------------------

struct CasoResposta {
  const char* texto;
  const char* caminho;
  const char* numero;
  const char* nome;
};

class RespostaDoSeletor : public ::testing::TestWithParam<CasoResposta> {};

TEST_P(RespostaDoSeletor, PathNumberAndName) {
  const CasoResposta& c = GetParam();
  const RespostaSeletor r = leResposta(QString::fromUtf8(c.texto));
  EXPECT_EQ(r.caminho, QString::fromUtf8(c.caminho));
  EXPECT_EQ(r.numero, QString::fromUtf8(c.numero));
  EXPECT_EQ(r.nome, QString::fromUtf8(c.nome));
}

INSTANTIATE_TEST_SUITE_P(
    Formas, RespostaDoSeletor,
    ::testing::Values(CasoResposta{"C:\\Tavelo\\Fig\\bola.gif\t12", "C:\\Tavelo\\Fig\\bola.gif", "12",
                                   "bola"},
                      CasoResposta{"c:bola.tar.gz\t7", "c:bola.tar.gz", "7", "bola"},
                      CasoResposta{"/usr/share/x/sol.png\t3\t9", "/usr/share/x/sol.png", "3\t9", "sol"},
                      CasoResposta{"lua.bmp", "lua.bmp", "", "lua"}, CasoResposta{"\t5", "", "5", ""},
                      CasoResposta{"C:\\pasta\\\tx", "C:\\pasta\\", "x", ""}, CasoResposta{"", "", "", ""}));

TEST(RespostasDoSeletor, LessonsNeedATabAndANumberAboveZero) {
  const auto a = leAulaAnexada(QStringLiteral("Contas\t9162"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->nome, "Contas");
  EXPECT_EQ(a->codigo, "9162");
  EXPECT_EQ(a->numero, 9162);
  for (const char* t : {"", "Contas", "Contas\t0", "Contas\tx", "Contas\t-3", "Contas\t99999999999"})
    EXPECT_FALSE(leAulaAnexada(QString::fromUtf8(t))) << t;

  auto fundo = [](const QString& t) { return fundoAceito(leResposta(t), t); };
  EXPECT_TRUE(fundo(QStringLiteral("C:\\f\\mapa.bmp\t4")));
  EXPECT_FALSE(fundo(QStringLiteral("C:\\s\\toque.WAV\t4")));
  EXPECT_FALSE(fundo(QStringLiteral("C:\\s\\toque.wav\t4")));
  EXPECT_FALSE(fundo(QString()));
  EXPECT_FALSE(fundo(QStringLiteral("\t4")));
}

// ---- Harvest -------------------------------------------------------------------------------

// An authoring grid of 10 x 10 where letters are written as the typing leaves them.
class Colheita : public ::testing::Test {
 protected:
  void SetUp() override {
    m.reinicia();
    m.setPapel(true, 1);
    m.dimensiona(Geometria(10, 10, LarguraNormal));
    m.colocaLinhas();
  }
  // A letter in row r, column c, typed in direction dir (2 across, 1 down, 3 crossing).
  void escreve(int r, int c, const QString& letra, int dir, Cor cor = Cor::Branco) {
    Celula& cel = m.celula(m.geometria().Raster(r, c));
    cel.texto = letra;
    cel.esperado = letra + QLatin1Char('%') + QString::number(dir);
    cel.cor = cor;
  }
  void across(int r, int c, const QString& palavra) {
    for (int k = 0; k < palavra.size(); ++k) escreve(r, c + k, palavra.mid(k, 1), 2);
  }
  void down(int r, int c, const QString& palavra) {
    for (int k = 0; k < palavra.size(); ++k) escreve(r + k, c, palavra.mid(k, 1), 1);
  }
  QStringList textos() {
    QStringList t;
    for (const PalavraGrade& p : colhePalavras(m)) t << p.texto();
    return t;
  }
  ModeloCelulas m;
};

TEST_F(Colheita, LoneLettersDollarsAndGivenLetters) {
  escreve(5, 5, "X", 1);  // a lone letter, even typed down, is one letter across
  across(1, 1, "U$A");
  escreve(1, 2, "$", 2, Cor::CianoClaro);
  escreve(1, 3, "A", 2, Cor::Lavanda);  // the current cell of a given letter
  EXPECT_EQ(textos(), (QStringList{"U!^!A$1$2", "X$45$2"}));
}

TEST_F(Colheita, ACrossingCellStartsAWordInEitherDirection) {
  down(1, 2, "AMOR");
  across(1, 1, "CASA");
  escreve(1, 2, "A", 3);
  EXPECT_EQ(textos(), (QStringList{"CASA$1$2", "AMOR$2$1"}));

  // The same across word whose first cell a down word found earlier holds.
  ModeloCelulas& g = m;
  for (int k = 1; k <= g.Celulas(); ++k) g.celula(k).texto.clear();
  down(3, 4, "PAZ");    // cells 24, 34, 44
  across(4, 4, "ASA");  // cells 34, 35, 36: 34 crossed
  escreve(4, 4, "A", 3);
  EXPECT_EQ(textos(), (QStringList{"PAZ$24$1", "ASA$34$2"}));
}

// Words laid from a lesson as the authoring screen lays them read back as the
// lesson wrote them, wherever one word's first letter is another's.
TEST_F(Colheita, WordsLaidFromALessonReadBackWhole) {
  struct Caso {
    QStringList itens;
  };
  const Caso casos[] = {
      {{"ABCD$1$2", "BXYZ$2$1"}},
      {{"MAL$52$1", "L!UA$72$2"}},
      {{"SOL$3$1", "LUA$23$2"}},
      {{"LUA$23$2", "SOL$3$1"}},
      // A given letter at a crossing is given in the word that gives it only.
      {{"CA!SA$23$1", "ES!TRELA$42$2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.itens.join(QLatin1Char(' ')).toStdString());
    SetUp();
    for (const QString& t : c.itens) m.preencheItem(t);
    QStringList esperados = c.itens;
    std::sort(esperados.begin(), esperados.end(), [](const QString& a, const QString& b) {
      return a.section(QLatin1Char('$'), 1, 1).toInt() < b.section(QLatin1Char('$'), 1, 1).toInt();
    });
    EXPECT_EQ(textos(), esperados);
  }
}

TEST_F(Colheita, ALetterTypedDownBesideAnotherWordStartsADownWord) {
  across(3, 3, "OI");  // cells 23, 24
  down(3, 2, "MAR");   // cells 22, 32, 42; 22 has 23 on its right
  EXPECT_EQ(textos(), (QStringList{"MAR$22$1", "OI$23$2"}));
  // The cells keep their directions: a second harvest gives the same words.
  EXPECT_EQ(textos(), (QStringList{"MAR$22$1", "OI$23$2"}));
  EXPECT_EQ(m.celula(22).esperado, "M%1");
}

TEST_F(Colheita, AnEmptyGridGivesNoWord) { EXPECT_TRUE(colhePalavras(m).empty()); }

// Letters typed in one direction only belong to no word of the other: words
// that touch end to start across the two directions stay apart.
TEST_F(Colheita, ATypedWordTakesNoLetterOfTheOtherDirection) {
  across(1, 1, "AB");   // cells 1, 2
  down(1, 3, "XCY");    // cells 3, 13, 23: X touches B's end
  down(3, 6, "PA");     // cells 26, 36
  across(5, 6, "XYZ");  // cells 46, 47, 48: under A's end
  escreve(7, 2, "Q", 2);
  down(8, 2, "RS");  // under a lone letter typed across
  EXPECT_EQ(textos(), (QStringList{"AB$1$2", "XCY$3$1", "PA$26$1", "XYZ$46$2", "Q$62$2", "RS$72$1"}));
}

// With the grid as it was laid, each item is read along its own cells: what
// the author did not touch goes back as it came, an edit stays on its item,
// and only what the scan finds elsewhere is new.
TEST_F(Colheita, LaidItemsAreReadAlongTheirOwnCells) {
  const QStringList itens = {"SOL$1$2",       "LUA$4$2",  "!+$45$2",    "Q$46$2",
                             "ABCDEFGH$96$2", "XY!$61$2", "C!AS!A$12$2"};
  m.setPapel(true, 5);
  for (const QString& t : itens) m.preencheItem(t);
  std::vector<QString> postos{QString()};
  for (const QString& t : itens) postos.push_back(t);
  const GradeCarregada carga = GradeCarregada::registra(m, postos);
  // Each word as "item:text", "*" after one that does not read as its item was laid.
  auto colhe = [&] {
    QStringList t;
    for (const PalavraGrade& p : colhePalavras(m, &carga))
      t << QStringLiteral("%1:%2%3").arg(p.Item).arg(p.texto(), p.Intacta ? QString() : QStringLiteral("*"));
    return t.join(QLatin1Char(' ')).toStdString();
  };
  EXPECT_EQ(colhe(), "1:SOL$1$2 2:LUA$4$2 7:C!AS!A$12$2 3:!+$45$2 4:Q$46$2 6:XY!$61$2 5:ABCDEFGH$96$2");

  m.celula(97).texto = "Z";  // a letter typed over another
  escreve(5, 7, "R", 2);     // Q lengthened: the scan reads it
  escreve(9, 1, "N", 2);     // a word of its own
  escreve(9, 2, "O", 2);
  m.celula(5).texto.clear();  // LUA's middle letter erased
  EXPECT_EQ(colhe(),
            "1:SOL$1$2 2:L$4$2* 0:A$6$2* 7:C!AS!A$12$2 3:!+$45$2 4:QR$46$2* 6:XY!$61$2 0:NO$81$2* "
            "5:AZCDEFGH$96$2*");

  // Rows added keep every cell's number: the items are read along their cells
  // as before, the cells past the old edge empty.
  const std::string editada = colhe();
  m.dimensiona(Geometria(12, 10, LarguraNormal));
  m.colocaLinhas();
  EXPECT_EQ(colhe(), editada);

  // Laid out with other columns, the grid is not the one laid: the scan alone reads it.
  m.dimensiona(Geometria(12, 11, LarguraNormal));
  m.colocaLinhas();
  for (const PalavraGrade& p : colhePalavras(m, &carga)) EXPECT_EQ(p.Item, 0) << p.texto().toStdString();
}

// ---- The lesson --------------------------------------------------------------------------

FiguraGrade fig(const QString& nome, int cod, const QString& som = {}, int codSom = 0) {
  return FiguraGrade{nome, cod, som, codSom, QStringLiteral(" 10/90&20/80")};
}

TelaMontagem tela(int palavras, std::vector<FiguraGrade> figuras) {
  TelaMontagem t;
  t.modos = {QStringLiteral(" 1-F"), QStringLiteral("3-TS")};
  t.atividade = QStringLiteral("1");
  t.cabecalho =
      Cabecalho{QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("mapa"), QStringLiteral("44"), 1};
  for (int k = 1; k <= palavras; ++k)
    t.palavras.push_back(PalavraGrade{QStringLiteral("P%1").arg(k), 2, k * 10});
  t.figuras = {FiguraGrade{}};
  for (FiguraGrade& f : figuras) t.figuras.push_back(f);
  return t;
}

TEST(MontaLista, HeadWordsFiguresAndModes) {
  lesson::Aula aula;
  lesson::PieceTable copia;
  Monta_Lista(tela(3, {fig("a", 1, "s1", 11), fig("b", 2), fig("c", 3), fig("d", 4), fig("e", 5, "s5", 15)}),
              aula, copia);
  ASSERT_EQ(aula.Pecas.ubound(1), 6);
  ASSERT_EQ(aula.Pecas.ubound(2), 1);
  const lesson::SubPeca& cab = aula.Pecas(1, 1);
  EXPECT_EQ(cab.Texto, "12/15");
  EXPECT_EQ(cab.Figura, "mapa");
  EXPECT_EQ(cab.CodFigura, 44);
  EXPECT_EQ(cab.Valor, 1);
  EXPECT_EQ(aula.Pecas(2, 1).Texto, "P1$10$2");
  EXPECT_EQ(aula.Pecas(4, 1).Texto, "P3$30$2");
  EXPECT_TRUE(aula.Pecas(5, 1).Texto.isEmpty());
  EXPECT_TRUE(aula.Pecas(6, 1).Texto.isEmpty());
  EXPECT_EQ(aula.Pecas(6, 1).Figura, "e");
  EXPECT_EQ(aula.Pecas(6, 1).Som, "s5");
  EXPECT_EQ(aula.Pecas(6, 1).CodSom, 15);
  EXPECT_EQ(aula.Pecas(2, 1).Contorno, "10/90&20/80");
  EXPECT_FALSE(aula.Pecas(2, 1).Nova);
  EXPECT_EQ(copia, aula.Pecas);

  ASSERT_EQ(aula.Modos.ubound(), 2);
  EXPECT_EQ(aula.Modos(1).CodModo, 1);
  EXPECT_TRUE(aula.Modos(1).ComFigura);
  EXPECT_EQ(aula.Modos(2).CodModo, 3);
  EXPECT_TRUE(aula.Modos(2).ComTexto && aula.Modos(2).ComSom && !aula.Modos(2).ComFigura);

  // The lesson text reads back to the same lesson.
  QString texto = aula.Monta_TextoAula();
  lesson::Aula lida;
  ASSERT_TRUE(lida.Le_TextoAula(texto).accepted);
  EXPECT_EQ(lida.Pecas, aula.Pecas);
  ASSERT_EQ(lida.Modos.ubound(), 2);
  for (int k = 1; k <= 2; ++k) {
    lesson::ModoAula m = lida.Modos(k);
    m.Opcao.clear();  // an empty sub-mode reads back as "0"
    EXPECT_EQ(m, aula.Modos(k)) << k;
  }
}

TEST(MontaLista, RemovedFiguresLeaveNoItem) {
  std::vector<FiguraGrade> f{fig("a", 1), fig("", 0), fig("c", 3)};
  f[1].Retangulo = QStringLiteral(" 1/1&2/2");
  lesson::Aula aula;
  lesson::PieceTable copia;
  Monta_Lista(tela(0, f), aula, copia);
  ASSERT_EQ(aula.Pecas.ubound(1), 3);
  EXPECT_EQ(aula.Pecas(2, 1).Figura, "a");
  EXPECT_EQ(aula.Pecas(3, 1).Figura, "c");
  EXPECT_EQ(aula.Pecas(3, 1).CodFigura, 3);
}

// A lesson of three words with their figures, the second figure removed on
// the screen: its word keeps its item without a figure, the others keep
// theirs, and the animation that stood for the removed figure goes with it.
TEST(MontaLista, ARemovedFigureLeavesItsWordWhereItWas) {
  lesson::Aula aula;
  aula.Pecas.redim(4, 1);
  const char* palavras[] = {"", "SOL$3$1", "LUA$23$2", "MAR$52$2"};
  for (int i = 1; i <= 3; ++i) {
    aula.Pecas(i + 1, 1).Texto = QString::fromUtf8(palavras[i]);
    aula.Pecas(i + 1, 1).Figura = QStringLiteral("f%1").arg(i);
    aula.Pecas(i + 1, 1).Animacao = QStringLiteral("f%1").arg(i);
  }
  TelaMontagem t = tela(0, {fig("f1", 1), fig("", 0), fig("f3", 3)});
  t.palavras = {PalavraGrade{"SOL", 1, 3}, PalavraGrade{"LUA", 2, 23}, PalavraGrade{"MAR", 2, 52}};
  lesson::PieceTable copia;
  Monta_Lista(t, aula, copia);
  ASSERT_EQ(aula.Pecas.ubound(1), 4);
  EXPECT_EQ(aula.Pecas(2, 1).Texto, "SOL$3$1");
  EXPECT_EQ(aula.Pecas(2, 1).Figura, "f1");
  EXPECT_EQ(aula.Pecas(3, 1).Texto, "LUA$23$2");
  EXPECT_TRUE(aula.Pecas(3, 1).Figura.isEmpty());
  EXPECT_TRUE(aula.Pecas(3, 1).Animacao.isEmpty());
  EXPECT_EQ(aula.Pecas(4, 1).Texto, "MAR$52$2");
  EXPECT_EQ(aula.Pecas(4, 1).Figura, "f3");
}

// An open-and-save without edits gives every item back as the lesson held
// it, in its place: items in any order, given letters at crossings, figures
// on some items only, and items the screen does not lay (markers, no start).
TEST(MontaLista, AnOpenAndSaveGivesTheItemsBack) {
  const QStringList itens = {
      "S!OL$77$2", "CA!SA$23$1", "", "ES!TRELA$42$2", "<OP+>1$26$2", "X`Y$95$2", "<V12;irei;vou;fui>$41$2",
      "sem inicio"};
  lesson::Aula aula;
  aula.Pecas.redim(int(itens.size()) + 1, 1);
  aula.Pecas(1, 1).Texto = QStringLiteral("10/10");
  for (int k = 1; k <= itens.size(); ++k) aula.Pecas(k + 1, 1).Texto = itens[k - 1];
  // Figures on items 1, 3 and 4.
  TelaMontagem t = tela(0, {});
  t.figuras = {FiguraGrade{}, fig("sol", 1, "sol", 11), FiguraGrade{}, fig("bola", 3), fig("estrela", 4)};
  for (int k : {1, 3, 4}) aula.Pecas(k + 1, 1).Figura = t.figuras[size_t(k)].Nome;
  // The grid as the authoring screen lays it.
  ModeloCelulas m;
  m.reinicia();
  m.setPapel(true, 1);
  m.dimensiona(Geometria(10, 10, LarguraNormal));
  m.colocaLinhas();
  for (const QString& i : itens)
    if (!temMarcadores(i)) m.preencheItem(QString(i).replace(QLatin1Char('`'), QLatin1Char(',')));
  t.palavras = colhePalavras(m);
  lesson::PieceTable copia;
  Monta_Lista(t, aula, copia);
  ASSERT_EQ(aula.Pecas.ubound(1), int(itens.size()) + 1);
  for (int k = 1; k <= itens.size(); ++k) EXPECT_EQ(aula.Pecas(k + 1, 1).Texto, itens[k - 1]) << k;
  EXPECT_EQ(aula.Pecas(2, 1).Figura, "sol");
  EXPECT_EQ(aula.Pecas(2, 1).Som, "sol");
  EXPECT_TRUE(aula.Pecas(3, 1).Figura.isEmpty());
  EXPECT_EQ(aula.Pecas(4, 1).Figura, "bola");
  EXPECT_EQ(aula.Pecas(5, 1).Figura, "estrela");
}

// The working copy's four cases: the lesson's rows R and parts C against N + 1.
struct CasoCopia {
  const char* nome;
  int linhas, partes;  // the lesson's table (0: none)
  int palavras;
  int linhasCopia, partesCopia;
};

class CopiaDeTrabalho : public ::testing::TestWithParam<CasoCopia> {};

TEST_P(CopiaDeTrabalho, TakesWhatTheLessonHeldWhereItFits) {
  const CasoCopia& c = GetParam();
  lesson::Aula aula;
  if (c.linhas > 0) {
    aula.Pecas.redim(c.linhas, c.partes);
    for (int i = 1; i <= c.linhas; ++i) {
      for (int j = 1; j <= c.partes; ++j) {
        aula.Pecas(i, j).Texto = QStringLiteral("t%1.%2").arg(i).arg(j);
        aula.Pecas(i, j).Opcao = QStringLiteral("o%1.%2").arg(i).arg(j);
      }
    }
  }
  // The lesson's words were all laid and erased on the screen; new ones typed.
  TelaMontagem t = tela(c.palavras, {});
  t.itensPostos.assign(size_t(std::max(c.linhas, 1)), 1);
  lesson::PieceTable copia;
  Monta_Lista(t, aula, copia);
  ASSERT_EQ(aula.Pecas.ubound(1), c.linhasCopia);
  ASSERT_EQ(aula.Pecas.ubound(2), c.partesCopia);
  const int N = c.palavras;
  for (int i = 1; i <= c.linhasCopia; ++i) {
    for (int j = 1; j <= c.partesCopia; ++j) {
      const lesson::SubPeca& p = aula.Pecas(i, j);
      // A part comes from the lesson when the lesson had it and it was copied.
      const bool copiada =
          c.linhas > 0 && i <= c.linhas && j <= c.partes && (c.partes == 1 || c.partesCopia > 1 || i == 1);
      EXPECT_EQ(p.Opcao, copiada ? QStringLiteral("o%1.%2").arg(i).arg(j) : QString()) << i << "," << j;
      if (j == 1 && i >= 2 && i <= N + 1) {
        EXPECT_EQ(p.Texto, QStringLiteral("P%1$%2$2").arg(i - 1).arg((i - 1) * 10));
      }
      if (j == 1 && i > N + 1) {
        EXPECT_TRUE(p.Texto.isEmpty()) << i;
      }
      if (j > 1 && copiada) {
        EXPECT_EQ(p.Texto, QStringLiteral("t%1.%2").arg(i).arg(j));
      }
    }
  }
  EXPECT_EQ(aula.Pecas(1, 1).Texto, "12/15");
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiaDeTrabalho,
                         ::testing::Values(CasoCopia{"SemTabela", 0, 0, 2, 3, 1},
                                           CasoCopia{"MaiorUmaParte", 2, 1, 3, 4, 1},
                                           CasoCopia{"MaiorVariasPartes", 2, 3, 3, 4, 1},
                                           CasoCopia{"Menor", 6, 2, 2, 6, 2},
                                           CasoCopia{"Igual", 4, 2, 3, 4, 2}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(MontaLista, AcertaVetAulaStopsAtTheFirstPartOutsideTheCopy) {
  lesson::PieceTable pecas(3, 2), copia(3, 1);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) pecas(i, j).Texto = QStringLiteral("%1%2").arg(i).arg(j);
  AcertaVetAula(pecas, copia);
  EXPECT_EQ(copia(1, 1).Texto, "11");
  EXPECT_TRUE(copia(2, 1).Texto.isEmpty());
  lesson::PieceTable larga(2, 3);
  AcertaVetAula(pecas, larga);
  EXPECT_EQ(larga(2, 2).Texto, "22");
  EXPECT_TRUE(larga(1, 3).Texto.isEmpty());
}

}  // namespace
}  // namespace tavelo::player::grade
