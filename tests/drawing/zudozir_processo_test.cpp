// The drawing editor as a real process under a fake hub: the lesson message
// and the ready reply, the games reply, the hub's close, the block runner as
// hub, and a missing lesson database.
#include <QFile>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "instalacao_teste.h"
#include "seletores_processo.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"

namespace tavelo::test {
namespace {

class ZudozirProcesso : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg_ = instalaEditor(box_.path(QStringLiteral("dados")));
    seletores_.instalacao(cfg_);
  }
  QProcess* inicia(const QStringList& extra = {}) {
    return box_.start(QStringLiteral("zudozir"),
                      QStringList{QStringLiteral("/cfg:") + cfg_, QStringLiteral("/Hook:")} + extra,
                      caption::DrawingEditor);
  }
  // Before the sandbox: checked once the sandbox has ended its programs.
  SemSeletoresNoFim seletores_;
  PlayerSandbox box_;
  QString cfg_;
};

TEST_F(ZudozirProcesso, ALessonMessageOpensTheLessonAndAnswersReadyThenTheHubsCloseEndsIt) {
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_DADOS_JOGO, MSG_DADOS_JOGO, QStringLiteral("9007#casa.htm;Jogo da casa;Desenhe"));
  QProcess* p = inicia();
  ASSERT_NE(p, nullptr) << box_.errors(QStringLiteral("zudozir")).toStdString();
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7 ")));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  EXPECT_EQ(hub.texts(MSG_DADOS_JOGO), QStringList{QString()});
  ASSERT_EQ(hub.sentReplies().size(), 1);
  EXPECT_TRUE(hub.sentReplies()[0].taken);  // the games reply reached the editor
  // A lesson that is not there still opens (cleared) and answers.
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("404")));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 2));
  EXPECT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  EXPECT_TRUE(PlayerSandbox::waitForExit(p));
  EXPECT_EQ(p->exitCode(), 0);
  EXPECT_EQ(box_.msgboxLog(), QString());
}

TEST_F(ZudozirProcesso, OnlyTheBlockRunnerRunningGetsTheReadyMessage) {
  FakeHub hub(QStringLiteral("Série: 3"));
  QProcess* p = inicia({QStringLiteral("/AU:9101")});
  ASSERT_NE(p, nullptr);
  // A hooked start with a lesson code opens it at once; the hub's 2060 opens the next.
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101;Desenhe a casa;;")));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  EXPECT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  EXPECT_TRUE(PlayerSandbox::waitForExit(p)) << box_.errors(QStringLiteral("zudozir")).toStdString();
}

TEST_F(ZudozirProcesso, WithMarksTheHubsCloseAppendsTheMarksAfterTheHubsFirstLine) {
  const QString marcas = box_.path(QStringLiteral("sessao.mar"));
  ASSERT_TRUE(utilTexto().GravaArquivo(marcas, QStringLiteral("INICIO 9007\r\n")));
  FakeHub hub(caption::ScriptManager);
  QProcess* p = inicia();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101 /al:0 /AM:") + marcas));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  EXPECT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(p));
  const QStringList linhas = utilTexto().LeArquivo(marcas).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 3) << linhas.join('|').toStdString();
  EXPECT_EQ(linhas[0], QStringLiteral("INICIO 9007"));
  EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("       0")));  // the lesson's screen
  EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("      99")));  // the editor closing
  // Without a pupil the drawing has nowhere to go, and the close says so.
  EXPECT_TRUE(
      box_.msgboxLog().endsWith(QStringLiteral("Nenhum aluno foi escolhido: o desenho não foi gravado.\n")))
      << box_.msgboxLog().toStdString();
}

// A pupil's lesson ends with its hub, and so does an author's lesson that
// holds no unsaved change: nothing is kept for them, and nothing is said.
TEST_F(ZudozirProcesso, ALessonWithNothingToKeepEndsWithItsHub) {
  for (const QStringList& modo : {QStringList{}, QStringList{QStringLiteral("/MT:")}}) {
    SCOPED_TRACE(modo.join(' ').toStdString());
    auto hub = std::make_unique<FakeHub>(caption::ScriptManager);
    QProcess* p = inicia(modo);
    ASSERT_NE(p, nullptr) << box_.errors(QStringLiteral("zudozir")).toStdString();
    ASSERT_TRUE(hub->sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7 ")));
    ASSERT_TRUE(hub->waitFor(MSG_DADOS_JOGO));
    hub.reset();
    ASSERT_TRUE(PlayerSandbox::waitForExit(p));
    EXPECT_EQ(p->exitCode(), 0);
  }
  EXPECT_FALSE(box_.msgboxLog().contains(MsgProblemaComunicacao)) << box_.msgboxLog().toStdString();
}

TEST_F(ZudozirProcesso, WithoutTheLessonDatabaseTheProgramSaysSoAndEndsWith1) {
  QFile::remove(box_.path(QStringLiteral("dados/RUVO.MDB")));
  QProcess* p =
      box_.start(QStringLiteral("zudozir"), {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/AU:9101")});
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(PlayerSandbox::waitForExit(p));
  EXPECT_EQ(p->exitCode(), 1);
  EXPECT_EQ(box_.msgboxLog(),
            QStringLiteral(
                "Zudozir\t16\tExecute o CD-ROM \"Tavelo\" ao menos UMA VEZ para utilizar este sistema!\n"));
}

}  // namespace
}  // namespace tavelo::test
