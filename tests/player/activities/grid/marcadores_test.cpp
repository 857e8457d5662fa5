// The marker engine of number, clock and verb grids, on lessons built in code,
// with a scripted number source and a fixed clock.
#include <gtest/gtest.h>

#include <deque>

#include "common/lesson/estr_peca.h"
#include "player/activities/grid/marcadores.h"

namespace tavelo::player::grade {
namespace {

// Hands out the values it is given, then `depois` for ever.
class Roteiro : public Sorteio {
 public:
  Roteiro(std::initializer_list<double> v = {}, double depois = 0.5) : valores(v), depois_(depois) {}
  void Randomize() override { ++reseeds; }
  double Rnd() override {
    ++sorteios;
    if (valores.empty()) return depois_;
    const double r = valores.front();
    valores.pop_front();
    return r;
  }
  void mais(double r, int vezes = 1) {
    for (int i = 0; i < vezes; ++i) valores.push_back(r);
  }
  std::deque<double> valores;
  int reseeds = 0;
  int sorteios = 0;

 private:
  double depois_;
};

// The value r that draws n from a marker of faixa values starting at base.
double r(int n, int faixa = 90, int base = 10) { return (n - base + 0.5) / faixa; }

// A grid lesson: the header and one item per text (item k is piece k + 1).
lesson::PieceTable licao(const QStringList& itens) {
  lesson::PieceTable p(static_cast<int>(itens.size()) + 1, 1);
  p(1, 1).Texto = QStringLiteral("20/20");
  for (int k = 0; k < itens.size(); ++k) p(k + 2, 1).Texto = itens[k];
  return p;
}

QString item(const lesson::PieceTable& p, int k) { return p(k + 1, 1).Texto; }
QString guardado(const lesson::PieceTable& p, int k) { return p(k + 1, 1).Opcao; }

class Motor : public ::testing::Test {
 protected:
  // One start of the play screen: the table back to record 0, then the engine.
  void roda(lesson::PieceTable& p, Sorteio& s) {
    MotorMarcadores::Ambiente a;
    a.sorteio = &s;
    a.agora = [this] { return agora; };
    a.horaMarcada = [this] { return hora; };
    a.setHoraMarcada = [this](const QDateTime& h) { hora = h; };
    a.erro = [this](const QString& texto, const QString& titulo) { erros << texto + "|" + titulo; };
    m.Operacoes.assign(1, Operacao{});
    m.Acerta_Numeros(p, a);
  }
  const Operacao& op(int i) const { return m.Operacoes.at(size_t(i)); }

