// The manager's reader of a lesson sent back to be stored: what it takes,
// where it differs from the lesson programs' reader, and every limit that
// rejects a text whole.
#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "manager/core/estrutura_aula.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// A lesson of 3 by 4 pieces, 2 modes and 2 options, as a lesson program holds it.
Aula exemplo() {
  Aula a;
  a.CodAula = 105;
  a.Pecas.redim(3, 4);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      lesson::SubPeca& p = a.Pecas(i, j);
      p.Texto = QStringLiteral("t%1%2").arg(i).arg(j);
      p.CodFigura = i * 10 + j;
      p.Figura = QStringLiteral("C:\\Fig\\f%1.gif").arg(i);
      p.Valor = qint16(j);
    }
  a.Pecas(2, 3).Nova = true;
  a.Modos.redim(2);
  a.Modos(1) = {1, 2, true, false, true, QStringLiteral("7")};
  a.Modos(2) = {3, 4, false, true, false, QStringLiteral("0")};
  a.Opcoes.redim(3);
  a.Opcoes(1).Comando = true;  // a command slot: not written
  a.Opcoes(2) = {QStringLiteral("texto"),
                 {},
                 QStringLiteral("op.gif"),
                 12,
                 QStringLiteral("Aula x"),
                 102,
                 QStringLiteral("2-CMD B"),
                 902,
                 false};
  a.Opcoes(3) = {QStringLiteral("outro"), {}, {}, 0, {}, 0, QStringLiteral("3-CMD C"), 903, false};
  return a;
}

TEST(LeEstruturaAula, TakesTheWritersText) {
  const Aula a = exemplo();
  const QString texto = a.Monta_TextoAula();
  EXPECT_EQ(CodigoDoTexto(texto), 105);
  EstruturaAula lida;
  const LeituraEstrutura r = LeEstruturaAula(texto, lida);
  ASSERT_TRUE(r.aceita) << r.motivo.toStdString();
  EXPECT_EQ(lida.Pecas, a.Pecas);  // field 14 included: Nova of (2, 3)
  EXPECT_TRUE(lida.Pecas(2, 3).Nova);
  EXPECT_EQ(lida.Modos, a.Modos);
  ASSERT_EQ(lida.Opcoes.ubound(), 3);
  // Fields 2, 4 and 10 of an option are read from the record.
  EXPECT_EQ(lida.Opcoes(2).CodComando, 902);
  EXPECT_EQ(lida.Opcoes(2).NomeComando, QStringLiteral("2-CMD B"));
  EXPECT_FALSE(lida.Opcoes(2).Comando);
  EXPECT_EQ(lida.Opcoes(2).Texto, QStringLiteral("texto"));
  EXPECT_EQ(lida.Opcoes(2).CodFigura, 12);
  EXPECT_EQ(lida.Opcoes(2).CodAulaOpcao, 102);
  EXPECT_EQ(lida.Opcoes(2).Figura, QStringLiteral("op.gif"));
  // The command slot is not in the text: an empty slot, named by no record.
  EXPECT_EQ(lida.Opcoes(1), lesson::OpcaoAula{});
  EXPECT_EQ(lida.OpcaoNomeada, (std::vector<bool>{false, true, true}));

  // The lesson programs' reader keeps none of these.
  Aula leitor;
  QString copia = texto;
  ASSERT_TRUE(leitor.Le_TextoAula(copia).accepted);
  EXPECT_FALSE(leitor.Pecas(2, 3).Nova);
  EXPECT_EQ(leitor.Opcoes(2).CodComando, 0);
}

TEST(LeEstruturaAula, CodeBehindCodAula) {
  EXPECT_EQ(CodigoDoTexto(QStringLiteral("7<CODAULA>(1,1) 7<SPÇ>1<SPÇ>1<SPÇ>")), 7);
  EXPECT_EQ(CodigoDoTexto(QStringLiteral("(1,1)abc<SPÇ>")), 0);
  EXPECT_EQ(CodigoDoTexto(QString()), 0);
}

struct Limit {
  const char* name;
  QString texto;
  bool aceita;
};

QString piece(const QString& campos) {
  QString t = campos;
  t.replace(QLatin1Char('|'), QStringLiteral("<SPÇ>"));
  return t + QStringLiteral("<PÇ>");
}
const QString kPeca11 = piece("5|1|1|0|0|0|0||x|||||0");
const QString kModo1 = QStringLiteral("<VAA>(1) 5\t1\t1\t1\t0\t0\t0\t0<MD>");
const QString kSemOpcoes = QStringLiteral("<VOA>(0)");

