// The player as a real process against a fake hub: lesson start, the ready
// message, texts it cannot play, the marks file of 2129 (one that cannot be
// written too), and the end.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/window_registry.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/sandbox.h"

namespace tavelo::test {
namespace {

const QString kAtencao = QStringLiteral("<TA>ATENÇÃO");

TEST(PlayerProcess, LessonStartSendsReadyToTheHubAndQuitEndsThePlayer) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));

  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  const HubMessage ready = hub.messages().front();
  EXPECT_EQ(ready.code, quint32(MSG_DADOS_JOGO));
  EXPECT_EQ(ready.text, QString());
  // It goes with the player's own window, as every report of the player does:
  // the hub tells the player's ready from another program's by it.
  EXPECT_EQ(ready.wParam, findWindow(caption::Player, 2));
  // Nothing else: no answers yet, so no result and no lesson request.
  EXPECT_EQ(hub.count(MSG_HISTORICO), 0);
  EXPECT_EQ(hub.count(MSG_PROXIMA), 0);
  EXPECT_EQ(box.msgboxLog(), QString());

  hub.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box.waitForExit());
}

TEST(PlayerProcess, TwoPlayersEndWithTheHubsEnd) {
  // The players' remaining-time bar goes with the stopped lesson, so the end
  // message leaves no window behind to keep the player running.
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  const QString aa = box.path(QStringLiteral("aa.txt"));
  QFile f(aa);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("1\r\n\r\n0\r\n\r\n0\r\n2=60\r\nAna\r\nRui\r\n");
  f.close();
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/AA:") + aa}));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  hub.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box.waitForExit());
}

TEST(PlayerProcess, TheBlockRunnerGetsTheReadyMessageFirst) {
  PlayerSandbox box;
  FakeHub hub(QStringLiteral("Série: 3"));
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
}

// Two hubs open, each giving the player a lesson in turn: the manager and a
// block runner, or two block runners (a teacher's double start). Everything
// the player says of a lesson (ready, its results, next) goes to the very
// window that sent it, whatever the other hub is and whichever of two block
// runners a caption lookup finds first; neither depends on a message the
// player sent the other.
class TwoHubs : public ::testing::TestWithParam<const char*> {};

TEST_P(TwoHubs, EachLessonsMessagesGoToTheHubThatSentIt) {
  PlayerSandbox box;
  FakeHub primeiro(QString::fromUtf8(GetParam()));
  // A lesson its form refuses: the player reports it and asks for the next.
  const QString recusada = attentionLesson(3, 2, 2) + kAtencao;
  QString linha = recusada;
  linha.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  // A block runner published after the first hub, so that a lookup by its
  // caption's prefix finds it first. It gives its lesson when the test asks it (2061).
  PeerProcess bloco(box, QStringLiteral("Série: 3"),
                    QStringLiteral("%1\t*\t%2\t%3").arg(MSG_EXECUTA_ROTEIRO).arg(MSG_TEXTO_AULA).arg(linha),
                    caption::Player);
  ASSERT_TRUE(bloco.started());
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));

  ASSERT_TRUE(primeiro.sendTo(caption::Player, MSG_TEXTO_AULA, recusada));
  ASSERT_TRUE(primeiro.waitFor(MSG_PROXIMA));
  const int prontos = primeiro.count(MSG_DADOS_JOGO);
  EXPECT_GE(prontos, 1) << "the first hub's lesson is not ready with it";
  EXPECT_EQ(bloco.count(MSG_DADOS_JOGO), 0);
  EXPECT_EQ(bloco.count(MSG_PROXIMA), 0) << "the first hub's lesson reports to the other";

  ASSERT_TRUE(primeiro.sendTo(QStringLiteral("Série: 3"), MSG_EXECUTA_ROTEIRO, QStringLiteral("1")));
  ASSERT_TRUE(bloco.waitFor(MSG_PROXIMA)) << "the block runner's lesson does not report to the block runner";
  EXPECT_GE(bloco.count(MSG_DADOS_JOGO), 1);
  EXPECT_EQ(primeiro.count(MSG_PROXIMA), 1);
  EXPECT_EQ(primeiro.count(MSG_DADOS_JOGO), prontos);
}

INSTANTIATE_TEST_SUITE_P(PlayerProcess, TwoHubs,
                         ::testing::Values("Gerenciador de Roteiros do Tavelo", "Série: 4"),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "ManagerAndBlockRunner" : "TwoBlockRunners");
                         });

struct UnplayableCase {
  const char* name;
  QString text;
};

void PrintTo(const UnplayableCase& c, std::ostream* os) { *os << c.name; }

class PlayerUnplayable : public ::testing::TestWithParam<UnplayableCase> {};

