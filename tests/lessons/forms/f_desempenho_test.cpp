// The performance windows and the manuals headless, with the manager inside
// the test: the chart window's sheet and chart from the manager's reply (the
// chart kept as a PNG artefact), the gauges of today (the window kept as a
// PNG artefact), and the manuals' list, game choice and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/page_viewer.h"
#include "common/util/print.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_desemp.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/f_manual.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/common/report/textos_cortados.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

// The day the windows take as today: a fixed one, so that the fixture's run of
// "today" stays today whenever the test runs.
const QDate kHoje(2024, 5, 6);

struct JanelasDesempenho : testing::Test {
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};

  void SetUp() override {
    n.core.setHoje([] { return kHoje; });
    const QString hoje = schema::textoData(QDateTime(kHoje, QTime(9, 0)));
    b.sql({"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', '')",
           "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')",
           "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
           "(1, 10, 1, '" +
               hoje + "', 9001, 7, '1,A;1,A;1,A;1,E;:')"});
    n.estado().cadastroAberto = true;
    n.estado().aluno = 10;
    n.estado().classe = 1;
    n.core.setJanelas(&janelas);
    f.setWindowTitle("Tavelo | Ana (1A) ");
    f.show();
  }
  void TearDown() override { n.core.setJanelas(nullptr); }
  // The teacher's click on the named control of a window, through that window.
  static void clica(const QWidget& janela, const QString& nome) {
    tavelo::test::clickThrough(tavelo::test::named(janela, nome));
  }
  // The main window's history button, then the history window's performance
  // action: the chart window.
  void graficos() {
    clica(f, QStringLiteral("CmdFHist"));
    clica(*janelas.historico(), QStringLiteral("CmdAluno_4"));
  }
  static void guarda(QWidget* w, const QString& nome) {
    const QString pasta = test::artefactsFolder(QStringLiteral("lessons"));
    QDir().mkpath(pasta);
    EXPECT_TRUE(w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
  }
};

TEST_F(JanelasDesempenho, TheChartWindowShowsTheSheetAndChartOfTheManagersReply) {
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\nArtes\t\t\t\t\t9007\r\n";
  n.gerente.respostas[MSG_ROTEIROS_DISCIPLINA] =
      "Atenção#\r\n01/05/2024 09:00:00\tAche a figura\t1,A;1,A;1,E;:\r\nArtes#\r\n01/05/2024 08:00:00\tA "
      "casa\t1,E;:\r\n";
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isVisible());
  EXPECT_TRUE(g->isModal());
  EXPECT_EQ(g->windowTitle(), "Gráfico de Desempenho |  Ana (1A) ");
  EXPECT_EQ(g->LstDisciplinas->count(), 2);
  EXPECT_EQ(g->MskDataFinal->text(), textoDataDigitada(kHoje.addDays(1)));

  ASSERT_NE(g->ChkDisciplinas->isChecked(), true);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  const QStringList pedidos = n.gerente.textos(MSG_ROTEIROS_DISCIPLINA);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_TRUE(pedidos[0].startsWith("0\r\n")) << "all disciplines";
  EXPECT_TRUE(pedidos[0].contains("\t9001\t7\t1,A;1,A;1,A;1,E;:\t10\t1\r\n"));
  EXPECT_EQ(g->GrdRot->item(0, 1)->text(), "Nome do Roteiro");
  EXPECT_EQ(g->GrdRot->item(3, 1)->text(), "Ache a figura");
  EXPECT_EQ(g->GrdRot->item(3, 2)->text(), "2");
  // The sheet in the program's own font, every date, name and caption whole.
  EXPECT_EQ(g->GrdRot->font().family(), QApplication::font().family());
  EXPECT_EQ(test::textosCortados(*g->GrdRot), QStringList());
  ASSERT_TRUE(g->CrtGrafico->isVisible());
  auto* serie = qobject_cast<QBarSeries*>(g->CrtGrafico->chart()->series().value(0));
  ASSERT_NE(serie, nullptr);
  ASSERT_EQ(serie->barSets().size(), 2);
  // One series per discipline over the categories "Acertos" and "Erros".
  EXPECT_EQ(serie->barSets()[0]->label(), "Atenção");
  EXPECT_EQ(serie->barSets()[0]->at(0), 2);
  EXPECT_EQ(serie->barSets()[1]->label(), "Artes");
  EXPECT_EQ(serie->barSets()[1]->at(1), 1);
  guarda(g->CrtGrafico, QStringLiteral("siltra_grafico"));

  // A click on the list is ignored while "Seleciona Todas" is ticked.
  g->LstDisciplinas->setCurrentRow(1);
  g->LstDisciplinas_Click();
  EXPECT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1);
  ASSERT_NE(g->ChkDisciplinas->isChecked(), false);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  g->LstDisciplinas_Click();
  EXPECT_TRUE(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).last().startsWith("9007\r\n"));

  clica(*g, QStringLiteral("CmdGrafPlan_1"));
  EXPECT_TRUE(g->GrdRot->isVisible());
  EXPECT_FALSE(g->CrtGrafico->isVisible());
}

