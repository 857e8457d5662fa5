// The command line, the numbers read from texts, the grid and the sound's device types.
#include <gtest/gtest.h>

#include "lessons/core/command_line.h"
#include "lessons/core/grade.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"
#include "lessons/core/partida.h"
#include "lessons/core/som.h"

namespace tavelo::lessons {
namespace {

// One case: a command line and the expected pupil, class, course and filter of the run state,
// whether a configuration path was given, that path, and the `el` flag.
struct CasoParametros {
  const char* linha;
  qint32 aluno, classe;
  const char* curso;
  const char* filtro;
  bool temCfg;
  const char* cfg;
  bool el;
};

class SiltraParametros : public testing::TestWithParam<CasoParametros> {};

// The state starts with course "antes", so a case that expects "antes" shows that its line left
// the course as it was.
TEST_P(SiltraParametros, ApplyToTheRunState) {
  const CasoParametros& c = GetParam();
  EstadoSiltra e;
  e.curso = QStringLiteral("antes");
  const ParametrosSiltra p = LeParametros(QString::fromUtf8(c.linha), e);
  EXPECT_EQ(e.aluno, c.aluno);
  EXPECT_EQ(e.classe, c.classe);
  EXPECT_EQ(e.curso, QString::fromUtf8(c.curso));
  EXPECT_EQ(e.filtro, QString::fromUtf8(c.filtro));
  EXPECT_EQ(p.temCfg, c.temCfg);
  EXPECT_EQ(p.cfg, QString::fromUtf8(c.cfg));
  EXPECT_EQ(p.el, c.el);
}

// These cases show that shortened switches (/al, /cla, /CL) are accepted, that "/CURSO:" with no
// value empties the course, that /EL empties the filter and sets `el`, that unknown switches and
// an overflowing pupil leave 0, that 2.5 and 3.5 round to the even 2 and 4, and that a
// configuration path with spaces is kept up to the next switch.
INSTANTIATE_TEST_SUITE_P(
    Siltra, SiltraParametros,
    testing::Values(CasoParametros{"/cfg:c:\\tavelo /ALU:12 /CLASSE:3 /CURSO:7 /FILTRO:AB", 12, 3, "7", "AB",
                                   true, "c:\\tavelo", false},
                    // A pupil that is no number keeps 0; the items after it are still read.
                    CasoParametros{"/ALU:x /CL:5 /CURSO:2", 0, 5, "2", "EX", false, "", false},
                    CasoParametros{"/al:7 /cla:8", 7, 8, "antes", "EX", false, "", false},
                    CasoParametros{"/CURSO:", 0, 0, "", "EX", false, "", false},
                    CasoParametros{"/FILTRO:AB /EL:1,2,3", 0, 0, "antes", "", false, "", true},
                    CasoParametros{"/SOM:1 /DM:1 /DEMO /XYZ:9 /ALU:99999999999", 0, 0, "antes", "EX", false,
                                   "", false},
                    CasoParametros{"/ALU:2.5 /CLASSE:3.5", 2, 4, "antes", "EX", false, "", false},
                    CasoParametros{"/cfg:/home/ana/meus dados/RUVO_CNF.TXT /ALU:1", 1, 0, "antes", "EX", true,
                                   "/home/ana/meus dados/RUVO_CNF.TXT", false}));

// `numeroInicial` reads a signed number after leading spaces and stops at the first other
// character; it gives 0 when there is none or when the number does not fit in 32 bits. `inteiro32`
// accepts surrounding spaces but nothing else, and gives nullopt otherwise.
TEST(SiltraNumeros, LeadingNumbersAndWholeNumbers) {
  EXPECT_EQ(numeroInicial(QStringLiteral("12abc")), 12);
  EXPECT_EQ(numeroInicial(QStringLiteral("  7;c:\\x.gif")), 7);
  EXPECT_EQ(numeroInicial(QStringLiteral("abc")), 0);
  EXPECT_EQ(numeroInicial(QString()), 0);
  EXPECT_EQ(numeroInicial(QStringLiteral("99999999999")), 0);
  EXPECT_EQ(numeroInicial(QStringLiteral("-3")), -3);
  EXPECT_EQ(inteiro32(QStringLiteral(" 42 ")), 42);
  EXPECT_EQ(inteiro32(QStringLiteral("4x")), std::nullopt);
  EXPECT_EQ(inteiro32(QString()), std::nullopt);
}

// Buttons start at (500, 600) and step 1815 across and 1615 down, so the seventh item (index 6)
// wraps to the first column of the second row.
TEST(SiltraGrade, SevenItemsInAWindowOfSixColumns) {
  const int colunas = colunasGrade(12000);
  ASSERT_EQ(colunas, 6);
  EXPECT_EQ(posicaoBotao(0, colunas), QPoint(500, 600));
  EXPECT_EQ(posicaoBotao(5, colunas), QPoint(500 + 5 * 1815, 600));
  EXPECT_EQ(posicaoBotao(6, colunas), QPoint(500, 600 + 1615));
}

TEST(SiltraGrade, ColumnsRoundHalvesToEven) {
  // width / (button + 600) - 1: 5.5 and 6.5 both go to 6, 7.5 to 8, anything below one to one.
  EXPECT_EQ(colunasGrade(6500, 400), 6);
  // 7500 / (400 + 600) - 1 = 6.5, which rounds to the even 6.
  EXPECT_EQ(colunasGrade(7500, 400), 6);
  // 8500 / 1000 - 1 = 7.5, which rounds to the even 8.
  EXPECT_EQ(colunasGrade(8500, 400), 8);
  EXPECT_EQ(colunasGrade(9000), 4);
  EXPECT_EQ(colunasGrade(1000), 1);
  // With one column, index 2 lies two rows below the first.
  EXPECT_EQ(posicaoBotao(2, 1), QPoint(500, 600 + 2 * 1615));
}

// Only the last dot of the last path segment counts, with either slash as separator. Only
// upper-case WAV and MID map to a device type; lower case or any other extension gives an empty
// result.
TEST(SiltraSom, DeviceTypeByTheFilesOwnExtensionInCapitals) {
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("c:\\som\\b\\bola.WAV")), QStringLiteral("WaveAudio"));
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("/som/tema.MID")), QStringLiteral("Sequencer"));
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("c:\\som\\bola.wav")), QString());
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("c:\\a.b\\c.WAV")), QStringLiteral("WaveAudio"));
  // A dot in a folder's name is no extension of the file.
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("c:\\sons.WAV\\bola")), QString());
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("/x/bola.tar.MID")), QStringLiteral("Sequencer"));
  EXPECT_EQ(tipoDispositivoSiltra(QStringLiteral("bola.MP3")), QString());
}

// For level rows, the fifth field n gives index n - 1 for 1 to 10, with halves rounded to even. A
// non-number or 0 gives -1. `contaLinhas` counts CRLF-ended lines: "a\r\nb\r\n" gives 2.
TEST(SiltraLinhas, MissingFieldsReadEmptyAndLevelRowsPlaceByNumber) {
  const LinhaLista l = leLinhaLista(QStringLiteral("12\tBola"));
  EXPECT_EQ(l.codigo, QStringLiteral("12"));
  EXPECT_EQ(l.nome, QStringLiteral("Bola"));
  EXPECT_TRUE(l.figura.isEmpty());
  EXPECT_TRUE(l.som.isEmpty());
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tN1\t\t\t1")).indice(), 0);
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tAP\t\t\t9")).indice(), 8);
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tN\t\t\t2.5")).indice(), 2);  // 1.5 to the even 2
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tN\t\t\tx")).indice(), -1);
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tN\t\t\t0")).indice(), -1);
  EXPECT_EQ(leLinhaNivel(QStringLiteral("5\tN\t\t\t10")).indice(), 9);
  EXPECT_EQ(contaLinhas(QStringLiteral("a\r\nb\r\n")), 2);
}

}  // namespace
}  // namespace tavelo::lessons
