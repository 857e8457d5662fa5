// The keeper of a tool's answer as a process on a virtual X display, among the
// other programs of the display: it serves its answer to every read, and ends
// once another program copied or cleared the clipboard or a new answer's
// keeper took it over, so that one keeper at most lives on the display.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>

#include "lumbra/ferramentas_no_display.h"
#include "support/require.h"
#include "support/virtual_display.h"
#include "support/wait.h"

namespace tavelo::test {
namespace {

QString pastaDeTestes() { return qEnvironmentVariable("TAVELO_TEST_BIN_DIR"); }
QString pastaDosProgramas() { return qEnvironmentVariable("TAVELO_BIN_DIR"); }

const QString kResposta = QStringLiteral("/midia/Fig/b/_/bola.GIF\t9001");

class Guarda : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb")})) {
      pulado_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), x_.display());
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }

  // Another program of the display: le_area with its arguments; its output.
  QString area(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(pastaDeTestes() + QStringLiteral("/le_area"), args);
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // The keeper of an answer, started as a tool starts it; true once it holds
  // the answer (a text is offered: asking what is offered reads nothing).
  bool guarda(QProcess& p, const QString& resposta = kResposta) {
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(pastaDosProgramas() + QStringLiteral("/lumbra"),
            QStringList{QStringLiteral("--guarda-resposta"), resposta});
    return p.waitForStarted() && waitFor([&] {
             return area({QStringLiteral("--formatos")}).contains(QStringLiteral("text/plain")) &&
                    area({}) == resposta;
           });
  }

  bool pulado_ = false;
  VirtualDisplay x_;
  QProcessEnvironment env_;
};

// The author may use one pick as often as the screen needs it: reads end nothing.
TEST_F(Guarda, ServesItsAnswerToEveryReadUntilAnotherProgramCopies) {
  if (pulado_) return;
  QProcess p;
  ASSERT_TRUE(guarda(p));
  EXPECT_EQ(ferramentasNoDisplay(x_.display()), 1);
  for (int leitura = 1; leitura <= 3; ++leitura) {
    EXPECT_EQ(area({}), kResposta) << "read " << leitura;
    EXPECT_FALSE(p.waitForFinished(2500)) << "the keeper ended after read " << leitura;
  }
  area({QStringLiteral("--copia"), QStringLiteral("outro texto")});
  ASSERT_TRUE(p.waitForFinished(20000)) << "the keeper stayed without the clipboard";
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(ferramentasNoDisplay(x_.display()), 0);
}

// A new pick's keeper takes the clipboard over: the last answer is the one
// served, by one keeper.
TEST_F(Guarda, ANewAnswersKeeperTakesOverSoOneKeeperLives) {
  if (pulado_) return;
  QProcess primeira, segunda;
  ASSERT_TRUE(guarda(primeira));
  const QString outra = QStringLiteral("/midia/Som/s/sino.WAV\t9102");
  ASSERT_TRUE(guarda(segunda, outra));
  ASSERT_TRUE(primeira.waitForFinished(20000)) << "the first keeper stayed";
  EXPECT_EQ(primeira.exitCode(), 0);
  EXPECT_EQ(segunda.state(), QProcess::Running);
  EXPECT_EQ(area({}), outra);
  EXPECT_EQ(ferramentasNoDisplay(x_.display()), 1);
  area({QStringLiteral("--limpa")});
  ASSERT_TRUE(segunda.waitForFinished(20000));
  EXPECT_EQ(ferramentasNoDisplay(x_.display()), 0);
}

TEST_F(Guarda, EndsWhenAnotherProgramTakesTheClipboard) {
  if (pulado_) return;
  const struct {
    const char* nome;
    QStringList args;
  } casos[] = {
      {"another program copies", {QStringLiteral("--copia"), QStringLiteral("outro texto")}},
      {"a reader clears it after taking", {QStringLiteral("--limpa")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QProcess p;
    ASSERT_TRUE(guarda(p));
    area(c.args);
    ASSERT_TRUE(p.waitForFinished(20000)) << "the keeper stayed without the clipboard";
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_NE(area({}), kResposta);
  }
  EXPECT_EQ(ferramentasNoDisplay(x_.display()), 0);
}

// A tool waits for its keeper as long as the keeper runs: one that starts late,
// as on a busy machine, still takes the answer and the tool may end; one that
// ended without taking it leaves the tool holding the answer.
TEST_F(Guarda, AToolWaitsForAKeeperThatRunsAndNotForOneThatEnded) {
  if (pulado_) return;
  const struct {
    const char* nome;
    const char* variavel;
    const char* valor;
    QString resposta;
  } casos[] = {
      {"a keeper that takes seven seconds to start", "TAVELO_ATRASO_GUARDA_MS", "7000",
       QStringLiteral("1\n")},
      {"a keeper that ends without the answer", "TAVELO_GUARDA_FALHA", "1", QStringLiteral("0\n")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QProcessEnvironment env = env_;
    env.insert(QString::fromLatin1(c.variavel), QString::fromLatin1(c.valor));
    QProcess ferramenta;
    ferramenta.setProcessEnvironment(env);
    ferramenta.start(pastaDeTestes() + QStringLiteral("/ferramenta_de_teste"), {kResposta});
    ASSERT_TRUE(ferramenta.waitForFinished(60000)) << "the tool never heard of its keeper";
    EXPECT_EQ(QString::fromUtf8(ferramenta.readAllStandardOutput()), c.resposta);
    if (c.resposta == QStringLiteral("1\n")) {
      EXPECT_EQ(area({}), kResposta);
    }
  }
}

}  // namespace
}  // namespace tavelo::test
