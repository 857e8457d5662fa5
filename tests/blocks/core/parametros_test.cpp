// The command line, the help box, the default configuration file, the tip
// geometry and the allowed-scripts rule: texts and numbers without windows.
#include <gtest/gtest.h>

#include "blocks/core/command_line.h"
#include "blocks/core/dicas.h"
#include "blocks/core/selecao.h"

namespace tavelo::blocks {
namespace {

// The first line has five switches and yields six items: the five as typed, in their own case,
// then a CFG item that leLinha adds itself because no /CFG: was given. Its value is the disc
// folder argument followed by ruvo_cnf.txt.
TEST(LinhaDeComando, FlagsAndItems) {
  LinhaDeComando l = leLinha("/nivel:f3 /CD /ESC: /CLASSE:12 /NOMECLASSE:Turma A", "/media/cd/");
  EXPECT_TRUE(l.semCD);
  EXPECT_FALSE(l.temCfg);
  EXPECT_FALSE(l.ajuda);
  ASSERT_EQ(l.itens.size(), 6);
  EXPECT_EQ(l.itens[0].key, "nivel");
  EXPECT_EQ(l.itens[0].value, "f3");
  EXPECT_EQ(l.itens[4].value, "Turma A") << "a value keeps its inner blanks";
  EXPECT_EQ(l.itens[5].key, "CFG") << "without /CFG: the disc's file is tried";
  EXPECT_EQ(l.itens[5].value, "/media/cd/ruvo_cnf.txt");

  // A lowercase /cfg: still sets temCfg, and its path keeps the case it was typed in. These three
  // switches yield only two items, the first being that path.
  l = leLinha("/? /cfg:/home/ana/tavelo/RUVO_CNF.TXT /CDROM:", "");
  EXPECT_TRUE(l.ajuda);
  EXPECT_TRUE(l.temCfg);
  EXPECT_TRUE(l.semCD) << "/CDROM: holds /CD";
  ASSERT_EQ(l.itens.size(), 2);
  EXPECT_EQ(l.itens[0].value, "/home/ana/tavelo/RUVO_CNF.TXT");
  // With an empty disc folder, the default CFG value is the bare file name.
  EXPECT_EQ(leLinha("", "").itens.front().value, "ruvo_cnf.txt") << "no disc: the current folder";
}

// The level letter is accepted in either case. An unknown number such as F5, or an empty text,
// gives nullopt rather than a name.
TEST(LinhaDeComando, LevelNames) {
  EXPECT_EQ(nomeNivel("F1").value_or("-"), "Fundamental I");
  EXPECT_EQ(nomeNivel("f3").value_or("-"), "Fundamental III");
  EXPECT_EQ(nomeNivel("i2").value_or("-"), "Infantil II");
  EXPECT_FALSE(nomeNivel("F5").has_value());
  EXPECT_FALSE(nomeNivel("").has_value());
}

// value_or(-1) separates the two empty outcomes. Text with no leading number, or empty text,
// parses to 0, while a number too large for the type gives nullopt. Leading digits are read and
// any trailing letters are dropped. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4.
TEST(LinhaDeComando, WholeNumbersRoundHalvesToEven) {
  EXPECT_EQ(numeroLong("12").value_or(-1), 12);
  EXPECT_EQ(numeroLong("12abc").value_or(-1), 12);
  EXPECT_EQ(numeroLong("2.5").value_or(-1), 2);
  EXPECT_EQ(numeroLong("3.5").value_or(-1), 4);
  EXPECT_EQ(numeroLong("abc").value_or(-1), 0);
  EXPECT_EQ(numeroLong("").value_or(-1), 0);
  EXPECT_EQ(numeroLong("-7").value_or(-1), -7);
  EXPECT_FALSE(numeroLong("99999999999").has_value());
}

// The help text is split on CR LF into exactly six lines and compared character for character,
// including the trailing blank of the first line.
TEST(LinhaDeComando, HelpTextLineByLine) {
  const QStringList l = textoAjuda().split("\r\n");
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[0], "/NIVEL:<Identificação do nível do programa> Ex. F1..F4, I1,I2, ");
  EXPECT_EQ(l[1], "  Corresponde ao diretório que está em <windir>\\Tavelo2001\\DBZududo");
  EXPECT_EQ(l[2], "/ESCOLA: ou /ESC: quando o sistema é multiusuário");
  EXPECT_EQ(l[3], "/NOMECLASSE:<Nome da classe que está cadastrada no sistema \"TAVELO  \">");
  EXPECT_EQ(l[4],
            "  Utilizado para selecionar somente os alunos desta classe para o registro do desempenho "
            "(sistema multiusuário)");
  EXPECT_EQ(l[5],
            "/CD: Passe este parâmetro quando o sistema trabalhar em rede, para ele não acessar o CD-ROM");
  EXPECT_EQ(textoInsiraCD(), "Insira o CD-ROM \"TAVELO\"\r\nPara você ter acesso ao aplicativo");
}

// With all three flags false, every path is built from the system folder and the last argument
// plays no part. With all three true, the cfg and ruvo_mm paths come from the disc folder and
// RUVO_CAD takes the last argument.
TEST(ConfiguracaoPadrao, ByteForByte) {
  EXPECT_EQ(textoConfiguracaoPadrao("C:\\WINDOWS", "D:\\", false, false, false, "ignorado"),
            "[ruvo]\r\nRUVO=c:\\RUVO\r\nRUVO_CFG=C:\\WINDOWS\\TAVELO2001\\cfg\r\n"
            "RUVO_EXE=C:\\WINDOWS\\TAVELO2001\\exe\r\nRUVO_MM=C:\\WINDOWS\\TAVELO2001\\ruvo_mm\r\n"
            "RUVO_MDB=C:\\WINDOWS\\TAVELO2001\r\nRUVO_CAD=C:\\WINDOWS\r\nRUVO_ALUNOS=C:\\WINDOWS\r\n"
            "DirWin=C:\\WINDOWS\r\nDIRTAVELO=C:\\WINDOWS\\TAVELO2001\r\n"
            "DBZUDUDO=C:\\WINDOWS\\TAVELO2001\\DBZUDUDO");
  const QStringList l =
      textoConfiguracaoPadrao("/home/ana/sis", "/media/cd/", true, true, true, "/srv/cadastros")
          .split("\r\n");
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l[2], "RUVO_CFG=/media/cd/cfg");
  EXPECT_EQ(l[4], "RUVO_MM=/media/cd/ruvo_mm");
  EXPECT_EQ(l[6], "RUVO_CAD=/srv/cadastros") << "with /CFG: the key held by the configuration";
  // The default file sits under the system folder, inside TAVELO2001.
  EXPECT_EQ(arquivoConfiguracaoPadrao("C:\\WINDOWS"), "C:\\WINDOWS\\TAVELO2001\\ruvo_cnf.txt");
}

