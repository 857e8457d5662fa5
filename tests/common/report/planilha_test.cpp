// The shared sheet under both runners' forms: one with a mark under each
// group's name, totals only where answers were counted and a blank row after
// each; the other with a total under every group and a blank row before the
// grand total. Runs before any group count in the grand total alone.
#include <gtest/gtest.h>

#include "common/report/planilha.h"

namespace tavelo::report {
namespace {

// Joins each row's four cells with "|" so a whole sheet compares as one list, with an empty cell
// showing as two bars side by side.
QStringList linhas(const Planilha& p) {
  QStringList r;
  for (const LinhaPlanilha& l : p.linhas) r << l[0] + "|" + l[1] + "|" + l[2] + "|" + l[3];
  return r;
}

// Atenção's runs add up to 3 rights and 1 wrong, Artes has a run with no answers, and Nada has no
// runs at all.
const QList<Grupo> kGrupos{
    {"Atenção", {{"02/05/2024", "Ache a bola", {2, 1}}, {"01/05/2024", "Ache o peixe", {1, 0}}}},
    {"Artes", {{"01/05/2024", "A casa", {0, 0}}}},
    {"Nada", {}},
};

// This form puts "=====" under each group name and " " in the first cell of totals and blank rows.
// Artes (0|0) and Nada get no total, and the grand total is 2+1=3 rights and 1+0=1 wrong.
TEST(Planilha, MarkedGroupsWithTotalsOnlyWhereAnswersWereCounted) {
  const FormaPlanilha forma{"=====",
                            " ",
                            "**** TOTAL ****",
                            "**** TOTAL GERAL ****",
                            QuandoTotal::ComRespostas,
                            QuandoTotal::ComRespostas,
                            LinhasEmBranco::AposCadaTotal};
  const Planilha p = montaPlanilha(kGrupos, forma);
  EXPECT_EQ(linhas(p), (QStringList{"Atenção|||", "=====|||", "02/05/2024|Ache a bola|2|1",
                                    "01/05/2024|Ache o peixe|1|0", " |**** TOTAL ****|3|1", " |||",
                                    "Artes|||", "=====|||", "01/05/2024|A casa|0|0", "Nada|||", "=====|||",
                                    " |**** TOTAL GERAL ****|3|1", " |||"}));
  ASSERT_EQ(p.totais.size(), 3) << "every group is a column of the chart, with runs or not";
  EXPECT_EQ(p.totais[0].right, 3);
  // Nada still has an entry, with nothing counted.
  EXPECT_EQ(p.totais[2].right + p.totais[2].wrong, 0);
  // Name, mark and run make 3 rows: with 0|0 there is neither a group total nor a grand total.
  EXPECT_TRUE(montaPlanilha({{"Artes", {{"d", "A casa", {0, 0}}}}}, forma).linhas.size() == 3)
      << "no answer counted: no grand total";
}

// The default form totals every group, even at 0|0, leaves the first cell empty and puts no mark
// under the name.
TEST(Planilha, EveryGroupTotalledAndABlankRowBeforeTheGrandTotal) {
  FormaPlanilha forma;
  forma.rotuloTotal = "*** TOTAL ***";
  forma.rotuloTotalGeral = "*** TOTAL GERAL***";
  const Planilha p = montaPlanilha({kGrupos[1]}, forma);
  EXPECT_EQ(linhas(p), (QStringList{"Artes|||", "01/05/2024|A casa|0|0", "|*** TOTAL ***|0|0", "|||",
                                    "|*** TOTAL GERAL***|0|0"}));
  // With Nunca, both the blank row and the grand total go.
  forma.totalGeral = QuandoTotal::Nunca;
  EXPECT_EQ(linhas(montaPlanilha({kGrupos[1]}, forma)),
            (QStringList{"Artes|||", "01/05/2024|A casa|0|0", "|*** TOTAL ***|0|0"}));
  // No groups gives no rows at all, not even a grand total.
  EXPECT_EQ(linhas(montaPlanilha({}, forma)), QStringList{});
}

// A group with a null name lists its run with no name, mark or total. Its 1|1 still enters the
// grand total: 1+0=1 rights and 1+2=3 wrongs, "TG|1|3".
TEST(Planilha, RunsBeforeAnyGroupCountOnlyInTheGrandTotal) {
  const FormaPlanilha forma{"=====",
                            " ",
                            "T",
                            "TG",
                            QuandoTotal::ComRespostas,
                            QuandoTotal::ComRespostas,
                            LinhasEmBranco::AposCadaTotal};
  const Planilha p =
      montaPlanilha({{QString(), {{"d", "Solta", {1, 1}}}}, {"Artes", {{"d", "A casa", {0, 2}}}}}, forma);
  EXPECT_EQ(linhas(p), (QStringList{"d|Solta|1|1", "Artes|||", "=====|||", "d|A casa|0|2", " |T|0|2", " |||",
                                    " |TG|1|3", " |||"}));
  // Only the named group gets an entry in totais.
  ASSERT_EQ(p.totais.size(), 1);
  EXPECT_EQ(p.totais[0].wrong, 2);
}

TEST(Planilha, CaptionsAndWidths) {
  EXPECT_EQ(titulosPlanilha(), (LinhaPlanilha{"Data", "Nome do Roteiro", "Acertos", "Erros"}));
  // The grid test passes these through pixels() as the designed column widths.
  EXPECT_EQ(largurasPlanilha(), (std::array<int, 4>{1700, 3250, 800, 740}));
}

}  // namespace
}  // namespace tavelo::report
