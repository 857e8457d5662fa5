// The calculator program without its forms: screens of each lesson kind, the
// dispatcher, navigation and the close sequence, authoring's end and save.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include <gtest/gtest.h>

#include "calc/core/avaliador.h"
#include "calc/core/calc_core.h"
#include "calc/core/command_line.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "support/recording_msgbox.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

struct Sent {
  quint32 code;
  QString text;
  bool managerOnly;
};

// Records what the core asks of the program; hub and manager presence are set by the test.
class RecordingHost : public CalcHost {
 public:
  bool hub = true;
  bool manager = true;
  QList<Sent> sent;
  int unhooks = 0;
  int quits = 0;
  std::optional<QString> inputAnswer;  // nothing: cancelled
  bool inputUnchanged = false;         // OK pressed on the box as it opened

  bool enviaAoHub(quint32 code, const QString& text, bool managerOnly) override {
    // As the transport does, a text longer than one message is not sent.
    const bool taken = (managerOnly ? manager : (hub || manager)) && toAnsi(text).size() <= MaxTextoMensagem;
    if (!taken) {
      MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
      return false;
    }
    sent.append({code, text, managerOnly});
    return true;
  }
  void unhook() override { ++unhooks; }
  void encerraPrograma() override { ++quits; }
  void caixaDeEntrada(const QString&, const QString& shown,
                      std::function<void(const std::optional<QString>&)> answer) override {
    answer(inputUnchanged ? std::optional<QString>(shown) : inputAnswer);
  }
  int count(quint32 code) const {
    int n = 0;
    for (const Sent& s : sent) n += s.code == code;
    return n;
  }
};

struct Program {
  RecordingHost host;
  CalcCore core{host, RandomSource([] { return 0.5f; })};

  void receive(const lesson::Aula& a) { core.TrataWM_COPYDATA(MSG_TEXTO_AULA, a.Monta_TextoAula()); }
  bool visible(Form f) const { return core.janela(f).visivel; }
  bool loaded(Form f) const { return core.janela(f).carregada; }
};

TEST(CalcScreens, EachLessonKindGetsItsScreen) {
  const struct {
    int atividade, modo;
    int tipoTela, largura;
    const char* confere;
    bool plan, fim, fechar, exibicao;
  } cases[] = {
      {1, 1, 1, LarguraEstreita, "Confere", false, true, true, true},
      {1, 2, 1, LarguraEstreita, "Confere", false, true, true, true},
      {1, 3, 3, LarguraEstreita, "Planilha", true, true, true, false},
      {2, 1, 2, LarguraLarga, "Confere", false, true, true, true},
      {2, 2, 2, LarguraLarga, "Confere", false, true, true, true},
      // the layout builds nothing; the mode shows the (empty) worksheet
      {2, 3, 3, LarguraEstreita, "Planilha", true, true, true, false},
  };
  for (const auto& c : cases) {
    Program p;
    p.receive(lessonWith(21, 10, c.atividade, c.modo, {{2, 1, "4"}}));
    const CalcFace& f = p.core.calc;
    const QString name = QString("%1,%2").arg(c.atividade).arg(c.modo);
    EXPECT_EQ(p.core.estado.Tipo_Tela, c.tipoTela) << name.toStdString();
    EXPECT_EQ(f.largura, c.largura) << name.toStdString();
    EXPECT_EQ(f.Bt_Confere, c.confere) << name.toStdString();
    EXPECT_EQ(p.visible(Form::Plan), c.plan) << name.toStdString();
    EXPECT_EQ(f.Bt_FimVisivel, c.fim) << name.toStdString();
    EXPECT_EQ(f.Bt_FecharVisivel, c.fechar) << name.toStdString();
    EXPECT_EQ(f.CmdExibicaoVisivel, c.exibicao) << name.toStdString();
    EXPECT_FALSE(f.CmdPlanilhaVisivel) << name.toStdString();
    EXPECT_TRUE(p.visible(Form::Calc));
    EXPECT_TRUE(p.core.janela(Form::Calc).noTopo);
    EXPECT_EQ(p.core.plan.grade.text(1, 0), c.atividade == 1 && c.modo == 3 ? "4" : "") << name.toStdString();
    EXPECT_EQ(p.core.exercicio.text(1, 0), c.atividade == 2 && c.modo != 3 ? "4" : "") << name.toStdString();
    ASSERT_EQ(p.host.count(MSG_DADOS_JOGO), 1);
  }
}

