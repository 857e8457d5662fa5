// The pupil the lesson runner chooses, as the real script manager files the
// answers of the scripts the runner starts: of two pupils of one name (and
// two classes of one name) the one picked is the one chosen, by its code; the
// current pupil deleted in the register, none is chosen, the manager hears of
// it, and the answers given after are filed under no pupil who no longer exists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::lessons {
namespace {

using tavelo::test::chooseInList;
using tavelo::test::clickThrough;
using tavelo::test::named;

struct EscolhaComGerente : testing::Test {
  // First: it sets the window registry's folder that the windows below are published in.
  manager::test::ManagerOnFixture m{QString(),
                                    {"INSERT INTO RO_Roteiros VALUES (52, 'Dois passos', 0, 0, 1, 1, 1, -1)",
                                     "INSERT INTO ROxAU VALUES (52, 101, 1), (52, 102, 2)"}};
  QWidget kestal;
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};
  FHist* h = nullptr;

  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, 'Manhã', 'Rita', ''), "
         "(2, 'Manhã', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia'), (12, 'Bia')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 2), (11, 2), (12, 2)"});
    n.estado().cadastroAberto = true;
    n.core.setJanelas(&janelas);
    f.show();
    ModKestal::Hook(&f, [this](qint32 w, quint32 codigo, const QString& texto) {
      return n.core.recebe(w, codigo, texto);
    });
    // Every request reaches the real manager's dispatcher.
    // From the runner's main window, as the program sends them.
    n.gerente.calcula = [this](quint32 codigo, const QString& texto) {
      m.core->TrataWM_COPYDATA(ModKestal::handleOf(&f), codigo, texto);
      return QList<QPair<quint32, QString>>{};
    };
    // The teacher's choice, from the window she made it in.
    n.gerente.escolhe = [this](qint32 de, quint32 codigo, const QString& texto) {
      m.core->TrataWM_COPYDATA(de, codigo, texto);
    };
    clickThrough(named<QWidget>(f, "CmdFHist"));
    h = janelas.historico();
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override {
    ModKestal::Unhook();
    n.core.setJanelas(nullptr);
  }
  void clica(const char* nome) { clickThrough(named<QWidget>(*h, QString::fromLatin1(nome))); }
  // The second class named "Manhã" and a pupil of it (Ana, Bia, Bia), picked and selected.
  void escolhe(int aluno) {
    clica("CmdAluno_2");
    chooseInList(h->CmbClasse, 1);
    ASSERT_EQ(h->CmbAluno->count(), 3);
    chooseInList(h->CmbAluno, aluno);
    clica("CmdSelecionar");
  }
};

TEST_F(EscolhaComGerente, TheSecondOfTwoPupilsOfOneNameIsTheOneChosen) {
  escolhe(2);
  EXPECT_EQ(n.estado().classe, 2) << "the second class of that name";
  EXPECT_EQ(n.estado().aluno, 12) << "the second Bia";
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"12"});
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"2"});
  // The teacher's choice went first from the window she made it in.
  ASSERT_EQ(n.gerente.escolhas.size(), 2);
  EXPECT_EQ(n.gerente.escolhas[0].de, ModKestal::handleOf(h));
  EXPECT_EQ(n.gerente.escolhas[0].codigo, quint32(MSG_ALUNO));
  EXPECT_EQ(n.gerente.escolhas[0].texto, QStringLiteral("12"));
  EXPECT_EQ(n.gerente.escolhas[1].codigo, quint32(MSG_CLASSE));
  EXPECT_EQ(n.gerente.escolhas[1].texto, QStringLiteral("2"));
  EXPECT_EQ(f.windowTitle(), "Tavelo | Bia (Manhã) ");

  // A name typed that two pupils share is not taken for either.
  h->CmbAluno->setEditText(QStringLiteral("bia"));
  clica("CmdSelecionar");
  EXPECT_EQ(n.estado().aluno, 12);
  EXPECT_EQ(b.caixas.prompts(), QStringList{"Escolha o aluno na lista."});
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"12"});

  // The script the runner starts is hers.
  ASSERT_TRUE(n.core.executaRoteiro(52));
  EXPECT_EQ(m.core->state().AlunoAtual, 12);
  EXPECT_EQ(m.core->state().ClasseAtual, 2);
}

