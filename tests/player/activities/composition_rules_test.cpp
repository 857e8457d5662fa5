// The composition activity's rules without its form: which lessons fit, slot
// geometry, regions, browsing, and the judging of each variant as the effects
// the form carries out.
#include <gtest/gtest.h>

#include "player/activities/composition/regras_composicao.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {
namespace {

using R = RegrasComposicao;

// A rectangle region in board percent, its first point the top left corner
// and its third the bottom right one.
QString regiao(int x0, int y0, int x1, int y1) {
  return QStringLiteral("%1/%4&%2/%4&%2/%3&%1/%3").arg(x0).arg(x1).arg(y0).arg(y1);
}

// A lesson of n items: item 1 the board with two parts whose regions are the
// left and right halves (values 1 and 2); items 2..n each own the region of a
// vertical strip (part 1) and of a horizontal band (part 2), value i - 1, and
// texts "i.j". Item 3's part 1 option holds "@".
lesson::PieceTable licao(int n, int partes = 3) {
  lesson::PieceTable p(n, partes);
  p(1, 1).Contorno = regiao(0, 0, 49, 99);
  p(1, 1).Valor = 1;
  if (partes >= 2) {
    p(1, 2).Contorno = regiao(50, 0, 99, 99);
    p(1, 2).Valor = 2;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= partes; ++j) p(i, j).Texto = QStringLiteral("%1.%2").arg(i).arg(j);
  for (int i = 2; i <= n; ++i) {
    const int x0 = (i - 2) * 14;
    p(i, 1).Contorno = regiao(x0, 0, x0 + 12, 99);
    if (partes >= 2) p(i, 2).Contorno = regiao(0, (i - 2) * 14, 99, (i - 2) * 14 + 12);
    p(i, 1).Valor = static_cast<std::int16_t>(i - 1);
  }
  if (n >= 3) p(3, 1).Opcao = QStringLiteral("x@");
  return p;
}

// The middle of item i's strip (part 1 region), and of its band (part 2).
QPointF faixa(int i) { return QPointF((i - 2) * 14 + 6, 50); }
QPointF banda(int i) { return QPointF(50, (i - 2) * 14 + 6); }

class Composicao : public ::testing::Test {
 protected:
  R::Contexto contexto(int atividade, int modo, int subModo = 1) {
    R::Contexto c;
    c.atividade = atividade;
    c.modo = modo;
    c.subModo = subModo;
    c.nPecas = pecas.ubound(1);
    c.pecas = &pecas;
    c.iniciais = &iniciais;
    c.parteVisivel = [this](int k) { return !escondidas.contains(k); };
    c.itemDaParte = [this](int k) { return tags.value(k); };
    return c;
  }
  QString clica(int index, QPointF p, const R::Contexto& c) {
    return R::descricao(r.P_MouseDown(index, p.x(), p.y(), c));
  }

