// The register as the teacher uses it, through clicks and typing on the
// offscreen screen: a save the pupils' database refuses is said once and what
// was typed stays; moving to a record after "Novo" edits that record; only
// "Selecionar" changes the current class, and the manager hears of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "support/input.h"
#include "tests/blocks/programa_na_tela.h"
#include "tests/common/pupils/registro_teste.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

class Cadastro : public ProgramaNaTela {
 protected:
  void SetUp() override {
    ProgramaNaTela::SetUp();
    inst.escreveBloco(
        "0325MAF1.kbx",
        test::textoBloco({test::Roteiro{"Somas", "4001", {test::Licao{"a", test::linhaAula(1)}}}}));
    ASSERT_TRUE(start(" /ESCOLA:"));
    f = &programa.fAlunos();
    zeta = pupils::teste::novaClasse(f->registro(), "Turma Zeta", "Rui", QString());
    ASSERT_GT(zeta, 0);
    ASSERT_GT(pupils::teste::novoAluno(f->registro(), "Ana", 9999), 0);
    bia = pupils::teste::novoAluno(f->registro(), "Bia", 9999);
    ASSERT_GT(bia, 0);
    st().CodClasse = 9999;
    // The class password was given (the login has tests of its own).
    st().Autorizado = true;
    f->show();
  }

  template <typename W = QPushButton>
  W* w(const char* nome) {
    W* achado = f->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_TRUE(achado) << nome;
    return achado;
  }
  void clica(const char* nome) { QTest::mouseClick(w(nome), Qt::LeftButton); }
  void digita(const char* nome, const QString& texto) {
    QLineEdit* caixa = w<QLineEdit>(nome);
    QTest::mouseClick(caixa, Qt::LeftButton);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa, texto);
  }
  // Steps the register with its "next" button until the box shows the text.
  bool vaiPara(const char* proximo, const char* caixa, const QString& texto) {
    for (int i = 0; i < 10 && w<QLineEdit>(caixa)->text() != texto; ++i) clica(proximo);
    return w<QLineEdit>(caixa)->text() == texto;
  }
  void recusa(const QString& tabela, bool sim) {
    for (const char* quando : {"INSERT", "UPDATE"}) {
      const QString gatilho = QString("recusa_%1_%2").arg(tabela, quando);
      ASSERT_FALSE(db::exec(programa.core().BDCadastros().Source(),
                            sim ? QString("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                          "'recusado'); END")
                                      .arg(gatilho, quando, tabela)
                                : "DROP TRIGGER " + gatilho));
    }
  }
  QStringList nomesAlunos() {
    QStringList l;
    const QList<pupils::Aluno> alunos = f->registro().alunos().valor();
    for (const pupils::Aluno& a : alunos) l << a.nome;
    return l;
  }
  QStringList nomesClasses() {
    QStringList l;
    const QList<pupils::Classe> classes = f->registro().classes().valor();
    for (const pupils::Classe& c : classes) l << c.nome;
    return l;
  }
  int caixas(const QString& prompt) const {
    int n = 0;
    for (const auto& b : boxes.shown()) n += b.prompt == prompt;
    return n;
  }

  FAlunos* f = nullptr;
  qint32 zeta = 0;
  qint32 bia = 0;
};

