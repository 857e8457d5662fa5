// The counting activity's rules without its form: the pictures' layouts, the
// figures' grid and points, the areas' lists, drops, the click mode, the
// answer buttons, "Mais Peça" and the typed count.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "player/activities/counting/regras_contagem.h"

namespace tavelo::player {
namespace {

using R = RegrasContagem;

const QString kEsquerda = QStringLiteral("0/0&49/0&49/99&0/99");
const QString kDireita = QStringLiteral("51/0&99/0&99/99&51/99");

// A counting lesson: item 1 the pictures and texts, item 2 picture 1's kinds,
// item 3 picture 2's kinds, items 4 on the box's areas.
class Licao {
 public:
  explicit Licao(int itens = 3) : p(itens, R::kTipos) {}
  // Kind k of picture i (1 or 2): its figure and its count or points.
  Licao& tipo(int i, int k, const QString& figura, const QString& texto, const QString& contorno = {},
              const QString& opcao = {}) {
    p(i + 1, k).Figura = figura;
    p(i + 1, k).Texto = texto;
    p(i + 1, k).Contorno = contorno;
    p(i + 1, k).Opcao = opcao;
    return *this;
  }
  // Part j of area a: a figure name and how many of it (part 1 also the region).
  Licao& area(int a, int j, const QString& figura, const QString& texto, const QString& contorno = {}) {
    p(a + 3, j).Figura = figura;
    p(a + 3, j).Texto = texto;
    if (!contorno.isEmpty()) p(a + 3, j).Contorno = contorno;
    return *this;
  }
  Licao& texto(int j, const QString& t) {
    p(1, j).Texto = t;
    return *this;
  }
  // A figure of part (i, j) without its file.
  Licao& semArquivo(int i, int j) {
    semArquivos.insert({i, j});
    return *this;
  }
  R inicia(int modo, int atividade = 2, QString* mensagem = nullptr) const {
    R r;
    QString m;
    ok = r.inicia(
        atividade, modo, p, p.ubound(1),
        [this](int i, int j) {
          return !p(i, j).Figura.isEmpty() && !semArquivos.count({i, j});
        },
        &m);
    if (mensagem) *mensagem = m;
    return r;
  }
  lesson::PieceTable p;
  std::set<std::pair<int, int>> semArquivos;
  mutable bool ok = false;
};

// A point of the form at percent (x, y) of a picture, y from its bottom.
QPointF em(const QRectF& q, double x, double y) {
  return QPointF(q.left() + x / 99 * q.width(), q.top() + (99 - y) / 99 * q.height());
}

// Carries figure f to percent (x, y) of picture 2 and drops it there.
R::Queda leva(R& r, int f, double x, double y, bool lixeira = false) {
  r.pega(f, R::kLarguraFigura, R::kAlturaFigura);
  const QPointF ponto = em(r.tela().p2, x, y);
  r.arrasta(ponto.x(), ponto.y());
  return r.solta(ponto.x(), ponto.y(), lixeira);
}

TEST(CountingRules, LayoutsAndTheirGrids) {
  const Licao l = Licao().tipo(1, 1, QStringLiteral("gato"), QStringLiteral("1"));
  R lado = l.inicia(3, 1);
  EXPECT_EQ(lado.tela().p1, QRectF(480, 1200, 5025, 5865));
  EXPECT_EQ(lado.tela().p2, QRectF(6300, 1200, 5025, 5865));
  EXPECT_EQ(lado.linhas(), 4);
  EXPECT_EQ(lado.colunas(), 2);
  R pilha = l.inicia(3, 2);
  EXPECT_EQ(pilha.tela().p1, QRectF(480, 4140, 10785, 2985));
  EXPECT_EQ(pilha.tela().p2, QRectF(480, 60, 10785, 2985));
  EXPECT_EQ(pilha.tela().bt2, QPointF(10200, 3180));
  EXPECT_EQ(pilha.linhas(), 2);
  EXPECT_EQ(pilha.colunas(), 5);
}

TEST(CountingRules, CountsOfEachKind) {
  Licao l;
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("9"), QStringLiteral("10/10&20/20&30/30"))
      .tipo(1, 2, QStringLiteral("peixe"), QStringLiteral("4 peixes"))
      .tipo(1, 3, QStringLiteral("sol"), QStringLiteral("-3"))
      .tipo(1, 4, QStringLiteral("lua"), QStringLiteral("abc"))
      .tipo(2, 1, QStringLiteral("gato"), QStringLiteral("2"));
  const R r = l.inicia(3);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(r.qtdTipo(1, 1), 3);  // its points, whatever its text says
  EXPECT_EQ(r.qtdTipo(1, 2), 4);
  EXPECT_EQ(r.qtdTipo(1, 3), 0);  // below 0 reads as 0
  EXPECT_EQ(r.qtdTipo(1, 4), 0);
  EXPECT_EQ(r.Disponiveis(), 7);
  EXPECT_EQ(r.totalFig(), 9);
  EXPECT_EQ(r.ultimaFig(), 8);
  // Picture 2's figures start in the box and cannot be carried.
  EXPECT_EQ(r.figura(7).area, 1);
  EXPECT_FALSE(r.figura(7).habilitada);
  EXPECT_TRUE(r.figura(0).habilitada);
  EXPECT_EQ(r.figura(3).nome, QStringLiteral("peixe"));
}

TEST(CountingRules, TheGridFillsColumnByColumn) {
  // Side by side, 4 rows by 2 columns: 8 figures fill it.
  const R lado = Licao().tipo(1, 1, QStringLiteral("gato"), QStringLiteral("8")).inicia(3, 1);
  EXPECT_EQ(lado.figura(0).origem(), QStringLiteral("730/1450"));
  EXPECT_EQ(lado.figura(3).origem(), QStringLiteral("730/5845"));
  EXPECT_EQ(lado.figura(4).origem(), QStringLiteral("2675/1450"));
  // Stacked, 2 by 5: two kinds of 6 go on side by side, the second into
  // columns 4 to 6, the sixth beyond the picture.
  const R pilha = Licao()
                      .tipo(1, 1, QStringLiteral("gato"), QStringLiteral("6"))
                      .tipo(1, 2, QStringLiteral("peixe"), QStringLiteral("6"))
                      .inicia(3, 2);
  EXPECT_EQ(pilha.figura(5).origem(), QStringLiteral("4620/5855"));  // column 3
  EXPECT_EQ(pilha.figura(6).origem(), QStringLiteral("6565/4390"));  // column 4
  EXPECT_EQ(pilha.figura(11).esquerda, 480 + 250 + 1945 * 5);
  EXPECT_GT(pilha.figura(11).esquerda, pilha.tela().p1.right() - R::kLarguraFigura);
}

TEST(CountingRules, AKindTooLargeForTheGridIsRefusedWithItsMessage) {
  QString mensagem;
  Licao l;
  l.tipo(2, 1, QStringLiteral("gato"), QStringLiteral("9"));
  l.inicia(3, 1, &mensagem);
  EXPECT_FALSE(l.ok);
  EXPECT_EQ(mensagem,
            QStringLiteral("A quantidade de peças passadas na figura2 é muito grande para ser acertada "
                           "automaticamente!\r\nFavor passar as coordenadas."));
}

TEST(CountingRules, PointsPutTheFiguresCentreOnThem) {
  const R r = Licao().tipo(1, 1, QStringLiteral("gato"), QString(), QStringLiteral("50/0&0/99")).inicia(3, 2);
  const QRectF p = r.tela().p1;
  EXPECT_EQ(r.figura(0).esquerda + R::kLarguraFigura / 2, p.left() + p.width() / 2);
  EXPECT_NEAR(r.figura(0).topo + R::kAlturaFigura / 2, p.top() + 0.99 * p.height(), 1);
  EXPECT_NEAR(r.figura(1).topo + R::kAlturaFigura / 2, p.top(), 1);
  EXPECT_NEAR(r.figura(1).esquerda + R::kLarguraFigura / 2, p.left(), 1);
}

TEST(CountingRules, TheRightButtonFromTheProblemText) {
  struct Case {
    const char* texto;
    int botao;
  };
  for (const Case& c : {Case{"", 1}, Case{"0", 1}, Case{"2 conte bem", 2}, Case{"abc", 1}, Case{"1.6", 2}}) {
    Licao l;
    l.texto(3, QString::fromUtf8(c.texto));
    EXPECT_EQ(l.inicia(4).botaoCerto(), c.botao) << c.texto;
  }
}

// What keeps the box from ever being right is named: a problem text whose
// number is a button the mode does not show (modes 4 to 7: the check mark,
// and in mode 4 the X too; no button judges the other modes), and in modes 1
// to 4 an area that asks for a figure its list cannot take.
TEST(CountingRules, WhatKeepsTheBoxFromEverBeingRightIsNamed) {
  const QString nunca = QStringLiteral(": a caixa nunca fica completa.");
  struct Case {
    const char* nome;
    int modo;
    const char* problema;
    std::function<void(Licao&)> area;
    QString recusa;
  };
  const auto gatos = [](Licao& l) { l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2")); };
  const Case cases[] = {
      {"TheXInModeFour", 4, "2 bolas na caixa", gatos, {}},
      {"ButtonThreeInModeFour", 4, "3 bolas na caixa", gatos,
       QStringLiteral("O texto do problema \"3 bolas na caixa\" pede o botão 3, que o modo 4 não mostra: ele "
                      "mostra os botões 1 e 2.")},
      {"TheXInModeSeven", 7, "2 bolas na caixa", gatos,
       QStringLiteral("O texto do problema \"2 bolas na caixa\" pede o botão 2, que o modo 7 não mostra: ele "
                      "mostra só o botão 1.")},
      {"TheXInModeFive", 5, "2 bolas", gatos,
       QStringLiteral("O texto do problema \"2 bolas\" pede o botão 2")},
      {"ANegativeButton", 6, "-1 bola", gatos,
       QStringLiteral("O texto do problema \"-1 bola\" pede o botão -1")},
      {"TheCheckMarkInModeSix", 6, "1 bola", gatos, {}},
      {"NoNumberIsTheCheckMark", 7, "Ponha as bolas", gatos, {}},
      {"NoButtonInModeThree", 3, "3 bolas na caixa", gatos, {}},
      {"NoButtonInTheClickMode", 8, "2 bolas na caixa", gatos, {}},
      {"AFigureWithoutItsFile", 3, "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
             .semArquivo(4, 2);
       },
       QStringLiteral("A área 1 pede a figura \"peixe\", que não existe") + nunca},
      {"AFigureTwice", 4, "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("gato"), QStringLiteral("1"));
       },
       QStringLiteral("A área 1 pede a figura \"gato\" duas vezes (partes 1 e 2)") + nunca},
      {"APartWithoutAFigure", 1, "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2")).area(1, 2, QString(), QStringLiteral("1"));
       },
       QStringLiteral("A área 1 pede figuras na parte 2, que não tem figura") + nunca},
      {"APartAfterOneWithoutItsCount", 2, "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("peixe"), QString())
             .area(1, 3, QStringLiteral("ave"), QStringLiteral("1"));
       },
       QStringLiteral(
           "A área 1 pede a figura \"ave\" na parte 3, depois da parte 2, que não tem a sua figura ou a "
           "sua quantidade") +
           nunca},
      {"AMissingFigureAskedForNothing",
       3,
       "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("peixe"), QStringLiteral("0"))
             .semArquivo(4, 2);
       },
       {}},
      // The area's first figure without its file: it takes any kind, as many as it says.
      {"AnyKindWhenPartOneHasNoFile",
       3,
       "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
             .semArquivo(4, 1);
       },
       {}},
      // Mode 7 judges the box by the kinds its list names.
      {"ModeSevenByTheKindsListed",
       7,
       "",
       [](Licao& l) {
         l.area(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
             .area(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
             .semArquivo(4, 2);
       },
       {}},
  };
  for (const Case& c : cases) {
    Licao l(4);
    l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3")).texto(3, QString::fromUtf8(c.problema));
    c.area(l);
    const R r = l.inicia(c.modo);
    ASSERT_TRUE(l.ok) << c.nome;
    if (c.recusa.isEmpty()) {
      EXPECT_EQ(r.recusa(), QString()) << c.nome;
    } else {
      EXPECT_TRUE(r.recusa().startsWith(c.recusa)) << c.nome << ": " << r.recusa().toStdString();
    }
  }
}

