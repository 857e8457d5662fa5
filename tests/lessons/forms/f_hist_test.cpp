// The history window headless on a pupils' database, with the manager inside
// the test: the class password asked through the login and not asked again,
// the pupil and class choice with the caption and the manager told, the
// history list and its line taking the main window to the scripts, the
// course list filled once, the write-only password box, and deletes and saves
// the database refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/imagem_botao.h"
#include "lessons/core/blocos.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

struct JanelaHistorico : testing::Test {
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};
  FHist* h = nullptr;

  void SetUp() override {
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', 'abc'), "
         "(2, '2B', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1), (11, 1)"});
    n.estado().cadastroAberto = true;
    n.core.setJanelas(&janelas);
    f.show();
    historico();
    h = janelas.historico();
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override { n.core.setJanelas(nullptr); }
  // The teacher's click on the named control of a window, through that window.
  static void clica(const QWidget& janela, const QString& nome) {
    tavelo::test::clickThrough(tavelo::test::named(janela, nome));
  }
  // The main window's history button.
  void historico() { clica(f, QStringLiteral("CmdFHist")); }
  void acao(int indice) { clica(*h, QStringLiteral("CmdAluno_%1").arg(indice)); }
  // Typing over what a box of the window holds.
  static void escreve(const QWidget& janela, const QString& nome, const QString& texto) {
    auto* caixa = tavelo::test::named<QLineEdit>(janela, nome);
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QTest::keyClicks(caixa, texto);
  }
  // The class password typed into the login and its OK pressed.
  void senha(const QString& texto) {
    escreve(*h->login(), QStringLiteral("txtPassword"), texto);
    clica(*h->login(), QStringLiteral("cmdOK"));
  }
  QStringList itens(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
};

TEST_F(JanelaHistorico, OpensBesideTheMainWindowWithOnlyTheActions) {
  EXPECT_TRUE(h->isVisible());
  EXPECT_TRUE(h->FrmAluno->isVisible());
  for (QWidget* w : {static_cast<QWidget*>(h->FrmSel), static_cast<QWidget*>(h->FrmHistor),
                     static_cast<QWidget*>(h->FrmCursos), static_cast<QWidget*>(h->FrmCadAluno)})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(h->CmdAluno[4]->toolTip(), "Desempenho do Aluno");
  EXPECT_EQ(h->CmdAluno[4]->text(), "Desempenho do ALuno");
  historico();
  EXPECT_FALSE(h->isVisible()) << "the button hides it again";
}

TEST_F(JanelaHistorico, ThePasswordIsAskedOnceForTheProtectedActions) {
  n.estado().classe = 1;
  n.gerente.respostas[MSG_LISTA_CURSOS] = QStringLiteral("Básico\t3\r\n");
  acao(kAcaoCadastro);
  ASSERT_NE(h->login(), nullptr);
  EXPECT_TRUE(h->login()->isVisible());
  EXPECT_FALSE(h->login()->isModal());
  EXPECT_EQ(h->login()->lblLabels(0)->text(), "Professor(a) RITA, digite sua senha.");
  EXPECT_FALSE(h->FrmCadAluno->isVisible()) << "the action waits for the password";

  senha(QStringLiteral("errada"));
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "Senha inválida, tente novamente!");
  EXPECT_FALSE(h->FrmCadAluno->isVisible());

  senha(QStringLiteral("ABC"));
  EXPECT_TRUE(n.estado().professorAdmitido);
  EXPECT_TRUE(h->FrmCadAluno->isVisible());
  EXPECT_FALSE(h->login()->isVisible());
  EXPECT_EQ(h->TxtAluno->text(), "Ana");
  EXPECT_EQ(h->CmbAluClasses->currentText(), "1A");

  // The course action runs at once, with the teacher's name.
  acao(kAcaoCursos);
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_CURSOS), QStringList{"Rita"});
  EXPECT_TRUE(h->FrmCursos->isVisible());
  EXPECT_FALSE(h->FrmCadAluno->isVisible());

  // The history resets the admission.
  acao(kAcaoHistorico);
  EXPECT_FALSE(n.estado().professorAdmitido);
  acao(kAcaoCursos);
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_CURSOS).size(), 1);
  EXPECT_TRUE(h->login()->isVisible());
}

// The class box searches the letters typed within a short interval together:
// a letter typed for the pupil shown after a save starts a search of its own.
TEST_F(JanelaHistorico, ALetterTypedRightAfterASaveIsTheNewSearch) {
  n.estado().classe = 1;
  acao(kAcaoCadastro);
  ASSERT_NE(h->login(), nullptr);
  senha(QStringLiteral("abc"));
  ASSERT_EQ(h->TxtAluno->text(), "Ana");
  h->CmbAluClasses->setFocus();
  QTest::keyClick(h->CmbAluClasses, Qt::Key_2);
  clica(*h, QStringLiteral("CmdAulaGrava"));
  ASSERT_EQ(h->TxtAluno->text(), "Ana");
  ASSERT_EQ(h->CmbAluClasses->currentText(), "2B");
  QTest::keyClick(h->CmbAluClasses, Qt::Key_1);
  EXPECT_EQ(h->CmbAluClasses->currentText(), "1A");
  clica(*h, QStringLiteral("CmdAulaGrava"));
  EXPECT_EQ(b.linhas("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = 10"), QStringList{"1"});
}

TEST_F(JanelaHistorico, ChoosingPupilAndClassSetsTheCaptionAndTellsTheManager) {
  acao(kAcaoSelecao);
  EXPECT_TRUE(h->FrmSel->isVisible());
  ASSERT_EQ(h->CmbClasse->count(), 2);
  test::chooseInList(h->CmbClasse, 0);
  EXPECT_EQ(n.estado().classe, 0) << "only Selecionar chooses";
  ASSERT_EQ(h->CmbAluno->count(), 2);
  test::chooseInList(h->CmbAluno, 1);
  clica(*h, QStringLiteral("CmdSelecionar"));
  EXPECT_EQ(f.windowTitle(), "Tavelo | Bia (1A) ");
  EXPECT_EQ(n.estado().aluno, 11);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"11"});
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"1"});

  // A class with the pupil left empty; then no class at all.
  h->CmbAluno->setEditText(QString());
  clica(*h, QStringLiteral("CmdSelecionar"));
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO).last(), "0");
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE).last(), "1");
  h->CmbClasse->setCurrentIndex(-1);
  clica(*h, QStringLiteral("CmdSelecionar"));
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO).last(), "0");
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE).last(), "0");
  EXPECT_EQ(f.windowTitle(), "Tavelo |  () ");
}