// The first four fields are the arguments of alturaDica and esperada is the height it must return.
struct Altura {
  int tamanho, quebras, alturaTexto, extra, esperada;
};

class AlturaDicaTest : public ::testing::TestWithParam<Altura> {};

TEST_P(AlturaDicaTest, LinesOfAboutTwentyFiveCharacters) {
  const Altura& a = GetParam();
  EXPECT_EQ(alturaDica(a.tamanho, a.quebras, a.alturaTexto, a.extra), a.esperada);
}

// The rows without breaks give 225 times tamanho/25+1: 10 gives 1.4 lines, which is 315, and 0
// gives a single line, 225. In the no-break row, extra=100 leaves the result at 675. In the
// one-break rows it adds exactly 100, which is 763 against 663.
INSTANTIATE_TEST_SUITE_P(Tips, AlturaDicaTest,
                         ::testing::Values(Altura{50, 0, 225, 100, 675},  // 50 / 25 + 1 = 3 lines
                                           Altura{10, 0, 225, 0, 315},    // 1.4 lines
                                           Altura{0, 0, 225, 0, 225},
                                           Altura{50, 1, 450, 100, 763},  // (450 - 229) * 3 + 100
                                           Altura{50, 1, 450, 0, 663}));

// The tip's x is the button's left minus the tip width plus 55 on the right half, and the button's
// right plus 55 on the left half. On the left that is 300+1275+55=1630. Its y is the button's
// bottom (2275) when placed below, or the button's top minus 600 when placed above. The last
// argument is added to y: 5000-600-105=4295.
TEST(PosicaoDica, QuadrantsAndTheMiddleLine) {
  const QSize janela(8000, 8000), dica(3000, 600);
  // Right half, upper: left of it, below it.
  EXPECT_EQ(posicaoDica(QRect(6000, 1000, 1275, 1275), dica, janela, 0), QPoint(6000 - 3000 + 55, 2275));
  // Right half, lower: left of it, above it.
  EXPECT_EQ(posicaoDica(QRect(6000, 5000, 1275, 1275), dica, janela, 0), QPoint(3055, 4400));
  // Left half, lower and upper: right of it.
  EXPECT_EQ(posicaoDica(QRect(300, 5000, 1275, 1275), dica, janela, -105), QPoint(1630, 4295));
  // With no offset, the upper-left tip starts right at the button's bottom.
  EXPECT_EQ(posicaoDica(QRect(300, 1000, 1275, 1275), dica, janela, 0), QPoint(1630, 2275));
  // A button at exactly half the height: upper on the right, lower on the left.
  EXPECT_EQ(posicaoDica(QRect(6000, 4000, 1275, 1275), dica, janela, 0).y(), 5275);
  // At y=4000, exactly half of 8000, the right-half button counts as upper (tip below, at 5275).
  // The left-half button counts as lower (tip above, at 3400).
  EXPECT_EQ(posicaoDica(QRect(300, 4000, 1275, 1275), dica, janela, 0).y(), 3400);
}