// A drop goes to the first area whose contour holds its point: an area that
// those before it cover takes none, and a lesson that asks figures of it can
// never be done; the refusal names the area.
TEST(CountingRules, AnAreaTheOnesBeforeItCoverTakesNoDrop) {
  const QString caixa = QStringLiteral("0/0&99/0&99/99&0/99");
  const QString dentro = QStringLiteral("20/20&60/20&60/60&20/60");
  struct Case {
    QString area1, area2;
    QString recusa;
  };
  const QString coberta =
      QStringLiteral("A área 2 fica coberta pelas áreas antes dela: nenhuma figura chega nela.");
  for (const Case& c :
       {Case{kEsquerda, kDireita, {}}, Case{caixa, dentro, coberta}, Case{dentro, caixa, {}}}) {
    Licao l(5);
    l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("4"))
        .area(1, 1, QString(), QStringLiteral("1"), c.area1)
        .area(2, 1, QString(), QStringLiteral("1"), c.area2);
    const R r = l.inicia(3);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(r.recusa(), c.recusa) << c.area1.toStdString() << " | " << c.area2.toStdString();
  }
}

// What the pupil cannot do with the figures laid out is named: the figures
// an area asks for that are not there to carry, an area no drop reaches, a
// count that no typing or piece can match, a box no figure belongs in.
TEST(CountingRules, WhatTheFiguresCannotDoIsNamed) {
  struct Case {
    const char* nome;
    int modo;
    std::function<void(Licao&)> muda;
    QString recusa;  // empty: the lesson can be done
  };
  const auto pede = [](const char* figura, const char* quantos, const QString& contorno = kEsquerda) {
    return [=](Licao& l) { l.area(1, 1, QString::fromUtf8(figura), QString::fromUtf8(quantos), contorno); };
  };
  const Case cases[] = {
      {"TwoOfThreeCats", 3, pede("gato", "2"), {}},
      {"FourOfThreeCats", 3, pede("gato", "4"),
       QStringLiteral("A caixa pede 4 da figura \"gato\", e só há 3 para levar.")},
      {"FiveOfAnyKind", 3, pede("", "5"),
       QStringLiteral("As áreas sem lista pedem 5 figuras de qualquer tipo, e só sobram 3 para levar.")},
      {"NothingAsked", 4, pede("", "0"),
       QStringLiteral("Nenhuma área pede figuras: a caixa nunca recebe uma figura.")},
      {"ACountThatIsNoNumber", 1,
       [&](Licao& l) {
         pede("gato", "2")(l);
         l.texto(2, QStringLiteral("dois"));
       },
       QStringLiteral("O texto da contagem \"dois\" não é um número: a contagem digitada nunca é certa.")},
      {"ModeFiveAsksNoPiece", 5,
       [&](Licao& l) {
         pede("gato", "2")(l);
         l.texto(2, QStringLiteral("0"));
       },
       QStringLiteral("O texto da contagem \"0\" não pede nenhuma peça: a contagem nunca fica certa.")},
      {"ModeFiveAPieceBeyondTheBox", 5,
       [&](Licao& l) {
         pede("gato", "2", QStringLiteral("120/0&150/0&150/50&120/50"))(l);
         l.texto(2, QStringLiteral("2"));
       },
       QStringLiteral("A área 1 não cerca nenhum ponto da caixa: nenhuma figura chega nela.")},
      {"ModeSixNoFigureForTheBox", 6, pede("peixe", "1"),
       QStringLiteral("Nenhuma figura para levar pertence à caixa (a área 1): a caixa nunca fica certa.")},
      {"ClickModeNoFigureForTheBox", 8, pede("peixe", "1"),
       QStringLiteral("Nenhuma figura para clicar pertence à caixa (a área 1): nenhum clique é certo.")},
      {"ClickModeACatForTheBox", 8, pede("gato", "1"), {}},
      {"ModeSevenAsksOfAreaTwo", 7,
       [&](Licao& l) {
         pede("gato", "1")(l);
         l.area(2, 1, QString(), QStringLiteral("1"), kDireita);
       },
       QStringLiteral("No modo 7 só a área 1 recebe figuras, e a área 2 pede 1 na sua parte 1.")},
      // Its list stops at a figure without its file; the count after it keeps the box wrong all the same.
      {"ModeSevenACountBeyondAreaTwosList", 7,
       [&](Licao& l) {
         pede("gato", "1")(l);
         l.area(2, 1, QStringLiteral("gato"), QStringLiteral("0"), kDireita)
             .area(2, 2, QStringLiteral("sumida"), QStringLiteral("1"))
             .semArquivo(5, 2);
       },
       QStringLiteral("No modo 7 só a área 1 recebe figuras, e a área 2 pede 1 na sua parte 2.")},
      // Thirteen sets of three cats fill 39 of the 40 images.
      {"ModeFiveAsManyPiecesAsTheImagesLay",
       5,
       [&](Licao& l) {
         pede("", "1")(l);
         l.texto(2, QStringLiteral("39"));
       },
       {}},
      {"ModeFiveMorePiecesThanTheImagesEverLay", 5,
       [&](Licao& l) {
         pede("", "1")(l);
         l.texto(2, QStringLiteral("40"));
       },
       QStringLiteral(
           "O texto da contagem \"40\" pede 40 peças, e as 40 figuras do modo 5 só dão 39: 13 vezes "
           "as 3 peças da figura 1.")},
      {"AreaOneWithoutAContourTakesEveryDrop", 2,
       [&](Licao& l) {
         pede("gato", "1", QString())(l);
         l.area(2, 1, QString(), QStringLiteral("1"), kDireita);
       },
       QStringLiteral(
           "A área 1 não tem contorno e recebe toda figura solta na caixa: nenhuma figura chega na "
           "área 2.")},
      {"AnAreaBeyondTheBox", 2,
       [&](Licao& l) {
         pede("gato", "1")(l);
         l.area(2, 1, QString(), QStringLiteral("1"), QStringLiteral("120/0&150/0&150/50&120/50"));
       },
       QStringLiteral("A área 2 não cerca nenhum ponto da caixa: nenhuma figura chega nela.")},
  };
  for (const Case& c : cases) {
    Licao l(5);
    l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3")).texto(2, QStringLiteral("2"));
    c.muda(l);
    const R r = l.inicia(c.modo);
    ASSERT_TRUE(l.ok) << c.nome;
    EXPECT_EQ(r.recusa(), c.recusa) << c.nome;
  }
  // Modes 5 to 7 show 40 figures: the start refuses more, and says so.
  Licao muitas(5);
  muitas.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("41")).area(1, 1, QString(), QStringLiteral("1"));
  QString mensagem;
  const R r = muitas.inicia(6, 2, &mensagem);
  EXPECT_FALSE(muitas.ok);
  EXPECT_EQ(mensagem, QString());
  EXPECT_EQ(r.recusa(), QStringLiteral("O modo 6 mostra até 40 figuras, e a aula pede 41."));
}

