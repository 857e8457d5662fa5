// The calculator takes one message at a time: what the hub sends while a
// question, a box or the cell's input box is open waits for it, in order, and
// an author's unsaved edits outlive a lesson that arrives meanwhile and the
// hub's end. The program runs in this process with its forms; its sends to the
// hub are recorded, and a box can deliver messages while it is open.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/ui/aplicacao.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

struct Enviada {
  quint32 code;
  QString text;
};

// The program with its sends recorded: the hub takes them while `hub` is set,
// and the manager stores a saved lesson while `gravaAula` is set.
class ProgramaGravado : public Program {
 public:
  ProgramaGravado() : Program(RandomSource([] { return 0.5f; })) {}
  bool enviaAoHub(quint32 code, const QString& text, bool) override {
    enviadas.append({code, text});
    if (!hub) {
      MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
      return false;
    }
    if (code == MSG_GRAVA_AULA && !gravaAula) {
      MsgBox(MsgAulaRecusada, vbExclamation, TituloGravacaoAula);
      return false;
    }
    return true;
  }
  void encerraPrograma() override { ++fins; }
  QStringList textos(quint32 code) const {
    QStringList t;
    for (const Enviada& e : enviadas)
      if (e.code == code) t << e.text;
    return t;
  }
  QList<quint32> codigos() const {
    QList<quint32> c;
    for (const Enviada& e : enviadas) c << e.code;
    return c;
  }

  QList<Enviada> enviadas;
  bool hub = true;
  bool gravaAula = true;
  int fins = 0;
};

const QString kPergunta = QStringLiteral("Deseja salvar as alterações?");

lesson::Aula aulaDe(float codigo, int atividade, int modo, const char* titulo) {
  lesson::Aula a = lessonWith(16, 4, atividade, modo, {{1, 1, "Nº"}, {1, 2, titulo}, {2, 2, "<RND>"}});
  a.CodAula = codigo;
  return a;
}

struct Ordem : ::testing::Test {
  QTemporaryDir dir;
  QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  tavelo::test::RecordingMessageBoxes caixas;
  std::unique_ptr<ProgramaGravado> p;
  QString aulaA = aulaDe(101, 2, 1, "Primeiro").Monta_TextoAula();
  QString aulaB = aulaDe(202, 2, 1, "Segundo").Monta_TextoAula();

  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
  }
  void TearDown() override {
    p.reset();
    qputenv("TAVELO_RUNTIME_DIR", oldRuntime);
  }
  void inicia(const QString& linha) {
    p = std::make_unique<ProgramaGravado>();
    p->inicia(linha);
  }
  template <class W>
  W* em(QWidget& janela, const char* nome) {
    W* w = janela.findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  float aulaAberta() const { return p->core().aula.CodAula; }
  // The author types a title for column A: an edit of the authored lesson.
  void editaTitulo(const QString& titulo) {
    auto* campo = em<QLineEdit>(p->fCalc(), "Txt_Coluna");
    campo->selectAll();
    QTest::keyClicks(campo, titulo);
    ASSERT_TRUE(p->core().edicoesPendentes());
  }
  void fimDaMontagem() { QTest::mouseClick(em<QPushButton>(p->fCalc(), "Bt_Fim"), Qt::LeftButton); }
};