// A look at another class's pupils in the choice panel chooses nothing: the
// caption, the history, the chart and the class password stay with the
// current pupil and class until "Selecionar", which tells the manager.
TEST_F(JanelaHistorico, LookingAtAnotherClassChoosesNothingUntilSelecionar) {
  const QDate hoje(2024, 5, 6);
  n.core.setHoje([hoje] { return hoje; });
  b.sql({"INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 2)",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(1, 10, 1, '" +
             schema::textoData(QDateTime(hoje, QTime(9, 0))) + "', 9013, 5, '1,A;:')"});
  acao(kAcaoSelecao);
  test::chooseInList(h->CmbClasse, 0);
  test::chooseInList(h->CmbAluno, 0);
  clica(*h, QStringLiteral("CmdSelecionar"));
  ASSERT_EQ(f.windowTitle(), "Tavelo | Ana (1A) ");
  ASSERT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"1"});

  // 2B looked at, nothing pressed.
  test::chooseInList(h->CmbClasse, 1);
  ASSERT_EQ(h->CmbClasse->currentText(), "2B");
  EXPECT_EQ(n.estado().classe, 1);
  EXPECT_EQ(n.estado().aluno, 10);
  EXPECT_EQ(f.windowTitle(), "Tavelo | Ana (1A) ");
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"10"}) << "the manager heard of nothing new";
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"1"});

  // The history and the chart are Ana's in 1A.
  acao(kAcaoHistorico);
  ASSERT_EQ(n.gerente.textos(MSG_HISTORICO).size(), 1);
  EXPECT_TRUE(n.gerente.textos(MSG_HISTORICO)[0].startsWith("1\t10\t1\t"));
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  n.gerente.respostas[MSG_ROTEIROS_DISCIPLINA] = "Atenção#\r\n06/05/2024 09:00:00\tAche a bola\t1,A;:\r\n";
  acao(kAcaoDesempenho);
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->windowTitle(), "Gráfico de Desempenho |  Ana (1A) ");
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1) << "the sheet of Ana in 2B is empty";
  EXPECT_TRUE(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA)[0].endsWith("\t9013\t5\t1,A;:\t10\t1\r\n"));
  clica(*g, QStringLiteral("CmdFecha"));
  ASSERT_FALSE(g->isVisible());

  // The register asks for the password of 1A's teacher.
  acao(kAcaoCadastro);
  ASSERT_NE(h->login(), nullptr);
  EXPECT_EQ(h->login()->lblLabels(0)->text(), "Professor(a) RITA, digite sua senha.");
  clica(*h->login(), QStringLiteral("cmdCancel"));

  // "Selecionar" with 2B and Ana: chosen, and the manager told.
  acao(kAcaoSelecao);
  test::chooseInList(h->CmbClasse, 1);
  test::chooseInList(h->CmbAluno, 0);
  ASSERT_EQ(h->CmbAluno->currentText(), "Ana");
  clica(*h, QStringLiteral("CmdSelecionar"));
  EXPECT_EQ(n.estado().classe, 2);
  EXPECT_EQ(f.windowTitle(), "Tavelo | Ana (2B) ");
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList({"10", "10"}));
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList({"1", "2"}));
}

TEST_F(JanelaHistorico, TheHistoryListIsRefilledAndALineTakesTheMainWindowToItsScripts) {
  b.sql(
      {"INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
       "(1, 10, 1, '2024-05-01 08:00:00', 9013, 5, '1,A;:')"});
  n.estado().aluno = 10;
  n.estado().classe = 1;
  const QString linha = QStringLiteral(
      "Ache a bola\t\t\t\t\t9013\t11\tAtenção\t\t\t21\tP\t\t\t31\tT\t\t\t41\tTe\t\t\t51\t"
      "N1\t\t\t1\t61\tAtenção\t\t");
  n.gerente.respostas[MSG_HISTORICO] = linha + QStringLiteral("\r\n");
  acao(kAcaoHistorico);
  acao(kAcaoHistorico);
  ASSERT_EQ(n.gerente.textos(MSG_HISTORICO).size(), 2);
  EXPECT_TRUE(n.gerente.textos(MSG_HISTORICO)[0].startsWith("1\t10\t1\t"));
  EXPECT_TRUE(h->LstRot->isVisible());
  EXPECT_EQ(itens(h->LstRot), QStringList({"Ache a bola", ""})) << "emptied before each reply";
  h->LstRot->setCurrentRow(0);
  h->LstRot_Click();
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_ROTEIROS), QStringList{"11;21;31;41;51;61"});
  EXPECT_TRUE(f.Seq[5]->isVisible());
  EXPECT_EQ(f.Seq[0]->toolTip(), "Atenção");
}

TEST_F(JanelaHistorico, TheCourseListIsFilledOnceAndACourseIsAskedFor) {
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  n.gerente.respostas[MSG_LISTA_CURSOS] = QStringLiteral("Básico\t3\r\nAvançado\t12\r\n");
  // The manager says the selection is made (2114), or that it could not read it.
  bool legivel = true;
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) {
    QList<QPair<quint32, QString>> r;
    if (codigo == MSG_SELECIONA_ROTEIROS && texto.endsWith("\tClick"))
      r.append({MSG_ROTEIROS_SELECIONADOS, legivel ? QString() : RespostaSemLeitura});
    return r;
  };
  acao(kAcaoCursos);
  acao(kAcaoCursos);
  ASSERT_EQ(h->CmbClassific->count(), 2);
  h->CmbClassific->setCurrentIndex(1);
  clica(*h, QStringLiteral("CmdSelecionarCurso"));
  EXPECT_EQ(n.estado().curso, "12");
  h->ChkTodosCursos->setChecked(true);
  legivel = false;
  clica(*h, QStringLiteral("CmdSelecionarCurso"));
  EXPECT_EQ(n.estado().curso, "12") << "a selection the manager could not make changes no course";
  legivel = true;
  clica(*h, QStringLiteral("CmdSelecionarCurso"));
  EXPECT_EQ(n.estado().curso, "0");
  // Each selection made takes the tree home, from the course chosen.
  EXPECT_EQ(n.gerente.textos(MSG_SELECIONA_ROTEIROS),
            QStringList({"12\tClick", "12", "\tClick", "\tClick", "0"}));
}