  MotorMarcadores m;
  QDateTime agora{QDate(2024, 5, 6), QTime(10, 35)};
  QDateTime hora;
  QStringList erros;
};

TEST_F(Motor, OperandMarkersDrawInTheirRangesAndFixedNumbersDrawNothing) {
  struct Caso {
    const char* marcador;
    double r;
    const char* palavra;
  };
  const Caso casos[] = {
      {"<RN0>1", 0.0, "!0"},     {"<RN0>1", 0.9999, "!9"},       {"<RN1>1", 0.0, "!1"},
      {"<RN1>1", 0.9999, "!9"},  {"<RND>1", 0.0, "!1!0"},        {"<RND>1", 0.9999, "!9!9"},
      {"<RNC>1", 0.5, "!5!5!0"}, {"<RNM>1", 0.9999, "!9!9!9!9"}, {"<RD3>1", 0.9999, "!3!9"},
      {"<RD1>1", 0.0, "!1!0"},   {"<RNd>1", 0.0, "!1!0"},        {"<FI12>1", 0.7, "!1!2"},
  };
  for (const Caso& c : casos) {
    lesson::PieceTable p = licao({QString(c.marcador) + "$12$2"});
    Roteiro s{c.r};
    roda(p, s);
    EXPECT_EQ(item(p, 1), QString(c.palavra) + "$12$2") << c.marcador << " r=" << c.r;
    EXPECT_EQ(guardado(p, 1), QString(c.marcador) + "$12$2") << c.marcador;
    EXPECT_EQ(op(1).PecaNum1, 2) << c.marcador;
    if (QString(c.marcador).startsWith("<FI")) {
      EXPECT_EQ(s.sorteios, 0);
    }
  }
}

TEST_F(Motor, ARestartDrawsAgainFromTheKeptTextAndReseedsOncePerStart) {
  lesson::PieceTable p = licao({"<RND>1$12$2", "<RND>2$32$2", "casa$50$2"});
  Roteiro s{r(47), r(85)};
  roda(p, s);
  EXPECT_EQ(item(p, 1), "!4!7$12$2");
  EXPECT_EQ(item(p, 2), "!8!5$32$2");
  EXPECT_EQ(s.reseeds, 1);
  EXPECT_EQ(item(p, 3), "casa$50$2");
  EXPECT_TRUE(guardado(p, 3).isEmpty());

  s.mais(r(23));
  s.mais(r(61));
  roda(p, s);
  EXPECT_EQ(item(p, 1), "!2!3$12$2");
  EXPECT_EQ(item(p, 2), "!6!1$32$2");
  EXPECT_EQ(guardado(p, 1), "<RND>1$12$2");
  EXPECT_EQ(s.reseeds, 2);
}

// 47 + 85 = 132 is one digit longer than both operands: across, the result
// starts one cell to the left; down it keeps its start.
TEST_F(Motor, SumWithACarryAcrossStartsOneCellEarlier) {
  for (const auto& [direcao, inicio] : {std::pair{2, 31}, std::pair{1, 32}}) {
    lesson::PieceTable p =
        licao({"<RND>1$12$2", "<OP+>1$15$2", "<RND>1$22$2", QString("<RES>1$32$%1").arg(direcao)});
    Roteiro s{r(47), r(85)};
    roda(p, s);
    EXPECT_EQ(item(p, 1), "!4!7$12$2");
    EXPECT_EQ(item(p, 2), "!+$15$2");
    EXPECT_EQ(item(p, 3), "!8!5$22$2");
    EXPECT_EQ(item(p, 4), QString("132$%1$%2").arg(inicio).arg(direcao));
    EXPECT_EQ(op(1).Num1, 47);
    EXPECT_EQ(op(1).Num2, 85);
    EXPECT_EQ(op(1).Operador, "+");
    EXPECT_EQ(op(1).Resultado, 132);
    EXPECT_EQ(op(1).PecaResultado, 5);
  }
}

// 35 - 47 shows 47 over 35; the table keeps the operands as drawn, so the
// units part of operand 1 is 5.
TEST_F(Motor, SubtractionShowsTheLargerNumberFirst) {
  lesson::PieceTable p =
      licao({"<RND>1$12$2", "<OP->1$15$2", "<RND>1$22$2", "<RES>1$32$2", "<D1U>1$52$2", "<D2D>1$56$2"});
  Roteiro s{r(35), r(47)};
  roda(p, s);
  EXPECT_EQ(item(p, 1), "!4!7$12$2");
  EXPECT_EQ(item(p, 3), "!3!5$22$2");
  EXPECT_EQ(item(p, 4), "12$32$2");
  EXPECT_EQ(op(1).Num1, 35);
  EXPECT_EQ(op(1).D1[Unidade].valor, 5);
  EXPECT_EQ(item(p, 5), "!5$52$2");
  EXPECT_EQ(item(p, 6), "!4!0$56$2");
}

TEST_F(Motor, MultiplicationShowsAnXAndAnIndexGrowsTheTable) {
  lesson::PieceTable p = licao({"<RN1>5$2$2", "<OPER*>5$4$2", "<FI6>5$6$2", "<RES>5$8$2"});
  Roteiro s{r(7, 9, 1)};
  roda(p, s);
  ASSERT_EQ(m.Operacoes.size(), 6u);
  EXPECT_EQ(item(p, 2), "!X$4$2");
  EXPECT_EQ(op(5).Operador, "*");
  EXPECT_EQ(item(p, 4), "42$7$2");  // two digits from one: the carry shift
}

struct Divisao {
  const char* nome;
  QStringList itens;
  std::vector<double> sorteios;
  const char* dividendo;
  const char* divisor;
  const char* resultado;
};

class DivisaoExata : public Motor, public ::testing::WithParamInterface<Divisao> {};

TEST_P(DivisaoExata, GivesAWholeQuotient) {
  const Divisao& d = GetParam();
  lesson::PieceTable p = licao(d.itens);
  Roteiro s;
  for (double v : d.sorteios) s.mais(v);
  roda(p, s);
  EXPECT_EQ(MotorMarcadores::palavra(item(p, 1)), d.dividendo);
  EXPECT_EQ(MotorMarcadores::palavra(item(p, 3)), d.divisor);
  EXPECT_EQ(MotorMarcadores::palavra(item(p, 4)), d.resultado);
}

const QStringList kDivisaoFixa = {"<FI84>1$2$2", "<OP/>1$5$2", "<FI7>1$7$2", "<RES>1$9$2"};

INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoExata,
    ::testing::Values(
        Divisao{"exact", kDivisaoFixa, {}, "!8!4", "!7", "12"},
        // 85 / 7 from "RND" is drawn again: quotient 11 gives 77.
        Divisao{"redrawn",
                {"<RND>1$2$2", "<OP/>1$5$2", "<FI7>1$7$2", "<RES>1$9$2"},
                {r(85), r(11, 11, 10)},
                "!7!7",
                "!7",
                "11"},
        // No quotient of 10 to 20 times 12 stays below 100: after 100 draws the
        // divisor is drawn again (4) and the search goes on.
        Divisao{"divisor 12",
                {"<RND>1$2$2", "<OP/>1$5$2", "<FI12>1$7$2", "<RES>1$9$2"},
                [] {
                  std::vector<double> v{r(85)};
                  v.insert(v.end(), 100, 0.0);
                  v.push_back(0.3);  // 12 x 0.3 + 1 = 4
                  v.push_back(0.0);  // quotient 10
                  return v;
                }(),
                "!4!0",
                "!4",
                "10"},
        // 7 / 84: the words change places and 84 / 7 is written.
        Divisao{"swapped", {"<FI7>1$2$2", "<OP/>1$5$2", "<FI84>1$7$2", "<RES>1$9$2"}, {}, "!8!4", "!7", "12"},
        // A divisor drawn 0 is drawn again from its marker.
        Divisao{"zero divisor",
                {"<RND>1$2$2", "<OP/>1$5$2", "<RN0>1$7$2", "<RES>1$9$2"},
                {r(40), 0.0, r(5, 10, 0)},
                "!4!0",
                "!5",
                "8"},
        // A fixed 0 leaves the result unwritten.
        Divisao{"fixed zero",
                {"<FI40>1$2$2", "<OP/>1$5$2", "<FI0>1$7$2", "<RES>1$9$2"},
                {},
                "!4!0",
                "!0",
                "<RES>1"}),
    [](const ::testing::TestParamInfo<Divisao>& i) {
      return QString(i.param.nome).replace(' ', '_').toStdString();
    });

TEST_F(Motor, ExactDivisionEndsWhateverTheSourceGives) {
  for (double preso : {0.0, 0.5, 0.999999}) {
    lesson::PieceTable p = licao({"<RND>1$2$2", "<OP/>1$5$2", "<FI97>1$7$2", "<RES>1$9$2"});
    Roteiro s({r(98)}, preso);
    roda(p, s);
    const int dividendo = MotorMarcadores::palavra(item(p, 1)).remove('!').toInt();
    const int divisor = MotorMarcadores::palavra(item(p, 3)).remove('!').toInt();
    const int quociente = MotorMarcadores::palavra(item(p, 4)).toInt();
    EXPECT_GT(divisor, 0) << preso;
    EXPECT_EQ(dividendo, quociente * divisor) << preso;
    EXPECT_GT(dividendo, 10) << preso;
    EXPECT_LT(dividendo, 100) << preso;
    EXPECT_LT(s.sorteios, 20000) << preso;
  }
}

// An operand drawn 0 is an operand all the same: 0 + 7 is computed.
TEST_F(Motor, AnOperandDrawnZeroStaysTheFirstOperand) {
  lesson::PieceTable p = licao({"<RN0>1$2$2", "<OP+>1$4$2", "<FI7>1$6$2", "<RES>1$8$2"});
  Roteiro s{0.0};
  roda(p, s);
  EXPECT_EQ(op(1).Num1, 0);
  EXPECT_EQ(op(1).PecaNum1, 2);
  EXPECT_EQ(op(1).Num2, 7);
  EXPECT_EQ(op(1).PecaNum2, 4);
  EXPECT_EQ(item(p, 4), "7$8$2");
}

TEST_F(Motor, PlacePartsAndPartialResults) {
  struct Caso {
    const char* operador;
    int a, b;
    const char *reu, *red;
  };
  for (const Caso& c :
       {Caso{"+", 47, 35, "12", "70"}, Caso{"-", 47, 35, "2", "10"}, Caso{"-", 43, 27, "-4", "20"}}) {
    lesson::PieceTable p =
        licao({"<RND>1$2$2", QString("<OP%1>1$12$2").arg(c.operador), "<RND>1$14$2", "<D1U>1$21$2",
               "<D2U>1$24$2", "<REU>1$27$2", "<D1D>1$41$2", "<D2D>1$44$2", "<RED>1$47$2"});
    Roteiro s{r(c.a), r(c.b)};
    roda(p, s);
    EXPECT_EQ(item(p, 4), QString("!%1$21$2").arg(c.a % 10));
    EXPECT_EQ(item(p, 6), QString("%1$27$2").arg(c.reu)) << c.operador << c.a << c.b;
    EXPECT_EQ(item(p, 9), QString("%1$47$2").arg(c.red)) << c.operador << c.a << c.b;
    EXPECT_EQ(guardado(p, 6), "<REU>1$27$2");
  }
  // Longer operands: each place part is the operand cut down to its place.
  lesson::PieceTable p =
      licao({"<RNC>1$2$2", "<OP+>1$12$2", "<FI5>1$14$2", "<D1U>1$21$2", "<D1D>1$31$2", "<D1C>1$41$2"});
  Roteiro s{r(347, 900, 100)};
  roda(p, s);
  EXPECT_EQ(item(p, 4), "!4!7$21$2");
  EXPECT_EQ(item(p, 5), "!3!4!0$31$2");
  EXPECT_EQ(item(p, 6), "!3!0!0$41$2");
}

TEST_F(Motor, AnOperatorWithoutIndexStopsTheEngineWithTheAuthorsMessage) {
  lesson::PieceTable p = licao({"<RND>1$2$2", "<OP+>$5$2", "<RND>1$9$2"});
  Roteiro s{r(47)};
  roda(p, s);
  EXPECT_EQ(erros, QStringList{"O Marcador OP+ não contém índice|Erro na Montagem da Aula"});
  EXPECT_EQ(item(p, 1), "!4!7$2$2");
  EXPECT_EQ(item(p, 2), "<OP+>$5$2");
  EXPECT_EQ(item(p, 3), "<RND>1$9$2");
}

TEST_F(Motor, MarkersItCannotUseAreLeftAsWritten) {
  const QStringList itens = {"<XYZ>1$3$2",  "sem marcador$9$2", "<RNQ>1$20$2",
                             "<FI>1$30$2",  "<RND>99999$40$2",  "<OP%>1$50$2",
                             "<RC7>1$60$2", "<RES>3$70$2",      "<rnd>1$80$2"};
  lesson::PieceTable p = licao(itens);
  Roteiro s;
  roda(p, s);
  for (int k = 1; k <= itens.size(); ++k) EXPECT_EQ(item(p, k), itens[k - 1]) << k;
  EXPECT_TRUE(guardado(p, 1).isEmpty());
  EXPECT_TRUE(guardado(p, 3).isEmpty());
  EXPECT_TRUE(erros.isEmpty());
}

TEST_F(Motor, CopiesOfOperandsAndResults) {
  lesson::PieceTable p = licao({"<RC1>1$1$2", "<RND>1$2$2", "<OP+>1$12$2", "<RND>1$14$2", "<RES>1$30$1",
                                "<RC1>1$40$2", "<RR>1$50$2", "<RC2>1$60$1"});
  Roteiro s{r(47), r(85)};
  roda(p, s);
  EXPECT_EQ(item(p, 1), "<RC1>1$1$2");  // before its source: nothing to copy yet
  EXPECT_EQ(item(p, 6), "!4!7$40$2");
  EXPECT_EQ(item(p, 7), "132$50$2");
  EXPECT_EQ(item(p, 8), "!8!5$60$1");
}

TEST_F(Motor, ClockTenseAndComparisonMarkers) {
  struct Caso {
    QTime agora;
    const char* relogio;
  };
  for (const Caso& c :
       {Caso{QTime(9, 5), "!9!:!0!5"}, Caso{QTime(0, 0), "!0!:!0!0"}, Caso{QTime(10, 35), "!1!0!:!3!5"}}) {
    agora = QDateTime(QDate(2024, 5, 6), c.agora);
    lesson::PieceTable p = licao({"<HOR>$3$2"});
    Roteiro s;
    roda(p, s);
    EXPECT_EQ(item(p, 1), QString(c.relogio) + "$3$2");
    EXPECT_EQ(hora, agora);
  }
  // Kept hour 10: the tense by the lesson's hour, one cell before its start.
  agora = QDateTime(QDate(2024, 5, 6), QTime(10, 35));
  lesson::PieceTable p = licao({"<HOR>$1$2", "<V12;vou;fui;irei>$15$2", "<V10;vou;fui;irei>$25$2",
                                "<V8;vou;fui;irei>$35$2", "<CHOR12>$45$2", "<CHOR8>$55$2", "<CHOR10>$65$2"});
  Roteiro s;
  roda(p, s);
  EXPECT_EQ(item(p, 2), "vou$14$2");
  EXPECT_EQ(item(p, 3), "fui$24$2");
  EXPECT_EQ(item(p, 4), "irei$34$2");
  EXPECT_EQ(item(p, 5), "Passado$45$2");
  EXPECT_EQ(item(p, 6), "Futuro$55$2");
  EXPECT_EQ(item(p, 7), "Presente$65$2");

  // A tense before the clock item compares with the time kept before it; with
  // none kept yet the hour is 0.
  hora = QDateTime();
  agora = QDateTime(QDate(2024, 5, 6), QTime(15, 0));
  lesson::PieceTable antes = licao({"<V12;vou;fui;irei>$15$2", "<HOR>$1$2", "<V12;vou;fui;irei>$25$2"});
  roda(antes, s);
  EXPECT_EQ(item(antes, 1), "vou$14$2");
  EXPECT_EQ(item(antes, 3), "irei$24$2");
}

// The operation rule: operand 1 from "<RND>" at 11 and the operator at 17
// close up around the digits; a second start leaves them where the first put
// them, and a new lesson text is moved again.
TEST_F(Motor, OperationPositionsCloseUpOncePerLesson) {
  const QStringList itens = {"<RND>1$11$2", "<OP+>1$17$2", "<RND>1$26$2",
                             "!=$29$2",     "<RES>1$31$2", "<REU>1$60$2"};
  lesson::PieceTable p = licao(itens);
  Roteiro s{r(47), r(35)};
  roda(p, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 2)), 13);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 3)), 17);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 4)), 20);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 5)), 22);
  EXPECT_EQ(MotorMarcadores::inicio(guardado(p, 2)), 13);
  EXPECT_TRUE(m.PosicoesAcertadas);

  roda(p, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 2)), 13);
  EXPECT_EQ(MotorMarcadores::inicio(item(p, 3)), 17);

  lesson::PieceTable nova = licao(itens);
  roda(nova, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(nova, 2)), 13);
  EXPECT_EQ(MotorMarcadores::inicio(item(nova, 3)), 17);

  // A long operator name moves operand 2 two cells further; an operator 8 cells on moves nothing.
  lesson::PieceTable longo =
      licao({"<RND>1$11$2", "<OPER+>1$17$2", "<RND>1$26$2", "!=$29$2", "<RES>1$31$2", "<REU>1$60$2"});
  roda(longo, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(longo, 3)), 15);
  EXPECT_EQ(item(longo, 2), "!+$13$2");
  lesson::PieceTable longe =
      licao({"<RND>1$11$2", "<OP+>1$19$2", "<RND>1$26$2", "!=$29$2", "<RES>1$31$2", "<REU>1$60$2"});
  roda(longe, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(longe, 2)), 19);
  EXPECT_EQ(MotorMarcadores::inicio(item(longe, 3)), 26);

  // Without a partial-result marker no position phase runs.
  lesson::PieceTable sem = licao({"<RND>1$11$2", "<OP+>1$17$2", "<RND>1$26$2", "!=$29$2", "<RES>1$31$2"});
  roda(sem, s);
  EXPECT_EQ(MotorMarcadores::inicio(item(sem, 2)), 17);
}