TEST(CalcScreens, AModeCountOfZeroRunsOnlyTheCommonSteps) {
  Program p;
  p.receive(lessonWith(16, 4, 2, 1, {}));
  lesson::Aula zero = lessonWith(16, 4, 0, 0, {{2, 1, "4"}});
  p.receive(zero);
  EXPECT_EQ(p.core.estado.Atividade, 0);
  // Nothing of the lesson before: the screen of a calculator just started.
  EXPECT_EQ(p.core.estado.Tipo_Tela, 0);
  EXPECT_EQ(p.core.calc.largura, LarguraEstreita);
  EXPECT_EQ(p.core.exercicio.text(1, 0), "");
  EXPECT_EQ(p.host.count(MSG_DADOS_JOGO), 2);
}

TEST(CalcMessages, LessonTextsAndTheirTails) {
  Program p;
  const QString text = lessonWith(16, 4, 2, 1, {{2, 1, "7"}}).Monta_TextoAula();
  p.core.TrataWM_COPYDATA(MSG_TEXTO_AULA, text + "CMDEXEC");
  EXPECT_EQ(p.core.exercicio.text(1, 0), "7");
  // A text the reader refuses sets up an empty calculator lesson and still answers.
  p.core.TrataWM_COPYDATA(MSG_TEXTO_AULA, "(x,y) lixo");
  EXPECT_EQ(p.core.estado.Atividade, 2);
  EXPECT_EQ(p.core.estado.Modo, 1);
  EXPECT_EQ(p.core.exercicio.text(1, 0), "");
  EXPECT_EQ(p.host.count(MSG_DADOS_JOGO), 2);
  for (const Sent& s : p.host.sent) EXPECT_TRUE(s.text.isEmpty());
  EXPECT_FALSE(p.core.TrataWM_COPYDATA(2099, "x"));
}

// The hub says "PRIMEIRA" or "ULTIMA" before the lesson it sends: that
// lesson's buttons; a lesson sent later without a word has both.
TEST(CalcMessages, FirstAndLastLessonDisableTheirOwnNavigation) {
  Program p;
  p.core.TrataWM_COPYDATA(MSG_ESTADO_ROTEIRO, "ultima");
  p.core.TrataWM_COPYDATA(MSG_ESTADO_ROTEIRO, "ESCONDE");
  p.receive(lessonWith(16, 4, 2, 1, {}));
  EXPECT_TRUE(p.core.calc.Bt_AnteriorHabilitado);
  EXPECT_FALSE(p.core.calc.Bt_ProximaHabilitado);
  // Another script's first lesson, sent with the last one still on screen.
  p.core.TrataWM_COPYDATA(MSG_ESTADO_ROTEIRO, "PRIMEIRA");
  p.receive(lessonWith(21, 10, 1, 3, {}));
  EXPECT_FALSE(p.core.calc.Bt_AnteriorHabilitado);
  EXPECT_FALSE(p.core.plan.CmdAnteriorHabilitado);
  EXPECT_TRUE(p.core.plan.CmdProximaHabilitado) << "the last lesson's word is not this one's";
  p.receive(lessonWith(21, 10, 1, 3, {}));
  EXPECT_TRUE(p.core.plan.CmdAnteriorHabilitado);
  EXPECT_TRUE(p.core.plan.CmdProximaHabilitado);

  p.core.TrataWM_COPYDATA(MSG_ESTADO_ROTEIRO, "ULTIMA");
  p.receive(lessonWith(21, 10, 1, 3, {}));
  EXPECT_FALSE(p.core.plan.CmdProximaHabilitado);
  p.core.CmdAnterior_Click();
  EXPECT_FALSE(p.visible(Form::Calc));
  EXPECT_FALSE(p.visible(Form::Plan));
  EXPECT_TRUE(p.core.plan.CmdProximaHabilitado);
  ASSERT_EQ(p.host.count(MSG_ANTERIOR), 1);
  p.receive(lessonWith(16, 4, 2, 1, {}));
  EXPECT_TRUE(p.core.calc.Bt_AnteriorHabilitado);
  EXPECT_TRUE(p.core.calc.Bt_ProximaHabilitado);

  p.core.Bt_Proxima_Click();
  EXPECT_FALSE(p.visible(Form::Calc));
  EXPECT_EQ(p.host.sent.last().code, MSG_PROXIMA);
}

TEST(CalcMessages, TheGamesReplyFillsBothButtons) {
  Program p;
  p.receive(lessonWith(21, 10, 1, 3, {}));
  p.core.TrataWM_COPYDATA(MSG_DADOS_JOGO, "9022#somas.htm;Jogo das somas;descrição\r\noutro.htm;Outro");
  EXPECT_EQ(p.core.calc.jogos, (BotaoJogos{true, "somas.htm", "Jogo das somas"}));
  EXPECT_EQ(p.core.plan.jogos, p.core.calc.jogos);
  p.core.TrataWM_COPYDATA(MSG_DADOS_JOGO,
                          "9022# ;Sem arquivo");  // a first row without a file changes nothing
  EXPECT_TRUE(p.core.calc.jogos.visivel);
  p.core.TrataWM_COPYDATA(MSG_DADOS_JOGO, "");
  EXPECT_EQ(p.core.calc.jogos, BotaoJogos{});
  EXPECT_EQ(p.core.plan.jogos, BotaoJogos{});
}