// Closed, the window is unloaded: its state of one loading (the course list)
// starts afresh at the next opening.
TEST_F(JanelaHistorico, ClosingUnloadsTheWindowSoTheNextOpeningFillsTheCoursesAgain) {
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  n.gerente.respostas[MSG_LISTA_CURSOS] = QStringLiteral("Básico\t3\r\n");
  acao(kAcaoCursos);
  ASSERT_EQ(h->CmbClassific->count(), 1);
  const QPointer<FHist> fechada = h;
  h->CmdFecha->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fechada.isNull());
  EXPECT_FALSE(n.estado().professorAdmitido) << "the teacher logs in again";

  n.gerente.respostas[MSG_LISTA_CURSOS] = QStringLiteral("Básico\t3\r\nAvançado\t12\r\n");
  historico();
  h = janelas.historico();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->isVisible());
  n.estado().professorAdmitido = true;
  acao(kAcaoCursos);
  EXPECT_EQ(h->CmbClassific->count(), 2);
}

TEST_F(JanelaHistorico, TheClassFieldsToggleAndThePasswordBoxNeverShowsThePassword) {
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  acao(kAcaoCadastro);
  EXPECT_FALSE(h->TxtNomeClasse->isVisible());
  clica(*h, QStringLiteral("cmdCadClasses"));
  EXPECT_TRUE(h->TxtNomeClasse->isVisible());
  EXPECT_EQ(h->TxtNomeClasse->text(), "1A");
  EXPECT_EQ(h->TxtProfSenh->text(), "");
  EXPECT_EQ(h->TxtProfSenh->echoMode(), QLineEdit::Password);
  EXPECT_EQ(h->TxtProfResult->text(), "1 / 2");
  // Saved untouched: the stored password stays.
  clica(*h, QStringLiteral("CmdProfSalvar"));
  EXPECT_EQ(b.linhas("SELECT CL_Senha FROM CL_Classes WHERE CL_Cod = 1"), QStringList{"abc"});
  QTest::keyClicks(h->TxtProfSenh, "nova");
  clica(*h, QStringLiteral("CmdProfSalvar"));
  EXPECT_NE(b.linhas("SELECT CL_Senha FROM CL_Classes WHERE CL_Cod = 1"), QStringList{"nova"});
  EXPECT_EQ(h->TxtProfSenh->text(), "");
  clica(*h, QStringLiteral("cmdCadClasses"));
  EXPECT_FALSE(h->TxtNomeClasse->isVisible());
}

// The database refuses (a trigger here; a locked file answers the same): each
// refusal is told once and the register stays on the pupil, class or block it
// showed, with nothing changed.
TEST_F(JanelaHistorico, ARefusedDeleteOrSaveIsToldOnceAndTheRowStays) {
  b.sql({"INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (2, 'Formas', 1)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (2, 100, 1)",
         "CREATE TRIGGER recusa_al BEFORE DELETE ON AL_Alunos BEGIN SELECT RAISE(ABORT, 'recusado'); END",
         "CREATE TRIGGER recusa_cl BEFORE DELETE ON CL_Classes BEGIN SELECT RAISE(ABORT, 'recusado'); END",
         "CREATE TRIGGER recusa_bl BEFORE DELETE ON BL_Zududo BEGIN SELECT RAISE(ABORT, 'recusado'); END",
         "CREATE TRIGGER recusa_ro BEFORE DELETE ON BLxRO WHEN OLD.RO_Cod = 100 "
         "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
         "CREATE TRIGGER recusa_cn BEFORE UPDATE ON CL_Classes WHEN NEW.CL_Nome = 'Recusada' "
         "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
         "CREATE TRIGGER recusa_nome BEFORE UPDATE ON AL_Alunos WHEN NEW.AL_Nome = 'Recusado' "
         "BEGIN SELECT RAISE(ABORT, 'recusado'); END"});
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  const auto umaCaixa = [&](const char* texto) {
    QStringList textos;
    for (const auto& c : b.caixas.shown()) textos << c.prompt;
    ASSERT_EQ(b.caixas.shown().size(), 2) << textos.join(" / ").toStdString();
    EXPECT_EQ(b.caixas.shown()[1].prompt, QString::fromUtf8(texto));
    b.caixas.clear();
  };

  acao(kAcaoCadastro);
  h->CmdAulaUltimo->click();
  ASSERT_EQ(h->TxtAluno->text(), "Bia");
  const QString aluno = h->TxtAulaInf->text();
  b.caixas.clear();
  b.caixas.setNextAnswer(vbYes);
  clica(*h, QStringLiteral("CmdAulaApaga"));
  umaCaixa("O aluno não pôde ser apagado do cadastro.");
  EXPECT_EQ(h->TxtAluno->text(), "Bia");
  EXPECT_EQ(h->TxtAulaInf->text(), aluno);
  EXPECT_EQ(b.linhas("SELECT AL_Cod, CL_Cod FROM CLxAL ORDER BY AL_Cod"), QStringList({"10|1", "11|1"}))
      << "the links go back with the refused delete";

  escreve(*h, QStringLiteral("TxtAluno"), QStringLiteral("Recusado"));
  clica(*h, QStringLiteral("CmdAulaGrava"));
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "O aluno não pôde ser gravado no cadastro.");
  b.caixas.clear();
  EXPECT_EQ(h->TxtAluno->text(), "Recusado") << "what was typed stays, to be saved again";
  EXPECT_EQ(h->TxtAulaInf->text(), aluno) << "on the pupil it was meant for";
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos ORDER BY AL_Cod"), QStringList({"Ana", "Bia"}));

  clica(*h, QStringLiteral("cmdCadClasses"));
  h->CmdProfUlt->click();
  ASSERT_EQ(h->TxtNomeClasse->text(), "2B");
  const QString classe = h->TxtProfResult->text();
  b.caixas.setNextAnswer(vbOK);
  clica(*h, QStringLiteral("CmdProfExcluir"));
  umaCaixa("O professor(a) não pôde ser apagado do cadastro.");
  EXPECT_EQ(h->TxtNomeClasse->text(), "2B");
  EXPECT_EQ(h->TxtProfResult->text(), classe);
  EXPECT_EQ(b.linhas("SELECT CL_Nome FROM CL_Classes ORDER BY CL_Cod"), QStringList({"1A", "2B"}));

  escreve(*h, QStringLiteral("TxtNomeClasse"), QStringLiteral("Recusada"));
  clica(*h, QStringLiteral("CmdProfSalvar"));
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "A classe não pôde ser gravada no cadastro.");
  b.caixas.clear();
  EXPECT_EQ(h->TxtNomeClasse->text(), "2B");
  EXPECT_EQ(b.linhas("SELECT CL_Nome FROM CL_Classes ORDER BY CL_Cod"), QStringList({"1A", "2B"}));

  acao(kAcaoBlocos);
  BlocosHist* bl = h->blocos();
  bl->CmdBlUlt->click();
  ASSERT_EQ(bl->txtNomeBloco->text(), "Formas");
  const QString bloco = bl->TxtZududoResult->text();
  b.caixas.clear();
  b.caixas.setNextAnswer(vbYes);
  clica(*h, QStringLiteral("CmdBlExcluir"));
  umaCaixa("Não foi possível excluir o bloco.");
  EXPECT_EQ(bl->txtNomeBloco->text(), "Formas");
  EXPECT_EQ(bl->TxtZududoResult->text(), bloco);
  EXPECT_EQ(b.linhas("SELECT BL_Cod, RO_Cod FROM BLxRO ORDER BY BL_Cod"), QStringList{"2|100"});

  // Taking a script out of the block, refused: the script stays, and the list is asked for again.
  auto* roteiro = new QListWidgetItem("Roteiro", bl->LstZududo);
  roteiro->setData(Qt::UserRole, "Roteiro\t\t\t\t\t100");
  bl->LstZududo->setCurrentItem(roteiro);
  b.caixas.setNextAnswer(vbYes);
  clica(*h, QStringLiteral("CmdExcluirBl"));
  umaCaixa("Não foi possível retirar o roteiro do bloco.");
  EXPECT_EQ(b.linhas("SELECT BL_Cod, RO_Cod FROM BLxRO ORDER BY BL_Cod"), QStringList{"2|100"});
}