// An area with a list is full at the rounded sum of its parts' numbers, each
// part taking figures while its number is above those it holds: parts that
// are no whole numbers may hold more or fewer than their own rounded number.
// The start keeps a box the pupil can fill that way (she drops figures in
// area 1 until it is full) and refuses one she cannot, saying how many of
// her figures fit.
TEST(CountingRules, PartsThatAreNoWholeNumbersAreFilledByTheirAreasSum) {
  struct Case {
    const char* nome;
    int gatos, ratos, sapos;  // picture 1's figures
    const char *gato, *rato;  // area 1's parts: "gato" and "rato"
    const char* segunda;      // area 2's number, of any kind (nullptr: no area 2)
    std::vector<int> leva;    // the kinds she drops in area 1 (0 a cat, 1 a rat); the last fills it
    QString recusa;
  };
  const Case cases[] = {
      // Two halves ask one figure, of either kind.
      {"TwoHalvesAskOne", 2, 0, 0, "0.5", "0.5", nullptr, {0}, {}},
      // ... of which she has none: the frogs fill area 2 alone.
      {"TwoHalvesOfKindsNotThere",
       0,
       0,
       2,
       "0.5",
       "0.5",
       "1",
       {},
       QStringLiteral(
           "As áreas pedem 2 figuras ao todo, e das figuras para levar só 1 cabem nas suas partes.")},
      // Two and a half twice ask five, three of one kind and two of the other.
      {"TwoAndAHalfTwiceByTwoOfEach",
       2,
       2,
       0,
       "2.5",
       "2.5",
       nullptr,
       {},
       QStringLiteral(
           "As áreas pedem 5 figuras ao todo, e das figuras para levar só 4 cabem nas suas partes.")},
      {"TwoAndAHalfTwiceByThreeCats", 3, 2, 0, "2.5", "2.5", nullptr, {0, 1, 0, 1, 0}, {}},
  };
  for (const Case& c : cases) {
    Licao l(c.segunda ? 5 : 4);
    int k = 0;
    for (const auto& [nome, quantos] : {std::pair{"gato", c.gatos}, {"rato", c.ratos}, {"sapo", c.sapos}})
      if (quantos > 0) l.tipo(1, ++k, QString::fromUtf8(nome), QString::number(quantos));
    l.area(1, 1, QStringLiteral("gato"), QString::fromUtf8(c.gato), kEsquerda)
        .area(1, 2, QStringLiteral("rato"), QString::fromUtf8(c.rato))
        .texto(2, QStringLiteral("1"))
        .texto(3, QStringLiteral("1"));
    if (c.segunda) l.area(2, 1, QString(), QString::fromUtf8(c.segunda), kDireita);
    R r = l.inicia(3);
    ASSERT_TRUE(l.ok) << c.nome;
    EXPECT_EQ(r.recusa(), c.recusa) << c.nome;
    if (!c.recusa.isEmpty()) continue;
    // She drops the figures as listed, the first of each kind not yet in the box.
    std::vector<int> deTipo[2];
    for (int f = 0; f <= r.ultimaFig(); ++f) deTipo[r.figura(f).nome == QStringLiteral("rato")].push_back(f);
    bool completa = false;
    for (size_t i = 0; i < c.leva.size(); ++i) {
      std::vector<int>& livres = deTipo[c.leva[i]];
      ASSERT_FALSE(livres.empty()) << c.nome;
      const R::Queda q = leva(r, livres.front(), 20, 50);
      livres.erase(livres.begin());
      EXPECT_EQ(q.marca, 12) << c.nome << " drop " << i;
      completa = q.completa;
    }
    EXPECT_TRUE(completa) << c.nome;
  }
  // Mode 7 wants each kind at the rounded sum of its parts: two halves of a cat, one cat.
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
      .area(1, 1, QStringLiteral("gato"), QStringLiteral("0.5"), kEsquerda)
      .area(1, 2, QStringLiteral("gato"), QStringLiteral("0.5"))
      .texto(2, QStringLiteral("1"))
      .texto(3, QStringLiteral("1"));
  R r = l.inicia(7);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(r.recusa(), QString());
  EXPECT_FALSE(r.Bt_Click(1));
  EXPECT_EQ(leva(r, 0, 20, 50).marca, 12);
  EXPECT_TRUE(r.Bt_Click(1));
}