TEST_F(EscolhaComGerente, TheCurrentPupilDeletedChoosesNoneAndHerLaterAnswersAreNotFiledUnderHer) {
  escolhe(0);
  // Ana plays the first lesson of the script the runner starts, and answers.
  ASSERT_TRUE(n.core.executaRoteiro(52));
  ASSERT_EQ(m.core->state().AlunoAtual, 10);
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0")));

  // The teacher deletes her in the register (the password was given: the login has tests of its own).
  n.estado().professorAdmitido = true;
  clica("CmdAluno_3");
  ASSERT_TRUE(h->FrmCadAluno->isVisible());
  clica("CmdAulaInicio");
  ASSERT_EQ(h->TxtAluno->text(), "Ana");
  b.caixas.setAnswers({vbYes});
  clica("CmdAulaApaga");
  ASSERT_EQ(b.linhas("SELECT AL_Cod FROM AL_Alunos ORDER BY AL_Cod"), QStringList({"11", "12"}));
  EXPECT_EQ(n.estado().aluno, 0);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList({"10", "10", "0"}));
  EXPECT_EQ(f.windowTitle(), "Tavelo |  (Manhã) ") << "the caption names no pupil";

  // The next lesson's answer comes: filed under no pupil that no longer
  // exists; the answer she gave before stays hers.
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("2,E;;;0")));
  ASSERT_TRUE(m.message(MSG_ENCERRA, QString()));
  const QStringList linhas = m.logRows();
  for (const QString& l : linhas) EXPECT_FALSE(l.startsWith("10\t") && l.contains("2,E")) << l.toStdString();
  EXPECT_TRUE(linhas.join(u'|').contains("1,A;;;0")) << linhas.join(" | ").toStdString();
}

// The manager runs a script of its own (its command line's, for its pupil)
// and the teacher chooses another pupil in the runner: the answers given
// before are the first pupil's, those after the one she chose.
TEST_F(EscolhaComGerente, TheTeachersChoiceTakesAScriptTheManagerStartedItself) {
  m.core->state().AlunoAtual = m.core->state().AlunoInformado = 10;
  m.core->state().ClasseAtual = m.core->state().ClasseInformada = 2;
  m.core->state().AlunoDado = true;
  m.core->runner().ExecutaRoteiro(52);
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0")));
  escolhe(2);
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("2,E;;;0")));
  EXPECT_EQ(m.logRows(), (QStringList{"10\t2\t52\t1,A;;;0:", "12\t2\t52\t2,E;;;0:"}));
}

// The lesson runner opened over a script the manager runs for a pupil (its
// command line's): the runner has chosen nobody, so it changes nobody; once
// its first wait ends it shows the pupil and class the manager has, and the
// answers of the run stay hers.
TEST_F(EscolhaComGerente, ARunnerThatChoseNobodyChangesNobodyAndShowsTheManagersPupil) {
  // The manager's own pupil and class, as its command line gives them.
  m.core->state().AlunoInformado = 12;
  m.core->state().ClasseInformada = 2;
  ASSERT_TRUE(m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("52")));
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0")));
  n.core.setEsperaPrimeiraLista(10, 100);
  n.core.primeiraAtivacao();
  ASSERT_TRUE(manager::test::waitFor([&] { return !n.core.esperandoPrimeiraLista(); }, 10000));
  EXPECT_EQ(m.core->state().AlunoAtual, 12);
  EXPECT_EQ(m.core->state().ClasseAtual, 2);
  EXPECT_EQ(n.estado().aluno, 12);
  EXPECT_EQ(n.estado().classe, 2);
  EXPECT_EQ(f.windowTitle(), "Tavelo | Bia (Manhã) ");
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("2,E;;;0")));
  EXPECT_EQ(m.logRows(), QStringList{"12\t2\t52\t1,A;;;0:2,E;;;0:"});
}