  lesson::PieceTable pecas = licao(5);
  lesson::PieceTable iniciais = pecas;
  QList<int> escondidas;
  QMap<int, int> tags;
  R r;
};

TEST(CompositionRules, LessonsBeyondTheControlsDoNotFit) {
  auto partes = [](int n) { return [n](int) { return n; }; };
  EXPECT_TRUE(R::cabe(1, 6, partes(2)));
  EXPECT_FALSE(R::cabe(1, 7, partes(2)));
  for (int v : {2, 3, 4, 5}) {
    EXPECT_TRUE(R::cabe(v, 7, partes(2))) << v;
    EXPECT_FALSE(R::cabe(v, 8, partes(2))) << v;
  }
  EXPECT_TRUE(R::cabe(6, 6, partes(7)));
  EXPECT_FALSE(R::cabe(6, 7, partes(2)));
  EXPECT_FALSE(R::cabe(6, 3, [](int s) { return s == 2 ? 8 : 3; }));
  EXPECT_TRUE(R::cabe(7, 30, partes(10)));
}

TEST(CompositionRules, SlotGeometryOnTheBoard) {
  const QRectF t = R::tabuleiro();
  const QString c = regiao(10, 60, 30, 90);  // point 1 is 10/90, point 3 is 30/60
  const QRectF casa = R::Posiciona_Casa(t, c);
  EXPECT_NEAR(casa.left() - t.left(), 776, 1);
  EXPECT_NEAR(casa.top() - t.top(), 453, 1);
  EXPECT_NEAR(casa.width(), 1552, 1);
  EXPECT_NEAR(casa.height(), 1509, 1);
  // A contour whose points run the other way gives no room here, the whole
  // size for a label's slot.
  const QString invertido = QStringLiteral("30/60&20/60&10/90&20/90");
  EXPECT_EQ(R::Posiciona_Casa(t, invertido).width(), 0);
  EXPECT_NEAR(R::Posiciona_Casa_Rotulo(t, invertido, {}).width(), 1552, 1);
  // Point 1 at 0/0: right of the step's label.
  const QRectF rotulo(200, 1000, 900, 300);
  const QRectF aoLado = R::Posiciona_Casa_Rotulo(t, QStringLiteral("0/0&0/0&20/-30"), rotulo);
  EXPECT_EQ(aoLado.topLeft(), QPointF(200 + 900 + 120, 1000));
  EXPECT_NEAR(aoLado.width(), 1552, 1);
  // At the clicked point: centred on it, the board's place included.
  const QRectF ponto = R::Posiciona_Casa_Ponto(t, c, 50, 40);
  EXPECT_NEAR(ponto.center().x(), t.left() + 50 / 99.0 * t.width(), 0.01);
  EXPECT_NEAR(ponto.center().y(), t.top() + 59 / 99.0 * t.height(), 0.01);
  EXPECT_NEAR(ponto.width(), 1552, 1);
  // A contour written with decimal commas places its slot where the same
  // contour with decimal points does, as its region judges the clicks.
  const QString comVirgula = QStringLiteral("10,5/90,5&30,5/90,5&30,5/60,5&10,5/60,5");
  EXPECT_EQ(R::Posiciona_Casa(t, comVirgula), R::Posiciona_Casa(t, QString(comVirgula).replace(',', '.')));
  EXPECT_EQ(R::Posiciona_Casa(t, QStringLiteral("0,5/0,5&0/0&20,5/-30")).left(),
            R::Posiciona_Casa(t, QStringLiteral("0.5/0.5&0/0&20.5/-30")).left());
  // A contour with fewer points reads the missing ones as 0/0.
  EXPECT_EQ(R::cantos(QStringLiteral("10/20")).x3, 0);
  EXPECT_EQ(R::cantos(QStringLiteral("abc")).x1, 0);
}

TEST(CompositionRules, PointsRegionsAndTheTextBox) {
  const QPointF p = R::pontoNaImagem(768, 498, 7680, 4980);
  EXPECT_NEAR(p.x(), 9.9, 1e-9);
  EXPECT_NEAR(p.y(), 89.1, 1e-9);
  EXPECT_EQ(R::pontoNaImagem(0, 0, 100, 100), QPointF(0, 99));
  const lesson::PieceTable pecas = licao(5);
  EXPECT_EQ(R::Partes_No_Ponto(20, 50, pecas), QStringLiteral("1;"));
  EXPECT_EQ(R::Partes_No_Ponto(70, 50, pecas), QStringLiteral("2;"));
  EXPECT_EQ(R::Itens_No_Ponto(faixa(4).x(), 50, 1, pecas, 5), QStringLiteral("4;"));
  EXPECT_EQ(R::Itens_No_Ponto(50, banda(3).y(), 2, pecas, 5), QStringLiteral("3;"));
  EXPECT_EQ(R::Itens_No_Ponto(95, 50, 1, pecas, 5), QString());
  EXPECT_EQ(R::Ajusta_Txt(100, 11295), QPointF(5520, 405));
  EXPECT_EQ(R::Ajusta_Txt(12000, 11295), QPointF(5280, 645));
  EXPECT_EQ(R::Ajusta_Txt(30000, 11295), QPointF(5020, 930));
}

TEST(CompositionRules, BrowsingSkipsDoneItemsAndWraps) {
  R r;
  r.Item_Atual = 5;
  EXPECT_EQ(r.Proximo_Item(5, 1, 5).item, 1);  // the last wraps to the first
  r.Item_Atual = 5;
  EXPECT_EQ(r.Proximo_Item(5, 4, 5).tipo, R::Navegacao::Para);  // mode 4 stops
  EXPECT_EQ(r.Item_Atual, 5);
  r.Item_Atual = 1;
  r.Marca_Feito(2);
  r.Marca_Feito(3);
  EXPECT_EQ(r.Feitos, QStringLiteral(";1;1"));
  EXPECT_EQ(r.Proximo_Item(5, 1, 5).item, 4);
  EXPECT_EQ(r.C_Ant(5).item, 1);
  EXPECT_EQ(r.C_Ant(5).item, 5);  // 1 goes back to the last
  for (int i : {1, 4, 5}) r.Marca_Feito(i);
  EXPECT_EQ(r.quantosFeitos(), 5);
  EXPECT_EQ(r.Proximo_Item(5, 1, 5).tipo, R::Navegacao::TudoFeito);
  EXPECT_EQ(r.C_Ant(5).tipo, R::Navegacao::TudoFeito);
}

TEST_F(Composicao, VariantOneCollectsInTheLessonsOrder) {
  R::Contexto c = contexto(1, 1);
  r.Em_Ordem = true;
  r.Item_Atual = 2;  // not the next one of the lesson as it came
  EXPECT_EQ(clica(0, {50, 50}, c), QStringLiteral("Erro"));
  r.Item_Atual = 1;
  EXPECT_EQ(clica(0, {50, 50}, c), QStringLiteral("ColocaParte(1,1) Acerto ProximoItem(1)"));
  EXPECT_EQ(r.Proxima_Parte, 2);
  EXPECT_TRUE(r.feito(1));
  EXPECT_EQ(clica(3, {50, 50}, c), QString());  // parts take no click while collecting
  r.Item_Atual = 0;
  EXPECT_EQ(clica(0, {50, 50}, c), QString());
}

TEST_F(Composicao, VariantOneModeFourCompletesWithTheLastItem) {
  R::Contexto c = contexto(1, 4);
  r.Em_Ordem = true;
  r.Item_Atual = 3;
  EXPECT_EQ(clica(0, {50, 50}, c), QStringLiteral("ColocaParte(1,3) Acerto ProximoItem(1)"));
  r.Item_Atual = 5;
  EXPECT_EQ(clica(0, {50, 50}, c), QStringLiteral("ColocaParte(2,5) QuaseCompleta Acerto ProximoItem(1)"));
}

TEST_F(Composicao, VariantOneModeThreeAsksForTheMarkedPartOnceAllAreCollected) {
  R::Contexto c = contexto(1, 3);
  r.Ultima_Etapa = 2;
  for (int i = 1; i <= 5; ++i) {
    r.Item_Atual = i;
    tags[r.Proxima_Parte] = i;
    const QString e = clica(0, {50, 50}, c);
    EXPECT_TRUE(e.startsWith(QStringLiteral("ColocaParte(%1,%2)").arg(i).arg(i))) << e.toStdString();
    EXPECT_FALSE(e.contains(QLatin1String("Acerto")));
    if (i == 5) {
      EXPECT_EQ(e, QStringLiteral("ColocaParte(5,5) EscondeTabuleiro ProximoItem(0)"));
    }
  }
  EXPECT_EQ(r.Etapa, 2);
  EXPECT_EQ(r.Item_Atual, 0);
  EXPECT_EQ(clica(2, {}, c), QStringLiteral("Erro"));
  EXPECT_EQ(clica(3, {}, c), QStringLiteral("Acerto"));  // item 3 is marked "@"
  EXPECT_EQ(r.Etapa, 3);
  EXPECT_EQ(clica(3, {}, c), QString());
}

TEST_F(Composicao, VariantTwoSelectsAPartAndPlacesItInItsRegion) {
  R::Contexto c = contexto(2, 2, 1);
  r.Item_Atual = 0;
  EXPECT_EQ(clica(0, faixa(4), c), QString());  // nothing selected
  EXPECT_EQ(clica(3, {}, c), QStringLiteral("BordasSelecao(3,4) Apresenta(3,4,1)"));
  EXPECT_EQ(r.Item_Atual, 4);
  EXPECT_EQ(clica(0, faixa(4), c), QStringLiteral("Casa(4,1,3,1,2) EscondeParte(3) Acerto"));
  // The selection remains, but the part placed is not judged again, there or elsewhere.
  EXPECT_EQ(clica(0, faixa(4), c), QString());
  EXPECT_EQ(clica(0, faixa(3), c), QString());
  EXPECT_EQ(r.Item_Atual, 4);
  clica(2, {}, c);  // another part: item 3
  EXPECT_EQ(clica(0, faixa(4), c), QStringLiteral("Erro"));
  EXPECT_EQ(clica(0, {95, 50}, c), QStringLiteral("Erro"));
}

// What the pupil does, and the answers it gives: a part, card or slot judged
// right is not judged again, whatever the pupil does with it next; a wrong one
// stays wrong each time. Each row is one pupil from the start of the form.
TEST_F(Composicao, EachRightAnswerCountsOnce) {
  struct Passo {
    enum { Parte, Casa } onde;
    int index;  // the part (0 the board) or the slot
    QPointF ponto;
    int item;  // a slot's item
  };
  struct Caso {
    const char* nome;
    int atividade, modo, subModo;
    QList<Passo> passos;
    const char* respostas;  // "A" right, "E" wrong, in order
  };
  const auto parte = [](int k, QPointF p = {}) { return Passo{Passo::Parte, k, p, 0}; };
  const auto casa = [](int k, int item) { return Passo{Passo::Casa, k, {}, item}; };
  const QPointF esquerda(20, 50), direita(70, 50);
  const Caso casos[] = {
      // The card of value 2 pressed three times, the card of value 1 twice.
      {"variant 5", 5, 3, 2, {parte(2), parte(2), parte(2), parte(1), parte(1)}, "AEE"},
      {"variant 2 mode 2",
       2,
       2,
       1,
       {parte(3), parte(0, faixa(4)), parte(0, faixa(4)), parte(0, faixa(4)), parte(3), parte(0, faixa(4))},
       "A"},
      {"variant 2 mode 3",
       2,
       3,
       1,
       {parte(1), parte(0, faixa(2)), parte(0, faixa(2)), parte(0, faixa(5))},
       "A"},
      {"variant 2 mode 5",
       2,
       5,
       1,
       {parte(1), parte(0, esquerda), parte(0, esquerda), parte(0, direita)},
       "A"},
      {"variant 2 mode 6", 2, 6, 1, {parte(2), parte(0, direita), parte(0, direita)}, "A"},
      {"variant 4 mode 3",
       4,
       3,
       1,
       {casa(2, 3), parte(0, direita), parte(0, direita), parte(0, esquerda)},
       "A"},
      {"variant 4 mode 3, two slots",
       4,
       3,
       1,
       {casa(1, 2), parte(0, direita), parte(0, esquerda), parte(0, esquerda), casa(2, 3), parte(0, direita),
        parte(0, direita)},
       "EAA"},
      {"variant 1 mode 4", 1, 4, 1, {parte(0, {50, 50}), parte(0, {50, 50}), parte(0, {50, 50})}, "A"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    r.reinicia();
    r.iniciaVariante(caso.atividade, caso.modo, QString());
    if (caso.atividade != 1) r.Item_Atual = 0;
    const R::Contexto c = contexto(caso.atividade, caso.modo, caso.subModo);
    QString respostas;
    for (const Passo& p : caso.passos) {
      const R::Efeitos efeitos = p.onde == Passo::Casa ? r.C_Click(p.index, p.item, c)
                                                       : r.P_MouseDown(p.index, p.ponto.x(), p.ponto.y(), c);
      for (const R::Efeito& e : efeitos) {
        if (e.tipo == R::Efeito::Acerto) respostas += QLatin1Char('A');
        if (e.tipo == R::Efeito::Erro) respostas += QLatin1Char('E');
      }
    }
    EXPECT_EQ(respostas, QString::fromUtf8(caso.respostas));
  }
}

TEST_F(Composicao, VariantTwoModeOneTakesAnyRegionWhosePartIsStillShown) {
  R::Contexto c = contexto(2, 1, 2);
  EXPECT_EQ(clica(2, {}, c), QString());
  EXPECT_EQ(clica(0, faixa(3), c), QStringLiteral("Casa(3,2,2,1,2) EscondeParte(2) Acerto"));
  escondidas << 2;
  EXPECT_EQ(clica(0, faixa(3), c), QString());
  EXPECT_EQ(clica(0, faixa(4), contexto(2, 1, 0)), QStringLiteral("Casa(4,0,3,1,2) EscondeParte(3)"));
}

TEST_F(Composicao, VariantTwoModeFourAcceptsOnlyTheRightItem) {
  R::Contexto c = contexto(2, 4, 1);
  r.Item_Certo = 3;
  r.Item_Atual = 0;
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("BordasSelecao(1,4) MostraFigura(1,2,1,3,0)"));
  EXPECT_EQ(clica(0, faixa(2), c), QStringLiteral("Erro"));  // its own region, but not the right item
  clica(2, {}, c);
  c.opcaoSom = true;
  EXPECT_EQ(clica(0, faixa(3), c),
            QStringLiteral("EscondePartes(4) TocaSom(3,1) MostraFigura(0,3,1,2,1) ResultadoExtra(2) Acerto"));
  EXPECT_EQ(r.Item_Atual, 0);
}

// What each variant and mode settle at their start; option 2 names the one item
// a click must take, counted from the board's parts (item n + 1).
TEST(ComposicaoInicio, VariantsAndModesSettleOrderLastStepAndRightItem) {
  struct Caso {
    int atividade, modo;
    const char* opcao2;
    bool emOrdem;
    int ultimaEtapa, itemCerto;
  };
  const Caso casos[] = {
      {1, 1, "", true, 1, 0},     {1, 3, "", false, 2, 0},   {1, 4, "2", true, 1, 0},
      {2, 4, "2", false, 1, 3},   {2, 4, "0", false, 1, 0},  {2, 4, "x", false, 1, 0},
      {2, 4, "-2", false, 1, -2}, {2, 3, "2", false, 1, 0},  {3, 1, "", false, 1, 0},
      {3, 2, "", true, 1, 0},     {3, 3, "", true, 1, 0},    {4, 2, "3 itens", false, 1, 4},
      {4, 2, "", false, 1, 0},    {4, 2, "-1", false, 1, 0}, {4, 3, "3", false, 1, 0},
      {5, 3, "2", false, 1, 0},   {6, 1, "2", false, 1, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << "variant " << k.atividade << " mode " << k.modo << " \"" << k.opcao2
                                    << '"');
    R r;
    r.iniciaVariante(k.atividade, k.modo, QString::fromUtf8(k.opcao2));
    EXPECT_EQ(r.Em_Ordem, k.emOrdem);
    EXPECT_EQ(r.Ultima_Etapa, k.ultimaEtapa);
    EXPECT_EQ(r.Item_Certo, k.itemCerto);
  }
}

// A start that settles nothing leaves what an earlier start settled.
TEST(ComposicaoInicio, AStartThatSettlesNothingKeepsTheValues) {
  R r;
  r.iniciaVariante(1, 3, QString());
  r.iniciaVariante(2, 4, QStringLiteral("4"));
  r.iniciaVariante(5, 1, QString());
  EXPECT_FALSE(r.Em_Ordem);
  EXPECT_EQ(r.Ultima_Etapa, 2);
  EXPECT_EQ(r.Item_Certo, 5);
  r.reinicia();
  EXPECT_EQ(r.Item_Certo, 0);
}

// The right item settled at the start is the one the judging takes: item 2 in
// its own region is wrong when option 2 names item 3, right when it names none.
TEST_F(Composicao, TheRightItemSettledAtTheStartIsTheOneJudged) {
  R::Contexto c = contexto(2, 4, 1);
  for (const char* opcao2 : {"2", ""}) {
    SCOPED_TRACE(opcao2);
    r.reinicia();
    r.iniciaVariante(2, 4, QString::fromUtf8(opcao2));
    r.Item_Atual = 0;
    clica(1, {}, c);  // part 1: item 2
    const QString efeitos = clica(0, faixa(2), c);
    EXPECT_EQ(efeitos.contains(QStringLiteral("Erro")), *opcao2 != '\0') << efeitos.toStdString();
  }
}

TEST_F(Composicao, VariantTwoModesFiveAndSixMatchTheBoardsPartByValue) {
  R::Contexto c = contexto(2, 5, 1);
  clica(1, {}, c);  // item 2, value 1: the left half
  EXPECT_EQ(clica(0, {70, 50}, c), QStringLiteral("Erro"));
  EXPECT_EQ(
      clica(0, {20, 50}, c),
      QStringLiteral("EscondeParte(1) CasaPonto(2,1,1,1,20,50) DesabilitaCasa(1) ResultadoExtra(1) Acerto"));
  EXPECT_TRUE(r.feito(2));
}

TEST_F(Composicao, VariantTwoModesSevenToNinePickARegionThenItsPart) {
  R::Contexto c = contexto(2, 9, 1);
  EXPECT_EQ(clica(0, faixa(3), c), QStringLiteral("TocaSom(3,1)"));
  EXPECT_EQ(r.Regiao_Escolhida, 2);
  EXPECT_EQ(clica(0, faixa(4), c), QString());  // the board while a region is picked
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("Erro"));
  EXPECT_EQ(r.Regiao_Escolhida, 2);
  EXPECT_EQ(clica(2, {}, c), QStringLiteral("Casa(3,1,2,1,1) EscondeParte(2) Acerto"));
  EXPECT_EQ(r.Regiao_Escolhida, 0);
  EXPECT_EQ(clica(0, faixa(3), c), QString());  // a used region is not offered again
  EXPECT_EQ(clica(0, faixa(5), c), QStringLiteral("TocaSom(5,1)"));
  EXPECT_EQ(r.Regioes_Usadas, QStringLiteral("2,4,"));
  R outra;
  EXPECT_EQ(R::descricao(outra.P_MouseDown(0, faixa(2).x(), 50, contexto(2, 7))),
            QStringLiteral("TocaSom(2,1)"));
  EXPECT_EQ(R::descricao(outra.P_MouseDown(1, 0, 0, contexto(2, 7))), QStringLiteral("Acerto"));
}