// Stacked, the grid has ten cells: the figures it has no cell for go on in
// further columns, the 13th and 14th beyond the form's right edge, where the
// pupil never picks them up. A box that needs them is refused, saying so.
TEST(CountingRules, FiguresTheStackedGridLaysBeyondTheFormAreNotThereToCarry) {
  const QString longe = QStringLiteral(
      " As figuras 13 e 14 da figura 1 ficam além da borda direita da tela, onde o aluno não as alcança: a "
      "grade da figura 1 tem 10 lugares, e a aula põe 14 figuras nela.");
  struct Case {
    const char* nome;
    int modo;
    int atividade;
    const char* figura;  // area 1's list ("" any kind)
    const char* quantas;
    QString recusa;  // empty: the lesson can be done
  };
  const Case cases[] = {
      {"AllFourteen", 3, 2, "", "14",
       QStringLiteral("As áreas sem lista pedem 14 figuras de qualquer tipo, e só sobram 12 para levar.") +
           longe},
      {"TwelveOfThem", 3, 2, "", "12", {}},
      {"SideBySideAllOnTheForm", 3, 1, "", "14", {}},
      {"TheSevenStars", 4, 2, "estrela", "7",
       QStringLiteral("A caixa pede 7 da figura \"estrela\", e só há 5 para levar.") + longe},
      {"TheSevenBalls", 4, 2, "bola", "7", {}},
      {"ClickingTheStars", 8, 2, "estrela", "7",
       QStringLiteral("Cada figura que pertence à caixa (a área 1) precisa do seu clique.") + longe},
      {"ClickingTheBalls", 8, 2, "bola", "7", {}},
      {"ThirteenPieces", 5, 2, "", "1",
       QStringLiteral("O texto da contagem \"13\" pede 13 peças, e só há 12 para levar.") + longe},
  };
  for (const Case& c : cases) {
    Licao l(4);
    l.tipo(1, 1, QStringLiteral("bola"), QStringLiteral("7"))
        .tipo(1, 2, QStringLiteral("estrela"), QStringLiteral("7"))
        .area(1, 1, QString::fromUtf8(c.figura), QString::fromUtf8(c.quantas))
        .texto(2, c.modo == 5 ? QStringLiteral("13") : QStringLiteral("3"))
        .texto(3, QStringLiteral("1"));
    const R r = l.inicia(c.modo, c.atividade);
    ASSERT_TRUE(l.ok) << c.nome;
    EXPECT_EQ(r.recusa(), c.recusa) << c.nome;
    for (int f = 0; f < 14; ++f) EXPECT_EQ(r.naTela(f), c.atividade == 1 || f < 12) << c.nome << " " << f;
  }
}

