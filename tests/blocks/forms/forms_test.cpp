// The block runner's windows on the offscreen screen, with stand-ins for the
// other programs: the start-up's main screen and side panel, a discipline and a
// month opening their block, the script window's buttons, tips, back button
// and closing, and the main screen's closing notices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "blocks/forms/controles.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "blocks/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/imagem_botao.h"
#include "common/util/msgbox.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/blocks/programa_na_tela.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

class Forms : public ProgramaNaTela {
 protected:
  // The teacher's click on the named control of a window, through that window.
  static void clica(const QWidget& janela, const QString& nome) {
    tavelo::test::clickThrough(tavelo::test::named(janela, nome));
  }
  void disciplina(int i) { clica(programa.fPrincip(), QStringLiteral("ImgBloco_%1").arg(i)); }
  void roteiro(int i) { clica(programa.fZududo(), QStringLiteral("ImgBotao_%1").arg(i)); }
  // A month chosen on the side panel, with a click on its round mark.
  void mes(int k) {
    auto* opcao = tavelo::test::named<QRadioButton>(programa.fAux(), QStringLiteral("OptMeses_%1").arg(k));
    QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(8, opcao->height() / 2));
  }
  void SetUp() override {
    ProgramaNaTela::SetUp();
    inst.escreveBloco(
        "0325MAF1.kbx",
        test::textoBloco({Roteiro{"Somas",
                                  "4001",
                                  {Licao{"a", test::linhaAula(1), "Ruvo", "j.htm;Jogo"},
                                   Licao{"b", test::linhaAula(2)}, Licao{"g", test::linhaAula(7)}},
                                  "",
                                  "Somar até dez"},
                          Roteiro{"Restas", "4002", {Licao{"c", test::linhaAula(3)}}},
                          Roteiro{"CALC", "1", {Licao{"d", "(1,1)2610<SPÇ>"}}}},
                         "Março", "Contar"));
    inst.escreveBloco(
        "0325POF1.kbx",
        test::textoBloco({Roteiro{"Letras", "4101", {Licao{"e", test::linhaAula(4)}}}}, "Março", "Ler"));
    inst.escreveBloco(
        "0425MAF1.kbx",
        test::textoBloco({Roteiro{"Abril",
                                  "4201",
                                  {Licao{"f", test::linhaAula(5)}, Licao{"h", test::linhaAula(8)},
                                   Licao{"i", test::linhaAula(9)}}}},
                         "Abril", "Mais contas"));
  }
};

TEST_F(Forms, StartUpShowsTheMonthsDisciplinesAndAnnouncesTheGenericPupil) {
  ASSERT_TRUE(start());
  FPrincip& p = programa.fPrincip();
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.windowTitle(), "Série: Fundamental I");
  EXPECT_EQ(programa.fZududo().windowTitle(), "Série: Fundamental I");
  EXPECT_FALSE(programa.fZududo().isVisible());
  EXPECT_NE(programa.janela(), 0);
  EXPECT_EQ(ModKestal::hookedWindow(), programa.janela()) << "only the script window is published and hooked";
  EXPECT_TRUE(programa.fAux().isVisible());
  EXPECT_EQ(programa.fAux().x(), p.x() + p.width() - 1) << "docked at the main screen's right edge";
  ASSERT_EQ(programa.fAux().numeroMeses(), 2);
  EXPECT_EQ(programa.fAux().OptMeses(1)->text(), "Março");
  EXPECT_EQ(programa.fAux().OptMeses(2)->text(), "Abril");
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(p.ImgBloco(i)->isVisibleTo(&p), i == 9 || i == 10) << "button " << i;
  EXPECT_EQ(programs.texts(MSG_ALUNO, manager), QStringList{"9999"});
  EXPECT_EQ(programs.texts(MSG_CLASSE, manager), QStringList{"9999"});
  EXPECT_EQ(st().CodAluno, 9999);
  EXPECT_EQ(st().RotAtual, 1);
}

