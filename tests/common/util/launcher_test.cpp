#include "common/util/launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/util/cmdline.h"
#include "common/util/handler_gate.h"
#include "common/util/util_texto.h"
#include "support/wait.h"

namespace tavelo {
namespace {

struct CallCase {
  const char* line;
  const char* programName;  // file name of the resolved program
  QStringList arguments;
};

class ParseProgramCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(ParseProgramCall, OneArgumentPerItem) {
  const ProgramCall call = parseProgramCall(QString::fromUtf8(GetParam().line));
  EXPECT_EQ(QFileInfo(call.program).fileName(), GetParam().programName);
  EXPECT_EQ(call.arguments, GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseProgramCall,
    ::testing::Values(
        CallCase{"C:\\Tavelo\\EXE\\Ruvo.exe /cnf:C:\\Tavelo\\RUVO_CNF.TXT /Hook: /MNT:",
                 "ruvo",
                 {"/cnf:C:\\Tavelo\\RUVO_CNF.TXT", "/Hook:", "/MNT:"}},
        CallCase{"C:\\Program Files\\Tavelo\\KESTAL.EXE /cfg:/home/ana/Meus Documentos/RUVO_CNF.TXT /EDITA",
                 "kestal",
                 {"/cfg:/home/ana/Meus Documentos/RUVO_CNF.TXT", "/EDITA"}},
        CallCase{"c:\\x\\Pelvra.exe /tmp/TMPa1.TMP /tmp/TMPa1.TMP",
                 "pelvra",
                 {"/tmp/TMPa1.TMP", "/tmp/TMPa1.TMP"}},
        CallCase{"Lumbra.exe c:\\tavelo\\RUVO_CNF.TXT", "lumbra", {"c:\\tavelo\\RUVO_CNF.TXT"}},
        CallCase{"zudozir.exe", "zudozir", {}},
        CallCase{"calc.exe   /cfg:x.txt   /AU:12  ", "calc", {"/cfg:x.txt", "/AU:12"}},
        CallCase{"", "", {}}));

TEST(ParseProgramCall, FindsAProgramInTheLinesFolder) {
  // This test program stands for a program in the folder the line names.
  const QFileInfo self(QCoreApplication::applicationFilePath());
  const ProgramCall call = parseProgramCall(self.path() + "\\" + self.fileName().toUpper() + ".EXE /Hook:");
  EXPECT_EQ(call.program, QCoreApplication::applicationFilePath());
  EXPECT_EQ(call.arguments, QStringList{"/Hook:"});
  // The arguments come back as the same line at the other end.
  EXPECT_EQ(commandLineText(QStringList{call.program} + call.arguments), "/Hook:");
}

TEST(ParseProgramCall, OutsideProgramsOnlyFromTheirOwnFolder) {
  // A games folder holding "SH.EXE" must not start the system's shell, and a
  // bare outside name is never looked up on PATH.
  QTemporaryDir dir;
  ASSERT_FALSE(QStandardPaths::findExecutable("sh").isEmpty());
  for (const QString& line : {dir.path() + "\\Jogos\\SH.EXE", QStringLiteral("sh.exe /x:1")}) {
    const ProgramCall call = parseProgramCall(line);
    EXPECT_EQ(call.program, "sh") << line.toStdString();
    EXPECT_FALSE(utilTexto().Executa(line, 1, true)) << line.toStdString();
  }
  // An outside program present in the line's folder is found there.
  QFile lumbra(dir.filePath("lumbra"));
  ASSERT_TRUE(lumbra.open(QIODevice::WriteOnly));
  lumbra.close();
  lumbra.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(parseProgramCall(dir.path() + "\\Lumbra.exe c:\\cfg.txt").program, dir.filePath("lumbra"));
}

TEST(Executa, GoesThroughTheRunnerNeverAShell) {
  RecordingProgramRunner runner;
  EXPECT_TRUE(utilTexto().Executa("c:\\x\\Pelvra.exe a.bmp a.bmp; rm -rf /", 6, true));
  ASSERT_EQ(runner.calls.size(), 1);
  EXPECT_EQ(runner.calls[0].style, 6);
  EXPECT_TRUE(runner.calls[0].wait);
  EXPECT_EQ(runner.calls[0].arguments, (QStringList{"a.bmp", "a.bmp;", "rm", "-rf", "/"}));
  runner.result = false;
  EXPECT_FALSE(utilTexto().Executa("kestal.exe /ROT:3"));
}

TEST(Executa, RealRunnerStartsAndWaits) {
  const QString sh = QStandardPaths::findExecutable("touch");
  if (sh.isEmpty()) GTEST_SKIP() << "no touch on PATH";
  QTemporaryDir dir;
  const QString marker = dir.filePath("feito");
  EXPECT_TRUE(utilTexto().Executa("touch " + marker, 1, true));
  EXPECT_TRUE(QFileInfo::exists(marker));
  EXPECT_FALSE(utilTexto().Executa(dir.filePath("nao-existe"), 1, true));
}

TEST(Executa, RunAndWaitKeepsTheEventLoopServing) {
  // While the caller waits for the program's end, its timers and messages go on.
  const QString sleep = QStandardPaths::findExecutable("sleep");
  ASSERT_FALSE(sleep.isEmpty());
  bool serviu = false;
  QObject dono;
  QTimer::singleShot(20, &dono, [&serviu] { serviu = true; });
  EXPECT_TRUE(utilTexto().Executa(sleep + " 0.5", 1, true));
  EXPECT_TRUE(serviu);
}

// A message of another program that arrives while a handler waits for a
// program's end is handled after that handler, once, in order.
TEST(Executa, AMessageDuringARunAndWaitRunsOnceAfterTheHandler) {
  QTemporaryDir dir;
  const QString sinal = dir.filePath("pode-terminar");
  const QString script = dir.filePath("espera.sh");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\nwhile [ ! -e \"$1\" ]; do sleep 0.02; done\n");
  f.close();
  ASSERT_TRUE(f.setPermissions(f.permissions() | QFile::ExeOwner));
  HandlerGate& gate = HandlerGate::program();
  QStringList ordem;
  {
    const HandlerGate::EventScope clique(gate);  // the click whose handler runs the program
    QObject dono;
    QTimer::singleShot(0, &dono, [&] {
      EXPECT_TRUE(gate.deliver(
          2069,
          [&] {
            ordem << "2069";
            return true;
          },
          [] { return true; }));
      QFile(sinal).open(QIODevice::WriteOnly);  // now the program may end
    });
    EXPECT_TRUE(utilTexto().Executa(script + " " + sinal, 1, true));
    ordem << "after the wait";
  }
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() >= 2; }, 10000));
  EXPECT_EQ(ordem, QStringList({"after the wait", "2069"}));
}

TEST(OpenDocument, MapsSuitePathsAndKeepsAddresses) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("Arqs");
  QFile f(dir.filePath("Arqs/Manual.PDF"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  RecordingDocumentOpener opener;
  EXPECT_TRUE(openDocument(dir.path() + "\\arqs\\manual.pdf"));
  EXPECT_TRUE(openDocument("http://tavelo.example/aula.html"));
  EXPECT_FALSE(openDocument(""));
  EXPECT_EQ(opener.opened, (QStringList{dir.filePath("Arqs/Manual.PDF"), "http://tavelo.example/aula.html"}));
}

}  // namespace
}  // namespace tavelo
