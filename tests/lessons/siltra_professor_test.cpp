// siltra as a real process on a virtual X display beside a fake script
// manager, its teacher's windows driven by xdotool: the pupil's history asked
// for with the rows of a fixture log, a history line sending its six ids, a
// course chosen after the class password and the tree reloaded on 2114, a game
// chosen in the manuals narrowing the tree, a look at the manuals closed
// with its X keeping the teacher's place, Esc closing the history and the
// gauges windows, and a manager started again by hand told the pupil chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/schema/schema.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::lessons {
namespace {

using test::FakeHub;

QPoint ponto(int x, int y) { return {pixels(x), pixels(y)}; }

class SiltraProfessor : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty());
    x_ = std::make_unique<test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    const QString dados = box_.path(QStringLiteral("dados"));
    QDir().mkpath(dados);
    cfg_ = box_.path(QStringLiteral("RUVO_CNF.TXT"));
    QFile f(cfg_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("RUVO_CAD=" + dados + "\r\nRUVO_EXE=" + box_.path(QStringLiteral("exe")) + "\r\n").toUtf8());
    f.close();
    // The pupils' database: a class with its password, a pupil, two logged runs.
    const QString banco = dados + QStringLiteral("/Cadastros.mdb");
    ASSERT_TRUE(schema::criaBancoCadastros(banco));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
      db.setDatabaseName(banco);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      for (const char* sql :
           {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', 'abc')",
            "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')",
            "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)",
            "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
            "(1, 10, 1, '2024-05-01 09:00:00', 71, 5, '1,A;:'), (2, 10, 1, '2024-05-02 09:00:00', 72, 6, "
            "'1,E;:')"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    pronto_ = true;
  }

  // Clicks a spot of the window and waits until the screen shows what it did
  // (a list filled, a window opened) and has settled.
  void clica(const QString& w, QPoint p) {
    EXPECT_FALSE(
        test::actAndSettle(tela_->display(), QString(),
                           [&] {
                             x_->run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
                             x_->click(w, p.x(), p.y());
                           })
            .isNull())
        << "the click showed nothing";
  }

  test::PlayerSandbox box_;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> x_;
  QString cfg_;
  bool pronto_ = false;
};

