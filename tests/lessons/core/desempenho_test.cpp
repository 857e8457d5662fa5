// The performance numbers without widgets: the date boxes, the period's runs
// sent to the manager (the range ending at the last day's first moment), the
// sheet built from a reply of three disciplines, today's gauges and their
// percentages.
#include <gtest/gtest.h>

#include "lessons/core/desempenho.h"
#include "tests/lessons/cadastro_teste.h"

namespace tavelo::lessons {
namespace {

TEST(SiltraDesempenho, DateBoxes) {
  struct Caso {
    const char* texto;
    DataDigitada::Estado estado;
    QDate data;
  };
  const Caso casos[] = {
      {"__/__/__", DataDigitada::Incompleta, {}},
      {"12/0_/24", DataDigitada::Incompleta, {}},
      {"31/02/24", DataDigitada::Invalida, {}},
      {"00/01/24", DataDigitada::Invalida, {}},
      {"29/02/24", DataDigitada::Valida, QDate(2024, 2, 29)},
      {"01/12/99", DataDigitada::Valida, QDate(1999, 12, 1)},
  };
  for (const Caso& c : casos) {
    const DataDigitada d = leDataDigitada(c.texto);
    EXPECT_EQ(d.estado, c.estado) << c.texto;
    EXPECT_EQ(d.data, c.data) << c.texto;
  }
  EXPECT_EQ(textoDataDigitada(QDate(2024, 3, 5)), "05/03/24");
}

struct Log : testing::Test {
  teste::BancoCadastro b;
  void insere(int cod, int aluno, int classe, const QString& data, const QString& resp) {
    b.sql({QStringLiteral(
               "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
               "VALUES (%1, %2, %3, '%4', %5, 7, '%6')")
               .arg(cod)
               .arg(aluno)
               .arg(classe)
               .arg(data)
               .arg(9000 + cod)
               .arg(resp)});
  }
};

TEST_F(Log, ThePeriodsRunsGoToTheManagerNewestFirst) {
  insere(1, 10, 1, "2024-05-01 00:00:00", "1,A;:");  // the first moment of the first day
  insere(2, 10, 1, "2024-05-03 00:00:00", "1,E;:");  // the first moment of the last day
  insere(3, 10, 1, "2024-05-03 09:30:00", "1,A;:");  // later on the last day: outside
  insere(4, 10, 2, "2024-05-02 10:00:00", "1,A;:");  // another class
  insere(5, 11, 1, "2024-05-02 10:00:00", "1,A;:");  // another pupil
  insere(6, 10, 1, "2024-05-02 10:00:00", "");       // no answers
  insere(7, 10, 1, "2024-04-30 23:59:59", "1,A;:");  // the day before
  EXPECT_EQ(linhasPeriodo(b.bd, QDate(2024, 5, 1), QDate(2024, 5, 3), 10, 1).valor(),
            "03/05/2024 00:00:00\t9002\t7\t1,E;:\t10\t1\r\n"
            "01/05/2024 00:00:00\t9001\t7\t1,A;:\t10\t1\r\n");
  // Class 0: every class of the pupil.
  EXPECT_EQ(linhasPeriodo(b.bd, QDate(2024, 5, 1), QDate(2024, 5, 3), 10, 0).valor().count("\r\n"), 3);
  EXPECT_EQ(linhasPeriodo(b.bd, QDate(2024, 6, 1), QDate(2024, 6, 3), 10, 1).valor(), QString());
}

TEST(SiltraDesempenho, TheSheetOfThreeDisciplinesOneWithoutMarks) {
  const QString resposta =
      "Atenção#\r\n"
      "02/05/2024 10:00:00\tAche a bola\t1,A;2,A;3,E;:\r\n"
      "01/05/2024 09:00:00\tAche o peixe\t1,A;:\r\n"
      "Artes#\r\n"
      "01/05/2024 08:00:00\tDesenhe a casa\t:\r\n"
      "Matemática com um nome bem comprido#\r\n"
      "30/04/2024 08:00:00\tConte\t1,E;2,E;:\r\n";
  const Planilha p = montaPlanilha(resposta);
  using L = std::array<QString, 4>;
  const QList<L> esperado{
      {"Atenção", "", "", ""},
      {"=====", "", "", ""},
      {"02/05/2024 10:00:00", "Ache a bola", "2", "1"},
      {"01/05/2024 09:00:00", "Ache o peixe", "1", "0"},
      {" ", "**** TOTAL ****", "3", "1"},
      {" ", "", "", ""},
      {"Artes", "", "", ""},
      {"=====", "", "", ""},
      {"01/05/2024 08:00:00", "Desenhe a casa", "0", "0"},
      {"Matemática com um nome bem comprido", "", "", ""},
      {"=====", "", "", ""},
      {"30/04/2024 08:00:00", "Conte", "0", "2"},
      {" ", "**** TOTAL ****", "0", "2"},
      {" ", "", "", ""},
      {" ", "**** TOTAL GERAL ****", "3", "3"},
      {" ", "", "", ""},
  };
  EXPECT_EQ(p.linhas, esperado);
  EXPECT_EQ(p.disciplinas, QStringList({"Atenção", "Artes", "Matemática com um nome bem comprido"}));
  ASSERT_EQ(p.porDisciplina.size(), 3);
  EXPECT_EQ(p.porDisciplina[1].right, 0);
  EXPECT_EQ(p.porDisciplina[1].wrong, 0);
  EXPECT_EQ(p.porDisciplina[2].wrong, 2) << "the discipline after one without marks keeps its column";
  EXPECT_EQ(rotuloGrafico(p.disciplinas[2]), "Matemática com um nom");
}

// A period cut into requests that each fit one message: whole rows, in order,
// each request under the limit while a row fits, nothing lost or repeated.
TEST(SiltraDesempenho, APeriodIsCutBetweenRowsIntoRequestsThatFit) {
  QStringList linhas;
  for (int i = 0; i < 40; ++i)
    linhas << QString("01/05/2024 %1:00:00\t9001\t7\tAtenção<disc>Ache<rot>1,A;1,E;:\t10\t1")
                  .arg(i % 24, 2, 10, QLatin1Char('0'));
  const QString todas = linhas.join("\r\n") + "\r\n";
  struct Caso {
    qsizetype limite;
    int pedidos;
  };
  // A row's bytes with its CR LF: one a character in the transport's code page, as in Latin-1.
  const qsizetype linha = linhas[0].toLatin1().size() + 2;
  for (const Caso c : {Caso{100000, 1}, Caso{4 + 10 * linha, 4}, Caso{4 + 10 * linha - 1, 5}, Caso{10, 40}}) {
    SCOPED_TRACE(c.limite);
    const QStringList p = pedidosPeriodo("12", todas, c.limite);
    EXPECT_EQ(p.size(), c.pedidos);
    QString juntas;
    for (const QString& pedido : p) {
      ASSERT_TRUE(pedido.startsWith("12\r\n"));
      if (c.limite > linha + 4) {
        EXPECT_LE(pedido.toLatin1().size(), c.limite);
      }
      juntas += pedido.mid(4);
    }
    EXPECT_EQ(juntas, todas);
  }
  EXPECT_TRUE(pedidosPeriodo("0", QString(), 100).isEmpty());
}

// The replies to one period's requests make the sheet one reply would have made.
TEST(SiltraDesempenho, RepliesOfOnePeriodMakeOneSheet) {
  const QString inteira =
      "Artes#\r\n01/05/2024 08:00:00\tDesenhe\t1,A;:\r\n02/05/2024 08:00:00\tPinte\t1,E;:\r\n"
      "atenção#\r\n01/05/2024 09:00:00\tAche\t1,A;1,A;:\r\n"
      "Matemática#\r\n01/05/2024 10:00:00\tConte\t1,E;:\r\n";
  const QStringList partes{
      "Artes#\r\n01/05/2024 08:00:00\tDesenhe\t1,A;:\r\n"
      "Matemática#\r\n01/05/2024 10:00:00\tConte\t1,E;:\r\n",
      "Artes#\r\n02/05/2024 08:00:00\tPinte\t1,E;:\r\n"
      "atenção#\r\n01/05/2024 09:00:00\tAche\t1,A;1,A;:\r\n"};
  const Planilha uma = montaPlanilha(inteira);
  const Planilha varias = montaPlanilha(partes);
  EXPECT_EQ(varias.linhas, uma.linhas);
  EXPECT_EQ(varias.disciplinas, uma.disciplinas);
  ASSERT_EQ(varias.porDisciplina.size(), 3);
  EXPECT_EQ(varias.porDisciplina[0].right, 1);
  EXPECT_EQ(varias.porDisciplina[0].wrong, 1);
}

TEST(SiltraDesempenho, OnlyTheAnswerRecordsCount) {
  // The block runner's rows name a discipline and a script before "<rot>":
  // their capitals are no answers.
  const Planilha p = montaPlanilha("Artes#\r\n01/05/2024 08:00:00\tABE\tARTES<disc>AEEA<rot>1,A;:\r\n");
  ASSERT_EQ(p.linhas.size(), 7u);
  EXPECT_EQ(p.linhas[2][2], "1");
  EXPECT_EQ(p.linhas[2][3], "0");
}

TEST(SiltraDesempenho, AReplyWithoutRunsOrMarksHasNoTotals) {
  EXPECT_TRUE(montaPlanilha(QString()).linhas.isEmpty());
  const Planilha p = montaPlanilha("Atenção#\r\n");
  ASSERT_EQ(p.linhas.size(), 2u) << "a discipline asked for alone comes without runs";
  EXPECT_EQ(p.porDisciplina.size(), 1);
}

TEST(SiltraDesempenho, PercentagesRoundHalvesToEvenAndGaugesClamp) {
  EXPECT_EQ(percentual(3, 4), 75);
  EXPECT_EQ(percentual(1, 4), 25);
  EXPECT_EQ(percentual(1, 8), 12) << "12.5 goes to the even 12";
  EXPECT_EQ(percentual(7, 8), 88);
  EXPECT_EQ(percentual(0, 0), 0);
  EXPECT_EQ(percentual(5, 5), 100);
  EXPECT_EQ(limitaGauge(-3), 0);
  EXPECT_EQ(limitaGauge(140), 100);
  EXPECT_EQ(limitaGauge(40), 40);
}

TEST_F(Log, TodaysGaugesCountTheNewestRunAndTheWholeDay) {
  const QDate hoje(2024, 5, 2);
  insere(1, 10, 1, "2024-05-02 08:00:00", "1,A;1,E;:");
  insere(2, 10, 1, "2024-05-02 11:00:00", "1,A;1,A;1,A;1,E;:");
  insere(3, 10, 2, "2024-05-02 12:00:00", "1,E;:");  // another class
  insere(4, 10, 1, "2024-05-01 12:00:00", "1,E;:");  // yesterday
  const auto d = desempenhoDoDia(b.bd, 10, 1, hoje).valor();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ultimo.right, 3);
  EXPECT_EQ(d->ultimo.wrong, 1);
  EXPECT_EQ(d->hoje.right, 4);
  EXPECT_EQ(d->hoje.wrong, 2);
  EXPECT_FALSE(desempenhoDoDia(b.bd, 11, 1, hoje).valor()) << "a day without runs";
}

}  // namespace
}  // namespace tavelo::lessons