TEST_F(Forms, ThePointerMovingOverAButtonKeepsThatButtonsTip) {
  ASSERT_TRUE(start());
  FPrincip& p = programa.fPrincip();
  ASSERT_TRUE(p.hasMouseTracking()) << "the form hears moves that reach it";
  // A move over the button is the button's: the form's own move handler,
  // which clears the tip, must not hear it as well.
  for (const QPoint ponto : {QPoint(2, 2), p.ImgBloco(9)->rect().center()}) {
    st().BotaoDica = -1;
    QMouseEvent movimento(QEvent::MouseMove, ponto, p.ImgBloco(9)->mapToGlobal(ponto), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p.ImgBloco(9), &movimento);
    EXPECT_EQ(st().BotaoDica, 9) << "at " << ponto.x() << "," << ponto.y();
  }
  // A move over the form itself still clears it.
  QMouseEvent fora(QEvent::MouseMove, QPoint(1, 1), p.mapToGlobal(QPoint(1, 1)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&p, &fora);
  EXPECT_EQ(st().BotaoDica, -1);
}

TEST_F(Forms, MultiUserStartAnnouncesNothing) {
  ASSERT_TRUE(start(" /ESCOLA:"));
  EXPECT_TRUE(programs.texts(MSG_ALUNO).isEmpty());
  EXPECT_EQ(st().CodAluno, 9999) << "the start-up's generic pupil all the same";
}

TEST_F(Forms, TheManagersQuestionAnsweredNoEndsTheStart) {
  boxes.setNextAnswer(vbNo);
  EXPECT_FALSE(programa.Main("/CD /CFG:" + inst.cfg()));
  EXPECT_FALSE(programa.carregado());
}

TEST_F(Forms, ADisciplineOpensItsBlockAndAMonthOpensAnother) {
  ASSERT_TRUE(start());
  FPrincip& p = programa.fPrincip();
  FZududo& z = programa.fZududo();
  disciplina(9);
  EXPECT_FALSE(p.isVisible());
  ASSERT_TRUE(z.isVisible());
  EXPECT_EQ(z.LblTitulo()->text(), "Roteiros de Matemática");
  EXPECT_EQ(st().NomeDisc, "Matemática");
  EXPECT_TRUE(z.ImgBotao(1)->isVisibleTo(&z));
  EXPECT_TRUE(z.ImgBotao(2)->isVisibleTo(&z));
  EXPECT_FALSE(z.ImgBotao(3)->isVisibleTo(&z)) << "the CALC store has no button";
  EXPECT_EQ(z.ImgBotao(1)->dica(), "Somas - Somar até dez");

  // The tip of the button under the pointer.
  st().BotaoDica = 1;
  z.TmrRot_Timer();
  EXPECT_TRUE(z.FrmTip()->isVisibleTo(&z));
  EXPECT_EQ(z.FrmTip()->texto(), "Somas - Somar até dez");
  EXPECT_GT(z.FrmTip()->geometry().top(), z.ImgBotao(1)->geometry().top())
      << "below a button of the upper left";

  // Another month while the script window is up: the same discipline's block of that month.
  mes(2);
  EXPECT_EQ(st().TagMes, "2");
  EXPECT_TRUE(z.isVisible());
  EXPECT_EQ(st().VetRoteiros[1].nome, "Abril");
  EXPECT_TRUE(z.ImgBotao(1)->isVisibleTo(&z));
  EXPECT_FALSE(z.ImgBotao(2)->isVisibleTo(&z));

  // The back button: the main screen and panel again, the buttons emptied.
  clica(z, QStringLiteral("cmdVoltar"));
  EXPECT_FALSE(z.isVisible());
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(z.ImgBotao(1)->isVisibleTo(&z));
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(p.ImgBloco(i)->isVisibleTo(&p), i == 9) << "April has only Matemática";
}

TEST_F(Forms, AMonthClickedChangesTheDisciplines) {
  ASSERT_TRUE(start());
  FPrincip& p = programa.fPrincip();
  QRadioButton* abril = programa.fAux().OptMeses(2);
  QTest::mouseClick(abril, Qt::LeftButton, {}, QPoint(8, abril->height() / 2));
  EXPECT_EQ(st().TagMes, "2");
  EXPECT_TRUE(abril->isChecked());
  EXPECT_FALSE(p.ImgBloco(10)->isVisibleTo(&p)) << "no Português block in April";
  EXPECT_TRUE(p.ImgBloco(9)->isVisibleTo(&p));
}

TEST_F(Forms, ADisciplineWithoutABlockShowsNoScripts) {
  ASSERT_TRUE(start());
  // A discipline without a block has no button: April, chosen while March's
  // Portuguese scripts are up, has no Portuguese block.
  ASSERT_FALSE(programa.fPrincip().ImgBloco(2)->isVisibleTo(&programa.fPrincip()));
  disciplina(10);
  mes(2);
  FZududo& z = programa.fZududo();
  EXPECT_TRUE(z.isVisible());
  EXPECT_EQ(z.LblTitulo()->text(), QStringLiteral("ROTEIROS NÃO DISPONÍVEIS"));
  for (int i = 1; i <= 16; ++i) EXPECT_FALSE(z.ImgBotao(i)->isVisibleTo(&z));
}

TEST_F(Forms, MainScreenTipInBlueOrTheRedNotice) {
  ASSERT_TRUE(start());
  FPrincip& p = programa.fPrincip();
  st().BotaoDica = 9;
  p.TmrDisc_Timer();
  EXPECT_TRUE(p.FrmTip()->isVisibleTo(&p));
  EXPECT_EQ(p.FrmTip()->texto(), "Matemática - Contar");
  EXPECT_TRUE(p.FrmTip()->TxtInf()->styleSheet().contains("#0000ff"));
  st().BotaoDica = 2;
  p.TmrDisc_Timer();
  EXPECT_EQ(p.FrmTip()->texto(), QStringLiteral("ROTEIROS NÃO DISPONÍVEIS. ESCOLHA OUTRO MÊS."));
  EXPECT_TRUE(p.FrmTip()->TxtInf()->styleSheet().contains("#ff0000"));
  // The script window up: the main screen's tip is left alone.
  disciplina(10);
  st().BotaoDica = 9;
  p.FrmTip()->setTexto("x");
  p.TmrDisc_Timer();
  EXPECT_EQ(p.FrmTip()->texto(), "x");
}

TEST_F(Forms, ScriptButtonsRunSelectOrRefuse) {
  programs.onStart("ruvo", caption::Player);
  ASSERT_TRUE(start());
  disciplina(9);
  FZududo& z = programa.fZududo();
  roteiro(1);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA), QStringList{test::linhaAula(1)});
  EXPECT_TRUE(st().RoteiroIniciado);

  st().SelecionandoRoteiros = true;
  boxes.clear();
  roteiro(2);
  roteiro(2);
  EXPECT_EQ(st().RoteirosSelecionados, "4002\r\n4002\r\n") << "a code may stand twice";
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[0].prompt, "Roteiro Incluído");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).size(), 1) << "nothing runs while selecting";

  st().SelecionandoRoteiros = false;
  roteiro(1);
  EXPECT_EQ(boxes.shown().last().prompt, "Roteiro não autorizado");
  EXPECT_EQ(boxes.shown().last().title, "Selecionador de Roteiros");
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).size(), 1);
}