TEST_F(Motor, APlacePartSevenCellsBeforeTheNextItemPullsItCloser) {
  for (const auto& [proximo, esperado, depois] : {std::tuple{38, 34, 36}, std::tuple{37, 37, 40}}) {
    lesson::PieceTable p = licao({"<RND>1$2$2", "<OP+>1$22$2", "<RND>1$42$2", "<D1D>1$31$2",
                                  QString("!+$%1$2").arg(proximo), "!=$40$2"});
    Roteiro s{r(47), r(35)};
    roda(p, s);
    EXPECT_EQ(MotorMarcadores::inicio(item(p, 5)), esperado) << proximo;
    EXPECT_EQ(MotorMarcadores::inicio(item(p, 6)), depois) << proximo;
  }
}

// A three-digit result across, not of the last operation, steps one cell back
// at every start (beyond the carry shift); down it does not move.
TEST_F(Motor, AWideResultStepsBack) {
  for (const auto& [direcao, inicio] : {std::pair{2, 30}, std::pair{1, 32}}) {
    lesson::PieceTable p =
        licao({"<RND>1$2$2", "<OP+>1$12$2", "<RND>1$22$2", QString("<RES>1$32$%1").arg(direcao),
               "<RND>2$50$2", "<OP+>2$60$2", "<RND>2$70$2", "<RES>2$80$2", "<REU>2$90$2"});
    Roteiro s{r(47), r(85), r(11), r(12)};
    roda(p, s);
    EXPECT_EQ(MotorMarcadores::inicio(item(p, 4)), inicio) << direcao;
    EXPECT_EQ(MotorMarcadores::inicio(item(p, 8)), 80);
  }
}

}  // namespace
}  // namespace tavelo::player::grade
