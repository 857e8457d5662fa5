// The manager's command line, the course file read at start and the commands
// of the launch table.
#include <gtest/gtest.h>

#include <QFile>

#include "manager/core/command_line.h"
#include "manager/core/launch_table.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager {
namespace {

// One command line for LeParametros and the options it must yield; the name is used as the
// parameterised test's suffix.
struct OptionsCase {
  const char* name;
  const char* line;
  CommandOptions expected;
};

// Builds the expected options from defaults, so every field the case's lambda does not set is
// checked to have kept its default value.
CommandOptions make(std::function<void(CommandOptions&)> f) {
  CommandOptions o;
  f(o);
  return o;
}

// Field-by-field EXPECT_EQ so a failure names the differing item; fields added to CommandOptions
// must be added here to be checked at all.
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

TEST_P(OptionsTest, ReadsEveryItem) {
  expectSame(LeParametros(QString::fromUtf8(GetParam().line)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsTest,
    ::testing::Values(
        OptionsCase{"CfgAndRot", "/cfg:/home/ana/tavelo/RUVO_CNF.TXT /ROT:12", make([](auto& o) {
                      // Reading an item sets both its Given flag and its value; the flag is what
                      // tells a given 0 from an absent item.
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
                      // The course comes back as the text "5", unlike the numeric pupil and class
                      // items.
                      o.curso = "5";
                    })},
        OptionsCase{"PupilAliasAndFlags", "/ALUNO:12.5 /FORM: /VIDEO: /mnt: /edita", make([](auto& o) {
                      // ALUNO stands for the pupil item; flags count with an empty value after the
                      // colon or, as /edita, with no colon, whatever the letter case.
                      o.aluGiven = true;
                      o.alu = 12;  // halves go to the even number
                      o.form = true;
                      o.video = true;
                      o.mount = true;
                      o.edita = true;
                    })},
        OptionsCase{"NumbersThatAreNot", "/ROT:abc /ALU:99999999999 /MT:1 /QUALQUER:x", make([](auto& o) {
                      // Given but not a number, or past 32 bits like 99999999999: still given,
                      // value 0. /MT:1 and /QUALQUER:x set nothing.
                      o.rotGiven = true;
                      o.rot = 0;
                      o.aluGiven = true;
                      o.alu = 0;
                    })},
        OptionsCase{"NativePathIsNotTheEditItem", "/CFG:/home/ana/editora/RUVO_CNF.TXT", make([](auto& o) {
                      // The path's "/editora/" holds the letters of the edit item, yet only cfg is
                      // set and edita stays false: the whole path is the cfg value.
                      o.cfgGiven = true;
                      o.cfg = "/home/ana/editora/RUVO_CNF.TXT";
                    })},
        OptionsCase{"Empty", "", CommandOptions{}}),
    [](const auto& info) { return std::string(info.param.name); });

// tavelo.cfg: the lesson database's folder first, else the system folder; a
// content whose number is above 0 replaces the course of CURSO, whole.
struct CourseCase {
  const char* name;
  const char* inDatabaseFolder;  // nullptr: no file there
  const char* inSystemFolder;
  const char* expected;
};

class ManagerCourseFileTest : public ::testing::TestWithParam<CourseCase> {};

TEST_P(ManagerCourseFileTest, ReplacesTheCourseOfTheCommandLine) {
  const CourseCase& c = GetParam();
  // Started with /CURSO:2, so CursoAtual is "2" before any file is read; every case that replaces
  // nothing expects that "2".
  test::ManagerOnFixture m(QStringLiteral("/CURSO:2"));
  ASSERT_EQ(m.core->state().CursoAtual, QStringLiteral("2"));
  // A null content leaves that folder without a file; the ASSERT inside the lambda returns only
  // from the lambda, so a failed open is reported but the test goes on.
  const auto write = [](const QString& folder, const char* content) {
    if (!content) return;
    QFile f(folder + QStringLiteral("/tavelo.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  };
  write(m.in.dataDir, c.inDatabaseFolder);
  write(m.in.sysDir, c.inSystemFolder);
  // The file is read only here, after both are written: in DatabaseFolderFirst the database
  // folder's "0" is not above 0, so the system folder's "6" is never used and "2" stays.
  m.core->LeCursoCfg();
  EXPECT_EQ(m.core->state().CursoAtual, QString::fromLatin1(c.expected));
}

// An accepted content replaces the course as written, not as a number: "0.4" and " 7 x" come back
// verbatim, while "abc" leaves "2".
INSTANTIATE_TEST_SUITE_P(
    Files, ManagerCourseFileTest,
    ::testing::Values(CourseCase{"NoFile", nullptr, nullptr, "2"},
                      CourseCase{"DatabaseFolder", "5", nullptr, "5"},
                      CourseCase{"SystemFolder", nullptr, "6", "6"},
                      // The database folder's file is the one read, even when it holds no course.
                      CourseCase{"DatabaseFolderFirst", "0", "6", "2"},
                      CourseCase{"Word", "abc", nullptr, "2"},
                      // Any number above 0 counts, a fraction below 1 included.
                      CourseCase{"FractionAboveZero", "0.4", nullptr, "0.4"},
                      CourseCase{"BeyondThirtyTwoBits", "99999999999", nullptr, "99999999999"},
                      CourseCase{"WholeTextKept", " 7 x", nullptr, " 7 x"}),
    [](const auto& info) { return std::string(info.param.name); });

// A launch-table name, the player modes, the pupil, the extra text, and the exact command
// expected.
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
  // The folder takes the place of "{RUVO_EXE}", giving "C:\TAVELO\Prog.exe", and the config path
  // follows; programCommand then shapes the rest by the row.
  const QString command = lessonCommand(QStringLiteral("{RUVO_EXE}\\Prog.exe"), QStringLiteral("C:\\TAVELO"),
                                        QStringLiteral("C:\\TAVELO\\RUVO_CNF.TXT"), c.modoMT, c.modoVideo);
  EXPECT_EQ(programCommand(*row, command, c.aluno, QString::fromLatin1(c.extra)),
            QString::fromLatin1(c.expected));
}

// As the texts show, Ruvo switches to /cnf: and keeps /MT:, /video: and the extra; Zudozir appends
// "/al:", the pupil, a blank and the extra (0 and "" give "/al:0 "); Vudero keeps /MT: and drops
// pupil and extra.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchCommandTest,
    ::testing::Values(
        CommandCase{"Player", "Ruvo", false, false, 0, "",
                    "C:\\TAVELO\\Prog.exe /cnf:C:\\TAVELO\\RUVO_CNF.TXT /Hook:"},
        CommandCase{
            "PlayerMarksAuthoringVideo", "Ruvo", true, true, 0, " /AM:c:\\m\\b051.mar",
            "C:\\TAVELO\\Prog.exe /cnf:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /MT: /video: /AM:c:\\m\\b051.mar"},
        CommandCase{"Drawing", "Zudozir", false, false, 0, "",
                    "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /al:0 "},
        CommandCase{"DrawingPupil", "Zudozir", false, false, 57, "x",
                    "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /al:57 x"},
        CommandCase{"Book", "Vudero", true, false, 3, "x",
                    "C:\\TAVELO\\Prog.exe /cfg:C:\\TAVELO\\RUVO_CNF.TXT /Hook: /MT:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lookup matches the whole name in its own letter case: "ruvo", "RUVO", the prefix "Calc" and ""
// find no row.
TEST(LaunchTable, NamesAreExact) {
  for (const char* name : {"Ruvo", "Zudozir", "Frel", "Vudero", "Calculadora"})
    EXPECT_NE(launchRow(QString::fromLatin1(name)), nullptr) << name;
  for (const char* name : {"ruvo", "RUVO", "HTML", "Calc", ""})
    EXPECT_EQ(launchRow(QString::fromLatin1(name)), nullptr) << name;
  // "{RUVO_EXE}" is replaced only in its own letter case.
  EXPECT_EQ(lessonCommand(QStringLiteral("{ruvo_exe}\\R.exe"), QStringLiteral("X"), QStringLiteral("c"),
                          false, false),
            QStringLiteral("{ruvo_exe}\\R.exe /cfg:c /Hook:"));
}

}  // namespace
}  // namespace tavelo::manager