TEST(CalcMessages, NextWithoutAHubShowsTheBoxAndStaysHidden) {
  tavelo::test::RecordingMessageBoxes boxes;
  Program p;
  p.receive(lessonWith(16, 4, 2, 1, {}));
  p.host.hub = p.host.manager = false;
  p.core.Bt_Proxima_Click();
  EXPECT_FALSE(p.visible(Form::Calc));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, MsgProblemaComunicacao);
  EXPECT_EQ(boxes.shown()[0].title, TituloGanchos);
}

// The hub's 2071 ends the program with exactly one 2071 in answer, whatever
// forms earlier lessons left loaded.
TEST(CalcClose, TheHubsEndIsAnsweredOnce) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> lessons;
    bool finishSheet;
  } cases[] = {
      {"calculator", {{2, 1}}, false},
      {"worksheet", {{1, 3}}, false},
      {"calculator after a finished worksheet", {{1, 3}, {2, 1}}, true},
      {"no lesson yet", {}, false},
  };
  for (const auto& c : cases) {
    Program p;
    for (const auto& [a, m] : c.lessons) {
      p.receive(lessonWith(21, 10, a, m, {}));
      if (c.finishSheet && m == 3) p.core.CmdFim_Click();
    }
    p.host.sent.clear();
    p.core.TrataWM_COPYDATA(MSG_ENCERRA, QString());
    EXPECT_EQ(p.host.count(MSG_ENCERRA), 1) << c.name;
    EXPECT_EQ(p.host.sent.size(), 1) << c.name;
    EXPECT_EQ(p.host.unhooks, 1) << c.name;
    EXPECT_EQ(p.host.quits, 1) << c.name;
    EXPECT_TRUE(p.core.encerrado()) << c.name;
    EXPECT_FALSE(p.loaded(Form::Plan)) << c.name;
  }
}

// Past the script's end the hub logged the run on next: its end later gets no
// answer, which would log the run a second time.
TEST(CalcClose, AfterNextTheHubsEndIsNotAnswered) {
  for (const bool sheet : {false, true}) {
    Program p;
    p.receive(lessonWith(21, 10, sheet ? 1 : 2, sheet ? 3 : 1, {}));
    sheet ? p.core.CmdProxima_Click() : p.core.Bt_Proxima_Click();
    p.host.sent.clear();
    p.core.TrataWM_COPYDATA(MSG_ENCERRA, QString());
    EXPECT_TRUE(p.host.sent.isEmpty()) << sheet;
    EXPECT_EQ(p.host.quits, 1) << sheet;
  }
  Program p;
  p.receive(lessonWith(16, 4, 2, 1, {}));
  p.core.Bt_Anterior_Click();
  p.receive(lessonWith(16, 4, 2, 1, {}));  // a lesson came: it is answered again
  p.host.sent.clear();
  p.core.TrataWM_COPYDATA(MSG_ENCERRA, QString());
  EXPECT_EQ(p.host.count(MSG_ENCERRA), 1);
}

TEST(CalcClose, ClosingTheWindowsByTheirCloseBox) {
  {
    // A running calculator closes to hidden, telling no one.
    Program p;
    p.receive(lessonWith(16, 4, 2, 1, {}));
    p.host.sent.clear();
    EXPECT_FALSE(p.core.Calc_QueryUnload());
    EXPECT_FALSE(p.visible(Form::Calc));
    EXPECT_TRUE(p.host.sent.isEmpty());
    EXPECT_EQ(p.host.quits, 0);
  }
  {
    // In a worksheet the calculator window goes away; the sheet's close then ends the program.
    Program p;
    p.receive(lessonWith(21, 10, 1, 3, {}));
    p.host.sent.clear();
    EXPECT_TRUE(p.core.Calc_QueryUnload());
    EXPECT_FALSE(p.visible(Form::Calc));
    EXPECT_TRUE(p.visible(Form::Plan));
    EXPECT_EQ(p.host.quits, 0);
    EXPECT_TRUE(p.core.Plan_QueryUnload());
    EXPECT_EQ(p.host.count(MSG_ENCERRA), 1);
    EXPECT_EQ(p.host.unhooks, 1);
    EXPECT_EQ(p.host.quits, 1);
  }
  {
    // Closing the sheet first only hides it, with the calculator.
    Program p;
    p.receive(lessonWith(21, 10, 1, 3, {}));
    EXPECT_FALSE(p.core.Plan_QueryUnload());
    EXPECT_FALSE(p.visible(Form::Plan));
    EXPECT_FALSE(p.visible(Form::Calc));
    EXPECT_TRUE(p.loaded(Form::Plan));
    EXPECT_EQ(p.host.quits, 0);
  }
}

