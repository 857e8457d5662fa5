// The drawing editor as a real process under a fake hub: the lesson message
// and the ready reply, the games reply, the hub's close, the block runner as
// hub, and a missing lesson database.
#include <QFile>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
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

// The session's end (the system's SIGTERM) closes the lesson shown as the
// window's close does (its question, its marks, the pupil's drawing) and then
// ends the editor, hooked as it is: the hub hears 2071 once. Work the user
// keeps (Cancelar) keeps the editor; an editor without a lesson ends at once.
struct FimDaSessao {
  const char* nome;
  bool autoria;
  const char* aula;  // the lesson's options line ("%1": the marks file); none: no lesson came
  int resposta;      // the answer to the question (0: none asked for, or the default, Yes)
  bool pergunta;     // the close asks about the drawing
  int fins;          // the 2071s the hub gets
  int desenhos;      // the pupil's drawings stored
  bool termina;
};

void PrintTo(const FimDaSessao& c, std::ostream* os) { *os << c.nome; }

class ZudozirFimDaSessao : public ZudozirProcesso, public ::testing::WithParamInterface<FimDaSessao> {
 protected:
  // The drawings stored for pupil 7.
  int desenhosDoAluno() const {
    QStringList linhas;
    executaConsulta(box_.path(QStringLiteral("dados/CADASTROS.MDB")),
                    QStringLiteral("SELECT DS_Cod FROM DS_Desenhos WHERE AL_Cod = 7"), linhas);
    return int(linhas.size());
  }
};

TEST_P(ZudozirFimDaSessao, TheSessionsEndClosesAsTheWindowDoesAndEnds) {
  const FimDaSessao& c = GetParam();
  const QString marcas = box_.path(QStringLiteral("sessao.mar"));
  ASSERT_TRUE(utilTexto().GravaArquivo(marcas, QStringLiteral("INICIO 9007\r\n")));
  const QString resposta = box_.path(QStringLiteral("resposta"));
  FakeHub hub(caption::ScriptManager);
  QProcess* p = box_.start(QStringLiteral("zudozir"),
                           QStringList{QStringLiteral("/cfg:") + cfg_, QStringLiteral("/Hook:")} +
                               (c.autoria ? QStringList{QStringLiteral("/MT:")} : QStringList{}),
                           caption::DrawingEditor, 2, {QStringLiteral("TAVELO_MSGBOX_RESPOSTA=") + resposta});
  ASSERT_NE(p, nullptr) << box_.errors(QStringLiteral("zudozir")).toStdString();
  if (c.aula) {
    ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QString::fromLatin1(c.aula).arg(marcas)));
    ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  } else {
    // Taken from its event loop: the editor is past its start-up.
    ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_DADOS_JOGO, QString()));
  }
  hub.clear();
  const int desenhos = desenhosDoAluno();
  if (c.resposta != 0) {
    ASSERT_TRUE(utilTexto().GravaArquivo(resposta, QString::number(c.resposta)));
  }
  const QString pergunta = QStringLiteral("Deseja salvar esta aula antes de sair?");

  p->terminate();
  if (c.termina) {
    ASSERT_TRUE(PlayerSandbox::waitForExit(p)) << box_.msgboxLog().toStdString();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  } else {
    ASSERT_TRUE(FakeHub::waitUntil([&] { return box_.msgboxLog().contains(pergunta); }));
    // Taken after the close that asked: the editor goes on with the drawing.
    EXPECT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_DADOS_JOGO, QString()));
    EXPECT_EQ(p->state(), QProcess::Running);
  }
  EXPECT_EQ(hub.count(MSG_ENCERRA), c.fins);
  EXPECT_EQ(box_.msgboxLog().count(pergunta), c.pergunta ? 1 : 0) << box_.msgboxLog().toStdString();
  EXPECT_EQ(desenhosDoAluno() - desenhos, c.desenhos);
  EXPECT_FALSE(QFile::exists(resposta)) << "the answer was not taken";
  const QStringList linhas = utilTexto().LeArquivo(marcas).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  if (QString::fromLatin1(c.aula).contains(QStringLiteral("/AM:"))) {
    // The lesson's screen and the editor's close, after the hub's own line.
    ASSERT_EQ(linhas.size(), 3) << linhas.join('|').toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("       0")));
    EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("      99")));
  } else {
    EXPECT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ZudozirFimDaSessao,
    ::testing::Values(FimDaSessao{"SemAula", false, nullptr, 0, false, 0, 0, true},
                      FimDaSessao{"AlunoComMarcas", false, "9101 /al:7 /AM:%1", 0, false, 1, 1, true},
                      FimDaSessao{"SemAluno", false, "9101 /al:0 ", 0, false, 1, 0, true},
                      FimDaSessao{"AlunoSemGravar", false, "9101 /al:7 ", vbNo, true, 1, 0, true},
                      FimDaSessao{"AlunoMantido", false, "9101 /al:7 ", vbCancel, true, 0, 0, false},
                      FimDaSessao{"AutoriaGravada", true, "9101", 0, true, 1, 0, true},
                      FimDaSessao{"AutoriaMantida", true, "9101", vbCancel, true, 0, 0, false}),
    [](const ::testing::TestParamInfo<FimDaSessao>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace tavelo::test
