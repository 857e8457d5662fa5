// The calculator as a real process on the offscreen platform, with a recording
// hub in this test: the ready message, the hub's end, and the authoring save
// that the hub's end asks for.
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"
#include "tests/calc/calc_fixture.h"
#include "tests/calc/lesson_text_reading.h"

namespace tavelo::calc {
namespace {

using tavelo::test::FakeHub;
using tavelo::test::PlayerSandbox;
using test::lessonWith;

QString worksheet() {
  lesson::Aula a = lessonWith(21, 10, 1, 3,
                              {{1, 1, "Parcela"},
                               {1, 2, "Parcela"},
                               {1, 3, "Soma"},
                               {2, 1, "12"},
                               {2, 2, "30"},
                               {2, 3, "<A1+B1>"},
                               {21, 1, "Some as parcelas."}});
  return a.Monta_TextoAula();
}

QString calculator() { return lessonWith(16, 4, 2, 1, {{1, 1, "Conta"}, {2, 1, "<RND>"}}).Monta_TextoAula(); }

struct CalcProcess : ::testing::Test {
  PlayerSandbox box;
  QProcess* calc = nullptr;

  bool start(const QStringList& extra = {}) {
    calc =
        box.start(QStringLiteral("calc"), QStringList{QStringLiteral("/Hook:")} + extra, caption::Calculator);
    return calc != nullptr;
  }
};

TEST_F(CalcProcess, EachLessonIsAnsweredReady) {
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_DADOS_JOGO, MSG_DADOS_JOGO, QStringLiteral("9022#somas.htm;Jogo das somas"));
  ASSERT_TRUE(start());
  EXPECT_TRUE(hub.messages().isEmpty()) << "nothing is sent at start";
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, calculator()));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 1));
  EXPECT_EQ(hub.texts(MSG_DADOS_JOGO), QStringList{QString()});
  ASSERT_TRUE(hub.sentReplies().size() == 1 && hub.sentReplies()[0].taken)
      << "the games reply reached the calculator";
  // A text with a tail, and a text the reader refuses: both are answered.
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, worksheet() + QStringLiteral("CMDEXEC")));
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, QStringLiteral("(a,b)<VAA>(x)")));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 3));
  EXPECT_TRUE(hub.sendTo(caption::Calculator, MSG_ESTADO_ROTEIRO, QStringLiteral("ULTIMA")));
  EXPECT_FALSE(hub.sendTo(caption::Calculator, 2099, QString())) << "codes it does not know are not taken";
  EXPECT_EQ(calc->state(), QProcess::Running);
  EXPECT_EQ(box.msgboxLog(), QString());
}

// Whatever lessons came before, the hub's end gets one 2071 back and the program ends.
TEST_F(CalcProcess, TheHubsEndIsAnsweredOnceAndEndsTheProgram) {
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(start());
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, worksheet()));
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, calculator()));
  hub.clear();
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(calc));
  EXPECT_EQ(calc->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(calc->exitCode(), 0);
  EXPECT_EQ(hub.count(MSG_ENCERRA), 1);
  EXPECT_EQ(hub.messages().size(), 1);
  EXPECT_EQ(hub.texts(MSG_ENCERRA), QStringList{QString()});
}

TEST_F(CalcProcess, WithoutAHubTheBoxIsShownAndTheProgramGoesOn) {
  ASSERT_TRUE(start());
  FakeHub sender(QStringLiteral("Outro programa"));
  ASSERT_TRUE(sender.sendTo(caption::Calculator, MSG_TEXTO_AULA, calculator()));
  EXPECT_TRUE(box.msgboxLog().contains(MsgProblemaComunicacao));
  EXPECT_TRUE(box.msgboxLog().startsWith(TituloGanchos + QLatin1Char('\t')));
  EXPECT_EQ(calc->state(), QProcess::Running);
}

// Authoring a worksheet received as 20 rows: the hub's end asks to save (the
// log answers yes), and the lesson goes to the manager as 21 by 10 pieces.
TEST_F(CalcProcess, TheAuthoringSaveSendsTheLessonTextToTheManager) {
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(start({QStringLiteral("/MT:")}));
  lesson::Aula a = lessonWith(20, 10, 1, 3,
                              {{1, 1, "A"},
                               {1, 2, "B"},
                               {1, 3, "A+B"},
                               {2, 1, "12"},
                               {2, 2, "30"},
                               {2, 3, "<A1+B1>"},
                               {3, 3, "<[C(1,1)%C(1,2)]>"},
                               {4, 3, "<=>"},
                               {17, 1, "Some as parcelas."}});
  a.Pecas(1, 1).Contorno = "-1";
  a.CodAula = 9223;
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, a.Monta_TextoAula()));
  ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(calc));
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("Deseja salvar as alterações?")));
  ASSERT_EQ(hub.count(MSG_GRAVA_AULA), 1);
  EXPECT_EQ(hub.count(MSG_ENCERRA), 1);

  const QString sent = hub.texts(MSG_GRAVA_AULA)[0];
  EXPECT_TRUE(sent.startsWith(QStringLiteral("(21,10) "))) << sent.left(20).toStdString();
  lesson::Aula back;
  QString text = sent;
  ASSERT_TRUE(back.Le_TextoAula(text).accepted);
  EXPECT_EQ(back.CodAula, 9223.0f);
  const struct {
    int i, j;
    const char* texto;
  } expected[] = {
      {1, 1, "A"},
      {1, 3, "A+B"},
      {2, 1, "12"},
      {2, 3, "<A1+B1>"},
      {3, 3, "<[C(1,1)%C(1,2)]>"},
      {4, 3, "<=>"},
      {17, 1, "Some as parcelas."},
      {21, 1, "Some as parcelas."},
      {21, 3, ""},
      {20, 10, ""},
  };
  for (const auto& e : expected)
    EXPECT_EQ(back.Pecas(e.i, e.j).Texto, QString::fromUtf8(e.texto)) << e.i << "," << e.j;
  EXPECT_EQ(back.Pecas(1, 1).Contorno, "-1");
  EXPECT_EQ(back.Modos(1).CodAtividade, 1);
  EXPECT_EQ(back.Modos(1).CodModo, 3);
  const auto flags = test::newFlags(sent);
  ASSERT_EQ(flags.size(), 210);
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(flags.value({i, j}), "0") << i << "," << j;
  EXPECT_EQ(flags.value({21, 1}), "0");
  EXPECT_EQ(flags.value({21, 3}), "0");
}