// A long period does not fit one message: it goes to the manager in requests
// of whole runs that each fit, and the sheet counts every run of the period.
TEST_F(JanelasDesempenho, ALongPeriodGoesInRequestsThatFitAndTheSheetCountsEveryRun) {
  const QString dia = schema::textoData(QDateTime(kHoje.addDays(-5), QTime(10, 0)));
  // 1200 runs of 25 right and 25 wrong answers each: more than one message holds.
  b.sql(
      {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1200) "
       "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) SELECT 10, 1, '" +
       dia + "', 9001, 7, '" + QString("1,A;1,E;").repeated(25) + ":' FROM c"});
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  // The manager's reply to each request: its runs under their discipline, named.
  n.gerente.calcula = [](quint32 codigo, const QString& texto) {
    QList<QPair<quint32, QString>> r;
    if (codigo != MSG_ROTEIROS_DISCIPLINA) return r;
    QString resposta = "Atenção#\r\n";
    const QStringList linhas = texto.split("\r\n");
    for (qsizetype i = 1; i < linhas.size(); ++i) {
      const QStringList c = linhas[i].split('\t');
      if (c.size() > 3) resposta += c[0] + "\tAche a figura\t" + c[3] + "\r\n";
    }
    r.append({codigo, resposta});
    return r;
  };
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  QTest::mouseClick(g->ChkDisciplinas, Qt::LeftButton);
  const QStringList pedidos = n.gerente.textos(MSG_ROTEIROS_DISCIPLINA);
  EXPECT_GT(pedidos.size(), 1);
  int linhas = 0;
  for (const QString& p : pedidos) {
    EXPECT_TRUE(p.startsWith("0\r\n"));
    EXPECT_TRUE(p.endsWith("\r\n")) << "whole runs only";
    linhas += int(p.count("\r\n")) - 1;
  }
  EXPECT_EQ(linhas, 1201) << "every run asked for once";
  int total = -1;
  for (int r = 0; r < g->GrdRot->rowCount(); ++r)
    if (g->GrdRot->item(r, 1) && g->GrdRot->item(r, 1)->text().contains("TOTAL GERAL")) total = r;
  ASSERT_GE(total, 0) << "the sheet stayed empty";
  EXPECT_EQ(g->GrdRot->item(total, 2)->text(), "30003");
  EXPECT_EQ(g->GrdRot->item(total, 3)->text(), "30001");
  EXPECT_TRUE(b.caixas.shown().isEmpty());
}

// A request the manager does not take (no manager, here) is said: the sheet
// does not stay empty without a word.
TEST_F(JanelasDesempenho, APeriodThatCannotBeAskedForIsSaid) {
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  n.gerente.presente = false;
  QTest::mouseClick(g->ChkDisciplinas, Qt::LeftButton);
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_TRUE(b.caixas.shown()[0].prompt.startsWith("O desempenho deste período não pôde ser pedido"));
  EXPECT_EQ(b.caixas.shown()[0].title, "Desempenho");
}