// "Deseja salvar as alterações?" open: the next lesson and the script state
// wait; "Sim" saves the lesson being edited, with its edit, and only then the
// next lesson is set up.
TEST_F(Ordem, TheSaveQuestionHoldsWhatTheHubSends) {
  inicia(QStringLiteral("/MT:"));
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
  editaTitulo(QStringLiteral("Parcelas"));
  bool tomadaB = false, tomadaUltima = false;
  caixas.whileOpen(kPergunta, [&] {
    tomadaB = p->recebe(MSG_TEXTO_AULA, aulaB);
    tomadaUltima = p->recebe(MSG_ESTADO_ROTEIRO, QStringLiteral("ULTIMA"));
    EXPECT_EQ(aulaAberta(), 101) << "the lesson under the question is not replaced";
    EXPECT_FALSE(p->core().estado.Ultima_Aula);
  });
  caixas.setNextAnswer(vbYes);
  fimDaMontagem();
  EXPECT_TRUE(tomadaB);
  EXPECT_TRUE(tomadaUltima);
  ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 1);
  lesson::Aula gravada;
  ASSERT_TRUE(gravada.Le_TextoAula(p->textos(MSG_GRAVA_AULA)[0]).accepted);
  EXPECT_EQ(gravada.CodAula, 101);
  EXPECT_EQ(gravada.Pecas(1, 1).Texto, "Parcelas");
  EXPECT_TRUE(tavelo::test::waitFor([&] { return aulaAberta() == 202; }));
  EXPECT_EQ(p->codigos(), (QList<quint32>{MSG_DADOS_JOGO, MSG_GRAVA_AULA, MSG_DADOS_JOGO}));
  EXPECT_TRUE(p->core().estado.Ultima_Aula);
  EXPECT_EQ(caixas.prompts(), QStringList{kPergunta}) << "asked once";
}

// The hub's end that arrives while the save question is open comes after the
// save: the edited lesson is stored first, then the program ends.
TEST_F(Ordem, TheHubsEndWaitsForTheSave) {
  inicia(QStringLiteral("/MT:"));
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
  editaTitulo(QStringLiteral("Parcelas"));
  caixas.whileOpen(kPergunta, [&] {
    EXPECT_TRUE(p->recebe(MSG_ENCERRA, QString()));
    EXPECT_FALSE(p->recebe(MSG_TEXTO_AULA, aulaB)) << "nothing is taken behind the end";
    EXPECT_FALSE(p->core().encerrado());
  });
  caixas.setNextAnswer(vbYes);
  fimDaMontagem();
  EXPECT_TRUE(p->core().encerrado());
  EXPECT_EQ(p->fins, 1);
  EXPECT_EQ(p->codigos(), (QList<quint32>{MSG_DADOS_JOGO, MSG_GRAVA_AULA, MSG_ENCERRA}));
  EXPECT_TRUE(p->textos(MSG_GRAVA_AULA)[0].contains("Parcelas"));
  EXPECT_EQ(aulaAberta(), 101);
}

// "Cancelar", or a save that the manager refuses or that finds no manager:
// the edits stay, and a lesson that came meanwhile waits for authoring's end
// ("Não" here drops the edits), then it is set up; the hub's end that came
// while the save's box was open is held for it too.
TEST_F(Ordem, ALessonWaitsWhileTheAuthorsEditsAreNotSaved) {
  const struct {
    const char* nome;
    int resposta;
    bool hub, grava;
    QString caixaAberta;
  } casos[] = {
      {"cancel", vbCancel, true, true, kPergunta},
      {"refused", vbYes, true, false, MsgAulaRecusada},
      {"no manager", vbYes, false, true, MsgProblemaComunicacao},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    inicia(QStringLiteral("/MT:"));
    ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
    editaTitulo(QStringLiteral("Parcelas"));
    p->hub = c.hub;
    p->gravaAula = c.grava;
    bool tomada = false;
    caixas.whileOpen(c.caixaAberta, [&] { tomada = p->recebe(MSG_TEXTO_AULA, aulaB); });
    caixas.setAnswers({c.resposta});
    fimDaMontagem();
    EXPECT_TRUE(tomada);
    EXPECT_TRUE(tavelo::test::waitGateIdle());
    EXPECT_EQ(aulaAberta(), 101);
    EXPECT_TRUE(p->fCalc().isVisible());
    EXPECT_EQ(em<QLineEdit>(p->fCalc(), "Txt_Coluna")->text(), "Parcelas");
    EXPECT_TRUE(p->core().edicoesPendentes());

    p->hub = true;
    caixas.setAnswers({vbNo});
    fimDaMontagem();
    EXPECT_TRUE(tavelo::test::waitFor([&] { return aulaAberta() == 202; }));
    EXPECT_TRUE(p->fCalc().isVisible()) << "the waiting lesson is shown for authoring";
    EXPECT_EQ(p->fins, 0);
    p.reset();
  }
}

