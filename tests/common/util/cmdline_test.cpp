/*
 * Tests how a command line is cut into /key:value items, how one key is looked up, how arguments
 * are joined back into a line, and the lesson items, in which a leading @ in a value takes the
 * path of the latest @ item.
 */
#include "common/util/cmdline.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

// One table row: the raw line and the items expected from it, in order.
struct Case {
  const char* line;
  QList<CommandItem> items;
};

class CommandLineItems : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineItems, CutsTheLine) {
  EXPECT_EQ(commandLineItems(QString::fromUtf8(GetParam().line)), GetParam().items);
}

// A new item starts only at a slash at the line's start or after white space, so slashes and
// spaces inside a path stay in the value. Trailing spaces are trimmed, a bare or empty key gets an
// empty value, and leading text that is no item is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineItems,
    ::testing::Values(Case{"", {}},
                      Case{"/cfg:c:\\tavelo\\RUVO_CNF.TXT /Hook:",
                           {{"cfg", "c:\\tavelo\\RUVO_CNF.TXT"}, {"Hook", ""}}},
                      Case{"/cfg:/home/ana/tavelo/RUVO_CNF.TXT /HOOK:",
                           {{"cfg", "/home/ana/tavelo/RUVO_CNF.TXT"}, {"HOOK", ""}}},
                      Case{"/cnf:/home/ana/Meus Documentos/x.txt   /AM:",
                           {{"cnf", "/home/ana/Meus Documentos/x.txt"}, {"AM", ""}}},
                      Case{"/EDITA /ROT:12", {{"EDITA", ""}, {"ROT", "12"}}},
                      Case{"/@:c:\\dados /AM:@\\m.mar", {{"@", "c:\\dados"}, {"AM", "@\\m.mar"}}},
                      Case{"  /ALU:5    /CLASSE:7  ", {{"ALU", "5"}, {"CLASSE", "7"}}},
                      Case{"lixo /ROT:3", {{"ROT", "3"}}}, Case{"/DF:a/b /c", {{"DF", "a/b"}, {"c", ""}}}));

// When a key repeats, the last value wins, and the key matches in any letter case; a missing key
// gives an empty string with found false.
TEST(CommandLineValue, LaterItemWinsAndKeysIgnoreCase) {
  bool found = false;
  EXPECT_EQ(commandLineValue("/cfg:a /CFG:b", "Cfg", &found), "b");
  EXPECT_TRUE(found);
  EXPECT_EQ(commandLineValue("/cfg:a", "ROT", &found), "");
  EXPECT_FALSE(found);
}

// The program itself is left out; the rest join with single spaces, unquoted even when they hold
// spaces.
TEST(CommandLineText, JoinsArgumentsAfterTheProgram) {
  EXPECT_EQ(commandLineText({"ruvo", "/HOOK:", "/cnf:/tmp/a b/c.txt"}), "/HOOK: /cnf:/tmp/a b/c.txt");
  EXPECT_EQ(commandLineText({"ruvo"}), "");
}

// Keys come out in upper case; with no @ item before, the @ is simply dropped, as the first call's
// AM shows.
TEST(LessonItems, SubstitutionOfTheAtItem) {
  using L = QList<LessonItem>;
  EXPECT_EQ(lessonItems(QStringLiteral("/cnf:c:\\x /AM:@\\m.mar /@:c:\\data")),
            (L{{"CNF", "c:\\x"}, {"AM", "\\m.mar"}, {"@", "c:\\data"}}));
  EXPECT_EQ(lessonItems(QStringLiteral("/@:c:\\data /AM:@\\m.mar /HOOK:")),
            (L{{"@", "c:\\data"}, {"AM", "c:\\data\\m.mar"}, {"HOOK", ""}}));
  EXPECT_EQ(lessonItems(QStringLiteral("/AM: /ds:/tmp/som")), (L{{"AM", ""}, {"DS", "/tmp/som"}}));
  // A second "@" item builds on the first.
  EXPECT_EQ(lessonItems(QStringLiteral("/@:c:\\data /@:@\\sub /AM:@\\m.mar")),
            (L{{"@", "c:\\data"}, {"@", "c:\\data\\sub"}, {"AM", "c:\\data\\sub\\m.mar"}}));
}

}  // namespace
}  // namespace tavelo
