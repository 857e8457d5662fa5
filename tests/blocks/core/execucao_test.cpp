// The script walk against stand-ins for the lesson programs: a script from its
// first lesson past its last, the answers collected and logged, the ready
// reply, the calculator's first and last lesson, lesson requests by code, HTML
// lessons, and messages that arrive before any block is open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "blocks/core/blocks_core.h"
#include "common/log/kept_runs.h"
#include "common/schema/schema.h"
#include "common/transport/cod_mensagem.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::FakePrograms;
using test::Licao;
using test::Roteiro;

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
    core.CopiaCadastro();
    core.AbreCadastro();
    core.iniciaEstado();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().front().prompt.toStdString();
    st().CodDisc = 9;
    st().NomeDisc = "Matemática";
  }

  mDravin& st() { return core.estado(); }

  void openBlock(const QList<Roteiro>& roteiros) {
    st().TextoBloco = test::textoBloco(roteiros);
    core.CarregaRoteiros();
  }

  QStringList logRows() {
    return manager::test::queryRows(
        inst.cadastros(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  FakePrograms programs;
  NoHost host;
  BlocksCore core{host, programs};
};

const Roteiro kSomas{
    "Somas",
    "4001",
    {Licao{"Um", test::linhaAula(101), "Ruvo", "jogo.htm;O jogo"}, Licao{"Dois", test::linhaAula(102)}}};

TEST_F(Walk, TwoLessonScriptFromFirstLessonToItsRow) {
  programs.onStart("ruvo", caption::Player);
  openBlock({kSomas});
  ASSERT_TRUE(core.executaRoteiro(1));
  ASSERT_EQ(programs.startedNames(), QStringList{"ruvo"});
  EXPECT_EQ(programs.started[0].arguments, (QStringList{"/cnf:" + inst.cfg(), "/Hook:"}));
  const qint32 ruvo = programs.windows[caption::Player];
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo), QStringList{test::linhaAula(101)});
  EXPECT_TRUE(st().RoteiroIniciado);

  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_DADOS_JOGO, QString()));
  EXPECT_EQ(programs.texts(MSG_DADOS_JOGO, ruvo), QStringList{"1#jogo.htm;O jogo"})
      << "script index, not its code";

  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_PROXIMA, "5,A;7,E;;;1"));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(102));
  EXPECT_EQ(programs.startedNames().size(), 1) << "the player's window was found the second time";
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_DADOS_JOGO, QString()));
  EXPECT_EQ(programs.texts(MSG_DADOS_JOGO, ruvo).last(), "") << "a lesson without a game";

  // Next past the last lesson: its own text, the last lesson's answers, joins the row.
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_PROXIMA, "3,A;;;1"));
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>5,A;7,E;;;1:3,A;;;1:"});
  EXPECT_EQ(programs.texts(MSG_ESTADO_ROTEIRO, ruvo), QStringList{"ESCONDE"});
  EXPECT_FALSE(st().RoteiroIniciado);
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty());
  EXPECT_EQ(st().AulaAtual, 3);
  // A previous message past the end runs the last lesson again.
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_ANTERIOR, ""));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(102));
}

// A script of one lesson logs its row however the pupil leaves it: next,
// previous or the end, its own text the only one.
TEST_F(Walk, AOneLessonScriptLogsItsRow) {
  programs.addWindow(caption::Player);
  openBlock({Roteiro{"Ache o peixe", "9032", {Licao{"p", test::linhaAula(9003)}}}});
  QStringList esperadas;
  for (const quint32 saida : {MSG_PROXIMA, MSG_ANTERIOR, MSG_ENCERRA}) {
    SCOPED_TRACE(saida);
    ASSERT_TRUE(core.executaRoteiro(1));
    const QString respostas = QString("%1,A;6,E;;;0").arg(saida - MSG_PROXIMA + 1);
    EXPECT_TRUE(core.TrataWM_COPYDATA(saida, respostas));
    esperadas << "9999\t9999\t9032\tMatemática<disc>Ache o peixe<rot>" + respostas + ":";
    EXPECT_EQ(logRows(), esperadas);
    EXPECT_TRUE(st().RespostasRoteiro.isEmpty());
  }
}

TEST_F(Walk, PreviousOnTheFirstLessonLogsAndNextRunsItAgain) {
  programs.addWindow(caption::Player);
  openBlock({kSomas});
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  core.TrataWM_COPYDATA(MSG_ANTERIOR, "2,A;;;0");
  EXPECT_EQ(st().AulaAtual, 1);
  const int sends = int(programs.texts(MSG_TEXTO_AULA).size());
  core.TrataWM_COPYDATA(MSG_ANTERIOR, "9,E;;;0");
  EXPECT_EQ(st().AulaAtual, 0);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).size(), sends) << "nothing is sent";
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:2,A;;;0:9,E;;;0:"})
      << "the first lesson's answers, sent with the step back, are in the row";
  EXPECT_TRUE(st().RoteiroIniciado) << "the walk stays on";
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(101));
}

// Any number of steps past either end is undone by one step back: the walk
// never reads a lesson outside the script's table.
TEST_F(Walk, StepsPastEitherEndStopThereAndOneStepComesBack) {
  programs.addWindow(caption::Player);
  openBlock({kSomas});
  core.executaRoteiro(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_ANTERIOR, ""));
  EXPECT_EQ(st().AulaAtual, 0);
  const int sends = int(programs.texts(MSG_TEXTO_AULA).size());
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_PROXIMA, ""));
  EXPECT_EQ(st().AulaAtual, 1);
  ASSERT_EQ(programs.texts(MSG_TEXTO_AULA).size(), sends + 1);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(101));

  for (int i = 0; i < 4; ++i) core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(st().AulaAtual, 3);
  EXPECT_FALSE(st().RoteiroIniciado);
  core.TrataWM_COPYDATA(MSG_ANTERIOR, "");
  EXPECT_EQ(st().AulaAtual, 2);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(102));
}

