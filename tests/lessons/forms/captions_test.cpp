// The lesson runner's windows with the suite's font and style, holding a
// pupil's history and performance: every caption, header and value shows whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>

#include "common/config/tavelo_ruvo.h"
#include "common/schema/schema.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/aplicacao.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_desemp.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/f_manual.h"
#include "lessons/forms/janelas_professor.h"
#include "support/caption_check.h"
#include "support/recording_msgbox.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

// Fails the test when the window is null or when any caption, header or value is cut. On failure
// it prints the window's object name and the list of cut texts. ASSERT_NE returns from this helper
// only, so a null window records a failure and the test goes on.
void confereJanela(const QWidget* w) {
  ASSERT_NE(w, nullptr);
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(w);
  EXPECT_TRUE(cortados.isEmpty()) << w->objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

struct Legendas : testing::Test {
  // This member is built before every member below it, so the suite's font and style are in place
  // before any window exists.
  bool preparado = [] {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    return true;
  }();
  tavelo::test::RecordingMessageBoxes boxes;
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  // The teacher's windows take the core, the database, the configuration and the main window, so
  // those members must be declared above this one.
  JanelasProfessor janelas{n.core, b.bd, cfg, f};

  void SetUp() override {
    const QString hoje = schema::textoData(QDateTime(QDate::currentDate(), QTime(9, 0)));
    // The logged run `1,A;1,A;1,A;1,E;:` holds three right answers and one wrong one. It is dated
    // today at 09:00, so it counts as today's run.
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, 'Primeiro Ano A', 'Rita', "
         "'')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana Maria da Silva')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(1, 10, 1, '" +
             hoje + "', 9001, 7, '1,A;1,A;1,A;1,E;:')"});
    n.estado().cadastroAberto = true;
    n.estado().aluno = 10;
    n.estado().classe = 1;
    // TearDown clears this pointer. Members are destroyed in reverse order, so the windows go
    // before the core.
    n.core.setJanelas(&janelas);
    // The long pupil and class names make the captions that reuse this title wide.
    f.setWindowTitle("Tavelo | Ana Maria da Silva (Primeiro Ano A) ");
    f.show();
  }
  void TearDown() override { n.core.setJanelas(nullptr); }
};

TEST_F(Legendas, TheMainWindowAndTheTeachersWindowsShowTheirTextsWhole) {
  n.recebe(MSG_LISTA_TEMAS, QStringLiteral("1\tMatemática\t\t\r\n2\tLíngua Portuguesa\t\t\r\n"));
  confereJanela(&f);
  // The manager's replies are set before the history window asks for them.
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] =
      "Matemática\t\t\t\t\t9001\r\nLíngua Portuguesa\t\t\t\t\t9007\r\n";
  n.gerente.respostas[MSG_ROTEIROS_DISCIPLINA] =
      "Matemática#\r\n01/05/2024 09:00:00\tExercícios com a calculadora\t1,A;1,A;1,E;:\r\n"
      "Língua Portuguesa#\r\n01/05/2024 08:00:00\tHistórias e livros\t1,E;:\r\n";
  janelas.CmdFHist_Click();
  confereJanela(janelas.historico());
  for (int i = 1; i <= 3; ++i) {
    janelas.historico()->AlunoClick(i);
    confereJanela(janelas.historico());
  }
  janelas.historico()->AlunoClick(4);
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  // Ticking "all disciplines" and running its handler fills the sheet and the chart from the reply
  // before the check.
  g->ChkDisciplinas->setChecked(true);
  g->ChkDisciplinas_Click();
  confereJanela(g);
  // The modal chart window is hidden before the performance and manual windows are opened.
  g->hide();
  confereJanela(janelas.desempenho(true));
  confereJanela(janelas.manual(true));
}

}  // namespace
}  // namespace tavelo::lessons