// Three clamps are shown here. The third argument plus 170 would be 3070, so the result is capped
// at the last argument, 3000. Starting from 700, the upward move goes below 672, so it stops at
// the fourth argument. A position already in view leaves muda false.
TEST(Rolagem, FocusedMonthComesIntoView) {
  Rolagem r = corrigeRolagem(2525, 375, 672, 672, 3000);  // bottom 2900: 170 more
  EXPECT_TRUE(r.muda);
  EXPECT_EQ(r.valor, 672 + 170);
  EXPECT_EQ(corrigeRolagem(2525, 375, 2900, 672, 3000).valor, 3000) << "up to the maximum";
  r = corrigeRolagem(-100, 375, 1000, 672, 3000);
  EXPECT_EQ(r.valor, 1000 - 130);
  EXPECT_EQ(corrigeRolagem(-100, 375, 700, 672, 3000).valor, 672);
  EXPECT_FALSE(corrigeRolagem(1000, 375, 672, 672, 3000).muda);
}

// A non-empty list allows a script only when one whole CR LF line equals its number; a last line
// without CR LF still counts.
TEST(Selecao, WholeLinesAllowAScript) {
  EXPECT_TRUE(roteiroAutorizado("", 12));
  EXPECT_TRUE(roteiroAutorizado("5\r\n12\r\n", 12));
  EXPECT_TRUE(roteiroAutorizado("12", 12));
  EXPECT_FALSE(roteiroAutorizado("112\r\n", 12)) << "not a text search";
  EXPECT_FALSE(roteiroAutorizado("5\r\n7\r\n", 12));
  // A list holding only an empty line is not treated as empty, and it does not match 0.
  EXPECT_FALSE(roteiroAutorizado("\r\n", 0));
  // An empty data folder falls back to TAVELO2001 under the system folder.
  EXPECT_EQ(arquivoSelecaoGravacao("", "C:\\WINDOWS"), "C:\\WINDOWS\\TAVELO2001\\RotSelec.cfg");
  EXPECT_EQ(arquivoSelecaoGravacao("D:\\T", "C:\\WINDOWS"), "D:\\T\\RotSelec.cfg");
}

}  // namespace
}  // namespace tavelo::blocks