TEST_F(Walk, EndAndResultMessagesLogTheirOwnTextWithWhatWasCollected) {
  const qint32 ruvo = programs.addWindow(caption::Player);
  // The player says it is ready with each lesson inside its send; what it
  // reports comes from its window.
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA) core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  };
  openBlock({kSomas});
  core.executaRoteiro(1);
  core.recebe(MSG_ENCERRA, "1,A;;;0", ruvo);
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:"})
      << "the end's own answers make a row, though nothing was collected before";
  EXPECT_FALSE(st().RoteiroIniciado);

  core.executaRoteiro(1);
  core.recebe(MSG_PROXIMA, "1,A;;;0", ruvo);
  core.recebe(MSG_HISTORICO, "r1", ruvo);
  core.recebe(MSG_ANTERIOR, "2,E;;;0", ruvo);
  core.recebe(MSG_PROXIMA, "3,A;;;0", ruvo);
  core.recebe(MSG_HISTORICO, "r2", ruvo);
  core.recebe(MSG_ENCERRA, "", ruvo);
  EXPECT_EQ(logRows(), (QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:",
                                    "9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:r1:",
                                    "9999\t9999\t4001\tMatemática<disc>Somas<rot>2,E;;;0:3,A;;;0:r2:"}))
      << "each result message writes the texts collected since the last row";
}

TEST_F(Walk, NoPupilOrNoScriptCodeWritesNothing) {
  programs.addWindow(caption::Player);
  openBlock(
      {kSomas, Roteiro{"Sem código", "", {Licao{"a", test::linhaAula(1)}, Licao{"b", test::linhaAula(2)}}}});
  core.TrataWM_COPYDATA(MSG_ALUNO, "abc");
  EXPECT_EQ(st().CodAluno, 0);
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty()) << "no pupil: nothing is collected";

  core.TrataWM_COPYDATA(MSG_ALUNO, "2.5");
  EXPECT_EQ(st().CodAluno, 2) << "halves to even";
  core.TrataWM_COPYDATA(MSG_CLASSE, "31x");
  EXPECT_EQ(st().CodClasse, 31);
  core.executaRoteiro(2);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_TRUE(logRows().isEmpty());
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty()) << "dropped all the same";
}

// A script without its code has no rows: the teacher hears so when it starts.
TEST_F(Walk, AScriptWithoutItsCodeSaysSoWhenItStarts) {
  programs.addWindow(caption::Player);
  openBlock({kSomas, Roteiro{"Sem código", "", {Licao{"a", test::linhaAula(1)}}}});
  core.executaRoteiro(1);
  EXPECT_TRUE(boxes.shown().isEmpty());
  core.executaRoteiro(2);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("\"Sem código\"")) << boxes.shown()[0].prompt.toStdString();
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("não serão gravadas"));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(1)) << "it runs all the same";
}

// The pupil's "next" crosses the script the teacher clicks: the player, busy
// sending it, takes the new lesson once it is free and only then says it is
// ready. The answers are the old script's, once; the new script starts at its
// first lesson.
TEST_F(Walk, ANextThatCrossesAnotherScriptsStartStaysWithItsOwnScript) {
  const qint32 ruvo = programs.addWindow(caption::Player);
  openBlock(
      {kSomas, Roteiro{"Letras", "4002", {Licao{"a", test::linhaAula(5)}, Licao{"b", test::linhaAula(6)}}}});
  bool cruza = false;
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code != MSG_TEXTO_AULA) return;
    if (cruza)
      core.recebe(MSG_PROXIMA, "1,A;2,E;;;0", ruvo);
    else
      core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  };
  // Each click on a script button is a handler of the gate.
  core.gate().run([&] { core.executaRoteiro(1); });
  core.recebe(MSG_HISTORICO, "1,A;;;1", ruvo);
  cruza = true;
  core.gate().run([&] { core.executaRoteiro(2); });
  cruza = false;
  core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  EXPECT_EQ(st().AulaAtual, 1) << "the new script skipped its first lesson";
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(5));
  core.recebe(MSG_PROXIMA, "3,A;;;0", ruvo);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(6));
  core.recebe(MSG_PROXIMA, "", ruvo);
  EXPECT_EQ(logRows(), (QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;1:",
                                    "9999\t9999\t4001\tMatemática<disc>Somas<rot>2,E;;;0:",
                                    "9999\t9999\t4002\tMatemática<disc>Letras<rot>3,A;;;0:"}));
}

// What the player says of the lesson it shows while the teacher starts
// another script crosses that start: it arrives inside the new lesson's send
// (the player, busy with it, takes the new lesson once it is free). The new
// script starts at its first lesson and goes on from there; the old lesson's
// answers are its own script's and its pupil's, once.
struct Cruzamento {
  const char* nome;
  // The messages of the old lesson (or the teacher's) that come inside the send.
  QList<std::pair<quint32, QString>> dentro;
  // What the player reports when the block runner asks it (a pupil chosen).
  QString relatorio;
  qint32 alunoNovo = 9999;
  QStringList linhas;
};

class WhatCrossesAScriptsStart : public Walk, public ::testing::WithParamInterface<Cruzamento> {};