// Mode 3, area 1 without a list: three figures of any kind.
TEST(CountingRules, AnAreaWithoutAListTakesItsNumberOfAnyKind) {
  Licao l(5);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("4"))
      .area(1, 1, QString(), QStringLiteral("3"), kEsquerda)
      .area(2, 1, QString(), QStringLiteral("1"), kDireita);
  R r = l.inicia(3);
  ASSERT_TRUE(l.ok);
  for (int f = 0; f < 3; ++f) {
    const R::Queda q = leva(r, f, 20, 50);
    EXPECT_EQ(q.marca, 12);
    EXPECT_FALSE(q.erro || q.acerto);
    EXPECT_FALSE(r.figura(f).habilitada);  // placed figures stay where they were dropped
  }
  EXPECT_EQ(r.qtdArea(1, 1), 3);
  // No room for a fourth.
  R::Queda q = leva(r, 3, 20, 50);
  EXPECT_TRUE(q.erro && q.beep && q.casa);
  EXPECT_EQ(q.marca, 13);
  EXPECT_EQ(r.figura(3).esquerda, r.figura(3).origemX);
  EXPECT_TRUE(r.figura(3).habilitada);
  q = leva(r, 3, 80, 50);
  EXPECT_TRUE(q.acerto && q.completa);
  for (const R::Figura& f : r.figuras()) EXPECT_FALSE(f.habilitada);
}

