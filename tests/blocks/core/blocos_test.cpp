// Block files: the disciplines, a block's scripts and lessons, the month
// grouping of a level's file names, the tips and the lookups by code.
#include <gtest/gtest.h>

#include "blocks/core/blocos.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

// One case for NomeDisciplina: the code as typed and the full name expected, where an empty name
// means the code names no discipline.
struct Disciplina {
  const char* codigo;
  const char* nome;
};

class NomeDisciplinaTest : public ::testing::TestWithParam<Disciplina> {};

TEST_P(NomeDisciplinaTest, LettersAndNumbersNameTheSameDiscipline) {
  EXPECT_EQ(NomeDisciplina(QString::fromUtf8(GetParam().codigo)), QString::fromUtf8(GetParam().nome));
}

// Letter codes match without regard to case ("ma"), and number codes ignore leading zeros ("09"
// and "0010"). The codes 0, 11, -1, a single letter, an unknown pair and the empty code all give
// an empty name.
INSTANTIATE_TEST_SUITE_P(Codes, NomeDisciplinaTest,
                         ::testing::Values(Disciplina{"AV", "Avaliação"}, Disciplina{"ma", "Matemática"},
                                           Disciplina{"PO", "Português"}, Disciplina{"1", "Avaliação"},
                                           Disciplina{"09", "Matemática"}, Disciplina{"0010", "Português"},
                                           Disciplina{"3", "Desenvolvimento Sensório Motor"},
                                           Disciplina{"11", ""}, Disciplina{"0", ""}, Disciplina{"XX", ""},
                                           Disciplina{"", ""}, Disciplina{"M", ""}, Disciplina{"-1", ""}));

// The parsed list keeps slot 0 as an empty entry, so script N sits at index N. Each script's
// lessons also start at index 1. That is why two scripts give three entries here.
TEST(Bloco, ScriptsLessonsAndTheirFields) {
  const QString texto = test::textoBloco(
      {Roteiro{"Somas",
               "4001",
               {Licao{"Primeira", test::linhaAula(2610), "Ruvo", "jogo.htm;O jogo"},
                Licao{"Segunda", "2611<SPÇ>x", "Calc"}},
               "bola",
               "  Somar até dez  "},
       Roteiro{"CALC", "4002", {Licao{"Guardada", "(1,1)77<SPÇ>", "Calculadora"}}, "sol", "não lida"}});
  const QList<RegRoteiro> r = parseRoteiros(texto);
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0].nome, "");
  EXPECT_EQ(r[1].codigo, 4001);
  EXPECT_EQ(r[1].nome, "Somas");
  EXPECT_EQ(r[1].figura, "bola");
  // The description is trimmed, and the tip joins the name and the trimmed description with " - ".
  EXPECT_EQ(r[1].descricao, "Somar até dez");
  EXPECT_EQ(r[1].dica, "Somas - Somar até dez");
  EXPECT_TRUE(r[1].botao);
  ASSERT_EQ(r[1].aulas.size(), 3);
  EXPECT_EQ(r[1].aulas[1].nome, "Primeira");
  EXPECT_EQ(r[1].aulas[1].linha, test::linhaAula(2610));
  EXPECT_EQ(r[1].aulas[1].programa, "Ruvo");
  EXPECT_EQ(r[1].aulas[1].jogo, "jogo.htm;O jogo");
  // The lesson code is read from the line: the digits after the first ")" and before "<SPÇ>".
  EXPECT_EQ(r[1].aulas[1].codigo, "2610");
  EXPECT_EQ(r[1].aulas[2].programa, "Calc");
  EXPECT_EQ(r[1].aulas[2].jogo, "");
  EXPECT_EQ(r[1].aulas[2].codigo, "0") << "no \")\" before the first field";
  // A "CALC" store gets no button and its header's other keys are not read.
  EXPECT_FALSE(r[2].botao);
  EXPECT_EQ(r[2].codigo, 4002);
  EXPECT_EQ(r[2].figura, "");
  EXPECT_EQ(r[2].dica, "");
  EXPECT_EQ(r[2].aulas[1].codigo, "77");
}

// codigoAula trims the text between ")" and "<SPÇ>", so "(3,2) 15" gives "15". Empty or
// non-numeric text gives "0".
TEST(Bloco, LessonCodes) {
  EXPECT_EQ(codigoAula("(1,1)2610<SPÇ>1<SPÇ>"), "2610");
  EXPECT_EQ(codigoAula("2610<CODAULA>(1,1)2610<SPÇ>1"), "2610");
  EXPECT_EQ(codigoAula("(3,2) 15<SPÇ>"), "15");
  EXPECT_EQ(codigoAula(""), "0");
  EXPECT_EQ(codigoAula("(1,1)abc<SPÇ>"), "0");
  EXPECT_EQ(codigoAula("(1,1)99"), "99") << "a line without <SPÇ> is read whole";
}