TEST_F(SiltraProfessor, HistoryCourseAndManualsTalkToTheManager) {
  if (!pronto_) return;
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS,
             QStringLiteral("11\tAtenção\t\t\r\n12\tArtes\t\t\r\n"));
  hub.answer(MSG_HISTORICO, MSG_HISTORICO,
             QStringLiteral(
                 "Ache a bola\t\t\t\t\t72\t11\tAtenção\t\t\t21\tP\t\t\t31\tT\t\t\t41\tTe\t\t\t51\tN1\t\t\t1\t"
                 "61\tAtenção\t\t\r\n"));
  hub.answer(MSG_LISTA_CURSOS, MSG_LISTA_CURSOS, QStringLiteral("Básico\t3\r\n"));
  hub.answer(MSG_SELECIONA_ROTEIROS, QStringLiteral("3\tClick"), MSG_ROTEIROS_SELECIONADOS, QString());
  hub.answer(MSG_MANUAIS_JOGOS, MSG_MANUAIS_JOGOS, QStringLiteral("Manual da memória\t\t\t\t\t301\t12\r\n"));
  QProcess* siltra = box_.start(QStringLiteral("siltra"), {"/cfg:" + cfg_, "/ALU:10", "/CLASSE:1"},
                                caption::LessonRunnerPrefix, 0);
  ASSERT_NE(siltra, nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 20000);
  ASSERT_FALSE(w.isEmpty());

  clica(w, ponto(10100, 7100));  // CmdFHist
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty());

  // The history: the fixture's runs, newest first, every column in table order.
  clica(h, ponto(1680, 825));
  ASSERT_TRUE(hub.waitFor(MSG_HISTORICO));
  const QStringList linhas =
      hub.texts(MSG_HISTORICO).value(0).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0].section('\t', 0, 2), "2\t10\t1");
  EXPECT_EQ(linhas[0].section('\t', 4, 4), "72");
  EXPECT_EQ(linhas[1].section('\t', 4, 4), "71");
  // Its line takes the main window to the scripts under the six ids.
  clica(h, ponto(3360 + 120 + 1500, 120 + 360 + 120));
  ASSERT_TRUE(hub.waitFor(MSG_LISTA_ROTEIROS));
  EXPECT_EQ(hub.texts(MSG_LISTA_ROTEIROS), QStringList{"11;21;31;41;51;61"});

  // The course, behind the class password.
  clica(h, ponto(1680, 120 + 360 + 4 * 780 + 345));
  const QString login = x_->waitForWindow(QStringLiteral("^Login$"), 10000);
  ASSERT_FALSE(login.isEmpty());
  x_->type(login, QStringLiteral("abc"));
  x_->key(login, {QStringLiteral("Return")});
  ASSERT_TRUE(hub.waitFor(MSG_LISTA_CURSOS));
  EXPECT_EQ(hub.texts(MSG_LISTA_CURSOS), QStringList{"Rita"});
  const int listas = hub.count(MSG_LISTA_DISCIPLINAS);
  clica(h, ponto(8010, 1965));  // CmdSelecionarCurso on the first course
  ASSERT_TRUE(FakeHub::waitUntil([&] { return hub.count(MSG_LISTA_DISCIPLINAS) > listas; }, 10000))
      << "the tree was not reloaded on 2114";
  const QStringList cursos = hub.texts(MSG_SELECIONA_ROTEIROS);
  ASSERT_GE(cursos.size(), 2);
  EXPECT_EQ(cursos[cursos.size() - 2], "3\tClick");
  EXPECT_EQ(cursos.last(), "3") << "home asks for the chosen course's scripts";

  // A look at the manuals closed with the window's X keeps the teacher's
  // place: the tree is not asked for again (that took the runner back to the
  // disciplines). Its reopening below comes after the close in the runner's order.
  const int selecoes = hub.count(MSG_SELECIONA_ROTEIROS);
  const int disciplinas = hub.count(MSG_LISTA_DISCIPLINAS);
  clica(w, ponto(11500, 7100));  // Command1
  const QString olhada = x_->waitForWindow(QStringLiteral("^Manuais$"), 10000);
  ASSERT_FALSE(olhada.isEmpty());
  ASSERT_TRUE(hub.waitFor(MSG_MANUAIS_JOGOS));
  QProcess fecha;
  fecha.setProcessEnvironment(box_.environment());
  fecha.start(test::programPath(QStringLiteral("close_window")), {olhada});
  ASSERT_TRUE(fecha.waitForFinished(10000));
  ASSERT_TRUE(FakeHub::waitUntil([&] { return x_->window(QStringLiteral("^Manuais$")).isEmpty(); }, 10000))
      << "the manuals window stayed open";

  // The manuals: a game's scripts.
  clica(w, ponto(11500, 7100));  // Command1
  const QString m = x_->waitForWindow(QStringLiteral("^Manuais$"), 10000);
  ASSERT_FALSE(m.isEmpty());
  ASSERT_TRUE(hub.waitFor(MSG_MANUAIS_JOGOS));
  // Each opening sends its empty request; the close sends none.
  ASSERT_TRUE(FakeHub::waitUntil([&] { return hub.count(MSG_SELECIONA_ROTEIROS) >= selecoes + 2; }, 10000));
  EXPECT_EQ(hub.texts(MSG_SELECIONA_ROTEIROS).mid(selecoes), QStringList({QString(), QString()}))
      << "closing the manuals asked for the tree";
  EXPECT_EQ(hub.count(MSG_LISTA_DISCIPLINAS), disciplinas)
      << "closing the manuals went back to the disciplines";
  clica(m, ponto(400, 480));   // the first game
  clica(m, ponto(540, 5220));  // CmdSelec
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] { return hub.texts(MSG_SELECIONA_ROTEIROS).last() == "JOGO = 12\tManu"; }, 10000));
  test::saveScreenshot(tela_->display(), QStringLiteral("siltra_manuais"));
  EXPECT_EQ(box_.msgboxLog(), QString());

  siltra->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltra, 20000));
}

