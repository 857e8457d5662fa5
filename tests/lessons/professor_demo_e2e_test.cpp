// The real lesson runner and script manager on a virtual X display with the
// demo installation, the teacher's windows driven by xdotool: the gauges
// window opened without a pupil says so once however often it is activated;
// the demo pupil chosen, its history and today's gauges; the registers (a
// class added, a pupil added to it, moved to the demo class and deleted, the
// class deleted) with the pupils' database read after every step. Each screen
// is kept as a screenshot. Where a control lies is read from the same window
// laid out offscreen in this test.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include "common/db/bd.h"
#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "demo/instalacao.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_hist.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/lessons/nucleo_teste.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::lessons {
namespace {

// The middle of a control in its top-level window's coordinates.
QPoint meio(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

class ProfessorNoDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    x_ = std::make_unique<test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), box_.path(QStringLiteral("dados")));
    QString erro;
    const QString bin = QFileInfo(test::programPath(QStringLiteral("siltra"))).path();
    ASSERT_TRUE(::tavelo::test::instalaDemo({box_.path(QStringLiteral("dados")), bin}, &cfg_, &erro))
        << erro.toStdString();
    cadastros_ = box_.path(QStringLiteral("dados")) + QStringLiteral("/CADASTROS.MDB");
    // The windows laid out as the program lays them out; the twin reads the
    // register the program shows (its class fields read the classes).
    ASSERT_TRUE(bd_.Source(cadastros_, SourceMode::ReadOnly));
    f_ = std::make_unique<F>(n_.core);
    f_->show();
    h_ = std::make_unique<FHist>(n_.core, bd_, f_.get());
    h_->show();
    pronto_ = true;
  }
  void TearDown() override {
    h_.reset();
    f_.reset();
  }

  QStringList linhas(const QString& sql) { return manager::test::queryRows(cadastros_, sql); }
  QStringList esperaLinhas(const QString& sql, const QStringList& esperado) {
    QStringList r;
    test::waitFor([&] { return (r = linhas(sql)) == esperado; }, 20000);
    return r;
  }
  int avisos() const { return int(box_.msgboxLog().count(QStringLiteral("Falta selecionar um Aluno !!!"))); }
  void clica(const QString& w, const QWidget* controle) {
    const QPoint p = meio(controle);
    x_->click(w, p.x(), p.y());
  }
  void digita(const QString& w, QLineEdit* caixa, const QString& texto) {
    clica(w, caixa);
    x_->type(w, texto);
  }
  void escolhe(const QString& w, QComboBox* combo, const QString& letra) {
    // Opened and closed again, the box keeps the focus; the letter then picks the first entry
    // that starts with it, without racing the opening of the list.
    clica(w, combo);
    // Esc once the list holds the keyboard, the letter once it has let it go: a key pressed
    // before is lost, or goes to the list as it closes.
    x_->menuKey({QStringLiteral("Escape")});
    test::waitFor([&] { return !x_->keyboardGrabbed(); }, 10000);
    x_->key(w, {letra});
  }
  void foto(const QString& w, const QString& nome) {
    EXPECT_FALSE(test::saveScreenshot(tela_->display(), nome, w).isEmpty()) << nome.toStdString();
  }

  test::PlayerSandbox box_;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> x_;
  QString cfg_, cadastros_;
  teste::Nucleo n_;
  BD bd_;
  std::unique_ptr<F> f_;
  std::unique_ptr<FHist> h_;
  bool pronto_ = false;
};