// A manager busy with another program takes the request and answers once it
// is free, in the order it took the requests, each reply ended by an empty
// text: until then the window says the sheet lacks part of its period, and
// its own late reply completes it. Replies owed to a period asked for before
// fill nothing: the sheet shows its own period's runs alone.
TEST_F(JanelasDesempenho, ASheetWaitingForTheManagerSaysSoAndTakesOnlyItsOwnLateReply) {
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  bool ocupado = true;
  n.gerente.calcula = [&](quint32 codigo, const QString&) {
    QList<QPair<quint32, QString>> r;
    if (codigo == MSG_ROTEIROS_DISCIPLINA && !ocupado)
      r.append({codigo, "Atenção#\r\n06/05/2024 09:00:00\tAche a figura\t1,A;1,A;1,A;1,E;:\r\n"});
    return r;
  };
  // A late reply of one right answer, or of two, and its end.
  const auto tarde = [&](int acertos) {
    n.core.recebe(
        4242, MSG_ROTEIROS_DISCIPLINA,
        "Atenção#\r\n06/05/2024 09:00:00\tAche a figura\t" + QString("1,A;").repeated(acertos) + "1,E;:\r\n");
    n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA, QString());
  };
  const auto acertos = [&](FGraficos* g) {
    for (int r = 0; r < g->GrdRot->rowCount(); ++r)
      if (g->GrdRot->item(r, 1) && g->GrdRot->item(r, 1)->text().contains("TOTAL GERAL"))
        return g->GrdRot->item(r, 2)->text();
    return QString();
  };
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  QLabel* aviso = test::named<QLabel>(*g, QStringLiteral("LblIncompleta"));
  EXPECT_FALSE(aviso->isVisible());
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1);
  EXPECT_TRUE(aviso->isVisible()) << "no reply yet";
  EXPECT_LE(aviso->heightForWidth(aviso->width()), aviso->height()) << "the notice shows whole";
  EXPECT_EQ(acertos(g), QString());
  guarda(g, QStringLiteral("siltra_planilha_incompleta"));
  // The manager, free, answers.
  tarde(1);
  EXPECT_EQ(acertos(g), "1");
  EXPECT_FALSE(aviso->isVisible());

  // Two periods asked for while the manager is busy: the first one's reply
  // comes first and fills nothing; the second's is this sheet's.
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 3);
  tarde(5);
  EXPECT_EQ(acertos(g), QString()) << "a reply to the period before is not this sheet's";
  EXPECT_TRUE(aviso->isVisible());
  tarde(2);
  EXPECT_EQ(acertos(g), "2");
  EXPECT_FALSE(aviso->isVisible());

  // A period whose runs the manager could not read: it says so in place of
  // the reply; the sheet stays incomplete, and the next period's reply is
  // the next sheet's.
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 4);
  n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA, FimPlanilhaSemLeitura);
  EXPECT_EQ(acertos(g), QString());
  EXPECT_TRUE(aviso->isVisible()) << "a sheet without its runs shows as whole";
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  tarde(4);
  EXPECT_EQ(acertos(g), "4");
  EXPECT_FALSE(aviso->isVisible());

  // Asked for while the manager answers: whole at once.
  ocupado = false;
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  EXPECT_EQ(acertos(g), "3");
  EXPECT_FALSE(aviso->isVisible());
  EXPECT_TRUE(b.caixas.shown().isEmpty());
}