// Esc, pressed on the keyboard, closes the teacher's history window and the
// gauges window, as it closes the runner's other windows.
TEST_F(SiltraProfessor, EscClosesTheHistoryAndTheGaugesWindows) {
  if (!pronto_) return;
  FakeHub hub(caption::ScriptManager);
  hub.answer(MSG_LISTA_DISCIPLINAS, MSG_LISTA_DISCIPLINAS, QStringLiteral("11\tAtenção\t\t\r\n"));
  QProcess* siltra = box_.start(QStringLiteral("siltra"), {"/cfg:" + cfg_, "/ALU:10", "/CLASSE:1"},
                                caption::LessonRunnerPrefix, 0);
  ASSERT_NE(siltra, nullptr);
  ASSERT_TRUE(hub.waitFor(MSG_ALUNO));
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 20000);
  ASSERT_FALSE(w.isEmpty());

  for (const auto& [botao, janela] : {std::pair{10100, QStringLiteral("^Histórico$")},
                                      std::pair{10800, QStringLiteral("^Desempenho no TAVELO$")}}) {
    SCOPED_TRACE(janela.toStdString());
    clica(w, ponto(botao, 7100));
    const QString aberta = x_->waitForWindow(janela, 20000);
    ASSERT_FALSE(aberta.isEmpty());
    test::saveScreenshot(tela_->display(), QStringLiteral("siltra_esc_antes_%1").arg(botao));
    ASSERT_TRUE(x_->focus(aberta));
    x_->key(aberta, {QStringLiteral("Escape")});
    EXPECT_TRUE(FakeHub::waitUntil([&] { return x_->window(janela).isEmpty(); }, 10000))
        << "Esc left the window open";
    test::saveScreenshot(tela_->display(), QStringLiteral("siltra_esc_depois_%1").arg(botao));
  }
  EXPECT_FALSE(x_->window(QStringLiteral("^Tavelo \\|")).isEmpty()) << "the runner itself stays";
  EXPECT_EQ(box_.msgboxLog(), QString());

  siltra->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltra, 20000));
}

// The manager closed (its end asked, 2062) or killed, then started again by
// hand while the runner stays open: the new one, a window of another handle,
// is told the pupil and class the teacher chose as soon as its window comes,
// before any script starts, and the runner goes on naming her.
TEST_F(SiltraProfessor, AManagerStartedAgainByHandIsToldTheRunnersPupil) {
  if (!pronto_) return;
  const QString listas = QStringLiteral("2089\t*\t2089\t11\\tAtenção\\t\\t\\r\\n\n");
  auto gerente =
      std::make_unique<test::PeerProcess>(box_, caption::ScriptManager, listas, QString(), MSG_FECHA);
  ASSERT_TRUE(gerente->started());
  QProcess* siltra = box_.start(QStringLiteral("siltra"), {"/cfg:" + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_NE(siltra, nullptr);
  ASSERT_TRUE(gerente->waitFor(MSG_ALUNO)) << "the first wait did not end";
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 20000);
  ASSERT_FALSE(w.isEmpty());

  // "Selecionar Aluno": the class 1A, its pupil Ana, "Selecionar".
  clica(w, ponto(10100, 7100));
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty());
  clica(h, ponto(1680, 1605));
  clica(h, ponto(6780, 675));
  x_->key(h, {QStringLiteral("1"), QStringLiteral("Return")});
  clica(h, ponto(6000, 1275));
  x_->key(h, {QStringLiteral("Down")});
  clica(h, ponto(8010, 1965));
  ASSERT_FALSE(x_->waitForWindow(QStringLiteral("^Tavelo \\| Ana \\(1A\\) $"), 15000).isEmpty())
      << "Ana was not chosen";
  ASSERT_TRUE(FakeHub::waitUntil([&] { return gerente->texts(MSG_ALUNO).contains(QStringLiteral("10")); }));

  for (const bool morto : {true, false}) {
    SCOPED_TRACE(morto ? "killed" : "closed");
    if (morto) {
      gerente->process()->kill();
    } else {
      QWidget remetente;
      const qint32 de = ModKestal::handleOf(&remetente);
      ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, MSG_FECHA, QString());
    }
    ASSERT_TRUE(test::PlayerSandbox::waitForExit(gerente->process()));
    gerente = std::make_unique<test::PeerProcess>(box_, caption::ScriptManager, listas, QString(), MSG_FECHA);
    ASSERT_TRUE(gerente->started());
    EXPECT_TRUE(FakeHub::waitUntil([&] { return gerente->count(MSG_CLASSE) > 0; }, 20000))
        << "the manager started again heard nothing of the pupil";
    EXPECT_EQ(gerente->texts(MSG_ALUNO), QStringList{"10"});
    EXPECT_EQ(gerente->texts(MSG_CLASSE), QStringList{"1"});
    EXPECT_EQ(gerente->count(MSG_EXECUTA_ROTEIRO), 0);
    EXPECT_FALSE(x_->window(QStringLiteral("^Tavelo \\| Ana \\(1A\\) $")).isEmpty());
  }
  EXPECT_EQ(box_.msgboxLog(), QString());

  siltra->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltra, 20000));
}

}  // namespace
}  // namespace tavelo::lessons