TEST_P(WhatCrossesAScriptsStart, TheNewScriptStartsAtItsFirstLessonAndGoesOnFromThere) {
  const Cruzamento& c = GetParam();
  const qint32 ruvo = programs.addWindow(caption::Player);
  openBlock(
      {kSomas, Roteiro{"Letras", "4002", {Licao{"a", test::linhaAula(5)}, Licao{"b", test::linhaAula(6)}}}});
  QList<std::pair<quint32, QString>> cruzam;
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.to != ruvo) return;
    if (s.code == MSG_HISTORICO) {
      if (!c.relatorio.isEmpty()) core.recebe(MSG_HISTORICO, c.relatorio, ruvo);
      return;
    }
    if (s.code != MSG_TEXTO_AULA) return;
    if (cruzam.isEmpty()) {
      core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
      return;
    }
    for (const auto& [code, texto] : std::exchange(cruzam, {}))
      core.recebe(code, texto, code == MSG_ALUNO ? 77 : ruvo);
  };
  core.gate().run([&] { core.executaRoteiro(1); });
  core.recebe(MSG_HISTORICO, "1,A;;;1", ruvo);
  cruzam = c.dentro;
  core.gate().run([&] { core.executaRoteiro(2); });
  ASSERT_TRUE(cruzam.isEmpty()) << "nothing crossed the start";
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(5));
  EXPECT_EQ(st().RotAtual, 2);
  EXPECT_EQ(st().AulaAtual, 1) << "the new script left its first lesson";
  EXPECT_TRUE(st().RoteiroIniciado);
  EXPECT_EQ(st().CodAluno, c.alunoNovo);
  // The player takes the new lesson; the pupil goes on from it.
  core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  core.recebe(MSG_PROXIMA, "3,A;;;0", ruvo);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(6));
  core.recebe(MSG_PROXIMA, "", ruvo);
  EXPECT_EQ(logRows(), c.linhas);
}

QString somas(const QString& resp, qint32 aluno = 9999) {
  return QStringLiteral("%1\t9999\t4001\tMatemática<disc>Somas<rot>%2").arg(aluno).arg(resp);
}
QString letras(const QString& resp, qint32 aluno = 9999) {
  return QStringLiteral("%1\t9999\t4002\tMatemática<disc>Letras<rot>%2").arg(aluno).arg(resp);
}

INSTANTIATE_TEST_SUITE_P(Orders, WhatCrossesAScriptsStart,
                         ::testing::Values(
                             // F2, or a right answer's reward: the old lesson's result and its ready
                             // message, as its activity loads again.
                             Cruzamento{"a restart",
                                        {{MSG_HISTORICO, "1,A;2,E;;;2"}, {MSG_DADOS_JOGO, ""}},
                                        {},
                                        9999,
                                        {somas("1,A;;;1:"), somas("2,E;;;2:"), letras("3,A;;;0:")}},
                             Cruzamento{"a restart without new answers",
                                        {{MSG_DADOS_JOGO, ""}},
                                        {},
                                        9999,
                                        {somas("1,A;;;1:"), letras("3,A;;;0:")}},
                             Cruzamento{"a previous",
                                        {{MSG_ANTERIOR, "1,A;2,E;;;0"}},
                                        {},
                                        9999,
                                        {somas("1,A;;;1:"), somas("2,E;;;0:"), letras("3,A;;;0:")}},
                             Cruzamento{"an end",
                                        {{MSG_ENCERRA, "1,A;2,E;;;0"}},
                                        {},
                                        9999,
                                        {somas("1,A;;;1:"), somas("2,E;;;0:"), letras("3,A;;;0:")}},
                             // The teacher chooses another pupil: the player, asked, reports the
                             // old lesson's answers not reported yet.
                             Cruzamento{"a pupil chosen",
                                        {{MSG_ALUNO, "12"}},
                                        "1,A;2,E;;;0",
                                        12,
                                        {somas("1,A;;;1:"), somas("2,E;;;0:"), letras("3,A;;;0:", 12)}},
                             Cruzamento{
                                 "a restart then a pupil chosen",
                                 {{MSG_HISTORICO, "1,A;2,E;;;2"}, {MSG_DADOS_JOGO, ""}, {MSG_ALUNO, "12"}},
                                 {},
                                 12,
                                 {somas("1,A;;;1:"), somas("2,E;;;2:"), letras("3,A;;;0:", 12)}}),
                         [](const auto& info) {
                           std::string n = info.param.nome;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// The program does not take the lesson the teacher's click sent (the
// player's author kept his edited screen, the drawing editor's pupil her
// drawing) and says so: the walk goes back to the lesson it shows, in its own
// script, and the program's next "next" goes on from there; the same for the
// walk's own next lesson and for two lessons refused in turn.
TEST_F(Walk, ALessonTheProgramDidNotTakeLeavesTheWalkOnTheLessonShown) {
  const struct {
    const char* name;
    QString caption;
    QString tipo;  // the lessons' program in the block file
  } programas[] = {{"Player", caption::Player, "Ruvo"}, {"DrawingEditor", caption::DrawingEditor, "Zudozir"}};
  const struct {
    const char* name;
    std::function<void(BlocksCore&, qint32)> refused;  // the lessons the program keeps its screen over
    int refusals;
  } cases[] = {
      {"AnotherScript", [](BlocksCore& c, qint32) { c.gate().run([&] { c.executaRoteiro(2); }); }, 1},
      {"TheWalksNext", [](BlocksCore& c, qint32 janela) { c.recebe(MSG_PROXIMA, QString(), janela); }, 1},
      {"TwoInARow",
       [](BlocksCore& c, qint32 janela) {
         c.recebe(MSG_PROXIMA, QString(), janela);
         c.gate().run([&] { c.executaRoteiro(1); });
       },
       2},
  };
  for (const auto& p : programas) {
    const Roteiro letras{
        "Letras", "4002", {Licao{"a", test::linhaAula(5), p.tipo}, Licao{"b", test::linhaAula(6), p.tipo}}};
    const Roteiro tres{"Tres",
                       "4003",
                       {Licao{"x", test::linhaAula(7), p.tipo}, Licao{"y", test::linhaAula(8), p.tipo},
                        Licao{"z", test::linhaAula(9), p.tipo}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(p.name) + "/" + c.name);
      FakePrograms programs;
      BlocksCore core{host, programs};
      ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
      core.CopiaCadastro();
      core.AbreCadastro();
      core.iniciaEstado();
      core.estado().CodDisc = 9;
      core.estado().NomeDisc = "Matemática";
      core.estado().TextoBloco = test::textoBloco({tres, letras});
      core.CarregaRoteiros();
      const qint32 janela = programs.addWindow(p.caption);
      bool takes = true;
      programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
        if (s.code == MSG_TEXTO_AULA && takes) core.recebe(MSG_DADOS_JOGO, QString(), janela);
      };
      core.gate().run([&] { core.executaRoteiro(1); });
      core.recebe(MSG_PROXIMA, QString(), janela);  // on the second lesson of "Tres"
      ASSERT_EQ(programs.texts(MSG_TEXTO_AULA, janela).last(), test::linhaAula(8));
      takes = false;
      c.refused(core, janela);
      takes = true;
      for (int k = 0; k < c.refusals; ++k) EXPECT_TRUE(core.recebe(MSG_AULA_NAO_TOMADA, QString(), janela));
      core.recebe(MSG_PROXIMA, QString(), janela);
      EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, janela).last(), test::linhaAula(9))
          << "the walk did not go on";
      EXPECT_EQ(core.estado().AulaAtual, 3);
    }
  }
}