TEST_F(Composicao, VariantThreeAnswersWithTheSlots) {
  R::Contexto c = contexto(3, 2, 1);
  r.Em_Ordem = true;
  EXPECT_EQ(clica(0, {}, c), QStringLiteral("Erro"));
  EXPECT_EQ(R::descricao(r.C_Click(2, 3, c)), QStringLiteral("Erro"));
  EXPECT_EQ(R::descricao(r.C_Click(1, 2, c)),
            QStringLiteral("EscondeCasa(1) MostraParte(1) Apresenta(1,2,1) Acerto"));
  EXPECT_EQ(r.Proxima_Parte, 2);
  // Without the order, by value: 0 or the sub-mode.
  R livre;
  pecas(2, 3).Figura.clear();
  pecas(2, 2).Figura = QStringLiteral("fundo");
  R::Contexto c2 = contexto(3, 1, 3);
  pecas(4, 1).Valor = 0;
  EXPECT_EQ(R::descricao(livre.C_Click(3, 4, c2)),
            QStringLiteral("EscondeCasa(3) MostraParte(1) Apresenta(1,4,1) Acerto"));
  EXPECT_EQ(R::descricao(livre.C_Click(2, 3, c2)), QStringLiteral("Erro"));  // value 2
  c2.subModo = 1;
  pecas(2, 3).Figura = QStringLiteral("f");
  pecas(2, 2).Figura = QStringLiteral("fundo");
  EXPECT_EQ(R::descricao(livre.C_Click(1, 2, c2)),
            QStringLiteral("EscondeCasa(1) MostraParte(2) MostraFigura(0,2,2,1,0) Apresenta(2,2,3) Acerto"));
}