TEST_F(Cadastro, ARefusedSaveIsSaidOnceAndWhatWasTypedStays) {
  const QString aluno = "O aluno não pôde ser gravado no cadastro.";
  const QString classe = "A classe não pôde ser gravada no cadastro.";
  clica("CmdAluno_3");
  ASSERT_TRUE(f->FrmCadAluno()->isVisible());
  recusa("AL_Alunos", true);

  // A rename.
  ASSERT_TRUE(vaiPara("CmdAulaFrente", "TxtAluno", "Bia"));
  digita("TxtAluno", "Beatriz");
  clica("CmdAulaGrava");
  EXPECT_EQ(caixas(aluno), 1);
  EXPECT_EQ(w<QLineEdit>("TxtAluno")->text(), "Beatriz");
  EXPECT_EQ(f->registro().aluno(bia).valor()->nome, "Bia");

  // A new pupil: still new, still typed, saved once the register takes it.
  clica("CmdAulaNova");
  digita("TxtAluno", "Caio");
  clica("CmdAulaGrava");
  EXPECT_EQ(caixas(aluno), 2);
  EXPECT_EQ(w<QLineEdit>("TxtAluno")->text(), "Caio");
  EXPECT_EQ(w<QLineEdit>("TxtAulaInf")->text(), "Novo");
  EXPECT_TRUE(w("CmdAulaCancela")->isVisible());
  EXPECT_FALSE(nomesAlunos().contains("Caio"));
  recusa("AL_Alunos", false);
  clica("CmdAulaGrava");
  EXPECT_EQ(caixas(aluno), 2);
  EXPECT_TRUE(nomesAlunos().contains("Caio"));
  EXPECT_FALSE(w("CmdAulaCancela")->isVisible());

  // A class renamed.
  recusa("CL_Classes", true);
  clica("cmdCadClasses");
  ASSERT_TRUE(vaiPara("CmdProfProx", "TxtNomeClasse", "Turma Zeta"));
  digita("TxtNomeClasse", "Turma Z");
  clica("CmdProfSalvar");
  EXPECT_EQ(caixas(classe), 1);
  EXPECT_EQ(w<QLineEdit>("TxtNomeClasse")->text(), "Turma Z");
  EXPECT_EQ(f->registro().classe(zeta).valor()->nome, "Turma Zeta");
  recusa("CL_Classes", false);
  clica("CmdProfSalvar");
  EXPECT_EQ(f->registro().classe(zeta).valor()->nome, "Turma Z");
  EXPECT_EQ(caixas(classe), 1);
}

TEST_F(Cadastro, MovingToARecordAfterNovoEditsThatRecord) {
  clica("CmdAluno_3");
  const QStringList alunos = nomesAlunos();
  clica("CmdAulaNova");
  clica("CmdAulaInicio");
  EXPECT_FALSE(w("CmdAulaCancela")->isVisible());
  ASSERT_TRUE(vaiPara("CmdAulaFrente", "TxtAluno", "Bia"));
  digita("TxtAluno", "Beatriz");
  clica("CmdAulaGrava");
  EXPECT_EQ(f->registro().aluno(bia).valor()->nome, "Beatriz");
  EXPECT_EQ(nomesAlunos().size(), alunos.size()) << "no pupil added";

  clica("cmdCadClasses");
  const QStringList classes = nomesClasses();
  clica("CmdProfNovo");
  clica("CmdProfPrim");
  EXPECT_FALSE(w("CmdProfCancela")->isVisible());
  ASSERT_TRUE(vaiPara("CmdProfProx", "TxtNomeClasse", "Turma Zeta"));
  digita("TxtNomeProf", "Rute");
  clica("CmdProfSalvar");
  EXPECT_EQ(f->registro().classe(zeta).valor()->professor, "Rute");
  EXPECT_EQ(nomesClasses(), classes) << "no class added";
  EXPECT_EQ(st().CodClasse, 9999);
}

// Another machine on the installation changes the class shown here (a
// connection of its own to the same file): a save writes only what was
// changed here; the same item changed there too is asked about, and "no"
// writes nothing and shows what the other stored.
TEST_F(Cadastro, AClassSaveLeavesWhatAnotherMachineChangedAndAsksBeforeWritingOverIt) {
  const auto outraMaquina = [this](const QString& sql) {
    BD outra;
    ASSERT_TRUE(outra.Source(inst.cadastros()));
    ASSERT_FALSE(db::exec(outra.Source(), sql, {zeta}));
  };
  clica("CmdAluno_3");
  clica("cmdCadClasses");
  ASSERT_TRUE(vaiPara("CmdProfProx", "TxtNomeClasse", "Turma Zeta"));
  boxes.clear();
  outraMaquina("UPDATE CL_Classes SET CL_Prof = 'Rute' WHERE CL_Cod = ?");
  digita("TxtNomeClasse", "Turma Z");
  clica("CmdProfSalvar");
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(f->registro().classe(zeta).valor()->nome, "Turma Z");
  EXPECT_EQ(f->registro().classe(zeta).valor()->professor, "Rute") << "the other machine's teacher stays";
  EXPECT_EQ(w<QLineEdit>("TxtNomeProf")->text(), "Rute");

  outraMaquina("UPDATE CL_Classes SET CL_Nome = 'Turma Zé' WHERE CL_Cod = ?");
  digita("TxtNomeClasse", "Turma Zeta 2");
  boxes.setNextAnswer(vbNo);
  clica("CmdProfSalvar");
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_TRUE(boxes.shown()[0].prompt.contains("Nome da Classe: Turma Zé"));
  EXPECT_EQ(f->registro().classe(zeta).valor()->nome, "Turma Zé");
  EXPECT_EQ(w<QLineEdit>("TxtNomeClasse")->text(), "Turma Zé");
  boxes.clear();
  digita("TxtNomeClasse", "Turma Zeta 2");
  boxes.setNextAnswer(vbYes);
  outraMaquina("UPDATE CL_Classes SET CL_Nome = 'Turma Zz' WHERE CL_Cod = ?");
  clica("CmdProfSalvar");
  ASSERT_EQ(boxes.shown().size(), 1) << "asked again: it changed there once more";
  EXPECT_EQ(f->registro().classe(zeta).valor()->nome, "Turma Zeta 2") << "written over on yes";
}

