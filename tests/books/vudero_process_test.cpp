// The book viewer as a real process beside a fake script manager: the ready
// message and the games reply, the hub's end, the box when no hub is there,
// the lesson editor's book that leaves the viewer unhooked, and a command line
// by which nothing could reach it.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"
#include "tests/books/book_texts.h"
#include "tests/books/test_media.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::textoLivro;

class VuderoProcesso : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg_ = test::preparaMidia(box_.path("dados"));
    ASSERT_FALSE(cfg_.isEmpty());
  }

  QProcess* inicia(const QStringList& itens = {QStringLiteral("/Hook:")}) {
    return box_.start(QStringLiteral("vudero"), QStringList{QStringLiteral("/cfg:") + cfg_} + itens,
                      caption::BookViewer);
  }

  tavelo::test::PlayerSandbox box_;
  QString cfg_;
};

TEST_F(VuderoProcesso, ABookIsAnsweredReadyAndTheGamesReplyIsTaken) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_DADOS_JOGO, MSG_DADOS_JOGO, QStringLiteral("9021#jogo.txt;Corrida;Um jogo"));
  ASSERT_TRUE(inicia());
  EXPECT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(9211, "1-1<$>T", "", paginasNumeradas(3))));
  // The viewer answers from inside the hub's send, as the real hub expects.
  ASSERT_EQ(hub.count(MSG_DADOS_JOGO), 1);
  EXPECT_EQ(hub.texts(MSG_DADOS_JOGO).front(), "");
  ASSERT_EQ(hub.sentReplies().size(), 1);
  EXPECT_TRUE(hub.sentReplies().front().taken) << "the games reply reached the viewer";
  EXPECT_TRUE(box_.msgboxLog().isEmpty());
}

TEST_F(VuderoProcesso, TheHubsEndEndsTheViewer) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero = inicia();
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "1-1<$>T", "", paginasNumeradas(1))));
  EXPECT_TRUE(hub.sendTo(caption::BookViewer, MSG_ENCERRA, QString()));
  EXPECT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
  EXPECT_EQ(vudero->exitCode(), 0);
  EXPECT_EQ(findWindow(caption::BookViewer, 2), 0);
}

TEST_F(VuderoProcesso, WithoutAHubTheBoxShowsOnceAndTheBookOpens) {
  // A sender that is no hub: the lesson runner's window.
  tavelo::test::FakeHub outro(caption::LessonRunnerPrefix + QStringLiteral(" teste"));
  ASSERT_TRUE(inicia());
  EXPECT_TRUE(
      outro.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "1-2<$>T", "", paginasNumeradas(4))));
  const QStringList caixas = box_.msgboxLog().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas.front(), TituloGanchos + QStringLiteral("\t64\t") + MsgProblemaComunicacao);
}

TEST_F(VuderoProcesso, TheEditorsBookLeavesTheViewerUnhooked) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(inicia());
  EXPECT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_EDITA_LIVRO, textoLivro(5, "1-1<$>T", "", paginasNumeradas(2))));
  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), 1);
  EXPECT_FALSE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(6, "1-1<$>T", "", paginasNumeradas(2))))
      << "no later message reaches it";
  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), 1);
}

// Neither "/Hook:" nor "/MT:": no book could ever reach or show the viewer, so it ends at once.
TEST_F(VuderoProcesso, WithoutHookOrAuthoringTheViewerEnds) {
  QProcess* vudero =
      box_.start(QStringLiteral("vudero"), {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/AU:5")});
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
  EXPECT_EQ(vudero->exitCode(), 2);
  EXPECT_TRUE(box_.errors(QStringLiteral("vudero")).contains(QStringLiteral("sem /Hook: nem /MT:")))
      << box_.errors(QStringLiteral("vudero")).toStdString();
  EXPECT_EQ(findWindow(caption::BookViewer, 2), 0);
}

TEST_F(VuderoProcesso, WithoutHookNothingReachesIt) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero =
      box_.start(QStringLiteral("vudero"),
                 {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/MT:"), QStringLiteral("/Hook:")},
                 caption::BookViewer);
  ASSERT_TRUE(vudero) << "authoring shows the window at once";
  EXPECT_FALSE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(6, "1-1<$>T", "", paginasNumeradas(1))))
      << "the window was made before the hook item";
}

// The session's end (the system's SIGTERM) closes the viewer as its window's
// close does and then ends it: the hub of the book shown hears 2071 once, and
// a viewer without a book, or an author's without edits, ends at once.
struct FimDaSessao {
  const char* nome;
  QStringList itens;
  quint32 livro;  // the message of the book that came (0: none came)
  int fins;       // the 2071s the hub gets
};

void PrintTo(const FimDaSessao& c, std::ostream* os) { *os << c.nome; }

class VuderoFimDaSessao : public VuderoProcesso, public ::testing::WithParamInterface<FimDaSessao> {};

TEST_P(VuderoFimDaSessao, TheSessionsEndClosesAsTheWindowDoesAndEnds) {
  const FimDaSessao& c = GetParam();
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero = inicia(c.itens);
  ASSERT_TRUE(vudero);
  if (c.livro != 0) {
    ASSERT_TRUE(
        hub.sendTo(caption::BookViewer, c.livro, textoLivro(9211, "1-1<$>T", "", paginasNumeradas(3))));
    ASSERT_EQ(hub.count(MSG_DADOS_JOGO), 1);
  } else {
    // Taken from its event loop: the viewer is past its start-up.
    ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_DADOS_JOGO, QString()));
  }
  hub.clear();

  vudero->terminate();
  ASSERT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
  EXPECT_EQ(vudero->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(vudero->exitCode(), 0);
  EXPECT_EQ(hub.count(MSG_ENCERRA), c.fins);
  EXPECT_EQ(hub.messages().size(), c.fins);
  EXPECT_EQ(box_.msgboxLog(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VuderoFimDaSessao,
    ::testing::Values(FimDaSessao{"SemLivro", {QStringLiteral("/Hook:")}, 0, 0},
                      FimDaSessao{"Livro", {QStringLiteral("/Hook:")}, MSG_TEXTO_AULA, 1},
                      // The lesson editor's book: no hub's lesson is shown.
                      FimDaSessao{"LivroDoEditor", {QStringLiteral("/Hook:")}, MSG_EDITA_LIVRO, 0},
                      FimDaSessao{"AutoriaSemEdicoes",
                                  {QStringLiteral("/Hook:"), QStringLiteral("/MT:")},
                                  MSG_TEXTO_AULA,
                                  0}),
    [](const ::testing::TestParamInfo<FimDaSessao>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace tavelo::books