TEST(CalcClose, SairAndTerminaEndTheScreenWithoutAMessage) {
  Program p;
  p.receive(lessonWith(21, 10, 1, 3, {}));
  p.core.Bt_Fechar_Click();  // in a worksheet "Sair" only hides the calculator
  EXPECT_FALSE(p.visible(Form::Calc));
  EXPECT_TRUE(p.visible(Form::Plan));
  p.receive(lessonWith(16, 4, 2, 1, {}));
  p.host.sent.clear();
  p.core.Bt_Fim_Click();
  EXPECT_FALSE(p.visible(Form::Calc));
  EXPECT_FALSE(p.loaded(Form::Plan));
  EXPECT_TRUE(p.host.sent.isEmpty());
  EXPECT_FALSE(p.core.encerrado());
}

struct Authoring : Program {
  tavelo::test::RecordingMessageBoxes boxes;
  Authoring(int atividade, int modo) {
    core.LeParametros({{"MT", ""}});
    receive(lessonWith(21, 10, atividade, modo, {{1, 1, "Título"}, {2, 1, "<A1+B1>"}, {21, 1, "Some"}}));
    host.sent.clear();
  }
  int questions() const {
    int n = 0;
    for (const auto& b : boxes.shown()) n += b.prompt == "Deseja salvar as alterações?";
    return n;
  }
};

TEST(CalcAuthoring, TheScreenShowsTheRawCellsAndTheCombos) {
  Authoring a(1, 3);
  const CalcFace& f = a.core.calc;
  EXPECT_EQ(f.Bt_Confere, "Planilha");  // the activation of a worksheet
  EXPECT_EQ(f.Bt_Fim, "Fim da Montagem");
  EXPECT_TRUE(f.combosVisiveis);
  EXPECT_EQ(f.Cmb_Atividade, 0);
  EXPECT_EQ(f.Cmb_Modo, 2);
  EXPECT_FALSE(f.Bt_FecharHabilitado);
  EXPECT_TRUE(f.Frm_ColunasVisivel);
  EXPECT_EQ(a.core.plan.grade.text(1, 0), "=A1+B1");
  EXPECT_TRUE(a.visible(Form::Plan));

  Authoring b(2, 1);
  EXPECT_EQ(b.core.calc.Bt_Confere, "Apaga Planilha");
  EXPECT_EQ(b.core.calc.largura, LarguraMontagem);
  EXPECT_EQ(b.core.exercicio.text(0, 0), "Título");
  b.core.Cmb_Coluna_Click(0);
  b.core.Txt_Coluna_Change("Parcela");
  EXPECT_EQ(b.core.exercicio.text(0, 0), "Parcela");
  // "Apaga Planilha" empties the exercise grid being authored.
  b.core.Bt_Confere_Click();
  EXPECT_EQ(b.core.exercicio.text(0, 0), "");
  EXPECT_EQ(b.core.exercicio.text(1, 0), "");
  // Keys do nothing to the calculator in authoring.
  b.core.teclaSolta({TeclaAcao::Digito, 4});
  EXPECT_EQ(b.core.teclado.visor(), "");
}

TEST(CalcAuthoring, CancelGoesBackToAuthoring) {
  Authoring a(1, 3);
  a.boxes.setNextAnswer(vbCancel);
  a.core.Bt_Fim_Click();
  EXPECT_EQ(a.questions(), 1);
  EXPECT_TRUE(a.visible(Form::Calc));
  EXPECT_TRUE(a.visible(Form::Plan));
  EXPECT_TRUE(a.host.sent.isEmpty());
}

TEST(CalcAuthoring, YesSendsTheLessonToTheManagerOnlyAndAsksOnce) {
  Authoring a(1, 3);
  a.core.plan.grade.setText(1, 2, "=A1*2");
  a.core.TxtInstruc_Change("Dobre");
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  EXPECT_EQ(a.questions(), 1);
  ASSERT_EQ(a.host.sent.size(), 1);
  EXPECT_EQ(a.host.sent[0].code, MSG_GRAVA_AULA);
  EXPECT_TRUE(a.host.sent[0].managerOnly);
  lesson::Aula back;
  QString text = a.host.sent[0].text;
  ASSERT_TRUE(back.Le_TextoAula(text).accepted);
  EXPECT_EQ(back.Pecas(2, 1).Texto, "<A1+B1>");
  EXPECT_EQ(back.Pecas(2, 3).Texto, "<A1*2>");
  EXPECT_EQ(back.Pecas(21, 1).Texto, "Dobre");
  EXPECT_FALSE(a.visible(Form::Calc));
  EXPECT_FALSE(a.loaded(Form::Plan));
  EXPECT_EQ(a.host.quits, 0);  // it waits for the next lesson
}

