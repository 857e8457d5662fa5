// The session's end as the suite's application object takes it: the system's
// end signals and the desktop's quit run the program's own close once, from
// the event loop and behind the handler that runs; a box that only tells
// stops holding that close, a question still holds it. Each test runs in a
// process of its own: the session's end, once come, stays.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <csignal>

#include "common/ui/aplicacao.h"
#include "common/util/fim_da_sessao.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "support/wait.h"

namespace tavelo {
namespace {

Aplicacao& aplicacao() { return *static_cast<Aplicacao*>(qApp); }

class FimDaSessao : public ::testing::Test {
 protected:
  void SetUp() override {
    // The boxes are drawn, as in the programs: not answered by a handler or a log.
    handler_ = setMessageBoxHandler({});
    log_ = qgetenv("TAVELO_MSGBOX_LOG");
    qunsetenv("TAVELO_MSGBOX_LOG");
    HandlerGate::setProgram(&gate);
  }
  void TearDown() override {
    HandlerGate::setProgram(nullptr);
    if (!log_.isEmpty()) qputenv("TAVELO_MSGBOX_LOG", log_);
    setMessageBoxHandler(std::move(handler_));
  }

  HandlerGate gate;
  // The test's timers go with it.
  QObject contexto;

 private:
  MessageBoxHandler handler_;
  QByteArray log_;
};

class PorSinal : public FimDaSessao, public ::testing::WithParamInterface<int> {};

// Each end signal runs the close once, from the event loop (not inside the
// signal's handler); signals that come while it waits are one; one that comes
// later takes the road again (a close its user kept left the program open).
TEST_P(PorSinal, TheCloseRunsOnceFromTheEventLoop) {
  int fechou = 0;
  bool dentroDeTrabalho = true;
  aplicacao().fechaNoFimDaSessao([&] {
    ++fechou;
    dentroDeTrabalho = gate.running();
  });
  ASSERT_EQ(::raise(GetParam()), 0);
  ASSERT_EQ(::raise(GetParam()), 0);
  EXPECT_EQ(fechou, 0) << "the close ran inside the signal's handler";
  ASSERT_TRUE(test::waitFor([&] { return fechou == 1; }, 5000));
  EXPECT_TRUE(dentroDeTrabalho) << "the close runs as a handler of the program's gate";
  EXPECT_TRUE(sessaoTerminando());
  test::waitFor([] { return false; }, 300);
  EXPECT_EQ(fechou, 1) << "two signals that came together are one";
  ASSERT_EQ(::raise(GetParam()), 0);
  EXPECT_TRUE(test::waitFor([&] { return fechou == 2; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Sinais, PorSinal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// The desktop's quit at a logout: the close runs, and the program goes on
// until its close ends it.
TEST_F(FimDaSessao, TheDesktopsQuitTakesTheProgramsCloseAndEndsNothingByItself) {
  int fechou = 0;
  aplicacao().fechaNoFimDaSessao([&] { ++fechou; });
  bool laco = false;
  QTimer::singleShot(0, &contexto, [] { QCoreApplication::quit(); });
  QTimer::singleShot(1000, &contexto, [&] {
    laco = true;
    QCoreApplication::exit(7);
  });
  EXPECT_EQ(QCoreApplication::exec(), 7) << "the quit ended the event loop before the close";
  EXPECT_TRUE(laco);
  EXPECT_EQ(fechou, 1);
}

// The end comes while a handler runs: its close waits for it, as a click on
// the close would.
TEST_F(FimDaSessao, TheCloseWaitsForTheHandlerThatRuns) {
  QStringList ordem;
  aplicacao().fechaNoFimDaSessao([&] { ordem << "fecha"; });
  gate.run([&] {
    ::raise(SIGTERM);
    test::waitFor([] { return false; }, 300);
    ordem << "trabalho";
  });
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() == 2; }, 5000));
  EXPECT_EQ(ordem, (QStringList{"trabalho", "fecha"}));
}

// A box that only tells stands in a handler when the session ends: it is
// closed for nobody, the handler goes on, the close follows; a box shown
// after that goes to the standard error and waits for nobody.
TEST_F(FimDaSessao, ABoxThatOnlyTellsStopsHoldingTheClose) {
  QStringList ordem;
  aplicacao().fechaNoFimDaSessao([&] { ordem << "fecha"; });
  QTimer::singleShot(200, &contexto, [] { ::raise(SIGTERM); });
  gate.run([&] {
    MsgBox(QStringLiteral("Uma caixa que só informa."), vbExclamation);
    ordem << "depois da caixa";
    EXPECT_EQ(MsgBox(QStringLiteral("Outra, com a sessão terminando."), vbInformation), vbOK);
    ordem << "depois da outra";
  });
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() == 3; }, 10000)) << ordem.join(", ").toStdString();
  EXPECT_EQ(ordem, (QStringList{"depois da caixa", "depois da outra", "fecha"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A question stays for its answer: the close waits behind it.
TEST_F(FimDaSessao, AQuestionStillHoldsTheClose) {
  QStringList ordem;
  aplicacao().fechaNoFimDaSessao([&] { ordem << "fecha"; });
  int resposta = 0;
  QTimer::singleShot(200, &contexto, [] { ::raise(SIGTERM); });
  QTimer::singleShot(1200, &contexto, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ordem << (caixa ? "pergunta de pé" : "sem pergunta");
    if (caixa) caixa->button(QMessageBox::No)->click();
  });
  gate.run([&] {
    resposta = MsgBox(QStringLiteral("Deseja gravar as alterações antes de sair?"), vbYesNo + vbQuestion);
    ordem << "respondida";
  });
  ASSERT_TRUE(test::waitFor([&] { return ordem.size() == 3; }, 10000)) << ordem.join(", ").toStdString();
  EXPECT_EQ(ordem, (QStringList{"pergunta de pé", "respondida", "fecha"}));
  EXPECT_EQ(resposta, vbNo);
}

}  // namespace
}  // namespace tavelo