TEST_F(Cadastro, OnlySelecionarChangesTheCurrentClassAndTheManagerHearsOfIt) {
  clica("CmdAluno_2");
  ASSERT_TRUE(f->FrmSel()->isVisible());
  QComboBox* classes = w<QComboBox>("CmbClasse");
  ASSERT_EQ(classes->currentText(), "Genérica");
  programs.sent.clear();
  classes->setFocus();
  // The arrow key the teacher presses on the list (QTest cannot type it here).
  QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(classes, &abaixo);
  ASSERT_EQ(classes->currentText(), "Turma Zeta");
  EXPECT_EQ(st().CodClasse, 9999) << "a class picked in the list is not chosen yet";
  clica("CmdSelecionar");
  EXPECT_EQ(st().CodClasse, zeta);
  EXPECT_EQ(programs.texts(MSG_CLASSE, manager), QStringList{QString::number(zeta)});

  // Saving a class in the classes' register leaves the current one as it was.
  st().Autorizado = true;
  clica("CmdAluno_3");
  clica("cmdCadClasses");
  ASSERT_TRUE(vaiPara("CmdProfProx", "TxtNomeClasse", "Genérica"));
  digita("TxtNomeProf", "Dona Rita");
  programs.sent.clear();
  clica("CmdProfSalvar");
  EXPECT_EQ(f->registro().classe(9999).valor()->professor, "Dona Rita");
  EXPECT_EQ(st().CodClasse, zeta);
  EXPECT_TRUE(programs.texts(MSG_CLASSE).isEmpty());
}

// The pupil chosen now deleted in the register: from then on no pupil is
// chosen (the generic one, as "Selecionar" without a pupil), the manager hears
// of it and the main screen no longer names the pupil; the answers given
// before are the deleted pupil's, the next ones the generic pupil's.
TEST_F(Cadastro, DeletingTheCurrentPupilChoosesNoneForTheNextAnswers) {
  programs.addWindow(caption::Player);
  clica("CmdAluno_2");
  QComboBox* classes = w<QComboBox>("CmbClasse");
  QComboBox* alunos = w<QComboBox>("CmbAluno");
  // The keys the teacher presses on the lists (QTest cannot type them here):
  // another class and back, which lists its pupils, then "B" for Bia.
  auto tecla = [](QWidget* lista, Qt::Key k, const QString& texto = QString()) {
    lista->setFocus();
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(lista, &e);
  };
  tecla(classes, Qt::Key_Down);
  tecla(classes, Qt::Key_Up);
  ASSERT_EQ(classes->currentText(), "Genérica");
  tecla(alunos, Qt::Key_B, "B");
  ASSERT_EQ(alunos->currentText(), "Bia");
  clica("CmdSelecionar");
  ASSERT_EQ(st().CodAluno, bia);
  ASSERT_EQ(programa.fPrincip().windowTitle(), "Série: Fundamental I | Bia");

  // Bia plays "Somas"; a restart reports her answer.
  tavelo::test::clickThrough(tavelo::test::named(programa.fPrincip(), "ImgBloco_9"));
  tavelo::test::clickThrough(tavelo::test::named(programa.fZududo(), "ImgBotao_1"));
  ASSERT_TRUE(programa.core().recebe(MSG_HISTORICO, "5,A;;;1"));

  // The teacher deletes Bia.
  st().Autorizado = true;
  clica("CmdAluno_3");
  ASSERT_TRUE(vaiPara("CmdAulaFrente", "TxtAluno", "Bia"));
  programs.sent.clear();
  boxes.setNextAnswer(vbYes);
  clica("CmdAulaApaga");
  ASSERT_FALSE(f->registro().aluno(bia).valor());
  EXPECT_EQ(st().CodAluno, 9999);
  EXPECT_EQ(programs.texts(MSG_ALUNO, manager), QStringList{"9999"});
  EXPECT_EQ(programa.fPrincip().windowTitle(), "Série: Fundamental I");

  // The lesson goes on and ends: its later answer is not filed under Bia's code.
  ASSERT_TRUE(programa.core().recebe(MSG_PROXIMA, "5,A;6,E;;;0"));
  EXPECT_EQ(
      manager::test::queryRows(inst.cadastros(), "SELECT LG_Aluno, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"),
      (QStringList{QString::number(bia) + "\tMatemática<disc>Somas<rot>5,A;;;1:",
                   "9999\tMatemática<disc>Somas<rot>6,E;;;0:"}));
}

