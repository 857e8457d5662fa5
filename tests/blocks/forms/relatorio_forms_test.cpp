// The side panel's register, report and selection, the register's login and
// changes, the performance report's dates, sheet, chart and preview, the copy
// box and the main screen's outside buttons, on the offscreen screen with
// stand-ins for the other programs, the printer and the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "blocks/forms/program.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/caixa_data.h"
#include "common/ui/login.h"
#include "common/ui/page_viewer.h"
#include "common/util/launcher.h"
#include "common/util/print.h"
#include "demo/midia.h"
#include "support/days.h"
#include "support/fotos.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "tests/blocks/programa_na_tela.h"
#include "tests/common/pupils/registro_teste.h"
#include "tests/common/report/textos_cortados.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

// The teacher's click on the named control of a window, through that window.
void clica(const QWidget& janela, const QString& nome) {
  tavelo::test::clickThrough(tavelo::test::named(janela, nome));
}

class Painel : public ProgramaNaTela {
 protected:
  void SetUp() override {
    // The base set-up runs before the block files are written. The script codes 4001, 4002 and
    // 4101 written here are the ones the log rows of the tests refer to.
    ProgramaNaTela::SetUp();
    // One block file with two scripts, "Somas" and "Restas", each with a single lesson.
    inst.escreveBloco("0325MAF1.kbx",
                      test::textoBloco({Roteiro{"Somas", "4001", {Licao{"a", test::linhaAula(1)}}},
                                        Roteiro{"Restas", "4002", {Licao{"b", test::linhaAula(2)}}}}));
    // A second block file with one script, "Plantas", so the report has more than one block to
    // group its rows by.
    inst.escreveBloco("0325CIF1.kbx",
                      test::textoBloco({Roteiro{"Plantas", "4101", {Licao{"c", test::linhaAula(3)}}}}));
  }
  // The register database: log() writes the runs into it and the tests refresh its class recordset
  // after changing classes.
  BD& bd() { return programa.core().BDCadastros(); }
  // Writes one run into LG_LogAulas for class 9999 and lesson 0, with the pupil defaulting to
  // 9999. The answers are stored after the "Matemática<disc>x<rot>" prefix, so log(t, 4001,
  // "1,A;2,A;3,E;:") stores "Matemática<disc>x<rot>1,A;2,A;3,E;:". The result of db::exec must be
  // false, so any error it reports fails the test at once.
  void log(const QDateTime& quando, qint32 roteiro, const QString& respostas, qint32 aluno = 9999) {
    ASSERT_FALSE(db::exec(bd().Source(),
                          "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
                          "VALUES (?, 9999, ?, ?, 0, ?)",
                          {aluno, quando, roteiro, "Matemática<disc>x<rot>" + respostas}));
  }
  // Collects the prompt of every message box shown so far, in order. The tests read .last() to
  // check the most recent message.
  QStringList prompts() const {
    QStringList l;
    for (const auto& b : boxes.shown()) l << b.prompt;
    return l;
  }
};

// With no start argument the run is single-user: the report button and the figures box show, while
// the register button and the selection box stay hidden.
TEST_F(Painel, ButtonsFollowTheMultiUserOption) {
  ASSERT_TRUE(start());
  FAux& a = programa.fAux();
  EXPECT_TRUE(a.CmdDesemp()->isVisible());
  EXPECT_FALSE(a.CmdAluno()->isVisible());
  EXPECT_FALSE(a.chkSelec()->isVisible());
  EXPECT_TRUE(a.ChkFig()->isVisible());
  EXPECT_TRUE(a.CmdInternet()->isVisible());
}

TEST_F(Painel, TheRegisterButtonOpensTheRegisterInAMultiUserRun) {
  // The " /ESCOLA:" argument starts a multi-user run, which swaps which buttons the side panel
  // shows.
  ASSERT_TRUE(start(" /ESCOLA:"));
  FAux& a = programa.fAux();
  EXPECT_TRUE(a.CmdAluno()->isVisible());
  EXPECT_TRUE(a.chkSelec()->isVisible());
  EXPECT_FALSE(a.CmdDesemp()->isVisible());
  // Starting the run must not send a pupil or a class to the other programs; only an explicit
  // selection does that.
  EXPECT_TRUE(programs.texts(MSG_ALUNO).isEmpty()) << "pupil and class are not announced";
  // Opening the register hides the side panel, and closing the register brings the panel back.
  a.CmdAluno()->click();
  EXPECT_TRUE(programa.fAlunos().isVisible());
  EXPECT_FALSE(a.isVisible());
  programa.fAlunos().close();
  EXPECT_FALSE(programa.fAlunos().isVisible());
  EXPECT_TRUE(a.isVisible()) << "closing the register shows the side panel again";
}