TEST_F(ProfessorNoDemo, GaugesHistoryAndRegistersOfTheDemo) {
  if (!pronto_) return;
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000))
      << "the script manager did not start";

  // The gauges without a pupil: said once for the opening, however often the
  // window is activated afterwards; once more for the next opening.
  clica(w, f_->CmdDesempenho);
  const QString d = x_->waitForWindow(QStringLiteral("^Desempenho no TAVELO$"), 20000);
  ASSERT_FALSE(d.isEmpty()) << "the gauges window did not open";
  ASSERT_TRUE(test::waitFor([&] { return avisos() >= 1; }, 10000));
  for (int i = 0; i < 3; ++i) {
    x_->focus(w);
    x_->focus(d);
  }
  clica(w, f_->CmdDesempenho);  // hides it
  clica(w, f_->CmdDesempenho);  // opens it again
  ASSERT_TRUE(test::waitFor([&] { return avisos() >= 2; }, 10000));
  foto(d, QStringLiteral("siltra_desempenho_sem_aluno"));
  clica(w, f_->CmdFHist);
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty()) << "the history window did not open";
  EXPECT_EQ(avisos(), 2) << box_.msgboxLog().toStdString();

  // The demo class and its pupil.
  clica(h, h_->CmdAluno[kAcaoSelecao]);
  escolhe(h, h_->CmbClasse, QStringLiteral("D"));
  clica(h, h_->CmbAluno);
  x_->key(h, {QStringLiteral("Down")});
  clica(h, h_->CmdSelecionar);
  EXPECT_FALSE(
      x_->waitForWindow(QStringLiteral("^Tavelo \\| Aluno de demonstra.* \\(Demonstra.*\\) $"), 15000)
          .isEmpty())
      << "the runner's caption does not name the demo pupil and class";

  // Its history, from the manager.
  clica(h, h_->CmdAluno[kAcaoHistorico]);
  foto(h, QStringLiteral("siltra_professor_historico"));

  // Today's gauges of the demo pupil, without a word about a missing pupil.
  clica(w, f_->CmdDesempenho);
  clica(w, f_->CmdDesempenho);
  const QString dd = x_->waitForWindow(QStringLiteral("^Desempenho no TAVELO$"), 20000);
  ASSERT_FALSE(dd.isEmpty());
  foto(dd, QStringLiteral("siltra_desempenho_demo"));
  EXPECT_EQ(avisos(), 2);
  // Hidden again: it stands over the history window, whose controls come next.
  clica(w, f_->CmdDesempenho);
  ASSERT_TRUE(
      test::waitFor([&] { return x_->window(QStringLiteral("^Desempenho no TAVELO$")).isEmpty(); }, 15000));

  // The registers, behind the demo class's empty password.
  clica(h, h_->CmdAluno[kAcaoCadastro]);
  const QString login = x_->waitForWindow(QStringLiteral("^Login$"), 15000);
  ASSERT_FALSE(login.isEmpty()) << "the class password was not asked";
  x_->key(login, {QStringLiteral("Return")});
  ASSERT_TRUE(test::waitFor([&] { return x_->window(QStringLiteral("^Login$")).isEmpty(); }, 15000));
  foto(h, QStringLiteral("siltra_professor_cadastro"));
  // The twin shows the register panel, then (as the window does from here
  // on) the class fields too, which move the pupil's fields.
  h_->FrmCadAluno->show();
  h_->FrmCadAluno->layout()->activate();
  clica(h, h_->cmdCadClasses);
  h_->cmdCadClasses_Click();
  h_->FrmCadAluno->layout()->activate();

  clica(h, h_->CmdProfNovo);
  digita(h, h_->TxtNomeClasse, QStringLiteral("Turma Zeta"));
  digita(h, h_->TxtNomeProf, QStringLiteral("Rui"));
  clica(h, h_->CmdProfSalvar);
  const QString turma =
      QStringLiteral("SELECT CL_Cod FROM CL_Classes WHERE CL_Nome = 'Turma Zeta' AND CL_Prof = 'Rui'");
  ASSERT_TRUE(test::waitFor([&] { return linhas(turma).size() == 1; }, 20000))
      << box_.msgboxLog().toStdString();
  const QString zeta = linhas(turma).value(0);
  foto(h, QStringLiteral("siltra_professor_classe"));

  clica(h, h_->CmdAulaNova);
  digita(h, h_->TxtAluno, QStringLiteral("Bia Teste"));
  escolhe(h, h_->CmbAluClasses, QStringLiteral("T"));
  clica(h, h_->CmdAulaGrava);
  const QString bia = QStringLiteral(
      "SELECT CLxAL.CL_Cod FROM AL_Alunos LEFT JOIN CLxAL ON CLxAL.AL_Cod = AL_Alunos.AL_Cod WHERE AL_Nome = "
      "'Bia Teste'");
  EXPECT_EQ(esperaLinhas(bia, {zeta}), QStringList{zeta});
  foto(h, QStringLiteral("siltra_professor_aluno_novo"));

  // Moved to the demo class by its letter, typed as soon as the saved pupil shows.
  escolhe(h, h_->CmbAluClasses, QStringLiteral("D"));
  clica(h, h_->CmdAulaGrava);
  EXPECT_EQ(esperaLinhas(bia, {QStringLiteral("9001")}), QStringList{QStringLiteral("9001")});
  foto(h, QStringLiteral("siltra_professor_aluno_movido"));

  clica(h, h_->CmdAulaApaga);
  EXPECT_EQ(esperaLinhas(bia, {}), QStringList{});
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT COUNT(*) FROM CLxAL WHERE AL_Cod NOT IN (SELECT AL_Cod FROM AL_Alunos)")),
      QStringList{QStringLiteral("0")});
  foto(h, QStringLiteral("siltra_professor_aluno_apagado"));

  // The class the fields show is the one saved: deleted, as no pupil holds it.
  clica(h, h_->CmdProfExcluir);
  EXPECT_EQ(esperaLinhas(turma, {}), QStringList{});
  foto(h, QStringLiteral("siltra_professor_classe_apagada"));
  EXPECT_FALSE(box_.msgboxLog().contains(QStringLiteral("Exclua primeiro")))
      << box_.msgboxLog().toStdString();

  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
}

}  // namespace
}  // namespace tavelo::lessons