// Another machine on the installation changes the pupil shown here (a
// second connection to the same file): a save writes only what was changed
// here and leaves the other's change; a change of the same item is asked
// about, and "no" shows what the other stored.
TEST_F(JanelaHistorico, ASaveLeavesWhatAnotherMachineChangedAndAsksBeforeWritingOverIt) {
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  acao(kAcaoCadastro);
  ASSERT_EQ(h->TxtAluno->text(), "Ana");
  ASSERT_EQ(h->CmbAluClasses->currentText(), "1A");

  // The other machine moves Ana to 2B; here only her name is changed.
  b.sql({"UPDATE CLxAL SET CL_Cod = 2 WHERE AL_Cod = 10"});
  escreve(*h, QStringLiteral("TxtAluno"), QStringLiteral("Ana Lima"));
  clica(*h, QStringLiteral("CmdAulaGrava"));
  EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 10"), QStringList{"Ana Lima"});
  EXPECT_EQ(b.linhas("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = 10"), QStringList{"2"})
      << "the other machine's move stays";
  EXPECT_EQ(h->CmbAluClasses->currentText(), "2B") << "the panel shows what is stored";

  // Both rename her: asked; "no" writes nothing and shows the other's name.
  b.sql({"UPDATE AL_Alunos SET AL_Nome = 'Ana Souza' WHERE AL_Cod = 10"});
  escreve(*h, QStringLiteral("TxtAluno"), QStringLiteral("Ana Maria"));
  b.caixas.setNextAnswer(vbNo);
  clica(*h, QStringLiteral("CmdAulaGrava"));
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_TRUE(b.caixas.shown()[0].prompt.contains("Nome do Aluno: Ana Souza"));
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 10"), QStringList{"Ana Souza"});
  EXPECT_EQ(h->TxtAluno->text(), "Ana Souza");
  // Typed again over what is now shown: saved without a question.
  b.caixas.clear();
  escreve(*h, QStringLiteral("TxtAluno"), QStringLiteral("Ana Maria"));
  clica(*h, QStringLiteral("CmdAulaGrava"));
  EXPECT_TRUE(b.caixas.shown().isEmpty());
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos WHERE AL_Cod = 10"), QStringList{"Ana Maria"});
}

// A new pupil typed into a class another machine deleted meanwhile is
// refused and said; what the teacher typed is hers: the new pupil still waits
// with its name, to be saved into a class that is there.
TEST_F(JanelaHistorico, ANewPupilRefusedForAClassDeletedMeanwhileWaitsAsTyped) {
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  acao(kAcaoCadastro);
  clica(*h, QStringLiteral("CmdAulaNova"));
  escreve(*h, QStringLiteral("TxtAluno"), QStringLiteral("Caio"));
  test::chooseInList(h->CmbAluClasses, h->CmbAluClasses->findText(QStringLiteral("2B")));
  b.sql({"DELETE FROM CL_Classes WHERE CL_Cod = 2"});
  b.caixas.clear();
  clica(*h, QStringLiteral("CmdAulaGrava"));
  EXPECT_EQ(b.caixas.prompts().join(u'|').toStdString(),
            "A classe escolhida foi apagada do cadastro em outro computador; nada foi gravado.");
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos ORDER BY AL_Cod"), QStringList({"Ana", "Bia"}));
  EXPECT_EQ(h->TxtAluno->text().toStdString(), "Caio") << "what was typed stays";
  EXPECT_EQ(h->TxtAulaInf->text().toStdString(), "Novo") << "the new pupil still waits";
  // Another class picked, the same new pupil is saved.
  test::chooseInList(h->CmbAluClasses, h->CmbAluClasses->findText(QStringLiteral("1A")));
  clica(*h, QStringLiteral("CmdAulaGrava"));
  EXPECT_EQ(b.linhas("SELECT AL_Nome FROM AL_Alunos ORDER BY AL_Cod").join(u' ').toStdString(),
            "Ana Bia Caio");
}