TEST_F(Painel, TheLoginGuardsThePupilsRegisterAndASelectionIsAnnounced) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  FAlunos& f = programa.fAlunos();
  // Rewrites class 9999 with its teacher and the password "abc". The positive result is the class
  // code.
  ASSERT_GT(pupils::teste::regravaClasse(f.registro(), 9999, "Genérica", "Genérica", QString("abc")), 0);
  // The recordset is reloaded so the forms read the rewritten class and not the copy they loaded
  // at start.
  ASSERT_TRUE(bd().ReAtualizaRecordSet("rsClasses", false));
  // The login prompt names the teacher of this class, upper-cased, as the next checks expect.
  st().CodClasse = 9999;
  f.show();
  // CmdAluno_3 asks for the register, and the login box appears before the register frame shows.
  clica(f, QStringLiteral("CmdAluno_3"));
  ASSERT_TRUE(f.login());
  EXPECT_TRUE(f.login()->isVisible());
  EXPECT_EQ(f.login()->lblLabels(0)->text(), "Professor(a) GENÉRICA, digite sua senha.");
  EXPECT_FALSE(f.FrmCadAluno()->isVisible());
  // A wrong password leaves Autorizado false and the register stays hidden; the right one sets
  // Autorizado.
  f.login()->txtPassword()->setText("errada");
  clica(*f.login(), QStringLiteral("cmdOK"));
  EXPECT_FALSE(st().Autorizado);
  f.login()->txtPassword()->setText("abc");
  clica(*f.login(), QStringLiteral("cmdOK"));
  EXPECT_TRUE(st().Autorizado);
  ASSERT_TRUE(f.FrmCadAluno()->isVisible());
  // The register opens on the generic class's pupil "Genérico".
  EXPECT_EQ(f.TxtAluno()->text(), "Genérico") << "all links of the generic class, unfiltered";

  // A new pupil in the generic class, named with an apostrophe.
  clica(f, QStringLiteral("CmdAulaNova"));
  // A new record shows the cancel button and "Novo" in the position box until it is saved or
  // cancelled.
  EXPECT_TRUE(f.CmdAulaCancela()->isVisible());
  EXPECT_EQ(f.TxtAulaInf()->text(), "Novo");
  f.TxtAluno()->setText("Ana D'Ávila");
  f.CmbAluClasses()->setCurrentIndex(f.CmbAluClasses()->findText("Genérica"));
  clica(f, QStringLiteral("CmdAulaGrava"));
  // The apostrophe is dropped from the name when it is saved, so "Ana D'Ávila" is stored and shown
  // as "Ana DÁvila".
  EXPECT_EQ(f.TxtAluno()->text(), "Ana DÁvila");
  EXPECT_FALSE(f.CmdAulaCancela()->isVisible());
  const QList<pupils::Aluno> alunos = f.registro().alunosDaClasse(9999).valor();
  // The class now holds two pupils: "Genérico" and the new one.
  ASSERT_EQ(alunos.size(), 2);

  // An empty name is refused.
  clica(f, QStringLiteral("CmdAulaNova"));
  // Saving a new record with an empty name is refused with a prompt. The record is then cancelled
  // so the later steps start from a saved record.
  clica(f, QStringLiteral("CmdAulaGrava"));
  EXPECT_EQ(prompts().last(), "Digite o nome do aluno");
  clica(f, QStringLiteral("CmdAulaCancela"));

  // Selecting the pupil announces it to the script manager and names it on the main screen.
  clica(f, QStringLiteral("CmdAluno_2"));
  // Leaving the register for the selection frame clears the authorization, so the register asks
  // for the password again next time.
  EXPECT_FALSE(st().Autorizado);
  ASSERT_TRUE(f.FrmSel()->isVisible());
  f.CmbClasse()->setCurrentIndex(f.CmbClasse()->findText("Genérica"));
  // The handler is called directly after the index is set. It fills the pupil box for the chosen
  // class and enables it.
  f.CmbClasse_Escolhida();
  EXPECT_TRUE(f.CmbAluno()->isEnabled());
  f.CmbAluno()->setCurrentIndex(f.CmbAluno()->findText("Ana DÁvila"));
  // Earlier messages are cleared so only the ones this selection sends are checked.
  programs.sent.clear();
  clica(f, QStringLiteral("CmdSelecionar"));
  // The pupil's code is read from the item data of the chosen entry.
  const qint32 ana = f.CmbAluno()->currentData().toInt();
  EXPECT_EQ(st().CodAluno, ana);
  EXPECT_EQ(programs.texts(MSG_ALUNO, manager), QStringList{QString::number(ana)});
  EXPECT_EQ(programs.texts(MSG_CLASSE, manager), QStringList{"9999"});
  // The main window's title shows the grade and the chosen pupil's name.
  EXPECT_EQ(programa.fPrincip().windowTitle(), "Série: Fundamental I | Ana DÁvila");

  // With no class chosen both codes fall back to the generic ones.
  f.CmbClasse()->setCurrentIndex(-1);
  programs.sent.clear();
  clica(f, QStringLiteral("CmdSelecionar"));
  EXPECT_EQ(programs.texts(MSG_ALUNO, manager), QStringList{"9999"});
  EXPECT_EQ(programs.texts(MSG_CLASSE, manager), QStringList{"9999"});
}

