// Numbers in lesson texts: leading numbers, whole numbers, widths and their text.
#include <gtest/gtest.h>

#include <cmath>

#include "common/lesson/lesson_numbers.h"
#include "common/util/text_routines.h"

namespace tavelo::lesson {
namespace {

// The reader takes numeric fields by the utility layer's leading-number rule;
// these are the field shapes lesson texts carry.
TEST(LessonNumbers, FieldsReadAsTheirLeadingNumber) {
  // leadingNumber reads the number at the start of the text. It skips leading blanks and blanks
  // inside the number, so "1 2" gives 12. It takes D as an exponent, so "2d2" gives 200. It drops
  // a dangling exponent, so "1E" gives 1. It stops at a comma, so "1,5" gives 1. Text with no
  // leading digits gives 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12", 12},  {" 12abc", 12}, {"-3.5x", -3.5}, {"1 2", 12}, {"abc", 0},
               {"", 0},     {".5", 0.5},    {"1e3", 1000},   {"1E", 1},   {"2d2", 200},
               {"True", 0}, {"-1", -1},     {"\t7\n", 7},    {"1,5", 1},  {"+4", 4}};
  for (const auto& c : cases) EXPECT_EQ(tavelo::leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(LessonNumbers, WholeNumberRefusesAnythingElse) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"12", true, 12}, {" 12 ", true, 12}, {"-4.5", true, -4.5}, {"12a", false, 0},
               {"", false, 0},   {" ", false, 0},    {"a", false, 0},      {"1 2", false, 0},
               {"-", false, 0},  {".", false, 0},    {"3e2", true, 300},   {"1e400", false, 0},
               {"2e", false, 0}, {"+7", true, 7},    {"1.5D1", true, 15}};
  for (const auto& c : cases) {
    const auto v = wholeNumber(QString::fromUtf8(c.text));
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

TEST(LessonNumbers, WidthsRoundHalvesToEvenAndRefuseOverflow) {
  // Halves round to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 32767.5 would round to
  // 32768 and is refused, as is -32769.
  EXPECT_EQ(toInt16(2.5), std::int16_t(2));
  EXPECT_EQ(toInt16(3.5), std::int16_t(4));
  EXPECT_EQ(toInt16(-2.5), std::int16_t(-2));
  EXPECT_EQ(toInt16(32767.4), std::int16_t(32767));
  EXPECT_FALSE(toInt16(32767.5));
  EXPECT_FALSE(toInt16(-32769));
  // The int32 minimum is taken exactly, while 2^31 and NaN are refused. toSingle refuses 1e39,
  // which is beyond float range.
  EXPECT_EQ(toInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(toInt32(2147483648.0));
  EXPECT_FALSE(toInt32(std::nan("")));
  EXPECT_FALSE(toSingle(1e39));
  EXPECT_EQ(toSingle(7), 7.0f);
}

TEST(LessonNumbers, TextOfNumbers) {
  // Whole values print with no decimals. Values beyond the type's digits switch to an E+ form. A
  // single keeps 1234567 plain at seven digits, but 12345678 becomes 1.234568E+07.
  EXPECT_EQ(doubleText(0), "0");
  EXPECT_EQ(doubleText(3.5), "3.5");
  EXPECT_EQ(doubleText(-12), "-12");
  EXPECT_EQ(doubleText(1e20), "1E+20");
  EXPECT_EQ(singleText(42), "42");
  EXPECT_EQ(singleText(1234567), "1234567");
  EXPECT_EQ(singleText(12345678), "1.234568E+07");
  EXPECT_EQ(singleText(0.5f), "0.5");
}

}  // namespace
}  // namespace tavelo::lesson