class Limits : public ::testing::TestWithParam<Limit> {};

TEST_P(Limits, RejectWholeOrTake) {
  EstruturaAula lida;
  const LeituraEstrutura r = LeEstruturaAula(GetParam().texto, lida);
  EXPECT_EQ(r.aceita, GetParam().aceita) << r.motivo.toStdString();
  EXPECT_EQ(r.motivo.isEmpty(), GetParam().aceita);
  if (!r.aceita) {
    EXPECT_FALSE(lida.Pecas.isDimensioned());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Text, Limits,
    ::testing::Values(
        Limit{"Smallest", "(1,1) " + kPeca11 + kModo1 + kSemOpcoes, true},
        // An option count of 0 is one slot.
        Limit{"OptionCountZero", "(1,1) " + kPeca11 + kModo1 + "<VOA>(0)5\t0\t1\t\t0\t0\tT\t\t\t0<OP>", true},
        Limit{"NoBounds", kPeca11 + kModo1 + kSemOpcoes, false},
        Limit{"BoundsNotNumbers", "(a,1) " + kPeca11 + kModo1 + kSemOpcoes, false},
        Limit{"BoundsHalf", "(1.5,1) " + kPeca11 + kModo1 + kSemOpcoes, false},
        // The lesson programs' reader makes 0 by 0 into 21 by 10.
        Limit{"BoundsZero", "(0,0) " + kModo1 + kSemOpcoes, false},
        Limit{"BoundsNegative", "(-1,1) " + kPeca11 + kModo1 + kSemOpcoes, false},
        Limit{"TooManyCells", "(300,300) " + kPeca11 + kModo1 + kSemOpcoes, false},
        Limit{"CellsAtTheLimit", "(256,256) " + kPeca11 + kModo1 + kSemOpcoes, true},
        // Its reader skips a record outside the bounds; this one rejects.
        Limit{"PieceOutsideBounds", "(1,1) " + piece("5|1|2|0|0|0|0||x|||||0") + kModo1 + kSemOpcoes, false},
        Limit{"PieceIndexNotNumber", "(1,1) " + piece("5|a|1|0|0|0|0||x|||||0") + kModo1 + kSemOpcoes, false},
        // The manager's own texts: 13 fields, or the script code in field 14.
        Limit{"PieceThirteenFields", "(1,1)" + piece("5|1|1|0|0|0|0||x||||") + kModo1 + kSemOpcoes, false},
        Limit{"ScriptCodeInFieldFourteen", "(1,1)" + piece("5|1|1|0|0|0|0||x|||||40") + kModo1 + kSemOpcoes,
              false},
        Limit{"NovaTrueWord", "(1,1) " + piece("5|1|1|0|0|0|0||x|||||True") + kModo1 + kSemOpcoes, true},
        Limit{"ModeCountZero", "(1,1) " + kPeca11 + "<VAA>(0) " + kSemOpcoes, false},
        Limit{"ModeCountMissing", "(1,1) " + kPeca11 + "<VAA>" + kSemOpcoes, false},
        // Its reader puts a mode above the count into the last slot.
        Limit{"ModeAboveCount", "(1,1) " + kPeca11 + "<VAA>(1) 5\t2\t1\t1\t0\t0\t0\t0<MD>" + kSemOpcoes,
              false},
        Limit{"OptionNineFields", "(1,1) " + kPeca11 + kModo1 + "<VOA>(1)5\t0\t1\t\t0\t0\tT\t\t<OP>", false},
        Limit{"OptionFlagNotTruth", "(1,1) " + kPeca11 + kModo1 + "<VOA>(1)5\t0\t1\t\t0\t0\tT\t\t\tx<OP>",
              false},
        Limit{"OptionOutsideSlots", "(1,1) " + kPeca11 + kModo1 + "<VOA>(1)5\t0\t2\t\t0\t0\tT\t\t\t0<OP>",
              false},
        // The manager stores no commands: a text carrying them is not taken.
        Limit{"CommandsCarried", "(1,1) " + kPeca11 + kModo1 + "<VOA>(1)<VCM>5\tSair\t9<CM>", false},
        Limit{"Empty", QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::manager::test