// The author gave up his save to keep what another machine stored: the
// manager refuses it and sends the lesson as stored, reopened for this
// editing, which takes the place of the edits at once. The save carried the
// revision the lesson came with; a lesson reopened for another editing waits
// like any other, and goes on once the edits are settled, as after a save.
TEST_F(Ordem, TheLessonReopenedForThisEditingReplacesItsEdits) {
  for (const bool espera : {false, true}) {
    SCOPED_TRACE(espera ? "a lesson waits" : "nothing waits");
    caixas.clear();
    inicia(QStringLiteral("/MT:"));
    lesson::Aula dada = aulaDe(101, 2, 1, "Primeiro");
    dada.Revisao = QStringLiteral("REV=1;ED=77");
    ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, dada.Monta_TextoAula()));
    editaTitulo(QStringLiteral("Parcelas"));
    p->gravaAula = false;
    caixas.setAnswers({vbYes});
    fimDaMontagem();
    ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 1);
    EXPECT_TRUE(p->textos(MSG_GRAVA_AULA).front().contains(QStringLiteral("<VETPECA>REV=1;ED=77<VAA>")));
    ASSERT_TRUE(p->core().edicoesPendentes());

    if (espera) {
      lesson::Aula deOutraEdicao = aulaDe(202, 2, 1, "Segundo");
      deOutraEdicao.Revisao = QStringLiteral("REV=5;ED=90;REABRE=12");
      ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, deOutraEdicao.Monta_TextoAula()));
      EXPECT_TRUE(tavelo::test::waitGateIdle());
      EXPECT_EQ(aulaAberta(), 101) << "a lesson reopened for another editing waits";
      EXPECT_TRUE(p->core().edicoesPendentes());
    }

    lesson::Aula guardada = aulaDe(101, 2, 1, "Da outra");
    guardada.Revisao = QStringLiteral("REV=5;ED=88;REABRE=77");
    ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, guardada.Monta_TextoAula()));
    EXPECT_TRUE(tavelo::test::waitGateIdle());
    EXPECT_FALSE(p->core().edicoesPendentes());
    if (espera) {
      EXPECT_TRUE(tavelo::test::waitFor([&] { return aulaAberta() == 202; })) << "the waiting lesson goes on";
    } else {
      EXPECT_EQ(aulaAberta(), 101);
      EXPECT_EQ(p->core().aula.Revisao, guardada.Revisao);
    }
    EXPECT_TRUE(p->fCalc().isVisible()) << "reopened for authoring";
    EXPECT_EQ(caixas.prompts().count(kPergunta), 1) << "the settled edits are not asked about again";
    p.reset();
  }
}

// The cell's input box: the games reply and a lesson that arrive while it is
// open wait for it; its answer goes into the cell of the lesson it was opened
// on, never into the next lesson's grid.
TEST_F(Ordem, TheInputBoxHoldsMessagesAndItsAnswerStaysWithItsLesson) {
  inicia(QString());
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
  auto* grade = em<QTableWidget>(p->fCalc(), "Grd_Grid");
  const auto abreCaixa = [&](int r, int c) -> QInputDialog* {
    grade->scrollToItem(grade->item(r, c));
    const QPoint ponto = grade->visualItemRect(grade->item(r, c)).center();
    // A double click as the mouse gives it: a press and release, then the second press.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QInputDialog* caixa = nullptr;
    tavelo::test::waitFor([&] {
      for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) caixa = d;
      return caixa != nullptr;
    });
    return caixa;
  };
  const auto responde = [](QInputDialog* caixa, const QString& texto) {
    auto* campo = caixa->findChild<QLineEdit*>();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
  };

  QInputDialog* caixa = abreCaixa(3, 1);
  ASSERT_NE(caixa, nullptr);
  EXPECT_TRUE(p->recebe(MSG_DADOS_JOGO, QStringLiteral("9022#somas.htm;Jogo das somas")));
  EXPECT_FALSE(p->core().calc.jogos.visivel) << "the reply waits for the box";
  responde(caixa, QStringLiteral("42"));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return p->core().calc.jogos.visivel; }));
  EXPECT_EQ(grade->item(3, 1)->text(), "42");
  // Opened again and cancelled: the pupil's answer stays.
  caixa = abreCaixa(3, 1);
  ASSERT_NE(caixa, nullptr);
  const QPointer<QInputDialog> cancelada = caixa;
  QTest::keyClick(caixa->findChild<QLineEdit*>(), Qt::Key_Escape);
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !cancelada || !cancelada->isVisible(); }));
  EXPECT_EQ(grade->item(3, 1)->text(), "42") << "a cancelled box empties no cell";

  caixa = abreCaixa(4, 1);
  ASSERT_NE(caixa, nullptr);
  EXPECT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaB));
  EXPECT_EQ(aulaAberta(), 101);
  responde(caixa, QStringLiteral("77"));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return aulaAberta() == 202; }));
  for (int r = 0; r < grade->rowCount(); ++r)
    for (int c = 0; c < grade->columnCount(); ++c)
      EXPECT_NE(grade->item(r, c)->text(), "77") << r << "," << c;
}