// The block runner closes while the pupil plays: the player reports what she
// answered since its last report inside the end it is sent, and that is logged.
TEST_F(Walk, ClosingWhileThePupilPlaysLogsHerLastAnswers) {
  const qint32 ruvo = programs.addWindow(caption::Player);
  openBlock({kSomas});
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA) core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
    if (s.code == MSG_ENCERRA) core.recebe(MSG_HISTORICO, "4,E;;;0", ruvo);
  };
  core.gate().run([&] { core.executaRoteiro(1); });
  core.recebe(MSG_PROXIMA, "1,A;;;1", ruvo);
  core.gate().run([&] { core.avisaFechamento(); });
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;1:4,E;;;0:"});
  EXPECT_FALSE(core.recebe(MSG_PROXIMA, "9,A;;;0", ruvo)) << "nothing else is taken once closing";
}

// The teacher chooses another pupil (the register's "Selecionar Aluno", or
// 2109 from the lesson runner's side) while the pupil plays, right after a
// wrong answer the player has not reported: the block runner asks the player
// for it first and files it under the pupil who gave it; what is answered
// after, in the same lesson, is the new pupil's.
class PupilChosenMidLesson : public Walk, public ::testing::WithParamInterface<bool> {};

TEST_P(PupilChosenMidLesson, TheAnswersBeforeAreTheOldPupilsAndThoseAfterTheNewOnes) {
  const qint32 ruvo = programs.addWindow(caption::Player);
  openBlock({kSomas});
  QString naoRelatadas;  // what the player has not reported
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.to != ruvo) return;
    if (s.code == MSG_TEXTO_AULA) core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
    if (s.code == MSG_HISTORICO && !naoRelatadas.isEmpty())
      core.recebe(MSG_HISTORICO, std::exchange(naoRelatadas, QString()), ruvo);
  };
  core.gate().run([&] { core.executaRoteiro(1); });
  core.recebe(MSG_HISTORICO, "1,A;;;1", ruvo);
  naoRelatadas = QStringLiteral("1,A;2,E;;;0");
  if (GetParam())
    core.gate().run([&] { core.escolheAluno(12, 9999); });
  else
    core.recebe(MSG_ALUNO, "12", 77);
  EXPECT_TRUE(naoRelatadas.isEmpty()) << "the player was not asked";
  EXPECT_EQ(st().CodAluno, 12);
  core.recebe(MSG_PROXIMA, "1,A;2,E;3,A;;;0", ruvo);
  core.recebe(MSG_PROXIMA, "", ruvo);
  EXPECT_EQ(logRows(), (QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;1:",
                                    "9999\t9999\t4001\tMatemática<disc>Somas<rot>2,E;;;0:",
                                    "12\t9999\t4001\tMatemática<disc>Somas<rot>3,A;;;0:"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, PupilChosenMidLesson, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Register" : "Message"; });

TEST_F(Walk, AnswersLeftOverGoWithTheirOwnScript) {
  programs.addWindow(caption::Player);
  openBlock({kSomas, Roteiro{"Letras", "4002", {Licao{"a", test::linhaAula(5)}}}});
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  // The teacher moves to another discipline and starts another script.
  st().NomeDisc = "Português";
  core.executaRoteiro(2);
  EXPECT_EQ(logRows(), QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:"});
  EXPECT_EQ(st().CodRoteiro, 4002);
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty());
}

TEST_F(Walk, ARefusedWriteIsReportedAndTheAnswersWait) {
  programs.addWindow(caption::Player);
  openBlock({kSomas});
  ASSERT_TRUE(manager::test::runSql(inst.cadastros(), {"CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas "
                                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END"}));
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  boxes.clear();
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_TRUE(logRows().isEmpty());
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty()) << "the run is the writer's now";
  EXPECT_EQ(core.logWriter().pending().size(), 1);
  // Said once the report that ended the run has its answer: from the event loop.
  const auto reported = [&] {
    for (const auto& b : boxes.shown())
      if (b.prompt.contains("não puderam ser gravadas")) return true;
    return false;
  };
  EXPECT_FALSE(reported()) << "said inside the report's answer";
  EXPECT_TRUE(tavelo::test::waitFor(reported, 5000));

  ASSERT_TRUE(manager::test::runSql(inst.cadastros(), {"DROP TRIGGER recusa"}));
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "2,A;;;0");
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(logRows(), (QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:",
                                    "9999\t9999\t4001\tMatemática<disc>Somas<rot>2,A;;;0:"}))
      << "the waiting run was written as its own row before the next";
}

// Answers whose row had to wait are never joined to a later script's: each
// run keeps its own script, discipline and pupil.
TEST_F(Walk, AnswersThatWaitStayWithTheirOwnRun) {
  programs.addWindow(caption::Player);
  openBlock(
      {kSomas, Roteiro{"Letras", "4002", {Licao{"a", test::linhaAula(5)}, Licao{"b", test::linhaAula(6)}}}});
  ASSERT_TRUE(manager::test::runSql(inst.cadastros(), {"CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas "
                                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END"}));
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0");
  core.TrataWM_COPYDATA(MSG_HISTORICO, "r1");  // its row is refused and waits
  st().NomeDisc = "Português";
  core.executaRoteiro(2);
  ASSERT_TRUE(manager::test::runSql(inst.cadastros(), {"DROP TRIGGER recusa"}));
  core.TrataWM_COPYDATA(MSG_PROXIMA, "2,A;;;0");
  // Another pupil in the middle of the script: the answers so far are the first one's.
  core.TrataWM_COPYDATA(MSG_ALUNO, "12");
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  core.executaRoteiro(2);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "3,E;;;0");
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(logRows(), (QStringList{"9999\t9999\t4001\tMatemática<disc>Somas<rot>1,A;;;0:r1:",
                                    "9999\t9999\t4002\tPortuguês<disc>Letras<rot>2,A;;;0:",
                                    "12\t9999\t4002\tPortuguês<disc>Letras<rot>3,E;;;0:"}));
  EXPECT_TRUE(core.logWriter().pending().isEmpty());
}

TEST_F(Walk, CalculatorAloneIsStartedPlainAndToldItIsFirstAndLast) {
  programs.onStart("calc", caption::Calculator);
  openBlock({Roteiro{"Conta", "7", {Licao{"c", "(1,1)2610<SPÇ>x", "Calculadora"}}}});
  core.executaRoteiro(1);
  ASSERT_EQ(programs.startedNames(), QStringList{"calc"});
  EXPECT_TRUE(programs.started[0].arguments.isEmpty()) << "started without options";
  const qint32 calc = programs.windows[caption::Calculator];
  ASSERT_EQ(programs.sent.size(), 3);
  EXPECT_EQ(programs.sent[0].text, "ULTIMA");
  EXPECT_EQ(programs.sent[1].text, "PRIMEIRA");
  EXPECT_EQ(programs.sent[2].code, quint32(MSG_TEXTO_AULA));
  EXPECT_EQ(programs.sent[2].to, calc);
  EXPECT_EQ(st().hWndAtual, calc);
  EXPECT_EQ(st().VetRoteiros[1].aulas[1].programa, "Calc") << "the script button's call writes the kind back";
}

TEST_F(Walk, CalculatorInTheMiddleStartsWithTheFullCommandLine) {
  programs.addWindow(caption::Player);
  programs.onStart("calc", caption::Calculator);
  openBlock({Roteiro{"Mista",
                     "8",
                     {Licao{"a", test::linhaAula(1)}, Licao{"c", "(1,1)2610<SPÇ>x", "Calc"},
                      Licao{"b", test::linhaAula(2)}}}});
  core.executaRoteiro(1);
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  ASSERT_EQ(programs.startedNames(), QStringList{"calc"});
  EXPECT_EQ(programs.started[0].arguments, (QStringList{"/cfg:" + inst.cfg(), "/Hook:"}));
  EXPECT_TRUE(programs.texts(MSG_ESTADO_ROTEIRO).isEmpty());
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, programs.windows[caption::Calculator]),
            QStringList{"(1,1)2610<SPÇ>x"});
}

TEST_F(Walk, LessonRequestsByCode) {
  const qint32 calc = programs.addWindow(caption::Calculator);
  const qint32 ruvo = programs.addWindow(caption::Player);
  // Before any block is open: the built-in lesson, without the first/last step.
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_EXECUTA_AULA, "2610"));
  ASSERT_EQ(programs.texts(MSG_TEXTO_AULA, calc).size(), 1);
  EXPECT_TRUE(programs.texts(MSG_TEXTO_AULA, calc)[0].startsWith("(1,1)2610<SPÇ>1<SPÇ>1<SPÇ>0"));
  EXPECT_TRUE(programs.texts(MSG_TEXTO_AULA, calc)[0].endsWith("<VCM>22 CHAMA AULA  20<CM>"));
  EXPECT_TRUE(programs.texts(MSG_ESTADO_ROTEIRO).isEmpty());

  openBlock({kSomas, Roteiro{"CALC",
                             "9",
                             {Licao{"g", "(1,1)2610<SPÇ>guardada", "Calculadora"},
                              Licao{"p", test::linhaAula(3000), "Ruvo"}}}});
  st().RotAtual = 1;
  st().AulaAtual = 1;
  st().hWndAtual = ruvo;
  st().CodRoteiro = 4001;
  // "EXEC": no waiting; the calculator gets "CMDEXEC" and the ready reply still goes to the player.
  core.TrataWM_COPYDATA(MSG_EXECUTA_AULA, "2610EXEC");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, calc).last(), "(1,1)2610<SPÇ>guardadaCMDEXEC");
  EXPECT_EQ(st().hWndAtual, ruvo);
  EXPECT_TRUE(st().ExecDireta) << "kept for the next book viewer, calculator or HTML lesson";
  EXPECT_EQ(st().CodRoteiro, 0);
  EXPECT_EQ(st().NomeRoteiro, "");
  // A looked-up lesson of the player goes to the player.
  core.TrataWM_COPYDATA(MSG_EXECUTA_AULA, "3000");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(3000));
  // Eight digits: no lookup, sent as it came.
  core.TrataWM_COPYDATA(MSG_EXECUTA_AULA, "12345678");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, calc).last(), "12345678CMDEXEC");
}