// A click on a script button is a handler of the gate: a message that comes
// while one of its boxes is open (here the refusal) waits for the click's end,
// and the lesson sent from it answers its ready message inside the send.
TEST_F(Forms, AClickOnAScriptIsOneHandlerAndWhatComesMeanwhileWaits) {
  programs.onStart("ruvo", caption::Player);
  ASSERT_TRUE(start());
  disciplina(9);
  FZududo& z = programa.fZududo();
  QList<bool> respostas;
  programs.duranteEnvio = [&](const test::FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA) respostas << programa.core().recebe(MSG_DADOS_JOGO, QString());
  };
  QTest::mouseClick(z.ImgBotao(1), Qt::LeftButton);
  const qint32 ruvo = programs.windows[caption::Player];
  ASSERT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo), QStringList{test::linhaAula(1)});
  EXPECT_EQ(programs.texts(MSG_DADOS_JOGO, ruvo), QStringList{"1#j.htm;Jogo"});
  EXPECT_EQ(respostas, QList<bool>{true});

  st().RoteirosSelecionados = "4001\r\n";
  qint32 alunoNaCaixa = -1;
  const MessageBoxHandler antes = setMessageBoxHandler([&](const QString&, int estilo, const QString&) {
    respostas << programa.core().recebe(MSG_ALUNO, "12");
    alunoNaCaixa = st().CodAluno;
    return defaultAnswer(estilo);
  });
  QTest::mouseClick(z.ImgBotao(2), Qt::LeftButton);
  setMessageBoxHandler(antes);
  EXPECT_EQ(alunoNaCaixa, 9999) << "handled inside the box";
  EXPECT_EQ(st().CodAluno, 12);
  EXPECT_EQ(respostas, (QList<bool>{true, true}));
  EXPECT_EQ(st().RotAtual, 1) << "the refused script is not walked";
}

// Another month or discipline chosen while a script runs opens its block, and
// the script goes on with its own lessons to its end: the pupil's answers are
// logged under it, with its own discipline.
TEST_F(Forms, AnotherMonthOrDisciplineWhileAScriptRunsLeavesItsLessonsAndAnswersToIt) {
  programs.onStart("ruvo", caption::Player);
  ASSERT_TRUE(start());
  BlocksCore& core = programa.core();
  auto linhas = [&] {
    return manager::test::queryRows(inst.cadastros(),
                                    "SELECT RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  };
  disciplina(9);
  roteiro(1);  // March's "Somas"
  const qint32 ruvo = programs.windows[caption::Player];
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "1,A;;;0"));
  mes(2);
  ASSERT_TRUE(programa.fZududo().isVisible());
  ASSERT_EQ(st().VetRoteiros[1].nome, "Abril") << "April's block shows";
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "2,A;;;0"));
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "3,E;;;0"));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo),
            (QStringList{test::linhaAula(1), test::linhaAula(2), test::linhaAula(7)}))
      << "only Somas' lessons";
  EXPECT_EQ(linhas(), QStringList{"4001\tMatemática<disc>Somas<rot>1,A;;;0:2,A;;;0:3,E;;;0:"});

  // April's script, then back to the main screen, March and Português.
  roteiro(1);
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "4,A;;;0"));
  clica(programa.fZududo(), QStringLiteral("cmdVoltar"));
  mes(1);
  disciplina(10);
  ASSERT_EQ(st().VetRoteiros[1].nome, "Letras") << "March's Português block shows";
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "5,A;;;0"));
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, ""));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).mid(3),
            (QStringList{test::linhaAula(5), test::linhaAula(8), test::linhaAula(9)}))
      << "only Abril's lessons";
  EXPECT_EQ(linhas().mid(1), QStringList{"4201\tMatemática<disc>Abril<rot>4,A;;;0:5,A;;;0:"});
}