// A chart window closed while its reply is owed: the reply, when it comes,
// fills nothing in the next window (another pupil's sheet), which shows its
// own runs and says it is incomplete until they have come.
TEST_F(JanelasDesempenho, AReplyOwedToAClosedWindowFillsNoOther) {
  b.sql({"INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (11, 'Bia')",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(2, 11, 1, '" +
             schema::textoData(QDateTime(kHoje, QTime(8, 0))) + "', 9001, 7, '1,E;:')"});
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  n.gerente.calcula = [](quint32, const QString&) { return QList<QPair<quint32, QString>>{}; };
  graficos();
  QPointer<FGraficos> g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1);
  clica(*g, QStringLiteral("CmdFecha"));
  ASSERT_TRUE(tavelo::test::waitFor([&] { return g.isNull(); }, 5000));

  // Bia's sheet in a new window, asked for while the manager is still busy.
  n.estado().aluno = 11;
  f.setWindowTitle("Tavelo | Bia (1A) ");
  clica(*janelas.historico(), QStringLiteral("CmdAluno_4"));
  FGraficos* h = janelas.graficos();
  ASSERT_NE(h, nullptr);
  clica(*h, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 2);
  ASSERT_TRUE(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA)[1].contains("\t11\t1\r\n"));
  QLabel* aviso = test::named<QLabel>(*h, QStringLiteral("LblIncompleta"));
  // Ana's reply comes: not Bia's.
  n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA,
                "Atenção#\r\n06/05/2024 09:00:00\tAche a figura\t1,A;1,A;1,A;1,E;:\r\n");
  n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA, QString());
  EXPECT_EQ(h->GrdRot->rowCount(), 1) << "Ana's runs in Bia's sheet";
  EXPECT_TRUE(aviso->isVisible());
  // Bia's own.
  n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA, "Atenção#\r\n06/05/2024 08:00:00\tAche a figura\t1,E;:\r\n");
  n.core.recebe(4242, MSG_ROTEIROS_DISCIPLINA, QString());
  ASSERT_GT(h->GrdRot->rowCount(), 3);
  EXPECT_EQ(h->GrdRot->item(3, 0)->text(), "06/05/2024 08:00:00");
  EXPECT_EQ(h->GrdRot->item(3, 3)->text(), "1");
  EXPECT_FALSE(aviso->isVisible());
}

// The report page shows in the main window: the modal chart window steps aside
// while it is open, so that the page can be printed, and comes back when it closes.
TEST_F(JanelasDesempenho, TheChartsPageIsNotHiddenBehindTheChartWindow) {
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  n.gerente.respostas[MSG_ROTEIROS_DISCIPLINA] =
      "Atenção#\r\n01/05/2024 09:00:00\tAche a figura\t1,A;1,E;:\r\n";
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->ChkDisciplinas->isChecked(), true);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  g->CmdImprime->click();
  ASSERT_TRUE(f.WWW->isVisible());
  EXPECT_TRUE(f.WWW->toPlainText().contains("Desempenho"));
  EXPECT_FALSE(g->isVisible()) << "the chart window would cover and block the page";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  {
    RecordingPrinter impressora;
    f.CmdImprimir_Click();
    ASSERT_EQ(impressora.prints.size(), 1);
    EXPECT_EQ(impressora.prints[0].title, "Desempenho");
  }
  f.Fecha_Click();
  EXPECT_FALSE(f.WWW->isVisible()) << "nothing is left over the script buttons";
  EXPECT_TRUE(g->isVisible());
  EXPECT_TRUE(g->isModal());
}