// Area 1 lists two cats and a fish; area 2 only birds.
TEST(CountingRules, AnAreaWithAListTakesItsFigures) {
  Licao l(5);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3"))
      .tipo(1, 2, QStringLiteral("peixe"), QStringLiteral("2"))
      .area(1, 1, QStringLiteral("gato"), QStringLiteral("2"), kEsquerda)
      .area(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
      .area(2, 1, QStringLiteral("ave"), QStringLiteral("1"), kDireita);
  R r = l.inicia(3);
  EXPECT_EQ(r.Agrupa_Fig_Area(1), QStringLiteral("gato,peixe,"));
  EXPECT_TRUE(leva(r, 3, 80, 50).erro);  // the fish has no place in area 2
  EXPECT_FALSE(leva(r, 0, 10, 10).erro);
  EXPECT_FALSE(leva(r, 1, 10, 20).erro);
  EXPECT_TRUE(leva(r, 2, 10, 30).erro);  // a third cat
  EXPECT_FALSE(leva(r, 3, 30, 30).erro);
  EXPECT_EQ(r.qtdArea(1, 1), 2);
  EXPECT_EQ(r.qtdArea(1, 2), 1);
  EXPECT_FALSE(r.areasCompletas());  // area 2 still waits for its bird
}

TEST(CountingRules, ANameOnlyInsideALongerOneHasNoPlace) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gat"), QStringLiteral("1"))
      .tipo(1, 2, QStringLiteral("GATO"), QStringLiteral("1"))
      .area(1, 1, QStringLiteral("gato"), QStringLiteral("2"), kEsquerda);
  R r = l.inicia(3);
  EXPECT_TRUE(leva(r, 0, 20, 20).erro);
  EXPECT_TRUE(leva(r, 1, 20, 20).erro);
}

TEST(CountingRules, WithoutAContourTheWholeBoxIsAreaOneAndItsEdgesCount) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3")).area(1, 1, QString(), QStringLiteral("3"));
  R r = l.inicia(3);
  EXPECT_EQ(r.Area_Do_Ponto(5, 95), 1);
  EXPECT_FALSE(leva(r, 0, 0, 99).erro);
  EXPECT_FALSE(leva(r, 1, 99, 0).erro);
  // Outside the box: a wrong answer and the figure goes home.
  r.pega(2, R::kLarguraFigura, R::kAlturaFigura);
  const R::Queda q = r.solta(100, 7000, false);
  EXPECT_TRUE(q.erro && q.casa);
  EXPECT_EQ(q.marca, 0);
}

TEST(CountingRules, ALessonOfThreeItemsHasAreaOne) {
  // No area item at all: area 1 is the whole box, with room for nothing.
  R r = Licao(3).tipo(1, 1, QStringLiteral("gato"), QStringLiteral("2")).inicia(3);
  EXPECT_EQ(r.nAreas(), 0);
  EXPECT_TRUE(leva(r, 0, 50, 50).erro);
  EXPECT_EQ(r.qtdArea(1, 1), 0);
  // Fewer than three items: no kinds, no areas, no failure.
  Licao curta(1);
  R c = curta.inicia(3);
  EXPECT_TRUE(curta.ok);
  EXPECT_EQ(c.totalFig(), 0);
}

TEST(CountingRules, ModeFourWaitsForTheCheckMark) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("2"))
      .area(1, 1, QString(), QStringLiteral("2"), kEsquerda);
  l.texto(3, QStringLiteral("1"));
  R r = l.inicia(4);
  EXPECT_FALSE(r.Bt_Click(1));
  EXPECT_FALSE(leva(r, 0, 10, 10).acerto);
  EXPECT_FALSE(leva(r, 1, 10, 10).acerto);  // complete, but nothing is recorded
  EXPECT_TRUE(r.Bt_Click(1));
  EXPECT_FALSE(r.Bt_Click(2));
  l.texto(3, QStringLiteral("2"));
  R x = l.inicia(4);
  leva(x, 0, 10, 10);
  leva(x, 1, 10, 10);
  EXPECT_TRUE(x.Bt_Click(2));
  EXPECT_FALSE(x.Bt_Click(1));
}

TEST(CountingRules, ModeFiveCountsThePiecesUsedAndTheBin) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("4"))
      .area(1, 1, QString(), QStringLiteral("9"), kEsquerda);
  l.texto(2, QStringLiteral("3"));
  R r = l.inicia(5);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(r.totalFig(), R::kImagensLivres);
  EXPECT_EQ(r.pecasLivres(), 4);
  for (int f = 0; f < 2; ++f) EXPECT_EQ(leva(r, f, 10, 10).marca, 12);
  EXPECT_EQ(r.pecasUsadas(), 2);
  EXPECT_FALSE(r.Bt_Click(1));
  // Outside area 1 a new piece only goes home, no wrong answer.
  R::Queda q = leva(r, 2, 80, 10);
  EXPECT_TRUE(q.casa && q.beep);
  EXPECT_FALSE(q.erro);
  leva(r, 2, 10, 10);
  EXPECT_TRUE(r.Bt_Click(1));
  EXPECT_EQ(r.figura(2).tag, QStringLiteral("1"));

  // A piece carried out of the box: its drop point is taken like any other.
  EXPECT_TRUE(r.pega(2, R::kLarguraFigura, R::kAlturaFigura).mostraLixeira);
  r.pega(1, R::kLarguraFigura, R::kAlturaFigura);
  r.arrasta(100, 7500);
  q = r.solta(100, 7500, false);  // out of the box, not on the bin
  EXPECT_TRUE(q.casa && q.escondeLixeira);
  EXPECT_FALSE(q.erro);
  EXPECT_EQ(r.figura(1).tag, QStringLiteral("0"));
  EXPECT_EQ(r.pecasUsadas(), 2);
  EXPECT_EQ(r.pecasLivres(), 2);
  // Inside area 1 a piece of the box stays and changes nothing.
  q = leva(r, 0, 30, 60);
  EXPECT_EQ(q.marca, 12);
  EXPECT_FALSE(q.casa);
  EXPECT_EQ(r.pecasUsadas(), 2);
  // In the bin it is gone: no longer used, no longer free.
  q = leva(r, 0, 200, 10, true);
  EXPECT_TRUE(q.escondeFigura && q.escondeLixeira);
  EXPECT_FALSE(r.figura(0).visivel);
  EXPECT_EQ(r.pecasUsadas(), 1);
  EXPECT_EQ(r.pecasLivres(), 2);
}