// A text the player cannot play still shows the panel and says it is ready, and
// the player goes on to play the next lesson.
TEST_P(PlayerUnplayable, SaysReadyAndSurvivesForTheNextLesson) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));

  hub.sendTo(caption::Player, MSG_TEXTO_AULA, GetParam().text);
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  const int readies = hub.count(MSG_DADOS_JOGO);

  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
  EXPECT_TRUE(hub.waitFor(MSG_DADOS_JOGO, readies + 1));
  EXPECT_EQ(box.player().state(), QProcess::Running);
  EXPECT_EQ(hub.count(MSG_PROXIMA), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerUnplayable,
    ::testing::Values(UnplayableCase{"NoKind", attentionLesson()},
                      UnplayableCase{"UnknownKind", attentionLesson() + QStringLiteral("<TA>XADREZ")},
                      UnplayableCase{"Malformed",
                                     QStringLiteral("(x,y)<SPÇ><PÇ><VAA>(z)\t\t<MD><TA>ATENÇÃO")},
                      UnplayableCase{"Empty", QString()}),
    [](const ::testing::TestParamInfo<UnplayableCase>& info) { return std::string(info.param.name); });

TEST(PlayerProcess, ALessonItsFormRefusesIsReportedAndTheHubAskedForTheNext) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));
  // The attention activity plays only variant 1.
  hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson(3, 2, 2) + kAtencao);
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub.texts(MSG_PROXIMA).front(), QStringLiteral(";;0"));
  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), 1) << "its start said it was ready more than once";
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("ATENÇÃO")));
  EXPECT_EQ(box.player().state(), QProcess::Running);
}

TEST(PlayerProcess, MarksGoToThePathThatMessage2129Names) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:")}));
  const QString marks = box.path(QStringLiteral("pupil.mar"));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + marks));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));

  QFile f(marks);
  ASSERT_TRUE(FakeHub::waitUntil([&] { return f.exists(); }));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString lines = QString::fromLatin1(f.readAll());
  // Activity start (0) and the form's ready mark (1).
  EXPECT_TRUE(lines.contains(QStringLiteral("       0\r\n")));
  EXPECT_TRUE(lines.contains(QStringLiteral("       1\r\n")));
  EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("TESTE"))));
}