// The manager busy (a box of its own) when the runner's first wait ends: it
// answers whom it had after the teacher chose another pupil in the runner.
// That late answer undoes no choice: the runner goes on showing the pupil she
// chose, the one the manager files the answers under.
TEST_F(EscolhaComGerente, TheManagersLateAnswerLeavesThePupilTheTeacherChoseMeanwhile) {
  m.core->state().AlunoAtual = m.core->state().AlunoInformado = 10;
  m.core->state().ClasseAtual = m.core->state().ClasseInformada = 2;
  // What the runner sends waits, in the order it went, until the manager is free.
  QList<QPair<quint32, QString>> fila;
  bool ocupado = true;
  const auto doRunner = [&](quint32 codigo, const QString& texto) {
    m.core->TrataWM_COPYDATA(ModKestal::handleOf(&f), codigo, texto);
  };
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) {
    if (ocupado)
      fila << qMakePair(codigo, texto);
    else
      doRunner(codigo, texto);
    return QList<QPair<quint32, QString>>{};
  };
  n.core.setEsperaPrimeiraLista(10, 100);
  n.core.primeiraAtivacao();
  ASSERT_TRUE(manager::test::waitFor([&] { return !n.core.esperandoPrimeiraLista(); }, 10000));
  escolhe(2);
  ASSERT_EQ(n.estado().aluno, 12);
  ocupado = false;
  for (const auto& [codigo, texto] : fila) doRunner(codigo, texto);
  EXPECT_EQ(n.estado().aluno, 12)
      << "the manager's answer to the earlier question replaced the teacher's choice";
  EXPECT_EQ(n.estado().classe, 2);
  EXPECT_EQ(f.windowTitle(), "Tavelo | Bia (Manhã) ");
  ASSERT_TRUE(n.core.executaRoteiro(52));
  EXPECT_EQ(m.core->state().AlunoAtual, 12);
}

// The current pupil renamed and moved to another class in the register: the
// choice follows her, the caption names her anew, the manager is told her
// class, and her next run is filed under the class she is in now.
TEST_F(EscolhaComGerente, TheCurrentPupilMovedAndRenamedIsFollowedAndHerRunsFiledThere) {
  escolhe(0);
  ASSERT_EQ(n.estado().classe, 2);
  n.estado().professorAdmitido = true;
  clica("CmdAluno_3");
  ASSERT_TRUE(h->FrmCadAluno->isVisible());
  clica("CmdAulaInicio");
  ASSERT_EQ(h->TxtAluno->text(), "Ana");
  tavelo::test::typeOver(h->TxtAluno, QStringLiteral("Ana Maria"));
  chooseInList(h->CmbAluClasses, h->CmbAluClasses->findData(1));
  clica("CmdAulaGrava");
  ASSERT_EQ(b.linhas("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = 10"), QStringList{"1"});
  EXPECT_EQ(n.estado().aluno, 10);
  EXPECT_EQ(n.estado().classe, 1);
  EXPECT_EQ(f.windowTitle(), "Tavelo | Ana Maria (Manhã) ");
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList({"2", "1"}));

  ASSERT_TRUE(n.core.executaRoteiro(52));
  ASSERT_TRUE(m.message(MSG_PROXIMA, QStringLiteral("1,A;;;0")));
  ASSERT_TRUE(m.message(MSG_ENCERRA, QString()));
  const QStringList linhas = m.logRows();
  ASSERT_EQ(linhas.size(), 1) << linhas.join(" | ").toStdString();
  EXPECT_TRUE(linhas[0].startsWith("10\t1\t52\t")) << linhas[0].toStdString();
}

}  // namespace
}  // namespace tavelo::lessons