// The page of the chart window names the pupil, class and period of the sheet
// it shows: dates typed after the sheet was asked for, and another pupil
// chosen in the history window while the chart window stood aside for its
// page, name nothing on it. The chart window's caption keeps the sheet's
// pupil too, until a sheet of the new pupil is asked for.
TEST_F(JanelasDesempenho, ThePageNamesThePupilClassAndPeriodOfTheSheetShown) {
  b.sql({"INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (11, 'Bia')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1), (11, 1)"});
  n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = "Atenção\t\t\t\t\t9001\r\n";
  n.gerente.respostas[MSG_ROTEIROS_DISCIPLINA] =
      "Atenção#\r\n06/05/2024 09:00:00\tAche a figura\t1,A;1,A;1,A;1,E;:\r\n";
  graficos();
  FGraficos* g = janelas.graficos();
  ASSERT_NE(g, nullptr);
  const QString inicio = g->MskDataInicial->displayText();
  const QString fim = g->MskDataFinal->displayText();
  ASSERT_EQ(inicio, textoDataDigitada(kHoje.addDays(-30)));
  ASSERT_NE(g->ChkDisciplinas->isChecked(), true);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1);
  ASSERT_EQ(g->GrdRot->item(3, 1)->text(), "Ache a figura");

  // Another period typed, not asked for: the sheet is still the first one's.
  test::typeOver(test::named<QLineEdit>(*g, QStringLiteral("MskDataInicial")), QStringLiteral("010124"));
  ASSERT_EQ(g->MskDataInicial->displayText(), "01/01/24");
  clica(*g, QStringLiteral("CmdImprime"));
  ASSERT_TRUE(f.WWW->isVisible());
  // The page's text with its blanks as the reader sees them.
  const auto pagina = [&] { return f.WWW->toPlainText().simplified(); };
  const QString cabeca = "Aluno: Ana Classe: 1A";
  const QString periodo = "Data Inicial: " + inicio + " -- Data Final: " + fim;
  EXPECT_TRUE(pagina().contains(cabeca)) << pagina().toStdString();
  EXPECT_TRUE(pagina().contains(periodo)) << pagina().toStdString();

  // While the page shows, the history window chooses Bia.
  FHist* h = janelas.historico();
  ASSERT_NE(h, nullptr);
  clica(*h, QStringLiteral("CmdAluno_2"));
  ASSERT_TRUE(h->FrmSel->isVisible()) << "the chart window blocks the history window";
  test::chooseInList(h->CmbClasse, 0);
  test::chooseInList(h->CmbAluno, 1);
  clica(*h, QStringLiteral("CmdSelecionar"));
  ASSERT_EQ(f.windowTitle(), "Tavelo | Bia (1A) ");
  ASSERT_EQ(n.estado().aluno, 11);

  // The page closed, the chart window is back with Ana's sheet, under her name.
  clica(f, QStringLiteral("Fecha"));
  ASSERT_TRUE(g->isVisible());
  EXPECT_EQ(g->windowTitle(), "Gráfico de Desempenho |  Ana (1A) ");
  ASSERT_EQ(g->GrdRot->item(3, 1)->text(), "Ache a figura");
  clica(*g, QStringLiteral("CmdImprime"));
  ASSERT_TRUE(f.WWW->isVisible());
  EXPECT_TRUE(pagina().contains(cabeca)) << pagina().toStdString();
  EXPECT_FALSE(pagina().contains("Bia"));
  EXPECT_TRUE(pagina().contains(periodo)) << pagina().toStdString();
  clica(f, QStringLiteral("Fecha"));

  // The next sheet is Bia's, with the period the boxes show then; so is its page.
  ASSERT_TRUE(g->isVisible());
  clica(*g, QStringLiteral("ChkDisciplinas"));
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).size(), 1) << "Bia has no runs: nothing is asked";
  EXPECT_EQ(g->windowTitle(), "Gráfico de Desempenho |  Bia (1A) ");
  EXPECT_EQ(g->GrdRot->rowCount(), 1) << "the sheet keeps its header only";
  clica(*g, QStringLiteral("CmdImprime"));
  EXPECT_TRUE(pagina().contains("Aluno: Bia Classe: 1A")) << pagina().toStdString();
  EXPECT_TRUE(pagina().contains("Data Inicial: 01/01/24 -- Data Final: " + fim)) << pagina().toStdString();
}

TEST_F(JanelasDesempenho, BadDatesAreRefusedAndHalfFilledOnesDoNothing) {
  graficos();
  FGraficos* g = janelas.graficos();
  g->MskDataInicial->setText("31/02/24");
  ASSERT_NE(g->ChkDisciplinas->isChecked(), true);
  clica(*g, QStringLiteral("ChkDisciplinas"));
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "Data Inválida");
  g->MskDataInicial->setText("01/0");
  g->ChkDisciplinas_Click();
  EXPECT_EQ(b.caixas.shown().size(), 1);
  EXPECT_TRUE(n.gerente.textos(MSG_ROTEIROS_DISCIPLINA).isEmpty());
}