// A block moved into a class another machine deleted meanwhile would belong
// to no class: nowhere to be shown or run, with its scripts. The save is
// refused and said, and the block stays where it was with its scripts.
TEST_F(JanelaHistorico, ABlockIsNotMovedIntoAClassDeletedMeanwhile) {
  b.sql({"INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1)"});
  n.estado().professorAdmitido = true;
  n.estado().classe = 1;
  acao(kAcaoBlocos);
  BlocosHist* bl = h->blocos();
  ASSERT_EQ(bl->txtNomeBloco->text(), "Cores");
  test::chooseInList(bl->CmbProf, bl->CmbProf->findData(2));
  b.sql({"DELETE FROM CL_Classes WHERE CL_Cod = 2"});
  const QString tabelas = QStringLiteral(
      "SELECT 'B', BL_Cod, BL_Nome, CL_Cod FROM BL_Zududo UNION ALL SELECT 'R', BL_Cod, RO_Cod, CL_Cod FROM "
      "BLxRO ORDER BY 1, 2, 3");
  const QStringList antes = b.linhas(tabelas);
  b.caixas.clear();
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(), antes.join(u' ').toStdString());
  EXPECT_EQ(b.caixas.shown().size(), 1) << "the teacher hears that nothing was saved";
}

// The block register of two machines: another machine (a second connection
// to the same file) changes the block shown here before the teacher's save,
// delete or removal of a script. Whatever was shown here and not changed
// here stays as the other machine left it; no script is left under no block,
// none it removed comes back; what both changed is asked about.
struct BlocoEmDuasMaquinas : JanelaHistorico {
  BlocosHist* bl = nullptr;
  const QString tabelas = QStringLiteral(
      "SELECT 'B', CL_Cod, BL_Cod, BL_Nome FROM BL_Zududo UNION ALL SELECT 'R', CL_Cod, BL_Cod, RO_Cod FROM "
      "BLxRO ORDER BY 1, 2, 3, 4");

  void SetUp() override {
    JanelaHistorico::SetUp();
    b.sql({"INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (1, 'Outro', 2)",
           "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1), (1, 100, 2)"});
    n.estado().professorAdmitido = true;
    n.estado().classe = 1;
    acao(kAcaoBlocos);
    bl = h->blocos();
    ASSERT_EQ(bl->txtNomeBloco->text(), "Cores");
    // The block's scripts as the manager lists them.
    for (const char* l : {"Cor\t\t\t\t\t100", "Luz\t\t\t\t\t101"}) {
      auto* item = new QListWidgetItem(QString::fromUtf8(l).section(u'\t', 0, 0), bl->LstZududo);
      item->setData(Qt::UserRole, QString::fromUtf8(l));
    }
    b.caixas.clear();
  }
  // A script added by a right click on its button.
  void acrescenta(const QString& linha) {
    auto* item = new QListWidgetItem(linha.section(u'\t', 0, 0), bl->LstZududo);
    item->setData(Qt::UserRole, linha);
  }
  void seleciona(qint32 roteiro) {
    for (int i = 0; i < bl->LstZududo->count(); ++i)
      if (bl->LstZududo->item(i)->data(Qt::UserRole).toString().endsWith(QStringLiteral("\t%1").arg(roteiro)))
        bl->LstZududo->setCurrentItem(bl->LstZududo->item(i));
  }
  // Every block row with a script row under no block.
  QStringList semBloco() {
    return b.linhas(
        "SELECT CL_Cod, BL_Cod, RO_Cod FROM BLxRO WHERE NOT EXISTS (SELECT 1 FROM BL_Zududo WHERE "
        "BL_Zududo.CL_Cod = BLxRO.CL_Cod AND BL_Zududo.BL_Cod = BLxRO.BL_Cod)");
  }
};

// "Tira" takes the script out of the block on screen, whatever class the
// teacher list shows since: another class's block that has the same script keeps it.
TEST_F(BlocoEmDuasMaquinas, TakingAScriptOutRemovesItFromTheBlockShownNotFromTheClassInTheList) {
  test::chooseInList(bl->CmbProf, bl->CmbProf->findData(2));
  seleciona(100);
  b.caixas.setNextAnswer(vbYes);
  clica(*h, QStringLiteral("CmdExcluirBl"));
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(), "B|1|1|Cores B|2|1|Outro R|1|1|101 R|2|1|100");
}

// A rename saved after the other machine renumbered the block: the number
// stays the other's, and the block's scripts stay under it.
TEST_F(BlocoEmDuasMaquinas, ARenameKeepsTheOtherMachinesNumberAndTheScriptsUnderIt) {
  b.sql({"UPDATE BL_Zududo SET BL_Cod = 7 WHERE CL_Cod = 1", "UPDATE BLxRO SET BL_Cod = 7 WHERE CL_Cod = 1"});
  escreve(*h, QStringLiteral("txtNomeBloco"), QStringLiteral("Cores vivas"));
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(),
            "B|1|7|Cores vivas B|2|1|Outro R|1|7|100 R|1|7|101 R|2|1|100");
  EXPECT_TRUE(semBloco().isEmpty()) << semBloco().join(u' ').toStdString();
}

// The same after the other machine moved the block to class 2 as its block 4.
TEST_F(BlocoEmDuasMaquinas, ARenameKeepsTheOtherMachinesMoveToAnotherClass) {
  b.sql({"UPDATE BL_Zududo SET BL_Cod = 4, CL_Cod = 2 WHERE CL_Cod = 1",
         "UPDATE BLxRO SET BL_Cod = 4, CL_Cod = 2 WHERE CL_Cod = 1 AND RO_Cod = 101",
         "DELETE FROM BLxRO WHERE CL_Cod = 1"});
  escreve(*h, QStringLiteral("txtNomeBloco"), QStringLiteral("Cores vivas"));
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(), "B|2|1|Outro B|2|4|Cores vivas R|2|1|100 R|2|4|101");
  EXPECT_TRUE(semBloco().isEmpty()) << semBloco().join(u' ').toStdString();
}

// A script the other machine took out of the block does not come back with
// a save of what was shown before; the script added here is stored.
TEST_F(BlocoEmDuasMaquinas, AScriptTheOtherMachineRemovedDoesNotComeBack) {
  b.sql({"DELETE FROM BLxRO WHERE CL_Cod = 1 AND RO_Cod = 101"});
  acrescenta(QStringLiteral("Som\t\t\t\t\t104"));
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(),
            "B|1|1|Cores B|2|1|Outro R|1|1|100 R|1|1|104 R|2|1|100");
}

