// The real block runner on a virtual X display with the demo installation:
// the teacher's register driven by xdotool (a class added, a pupil added to
// it, moved to the demo class and deleted, the class deleted) and the
// performance report's chart and print preview, the pupils' database read
// after every step and each screen kept as a screenshot.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "common/util/twips.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using test::Xdo;

// The middle of a control placed in twips on its window.
QPoint emTwips(int left, int top, int width, int height) {
  return twipsRect(left, top, width, height).center();
}

// The register's controls (fAlunos), in twips of its window.
QPoint opcao(int i) { return emTwips(200 + 1060 * (i - 1), 360, 1020, 700); }
const QPoint kCmbClasse = emTwips(300, 1900, 4000, 360);
const QPoint kCmdSelecionar = emTwips(4600, 2600, 1600, 450);
const QPoint kTxtAluno = emTwips(300, 1850, 3600, 360);
const QPoint kCmbAluClasses = emTwips(4100, 1850, 2300, 360);
const QPoint kCmdCadClasses = emTwips(4900, 2300, 1500, 380);
const QPoint kTxtNomeClasse = emTwips(400, 3850, 2900, 360);
const QPoint kTxtNomeProf = emTwips(3450, 3850, 2900, 360);
// The buttons of each register: first, previous, next, last, new, cancel, save, delete.
enum Botao { kPrimeiro, kAnterior, kProximo, kUltimo, kNovo, kCancela, kGrava, kApaga };
QPoint botaoAluno(Botao b) { return emTwips(220 + 780 * b, 2750, 740, 400); }
QPoint botaoClasse(Botao b) { return emTwips(320 + 780 * b, 5200, 740, 400); }

class CadastroE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
    ASSERT_TRUE(dir.isValid());
    const QString bin = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
    QString erro;
    ASSERT_TRUE(test::instalaDemo({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
    ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";
    box.setDisplay(x.display());
    box.setEnv("TAVELO_SYSDIR", dir.filePath("sistema"));
    box.setEnv("TAVELO_DATA_DIR", dir.filePath("dados"));
    cadastros = dir.filePath("dados") + "/CADASTROS.MDB";
    pronto = true;
  }

  QStringList linhas(const QString& sql) { return manager::test::queryRows(cadastros, sql); }
  // Waits until the query gives the rows; the rows it gave last otherwise.
  QStringList esperaLinhas(const QString& sql, const QStringList& esperado) {
    QStringList r;
    test::waitFor([&] { return (r = linhas(sql)) == esperado; }, 20000);
    return r;
  }
  void clica(const QString& w, QPoint p) { xdo.click(w, p.x(), p.y()); }
  void digita(const QString& w, QPoint p, const QString& texto) {
    clica(w, p);
    xdo.type(w, texto);
  }
  // Opens a combo box and picks the first item starting with the letter.
  void escolhe(const QString& w, QPoint combo, const QString& letra) {
    // Opened and closed again, the box keeps the focus; the letter then picks the first entry
    // that starts with it, without racing the opening of the list.
    clica(w, combo);
    // Esc once the list holds the keyboard, the letter once it has let it go: a key pressed
    // before is lost, or goes to the list as it closes.
    xdo.menuKey({"Escape"});
    test::waitFor([&] { return !xdo.keyboardGrabbed(); }, 10000);
    xdo.key(w, {letra});
  }
  void foto(const QString& nome, const QString& w) {
    EXPECT_FALSE(test::saveScreenshot(x.display(), nome, w).isEmpty()) << nome.toStdString();
  }
  // The demo class chosen on the selection frame, then the pupils' register
  // behind its (empty) class password.
  void abreCadastroDaDemo(const QString& w) {
    clica(w, opcao(2));
    escolhe(w, kCmbClasse, "D");
    clica(w, kCmdSelecionar);
    clica(w, opcao(3));
    const QString login = xdo.waitForWindow("^Login$", 15000);
    ASSERT_FALSE(login.isEmpty()) << "the class password was not asked";
    xdo.key(login, {"Return"});
    ASSERT_TRUE(test::waitFor([&] { return xdo.window("^Login$").isEmpty(); }, 15000));
  }

  bool pronto = false;
  QTemporaryDir dir;
  QString cfg, cadastros;
  test::VirtualDisplay x;
  test::PlayerSandbox box;
  Xdo xdo{x.display()};
};

TEST_F(CadastroE2E, AClassAndAPupilAddedThePupilMovedAndDeletedTheClassDeleted) {
  if (!pronto) return;
  QProcess* zududo = box.start("zududo", {"/CD", "/CFG:" + cfg, "/NIVEL:F1", "/ESCOLA:"}, "Série: ", 0);
  ASSERT_NE(zududo, nullptr) << box.errors("zududo").toStdString();
  const QString painel = xdo.waitForWindow("^Meses$");
  ASSERT_FALSE(painel.isEmpty()) << "no side panel";
  clica(painel, emTwips(2000, 6660, 600, 600));  // CmdAluno
  const QString w = xdo.waitForWindow("^Cadastros$");
  ASSERT_FALSE(w.isEmpty()) << "no register";
  abreCadastroDaDemo(w);
  foto("zududo_cadastro_alunos", w);

  // A class: its register under "Classes", "Novo", the name and teacher, "Salva".
  clica(w, kCmdCadClasses);
  clica(w, botaoClasse(kNovo));
  digita(w, kTxtNomeClasse, "Turma Zeta");
  digita(w, kTxtNomeProf, "Rui");
  clica(w, botaoClasse(kGrava));
  const QString turma = "SELECT CL_Cod FROM CL_Classes WHERE CL_Nome = 'Turma Zeta' AND CL_Prof = 'Rui'";
  ASSERT_TRUE(test::waitFor([&] { return linhas(turma).size() == 1; }, 20000))
      << box.msgboxLog().toStdString();
  const QString zeta = linhas(turma).value(0);
  foto("zududo_cadastro_classe", w);

  // A pupil in that class.
  clica(w, botaoAluno(kNovo));
  digita(w, kTxtAluno, "Bia Teste");
  escolhe(w, kCmbAluClasses, "T");
  clica(w, botaoAluno(kGrava));
  const QString bia =
      "SELECT CLxAL.CL_Cod FROM AL_Alunos LEFT JOIN CLxAL ON CLxAL.AL_Cod = AL_Alunos.AL_Cod "
      "WHERE AL_Nome = 'Bia Teste'";
  EXPECT_EQ(esperaLinhas(bia, {zeta}), QStringList{zeta});
  foto("zududo_cadastro_aluno_novo", w);

  // Moved to the demo class by its letter, typed as soon as the saved pupil shows.
  escolhe(w, kCmbAluClasses, "D");
  clica(w, botaoAluno(kGrava));
  EXPECT_EQ(esperaLinhas(bia, {"9001"}), QStringList{"9001"});
  foto("zududo_cadastro_aluno_movido", w);

  // Deleted from the demo class's register, where she is the last by name.
  abreCadastroDaDemo(w);
  clica(w, botaoAluno(kUltimo));
  foto("zududo_cadastro_aluno_mostrado", w);
  clica(w, botaoAluno(kApaga));
  EXPECT_EQ(esperaLinhas(bia, {}), QStringList{});
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM CLxAL WHERE AL_Cod NOT IN (SELECT AL_Cod FROM AL_Alunos)"),
            QStringList{"0"})
      << "no link outlives its pupil";
  foto("zududo_cadastro_aluno_apagado", w);

  // The class, last by name, deleted: no pupil holds it any more.
  clica(w, botaoClasse(kUltimo));
  clica(w, botaoClasse(kApaga));
  EXPECT_EQ(esperaLinhas(turma, {}), QStringList{});
  foto("zududo_cadastro_classe_apagada", w);
  EXPECT_TRUE(box.msgboxLog().contains("Deseja Apagar o Aluno ?"));
  EXPECT_TRUE(box.msgboxLog().contains("Deseja Apagar o Professor(a) Rui ?"));
  EXPECT_FALSE(box.msgboxLog().contains("Exclua primeiro")) << box.msgboxLog().toStdString();
  zududo->kill();
  test::PlayerSandbox::waitForExit(zududo, 5000);
}