TEST(CountingRules, MaisPecaOnlyOnceEveryPieceIsUsedAndWhileTheImagesLast) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3"))
      .tipo(2, 1, QStringLiteral("caixa"), QStringLiteral("6"))
      .area(1, 1, QString(), QStringLiteral("9"), kEsquerda);
  R r = l.inicia(5);
  ASSERT_TRUE(l.ok);
  EXPECT_FALSE(r.BtMais_Click());  // picture 1's figures are still free
  for (int f = 0; f < 3; ++f) leva(r, f, 10, 10);
  EXPECT_EQ(r.pecasLivres(), 0);
  EXPECT_TRUE(r.BtMais_Click());  // a complete set of both pictures: 9 more images
  EXPECT_EQ(r.ultimaFig(), 17);
  EXPECT_EQ(r.pecasLivres(), 3);
  EXPECT_EQ(r.figura(9).origem(), r.figura(0).origem());  // on top of the first set
  for (int round = 0; round < 2; ++round) {
    for (int f = r.ultimaFig() - 8; f < r.ultimaFig() - 5; ++f) leva(r, f, 10, 10);
    EXPECT_TRUE(r.BtMais_Click());
  }
  EXPECT_EQ(r.ultimaFig(), 35);
  for (int f = 27; f < 30; ++f) leva(r, f, 10, 10);
  EXPECT_FALSE(r.BtMais_Click());  // 36 + 9 would pass the 40 images
}

TEST(CountingRules, ModesFiveToSevenRefuseMoreFiguresThanImages) {
  Licao l;
  l.tipo(1, 1, QStringLiteral("gato"), QString(),
         QStringLiteral("1/1&2/2&3/3&4/4&5/5&6/6&7/7&8/8&9/9&10/10"));
  for (int k = 2; k <= 5; ++k) l.tipo(1, k, QStringLiteral("gato"), QString(), l.p(2, 1).Contorno);
  l.tipo(2, 1, QStringLiteral("x"), QStringLiteral("1"));
  QString mensagem;
  l.inicia(5, 2, &mensagem);
  EXPECT_FALSE(l.ok);
  EXPECT_TRUE(mensagem.isEmpty());
  l.inicia(3);
  EXPECT_TRUE(l.ok);  // the other modes make as many images as figures
}

TEST(CountingRules, ModeSixMovesFiguresBetweenPictureAndBox) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("2"), {}, QStringLiteral("op"))
      .tipo(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
      .area(1, 1, QStringLiteral("peixe"), QStringLiteral("1"));
  R r = l.inicia(6);
  EXPECT_EQ(r.pecasLivres(), 1);  // one per optional kind without points
  EXPECT_EQ(r.figura(0).tag, QStringLiteral("1"));
  EXPECT_FALSE(r.Bt_Click(1));
  EXPECT_EQ(leva(r, 0, 50, 50).marca, 12);  // an optional cat: used, but not what the box wants
  EXPECT_EQ(r.pecasUsadas(), 1);
  EXPECT_FALSE(r.Bt_Click(1));
  EXPECT_EQ(leva(r, 2, 50, 50).marca, 12);  // the fish
  EXPECT_TRUE(r.Bt_Click(1));
  // Back into picture 1, and out of both pictures.
  r.pega(0, R::kLarguraFigura, R::kAlturaFigura);
  const QPointF nela = em(r.tela().p1, 50, 50);
  EXPECT_EQ(r.solta(nela.x(), nela.y(), false).marca, 11);
  EXPECT_EQ(r.pecasUsadas(), 0);
  leva(r, 0, 50, 50);
  r.pega(0, R::kLarguraFigura, R::kAlturaFigura);
  R::Queda q = r.solta(100, 3500, false);
  EXPECT_TRUE(q.erro && q.casa);
  EXPECT_EQ(r.pecasUsadas(), 0);
  // The non-optional fish leaves without changing the count.
  r.pega(2, R::kLarguraFigura, R::kAlturaFigura);
  q = r.solta(100, 3500, false);
  EXPECT_TRUE(q.erro);
  EXPECT_EQ(r.pecasUsadas(), 0);
  // The edge of a picture is outside in this mode.
  r.pega(1, R::kLarguraFigura, R::kAlturaFigura);
  const QPointF borda = em(r.tela().p2, 0, 50);
  EXPECT_TRUE(r.solta(borda.x(), borda.y(), false).erro);
}

TEST(CountingRules, ModeSevenCountsItsRightDropsForTheCheckMark) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("3"))
      .area(1, 1, QString(), QStringLiteral("2"), kEsquerda);
  R r = l.inicia(7);
  EXPECT_TRUE(leva(r, 0, 80, 50).erro);
  EXPECT_FALSE(leva(r, 0, 10, 50).erro);
  EXPECT_FALSE(r.Bt_Click(1));
  leva(r, 1, 10, 50);
  EXPECT_EQ(r.qtdArea(1, 1), 2);
  EXPECT_TRUE(r.Bt_Click(1));
}