// Both renumbered it (here with the number box the cancelled new block left
// unlocked): asked; "Não" writes nothing and shows the block as stored, "Sim"
// moves it with every script it has now. Neither leaves a script under no block.
struct RenumeradoNosDois : BlocoEmDuasMaquinas, testing::WithParamInterface<int> {};

TEST_P(RenumeradoNosDois, IsAskedAndNeitherAnswerLeavesAScriptUnderNoBlock) {
  clica(*h, QStringLiteral("CmdBlNovo"));
  clica(*h, QStringLiteral("CmdBlCancela"));
  ASSERT_EQ(bl->txtNomeBloco->text(), "Cores");
  b.sql({"UPDATE BL_Zududo SET BL_Cod = 7 WHERE CL_Cod = 1", "UPDATE BLxRO SET BL_Cod = 7 WHERE CL_Cod = 1"});
  test::chooseInList(bl->CmbNBloco, bl->CmbNBloco->findText(QStringLiteral("5")));
  b.caixas.clear();
  b.caixas.setNextAnswer(GetParam());
  clica(*h, QStringLiteral("CmdBlSalvar"));
  ASSERT_EQ(b.caixas.shown().size(), 1) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_TRUE(b.caixas.shown()[0].prompt.contains(QStringLiteral("No. do Bloco: 7")))
      << b.caixas.shown()[0].prompt.toStdString();
  EXPECT_TRUE(semBloco().isEmpty()) << semBloco().join(u' ').toStdString();
  if (GetParam() == vbNo) {
    EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(),
              "B|1|7|Cores B|2|1|Outro R|1|7|100 R|1|7|101 R|2|1|100");
    EXPECT_EQ(bl->CmbNBloco->currentText(), "7") << "the stored block is shown";
  } else {
    EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(),
              "B|1|5|Cores B|2|1|Outro R|1|5|100 R|1|5|101 R|2|1|100");
  }
}

INSTANTIATE_TEST_SUITE_P(Respostas, RenumeradoNosDois, testing::Values(vbNo, vbYes),
                         [](const auto& info) { return std::string(info.param == vbYes ? "Sim" : "Nao"); });

// A block the other machine deleted takes no save (it would bring back a
// block the other removed) and is said; a removal from it is said too.
TEST_F(BlocoEmDuasMaquinas, ABlockDeletedMeanwhileTakesNoSaveAndIsSaid) {
  b.sql({"DELETE FROM BLxRO WHERE CL_Cod = 1", "DELETE FROM BL_Zududo WHERE CL_Cod = 1"});
  const QStringList antes = b.linhas(tabelas);
  escreve(*h, QStringLiteral("txtNomeBloco"), QStringLiteral("Cores vivas"));
  acrescenta(QStringLiteral("Som\t\t\t\t\t104"));
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(), antes.join(u' ').toStdString());
  EXPECT_EQ(b.caixas.prompts().join(" | ").toStdString(),
            "O bloco foi apagado em outro computador; nada foi gravado.");
  EXPECT_TRUE(semBloco().isEmpty()) << semBloco().join(u' ').toStdString();
}

