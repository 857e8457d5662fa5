// The manager's command line and the commands of the launch table.
#include <gtest/gtest.h>

#include "manager/command_options.h"
#include "manager/launch_table.h"

namespace tavelo::kestal {
namespace {

// One command line for LeParametros and the CommandOptions it must give back; the name becomes the
// instance's suffix through the naming lambda at the end of the suite.
struct OptionsCase {
  const char* name;
  const char* line;
  CommandOptions expected;
};

// Starts from a default CommandOptions and lets the case's lambda set only the items it expects,
// so any field the lambda leaves alone must come back at its default.
CommandOptions make(std::function<void(CommandOptions&)> f) {
  CommandOptions o;
  f(o);
  return o;
}

// Compares item by item so a failure names the field that differs; a field added to CommandOptions
// goes unchecked until a line for it is added here.
void expectSame(const CommandOptions& a, const CommandOptions& b) {
  EXPECT_EQ(a.cfgGiven, b.cfgGiven);
  EXPECT_EQ(a.cfg, b.cfg);
  EXPECT_EQ(a.rotGiven, b.rotGiven);
  EXPECT_EQ(a.rot, b.rot);
  EXPECT_EQ(a.cursoGiven, b.cursoGiven);
  EXPECT_EQ(a.curso, b.curso);
  EXPECT_EQ(a.form, b.form);
  EXPECT_EQ(a.aluGiven, b.aluGiven);
  EXPECT_EQ(a.alu, b.alu);
  EXPECT_EQ(a.classeGiven, b.classeGiven);
  EXPECT_EQ(a.classe, b.classe);
  EXPECT_EQ(a.video, b.video);
  EXPECT_EQ(a.edita, b.edita);
  EXPECT_EQ(a.mount, b.mount);
}

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ReadsEveryItem) { expectSame(LeParametros(QString::fromUtf8(GetParam().line)), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsTest,
    ::testing::Values(
        OptionsCase{"CfgAndRot", "/cfg:/home/ana/tavelo/RUVO_CNF.TXT /ROT:12", make([](auto& o) {
                      // Each item read sets its Given flag besides its value, so a given item
                      // whose value equals the default still shows as given.
                      o.cfgGiven = true;
                      o.cfg = "/home/ana/tavelo/RUVO_CNF.TXT";
                      o.rotGiven = true;
                      o.rot = 12;
                    })},
        // A path with blanks stays whole; extra blanks between items change nothing.
        OptionsCase{"PathWithBlanks", "/CFG:C:\\Meus dados\\tavelo   /Alu:7  /classe:3 /curso:5 ",
                    make([](auto& o) {
                      o.cfgGiven = true;
                      o.cfg = "C:\\Meus dados\\tavelo";
                      o.aluGiven = true;
                      o.alu = 7;
                      o.classeGiven = true;
                      o.classe = 3;
                      o.cursoGiven = true;
                      // The course is kept as text, here "5", while the pupil and class come back
                      // as numbers.
                      o.curso = "5";
                    })},
        OptionsCase{"PupilAliasAndFlags", "/ALUNO:12.5 /FORM: /VIDEO: /mnt: /edita", make([](auto& o) {
                      // ALUNO is read as the pupil item; the flags count when written with an
                      // empty value after the colon or, like /edita, with no colon, and in any
                      // letter case.
                      o.aluGiven = true;
                      o.alu = 12;  // halves go to the even number
                      o.form = true;
                      o.video = true;
                      o.mount = true;
                      o.edita = true;
                    })},
        OptionsCase{"NumbersThatAreNot", "/ROT:abc /ALU:99999999999 /MT:1 /QUALQUER:x", make([](auto& o) {
                      // A given item that is not a number, or one too large such as 99999999999,
                      // stays given with value 0; /MT:1 and the unknown /QUALQUER change no field.
                      o.rotGiven = true;
                      o.rot = 0;
                      o.aluGiven = true;
                      o.alu = 0;
                    })},
        OptionsCase{"Empty", "", CommandOptions{}}),
    [](const auto& info) { return std::string(info.param.name); });

// A launch-table name, the modes and pupil passed on, the extra text, and the whole command
// expected back.
struct CommandCase {
  const char* name;
  const char* exNome;
  bool modoMT;
  bool modoVideo;
  qint32 aluno;
  const char* extra;
  const char* expected;
};

class LaunchCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LaunchCommandTest, BuildsTheProgramsCommand) {
  const CommandCase& c = GetParam();
  const LaunchRow* row = launchRow(QString::fromLatin1(c.exNome));
  ASSERT_NE(row, nullptr);
  // "{RUVO_EXE}" is replaced by the folder, so "{RUVO_EXE}\Prog.exe" becomes "C:\TAVELO\Prog.exe"
  // before programCommand finishes the command from the row.
  const QString command = lessonCommand(QStringLiteral("{RUVO_EXE}\\Prog.exe"), QStringLiteral("C:\\TAVELO"),
                                        QStringLiteral("C:\\TAVELO\\RUVO_CNF.TXT"), c.modoMT, c.modoVideo);
  EXPECT_EQ(programCommand(*row, command, c.aluno, QString::fromLatin1(c.extra)), QString::fromLatin1(c.expected));
}

// Each row's shape shows in the expected texts: Ruvo takes /cnf: and keeps /MT:, /video: and the
// extra; Zudozir adds /al:, the pupil, a blank and the extra (57 and "x" give "/al:57 x"); Vudero
// keeps /MT: but drops pupil and extra.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchCommandTest,
    ::testing::Values(
        CommandCase{"Player", "Ruvo", false, false, 0, "",
                    "C:\\TAVELO\\Prog.exe /cnf:C:\\TAVELO\\RUVO_CNF.TXT /Hook:"},
        CommandCase{"PlayerMarksAuthoringVideo", "Ruvo", true, true, 0, " /AM:c:\\m\\b051.mar",
                    "C:\\TAVELO\\Prog.exe /cnf:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /MT: /video: /AM:c:\\m\\b051.mar"},
        CommandCase{"Drawing", "Zudozir", false, false, 0, "",
                    "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /al:0 "},
        CommandCase{"DrawingPupil", "Zudozir", false, false, 57, "x",
                    "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /al:57 x"},
        CommandCase{"Book", "Vudero", true, false, 3, "x", "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /MT:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row lookup is exact: other letter cases, a prefix such as "Calc" and the empty name all find no
// row.
TEST(LaunchTable, NamesAreExact) {
  for (const char* name : {"Ruvo", "Zudozir", "Frel", "Vudero", "Calculadora"})
    EXPECT_NE(launchRow(QString::fromLatin1(name)), nullptr) << name;
  for (const char* name : {"ruvo", "RUVO", "HTML", "Calc", ""})
    EXPECT_EQ(launchRow(QString::fromLatin1(name)), nullptr) << name;
  // "{RUVO_EXE}" is replaced only in its own letter case.
  EXPECT_EQ(lessonCommand(QStringLiteral("{ruvo_exe}\\R.exe"), QStringLiteral("X"), QStringLiteral("c"), false, false),
            QStringLiteral("{ruvo_exe}\\R.exe /cfg:c /Hook:"));
}

}  // namespace
}  // namespace tavelo::kestal