TEST_F(JanelasDesempenho, TheGaugesShowTodayAndAnotherPupilWithoutRunsShowsZero) {
  janelas.ultimoRoteiro(QString(), QStringLiteral("Ache a figura"));
  janelas.CmdDesempenho_Click();
  FDesemp* d = janelas.desempenho();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->LblAluno->text(), " Ana (1A) \r\n06/05/2024") << "today in the Brazilian short form";
  EXPECT_EQ(d->FrmAcertos->title(), "Acertos ( 3 )");
  EXPECT_EQ(d->FrmErros->title(), "Erros ( 1 )");
  EXPECT_EQ(d->PicAcertos->valor(), 75);
  EXPECT_EQ(d->PicErros->valor(), 25);
  EXPECT_EQ(d->PicGlobalAcertos->valor(), 75);
  EXPECT_FALSE(d->PicUltRot->isVisible()) << "no picture of the last script";
  guarda(d, QStringLiteral("siltra_desempenho"));

  n.estado().aluno = 11;
  d->Form_Activate();
  EXPECT_EQ(d->FrmAcertos->title(), "Acertos ( 0 )");
  EXPECT_EQ(d->PicAcertos->valor(), 0);
  EXPECT_EQ(d->PicGlobalErros->valor(), 0);

  n.estado().aluno = 0;
  d->Form_Activate();
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "Falta selecionar um Aluno !!!");
  janelas.CmdDesempenho_Click();
  EXPECT_FALSE(d->isVisible());
}

TEST_F(JanelasDesempenho, TheManualsListIsKeptFreeOfRepeatsAndNarrowsTheTreeToAGame) {
  n.gerente.respostas[MSG_MANUAIS_JOGOS] =
      "Manual da memória\t\t\t\t\t301\t12\r\nManual do dominó\t\t\t\t\tx\t14\r\n";
  janelas.Command1_Click();
  FManual* m = janelas.manual();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(janelas.manualVisivel());
  EXPECT_EQ(n.gerente.textos(MSG_SELECIONA_ROTEIROS), QStringList{""});
  EXPECT_EQ(n.gerente.textos(MSG_MANUAIS_JOGOS).value(0), "MANUAL");
  m->LstJogo->setCurrentRow(0);
  m->Form_Activate();
  m->Form_Activate();
  EXPECT_EQ(m->LstJogo->count(), 2);
  EXPECT_EQ(m->LstJogo->currentRow(), 0) << "the selected game stays selected";

  m->CmdSelec_Click();
  EXPECT_EQ(n.gerente.textos(MSG_SELECIONA_ROTEIROS).last(), "JOGO = 12\tManu");
  m->LstJogo_DblClick();
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_ROTEIRO), QStringList{"301"});
  m->LstJogo->setCurrentRow(1);
  m->LstJogo_DblClick();
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_ROTEIRO).size(), 1) << "a code that is no number sends nothing";
  m->CmdManuGeral_Click();
  EXPECT_EQ(n.gerente.textos(MSG_EXECUTA_AULA), QStringList{"3908"});

  n.estado().curso = "7";
  m->close();
  EXPECT_FALSE(janelas.manualVisivel());
  EXPECT_EQ(n.gerente.textos(MSG_SELECIONA_ROTEIROS).last(), "7\tClick") << "the game's tree goes";
}

// A look at the manuals, closed with the window's X or its button, keeps the
// teacher's place in the tree: nothing is asked of the manager.
TEST_F(JanelasDesempenho, ClosingTheManualsAfterALookKeepsTheTeachersPlace) {
  n.estado().curso = "7";
  for (bool botao : {false, true}) {
    janelas.Command1_Click();
    FManual* m = janelas.manual();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(janelas.manualVisivel());
    n.gerente.pedidos.clear();
    if (botao)
      QTest::mouseClick(m->CmdFecha, Qt::LeftButton);
    else
      m->close();
    EXPECT_FALSE(janelas.manualVisivel());
    EXPECT_TRUE(n.gerente.textos(MSG_SELECIONA_ROTEIROS).isEmpty()) << (botao ? "CmdFecha" : "X");
    EXPECT_TRUE(n.gerente.textos(MSG_LISTA_DISCIPLINAS).isEmpty());
  }
}

TEST_F(JanelasDesempenho, NoGameSelectedSaysSo) {
  janelas.Command1_Click();
  janelas.manual()->CmdSelec_Click();
  ASSERT_EQ(b.caixas.shown().size(), 1);
  EXPECT_EQ(b.caixas.shown()[0].prompt, "Selecione um Jogo");
  EXPECT_EQ(b.caixas.shown()[0].title, "Manuais");
}

}  // namespace
}  // namespace tavelo::lessons