// A delete of a block the other machine changed since it was shown is asked
// about; "Sim" deletes it with every script it has now.
TEST_F(BlocoEmDuasMaquinas, DeletingABlockChangedMeanwhileAsksAndTakesEveryScriptItHasNow) {
  b.sql({"UPDATE BL_Zududo SET BL_Cod = 7 WHERE CL_Cod = 1", "UPDATE BLxRO SET BL_Cod = 7 WHERE CL_Cod = 1",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (7, 105, 1)"});
  b.caixas.setNextAnswer(vbYes);  // "Deseja excluir este Bloco?"
  b.caixas.setNextAnswer(vbYes);  // changed elsewhere: delete all the same
  clica(*h, QStringLiteral("CmdBlExcluir"));
  ASSERT_EQ(b.caixas.shown().size(), 2) << b.caixas.prompts().join(" | ").toStdString();
  EXPECT_TRUE(b.caixas.shown()[1].prompt.contains(QStringLiteral("No. do Bloco: 7")));
  EXPECT_EQ(b.linhas(tabelas).join(u' ').toStdString(), "B|2|1|Outro R|2|1|100");
}

// The block register's list beside a manager that lists a block's scripts as
// the real one does (a line per row asked, named after its code), and the
// main window showing scripts 100 to 104, whose buttons a right click adds to
// the block on screen. Class 1 has "Cores" (block 1: 100, 101) and "Formas"
// (block 2: 102); class 2 has "Outro" (block 1: 100).
struct ListaDoBloco : JanelaHistorico {
  BlocosHist* bl = nullptr;
  // The manager is busy: the lists it owes come when the test says.
  bool ocupado = false;
  qsizetype pedidosAntes = 0;  // the block requests it answered before

  void SetUp() override {
    JanelaHistorico::SetUp();
    b.sql(
        {"INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (2, 'Formas', 1), "
         "(1, 'Outro', 2)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1), (2, 102, 1), "
         "(1, 100, 2)"});
    n.gerente.calcula = [this](quint32 codigo, const QString& texto) -> QList<QPair<quint32, QString>> {
      if (codigo != MSG_HISTORICO_ZUDUDO || ocupado) return {};
      return {{codigo, resposta(texto)}};
    };
    QString roteiros;
    for (int k = 0; k < 5; ++k) roteiros += QStringLiteral("%1\tRoteiro %1\t\t\r\n").arg(100 + k);
    n.recebe(MSG_LISTA_ROTEIROS, roteiros);
    ASSERT_EQ(f.botoesCriados(), 5);
    n.estado().professorAdmitido = true;
    n.estado().classe = 1;
    acao(kAcaoBlocos);
    bl = h->blocos();
    ASSERT_EQ(bl->txtNomeBloco->text(), "Cores");
    ASSERT_EQ(lista(), "100 101");
    b.caixas.clear();
  }
  static QString resposta(const QString& pedido) {
    QString r;
    for (const QString& l : pedido.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      r += QStringLiteral("Roteiro %1\t\t\t\t\t%1\r\n").arg(l.section(u'\t', 4, 4));
    return r;
  }
  void ocupa() {
    ocupado = true;
    pedidosAntes = n.gerente.textos(MSG_HISTORICO_ZUDUDO).size();
  }
  // The lists the busy manager owes, in the order they were asked.
  void respondeAtrasado() {
    ocupado = false;
    const QStringList pedidos = n.gerente.textos(MSG_HISTORICO_ZUDUDO);
    ASSERT_GT(pedidos.size(), pedidosAntes) << "the list was not asked for again";
    for (qsizetype i = pedidosAntes; i < pedidos.size(); ++i)
      n.chega(MSG_HISTORICO_ZUDUDO, resposta(pedidos[i]));
  }
  // A right click on the main window's button of the script.
  void acrescenta(qint32 roteiro) { tavelo::test::clickThrough(f.botao(roteiro - 100), Qt::RightButton); }
  // The scripts the list shows, by their codes, in its order.
  QString lista() const {
    QStringList r;
    for (int i = 0; i < bl->LstZududo->count(); ++i)
      r << bl->LstZududo->item(i)->data(Qt::UserRole).toString().section(u'\t', 5, 5);
    return r.join(u' ');
  }
  // "Tira" on the list's line k, answered "Sim".
  void tira(int k) {
    ASSERT_GT(bl->LstZududo->count(), k);
    QListWidgetItem* item = bl->LstZududo->item(k);
    QTest::mouseClick(bl->LstZududo->viewport(), Qt::LeftButton, {},
                      bl->LstZududo->visualItemRect(item).center());
    ASSERT_TRUE(item->isSelected());
    b.caixas.setNextAnswer(vbYes);
    clica(*h, QStringLiteral("CmdExcluirBl"));
  }
  // Each class's blocks with their scripts, as stored.
  QString guardado() {
    return b
        .linhas(
            "SELECT b.CL_Cod || ':' || b.BL_Nome || '=' || COALESCE((SELECT group_concat(RO_Cod, ',') FROM "
            "(SELECT RO_Cod FROM BLxRO r WHERE r.CL_Cod = b.CL_Cod AND r.BL_Cod = b.BL_Cod ORDER BY "
            "RO_Cod)), "
            "'') FROM BL_Zududo b ORDER BY b.CL_Cod, b.BL_Cod")
        .join(u' ');
  }
};

// A script listed twice by clicking its button twice, or once beside the
// block's own line: "Tira" on either line takes the script out of the block
// and off the list, so that the list, read again, is what the block holds and
// then the lines added and not saved, and a save stores only what the list
// shows. The manager's list may come after the lines added are put back.
struct RetiradaDeUmaLinha {
  const char* nome;
  QList<qint32> cliques;  // the right clicks, in order
  int linha;              // the line "Tira" is used on
  const char* antes;      // the list before
  const char* depois;     // the list after, read again
  const char* guardadoDepois;
  const char* salvo;       // stored once "Salva" was pressed after
  const char* listaSalva;  // and the list then
};

void PrintTo(const RetiradaDeUmaLinha& c, std::ostream* os) { *os << c.nome; }

struct RetiradaNaLista : ListaDoBloco, testing::WithParamInterface<std::tuple<RetiradaDeUmaLinha, bool>> {};

TEST_P(RetiradaNaLista, TheListReadAgainIsTheBlockAndTheLinesAddedAndASaveStoresWhatItShows) {
  const auto& [c, tarde] = GetParam();
  for (qint32 r : c.cliques) acrescenta(r);
  ASSERT_EQ(lista().toStdString(), c.antes);
  if (tarde) ocupa();
  tira(c.linha);
  EXPECT_EQ(b.caixas.prompts().join(" | ").toStdString(), "Deseja excluir o ROTEIRO selecionado ?");
  EXPECT_EQ(guardado().toStdString(), c.guardadoDepois);
  if (tarde) respondeAtrasado();
  EXPECT_EQ(lista().toStdString(), c.depois);
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_EQ(guardado().toStdString(), c.salvo);
  EXPECT_EQ(lista().toStdString(), c.listaSalva) << "saved, the list is the block as stored";
}

const RetiradaDeUmaLinha kRetiradas[] = {
    {"TheBlocksOwnLineOfAScriptAddedAgain",
     {104, 100},
     0,
     "100 101 104 100",
     "101 104",
     "1:Cores=101 1:Formas=102 2:Outro=100",
     "1:Cores=101,104 1:Formas=102 2:Outro=100",
     "101 104"},
    {"TheLineAddedAgainOfAScriptTheBlockHas",
     {100, 104},
     2,
     "100 101 100 104",
     "101 104",
     "1:Cores=101 1:Formas=102 2:Outro=100",
     "1:Cores=101,104 1:Formas=102 2:Outro=100",
     "101 104"},
    {"TheFirstOfAScriptAddedTwice",
     {103, 104, 103},
     2,
     "100 101 103 104 103",
     "100 101 104",
     "1:Cores=100,101 1:Formas=102 2:Outro=100",
     "1:Cores=100,101,104 1:Formas=102 2:Outro=100",
     "100 101 104"},
    {"TheSecondOfAScriptAddedTwice",
     {103, 103},
     3,
     "100 101 103 103",
     "100 101",
     "1:Cores=100,101 1:Formas=102 2:Outro=100",
     "1:Cores=100,101 1:Formas=102 2:Outro=100",
     "100 101"},
    {"AScriptAnotherBlockOfTheClassHas",
     {102, 104},
     2,
     "100 101 102 104",
     "100 101 104",
     "1:Cores=100,101 1:Formas=102 2:Outro=100",
     "1:Cores=100,101,104 1:Formas=102 2:Outro=100",
     "100 101 104"},
};

INSTANTIATE_TEST_SUITE_P(Linhas, RetiradaNaLista,
                         testing::Combine(testing::ValuesIn(kRetiradas), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nome) +
                                  (std::get<1>(info.param) ? "_ListaAtrasada" : "");
                         });

// Lines added to a block that another machine then deleted, or moved to
// another class, are that block's: after "Tira" the register stands on
// another block, and neither its list nor a save of it takes them.
struct BlocoSumido {
  const char* nome;
  QStringList outra;  // what the other machine did
  int linha;          // "Tira" on it: 0 the block's own line, 2 the line added
  const char* aviso;  // what the teacher is told after the question
  const char* salvo;  // stored after "Salva" on the block shown then
};

void PrintTo(const BlocoSumido& c, std::ostream* os) { *os << c.nome; }

struct LinhasDeBlocoSumido : ListaDoBloco, testing::WithParamInterface<BlocoSumido> {};

TEST_P(LinhasDeBlocoSumido, NeverJoinTheNextBlockShown) {
  const BlocoSumido& c = GetParam();
  acrescenta(104);
  ASSERT_EQ(lista(), "100 101 104");
  b.sql(c.outra);
  tira(c.linha);
  QStringList depois = b.caixas.prompts();
  depois.removeFirst();  // "Deseja excluir o ROTEIRO selecionado ?"
  EXPECT_EQ(depois.join(" | ").toStdString(), c.aviso);
  EXPECT_EQ(bl->txtNomeBloco->text(), "Formas");
  EXPECT_EQ(lista(), "102") << "the block shown now, without the lines added to the other";
  clica(*h, QStringLiteral("CmdBlSalvar"));
  EXPECT_EQ(guardado().toStdString(), c.salvo);
}

INSTANTIATE_TEST_SUITE_P(
    OutraMaquina, LinhasDeBlocoSumido,
    testing::Values(
        BlocoSumido{"DeletedTheBlocksOwnLine",
                    {"DELETE FROM BLxRO WHERE CL_Cod = 1 AND BL_Cod = 1",
                     "DELETE FROM BL_Zududo WHERE BL_Nome = 'Cores'"},
                    0,
                    "O bloco foi apagado em outro computador; nada foi gravado.",
                    "1:Formas=102 2:Outro=100"},
        BlocoSumido{"DeletedTheLineAdded",
                    {"DELETE FROM BLxRO WHERE CL_Cod = 1 AND BL_Cod = 1",
                     "DELETE FROM BL_Zududo WHERE BL_Nome = 'Cores'"},
                    2,
                    "O bloco foi apagado em outro computador; nada foi gravado.",
                    "1:Formas=102 2:Outro=100"},
        // Moved as class 2's block 4: class 2 keeps its own 100, and "Tira" on 100 takes nothing of it.
        BlocoSumido{
            "MovedToAnotherClass",
            {"UPDATE BL_Zududo SET BL_Cod = 4, CL_Cod = 2 WHERE BL_Nome = 'Cores'",
             "UPDATE BLxRO SET BL_Cod = 4, CL_Cod = 2 WHERE CL_Cod = 1 AND BL_Cod = 1 AND RO_Cod = 101",
             "DELETE FROM BLxRO WHERE CL_Cod = 1 AND BL_Cod = 1"},
            0,
            "",
            "1:Formas=102 2:Outro=100 2:Cores=101"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A block made here that another machine then deleted, making another block
// of the class right after through its own register: the new block is
// another one, wherever the file puts it. A save of the lines added here, a
// "Tira" or a delete of the block shown here never reach it: the block shown
// was deleted, and the other machine's block keeps what it made.
enum class AcaoNoRefeito { Salva, Tira, Exclui };

struct BlocoRefeito : ListaDoBloco, testing::WithParamInterface<AcaoNoRefeito> {};

TEST_P(BlocoRefeito, TheBlockAnotherMachineMadeAfterDeletingTheOneShownIsNeverTouched) {
  clica(*h, QStringLiteral("CmdBlNovo"));
  escreve(*h, QStringLiteral("txtNomeBloco"), QStringLiteral("Letras"));
  test::chooseInList(bl->CmbNBloco, bl->CmbNBloco->findText(QStringLiteral("3")));
  acrescenta(103);
  clica(*h, QStringLiteral("CmdBlSalvar"));
  ASSERT_EQ(guardado().toStdString(), "1:Cores=100,101 1:Formas=102 1:Letras=103 2:Outro=100");
  ASSERT_EQ(bl->txtNomeBloco->text(), "Letras");
  ASSERT_EQ(lista(), "103");
  b.caixas.clear();

  // The other machine's register, on a connection of its own.
  {
    BD outra;
    ASSERT_TRUE(outra.Source(b.arquivo));
    CadastroBlocos registro(outra);
    ASSERT_TRUE(registro.abre(1));
    ASSERT_EQ(registro.ultimo().nome, "Letras");
    ASSERT_EQ(registro.apaga(pupils::Sobre::Confere), CadastroBlocos::Gravacao::Gravada);
    registro.novo();
    ASSERT_EQ(registro.grava(1, QStringLiteral("Números"), 5, {QStringLiteral("Roteiro 103\t\t\t\t\t103")},
                             pupils::Sobre::Confere),
              CadastroBlocos::Gravacao::Gravada);
  }
  const std::string deLa = "1:Cores=100,101 1:Formas=102 1:Números=103 2:Outro=100";
  ASSERT_EQ(guardado().toStdString(), deLa);

  const QString apagado = QStringLiteral("O bloco foi apagado em outro computador; nada foi gravado.");
  QStringList avisos;
  switch (GetParam()) {
    case AcaoNoRefeito::Salva:
      acrescenta(104);
      clica(*h, QStringLiteral("CmdBlSalvar"));
      avisos << apagado;
      break;
    case AcaoNoRefeito::Tira:
      tira(0);
      avisos << QStringLiteral("Deseja excluir o ROTEIRO selecionado ?") << apagado;
      break;
    case AcaoNoRefeito::Exclui:
      b.caixas.setNextAnswer(vbYes);  // "Deseja excluir este Bloco?"
      b.caixas.setNextAnswer(vbYes);  // and, were it asked, all the same
      clica(*h, QStringLiteral("CmdBlExcluir"));
      avisos << QStringLiteral("Deseja excluir este Bloco?");
      break;
  }
  EXPECT_EQ(guardado().toStdString(), deLa);
  EXPECT_EQ(b.caixas.prompts().join(" | ").toStdString(), avisos.join(" | ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(OutraMaquina, BlocoRefeito,
                         testing::Values(AcaoNoRefeito::Salva, AcaoNoRefeito::Tira, AcaoNoRefeito::Exclui),
                         [](const auto& info) {
                           switch (info.param) {
                             case AcaoNoRefeito::Salva: return std::string("Salva");
                             case AcaoNoRefeito::Tira: return std::string("Tira");
                             default: return std::string("Exclui");
                           }
                         });

TEST_F(JanelaHistorico, PerformanceWithoutAPupilSaysSo) {
  acao(kAcaoDesempenho);
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "Selecione um Aluno primeiro");
}

}  // namespace
}  // namespace tavelo::lessons