// A box shown by a lesson's set-up (no hub for its ready message): a lesson
// that comes while it is open is set up after the first, each answered once.
TEST_F(Ordem, ALessonArrivingWhileTheSetUpsBoxIsOpenComesAfterIt) {
  inicia(QString());
  p->hub = false;
  bool tomada = false;
  caixas.whileOpen(MsgProblemaComunicacao, [&] {
    tomada = p->recebe(MSG_TEXTO_AULA, aulaB);
    EXPECT_EQ(aulaAberta(), 101);
  });
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
  EXPECT_TRUE(tomada);
  EXPECT_EQ(aulaAberta(), 202);
  EXPECT_EQ(p->codigos(), (QList<quint32>{MSG_DADOS_JOGO, MSG_DADOS_JOGO}));
}

// The hub goes while the author has edits: nothing ends, the author is told
// once that the edits are kept (the manager's 2071 and its window found gone
// are one end), keeps them and saves them to the next manager; then the
// program ends. Without edits the program ends with its hub, at once and
// without a box.
TEST_F(Ordem, TheHubsEndKeepsTheAuthorsEditsUntilTheyAreSaved) {
  for (const bool perdido : {true, false}) {
    SCOPED_TRACE(perdido ? "hub gone" : "hub's 2071");
    inicia(QStringLiteral("/MT:"));
    ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
    editaTitulo(QStringLiteral("Parcelas"));
    p->hub = false;
    if (perdido) {
      HandlerGate::program().run([&] { p->core().hubPerdido(); });
    } else {
      EXPECT_TRUE(p->recebe(MSG_ENCERRA, QString()));
      EXPECT_TRUE(p->recebe(MSG_ENCERRA, QString()));
      HandlerGate::program().run([&] { p->core().hubPerdido(); });
    }
    EXPECT_TRUE(tavelo::test::waitGateIdle());
    EXPECT_EQ(caixas.prompts(), QStringList{MsgEdicaoGuardada});
    EXPECT_FALSE(p->core().encerrado());
    EXPECT_EQ(p->fins, 0);
    EXPECT_TRUE(p->fCalc().isVisible());
    EXPECT_EQ(em<QLineEdit>(p->fCalc(), "Txt_Coluna")->text(), "Parcelas");

    // A manager again: the save goes to it, and the hub's end comes.
    p->hub = true;
    caixas.setAnswers({vbYes});
    fimDaMontagem();
    ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 1);
    EXPECT_TRUE(p->textos(MSG_GRAVA_AULA)[0].contains("Parcelas"));
    EXPECT_TRUE(p->core().encerrado());
    EXPECT_EQ(p->fins, 1);
    EXPECT_EQ(p->textos(MSG_ENCERRA).size(), 0) << "nobody waits for an answer";
    caixas.clear();
    p.reset();
  }

  inicia(QStringLiteral("/MT:"));
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, aulaA));
  HandlerGate::program().run([&] { p->core().hubPerdido(); });
  EXPECT_TRUE(p->core().encerrado());
  EXPECT_EQ(p->fins, 1);
  EXPECT_TRUE(tavelo::test::waitGateIdle());
  EXPECT_TRUE(caixas.prompts().isEmpty());
}