// The class box searches the letters typed within a short interval together:
// a letter typed for the pupil shown after a save starts a search of its own.
TEST_F(Painel, ALetterTypedInTheClassBoxRightAfterASaveIsANewSearch) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  FAlunos& f = programa.fAlunos();
  ASSERT_GT(pupils::teste::regravaClasse(f.registro(), 9999, "Genérica", "Genérica", QString()), 0);
  const qint32 zeta = pupils::teste::novaClasse(f.registro(), "Turma Zeta", "Rui", QString());
  ASSERT_GT(zeta, 0);
  const qint32 bia = pupils::teste::novoAluno(f.registro(), "Bia", 9999);
  ASSERT_GT(bia, 0);
  ASSERT_TRUE(bd().ReAtualizaRecordSet("rsClasses", false));
  st().CodClasse = 9999;
  f.show();
  clica(f, QStringLiteral("CmdAluno_3"));
  ASSERT_TRUE(f.login());
  // The class was saved with an empty password, so OK with an empty box logs in.
  clica(*f.login(), QStringLiteral("cmdOK"));
  ASSERT_TRUE(f.FrmCadAluno()->isVisible());
  // CmdAulaInicio moves to the first pupil, which is Bia here.
  clica(f, QStringLiteral("CmdAulaInicio"));
  ASSERT_EQ(f.TxtAluno()->text(), "Bia");
  // Shift+T picks "Turma Zeta" by its first letter, and the save below moves Bia to that class.
  QTest::keyClick(f.CmbAluClasses(), Qt::Key_T, Qt::ShiftModifier);
  clica(f, QStringLiteral("CmdAulaGrava"));
  ASSERT_EQ(f.registro().classeDoAluno(bia).valor(), zeta);
  ASSERT_EQ(f.CmbAluClasses()->currentText(), "Turma Zeta");
  // The G typed straight after the save must not join the earlier T into a "TG" search. It starts
  // anew and picks "Genérica".
  QTest::keyClick(f.CmbAluClasses(), Qt::Key_G, Qt::ShiftModifier);
  EXPECT_EQ(f.CmbAluClasses()->currentText(), "Genérica");
  clica(f, QStringLiteral("CmdAulaGrava"));
  EXPECT_EQ(f.registro().classeDoAluno(bia).valor(), 9999);
}

TEST_F(Painel, TheClassesRegisterKeepsPasswordsAsHashesAndClassesWithPupils) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  FAlunos& f = programa.fAlunos();
  // Setting Autorizado skips the login, so the classes register opens at once.
  st().Autorizado = true;
  f.show();
  clica(f, QStringLiteral("CmdAluno_3"));
  clica(f, QStringLiteral("cmdCadClasses"));
  ASSERT_TRUE(f.frmClasses()->isVisible());
  EXPECT_EQ(f.TxtNomeClasse()->text(), "Genérica");
  // The password box starts empty. The stored value is a hash and is never put back on screen.
  EXPECT_EQ(f.TxtProfSenh()->text(), "") << "the stored password never shows";
  const QString hash = f.registro().classe(9999).valor()->senha;
  f.TxtNomeProf()->setText("Dona Genérica");
  // Saving with the password box untouched keeps the stored hash, and only the teacher's name
  // changes.
  clica(f, QStringLiteral("CmdProfSalvar"));
  EXPECT_EQ(f.registro().classe(9999).valor()->senha, hash)
      << "an untouched password box keeps the stored hash";
  EXPECT_EQ(f.registro().classe(9999).valor()->professor, "Dona Genérica");

  clica(f, QStringLiteral("CmdProfNovo"));
  // Saving a new class with empty boxes is refused, with a message titled "Cadastro de Classes".
  clica(f, QStringLiteral("CmdProfSalvar"));
  EXPECT_EQ(boxes.shown().last().title, "Cadastro de Classes");
  f.TxtNomeClasse()->setText("Turma B");
  f.TxtNomeProf()->setText("Rui");
  f.TxtProfSenh()->setText("xyz");
  // setText does not emit textEdited in Qt, so the signal is emitted by hand. This lets the form
  // see the password as typed, and the new class is stored with a hash.
  emit f.TxtProfSenh()->textEdited("xyz");
  clica(f, QStringLiteral("CmdProfSalvar"));
  EXPECT_EQ(st().CodClasse, 9999) << "saving a class does not choose it";
  qint32 b = 0;
  const QList<pupils::Classe> classes = f.registro().classes().valor();
  // The new class's code is found by its name, because the register assigns the code.
  for (const pupils::Classe& c : classes)
    if (c.nome == "Turma B") b = c.codigo;
  ASSERT_NE(b, 0);
  EXPECT_EQ(f.registro().classe(b).valor()->nome, "Turma B");
  EXPECT_TRUE(isPasswordHash(f.registro().classe(b).valor()->senha));

  // The generic class still has its pupil: it is kept.
  clica(f, QStringLiteral("CmdProfPrim"));
  while (f.TxtNomeClasse()->text() != "Genérica") clica(f, QStringLiteral("CmdProfProx"));
  // A class that still has pupils is not deleted; a prompt asks to delete its pupils first.
  clica(f, QStringLiteral("CmdProfExcluir"));
  EXPECT_EQ(prompts().last(), "Exclua primeiro os alunos relacionados a esse professor.");
  EXPECT_TRUE(f.registro().classe(9999).valor());
  clica(f, QStringLiteral("CmdProfUlt"));
  while (f.TxtNomeClasse()->text() != "Turma B") clica(f, QStringLiteral("CmdProfAnt"));
  // vbOK answers the delete confirmation, and "Turma B", which has no pupils, is removed.
  boxes.setNextAnswer(vbOK);
  clica(f, QStringLiteral("CmdProfExcluir"));
  EXPECT_EQ(prompts().last(), "Deseja Apagar o Professor(a) Rui ?");
  EXPECT_FALSE(f.registro().classe(b).valor());
}

