// Rich page texts read back as plain text.
#include <gtest/gtest.h>

#include "books/core/rtf_text.h"

namespace tavelo::books {
namespace {

// A case's name is used as the gtest parameter name; the RTF source and the expected plain text
// are both read as UTF-8.
struct CasoRtf {
  const char* name;
  const char* rtf;
  const char* text;
};

class Rtf : public ::testing::TestWithParam<CasoRtf> {};

TEST_P(Rtf, GivesThePlainText) {
  EXPECT_EQ(plainTextOfRtf(QString::fromUtf8(GetParam().rtf)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Book, Rtf,
    ::testing::Values(
        CasoRtf{"paragraphs", "{\\rtf1\\ansi Um\\par Dois\\line Tr\\'eas\\par}", "Um\r\nDois\r\nTrês\r\n"},
        CasoRtf{"tables_skipped",
                "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
                "{\\stylesheet{\\s0 Normal;}}{\\info{\\author Ana}}\\pard\\f0\\fs24 Casa}",
                "Casa"},
        CasoRtf{"ignorable_destination_and_picture",
                "{\\rtf1 A{\\*\\generator Editor 5;}B{\\pict\\wmetafile8 0102ff}C}", "ABC"},
        CasoRtf{"unicode_with_fallback", "{\\rtf1\\uc1 Ma\\u231?\\u227?}", "Maçã"},
        CasoRtf{"unicode_negative_and_two_fallbacks", "{\\rtf1\\uc2 \\u-3913??x}", "\xEF\x82\xB7x"},
        CasoRtf{"escaped_symbols", "{\\rtf1 \\{a\\}\\\\b\\tab c\\~d}",
                "{a}\\b\tc\xC2\xA0"
                "d"},
        CasoRtf{"source_line_ends_ignored", "{\\rtf1 li\r\nnha\\par\r\nfim}", "linha\r\nfim"},
        CasoRtf{"not_rich_text", "{chave} comum", "{chave} comum"},
        CasoRtf{"unbalanced_groups", "{\\rtf1 a}}}b{{c", "abc"}, CasoRtf{"cut_escape", "{\\rtf1 a\\'4", "a"},
        CasoRtf{"huge_parameter", "{\\rtf1 x\\u99999999999999999999?y\\fs99999999999999999999 z}", "xyz"},
        CasoRtf{"binary_data", "{\\rtf1 a{\\pict\\bin3 }}}b}c}", "ac"}),
    [](const ::testing::TestParamInfo<CasoRtf>& i) { return std::string(i.param.name); });

// 200000 groups are opened and none is closed; the text in the innermost group must still come out
// whole.
TEST(Rtf, DeepNestingReadsWithoutFault) {
  const QString aberto = QStringLiteral("{\\rtf1 ") + QString(200000, u'{') + QStringLiteral("fundo");
  EXPECT_EQ(plainTextOfRtf(aberto), "fundo");
}

}  // namespace
}  // namespace tavelo::books