// The report of the demo's logged runs: the chart, then its print preview
// (its page in the program's own folder), each on screen.
TEST_F(CadastroE2E, TheReportsChartAndItsPrintPreview) {
  if (!pronto) return;
  const QString pdf = test::artefactsFolder("e2e") + "/zududo_relatorio_grafico.pdf";
  QFile::remove(pdf);
  box.setEnv("TAVELO_PRINT_PDF", pdf);
  QProcess* zududo = box.start("zududo", {"/CD", "/CFG:" + cfg, "/NIVEL:F1"}, "Série: ", 0);
  ASSERT_NE(zududo, nullptr) << box.errors("zududo").toStdString();
  const QString painel = xdo.waitForWindow("^Meses$");
  ASSERT_FALSE(painel.isEmpty()) << "no side panel";
  clica(painel, emTwips(2000, 6660, 600, 600));  // CmdDesemp
  const QString r = xdo.waitForWindow("^Gráfico de Desempenho \\| Genérico$");
  ASSERT_FALSE(r.isEmpty()) << "no report " << box.errors("zududo").toStdString();
  const QImage antes = test::grabDisplay(x.display(), r);
  clica(r, emTwips(4620, 900, 400, 350));  // "Seleciona Todas"
  ASSERT_TRUE(test::waitFor([&] { return test::grabDisplay(x.display(), r) != antes; }, 15000)) << "no chart";
  foto("zududo_relatorio_grafico", r);
  const QImage grafico = test::grabDisplay(x.display(), r);
  clica(r, emTwips(5400, 6200, 500, 500));  // CmdImprime: the preview
  ASSERT_TRUE(
      test::waitFor([&] { return test::grabDisplay(x.display(), r).size() != grafico.size(); }, 15000))
      << "no preview";
  foto("zududo_relatorio_visualizacao", r);
  clica(r, emTwips(6900, 7930, 350, 350));  // CmdImprime again: printed (the box says Yes)
  EXPECT_TRUE(test::waitFor([&] { return QFileInfo(pdf).size() > 0; }, 15000))
      << box.msgboxLog().toStdString();
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM LG_LogAulas WHERE LG_Aluno = 9999").value(0).toInt() > 0, true)
      << "the demo's runs of the generic pupil are what the report shows";
  zududo->kill();
  test::PlayerSandbox::waitForExit(zududo, 5000);
}

}  // namespace
}  // namespace tavelo