// A worksheet being authored: the live hub's end (its 2071, as the manager
// sends it when it closes) ends nothing while the sheet holds an edit; the
// author's answer at "Fim da Montagem" decides, "Sim" saving, "Não" leaving
// the edit, and the program ends after it, once.
TEST_F(Ordem, TheHubsEndWaitsForTheAuthorsAnswerOnAnEditedWorksheet) {
  for (const int resposta : {vbYes, vbNo}) {
    SCOPED_TRACE(resposta == vbYes ? "yes" : "no");
    inicia(QStringLiteral("/MT:"));
    lesson::Aula folha = lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "12"}, {2, 2, "<A1*2>"}});
    folha.CodAula = 303;
    ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, folha.Monta_TextoAula()));
    auto* grade = em<QTableWidget>(p->fPlan(), "Grd_Grid");
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(3, 0)).center());
    QTest::keyClicks(grade, "45");
    ASSERT_TRUE(p->core().edicoesPendentes());
    EXPECT_TRUE(p->recebe(MSG_ENCERRA, QString()));
    EXPECT_TRUE(tavelo::test::waitGateIdle());
    EXPECT_FALSE(p->core().encerrado());
    EXPECT_EQ(p->fins, 0);
    EXPECT_TRUE(p->fPlan().isVisible());
    EXPECT_EQ(grade->item(3, 0)->text(), "45");

    caixas.setAnswers({resposta});
    tavelo::test::clickThrough(em<QPushButton>(p->fCalc(), "Bt_Fim"));
    EXPECT_EQ(caixas.prompts().count(kPergunta), 1);
    EXPECT_EQ(p->textos(MSG_GRAVA_AULA).size(), resposta == vbYes ? 1 : 0);
    if (resposta == vbYes) {
      EXPECT_TRUE(p->textos(MSG_GRAVA_AULA).value(0).contains("45"));
    }
    EXPECT_TRUE(tavelo::test::waitFor([&] { return p->core().encerrado(); }));
    EXPECT_EQ(p->fins, 1);
    caixas.clear();
    p.reset();
  }
}

// The manager's "Montar" walk: an exercise grid saved, then a worksheet
// turned into an exercise grid with the combos and saved: it keeps its own
// cells, never the grid of the lesson authored before it.
TEST_F(Ordem, ALessonTurnedIntoAnExerciseGridKeepsItsOwnCells) {
  inicia(QStringLiteral("/MT:"));
  lesson::Aula grade = lessonWith(16, 4, 2, 1, {{1, 1, "Nº"}, {2, 1, "111"}, {2, 2, "<A1+A1>"}});
  grade.CodAula = 9222;
  lesson::Aula folha = lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "7"}, {2, 2, "5"}, {2, 3, "<A+B>"}});
  folha.CodAula = 9223;
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, grade.Monta_TextoAula()));
  caixas.setAnswers({vbYes});
  fimDaMontagem();
  ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 1);
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, folha.Monta_TextoAula()));
  ASSERT_EQ(aulaAberta(), 9223);
  auto escolhe = [&](const char* nome, int item) {
    auto* combo = em<QComboBox>(p->fCalc(), nome);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  };
  escolhe("Cmb_Modo", 0);       // "1"
  escolhe("Cmb_Atividade", 1);  // "2"
  caixas.setAnswers({vbYes});
  fimDaMontagem();
  ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 2);
  lesson::Aula gravada;
  ASSERT_TRUE(gravada.Le_TextoAula(p->textos(MSG_GRAVA_AULA)[1]).accepted);
  EXPECT_EQ(gravada.CodAula, 9223);
  EXPECT_EQ(gravada.Modos(1).CodAtividade, 2);
  EXPECT_EQ(gravada.Modos(1).CodModo, 1);
  EXPECT_EQ(gravada.Pecas(1, 1).Texto, "A");
  EXPECT_EQ(gravada.Pecas(2, 1).Texto, "7");
  EXPECT_EQ(gravada.Pecas(2, 2).Texto, "5");
  EXPECT_EQ(gravada.Pecas(2, 3).Texto, "<A+B>");
  EXPECT_FALSE(p->textos(MSG_GRAVA_AULA)[1].contains("111"));
}