TEST_F(CalcProcess, OnlyTheManagerSavesLessons) {
  FakeHub blocks(QStringLiteral("Série: 3"));
  ASSERT_TRUE(start({QStringLiteral("/MT:")}));
  ASSERT_TRUE(blocks.sendTo(caption::Calculator, MSG_TEXTO_AULA, worksheet()));
  ASSERT_TRUE(blocks.sendTo(caption::Calculator, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(calc));
  EXPECT_EQ(blocks.count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(blocks.count(MSG_ENCERRA), 1);
  EXPECT_TRUE(box.msgboxLog().contains(MsgProblemaComunicacao));
}

// The session's end (the system's SIGTERM) closes as the calculator's close
// does and then ends the program: the hub of the lesson shown hears 2071
// once, an author is asked about his edits first (Cancel keeps them and the
// program), and a calculator that never had a lesson ends at once.
struct FimDaSessao {
  const char* nome;
  bool autoria;
  QString (*aula)();  // none: no lesson came
  int resposta;       // the author's answer (0: the box's default, Yes)
  int fins;           // the 2071s the hub gets
  int gravacoes;      // the lessons saved (2119)
  bool termina;
};

void PrintTo(const FimDaSessao& c, std::ostream* os) { *os << c.nome; }

class CalcFimDaSessao : public CalcProcess, public ::testing::WithParamInterface<FimDaSessao> {};

TEST_P(CalcFimDaSessao, TheSessionsEndClosesAsTheWindowDoesAndEnds) {
  const FimDaSessao& c = GetParam();
  FakeHub hub(caption::ScriptManager);
  const QString resposta = box.path(QStringLiteral("resposta"));
  calc = box.start(QStringLiteral("calc"), c.autoria ? QStringList{QStringLiteral("/MT:")} : QStringList{},
                   caption::Calculator, 2, {QStringLiteral("TAVELO_MSGBOX_RESPOSTA=") + resposta});
  ASSERT_NE(calc, nullptr);
  if (!c.aula) {
    // Taken from its event loop: the program is past its start-up.
    ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_ESTADO_ROTEIRO, QStringLiteral("PRIMEIRA")));
  } else {
    ASSERT_TRUE(hub.sendTo(caption::Calculator, MSG_TEXTO_AULA, c.aula()));
    ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  }
  hub.clear();
  if (c.resposta != 0) {
    QFile f(resposta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(c.resposta)) > 0);
  }
  const QString pergunta = QStringLiteral("Deseja salvar as alterações?");

  calc->terminate();
  if (c.termina) {
    ASSERT_TRUE(PlayerSandbox::waitForExit(calc)) << box.msgboxLog().toStdString();
    EXPECT_EQ(calc->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(calc->exitCode(), 0);
  } else {
    ASSERT_TRUE(FakeHub::waitUntil([&] { return box.msgboxLog().contains(pergunta); }));
    // Taken after the close that asked: the calculator goes on with the edits.
    EXPECT_TRUE(hub.sendTo(caption::Calculator, MSG_ESTADO_ROTEIRO, QStringLiteral("ULTIMA")));
    EXPECT_EQ(calc->state(), QProcess::Running);
  }
  EXPECT_EQ(hub.count(MSG_ENCERRA), c.fins);
  EXPECT_EQ(hub.count(MSG_GRAVA_AULA), c.gravacoes);
  if (c.fins > 0) {
    EXPECT_EQ(hub.messages().last().code, MSG_ENCERRA) << "the end comes after the save";
  }
  EXPECT_EQ(box.msgboxLog().count(pergunta), c.autoria ? 1 : 0) << box.msgboxLog().toStdString();
  EXPECT_FALSE(QFile::exists(resposta)) << "the answer was not taken";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CalcFimDaSessao,
    ::testing::Values(FimDaSessao{"SemAula", false, nullptr, 0, 0, 0, true},
                      FimDaSessao{"Calculadora", false, calculator, 0, 1, 0, true},
                      FimDaSessao{"Planilha", false, worksheet, 0, 1, 0, true},
                      FimDaSessao{"AutoriaGravada", true, worksheet, 0, 1, 1, true},
                      FimDaSessao{"AutoriaSemGravar", true, calculator, vbNo, 1, 0, true},
                      FimDaSessao{"AutoriaMantida", true, worksheet, vbCancel, 0, 0, false}),
    [](const ::testing::TestParamInfo<FimDaSessao>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace tavelo::calc