// The Tipo value has no tab after it, so it takes the rest of the text cut at the next line break:
// "Calc", not "Calc\r\nmais texto".
TEST(Bloco, KindWithoutTabTakesTheRestCutAtTheLine) {
  const QString texto = QStringLiteral(
      "[ROT<1>]\r\nNomeRot =A\r\nCODROT:5\r\n[<1>1]\r\nNome =x\r\n"
      "Linha =abc\r\n\tTipo = Calc\r\nmais texto");
  const QList<RegRoteiro> r = parseRoteiros(texto);
  ASSERT_EQ(r.size(), 2);
  ASSERT_EQ(r[1].aulas.size(), 2);
  EXPECT_EQ(r[1].aulas[1].programa, "Calc");
  EXPECT_EQ(r[1].aulas[1].linha, "abc");
}

// The Linha value runs across line breaks until the "\r\n\tTipo" that starts the kind. The Jogo
// value stops at "#", so "g#" reads "g".
TEST(Bloco, LineSpanningSeveralLinesEndsBeforeItsKind) {
  const QString texto =
      QStringLiteral("[ROT<1>]\r\nNomeRot =A\r\n[<1>1]\r\nLinha =um\r\ndois\r\n\tTipo = Ruvo\tJogo = g#\r\n");
  const QList<RegRoteiro> r = parseRoteiros(texto);
  EXPECT_EQ(r[1].aulas[1].linha, "um\r\ndois");
  EXPECT_EQ(r[1].aulas[1].jogo, "g");
}

TEST(Bloco, MissingKeysAndOddHeadersGiveEmptyFields) {
  // A name " CALC" is an ordinary script; a code that is no number reads 0 and
  // the rest of the block is still read.
  const QString texto = QStringLiteral(
      "[ROT<1>]\r\nNomeRot = CALC\r\nCODROT:abc\r\n[<1>1]\r\nNome =só nome\r\n"
      "[ROT<2>]\r\nCODROT:\r\n[<2>1]\r\n\r\n[ROT<3>]\r\nNomeRot =C\r\nCODROT:99999999999\r\n");
  const QList<RegRoteiro> r = parseRoteiros(texto);
  ASSERT_EQ(r.size(), 4);
  EXPECT_TRUE(r[1].botao);
  EXPECT_EQ(r[1].nome, " CALC");
  EXPECT_EQ(r[1].codigo, 0);
  EXPECT_EQ(r[1].aulas[1].linha, "");
  EXPECT_EQ(r[1].aulas[1].codigo, "0");
  EXPECT_EQ(r[2].codigo, 0);
  EXPECT_EQ(r[2].nome, "");
  // 99999999999 does not fit a 32-bit integer, so the code reads 0 instead of a wrapped value.
  EXPECT_EQ(r[3].codigo, 0) << "a code beyond a Long";
  // One entry means only the unused slot 0: the header has no lesson sections.
  EXPECT_EQ(r[3].aulas.size(), 1) << "no lesson table rows";
}

TEST(Bloco, TwentyScriptsAreAllReadAndMarkersOutOfOrderLeaveGaps) {
  QList<Roteiro> rs;
  for (int i = 1; i <= 20; ++i)
    rs << Roteiro{QString("R%1").arg(i), QString::number(i), {Licao{"a", "(1,1)1<SPÇ>"}}};
  // The list is sized by the count of "[ROT<" markers plus slot 0, so 20 scripts give 21 entries.
  const QList<RegRoteiro> r = parseRoteiros(test::textoBloco(rs));
  ASSERT_EQ(r.size(), 21);
  EXPECT_EQ(r[20].nome, "R20");
  EXPECT_EQ(r[17].aulas.size(), 2);
  // "[ROT<" counted twice but only section 2 present: section 1 stays empty.
  const QList<RegRoteiro> g = parseRoteiros(QStringLiteral("[ROT<2>]\r\nNomeRot =B\r\n[ROT<x"));
  // Two "[ROT<" markers give three slots, even though the second marker is cut off and has no
  // number.
  ASSERT_EQ(g.size(), 3);
  EXPECT_EQ(g[1].nome, "");
  EXPECT_TRUE(g[1].aulas.isEmpty());
  EXPECT_EQ(g[2].nome, "B");
}