// The current pupil moved to another class and renamed in the register: the
// choice follows her (her new class is the current one, the manager hears of
// it, the main screen names her anew), and her next answers are filed under
// the class she is in now.
TEST_F(Cadastro, TheCurrentPupilMovedAndRenamedIsFollowedByTheChoice) {
  programs.addWindow(caption::Player);
  clica("CmdAluno_2");
  QComboBox* classes = w<QComboBox>("CmbClasse");
  QComboBox* alunos = w<QComboBox>("CmbAluno");
  // The keys the teacher presses: another class and back (which lists its pupils), then "B".
  auto tecla = [](QWidget* lista, Qt::Key k, const QString& texto = QString()) {
    lista->setFocus();
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(lista, &e);
  };
  tecla(classes, Qt::Key_Down);
  tecla(classes, Qt::Key_Up);
  tecla(alunos, Qt::Key_B, "B");
  ASSERT_EQ(alunos->currentText(), "Bia");
  clica("CmdSelecionar");
  ASSERT_EQ(st().CodAluno, bia);
  ASSERT_EQ(st().CodClasse, 9999);

  st().Autorizado = true;
  clica("CmdAluno_3");
  ASSERT_TRUE(vaiPara("CmdAulaFrente", "TxtAluno", "Bia"));
  digita("TxtAluno", "Beatriz");
  QComboBox* classe = w<QComboBox>("CmbAluClasses");
  tavelo::test::chooseInList(classe, classe->findData(zeta));
  programs.sent.clear();
  clica("CmdAulaGrava");
  ASSERT_EQ(f->registro().classeDoAluno(bia).valor(), zeta);
  EXPECT_EQ(st().CodAluno, bia);
  EXPECT_EQ(st().CodClasse, zeta);
  EXPECT_EQ(programs.texts(MSG_ALUNO, manager), QStringList{QString::number(bia)});
  EXPECT_EQ(programs.texts(MSG_CLASSE, manager), QStringList{QString::number(zeta)});
  EXPECT_EQ(programa.fPrincip().windowTitle(), "Série: Fundamental I | Beatriz");

  // She plays "Somas" to its end: the run is filed under her class now.
  tavelo::test::clickThrough(tavelo::test::named(programa.fPrincip(), "ImgBloco_9"));
  tavelo::test::clickThrough(tavelo::test::named(programa.fZududo(), "ImgBotao_1"));
  ASSERT_TRUE(programa.core().recebe(MSG_PROXIMA, "5,A;;;0"));
  EXPECT_EQ(manager::test::queryRows(inst.cadastros(), "SELECT LG_Aluno, LG_Classe FROM LG_LogAulas"),
            QStringList{QString::number(bia) + "\t" + QString::number(zeta)});
}

// A pupil saved into a class another machine deleted meanwhile: refused and
// said; what was typed stays, and she belongs to the class she had.
TEST_F(Cadastro, APupilIsNotSavedIntoAClassDeletedMeanwhile) {
  clica("CmdAluno_3");
  ASSERT_TRUE(vaiPara("CmdAulaFrente", "TxtAluno", "Bia"));
  QComboBox* classe = w<QComboBox>("CmbAluClasses");
  tavelo::test::chooseInList(classe, classe->findData(zeta));
  {
    BD outra;
    ASSERT_TRUE(outra.Source(inst.cadastros()));
    ASSERT_FALSE(db::exec(outra.Source(), "DELETE FROM CL_Classes WHERE CL_Cod = ?", {zeta}));
  }
  boxes.clear();
  clica("CmdAulaGrava");
  EXPECT_EQ(boxes.prompts(),
            QStringList{"A classe escolhida foi apagada do cadastro em outro computador; nada foi gravado."});
  EXPECT_EQ(f->registro().classeDoAluno(bia).valor(), 9999);
  EXPECT_EQ(w<QLineEdit>("TxtAluno")->text(), "Bia");
}

}  // namespace
}  // namespace tavelo::blocks