// A delete the register refuses (here a trigger; a lock refuses the same way)
// is told, and the pupil or class stays in the database and on the screen.
TEST_F(Painel, ARefusedDeleteOfAPupilOrAClassIsToldAndTheRowStays) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  FAlunos& f = programa.fAlunos();
  ASSERT_GT(pupils::teste::regravaClasse(f.registro(), 9999, "Genérica", "Genérica", QString()), 0);
  const qint32 zeta = pupils::teste::novaClasse(f.registro(), "Turma Zeta", "Rui", QString());
  ASSERT_GT(zeta, 0);
  const qint32 bia = pupils::teste::novoAluno(f.registro(), "Bia", 9999);
  ASSERT_GT(bia, 0);
  // A BEFORE DELETE trigger with RAISE(ABORT) on each table makes every delete of a pupil or a
  // class fail inside the database.
  for (const char* tabela : {"AL_Alunos", "CL_Classes"})
    ASSERT_FALSE(db::exec(bd().Source(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE DELETE ON %1 "
                                                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                                             .arg(QLatin1String(tabela))));
  ASSERT_TRUE(bd().ReAtualizaRecordSet("rsClasses", false));
  st().CodClasse = 9999;
  st().Autorizado = true;
  f.show();
  clica(f, QStringLiteral("CmdAluno_3"));
  ASSERT_TRUE(f.FrmCadAluno()->isVisible());
  clica(f, QStringLiteral("CmdAulaInicio"));
  while (f.TxtAluno()->text() != "Bia") clica(f, QStringLiteral("CmdAulaFrente"));
  // The position text is kept so the test can check that the screen stays on the same record after
  // the refusal.
  const QString posicao = f.TxtAulaInf()->text();
  // vbYes confirms the delete; the trigger then refuses it.
  boxes.setNextAnswer(vbYes);
  clica(f, QStringLiteral("CmdAulaApaga"));
  EXPECT_EQ(prompts().last(), "O aluno não pôde ser apagado do cadastro.");
  EXPECT_TRUE(f.registro().aluno(bia).valor());
  // The pupil keeps its class 9999 link, because the link change is undone along with the refused
  // delete.
  EXPECT_EQ(f.registro().classeDoAluno(bia).valor(), 9999) << "the link goes back with the refused delete";
  EXPECT_EQ(f.TxtAluno()->text(), "Bia");
  EXPECT_EQ(f.TxtAulaInf()->text(), posicao);

  clica(f, QStringLiteral("cmdCadClasses"));
  clica(f, QStringLiteral("CmdProfUlt"));
  while (f.TxtNomeClasse()->text() != "Turma Zeta") clica(f, QStringLiteral("CmdProfAnt"));
  // The class's result text is kept to check the screen is unchanged after the refused delete.
  const QString classe = f.TxtProfResult()->text();
  boxes.setNextAnswer(vbOK);
  clica(f, QStringLiteral("CmdProfExcluir"));
  EXPECT_EQ(prompts().last(), "O professor(a) não pôde ser apagado do cadastro.");
  EXPECT_TRUE(f.registro().classe(zeta).valor());
  EXPECT_EQ(f.TxtNomeClasse()->text(), "Turma Zeta");
  EXPECT_EQ(f.TxtProfResult()->text(), classe);
}

