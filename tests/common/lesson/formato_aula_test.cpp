// The lesson text cut into its sections and fields, as every reader of it cuts.
#include <gtest/gtest.h>

#include "common/lesson/formato_aula.h"

namespace tavelo::lesson {
namespace {

struct CutCase {
  const char* name;
  QString texto;
  std::optional<QString> codigo;
  QString limites;
  bool fechados;
  QString pecas;
  QString contagemModos;
  QString modos;
  QString contagemOpcoes;
  QString opcoes;
  bool temComandos;
  QString comandos;
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, SectionsAtTheTags) {
  const CutCase& c = GetParam();
  const SecoesAula s = Corta_TextoAula(c.texto);
  EXPECT_EQ(s.codigo, c.codigo);
  EXPECT_EQ(s.limites, c.limites);
  EXPECT_EQ(s.limitesFechados, c.fechados);
  EXPECT_EQ(s.pecas, c.pecas);
  EXPECT_EQ(s.contagemModos, c.contagemModos);
  EXPECT_EQ(s.modos, c.modos);
  EXPECT_EQ(s.contagemOpcoes, c.contagemOpcoes);
  EXPECT_EQ(s.opcoes, c.opcoes);
  EXPECT_EQ(s.temComandos, c.temComandos);
  EXPECT_EQ(s.comandos, c.comandos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cut,
    ::testing::Values(
        CutCase{"Whole", "9<CODAULA>(2,3) a<PÇ>b<PÇ><VAA>(1) m<MD><VOA>(2)o<OP><VCM>c<CM>", QString("9"),
                "2,3", true, " a<PÇ>b<PÇ>", "1", " m<MD>", "2", "o<OP>", true, "c<CM>"},
        // "<VETPECA>" ends the pieces; the modes are still found after it.
        CutCase{"VetPeca", "(1,1)p<PÇ><VETPECA>q<PÇ><VAA>(1)m<VOA>(1)", std::nullopt, "1,1", true, "p<PÇ>",
                "1", "m", "1", "", false, ""},
        // A head without ")": the count runs to the end of the section.
        CutCase{"Unclosed", "(3<VAA>(2<VOA>", std::nullopt, "3<VAA>(2<VOA>", false, "", "2", "", "", "",
                false, ""},
        CutCase{"NoOpen", "3,4) p<VAA>", std::nullopt, "", false, " p", "", "", "", "", false, ""},
        CutCase{"Empty", "", std::nullopt, "", false, "", "", "", "", "", false, ""},
        // A "<VCM>" before "<VAA>" is no command list.
        CutCase{"CommandsBeforeModes", "(1,1)<VCM>x<VAA>(1)", std::nullopt, "1,1", true, "<VCM>x", "1", "",
                "", "", false, ""},
        // Only the first "<CODAULA>" ends the code.
        CutCase{"TwoCodes", "1<CODAULA>2<CODAULA>(1,1)", QString("1"), "1,1", true, "", "", "", "", "", false,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fields, RecordsBoundsAndTheFirstPiece) {
  EXPECT_EQ(Registros(" a<MD> \t<MD>b<MD>", Marca::Modo), (QStringList{" a", "b"}));
  const LimitesPecas l = Corta_Limites("2,3,4");
  EXPECT_EQ(l.linhas, "2");
  EXPECT_EQ(l.colunas, "3,4");
  EXPECT_TRUE(l.temVirgula);
  EXPECT_FALSE(Corta_Limites("2").temVirgula);
  EXPECT_EQ(Campos_Registro("a\tb\t"), (QStringList{"a", "b", ""}));
  EXPECT_EQ(Campo(Campos_Peca("a<SPÇ>b"), 2), "b");
  EXPECT_EQ(Campo(Campos_Peca("a<SPÇ>b"), 3), "");
  EXPECT_EQ(Campo(Campos_Peca("a"), 0), "");

  const QString texto =
      "7<CODAULA>(2,1) 7<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>doc.htm<PÇ>"
      "8<SPÇ>2<SPÇ>1<PÇ><VAA>(0)";
  EXPECT_EQ(Campo_Primeira_Peca(texto, campo_peca::CodAula), " 7");
  EXPECT_EQ(Campo_Primeira_Peca(texto, campo_peca::Texto), "doc.htm");
  // A first piece shorter than the field asked for gives nothing, not the next piece's fields.
  EXPECT_EQ(Campo_Primeira_Peca(texto, campo_peca::Figura), "");
  EXPECT_EQ(Campo_Primeira_Peca("(0,0) <VAA>(0)", campo_peca::Texto), "");
}

// The heads a writer puts down are the ones the cutter reads back: negative
// and wide numbers included, and a text written with the tags and heads of
// this module is cut where a reader expects it.
TEST(Heads, WrittenAsTheCutterReadsThem) {
  struct Caso {
    qint64 linhas, colunas;
    const char* limites;
  };
  for (const Caso& c : {Caso{0, 0, "(0,0)"}, Caso{3, 4, "(3,4)"}, Caso{-1, 12, "(-1,12)"},
                        Caso{2147483647, -2147483648LL, "(2147483647,-2147483648)"}}) {
    EXPECT_EQ(Cabeca_Limites(c.linhas, c.colunas), c.limites);
    const SecoesAula s = Corta_TextoAula(Cabeca_Limites(c.linhas, c.colunas));
    ASSERT_TRUE(s.limitesFechados) << c.limites;
    const LimitesPecas l = Corta_Limites(s.limites);
    EXPECT_EQ(l.linhas, QString::number(c.linhas));
    EXPECT_EQ(l.colunas, QString::number(c.colunas));
  }
  EXPECT_EQ(Cabeca_Contagem(0), "(0)");
  EXPECT_EQ(Cabeca_Contagem(-7), "(-7)");
  EXPECT_EQ(Separador_Campos(), "\t");

  const QString texto = "9" + Marca_Texto(Marca::CodAula) + Cabeca_Limites(1, 1) + "a" +
                        Marca_Texto(Marca::Peca) + Marca_Texto(Marca::Modos) + Cabeca_Contagem(1) + "m" +
                        Separador_Campos() + "n" + Marca_Texto(Marca::Modo) + Marca_Texto(Marca::Opcoes) +
                        Cabeca_Contagem(2) + "o" + Marca_Texto(Marca::Opcao) + Marca_Texto(Marca::Comandos) +
                        "c" + Marca_Texto(Marca::Comando);
  EXPECT_EQ(texto, "9<CODAULA>(1,1)a<PÇ><VAA>(1)m\tn<MD><VOA>(2)o<OP><VCM>c<CM>");
  const SecoesAula s = Corta_TextoAula(texto);
  EXPECT_EQ(s.codigo, QString("9"));
  EXPECT_EQ(s.limites, "1,1");
  EXPECT_EQ(s.contagemModos, "1");
  EXPECT_EQ(Campos_Registro(Registros(s.modos, Marca::Modo).value(0)), (QStringList{"m", "n"}));
  EXPECT_EQ(s.contagemOpcoes, "2");
  EXPECT_EQ(Registros(s.opcoes, Marca::Opcao), QStringList{"o"});
  EXPECT_EQ(Registros(s.comandos, Marca::Comando), QStringList{"c"});
}

// The revision a lesson is given out with stands between "<VETPECA>" and
// "<VAA>": the pieces end before it, and only the form the manager writes
// reads as a revision.
TEST(Revisao, CutBetweenItsTagsAndReadOnlyInItsOwnForm) {
  const SecoesAula s = Corta_TextoAula("(1,1)p<PÇ><VETPECA>REV=-7;ED=42;REABRE=3<VAA>(1)m<MD><VOA>(0)");
  EXPECT_EQ(s.pecas, "p<PÇ>");
  EXPECT_EQ(s.revisao, "REV=-7;ED=42;REABRE=3");
  EXPECT_EQ(s.contagemModos, "1");
  EXPECT_EQ(Le_Revisao(s.revisao), (RevisaoTexto{-7, 42, 3}));
  EXPECT_TRUE(Corta_TextoAula("(1,1)p<PÇ><VAA>(1)<VETPECA>x<VOA>(0)").revisao.isEmpty())
      << "a <VETPECA> after the modes' tag is no revision";

  const RevisaoTexto r{123456789012345LL, 9, 0};
  EXPECT_EQ(Monta_Revisao(r), "REV=123456789012345;ED=9");
  EXPECT_EQ(Le_Revisao(Monta_Revisao(r)), r);
  for (const char* outra : {"", "x", "REV=1", "ED=1", "REV=a;ED=1", "REV=1;ED=2;OUTRA=3", "9<SPÇ>1<PÇ>"})
    EXPECT_FALSE(Le_Revisao(QString::fromUtf8(outra))) << outra;
}

}  // namespace
}  // namespace tavelo::lesson
