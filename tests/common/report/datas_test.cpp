// The report's date boxes: what a typed text reads as, and the two forms a
// date is shown in.
#include <gtest/gtest.h>

#include "common/report/datas.h"

namespace tavelo::report {
namespace {

// One expected reading: the typed text, the state it should reach and the date it should give; the
// invalid and incomplete cases expect a null QDate, written as {}.
struct CasoData {
  const char* texto;
  DataDigitada::Estado estado;
  QDate data;
};

// Parameterised fixture, so each CasoData listed in the instantiation below runs
// TypedDatesAreReadOrRefused once, reported under the Relatorio prefix.
class Datas : public ::testing::TestWithParam<CasoData> {};

TEST_P(Datas, TypedDatesAreReadOrRefused) {
  const DataDigitada d = leDataDigitada(QString::fromUtf8(GetParam().texto));
  EXPECT_EQ(d.estado, GetParam().estado);
  EXPECT_EQ(d.data, GetParam().data);
}

// The cases pin the two-digit year pivot: "01/01/29" reads as 2029 but "01/01/30" as 1930.
// "29/02/04" passes because 2004 is a leap year, while a four-digit year is refused, and any
// underscore left in the mask makes the text incomplete rather than invalid.
INSTANTIATE_TEST_SUITE_P(Relatorio, Datas,
                         ::testing::Values(CasoData{"13/12/26", DataDigitada::Valida, QDate(2026, 12, 13)},
                                           CasoData{"01/01/29", DataDigitada::Valida, QDate(2029, 1, 1)},
                                           CasoData{"01/01/30", DataDigitada::Valida, QDate(1930, 1, 1)},
                                           CasoData{"29/02/04", DataDigitada::Valida, QDate(2004, 2, 29)},
                                           CasoData{"31/02/04", DataDigitada::Invalida, {}},
                                           CasoData{"00/01/04", DataDigitada::Invalida, {}},
                                           CasoData{"12/13/04", DataDigitada::Invalida, {}},
                                           CasoData{"ab/cd/ef", DataDigitada::Invalida, {}},
                                           CasoData{"01/01/2004", DataDigitada::Invalida, {}},
                                           CasoData{"12/0_/04", DataDigitada::Incompleta, {}},
                                           CasoData{"1_/03/04", DataDigitada::Incompleta, {}},
                                           CasoData{"__/__/__", DataDigitada::Incompleta, {}}));

TEST(Datas, ABoxShowsTheMonthsPortugueseAbbreviation) {
  EXPECT_EQ(textoDataDigitada(QDate(2024, 3, 5)), "05/03/24");
  const char* meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  // Day 28 exists in every month, so each of the twelve months yields a valid date, and m - 1
  // picks its abbreviation.
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(textoDataMesAbreviado(QDate(1999, m, 28)), QStringLiteral("28-%1-99").arg(meses[m - 1]));
  // A null date gives an empty text, not an abbreviation.
  EXPECT_EQ(textoDataMesAbreviado(QDate()), "");
}

}  // namespace
}  // namespace tavelo::report