TEST_F(Painel, TheReportShowsTheSheetTheChartAndAPreviewThatLeavesNoFile) {
  ASSERT_TRUE(start());
  const QDateTime agora = QDateTime::currentDateTime();
  // Runs 2 days and 1 day ago fall inside the default dates; the run 40 days ago falls outside
  // them.
  log(agora.addDays(-2), 4001, "1,A;2,A;3,E;:");
  log(agora.addDays(-1), 4101, "1,A;:");
  log(agora.addDays(-40), 4002, "1,A;:");
  // The form fills its dates from the day it reads.
  const ::tavelo::test::DaysAround dias =
      ::tavelo::test::daysAround([&] { programa.fAux().CmdDesemp()->click(); });
  FGraficos& g = programa.fGraficos();
  ASSERT_TRUE(g.isVisible());
  EXPECT_EQ(g.windowTitle(), "Gráfico de Desempenho | Genérico");
  // data(n) turns a day into its dd/MM/yy text shifted by n days. The end date is the day after,
  // and the start date is 30 days before.
  const auto data = [](int dias) {
    return [dias](const QDate& d) { return d.addDays(dias).toString("dd/MM/yy"); };
  };
  const QString inicial = g.MskDataInicial()->displayText();
  EXPECT_TRUE(dias.texts(data(1)).contains(g.MskDataFinal()->displayText()))
      << g.MskDataFinal()->displayText().toStdString();
  EXPECT_TRUE(dias.texts(data(-30)).contains(inicial)) << inicial.toStdString();
  // Out of the teacher's typing, a date shows with its month's abbreviation.
  EXPECT_TRUE(dias.texts([](const QDate& d) { return report::textoDataMesAbreviado(d.addDays(1)); })
                  .contains(g.MskDataFinal()->textoExibido()))
      << g.MskDataFinal()->textoExibido().toStdString();
  // The discipline list holds four entries; entry 1 is Matemática with its count after tab
  // characters.
  ASSERT_EQ(g.LstDisciplinas()->count(), 4);
  EXPECT_EQ(g.LstDisciplinas()->item(1)->text(), "Matemática\t\t\t\t\t1");

  // Ticking the box builds the sheet for every discipline: 8 rows, ending with the grand total.
  g.ChkDisciplinas()->click();
  ASSERT_EQ(g.GrdRot()->rowCount(), 8);
  EXPECT_EQ(g.GrdRot()->item(0, 0)->text(), "Ciências");
  EXPECT_EQ(g.GrdRot()->item(4, 1)->text(), "Somas");
  EXPECT_EQ(g.GrdRot()->item(7, 1)->text(), "*** TOTAL GERAL***");
  EXPECT_EQ(g.GrdRot()->item(7, 2)->text(), "3") << "the run 40 days ago is outside the dates";
  EXPECT_EQ(g.GrdRot()->item(7, 3)->text(), "1");
  // A picture of the sheet is saved, then the sheet is checked for the program's font, upright
  // text and no cut text.
  EXPECT_TRUE(
      tavelo::test::guardaFoto(g.GrdRot()->grab().toImage(), "report", "item06_after_planilha_tela.png"));
  // The sheet in the program's own font, every date, name and caption whole.
  EXPECT_EQ(g.GrdRot()->font().family(), QApplication::font().family());
  EXPECT_FALSE(QFontInfo(g.GrdRot()->font()).italic());
  EXPECT_EQ(tavelo::test::textosCortados(*g.GrdRot()), QStringList());
  // There are three series, one per discipline. In Matemática the answers "1,A;2,A;3,E" give two
  // right answers.
  ASSERT_EQ(g.series().size(), 3);
  EXPECT_EQ(g.series()[1].acertos, 2);
  EXPECT_TRUE(g.CrtGrafico()->isVisible());
  // Each click on the chart toggles its type between 0 and 1.
  g.CrtGrafico_Click();
  EXPECT_EQ(g.tipoGrafico(), 0);
  g.CrtGrafico_Click();
  EXPECT_EQ(g.tipoGrafico(), 1);

  // Clicking the list while the box is ticked changes nothing; cleared, it shows that discipline.
  g.LstDisciplinas()->setCurrentRow(2);
  g.LstDisciplinas_Click();
  EXPECT_EQ(g.GrdRot()->rowCount(), 8);
  // Clearing the box does not rebuild the sheet; only the next list click shows that one
  // discipline, with 3 rows and one series.
  g.ChkDisciplinas()->click();
  EXPECT_EQ(g.GrdRot()->rowCount(), 8);
  g.LstDisciplinas()->setCurrentRow(1);
  g.LstDisciplinas_Click();
  EXPECT_EQ(g.GrdRot()->rowCount(), 3);
  ASSERT_EQ(g.series().size(), 1);
  EXPECT_EQ(g.series()[0].rotulo, "Matemática");

  // Dates: incomplete changes nothing, invalid says so.
  g.MskDataInicial()->setText("31/02/04");
  g.Processar();
  EXPECT_EQ(prompts().last(), "Data Inválida");
  const int caixas = int(boxes.shown().size());
  g.MskDataInicial()->setText("12/0");
  g.Processar();
  EXPECT_EQ(boxes.shown().size(), caixas);
  g.MskDataInicial()->setText(inicial);

  // Sheet view previewed, printed, and back: no page file is left behind.
  clica(g, QStringLiteral("CmdGrafPlan_1"));
  EXPECT_TRUE(g.GrdRot()->isVisible());
  EXPECT_FALSE(g.CrtGrafico()->isVisible());
  // The recording printer catches every print made while it exists.
  RecordingPrinter printer;
  // The first print click opens a preview in place of the report's frame and date boxes. The third
  // file of the preview is the sheet's HTML page.
  g.CmdImprime_Click();
  ASSERT_TRUE(g.emVisualizacao());
  EXPECT_FALSE(g.FrmDesempenho()->isVisible());
  EXPECT_FALSE(g.MskDataInicial()->isVisible());
  const QString pagina = g.arquivosDaVisualizacao()[2];
  ASSERT_TRUE(QFile::exists(pagina));
  EXPECT_TRUE(pagina.endsWith(".HTML"));
  // Pages go to the program's own folder, not loose into the shared temporary folder.
  EXPECT_EQ(QFileInfo(pagina).absolutePath(), programa.paginas().folder());
  EXPECT_NE(QFileInfo(pagina).canonicalPath(), QFileInfo(QDir::tempPath()).canonicalFilePath());
  EXPECT_TRUE(g.WWW()->toPlainText().contains("Somas"));
  // A second click asks for confirmation. Yes prints once, leaves the preview and deletes the page
  // file.
  boxes.setNextAnswer(vbYes);
  g.CmdImprime_Click();
  EXPECT_EQ(boxes.shown().last().title, "Confirmar Impressão");
  ASSERT_EQ(printer.prints.size(), 1);
  EXPECT_FALSE(g.emVisualizacao());
  EXPECT_FALSE(QFile::exists(pagina));
  EXPECT_TRUE(g.FrmDesempenho()->isVisible());

  // The chart's page carries the chart's picture; declining to print still removes both files.
  clica(g, QStringLiteral("CmdGrafPlan_0"));
  g.CmdImprime_Click();
  const QStringList arquivos = g.arquivosDaVisualizacao();
  ASSERT_TRUE(QFile::exists(arquivos[0]));
  ASSERT_TRUE(QFile::exists(arquivos[1]));
  EXPECT_FALSE(QImage(arquivos[0], "PNG").isNull());
  boxes.setNextAnswer(vbNo);
  g.CmdImprime_Click();
  EXPECT_EQ(printer.prints.size(), 1);
  EXPECT_FALSE(QFile::exists(arquivos[0]));
  EXPECT_FALSE(QFile::exists(arquivos[1]));

  g.CmdFecha_Click();
  EXPECT_FALSE(g.isVisible());
}