TEST_F(Walk, UnknownKindHtmlLessonsAndOtherPrograms) {
  programs.onStart("zudozir", caption::DrawingEditor);
  programs.onStart("vudero", caption::BookViewer);
  programs.onStart("calc", caption::Calculator);
  const QString arqs = inst.sistema() + "/TAVELO2001/Arqs";
  test::Instalacao::escreve(arqs + "/pagina.htm", "<p>x</p>");
  const QString html = "(1,1)5<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>..\\..\\pagina.htm<SPÇ>";
  openBlock({Roteiro{"Tudo",
                     "11",
                     {Licao{"d", "desenho", "Zudozir"}, Licao{"h", html, "HTML"},
                      Licao{"l", "livro", "Dicionario"}, Licao{"x", "?", "calc"}}}});
  core.executaRoteiro(1);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, programs.windows[caption::DrawingEditor]), QStringList{"desenho"});
  // The HTML lesson opens its page by its file name only, then the walk moves on to the book.
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(programs.opened, QStringList{inst.dados() + "\\Arqs\\pagina.htm"});
  EXPECT_EQ(st().AulaAtual, 3);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, programs.windows[caption::BookViewer]), QStringList{"livro"});
  // "calc" in small letters: the first/last step applies, then no program has that kind.
  boxes.clear();
  core.TrataWM_COPYDATA(MSG_PROXIMA, "");
  ASSERT_FALSE(boxes.shown().isEmpty());
  EXPECT_EQ(boxes.shown().last().prompt, "Tipo de execução de aula desconhecido!");
  EXPECT_EQ(programs.texts(MSG_ESTADO_ROTEIRO).size(), 1) << "ULTIMA to the calculator";
}

