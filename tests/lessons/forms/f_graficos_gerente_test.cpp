// The chart window beside the real script manager: its dispatcher and reply
// builder on a fixture installation, its replies reaching the runner's main
// window through the real transport, which refuses a text longer than one
// message. A long period of a script with a long name and short runs shows
// every run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QWidget>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::lessons {
namespace {

const QDate kHoje(2024, 5, 6);
// 67 characters, a script of the discipline Matemática of the catalogue.
const QString kNome = QStringLiteral("Contagem e comparação de quantidades com figuras de bichos, nível 2");

struct GraficosComGerente : testing::Test {
  // First: it sets the window registry's folder that the windows below are published in.
  manager::test::ManagerOnFixture m{
      QString(), manager::test::catalogueFixture() +
                     QStringList{"INSERT INTO RO_Roteiros VALUES (107, '" + kNome + "', 0, 0, 31, 1, 2, -1)",
                                 "INSERT INTO ROxCL VALUES (107, 7)"}};
  QWidget kestal;
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};

  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
    n.core.setHoje([] { return kHoje; });
    b.sql({"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', '')",
           "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')"});
    n.estado().cadastroAberto = true;
    n.estado().aluno = 10;
    n.estado().classe = 1;
    n.core.setJanelas(&janelas);
    f.setWindowTitle("Tavelo | Ana (1A) ");
    f.show();
    // The runner's window takes the manager's replies as the program hooks it;
    // the requests reach the manager's dispatcher, which answers through the transport.
    ModKestal::Hook(&f, [this](qint32 w, quint32 codigo, const QString& texto) {
      return n.core.recebe(w, codigo, texto);
    });
    // From the runner's main window, as the program sends them.
    n.gerente.calcula = [this](quint32 codigo, const QString& texto) {
      m.core->TrataWM_COPYDATA(ModKestal::handleOf(&f), codigo, texto);
      return QList<QPair<quint32, QString>>{};
    };
  }
  void TearDown() override {
    ModKestal::Unhook();
    n.core.setJanelas(nullptr);
  }
  static void clica(const QWidget& janela, const QString& nome) {
    tavelo::test::clickThrough(tavelo::test::named(janela, nome));
  }
};

TEST_F(GraficosComGerente, ALongPeriodOfALongNamedScriptShowsEveryRun) {
  // 3,000 runs of one right answer each, a minute apart, the newest today.
  b.sql(
      {"WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 2999) "
       "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
       "SELECT 10, 1, datetime('2024-05-06 18:00:00', '-' || x || ' minutes'), 107, 5, '1,A;:' FROM c"});
  clica(f, QStringLiteral("CmdFHist"));
  ASSERT_NE(janelas.historico(), nullptr);
  clica(*janelas.historico(), QStringLiteral("CmdAluno_4"));
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->LstDisciplinas->count(), 1) << "the manager named its disciplines";
  ASSERT_NE(g->ChkDisciplinas->isChecked(), true);
  clica(*g, QStringLiteral("ChkDisciplinas"));

  int execucoes = 0;
  QString total;
  for (int r = 1; r < g->GrdRot->rowCount(); ++r) {
    const QTableWidgetItem* nome = g->GrdRot->item(r, 1);
    if (nome && nome->text() == kNome) ++execucoes;
    if (nome && nome->text() == "**** TOTAL GERAL ****") total = g->GrdRot->item(r, 2)->text();
  }
  EXPECT_EQ(execucoes, 3000);
  EXPECT_EQ(total, "3000");
  EXPECT_EQ(g->GrdRot->item(1, 0)->text(), "Matemática");
  EXPECT_FALSE(tavelo::test::named<QLabel>(*g, QStringLiteral("LblIncompleta"))->isVisible());
  EXPECT_TRUE(b.caixas.shown().isEmpty());
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

}  // namespace
}  // namespace tavelo::lessons
