// The lesson runner's windows beside the real script manager, busy while the
// teacher acts (its handlers held, as while it sends a lesson or shows a box)
// and then answering what it took, in order, through the real transport: a
// block's scripts owed when the teacher went on to the next block never reach
// it (nor the class it is saved into); a player's result is no history of the
// runner's; a course whose selection cannot be read changes nothing, neither
// in the manager nor in the runner.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "support/table_faults.h"
#include "support/wait.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::lessons {
namespace {

using tavelo::test::chooseInList;
using tavelo::test::clickThrough;
using tavelo::test::named;

struct RespostasComGerente : testing::Test {
  // First: it sets the window registry's folder that the windows below are published in.
  manager::test::ManagerOnFixture m{QString(), manager::test::catalogueFixture()};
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
    // Ana in 1A (Rita); 2B (Tom); blocks 1 (Ações, Bolas) and 2 (Contar mais) of 1A.
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', ''), "
         "(2, '2B', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(1, 10, 1, '2024-05-06 09:00:00', 100, 7, '1,A;:')",
         "INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (2, 'Formas', 1)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1), (2, 102, 1)"});
    EstadoSiltra& e = n.estado();
    e.cadastroAberto = true;
    e.aluno = 10;
    e.classe = 1;
    e.nomeClasse = QStringLiteral("1A");
    e.professorAdmitido = true;
    n.core.setJanelas(&janelas);
    f.setWindowTitle(QStringLiteral("Tavelo | Ana (1A) "));
    f.show();
    ModKestal::Hook(&f, [this](qint32 w, quint32 codigo, const QString& texto) {
      return n.core.recebe(w, codigo, texto);
    });
    // Every request reaches the real manager's dispatcher, which answers
    // through the transport (at once, or once it is free).
    n.gerente.calcula = [this](quint32 codigo, const QString& texto) {
      m.message(codigo, texto);
      return QList<QPair<quint32, QString>>{};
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
  // The manager free again: what it took runs from the event loop, in order.
  void livre(HandlerGate::Hold& ocupado) {
    ocupado.release();
    ASSERT_TRUE(tavelo::test::waitFor([&] { return !m.core->gate().busy(); }));
    ASSERT_EQ(n.core.canal().devidos(), 0);
  }
  static QStringList nomes(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
};

TEST_F(RespostasComGerente, ABlocksScriptsOwedWhenTheTeacherWentOnNeverReachTheNextBlock) {
  BlocosHist* blocos = h->blocos();
  {
    HandlerGate::Hold ocupado = m.core->gate().hold();
    clica("CmdAluno_6");
    ASSERT_EQ(blocos->txtNomeBloco->text(), "Cores");
    clica("CmdBlProx");
    ASSERT_EQ(blocos->txtNomeBloco->text(), "Formas");
    EXPECT_EQ(blocos->LstZududo->count(), 0) << "nothing is answered while the manager is busy";
    livre(ocupado);
  }
  EXPECT_EQ(nomes(blocos->LstZududo), QStringList{"Contar mais"});
  // Saved into 2B, block 2 takes its own script only.
  chooseInList(blocos->CmbProf, blocos->CmbProf->findData(2));
  clica("CmdBlSalvar");
  EXPECT_EQ(b.linhas("SELECT BL_Cod, RO_Cod, CL_Cod FROM BLxRO ORDER BY CL_Cod, BL_Cod, RO_Cod"),
            QStringList({"1|100|1", "1|101|1", "2|102|2"}));
  EXPECT_TRUE(b.caixas.shown().isEmpty());
}

TEST_F(RespostasComGerente, APlayersResultIsNoHistoryOfTheRunners) {
  m.core->state().hWndRuvo = 77;
  {
    HandlerGate::Hold ocupado = m.core->gate().hold();
    // The player reports its result at a restart, then the teacher asks for Ana's history.
    EXPECT_TRUE(m.core->TrataWM_COPYDATA(77, MSG_HISTORICO, QStringLiteral("1,A;;;1")));
    clica("CmdAluno_1");
    livre(ocupado);
  }
  EXPECT_EQ(nomes(h->LstRot), QStringList({"Ações", QString()}));
  EXPECT_TRUE(b.caixas.shown().isEmpty());
}

TEST_F(RespostasComGerente, ACourseWhoseSelectionCannotBeReadChangesNothing) {
  // Every discipline of the manager's selection (the last list it sent).
  const auto disciplinas = [&] {
    m.message(MSG_LISTA_DISCIPLINAS, QString());
    return n.core.registro().texto;
  };
  const QString todas = disciplinas();
  ASSERT_EQ(todas.count(QStringLiteral("\r\n")), 4) << todas.toStdString();
  const auto escolheIngles = [&] {
    clica("CmdAluno_5");
    ASSERT_EQ(h->CmbClassific->count(), 3);
    chooseInList(h->CmbClassific, h->CmbClassific->findText(QStringLiteral("Inglês")));
    clica("CmdSelecionarCurso");
  };
  {
    tavelo::test::TableFaults falhas(m.core->BDAulas().Source());
    falhas.failRead(QStringLiteral("RO_Roteiros"));
    escolheIngles();
    EXPECT_EQ(falhas.failed(), 1);
  }
  EXPECT_EQ(n.estado().curso, QString()) << "the runner keeps its course";
  // The manager's notice (both programs' boxes are recorded together here).
  const QStringList avisos = m.boxes.prompts() + b.caixas.prompts();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith("Não foi possível ler o banco de dados; nada foi alterado."));
  EXPECT_EQ(disciplinas(), todas) << "the manager keeps the selection it had";
  // The database answering, the course is chosen: it has no scripts.
  escolheIngles();
  EXPECT_EQ(n.estado().curso, QStringLiteral("3"));
  EXPECT_EQ(disciplinas(), QString());
}

}  // namespace
}  // namespace tavelo::lessons