TEST_F(Walk, MessagesBeforeAnyBlockAndCodesNotHandled) {
  const qint32 ruvo = programs.addWindow(caption::Player);
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_PROXIMA, "1,A;;;0"));
  EXPECT_EQ(st().RespostasRoteiro, "1,A;;;0:") << "collected, and nothing else happens";
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_ANTERIOR, "2,A;;;0"));
  EXPECT_TRUE(programs.sent.isEmpty());
  EXPECT_TRUE(core.TrataWM_COPYDATA(MSG_DADOS_JOGO, ""));
  EXPECT_TRUE(programs.sent.isEmpty()) << "no reply";
  EXPECT_EQ(st().hWndAtual, ruvo) << "only the player's window was looked for";
  EXPECT_FALSE(core.TrataWM_COPYDATA(MSG_LISTA_DISCIPLINAS, ""));
  EXPECT_FALSE(core.TrataWM_COPYDATA(MSG_GRAVA_AULA, "(1,1)x"));
  EXPECT_FALSE(core.TrataWM_COPYDATA(0, "x"));
  EXPECT_EQ(st().DadosCopia, "(1,1)x") << "the last message whose code was above 0";
}

TEST_F(Walk, AStartedProgramWhoseWindowNeverComesGetsNothing) {
  openBlock({kSomas});
  core.executaRoteiro(1);
  EXPECT_EQ(programs.startedNames(), QStringList{"ruvo"});
  EXPECT_TRUE(programs.sent.isEmpty());
  EXPECT_EQ(st().hWndRuvo, 0);
}