TEST(Bloco, TextBetweenAndKeyValues) {
  // textoEntre returns only the first match. A start with no end after it gives empty.
  EXPECT_EQ(textoEntre("a<TM>Março</TM>b<TM>x</TM>", "<TM>", "</TM>"), "Março");
  EXPECT_EQ(textoEntre("<TM>sem fim", "<TM>", "</TM>"), "");
  EXPECT_EQ(textoEntre("nada", "<TM>", "</TM>"), "");
  // valorChave keeps the leading space and stops at the line break. A key at the end of the text
  // takes everything after it.
  EXPECT_EQ(valorChave("X\r\nFIG: bola\r\n", "FIG:"), " bola");
  EXPECT_EQ(valorChave("FIG:ultima", "FIG:"), "ultima");
}

// Both scripts have a lesson 2610, and the match comes from the last script. The result is the
// lesson's line followed by "<TIPO>" and its kind.
TEST(Bloco, LookupByCodeInTheLastScript) {
  const QList<RegRoteiro> r = parseRoteiros(test::textoBloco(
      {Roteiro{"Somas", "1", {Licao{"x", "(1,1)2610<SPÇ>a", "Ruvo"}}},
       Roteiro{"CALC",
               "2",
               {Licao{"c", "(1,1)77<SPÇ>b", "Calculadora"}, Licao{"d", "(1,1)2610<SPÇ>c", "Calc"}}}}));
  EXPECT_EQ(BuscaAulaCodigo(r, "2610"), "(1,1)2610<SPÇ>c<TIPO>Calc");
  // A code followed by extra text ("77EXTRA") still finds lesson 77.
  EXPECT_EQ(BuscaAulaCodigo(r, "77EXTRA"), "(1,1)77<SPÇ>b<TIPO>Calculadora");
  EXPECT_EQ(BuscaAulaCodigo(r, "999"), "");
  EXPECT_EQ(BuscaAulaCodigo({}, "2610"), "") << "no block open";
  EXPECT_EQ(BuscaAulaCodigo(parseRoteiros("[ROT<1>]\r\nNomeRot =x\r\n"), "0"), "")
      << "a script without lessons";
}

// Names whose first two characters are not digits are dropped ("leiame.kbx", "3x01…"), and the
// rest are sorted. mes is a running group number, not the month: 03 gives 1, 04 gives 2 and 12
// gives 3.
TEST(Indice, NamesOrderedAndGroupedByMonth) {
  const QList<NomeBloco> g = agrupaPorMes(
      {"0401MAF1.kbx", "0301POF1.KBX", "leiame.kbx", "0301MAF1.kbx", "1201CIF1.kbx", "3x01MAF1.kbx"});
  ASSERT_EQ(g.size(), 4);
  EXPECT_EQ(g[0].nome, "0301MAF1.kbx");
  EXPECT_EQ(g[0].mes, 1);
  EXPECT_EQ(g[1].nome, "0301POF1.KBX");
  EXPECT_EQ(g[1].mes, 1);
  EXPECT_EQ(g[2].mes, 2);
  EXPECT_EQ(g[3].nome, "1201CIF1.kbx");
  EXPECT_EQ(g[3].mes, 3);
  EXPECT_EQ(mesDoArquivo("0301MAF1.kbx"), 3);
  EXPECT_EQ(mesDoArquivo("x301MAF1.kbx"), 0);
  // The two letters before the level are returned upper-cased, and the level is compared without
  // case ("i2" matches "I2"). Another level gives empty.
  EXPECT_EQ(disciplinaDoArquivo("0301maf1.kbx", "F1"), "MA");
  EXPECT_EQ(disciplinaDoArquivo("0301MAF2.kbx", "F1"), "");
  EXPECT_EQ(disciplinaDoArquivo("0301 09I2.kbx", "i2"), "09");
}

// DicaBloco finds the discipline without regard to case but shows the name as passed. procuraBloco
// compares exactly and returns the entry's position in the list, here 2, or -1.
TEST(Indice, TipsAndBlockLookup) {
  const QList<RegBloco> b{
      {1, "Matemática", "a", "Contar"}, {1, "Português", "b", ""}, {2, "Matemática", "c", "Somar"}};
  EXPECT_EQ(DicaBloco(b, "MATEMÁTICA", 2), "MATEMÁTICA - Somar");
  EXPECT_EQ(DicaBloco(b, "Português", 1), "Português - ") << "an empty objective keeps the separator";
  EXPECT_EQ(DicaBloco(b, "Ciências", 1), "");
  EXPECT_EQ(procuraBloco(b, "Matemática", 2), 2);
  EXPECT_EQ(procuraBloco(b, "matemática", 2), -1) << "the block opening compares exactly";
  EXPECT_EQ(procuraBloco(b, "", 1), -1);
}

}  // namespace
}  // namespace tavelo::blocks