TEST_F(Composicao, VariantFourChoosesASlotThenItsPlace) {
  R::Contexto c = contexto(4, 2, 1);
  r.Item_Atual = 0;
  EXPECT_EQ(clica(0, banda(3), c), QStringLiteral("Erro"));  // no slot chosen
  EXPECT_EQ(clica(1, {}, c), QString());                     // parts take no click
  EXPECT_EQ(R::descricao(r.C_Click(2, 3, c)), QStringLiteral("BordaCasa(2,1)"));
  EXPECT_EQ(R::descricao(r.C_Click(3, 4, c)), QStringLiteral("BordaCasa(2,0) BordaCasa(3,1)"));
  EXPECT_EQ(clica(0, banda(3), c), QStringLiteral("Erro"));
  EXPECT_EQ(clica(0, banda(4), c),
            QStringLiteral("BordaCasa(3,0) EscondeCasas(4) Apresenta(0,4,2) ResultadoExtra(3) Acerto"));
  EXPECT_EQ(R::descricao(r.C_Click(3, 4, c)), QStringLiteral("Beep"));  // done
  R v3;
  R::Contexto c3 = contexto(4, 3, 1);
  v3.Item_Atual = 3;  // value 2: the right half
  EXPECT_EQ(R::descricao(v3.P_MouseDown(0, 20, 50, c3)), QStringLiteral("Erro"));
  EXPECT_EQ(R::descricao(v3.P_MouseDown(0, 70, 40, c3)),
            QStringLiteral("BordaCasa(2,0) CasaPonto(3,1,2,1,70,40) Acerto"));
  EXPECT_EQ(R::descricao(v3.P_MouseDown(0, 70, 40, contexto(4, 1))), QString());
}