// Mode 7's check mark judges the box kind by kind: each kind the box asks in
// its number, a figure of a kind it does not ask a mistake; a box without a
// list takes its number of any kind. Picture 1 holds three balls (figures 0
// to 2), two cubes (3, 4) and a star (5).
TEST(CountingRules, ModeSevenJudgesTheBoxKindByKind) {
  struct Caso {
    const char* nome;
    QList<QPair<QString, QString>> pede;  // the box's list: figure and how many
    QList<int> caixa;                     // the figures carried into the box
    bool certo;
  };
  const QString bola = QStringLiteral("bola"), cubo = QStringLiteral("cubo");
  const QString dois = QStringLiteral("2"), um = QStringLiteral("1"), tres = QStringLiteral("3");
  const Caso casos[] = {
      {"TwoBallsAndACube", {{bola, dois}, {cubo, um}}, {0, 1, 3}, true},
      {"ThreeBallsForTwoBallsAndACube", {{bola, dois}, {cubo, um}}, {0, 1, 2}, false},
      {"TwoCubesAndABall", {{bola, dois}, {cubo, um}}, {0, 3, 4}, false},
      {"AStarBeside", {{bola, dois}, {cubo, um}}, {0, 1, 3, 5}, false},
      {"TooFew", {{bola, dois}, {cubo, um}}, {0, 3}, false},
      {"TwoBalls", {{bola, dois}}, {0, 1}, true},
      {"TwoBallsAndACubeForTwoBalls", {{bola, dois}}, {0, 1, 3}, false},
      {"ThreeOfAnyKind", {{QString(), tres}}, {0, 3, 5}, true},
      {"TwoOfAnyKindForThree", {{QString(), tres}}, {0, 3}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Licao l(4);
    l.tipo(1, 1, bola, tres).tipo(1, 2, cubo, dois).tipo(1, 3, QStringLiteral("estrela"), um);
    for (int j = 1; j <= c.pede.size(); ++j) l.area(1, j, c.pede[j - 1].first, c.pede[j - 1].second);
    R r = l.inicia(7);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(r.figura(5).nome, QStringLiteral("estrela"));
    int x = 10;
    for (int f : c.caixa) {
      const R::Queda q = leva(r, f, x, 50);
      EXPECT_FALSE(q.erro || q.casa) << f;
      x += 15;
    }
    EXPECT_EQ(r.Bt_Click(1), c.certo);
  }
  // A figure of a kind not asked taken back out of the box: the box is right again.
  Licao l(4);
  l.tipo(1, 1, bola, tres).tipo(1, 2, cubo, dois).area(1, 1, bola, dois);
  R r = l.inicia(7);
  for (int f : {0, 3, 1}) leva(r, f, 10 + 15 * f, 50);
  EXPECT_FALSE(r.Bt_Click(1));
  r.pega(3, R::kLarguraFigura, R::kAlturaFigura);
  const QPointF fora = em(r.tela().p1, 50, 50);
  EXPECT_TRUE(r.solta(fora.x(), fora.y(), false).casa);
  EXPECT_TRUE(r.Bt_Click(1));
}

TEST(CountingRules, TheClickModeJumpsToTheContoursFirstPointInTwips) {
  Licao l(4);
  l.tipo(1, 1, QStringLiteral("gato"), QStringLiteral("1"))
      .tipo(1, 2, QStringLiteral("peixe"), QStringLiteral("1"))
      .area(1, 1, QStringLiteral("gato"), QStringLiteral("1"), QStringLiteral("300/200&900/200&900/900"));
  R r = l.inicia(8);
  R::Queda q = r.clica(0);
  EXPECT_TRUE(q.acerto);
  EXPECT_EQ(r.figura(0).esquerda, r.tela().p2.left() + 300);
  EXPECT_EQ(r.figura(0).topo, r.tela().p2.top() + 200);
  EXPECT_TRUE(r.figura(0).habilitada);
  // In the box it counts once: clicked again it is no answer at all.
  const R::Queda outra = r.clica(0);
  EXPECT_FALSE(outra.acerto);
  EXPECT_FALSE(outra.erro);
  EXPECT_EQ(r.figura(0).esquerda, r.tela().p2.left() + 300);
  EXPECT_TRUE(r.clica(1).erro);
  EXPECT_TRUE(r.clica(1).erro);  // a wrong figure stays wrong
}

TEST(CountingRules, TheTypedCount) {
  struct Case {
    const char* esperado;
    const char* digitado;
    R::Contagem r;
  };
  const Case cases[] = {{"7", "7", R::Contagem::Certa},
                        {"7", "07", R::Contagem::Certa},
                        {"7", "7 gatos", R::Contagem::Certa},
                        {"7", "8", R::Contagem::Errada},
                        {"7", "", R::Contagem::Vazia},
                        {" 7 ", "7", R::Contagem::Certa},
                        {"abc", "0", R::Contagem::Errada},
                        {"", "0", R::Contagem::Errada},
                        {"7 gatos", "7", R::Contagem::Errada},
                        // A count with a decimal comma, typed as the pupil writes it.
                        {"2,5", "2,5", R::Contagem::Certa},
                        {"0,5", "0,5", R::Contagem::Certa},
                        {"0,5", "0", R::Contagem::Errada},
                        {"2,5", "2.5", R::Contagem::Certa},
                        {"2,5", "2", R::Contagem::Errada}};
  for (const Case& c : cases) {
    Licao l;
    l.texto(2, QString::fromUtf8(c.esperado));
    EXPECT_EQ(l.inicia(1, 1).confere_texto(QString::fromUtf8(c.digitado)), c.r)
        << c.esperado << "/" << c.digitado;
  }
}

TEST(CountingRules, AFigureFollowsThePointerByItsCentre) {
  R r = Licao().tipo(1, 1, QStringLiteral("gato"), QStringLiteral("1")).inicia(3);
  r.pega(0, 1000, 600);
  r.arrasta(5000, 4000);
  EXPECT_EQ(r.figura(0).esquerda, 4500);
  EXPECT_EQ(r.figura(0).topo, 3700);
  EXPECT_EQ(r.px(2, r.tela().p2.right()), 99);
  EXPECT_EQ(r.py(2, r.tela().p2.bottom()), 0);
}

}  // namespace
}  // namespace tavelo::player