// The codes of a marks file's lines, in order.
QList<int> codigosDasMarcas(const QString& arquivo) {
  QFile f(arquivo);
  QList<int> codigos;
  if (!f.open(QIODevice::ReadOnly)) return codigos;
  for (const QString& linha :
       QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    codigos << linha.mid(12).trimmed().toInt();
  return codigos;
}

// Lessons in a row, each over the one before: every start tells the hub once
// that the player is ready, and writes one start mark after its form's own
// ready mark, however many modes the lesson has and whether its first mode
// moves the sub-mode bar (which applies the mode again).
struct CasoInicio {
  const char* nome;
  QList<QList<lesson::ModoAula>> aulas;
};

void PrintTo(const CasoInicio& c, std::ostream* os) { *os << c.nome; }

class InicioDeAula : public ::testing::TestWithParam<CasoInicio> {};

TEST_P(InicioDeAula, SaysReadyOnceAndWritesOneStartMark) {
  const CasoInicio& c = GetParam();
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:")}));
  const QString marks = box.path(QStringLiteral("inicio.mar"));
  ASSERT_TRUE(hub.sendTo(caption::Player, MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + marks));
  int aulas = 0;
  for (const QList<lesson::ModoAula>& modos : c.aulas) {
    ASSERT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLessonInModes(modos) + kAtencao));
    ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, ++aulas));
  }
  // The end runs after every start is done: what came by then is all.
  hub.sendTo(caption::Player, MSG_ENCERRA, QString());
  ASSERT_TRUE(box.waitForExit());

  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), aulas);
  QList<int> esperados;
  for (int i = 0; i < aulas; ++i) esperados << 1 << 0;
  EXPECT_EQ(codigosDasMarcas(marks), esperados << 22);
  EXPECT_EQ(box.msgboxLog(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    PlayerProcess, InicioDeAula,
    ::testing::Values(CasoInicio{"OneMode", {{attentionMode(1)}, {attentionMode(1)}}},
                      CasoInicio{"SeveralModes",
                                 {{attentionMode(1), attentionMode(2), attentionMode(4)},
                                  {attentionMode(3), attentionMode(1)}}},
                      // The bar moves to 3, then down to 2: the mode is applied again each time.
                      CasoInicio{"FirstModeWithASubMode",
                                 {{attentionMode(1, QStringLiteral("3")), attentionMode(2)},
                                  {attentionMode(2, QStringLiteral("2"))}}},
                      // The second lesson's sub-mode is the one the bar holds: applied once.
                      CasoInicio{"SubModeTheBarHoldsAlready",
                                 {{attentionMode(1, QStringLiteral("3"))},
                                  {attentionMode(2, QStringLiteral("3"))}}}),
    [](const auto& i) { return std::string(i.param.nome); });

// The marks file 2129 names cannot be written (its folder's name is taken by
// a file): each mark waits, and once the folder can be made the next mark
// writes them first. At a road out of the file (the hub's end, another file
// named by 2129, the hub gone) the marks still waiting get their last try:
// every mark of the lessons is in the file once and in order, or a box said
// plainly that they were not written.
enum class SaidaDoArquivo { FimDoHub, OutroArquivo, HubSumiu };

struct CasoMarcasDoPlayer {
  const char* nome;
  SaidaDoArquivo saida;
  bool volta;  // the file can be written again before the road out
};

class MarcasDoPlayer : public ::testing::TestWithParam<CasoMarcasDoPlayer> {};

TEST_P(MarcasDoPlayer, EveryMarkReachesItsFileOnceOrIsSaidToBeLost) {
  const CasoMarcasDoPlayer& c = GetParam();
  PlayerSandbox box;
  auto hub = std::make_unique<FakeHub>(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:")}));
  const QString pasta = box.path(QStringLiteral("eletro"));
  const QString marks = pasta + QStringLiteral("/b051.mar");
  // A file takes the folder's name; the folder written so far waits aside.
  const auto impede = [&] {
    if (QFileInfo(pasta).isDir()) {
      ASSERT_TRUE(QDir().rename(pasta, pasta + QStringLiteral(".fora")));
    }
    QFile f(pasta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  // The folder back, or none: the player makes it.
  const auto libera = [&] {
    ASSERT_TRUE(QFile::remove(pasta));
    if (QFileInfo::exists(pasta + QStringLiteral(".fora"))) {
      ASSERT_TRUE(QDir().rename(pasta + QStringLiteral(".fora"), pasta));
    }
  };
  // A lesson played to its ready mark (1): its marks are made, written or not.
  int prontas = 0;
  const auto aula = [&] {
    ASSERT_TRUE(hub->sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson() + kAtencao));
    ASSERT_TRUE(hub->waitFor(MSG_DADOS_JOGO, ++prontas));
  };
  impede();
  ASSERT_TRUE(hub->sendTo(caption::Player, MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + marks));
  aula();
  int escritas = 0;  // lessons whose marks must be in the file
  if (c.volta) {
    libera();
    aula();  // writes the first lesson's marks, then its own
    escritas = 2;
    impede();
    aula();
    libera();
    ++escritas;  // the road out's last try writes them
  } else {
    aula();
  }
  const QString outro = box.path(QStringLiteral("b052.mar"));
  switch (c.saida) {
    case SaidaDoArquivo::FimDoHub: hub->sendTo(caption::Player, MSG_ENCERRA, QString()); break;
    case SaidaDoArquivo::OutroArquivo:
      ASSERT_TRUE(hub->sendTo(caption::Player, MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + outro));
      aula();
      hub->sendTo(caption::Player, MSG_ENCERRA, QString());
      break;
    case SaidaDoArquivo::HubSumiu: hub.reset(); break;
  }
  ASSERT_TRUE(box.waitForExit());

  const QString perdidas =
      QStringLiteral("As marcas de eventos não foram gravadas: o arquivo \"%1\" não pôde ser escrito.")
          .arg(marks);
  EXPECT_EQ(box.msgboxLog().contains(perdidas), !c.volta) << box.msgboxLog().toStdString();
  // Once and in order: each lesson's marks (its form ready, its start), the
  // stop at the player's end in the file it wrote last, the clock never going back.
  const auto confere = [](const QString& arquivo, int aulas, bool fim) {
    QFile f(arquivo);
    const QStringList l =
        f.open(QIODevice::ReadOnly)
            ? QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
            : QStringList();
    QList<int> codigos;
    for (const QString& linha : l) codigos << linha.mid(12).trimmed().toInt();
    QList<int> esperados;
    for (int i = 0; i < aulas; ++i) esperados << 1 << 0;
    if (fim) esperados << 22;
    EXPECT_EQ(codigos, esperados) << arquivo.toStdString() << ": " << l.join('|').toStdString();
    for (int i = 1; i < l.size(); ++i)
      EXPECT_LE(l[i - 1].left(12), l[i].left(12)) << l.join('|').toStdString();
  };
  const bool outroArquivo = c.saida == SaidaDoArquivo::OutroArquivo;
  confere(marks, escritas, c.volta && !outroArquivo);
  if (outroArquivo) confere(outro, 1, true);
}

INSTANTIATE_TEST_SUITE_P(
    Saidas, MarcasDoPlayer,
    ::testing::Values(CasoMarcasDoPlayer{"TheHubsEndWritesThem", SaidaDoArquivo::FimDoHub, true},
                      CasoMarcasDoPlayer{"TheHubsEndSaysTheyAreLost", SaidaDoArquivo::FimDoHub, false},
                      CasoMarcasDoPlayer{"AnotherFileWritesThem", SaidaDoArquivo::OutroArquivo, true},
                      CasoMarcasDoPlayer{"AnotherFileSaysTheyAreLost", SaidaDoArquivo::OutroArquivo, false},
                      CasoMarcasDoPlayer{"TheHubGoneWritesThem", SaidaDoArquivo::HubSumiu, true},
                      CasoMarcasDoPlayer{"TheHubGoneSaysTheyAreLost", SaidaDoArquivo::HubSumiu, false}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(PlayerProcess, WithoutHookThePlayerCannotBeFound) {
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);
  EXPECT_FALSE(box.startPlayer({}, {}, 3000));
  EXPECT_EQ(box.player().state(), QProcess::Running);
}

}  // namespace
}  // namespace tavelo::test