TEST_F(Composicao, VariantFiveChoosesByValue) {
  R::Contexto c = contexto(5, 1, 2);
  EXPECT_EQ(clica(0, {}, c), QStringLiteral("Apresenta(0,1,2)"));
  EXPECT_EQ(clica(2, {}, c), QStringLiteral("ResultadoExtra(2) Acerto"));  // item 3, value 2
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("Erro"));
}

TEST_F(Composicao, VariantSixStepByStep) {
  pecas = licao(3, 4);
  pecas(1, 3).Opcao = QStringLiteral("@");
  pecas(2, 2).Opcao = QStringLiteral("@");
  pecas(3, 4).Opcao = QStringLiteral("@");
  R::Contexto c = contexto(6, 1);
  EXPECT_EQ(clica(0, {}, c), QStringLiteral("Beep"));  // no part chosen
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("Erro"));
  EXPECT_EQ(clica(2, {}, c), QStringLiteral("CasaRotulo(1,3,1) RotuloPreto(1) Acerto PreparaEtapa(2)"));
  EXPECT_EQ(r.Etapa, 2);
  clica(1, {}, c);
  EXPECT_EQ(clica(3, {}, c), QStringLiteral("CasaRotulo(3,4,3) RotuloPreto(3) Acerto EscondePartes(6)"));

  // Modes 3 on: the part is chosen, then its place on the board.
  R m3;
  pecas(1, 3).Contorno = regiao(50, 0, 99, 99);
  R::Contexto c3 = contexto(6, 3);
  EXPECT_EQ(R::descricao(m3.P_MouseDown(2, 0, 0, c3)), QStringLiteral("BordaParte(2,0)"));
  EXPECT_EQ(R::descricao(m3.P_MouseDown(1, 0, 0, c3)), QStringLiteral("Beep"));
  // Step 1's part 3 region is the right half.
  EXPECT_EQ(R::descricao(m3.P_MouseDown(0, 20, 50, c3)), QStringLiteral("Erro"));
  EXPECT_EQ(R::descricao(m3.P_MouseDown(0, 80, 50, c3)),
            QStringLiteral("BordaParte(2,1) CasaRotulo(1,3,1) RotuloPreto(1) Acerto PreparaEtapa(2)"));
  EXPECT_EQ(m3.Item_Certo, 0);
}

