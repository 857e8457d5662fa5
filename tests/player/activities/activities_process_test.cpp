// The player as a real process playing each kind of these forms for a fake
// hub: the ready message and the form's first mark, and lessons their forms
// refuse.
#include <QFile>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "player/activities/licoes_memoria_contagem.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"

namespace tavelo::test {
namespace {

// One lesson kind for the parameterized test: nome becomes the test's name and its printed form,
// and texto is the lesson text the hub sends to the player.
struct KindCase {
  const char* nome;
  QString texto;
};

// Lets gtest print a failing case by its nome rather than dumping the bytes of the struct with its
// QString.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.nome; }

// The TEST_P body below runs once for each KindCase given in the instantiation further down.
class ActivityProcess : public ::testing::TestWithParam<KindCase> {};

TEST_P(ActivityProcess, ALessonGivesTheReadyMessageAndTheFormsFirstMark) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  const QString marks = box.path(QStringLiteral("aula.mar"));
  // Both tests start the player with /HOOK:; this one also passes /AM: with the sandbox path, and
  // the marks file is read back from that same path.
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/AM:") + marks}));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, GetParam().texto));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  QFile f(marks);
  // The file is opened afresh on each try and closed again, so every try reads it from the start;
  // until it opens, the try counts as not yet.
  ASSERT_TRUE(FakeHub::waitUntil([&] {
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray linhas = f.readAll();
    f.close();
    // Both a line holding 1 and a line holding 0 must be present, each right-aligned in eight
    // columns and ended by CR LF.
    return linhas.contains("       1\r\n") && linhas.contains("       0\r\n");
  }));
  // No MSG_PROXIMA request means the lesson was not refused, unlike the two refusal tests below.
  EXPECT_EQ(hub.count(MSG_PROXIMA), 0);
  EXPECT_EQ(box.msgboxLog(), QString());
  EXPECT_EQ(box.player().state(), QProcess::Running);
  // MSG_ENCERRA with empty text ends the player; the test then requires the process to exit.
  hub.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box.waitForExit());
}

// The name generator turns each nome into the instance name, so the names must be unique and valid
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActivityProcess,
    ::testing::Values(
        KindCase{"Conditioning", licaoCondicionamento()}, KindCase{"Jigsaw", licaoQuebra()},
        KindCase{"Bingo", licaoBingo()}, KindCase{"SameDifferent", licaoDiscrimina()},
        KindCase{"Domino", licaoDomino()}, KindCase{"Pairing", licaoPareamento()},
        KindCase{"Composition", licaoComposicao()},
        KindCase{"MemoryFind", licaoMemoria({QStringLiteral("sol"), QStringLiteral("lua")})},
        KindCase{"MemoryTyped", licaoMemoria({QStringLiteral("CA*SA"), QStringLiteral("MAR")}, 2)},
        KindCase{"MemoryPlaces", licaoMemoria({QStringLiteral("sol"), QStringLiteral("sol")}, 6)},
        KindCase{"CountingCarried", licaoContagem(3)}, KindCase{"CountingTyped", licaoContagem(2)},
        KindCase{"CountingMorePieces", licaoContagem(5, 4, 0)}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.nome); });

// A lesson its form refuses must not stop the player: the refusal goes to the message box log, the
// hub gets a MSG_PROXIMA with ";;0", and a following lesson still starts.
TEST(ActivityProcess, ABingoOfTwentyTwoItemsIsRefusedAndTheHubAskedForTheNext) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));
  hub.sendTo(caption::Player, MSG_TEXTO_AULA, licaoBingo(22));
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub.texts(MSG_PROXIMA).front(), QStringLiteral(";;0"));
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("\"BINGO\" não pôde ser iniciada")));
  EXPECT_EQ(box.player().state(), QProcess::Running);
  // The player goes on with the next lesson.
  const int prontos = hub.count(MSG_DADOS_JOGO);
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, licaoDomino()));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO, prontos + 1));
}

TEST(ActivityProcess, AMemoryLessonWithoutAPlaceIsRefusedAndTheHubAskedForTheNext) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));
  // With 6, a memory lesson of a single word is refused, while MemoryPlaces above, with the same
  // word twice, starts.
  hub.sendTo(caption::Player, MSG_TEXTO_AULA, licaoMemoria({QStringLiteral("sol")}, 6));
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub.texts(MSG_PROXIMA).front(), QStringLiteral(";;0"));
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("\"MEMÓRIA\" não pôde ser iniciada")));
  EXPECT_EQ(box.player().state(), QProcess::Running);
  const int prontos = hub.count(MSG_DADOS_JOGO);
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, licaoContagem()));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO, prontos + 1));
}

}  // namespace
}  // namespace tavelo::test