// The block runner killed (SIGKILL, nothing tidied) while it writes a run's
// answer log row, before and after the commit: no half row (none, or the whole
// one), the pupils' database opens whole, and the run is still on this
// machine (it went there before the database was written); the next start
// writes every run once, its own after them.
TEST_F(Walk, KilledWhileItWritesTheAnswerLogLeavesNoHalfRow) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes this test's own database
  programs.addWindow(caption::Player);
  openBlock({kSomas});
  const QString row = "9999\t9999\t4001\tMatemática<disc>Somas<rot>%1,A;;;0:";
  const auto guardadas = [] {
    QFile f(keptRunsFile());
    if (!f.open(QIODevice::ReadOnly)) return qsizetype(0);
    return readKeptRuns(f.readAll()).value_or(QList<KeptRun>()).size();
  };
  struct Case {
    const char* point;
    int answer;
    QStringList rows;  // committed when it dies
    qsizetype kept;    // still in the file then (a run whose row is committed is named there)
  };
  // The second run's child writes the first from the file before its own.
  for (const Case& c : {Case{"before-commit", 1, {}, 1}, Case{"after-commit", 2, {row.arg(1)}, 2}}) {
    SCOPED_TRACE(c.point);
    const QString answer = QString("%1,A;;;0").arg(c.answer);
    EXPECT_EXIT(
        {
          qputenv("TAVELO_CRASH_AT", c.point);
          core.executaRoteiro(1);
          core.TrataWM_COPYDATA(MSG_PROXIMA, answer);
          core.TrataWM_COPYDATA(MSG_PROXIMA, "");
          std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(manager::test::queryRows(inst.cadastros(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(logRows(), c.rows);
    EXPECT_EQ(guardadas(), c.kept);
  }

  NoHost host2;
  BlocksCore next{host2, programs};
  ASSERT_TRUE(next.LeParametros("/CD /CFG:" + inst.cfg()));
  next.AbreCadastro();
  next.iniciaEstado();
  next.estado().CodDisc = 9;
  next.estado().NomeDisc = "Matemática";
  next.estado().TextoBloco = test::textoBloco({kSomas});
  next.CarregaRoteiros();
  next.executaRoteiro(1);
  next.TrataWM_COPYDATA(MSG_PROXIMA, "3,A;;;0");
  next.TrataWM_COPYDATA(MSG_PROXIMA, "");
  EXPECT_EQ(logRows(), (QStringList{row.arg(1), row.arg(2), row.arg(3)}));
  EXPECT_EQ(guardadas(), 0);
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().front().prompt.toStdString();
}

// The block runner's runs that its pupils' database refuses (another program
// holds it in WAL, or its folder went away, as a share does) go into this
// machine's file at once and leave it only once their rows are committed.
// Killed (SIGKILL, nothing tidied: the suite's power cut) once a refused run
// is in the file, around the retry's commit once the database is let go, and
// before and after each kept run's commit at a start: the database opens
// whole, and the next start writes every run exactly once.
// How the pupils' database refuses: held in WAL by another program, its
// folder away, or its folder there and empty (a share not mounted).
enum class Recusa { HeldInWal, FolderAway, FolderEmpty };

class KeptRunsOfTheBlockRunner : public ::testing::TestWithParam<Recusa> {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes this test's own database
    pasta = inst.path("alunos");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile cfg(inst.cfg());
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    QString texto = QString::fromLatin1(cfg.readAll());
    cfg.close();
    texto.replace("RUVO_CAD=" + inst.dados(), "RUVO_CAD=" + pasta);
    test::Instalacao::escreve(inst.cfg(), texto);
    // The installation lays the database out; no program makes it.
    ASSERT_TRUE(schema::criaBancoCadastros(cadastros()));
    programs.addWindow(caption::Player);
  }
  QString cadastros() const { return pasta + "/CADASTROS.MDB"; }
  QStringList logRows() const {
    return manager::test::queryRows(
        cadastros(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }
  qsizetype guardadas() const {
    QFile f(keptRunsFile());
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return readKeptRuns(f.readAll()).value_or(QList<KeptRun>()).size();
  }
  // A start of the block runner with the block of script "Somas" open.
  std::unique_ptr<BlocksCore> inicia(NoHost& host) {
    auto c = std::make_unique<BlocksCore>(host, programs);
    EXPECT_TRUE(c->LeParametros("/CD /CFG:" + inst.cfg()));
    c->CopiaCadastro();
    c->AbreCadastro();
    c->iniciaEstado();
    c->estado().CodDisc = 9;
    c->estado().NomeDisc = "Matemática";
    c->estado().TextoBloco = test::textoBloco({kSomas});
    c->CarregaRoteiros();
    return c;
  }
  static void corre(BlocksCore& c, int n) {
    c.executaRoteiro(1);
    c.TrataWM_COPYDATA(MSG_PROXIMA, QString("%1,A;;;0").arg(n));
    c.TrataWM_COPYDATA(MSG_PROXIMA, "");
  }
  static QString row(int n) {
    return QString("9999\t9999\t4001\tMatemática<disc>Somas<rot>%1,A;;;0:").arg(n);
  }
  void recusa() {
    if (GetParam() == Recusa::FolderAway) {
      ASSERT_TRUE(QDir().rename(pasta, pasta + ".longe"));
      return;
    }
    if (GetParam() == Recusa::FolderEmpty) {
      ASSERT_TRUE(QFile::rename(cadastros(), inst.path("CADASTROS.longe")));
      return;
    }
    ASSERT_EQ(sqlite3_open_v2(cadastros().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outro, "PRAGMA journal_mode=WAL; SELECT count(*) FROM LG_LogAulas", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
  }
  // Let go; in the test too after a child died holding it (its hold died with it).
  void solta() {
    if (QFileInfo::exists(pasta + ".longe")) {
      ASSERT_TRUE(QDir().rename(pasta + ".longe", pasta));
    }
    if (QFileInfo::exists(inst.path("CADASTROS.longe"))) {
      // Nothing was made where the share holds the database meanwhile.
      EXPECT_TRUE(QDir(pasta).isEmpty()) << QDir(pasta).entryList(QDir::Files).join(", ").toStdString();
      for (const QString& f : QDir(pasta).entryList(QDir::Files)) QFile::remove(pasta + "/" + f);
      ASSERT_TRUE(QFile::rename(inst.path("CADASTROS.longe"), cadastros()));
    }
    sqlite3_close(outro);
    outro = nullptr;
  }
  void TearDown() override { solta(); }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  FakePrograms programs;
  QString pasta;
  sqlite3* outro = nullptr;
};

TEST_P(KeptRunsOfTheBlockRunner, ARefusedSessionKilledAtEachStepWritesItsRunOnce) {
  NoHost host;
  auto core = inicia(host);
  struct Passo {
    const char* crash;
    bool soltaAntes;   // let go before it dies: the retry writes the run
    QStringList rows;  // committed when it dies
  };
  for (const Passo& p : {Passo{"kept-filed", false, {}}, Passo{"before-commit", true, {}},
                         Passo{"after-commit", true, {row(1)}}}) {
    SCOPED_TRACE(p.crash);
    ASSERT_TRUE(manager::test::runSql(cadastros(), {"DELETE FROM LG_LogAulas"}));
    QFile::remove(keptRunsFile());
    EXPECT_EXIT(
        {
          qputenv("TAVELO_CRASH_AT", p.crash);
          recusa();
          corre(*core, 1);
          if (p.soltaAntes) {
            solta();
            core->logWriter().retry();
          }
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    solta();
    EXPECT_EQ(manager::test::queryRows(cadastros(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(logRows(), p.rows);
    EXPECT_EQ(guardadas(), 1) << "the refused run is on this machine";
    NoHost host2;
    auto next = inicia(host2);
    EXPECT_EQ(guardadas(), 0);
    EXPECT_EQ(logRows(), QStringList{row(1)});
  }
}

TEST_P(KeptRunsOfTheBlockRunner, AStartKilledAtEachStepOfWritingKeptRunsWritesEachOnce) {
  {
    NoHost host;
    auto core = inicia(host);
    recusa();
    corre(*core, 1);
    corre(*core, 2);
    EXPECT_EQ(guardadas(), 2) << "in the file as they were refused";
    const QString aviso = "ficam guardadas neste computador";
    bool fechou = false;
    core->fecha([&] { fechou = true; });
    ASSERT_TRUE(tavelo::test::waitFor([&] { return fechou; }));
    solta();
    bool dito = false;
    for (const auto& b : boxes.shown()) dito = dito || b.prompt.contains(aviso);
    EXPECT_TRUE(dito) << boxes.prompts().join(" | ").toStdString();
  }
  ASSERT_TRUE(QFile::copy(keptRunsFile(), inst.path("guardadas.json")));
  ASSERT_TRUE(QFile::copy(cadastros(), inst.path("recusado.mdb")));
  struct Passo {
    const char* crash;
    QStringList rows;  // committed when it dies
    qsizetype kept;    // still in the file then
  };
  for (const Passo& p :
       {Passo{"before-commit#1", {}, 2}, Passo{"after-commit#1", {row(1)}, 2},
        Passo{"before-commit#2", {row(1)}, 1}, Passo{"after-commit#2", {row(1), row(2)}, 1}}) {
    SCOPED_TRACE(p.crash);
    QFile::remove(cadastros());
    ASSERT_TRUE(QFile::copy(inst.path("recusado.mdb"), cadastros()));
    QFile::remove(keptRunsFile());
    ASSERT_TRUE(QFile::copy(inst.path("guardadas.json"), keptRunsFile()));
    EXPECT_EXIT(
        {
          qputenv("TAVELO_CRASH_AT", p.crash);
          NoHost h;
          auto s = inicia(h);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(manager::test::queryRows(cadastros(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(logRows(), p.rows);
    EXPECT_EQ(guardadas(), p.kept) << "a run leaves the file only once its row is committed";
    NoHost h2;
    auto next = inicia(h2);
    EXPECT_EQ(guardadas(), 0);
    EXPECT_EQ(logRows(), (QStringList{row(1), row(2)}));
  }
}

// Started while its pupils' database is refused (held in WAL by another
// program, or its folder away as a share not there yet), the block runner
// keeps each run on this machine as it ends, under the database its
// configuration names; a start once the database is back writes it once.
TEST_P(KeptRunsOfTheBlockRunner, AStartWhileRefusedKeepsEachRunOnTheMachineAtOnce) {
  recusa();
  {
    NoHost host;
    auto core = inicia(host);
    corre(*core, 1);
    EXPECT_EQ(guardadas(), 1) << "kept as it ended, before any close";
    corre(*core, 2);
    EXPECT_EQ(guardadas(), 2);
  }  // ended without its close, as the system's end or a power cut leaves it
  solta();
  EXPECT_TRUE(logRows().isEmpty());
  NoHost host;
  auto next = inicia(host);
  EXPECT_EQ(guardadas(), 0);
  EXPECT_EQ(logRows(), (QStringList{row(1), row(2)}));
}

// The same start goes on: once the database is back, its next try (its
// retry, or the next run's) writes each run once, with no start again; in
// the meantime nothing was made where the configuration names the database.
TEST_P(KeptRunsOfTheBlockRunner, AStartWhileRefusedWritesItsRunsOnceTheDatabaseIsBack) {
  recusa();
  NoHost host;
  auto core = inicia(host);
  corre(*core, 1);
  EXPECT_FALSE(core->logWriter().retry());
  EXPECT_EQ(guardadas(), 1);
  solta();
  EXPECT_TRUE(core->logWriter().retry());
  EXPECT_EQ(guardadas(), 0);
  corre(*core, 2);
  EXPECT_EQ(logRows(), (QStringList{row(1), row(2)}));
  EXPECT_EQ(guardadas(), 0);
}

// A register in the system folder, which a start opens in place of the
// configured one that is not there, never takes the runs kept for that one:
// they wait in the file until it is back, and are then written there once.
TEST_P(KeptRunsOfTheBlockRunner, ARegisterOfTheSystemFolderNeverTakesTheRunsKeptForTheConfiguredOne) {
  recusa();
  {
    NoHost host;
    auto core = inicia(host);
    corre(*core, 1);
  }  // ended without its close
  ASSERT_EQ(guardadas(), 1);
  const QString doSistema = inst.sistema() + "/Cadastros.mdb";
  ASSERT_TRUE(schema::criaBancoCadastros(doSistema));
  {
    NoHost host;
    auto core = inicia(host);
  }
  EXPECT_EQ(guardadas(), 1) << "the run kept for the configured register left the file";
  EXPECT_EQ(manager::test::queryRows(doSistema, "SELECT count(*) FROM LG_LogAulas"), QStringList{"0"});
  solta();
  NoHost host;
  auto next = inicia(host);
  EXPECT_EQ(guardadas(), 0);
  EXPECT_EQ(logRows(), QStringList{row(1)});
}

INSTANTIATE_TEST_SUITE_P(Recusas, KeptRunsOfTheBlockRunner,
                         ::testing::Values(Recusa::HeldInWal, Recusa::FolderAway, Recusa::FolderEmpty),
                         [](const auto& info) {
                           switch (info.param) {
                             case Recusa::HeldInWal: return "HeldInWal";
                             case Recusa::FolderAway: return "FolderAway";
                             case Recusa::FolderEmpty: return "FolderEmpty";
                           }
                           return "";
                         });

}  // namespace
}  // namespace tavelo::blocks