// The extra material is each lesson's own: a worksheet after another neither
// offers nor saves the other's file, and an exercise grid after a lesson with
// material offers none; the answer key goes with the lesson it was opened on.
TEST_F(Ordem, ExtraMaterialAndTheAnswerKeyStayWithTheirLesson) {
  lesson::Aula comArquivo =
      lessonWith(21, 10, 1, 3, {{1, 1, "A"}, {2, 1, "7"}, {2, 2, "<A>"}, {21, 3, "produtos.doc"}});
  comArquivo.CodAula = 501;
  lesson::Aula semArquivo = lessonWith(21, 10, 1, 3, {{1, 1, "B"}, {2, 1, "8"}, {2, 2, "<A>"}});
  semArquivo.CodAula = 502;

  // Authoring: the second sheet is saved without the first one's file.
  inicia(QStringLiteral("/MT:"));
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, comArquivo.Monta_TextoAula()));
  EXPECT_EQ(em<QLineEdit>(p->fPlan(), "txtArqv")->text(), "produtos.doc");
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, semArquivo.Monta_TextoAula()));
  ASSERT_EQ(aulaAberta(), 502);
  EXPECT_EQ(em<QLineEdit>(p->fPlan(), "txtArqv")->text(), "");
  caixas.setAnswers({vbYes});
  fimDaMontagem();
  ASSERT_EQ(p->textos(MSG_GRAVA_AULA).size(), 1);
  lesson::Aula gravada;
  ASSERT_TRUE(gravada.Le_TextoAula(p->textos(MSG_GRAVA_AULA)[0]).accepted);
  EXPECT_EQ(gravada.Pecas(21, 3).Texto, "");
  p.reset();

  // A run: the sheet's material button, then an exercise grid's.
  inicia(QString());
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, comArquivo.Monta_TextoAula()));
  EXPECT_TRUE(em<QWidget>(p->fPlan(), "CmdArquivos")->isVisible());
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, semArquivo.Monta_TextoAula()));
  EXPECT_FALSE(em<QWidget>(p->fPlan(), "CmdArquivos")->isVisible());
  lesson::Aula comMaterial = lessonWith(16, 4, 2, 1, {{1, 1, "Nº"}, {2, 1, "3"}, {2, 2, "<A1+A1>"}});
  comMaterial.Pecas(1, 1).Opcao = QStringLiteral("grade.doc");
  lesson::Aula semMaterial = lessonWith(16, 4, 2, 1, {{1, 1, "Nº"}, {2, 1, "4"}, {2, 2, "<A1+A1>"}});
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, comMaterial.Monta_TextoAula()));
  EXPECT_TRUE(em<QWidget>(p->fCalc(), "CmdArquivos")->isVisible());
  tavelo::test::clickThrough(em<QPushButton>(p->fCalc(), "Bt_Confere"));
  ASSERT_TRUE(p->fConfere().isVisible());
  tavelo::test::clickThrough(em<QPushButton>(p->fCalc(), "Bt_Proxima"));
  EXPECT_FALSE(p->fConfere().isVisible()) << "the answer key went with its lesson";
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, semMaterial.Monta_TextoAula()));
  EXPECT_FALSE(em<QWidget>(p->fCalc(), "CmdArquivos")->isVisible());
  EXPECT_TRUE(p->core().calc.CmdArquivosTag.isEmpty());
  EXPECT_FALSE(p->fConfere().isVisible());
  // The hub's next lesson without "Próxima" (the manager's own walk) closes it too.
  tavelo::test::clickThrough(em<QPushButton>(p->fCalc(), "Bt_Confere"));
  ASSERT_TRUE(p->fConfere().isVisible());
  ASSERT_TRUE(p->recebe(MSG_TEXTO_AULA, comMaterial.Monta_TextoAula()));
  EXPECT_FALSE(p->fConfere().isVisible());
}

}  // namespace
}  // namespace tavelo::calc