TEST_F(Composicao, VariantSixModesFiveAndSixAreSuccessiveTries) {
  pecas = licao(3, 4);
  pecas(2, 3).Opcao = QStringLiteral("@");
  R::Contexto c = contexto(6, 5);
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("RotuloPreto(1) Erro PreparaEtapa(2)"));
  EXPECT_EQ(clica(2, {}, c), QStringLiteral("CasaRotulo(2,3,2) RotuloPreto(2) Acerto EscondePartes(6)"));
  EXPECT_EQ(r.Etapa, 2);  // a right answer does not move on
  r.Etapa = 3;
  EXPECT_EQ(clica(1, {}, c), QStringLiteral("RotuloPreto(3) Erro"));  // the last step
}

TEST_F(Composicao, VariantSevenHintsOnAMiss) {
  R::Contexto c = contexto(7, 1);
  EXPECT_EQ(clica(0, {70, 50}, c), QStringLiteral("TocaSom(1,1)"));
  EXPECT_EQ(clica(0, {70, 50}, c), QStringLiteral("TocaSom(2,1)"));
  EXPECT_EQ(clica(0, {20, 50}, c), QStringLiteral("Acerto Apresenta(0,1,2) DesabilitaImagem(0)"));
  EXPECT_EQ(R::descricao(r.P_MouseDown(0, 20, 50, contexto(9, 1))), QString());
}

}  // namespace
}  // namespace tavelo::player
