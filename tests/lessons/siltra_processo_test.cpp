// siltra as a real process beside a fake script manager: the order of its
// first messages, levels of one item chosen inside one reply, the wait for the
// first list, a second runner that ends silently, the manager closed at the
// end, and the manager started with its arguments when none runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "common/transport/cod_mensagem.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/sandbox.h"

namespace tavelo::lessons {
namespace {

using test::FakeHub;
using test::PlayerSandbox;

// Builds one list row with a code, a name, two empty fields and a CRLF end. For example,
// umaLinha(12, "Artes") gives "12\tArtes\t\t\r\n".
QString umaLinha(int codigo, const QString& nome) {
  return QStringLiteral("%1\t%2\t\t\r\n").arg(codigo).arg(nome);
}

// Each test gets its own sandbox and a configuration file whose RUVO_CAD names the sandbox's dados
// folder and whose RUVO_EXE names its exe folder.
struct SiltraProcesso : testing::Test {
  PlayerSandbox box;
  QString cfg;

  void SetUp() override {
    // Only dados is made here. The exe folder exists only in the test that creates it.
    QDir().mkpath(box.path(QStringLiteral("dados")));
    cfg = box.path(QStringLiteral("RUVO_CNF.TXT"));
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both entries end in CRLF.
    f.write(("RUVO_CAD=" + box.path(QStringLiteral("dados")) +
             "\r\nRUVO_EXE=" + box.path(QStringLiteral("exe")) + "\r\n")
                .toUtf8());
  }
  // Always passes /cfg: with this test's file first, then the given items. The optional ambiente
  // adds environment entries for the started program.
  QProcess* inicia(const QStringList& itens = {}, const QString& programa = QStringLiteral("siltra"),
                   const QStringList& ambiente = {}) {
    return box.start(programa, QStringList{"/cfg:" + cfg} + itens, caption::LessonRunnerPrefix, 0, ambiente);
  }
  // Renders each message the hub received as "code:text", so a whole exchange can be compared as
  // one list in arrival order.
  static QStringList mensagens(const FakeHub& hub) {
    QStringList r;
    for (const auto& m : hub.messages()) r << QStringLiteral("%1:%2").arg(m.code).arg(m.text);
    return r;
  }
};

TEST_F(SiltraProcesso, StartsWithTheCourseThenTheFirstListThenAsksThePupilAndClass) {
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS, umaLinha(11, "Atenção") + umaLinha(12, "Artes"));
  // /CURSO:5 shows up as the first message, "2096:5", while /ALU:3 sends nothing of its own.
  ASSERT_NE(inicia({"/CURSO:5", "/ALU:3"}), nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));
  // The runner chose nobody: it changes nobody, and asks whom the manager has.
  EXPECT_EQ(mensagens(hub), QStringList({"2096:5", "2089:EX", "2109:"}));
  for (const auto& m : hub.messages()) EXPECT_NE(m.wParam, 0);
  // An empty log means the runner opened no message box.
  EXPECT_EQ(box.msgboxLog(), QString());
}

TEST_F(SiltraProcesso, LevelsOfOneItemAreChosenInsideOneReply) {
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS, umaLinha(11, "Atenção"));
  hub.answer(MSG_LISTA_PROJETOS, MSG_LISTA_PROJETOS, umaLinha(21, "Projeto"));
  hub.answer(MSG_LISTA_TOPICOS, MSG_LISTA_TOPICOS, umaLinha(31, "Tópico"));
  hub.answer(MSG_LISTA_TEMAS, MSG_LISTA_TEMAS, umaLinha(41, "Tema"));
  // This level row carries one more field than umaLinha builds.
  hub.answer(MSG_LISTA_NIVEIS, MSG_LISTA_NIVEIS, QStringLiteral("51\tN1\t\t\t1\r\n"));
  hub.answer(MSG_LISTA_DISC_ROTEIRO, MSG_LISTA_DISC_ROTEIRO, umaLinha(61, "Atenção"));
  hub.answer(MSG_LISTA_ROTEIROS, MSG_LISTA_ROTEIROS,
             umaLinha(71, "Ache a bola") + umaLinha(72, "Ache o peixe"));
  // Each request in the expected list carries the ids chosen so far, joined by semicolons. The run
  // stops at six ids and then asks for the pupil with no script started.
  ASSERT_NE(inicia({"/EL:1,2,3"}), nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));
  EXPECT_EQ(mensagens(hub),
            QStringList({"2096:", "2089:", "2090:11", "2091:11;21", "2092:11;21;31", "2093:11;21;31;41",
                         "2094:11;21;31;41;51", "2095:11;21;31;41;51;61", "2109:"}));
}

TEST_F(SiltraProcesso, AnEmptyFirstListEndsTheWait) {
  FakeHub hub(caption::ScriptManager);
  // The disciplines request is answered with an empty text.
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS, QString());
  ASSERT_NE(inicia(), nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));
  // The predicate never holds, so this only waits the full 800 ms.
  FakeHub::waitUntil([] { return false; }, 800);  // a list asked again would come within this
  EXPECT_EQ(hub.count(MSG_LISTA_DISCIPLINAS), 1);
  // Three messages in all: the two opening messages and the pupil request.
  EXPECT_EQ(hub.messages().size(), 3);
}