// The report reopened after another pupil was chosen (the manager's 2109)
// never shows, nor prints, the last pupil's runs under the new name; a page
// names the period its sheet was built for, not what the date boxes hold now.
TEST_F(Painel, ThePrintedReportIsTheSheetsOwnPupilAndPeriod) {
  ASSERT_TRUE(start());
  FAlunos& f = programa.fAlunos();
  const qint32 ana = pupils::teste::novoAluno(f.registro(), "Ana", 9999);
  const qint32 bruno = pupils::teste::novoAluno(f.registro(), "Bruno", 9999);
  ASSERT_GT(ana, 0);
  ASSERT_GT(bruno, 0);
  const QDateTime agora = QDateTime::currentDateTime();
  log(agora.addDays(-2), 4001, "1,A;2,A;3,E;:", ana);
  log(agora.addDays(-20), 4002, "1,E;:", bruno);
  ASSERT_TRUE(programa.core().recebe(MSG_ALUNO, QString::number(ana)));
  programa.fAux().CmdDesemp()->click();
  FGraficos& g = programa.fGraficos();
  g.ChkDisciplinas()->click();
  const auto naPlanilha = [&g](const QString& texto) {
    for (int r = 0; r < g.GrdRot()->rowCount(); ++r)
      if (g.GrdRot()->item(r, 1) && g.GrdRot()->item(r, 1)->text() == texto) return true;
    return false;
  };
  ASSERT_TRUE(naPlanilha("Somas"));
  // Closing with a real mouse click hides the report before the pupil changes.
  QTest::mouseClick(g.CmdFecha(), Qt::LeftButton);
  ASSERT_FALSE(g.isVisible());

  // The manager's message chooses Bruno. Reopening the report names him and starts with an empty
  // sheet and no series, not Ana's.
  ASSERT_TRUE(programa.core().recebe(MSG_ALUNO, QString::number(bruno)));
  programa.fAux().CmdDesemp()->click();
  ASSERT_TRUE(g.isVisible());
  EXPECT_EQ(g.windowTitle(), "Gráfico de Desempenho | Bruno");
  EXPECT_EQ(g.GrdRot()->rowCount(), 0) << "Ana's sheet is gone";
  EXPECT_TRUE(g.series().isEmpty());
  // The sheet view is previewed for Bruno and must not show Ana's "Somas", then the print is
  // declined.
  clica(g, QStringLiteral("CmdGrafPlan_1"));
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);
  ASSERT_TRUE(g.emVisualizacao());
  EXPECT_FALSE(g.WWW()->toPlainText().contains("Somas")) << g.WWW()->toPlainText().toStdString();
  boxes.setNextAnswer(vbNo);
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);

  // Bruno's month, then other dates typed but never asked for: the page keeps the month.
  g.MskDataInicial()->setText(report::textoDataDigitada(agora.date().addDays(-30)));
  // The box is cleared first so that the click always ticks it and rebuilds the full sheet.
  g.ChkDisciplinas()->setChecked(false);
  g.ChkDisciplinas()->click();
  ASSERT_TRUE(naPlanilha("Restas"));
  // The period the sheet was built for is kept, then other dates are typed without building a new
  // sheet.
  const QString periodo = g.MskDataInicial()->displayText();
  g.MskDataInicial()->setText("01/01/99");
  ASSERT_NE(g.MskDataInicial()->displayText(), periodo);
  // The preview page names Bruno and the period kept above, not the date now in the box.
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);
  const QString pagina = g.WWW()->toPlainText();
  EXPECT_TRUE(pagina.contains("Bruno")) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains(periodo)) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(g.MskDataInicial()->displayText())) << pagina.toStdString();
  boxes.setNextAnswer(vbNo);
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);
}