// After a save the program waits for the next lesson: whichever lesson
// comes, its authoring screen holds "Fim da Montagem" inside its width.
TEST(CalcAuthoring, EveryLessonAuthoredAfterASaveCanBeEndedAgain) {
  const struct {
    int atividade, modo;
  } sequencia[] = {{1, 3}, {1, 3}, {2, 1}, {1, 3}, {1, 1}, {2, 2}, {1, 3}};
  Authoring a(1, 1);
  for (const auto& l : sequencia) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(l.atividade).arg(l.modo).toStdString());
    a.boxes.setNextAnswer(vbYes);
    a.core.Bt_Fim_Click();
    ASSERT_FALSE(a.visible(Form::Calc)) << "the save ended authoring";
    a.receive(lessonWith(21, 10, l.atividade, l.modo, {{1, 1, "Título"}}));
    a.core.ativaCalc();  // the window comes to the front
    const CalcFace& f = a.core.calc;
    EXPECT_TRUE(a.visible(Form::Calc));
    EXPECT_EQ(f.Bt_Fim, "Fim da Montagem");
    EXPECT_TRUE(f.Bt_FimVisivel);
    EXPECT_LE(f.Bt_FimLeft + 1695, f.largura) << "the end button lies outside the window";
    EXPECT_EQ(f.Cmb_Atividade, l.atividade - 1);
    EXPECT_EQ(f.Cmb_Modo, l.modo - 1);
  }
}

TEST(CalcAuthoring, YesRefusesAnInstructionTheLessonTextCannotHold) {
  Authoring a(1, 3);
  a.core.TxtInstruc_Change("Dobre<PÇ>");
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  EXPECT_TRUE(a.host.sent.isEmpty());
  ASSERT_EQ(a.boxes.shown().size(), 2);
  EXPECT_TRUE(a.boxes.shown()[1].prompt.contains("não pode conter: <PÇ>"))
      << a.boxes.shown()[1].prompt.toStdString();
  EXPECT_TRUE(a.visible(Form::Calc));
}

TEST(CalcAuthoring, WithoutTheManagerTheBoxShowsAndAuthoringStaysOpen) {
  Authoring a(2, 1);
  a.host.manager = false;  // only the block runner is there
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  EXPECT_TRUE(a.host.sent.isEmpty());
  ASSERT_EQ(a.boxes.shown().size(), 2);
  EXPECT_EQ(a.boxes.shown()[1].prompt, MsgProblemaComunicacao);
  EXPECT_TRUE(a.visible(Form::Calc));
}

// A save nobody took changes nothing but the screen: the author who puts the
// screen back as it came holds no edits, and the next save stores the lesson
// whole (the worksheet's instruction row included, which an exercise grid has not).
TEST(CalcAuthoring, ASaveNotTakenLeavesTheLessonAsItCame) {
  Authoring a(1, 3);
  const QString comoVeio = a.core.textoDaEdicao();
  ASSERT_FALSE(a.core.edicoesPendentes());
  a.core.calc.Cmb_Modo = 0;  // an exercise grid
  a.core.Cmb_Atividade_Click(1);
  ASSERT_TRUE(a.core.edicoesPendentes());
  a.host.manager = false;
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  ASSERT_TRUE(a.host.sent.isEmpty());
  ASSERT_TRUE(a.visible(Form::Calc));

  a.core.calc.Cmb_Modo = 2;  // the worksheet again
  a.core.Cmb_Atividade_Click(0);
  EXPECT_FALSE(a.core.edicoesPendentes());
  EXPECT_EQ(a.core.textoDaEdicao().toStdString(), comoVeio.toStdString());
  a.host.manager = true;
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  ASSERT_EQ(a.host.count(MSG_GRAVA_AULA), 1);
  EXPECT_EQ(a.host.sent[0].text.toStdString(), comoVeio.toStdString());
}