// The teacher copies a script's figures while a pupil is in the middle of the
// running one (answering "Não" to the question, or "Sim"): the pupil stays
// where she is, and her next lesson is the one after hers.
TEST_F(Forms, CopyingAScriptsFiguresMidScriptLeavesThePupilWhereSheIs) {
  programs.onStart("ruvo", caption::Player);
  programa.setPerguntaPasta(
      [&](const QString&, const QString&, const QString&) { return inst.path("copias"); });
  ASSERT_TRUE(start());
  // The player says it is ready with each lesson inside its send, as the real one does.
  programs.duranteEnvio = [&](const test::FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA) programa.core().recebe(MSG_DADOS_JOGO, QString(), s.to);
  };
  disciplina(9);
  roteiro(1);  // Somas: a, b, g
  const qint32 ruvo = programs.windows[caption::Player];
  ASSERT_TRUE(programa.core().recebe(MSG_PROXIMA, "1,A;;;0", ruvo));
  ASSERT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(2));
  for (const int resposta : {vbNo, vbYes}) {
    QTest::mouseClick(programa.fAux().ChkFig(), Qt::LeftButton, {},
                      QPoint(6, programa.fAux().ChkFig()->height() / 2));
    ASSERT_TRUE(programa.fAux().ChkFig()->isChecked());
    boxes.setNextAnswer(resposta);
    roteiro(2);
    programa.fAux().ChkFig()->setChecked(false);
  }
  ASSERT_TRUE(programa.core().recebe(MSG_PROXIMA, "2,A;;;0", ruvo));
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA, ruvo).last(), test::linhaAula(7)) << "sent back to another lesson";
  ASSERT_TRUE(programa.core().recebe(MSG_PROXIMA, "3,A;;;0", ruvo));
  EXPECT_EQ(manager::test::queryRows(inst.cadastros(), "SELECT RO_Cod, LG_Resp FROM LG_LogAulas"),
            QStringList{"4001\tMatemática<disc>Somas<rot>1,A;;;0:2,A;;;0:3,A;;;0:"});
}

TEST_F(Forms, ManagersCloseHidesTheScriptWindowWhichKeepsReceiving) {
  ASSERT_TRUE(start());
  disciplina(9);
  EXPECT_TRUE(programa.core().TrataWM_COPYDATA(MSG_FECHA, QString()));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !programa.fZududo().isVisible(); }, 5000));
  EXPECT_TRUE(programa.fPrincip().isVisible());
  EXPECT_EQ(ModKestal::hookedWindow(), programa.janela());
}

TEST_F(Forms, F5OpensTheBlockAgain) {
  ASSERT_TRUE(start());
  disciplina(9);
  st().VetRoteiros.clear();
  QTest::keyClick(&programa.fZududo(), Qt::Key_F5);
  ASSERT_EQ(st().VetRoteiros.size(), 4);
  EXPECT_EQ(st().VetRoteiros[1].nome, "Somas");
}

TEST_F(Forms, ClosingTheMainScreenTellsTheManagerAndTheLessonPrograms) {
  programs.onStart("ruvo", caption::Player);
  ASSERT_TRUE(start());
  disciplina(9);
  roteiro(1);
  const qint32 ruvo = programs.windows[caption::Player];
  programa.fPrincip().close();
  EXPECT_EQ(programs.texts(MSG_FECHA, manager), QStringList{""});
  EXPECT_EQ(programs.texts(MSG_ENCERRA, ruvo), QStringList{""});
  EXPECT_EQ(ModKestal::hookedWindow(), 0);
  EXPECT_FALSE(programa.fAux().isVisible());
  EXPECT_TRUE(tavelo::test::waitFor([&] { return ended; }, 5000));
}

}  // namespace
}  // namespace tavelo::blocks