// Another pupil chosen (2109) while the report is open: the sheet the teacher
// asks for then lists that pupil's runs, and the caption and the page name
// that pupil, never the one whose sheet showed before.
TEST_F(Painel, AnotherPupilChosenWhileTheReportIsOpenIsTheOneNamedWithTheirRuns) {
  ASSERT_TRUE(start());
  FAlunos& f = programa.fAlunos();
  const qint32 ana = pupils::teste::novoAluno(f.registro(), "Ana", 9999);
  const qint32 bruno = pupils::teste::novoAluno(f.registro(), "Bruno", 9999);
  const QDateTime agora = QDateTime::currentDateTime();
  log(agora.addDays(-2), 4001, "1,A;2,A;3,E;:", ana);
  log(agora.addDays(-3), 4002, "1,E;:", bruno);
  ASSERT_TRUE(programa.core().recebe(MSG_ALUNO, QString::number(ana)));
  QTest::mouseClick(programa.fAux().CmdDesemp(), Qt::LeftButton);
  FGraficos& g = programa.fGraficos();
  ASSERT_TRUE(g.isVisible());
  // A click on the box's square.
  const auto marca = [&g] {
    // The click lands 8 pixels in and at half the height, on the box's square, so it toggles the
    // box as the teacher would.
    QTest::mouseClick(g.ChkDisciplinas(), Qt::LeftButton, {}, QPoint(8, g.ChkDisciplinas()->height() / 2));
  };
  marca();  // "Seleciona Todas"
  const auto naPlanilha = [&g](const QString& texto) {
    for (int r = 0; r < g.GrdRot()->rowCount(); ++r)
      if (g.GrdRot()->item(r, 1) && g.GrdRot()->item(r, 1)->text() == texto) return true;
    return false;
  };
  ASSERT_TRUE(naPlanilha("Somas"));
  EXPECT_EQ(g.windowTitle(), "Gráfico de Desempenho | Ana");

  // The lesson runner chooses Bruno; the sheet on screen is still Ana's, and says so.
  ASSERT_TRUE(programa.core().recebe(MSG_ALUNO, QString::number(bruno)));
  // Choosing Bruno leaves the caption on Ana while her sheet is still on screen.
  EXPECT_EQ(g.windowTitle(), "Gráfico de Desempenho | Ana");
  // The teacher asks for the sheet again: Bruno's runs, under Bruno's name.
  marca();
  marca();
  ASSERT_TRUE(naPlanilha("Restas"));
  EXPECT_FALSE(naPlanilha("Somas"));
  EXPECT_EQ(g.windowTitle(), "Gráfico de Desempenho | Bruno");
  ASSERT_EQ(g.series().size(), 3);
  // Bruno's only answer "1,E" counts as no right answer and one wrong one.
  EXPECT_EQ(g.series()[1].acertos, 0) << "Bruno's Matemática: no right answer";
  EXPECT_EQ(g.series()[1].erros, 1);
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);
  ASSERT_TRUE(g.emVisualizacao());
  const QString pagina = g.WWW()->toPlainText();
  EXPECT_TRUE(pagina.contains("Bruno")) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains("Ana")) << pagina.toStdString();
  boxes.setNextAnswer(vbNo);
  QTest::mouseClick(g.CmdImprime(), Qt::LeftButton);
}

// The printed report read back as a picture: the logo (a magenta stand-in of
// the demo logo's size) prints whole, with its own proportions.
TEST_F(Painel, TheReportsPrintedPageHasTheLogoWhole) {
  // The test needs pdftoppm to read the printed PDF back as a picture, and it is skipped without
  // it.
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  // A 360 by 110 magenta picture is saved as the "tavelo" figure. Its colour is easy to find on
  // the page, and its shape is known.
  QImage logo(360, 110, QImage::Format_RGB32);
  logo.fill(Qt::magenta);
  ASSERT_TRUE(demo::gravaGif(logo, demo::caminhoFigura(inst.dados() + "/Ruvo_MM", "tavelo")));
  ASSERT_TRUE(start());
  // The configuration must find the figure before the report is printed.
  ASSERT_FALSE(programa.core().Configuracao().N_Fig("tavelo").isEmpty());
  log(QDateTime::currentDateTime().addDays(-1), 4001, "1,A;2,E;:");
  programa.fAux().CmdDesemp()->click();
  FGraficos& g = programa.fGraficos();
  g.ChkDisciplinas()->click();
  RecordingPrinter printer;
  // View 0 is the chart and view 1 is the sheet. Each is previewed and printed with Yes, adding
  // exactly one print.
  for (int vista : {0, 1}) {
    g.CmdGrafPlan_Click(vista);
    g.CmdImprime_Click();
    boxes.setNextAnswer(vbYes);
    g.CmdImprime_Click();
    ASSERT_EQ(printer.prints.size(), vista + 1);
    // The printed PDF bytes are written to a file so pdftoppm can read them.
    const QString pdf = inst.path(QStringLiteral("relatorio%1.pdf").arg(vista));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(printer.prints.last().pdf);
    arquivo.close();
    QProcess p;
    // Page 1 only is rendered at 72 dpi. pdftoppm adds "-1" to the given prefix, which gives the
    // file name read next.
    p.start(pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-png", pdf,
                       inst.path(QStringLiteral("pagina%1").arg(vista))});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage pagina(inst.path(QStringLiteral("pagina%1-1.png").arg(vista)));
    ASSERT_FALSE(pagina.isNull());
    QRect caixa;
    // The bounding box is grown over every strongly magenta pixel, giving the logo's extent on the
    // page.
    for (int y = 0; y < pagina.height(); ++y)
      for (int x = 0; x < pagina.width(); ++x) {
        const QColor c = pagina.pixelColor(x, y);
        if (c.red() > 200 && c.blue() > 200 && c.green() < 60) caixa |= QRect(x, y, 1, 1);
      }
    ASSERT_TRUE(caixa.isValid()) << "no logo on the page, view " << vista;
    // The box keeps the figure's proportions, 360/110 or about 3.27, within 0.15. A cut or
    // stretched logo would go past that.
    EXPECT_NEAR(double(caixa.width()) / caixa.height(), 360.0 / 110.0, 0.15)
        << "the logo clipped or stretched, view " << vista;
    // The logo must stay at least one pixel inside every edge of the page.
    EXPECT_TRUE(pagina.rect().adjusted(1, 1, -1, -1).contains(caixa)) << "the logo runs off the page";
  }
}