// Whatever kept the save back, the hub's next lesson that came meanwhile waits
// behind the edits, the author who puts them back holds none, and his save
// stores the lesson as it came before the waiting lesson opens.
TEST(CalcAuthoring, EveryRefusedSaveLeavesTheLessonAndTheNextWaits) {
  const struct {
    const char* nome;
    std::function<void(Authoring&)> edita, desfaz;
  } casos[] = {
      {"no manager",
       [](Authoring& a) {
         a.host.manager = false;
         a.core.calc.Cmb_Modo = 0;
         a.core.Cmb_Atividade_Click(1);
       },
       [](Authoring& a) {
         a.host.manager = true;
         a.core.calc.Cmb_Modo = 2;
         a.core.Cmb_Atividade_Click(0);
       }},
      {"an instruction the lesson cannot carry", [](Authoring& a) { a.core.TxtInstruc_Change("Some<PÇ>"); },
       [](Authoring& a) { a.core.TxtInstruc_Change("Some"); }},
      {"too long for a message",
       [](Authoring& a) { a.core.TxtInstruc_Change(QString(MaxTextoMensagem, u'x')); },
       [](Authoring& a) { a.core.TxtInstruc_Change("Some"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Authoring a(1, 3);
    const QString comoVeio = a.core.textoDaEdicao();
    c.edita(a);
    a.boxes.setNextAnswer(vbYes);
    a.core.Bt_Fim_Click();
    ASSERT_EQ(a.host.count(MSG_GRAVA_AULA), 0);
    ASSERT_TRUE(a.visible(Form::Calc));

    lesson::Aula proxima = lessonWith(21, 10, 2, 1, {{1, 1, "Outra"}});
    proxima.CodAula = 7;
    a.receive(proxima);
    EXPECT_EQ(a.core.aula.CodAula, 0) << "the next lesson waits behind the edits";
    c.desfaz(a);
    EXPECT_FALSE(a.core.edicoesPendentes());
    a.boxes.setNextAnswer(vbYes);
    a.core.Bt_Fim_Click();
    ASSERT_EQ(a.host.count(MSG_GRAVA_AULA), 1);
    EXPECT_EQ(a.host.sent[0].text.toStdString(), comoVeio.toStdString());
    EXPECT_EQ(a.core.aula.CodAula, 7) << "the waiting lesson opens after the save";
    EXPECT_EQ(a.core.exercicio.text(0, 0), "Outra");
  }
}

TEST(CalcAuthoring, NoEndsTheAuthoringAndTheSheetAnswersTheHub) {
  Authoring a(1, 3);
  a.boxes.setNextAnswer(vbNo);
  a.core.Bt_Fim_Click();
  EXPECT_EQ(a.questions(), 1);
  EXPECT_EQ(a.host.count(MSG_ENCERRA), 1);
  EXPECT_EQ(a.host.count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(a.host.quits, 1);

  // The sheet's own close box in authoring asks, once, too.
  Authoring b(1, 3);
  b.boxes.setNextAnswer(vbYes);
  EXPECT_FALSE(b.core.Plan_QueryUnload());
  EXPECT_EQ(b.questions(), 1);
  EXPECT_EQ(b.host.count(MSG_GRAVA_AULA), 1);
}

// Authoring reads the cells from their texts: the option texts (cell (1,1)'s
// names the extra material) go back as they came, and the next run opens that file.
TEST(CalcAuthoring, TheSaveKeepsTheExtraMaterialOfCell11) {
  Program author;
  tavelo::test::RecordingMessageBoxes boxes;
  author.core.LeParametros({{"MT", ""}});
  lesson::Aula a = lessonWith(16, 4, 2, 1, {{1, 1, "Título"}, {2, 1, "<RN1>"}});
  a.Pecas(1, 1).Opcao = "mapa.pdf";
  a.Pecas(2, 1).Opcao = "7";
  author.receive(a);
  EXPECT_EQ(author.core.calc.CmdArquivosTag, "mapa.pdf");
  // "Modifica" shows the lesson's own contents again, not the option texts.
  author.core.exercicio.setText(0, 0, "Parcela");
  author.core.Bt_Modifica_Click();
  EXPECT_EQ(author.core.exercicio.text(0, 0), "Título");
  EXPECT_EQ(author.core.exercicio.text(1, 0), "=RN1");
  boxes.setNextAnswer(vbYes);
  author.core.Bt_Fim_Click();
  ASSERT_EQ(author.host.count(MSG_GRAVA_AULA), 1);
  lesson::Aula back;
  QString text = author.host.sent.last().text;
  ASSERT_TRUE(back.Le_TextoAula(text).accepted);
  EXPECT_EQ(back.Pecas(1, 1).Texto, "Título");
  EXPECT_EQ(back.Pecas(1, 1).Opcao, "mapa.pdf");
  EXPECT_EQ(back.Pecas(2, 1).Opcao, "7");

  Program pupil;
  pupil.receive(back);
  EXPECT_EQ(pupil.core.calc.CmdArquivosTag, "mapa.pdf");
}

TEST(CalcAuthoring, ALessonTooLongForAMessageSaysSoAndAuthoringStaysOpen) {
  Authoring a(2, 1);
  a.core.exercicio.setText(5, 1, QString(MaxTextoMensagem, u'x'));
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  EXPECT_TRUE(a.host.sent.isEmpty());
  ASSERT_EQ(a.boxes.shown().size(), 2);
  EXPECT_EQ(a.boxes.shown()[1].prompt, MsgAulaGrandeDemais);
  EXPECT_TRUE(a.visible(Form::Calc));
  // Cut short, the same lesson goes.
  a.core.exercicio.setText(5, 1, "x");
  a.boxes.setNextAnswer(vbYes);
  a.core.Bt_Fim_Click();
  EXPECT_EQ(a.host.count(MSG_GRAVA_AULA), 1);
}

TEST(CalcKeys, TheGridTakesThePointAndTheCalculatorTheRest) {
  Program p;
  p.receive(lessonWith(16, 4, 2, 1, {}));
  p.core.gradeFoco(true);
  p.core.exercicio.select(1, 2);
  for (QChar c : QString("3.5+")) p.core.gradeTecla(c);
  p.core.teclaSolta(teclaDe(u'.', Qt::Key_Period));
  p.core.teclaSolta(teclaDe(u'3', Qt::Key_3));
  EXPECT_EQ(p.core.exercicio.text(1, 2), "3,5+");
  EXPECT_EQ(p.core.teclado.visor(), "");
  p.core.gradeTecla(u'\b');
  p.core.gradeTecla(u'\r');
  EXPECT_EQ(p.core.exercicio.text(1, 2), "3,5");
  p.core.gradeFoco(false);
  for (QChar c : QString("12+3=")) p.core.teclaSolta(teclaDe(c, 0));
  EXPECT_EQ(p.core.teclado.visor(), "15");
  p.host.inputAnswer = "2.75";
  p.core.gradeDuploClique();
  EXPECT_EQ(p.core.exercicio.text(1, 2), "2,75");
  p.host.inputAnswer.reset();  // cancelled: the pupil's answer stays
  p.core.gradeDuploClique();
  EXPECT_EQ(p.core.exercicio.text(1, 2), "2,75");
  p.host.inputAnswer = QString();  // an empty answer taken empties the cell
  p.core.gradeDuploClique();
  EXPECT_EQ(p.core.exercicio.text(1, 2), "");
}

// OK on the input box as it opened changes no cell, in either format: not a
// given cell with thousands marks, not a code's value, not an answer that
// "Confere" wrote; checked again, nothing is marked. A changed answer keeps
// the money format's marks and makes any other point its decimal comma.
TEST(CalcKeys, OKOnTheUnchangedBoxChangesNoCell) {
  for (const bool reais : {false, true}) {
    SCOPED_TRACE(reais ? "money" : "plain");
    Program p;
    lesson::Aula a = lessonWith(21, 10, 1, 3,
                                {{1, 1, "A"},
                                 {2, 1, "1.234,5"},
                                 {2, 2, "3"},
                                 {2, 3, "<AxB>"},
                                 {2, 4, "<[C(1,3)/7]>"},
                                 {2, 5, "<DCC(1,1)/7>"},
                                 {3, 1, "3.5"},
                                 {3, 2, "1.234.567,25"},
                                 {3, 3, "<A+B>"},
                                 {3, 4, "<B/A>"}});
    a.Pecas(1, 1).Contorno = reais ? "-1" : "0";
    p.receive(a);
    CellGrid& g = p.core.plan.grade;
    // The pupil writes each answer as the answer key would show it.
    CellGrid key = g;
    Avalia_Formula(key, p.core.estado.Lista_Formulas, 1, reais);
    for (const auto& [r, c] : {std::pair{1, 2}, {1, 3}, {2, 2}, {2, 3}}) g.setText(r, c, key.text(r, c));
    p.core.CmdConfere_Click();
    const CellGrid checked = g;
    for (int r = 1; r <= 2; ++r)
      for (int c = 0; c <= 4; ++c) EXPECT_FALSE(g.emphasis(r, c)) << r << "," << c;
    p.host.inputUnchanged = true;
    for (int r = 1; r <= 2; ++r) {
      for (int c = 0; c <= 4; ++c) {
        g.select(r, c);
        p.core.planDuploClique();
        EXPECT_EQ(g.text(r, c), checked.text(r, c)) << r << "," << c;
      }
    }
    g.select(checked.row, checked.col);
    EXPECT_TRUE(g == checked);
    p.core.CmdConfere_Click();
    EXPECT_TRUE(g == checked) << "checked again, the same sheet";
  }

  const struct {
    const char* typed;
    const char* kept;
  } changed[] = {
      {"1.234,50", "1.234,50"}, {"-12.345,6", "-12.345,6"}, {"1.234.567,", "1.234.567,"},
      {"2.75", "2,75"},         {"1.234", "1,234"},         {"12.34,5", "12,34,5"},
      {"1.2345,6", "1,2345,6"}, {"1,234.5", "1,234,5"},
  };
  for (const auto& c : changed) {
    Program p;
    p.receive(lessonWith(21, 10, 1, 3, {{2, 1, "7"}}));
    p.core.plan.grade.select(1, 0);
    p.host.inputAnswer = QString::fromUtf8(c.typed);
    p.core.planDuploClique();
    EXPECT_EQ(p.core.plan.grade.text(1, 0), QString::fromUtf8(c.kept)) << c.typed;
  }
}

TEST(CalcAnswerKey, OpensOverTheGridWithTheValues) {
  Program p;
  p.receive(lessonWith(16, 4, 2, 2, {{2, 1, "<RN1>"}, {2, 2, "10"}, {2, 3, "<A1xB1>"}}));
  p.core.Bt_Confere_Click();
  EXPECT_TRUE(p.visible(Form::Confere));
  EXPECT_TRUE(p.core.janela(Form::Confere).noTopo);
  EXPECT_EQ(p.core.posicaoGabarito, PosicaoGabarito::AlinhadaADireita);
  EXPECT_EQ(p.core.gabarito.text(1, 0), p.core.exercicio.text(1, 0));
  EXPECT_EQ(p.core.gabarito.text(1, 2), "50");
  p.core.Confere_Fechar_Click();
  EXPECT_FALSE(p.visible(Form::Confere));
}

TEST(CalcMaterial, OnlyAPlainFileNameIsOpened) {
  for (const char* tag : {"mapa.pdf", "..\\segredo.txt", "/etc/passwd"}) {
    RecordingDocumentOpener opener;
    Program p;
    lesson::Aula a = lessonWith(16, 4, 2, 1, {});
    a.Pecas(1, 1).Opcao = tag;
    p.receive(a);
    EXPECT_TRUE(p.core.calc.CmdArquivosVisivel);
    p.core.CmdArquivos_Click();
    EXPECT_FALSE(p.core.janela(Form::Calc).noTopo);
    EXPECT_EQ(opener.opened.size(), QString(tag) == "mapa.pdf" ? 1 : 0) << tag;
    if (!opener.opened.isEmpty()) {
      EXPECT_TRUE(opener.opened[0].endsWith("Arqs/mapa.pdf")) << opener.opened[0].toStdString();
    }
  }
}

TEST(CalcMaterial, TheGamesButtonOpensTheGameFromTheGamesFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("Zududo/Jogos");
  QFile game(dir.filePath("Zududo/Jogos/somas.htm"));
  ASSERT_TRUE(game.open(QIODevice::WriteOnly));
  game.close();
  for (const char* reply : {"9022#somas.htm;Somas", "9022#falta.htm;Falta", "9022#../Jogos/somas.htm;Fora"}) {
    RecordingDocumentOpener opener;
    Program p;
    p.core.Cfg().SetaCFG("DBZUDUDO=" + dir.filePath("Zududo") + "\r\n");
    p.receive(lessonWith(21, 10, 1, 3, {}));
    p.core.TrataWM_COPYDATA(MSG_DADOS_JOGO, reply);
    p.core.CmdJogos_Click(Form::Plan);
    if (QString(reply).contains("somas.htm;Somas")) {
      ASSERT_EQ(opener.opened.size(), 1);
      EXPECT_EQ(opener.opened[0], game.fileName());
      EXPECT_FALSE(p.core.janela(Form::Plan).noTopo);
    } else {
      EXPECT_TRUE(opener.opened.isEmpty()) << reply;
      EXPECT_TRUE(p.core.janela(Form::Plan).noTopo) << reply;
    }
  }
}

TEST(CalcStart, CommandLineItems) {
  Program p;
  p.core.LeParametros({{"AU", "9221"}, {"MT", "x"}, {"AL", "17"}, {"HOOK", ""}});
  EXPECT_EQ(p.core.aula.CodAula, 9221.0f);
  EXPECT_TRUE(p.core.estado.Em_Montagem);
  EXPECT_EQ(p.core.estado.Cod_Aluno, 17.0f);
}

// Each configuration file is read in order; a repeated lesson or pupil is the
// last one given; what the line does not name is left as it was.
TEST(CalcStart, CommandLineRepeatsAndGaps) {
  const CommandLine dupla =
      readCommandLine(lessonItems(QStringLiteral("/cfg:a.txt /AU:1 /cfg:b.txt /AU:2 /AL:3 /AL:4")));
  EXPECT_EQ(dupla.configFiles, QStringList({"a.txt", "b.txt"}));
  EXPECT_EQ(dupla.codAula, 2.0f);
  EXPECT_EQ(dupla.codAluno, 4.0f);
  EXPECT_FALSE(dupla.montagem);
  const CommandLine vazia = readCommandLine(lessonItems(QStringLiteral("/Hook:")));
  EXPECT_TRUE(vazia.configFiles.isEmpty());
  EXPECT_FALSE(vazia.codAula.has_value());
  EXPECT_FALSE(vazia.codAluno.has_value());
}

}  // namespace
}  // namespace tavelo::calc