TEST_F(SiltraProcesso, ASecondRunnerEndsSilentlyAndClosingTheFirstClosesTheManager) {
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS, umaLinha(11, "Atenção") + umaLinha(12, "Artes"));
  QProcess* primeiro = inicia();
  ASSERT_NE(primeiro, nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));

  // This start passes no caption prefix or environment. The runner must end with code 0 and add
  // nothing to the hub's three messages.
  QProcess* segundo = box.start(QStringLiteral("siltra"), {"/cfg:" + cfg});
  ASSERT_NE(segundo, nullptr);
  ASSERT_TRUE(PlayerSandbox::waitForExit(segundo));
  EXPECT_EQ(segundo->exitCode(), 0);
  EXPECT_EQ(hub.messages().size(), 3);
  EXPECT_EQ(box.msgboxLog(), QString());

  // Ending the first runner must make it send the close message, with empty text, to the manager
  // before it exits with code 0.
  primeiro->terminate();
  ASSERT_TRUE(hub.waitFor(MSG_FECHA));
  EXPECT_EQ(hub.texts(MSG_FECHA), QStringList{QString()});
  ASSERT_TRUE(PlayerSandbox::waitForExit(primeiro));
  EXPECT_EQ(primeiro->exitCode(), 0);
}

TEST_F(SiltraProcesso, WithoutAConfigurationTheRunnerSaysSoAndEnds) {
  // With no /cfg: argument the runner reports a CD-ROM read failure and exits with code 1.
  QProcess* semCD = box.start(QStringLiteral("siltra"), {"/ALU:3"});
  ASSERT_NE(semCD, nullptr);
  ASSERT_TRUE(PlayerSandbox::waitForExit(semCD));
  EXPECT_EQ(semCD->exitCode(), 1);
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("O programa não está conseguindo ler o CD-ROM !!!")));

  // Empties the configuration written in SetUp, which gives the second failure message.
  QFile(cfg).resize(0);
  QProcess* vazio = box.start(QStringLiteral("siltra"), {"/cfg:" + cfg});
  ASSERT_NE(vazio, nullptr);
  ASSERT_TRUE(PlayerSandbox::waitForExit(vazio));
  EXPECT_EQ(vazio->exitCode(), 1);
  EXPECT_TRUE(
      box.msgboxLog().contains(QStringLiteral("Arquivo de configuração vazio ou Unidade não respndendo !")));
}

TEST_F(SiltraProcesso, WithoutAManagerTheRunnerStartsItWithItsConfigurationAndCourse) {
  // A copy of the runner beside a stand-in manager: a script that notes its
  // arguments and becomes a recording peer under the manager's caption.
  const QString pasta = box.path(QStringLiteral("exe"));
  // RUVO_EXE in the configuration names this folder, which holds the copied runner and a script
  // called kestal.
  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_TRUE(QFile::copy(test::programPath(QStringLiteral("siltra")), pasta + QStringLiteral("/siltra")));
  const QString argumentos = box.path(QStringLiteral("kestal_args.txt"));
  QFile script(pasta + QStringLiteral("/kestal"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script writes each argument on its own line to the arguments file, then execs fake_peer,
  // which keeps the script's process.
  script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentos + "'\nexec '" +
                test::programPath(QStringLiteral("fake_peer")) + "'\n")
                   .toUtf8());
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  const QString respostas = box.path(QStringLiteral("respostas.txt"));
  QFile fixture(respostas);
  ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
  fixture.write("2089\t*\t2089\t11\\tAten\xc3\xa7\xc3\xa3o\\t\\t\\r\\n12\\tArtes\\t\\t\\r\\n\n");
  fixture.close();
  const QString log = box.path(QStringLiteral("gerente.log"));

  // The empty /CURSO: means no course is sent. TAVELO_FAKE_END_CODE makes the peer log 2062 when
  // that code arrives.
  QProcess* siltra = inicia({"/CURSO:"}, pasta + QStringLiteral("/siltra"),
                            {"TAVELO_FAKE_CAPTION=" + caption::ScriptManager, "TAVELO_FAKE_LOG=" + log,
                             "TAVELO_FAKE_REPLIES=" + respostas, "TAVELO_FAKE_END_CODE=2062"});
  ASSERT_NE(siltra, nullptr);
  // Reads the peer's log and drops its ARGS and SENT entries, leaving the messages it received as
  // "code:text".
  auto codigos = [&] {
    QStringList r;
    for (const test::PeerEvent& e : test::readPeerLog(log))
      if (e.tag != QLatin1String("ARGS") && e.tag != QLatin1String("SENT"))
        r << e.tag + QLatin1Char(':') + e.text;
    return r;
  };
  ASSERT_TRUE(FakeHub::waitUntil([&] { return codigos().contains(QStringLiteral("2109:")); }));
  QFile args(argumentos);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  // The runner forwards its /cfg: argument unchanged and its course as "/Curso:", each on its own
  // line.
  EXPECT_EQ(QString::fromUtf8(args.readAll()), "/cfg:" + cfg + "\n/Curso:\n");
  // The started manager is asked for the first list until it answers; no course is sent to it.
  const QStringList vistos = codigos();
  // Only the tail is checked, because the first-list request may repeat before the started peer
  // answers.
  ASSERT_GE(vistos.size(), 2);
  EXPECT_EQ(vistos.mid(vistos.size() - 2), QStringList({"2089:EX", "2109:"}));
  EXPECT_EQ(vistos.filter(QStringLiteral("2096:")), QStringList());

  siltra->terminate();
  // Ending the runner must deliver 2062 to the started manager.
  EXPECT_TRUE(FakeHub::waitUntil([&] { return codigos().contains(QStringLiteral("2062:")); }));
  EXPECT_TRUE(PlayerSandbox::waitForExit(siltra));
}

}  // namespace
}  // namespace tavelo::lessons