TEST_F(Painel, TheCopyBoxCopiesAScriptsFiguresInsteadOfRunningIt) {
  ASSERT_TRUE(start());
  // One GIF figure is written under the Fig folder for the copy to find.
  QDir().mkpath(inst.dados() + "/Ruvo_MM/Fig/b/_");
  test::Instalacao::escreve(inst.dados() + "/Ruvo_MM/Fig/b/_/bola.GIF", "gif");
  const QString destino = inst.path("copias");
  // The folder question is answered with destino, so the copy goes there without a dialog.
  programa.setPerguntaPasta([&](const QString&, const QString&, const QString&) { return destino; });
  // ImgBloco_9 opens the block window whose buttons the copy box acts on.
  clica(programa.fPrincip(), QStringLiteral("ImgBloco_9"));
  FZududo& z = programa.fZududo();
  ASSERT_TRUE(z.isVisible());
  // With the figures box ticked, a script button asks whether to copy its figures instead of
  // running it.
  programa.fAux().ChkFig()->setChecked(true);
  ASSERT_FALSE(programa.estado().RoteiroIniciado);
  // Answering No does nothing and keeps the box ticked, yet the script is still marked as started.
  boxes.setNextAnswer(vbNo);
  clica(z, QStringLiteral("ImgBotao_1"));
  EXPECT_TRUE(programa.fAux().ChkFig()->isChecked()) << "No: nothing happens";
  EXPECT_TRUE(programa.estado().RoteiroIniciado) << "every click marks the script started";
  // Answering Yes copies the figure, reports the folder and clears the box. No program is started.
  boxes.setNextAnswer(vbYes);
  clica(z, QStringLiteral("ImgBotao_1"));
  EXPECT_EQ(prompts().last(), "Fim da cópia das figuras\r\nForam copiadas no diretório: " + destino);
  EXPECT_TRUE(QFile::exists(destino + "/bola.GIF"));
  EXPECT_FALSE(programa.fAux().ChkFig()->isChecked());
  EXPECT_TRUE(programs.started.isEmpty()) << "the script does not run";
}

TEST_F(Painel, TheMainScreensOutsideButtons) {
  ASSERT_TRUE(start());
  // These recorders capture every document opened and every program run during the test.
  RecordingDocumentOpener docs;
  RecordingProgramRunner runner;
  FPrincip& p = programa.fPrincip();
  EXPECT_FALSE(p.CmdDesenho()->isVisible()) << "no drawing program installed";

  // No teaching material: the message, then the file dialog (cancelled: nothing opens).
  QStringList dialogos;
  // The file dialog is replaced: it records its title and folder and returns an empty name, as a
  // cancel would.
  p.DlgArq = [&](const QString& titulo, const QString&, const QString& pasta) {
    dialogos << titulo + " " + pasta;
    return QString();
  };
  // With no teaching material, CmdArquivos shows the download message and then the dialog. Nothing
  // opens, and without a help file CmdHelp does nothing.
  clica(p, QStringLiteral("CmdArquivos"));
  EXPECT_EQ(boxes.shown().last().title, "Material Didático");
  EXPECT_TRUE(
      prompts().last().startsWith("Arquivo não encontrado\r\nFaça o download do material didático em\r\n"));
  ASSERT_EQ(dialogos.size(), 1);
  EXPECT_TRUE(docs.opened.isEmpty());
  clica(p, QStringLiteral("CmdHelp"));
  EXPECT_TRUE(docs.opened.isEmpty()) << "no help document: nothing happens";

  // Once index.htm and help.doc exist, the two buttons open them, in the order clicked.
  test::Instalacao::escreve(inst.dados() + "/Zududo/MatDid/index.htm", "<html></html>");
  test::Instalacao::escreve(inst.dados() + "/Zududo/help.doc", "doc");
  clica(p, QStringLiteral("CmdArquivos"));
  clica(p, QStringLiteral("CmdHelp"));
  ASSERT_EQ(docs.opened.size(), 2);
  EXPECT_TRUE(docs.opened[0].endsWith("/Zududo/MatDid/index.htm"));
  EXPECT_TRUE(docs.opened[1].endsWith("/Zududo/help.doc"));

  // The drawing program installed: the suite's drawing editor for a pupil drawing.
  test::Instalacao::escreve(inst.dados() + "/exe/Tromil.exe", "");
  // A fresh main screen is built after Tromil.exe exists. isVisibleTo is used because this window
  // is never shown.
  FPrincip outra(programa);
  EXPECT_TRUE(outra.CmdDesenho()->isVisibleTo(&outra));
  outra.CmdDesenho_Click();
  ASSERT_EQ(runner.calls.size(), 1);
  // The drawing program gets the configuration file and an empty user.
  EXPECT_EQ(runner.calls[0].arguments, (QStringList{"/cfg:" + inst.cfg(), "/user:"}));

  // The outside launcher is not installed: its message, and the block runner goes on.
  clica(p, QStringLiteral("Command1"));
  EXPECT_EQ(runner.calls.size(), 1);
  EXPECT_EQ(prompts().last(), Mensagem_Programa_Ausente("Tavelo2001"));
  EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace tavelo::blocks
