// The counting form run by the core on lessons sent as a hub sends them:
// figures carried into the box with one click and laid down with the next, the
// typed count and its reward maximum, the answer buttons while the last answer
// plays, and lessons the layout cannot hold.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/util/launcher.h"
#include "player/activities/counting/contar.h"
#include "player/activities/form_fixture.h"

namespace tavelo::player {
namespace {

class CountingForm : public test::FormFixture {
 protected:
  // Picture 1 holds `figuras` figures of one kind; one area without a list
  // takes `naCaixa` of any kind; (1, 2) holds the count.
  static lesson::Aula aula(int modo, int figuras, int naCaixa,
                           const QString& contagem = QStringLiteral("3")) {
    lesson::Aula a = test::lessonOf(4, RegrasContagem::kTipos, 2, modo, QStringLiteral("T"));
    a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
    a.Pecas(1, 2).Texto = contagem;
    a.Pecas(1, 3).Texto = QStringLiteral("1 Ponha as bolas na caixa");
    a.Pecas(2, 1).Texto = QString::number(figuras);
    a.Pecas(2, 1).Figura = QStringLiteral("bola");
    a.Pecas(4, 1).Texto = QString::number(naCaixa);
    return a;
  }
  CONTAR& startCounting(const lesson::Aula& a) { return start<CONTAR>(a, QStringLiteral("CONTAR")); }
  // The answers without their seconds: "A;E;".
  QString respostas() { return QString(answers()).remove(QRegularExpression(QStringLiteral("\\d+,"))); }
  // Picks figure f up and lays it down at percent (x, y) of the box.
  static void leva(CONTAR& f, int figura, double x, double y) {
    test::press(f, QStringLiteral("C"), figura);
    const QRectF caixa = f.regras.tela().p2;
    const QPointF alvo(caixa.left() + x / 99 * caixa.width(), caixa.top() + (99 - y) / 99 * caixa.height());
    QWidget* base = test::named(f, QStringLiteral("I_Base"));
    test::moveToTwips(base, alvo);
    test::clickAtTwips(base, alvo);
  }
};

TEST_F(CountingForm, FiguresCarriedIntoTheBoxUntilItHoldsItsNumber) {
  recordMarks();
  CONTAR& f = startCounting(aula(3, 4, 3));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Contagem"));
  EXPECT_TRUE(f.TxtProblema->isVisibleTo(&f));
  ASSERT_EQ(f.regras.ultimaFig(), 3);
  // Picked up: the carrying surface covers the form and the figure follows it.
  test::press(f, QStringLiteral("C"), 0);
  EXPECT_TRUE(f.I_Base->carregando());
  test::moveToTwips(test::named(f, QStringLiteral("I_Base")), QPointF(3000, 2000));
  EXPECT_LE((f.C[0]->geometry().center() - QPoint(pixels(3000), pixels(2000))).manhattanLength(), 2);
  // Laid down outside the box: wrong, and home again.
  test::clickAtTwips(test::named(f, QStringLiteral("I_Base")), QPointF(200, 7000));
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  EXPECT_FALSE(f.I_Base->carregando());
  EXPECT_EQ(f.C[0]->pos(), QPoint(pixels(f.regras.figura(0).origemX), pixels(f.regras.figura(0).origemY)));
  leva(f, 0, 50, 50);
  leva(f, 1, 30, 30);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  EXPECT_FALSE(f.C[0]->isEnabled());
  leva(f, 2, 60, 60);
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
  // The box complete is mode 3's task: the lesson ends with it.
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|20|10|12|10|12|10|12|21|22"));
  EXPECT_TRUE(state().Proxima_Pedida);
  EXPECT_FALSE(f.loaded());
}

TEST_F(CountingForm, ARightTypedCountIsRewardedAndMovesOnWithOrWithoutMarks) {
  // Mode 2, no marks: the count is shown; Enter accepts it once the box the
  // pupil fills is full (before, the count shown from the start is no
  // answer); the answer is rewarded as any right one and the lesson moves on.
  CONTAR& f = startCounting(aula(2, 3, 3, QStringLiteral("3")));
  ASSERT_TRUE(f.loaded());
  ASSERT_FALSE(state().Marcando);
  const qint16 maximo = state().Cfg.Max_Reco;
  ASSERT_GT(maximo, 1);
  EXPECT_EQ(f.Label->text(), QStringLiteral("Bolas ="));
  EXPECT_EQ(f.T->text(), QStringLiteral("3"));
  EXPECT_FALSE(f.T->isEnabled());
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_EQ(respostas(), QString());
  EXPECT_TRUE(f.loaded());
  for (int k = 0; k < 3; ++k) leva(f, k, 30 + 20 * k, 50);
  EXPECT_EQ(respostas(), QStringLiteral("A;"));
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_EQ(respostas(), QStringLiteral("A;A;"));
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(core_.panelVisible());
  EXPECT_EQ(state().Cfg.Max_Reco, maximo);

  // Mode 1 with marks: typed once the box is full; a wrong count is selected
  // for the next digits; the right one is rewarded (mark 21) and moves on.
  recordMarks();
  CONTAR& g = startCounting(aula(1, 2, 2, QStringLiteral("2")));
  ASSERT_TRUE(g.loaded());
  key(g, 13);
  EXPECT_EQ(respostas(), QString());  // the box is not full: a beep only
  leva(g, 0, 50, 50);
  leva(g, 1, 50, 50);
  EXPECT_TRUE(g.T->isEnabled());
  EXPECT_EQ(respostas(), QStringLiteral("A;"));
  ASSERT_TRUE(g.loaded());
  key(g, 13);
  EXPECT_EQ(respostas(), QStringLiteral("A;"));  // empty: a beep only
  g.T->setText(QStringLiteral("8"));
  key(g, 13);
  EXPECT_EQ(respostas(), QStringLiteral("A;E;"));
  EXPECT_EQ(g.T->selectedText(), QStringLiteral("8"));
  g.T->setText(QStringLiteral("02 bolas"));
  key(g, 13);
  EXPECT_EQ(respostas(), QStringLiteral("A;E;A;"));
  EXPECT_FALSE(g.loaded());
  EXPECT_TRUE(marks().endsWith(QStringLiteral("|20|21|22"))) << marks().toStdString();
  EXPECT_EQ(state().Cfg.Max_Reco, maximo);
}

// The click mode (mode 8): a figure clicked jumps into the box and is one
// right answer; clicked again it is no further answer. What the pupil clicks,
// and the answers recorded (the box takes any figure: its area has no list):
// A count written with a decimal comma is right as mode 2 shows it and as
// the pupil types it in mode 1, her comma and all.
TEST_F(CountingForm, ACountWithADecimalCommaIsRightAsShownAndAsTyped) {
  CONTAR& f = startCounting(aula(2, 2, 2, QStringLiteral("2,5")));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.T->text(), QStringLiteral("2,5"));
  for (int k = 0; k < 2; ++k) leva(f, k, 30 + 20 * k, 50);
  EXPECT_EQ(key(f, 13), 0);
  EXPECT_EQ(respostas(), QStringLiteral("A;A;"));
  EXPECT_FALSE(f.loaded());

  CONTAR& g = startCounting(aula(1, 2, 2, QStringLiteral("0,5")));
  ASSERT_TRUE(g.loaded());
  for (int k = 0; k < 2; ++k) leva(g, k, 30 + 20 * k, 50);
  ASSERT_TRUE(g.T->isEnabled());
  g.T->setText(QStringLiteral("0,5"));
  key(g, 13);
  EXPECT_EQ(respostas(), QStringLiteral("A;A;"));
  EXPECT_FALSE(g.loaded());
}

TEST_F(CountingForm, InTheClickModeEachFigureCountsOnce) {
  struct Caso {
    const char* nome;
    QList<int> cliques;  // figure images 0 to 3
    const char* respostas;
  };
  const Caso casos[] = {
      {"one figure four times", {0, 0, 0, 0}, "A;"},
      {"each figure twice", {0, 0, 1, 1, 2, 2, 3, 3}, "A;A;A;A;"},
      {"back to the first", {0, 1, 0, 2, 1, 0}, "A;A;A;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    lesson::Aula a = aula(8, 4, 4);
    a.Pecas(4, 1).Contorno = QStringLiteral("300/200&900/200&900/900");
    state().Respostas.clear();
    CONTAR& f = startCounting(a);
    ASSERT_TRUE(f.loaded());
    ASSERT_EQ(f.regras.ultimaFig(), 3);
    for (int k : c.cliques) test::clickOn(f.C[k]);
    EXPECT_EQ(respostas(), QString::fromUtf8(c.respostas));
    // The figures clicked lie in the box.
    for (int k : c.cliques) EXPECT_TRUE(f.P[2]->geometry().contains(f.C[k]->geometry().topLeft())) << k;
    core_.Descarrega_Atividade();
    state().Recompensas1 = 0;
  }
}

TEST_F(CountingForm, AnswerButtonsAndKeysWaitWhileTheLastAnswerPlays) {
  CONTAR& f = startCounting(aula(4, 2, 2));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.Bt[1]->isVisibleTo(&f));
  EXPECT_TRUE(f.Bt[2]->isVisibleTo(&f));
  state().Ocupado = true;
  test::press(f, QStringLiteral("Bt"), 2);
  test::press(f, QStringLiteral("Bt"), 1);
  EXPECT_EQ(key(f, 65), 0);
  state().Ocupado = false;
  EXPECT_EQ(respostas(), QString());
  test::press(f, QStringLiteral("Bt"), 1);  // the box is still empty
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  leva(f, 0, 50, 50);
  leva(f, 1, 50, 50);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));  // no completion in mode 4
  test::press(f, QStringLiteral("Bt"), 1);
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
  // The right answer of the buttons is the task: the lesson ends.
  EXPECT_FALSE(f.loaded());
}

TEST_F(CountingForm, ModeFiveUsesPiecesAndTakesMore) {
  CONTAR& f = startCounting(aula(5, 2, 0, QStringLiteral("3")));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.BtMais->isVisibleTo(&f));
  EXPECT_FALSE(f.Bt[2]->isVisibleTo(&f));
  test::press(f, QStringLiteral("BtMais"));  // figures left: nothing
  EXPECT_EQ(f.regras.ultimaFig(), 1);
  leva(f, 0, 50, 50);
  leva(f, 1, 50, 50);
  EXPECT_EQ(f.TPeca->text(), QStringLiteral("2"));
  test::press(f, QStringLiteral("BtMais"));
  EXPECT_EQ(f.regras.ultimaFig(), 3);
  EXPECT_TRUE(f.C[3]->isVisible());
  leva(f, 2, 50, 50);
  test::press(f, QStringLiteral("Bt"), 1);
  EXPECT_EQ(respostas(), QStringLiteral("A;"));
}

TEST_F(CountingForm, LessonsTheLayoutCannotHoldAreRefusedAfterTheirMessage) {
  // Nine figures of one kind in the side-by-side grid of 4 x 2.
  lesson::Aula a = aula(3, 9, 9);
  a.Modos(1).CodAtividade = 1;
  startCounting(a);
  EXPECT_FALSE(form<CONTAR>(QStringLiteral("CONTAR")).loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("A quantidade de peças passadas na figura1 é muito grande")), 1);
  EXPECT_EQ(boxesWith(QStringLiteral("\"CONTAR\" não pôde ser iniciada")), 1);
  // Modes 5 to 7: more figures than the 40 images.
  lesson::Aula b = aula(5, 10, 0);
  for (int k = 1; k <= 4; ++k) {
    b.Pecas(2, k).Texto = QStringLiteral("9");
    b.Pecas(2, k).Contorno =
        QStringLiteral("10/10&20/20&30/30&40/40&50/50&60/60&70/70&80/80&90/90&95/95&5/5");
  }
  startCounting(b);
  EXPECT_FALSE(form<CONTAR>(QStringLiteral("CONTAR")).loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("\"CONTAR\" não pôde ser iniciada")), 2);
  EXPECT_FALSE(state().Ocupado);
  // The next lesson plays.
  EXPECT_TRUE(startCounting(aula(3, 3, 3)).loaded());
}

// A problem text whose number names a button the mode does not show would
// judge the pupil wrong for ever: the lesson is refused at its start, its box
// naming the text and the button. In mode 4
// the number 2 names the X, which is then the right answer once the box is full.
TEST_F(CountingForm, AProblemTextNamingAButtonNotShownIsRefusedInItsWords) {
  struct Caso {
    int modo;
    const char* texto;
    const char* mostra;
  };
  const Caso casos[] = {{7, "2 bolas na caixa", "ele mostra só o botão 1"},
                        {5, "3 bolas", "ele mostra só o botão 1"},
                        {4, "3 bolas na caixa", "ele mostra os botões 1 e 2"}};
  for (const Caso& c : casos) {
    lesson::Aula a = aula(c.modo, 3, 2, QStringLiteral("2"));
    a.Pecas(1, 3).Texto = QString::fromUtf8(c.texto);
    boxes_.clear();
    CONTAR& f = startCounting(a);
    EXPECT_FALSE(f.loaded()) << c.texto;
    const QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(
        boxesWith(QStringLiteral("A atividade \"CONTAR\" não pôde ser iniciada com esta aula.\nO texto do "
                                 "problema \"%1\" pede o botão %2, que o modo %3 não mostra: %4.")
                      .arg(t, t.left(1))
                      .arg(c.modo)
                      .arg(QString::fromUtf8(c.mostra))),
        1)
        << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  }
  lesson::Aula x = aula(4, 3, 2);
  x.Pecas(1, 3).Texto = QStringLiteral("2 bolas na caixa");
  CONTAR& f = startCounting(x);
  ASSERT_TRUE(f.loaded());
  leva(f, 0, 30, 50);
  leva(f, 1, 60, 50);
  test::press(f, QStringLiteral("Bt"), 1);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  test::press(f, QStringLiteral("Bt"), 2);
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
  EXPECT_FALSE(f.loaded());
}

// What keeps the figures from ever filling the box is said under the
// refusal's line, naming the area or the text: too few figures for what the
// area asks, an area around no point of the box, a count that is no number,
// more figures than the mode shows.
TEST_F(CountingForm, ALessonItsFiguresCanNeverCompleteIsRefusedSayingWhy) {
  struct Caso {
    const char* nome;
    lesson::Aula aula;
    QString motivo;
  };
  lesson::Aula alem = aula(3, 3, 2);
  alem.Pecas(4, 1).Contorno = QStringLiteral("120/0&150/0&150/50&120/50");
  const Caso casos[] = {
      {"TooFewFigures", aula(3, 2, 4),
       QStringLiteral("As áreas sem lista pedem 4 figuras de qualquer tipo, e só sobram 2 para levar.")},
      {"AnAreaBeyondTheBox", alem,
       QStringLiteral("A área 1 não cerca nenhum ponto da caixa: nenhuma figura chega nela.")},
      {"ACountThatIsNoNumber", aula(2, 3, 3, QStringLiteral("três")),
       QStringLiteral("O texto da contagem \"três\" não é um número: a contagem digitada nunca é certa.")},
      {"MoreFiguresThanTheModeShows", aula(6, 41, 1),
       QStringLiteral("O modo 6 mostra até 40 figuras, e a aula pede 41.")},
  };
  for (const Caso& c : casos) {
    boxes_.clear();
    CONTAR& f = startCounting(c.aula);
    EXPECT_FALSE(f.loaded()) << c.nome;
    EXPECT_EQ(
        boxesWith(QStringLiteral("A atividade \"CONTAR\" não pôde ser iniciada com esta aula.\n") + c.motivo),
        1)
        << c.nome << ": " << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(respostas(), QString()) << c.nome;
  }
}

// An area that covers the one before it takes the drops outside that one:
// the lesson starts, and the box fills with one figure in each.
TEST_F(CountingForm, AnAreaAroundTheOneBeforeItTakesTheDropsOutsideIt) {
  lesson::Aula a = test::lessonOf(5, RegrasContagem::kTipos, 2, 3, QStringLiteral("T"));
  a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
  a.Pecas(1, 2).Texto = QStringLiteral("2");
  a.Pecas(2, 1).Texto = QStringLiteral("3");
  a.Pecas(2, 1).Figura = QStringLiteral("bola");
  a.Pecas(4, 1).Texto = QStringLiteral("1");
  a.Pecas(4, 1).Contorno = QStringLiteral("20/20&60/20&60/60&20/60");
  a.Pecas(5, 1).Texto = QStringLiteral("1");
  a.Pecas(5, 1).Contorno = QStringLiteral("0/0&99/0&99/99&0/99");
  CONTAR& f = startCounting(a);
  ASSERT_TRUE(f.loaded()) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  leva(f, 0, 40, 40);  // area 1
  leva(f, 1, 40, 40);  // area 1 holds its one: wrong, home again
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  leva(f, 1, 80, 80);  // area 2, around area 1
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
  EXPECT_FALSE(f.loaded());
}

TEST_F(CountingForm, TheDocumentButtonOpensOnlyADocumentOfTheTeachingFolder) {
  QTemporaryDir sistema;
  ASSERT_TRUE(sistema.isValid());
  qputenv("TAVELO_SYSDIR", sistema.path().toUtf8());
  const QString arqs = sistema.path() + QStringLiteral("/Tavelo2001/Arqs");
  QDir().mkpath(arqs);
  const auto cria = [](const QString& caminho, bool executavel) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (executavel) f.setPermissions(f.permissions() | QFile::ExeOwner);
  };
  cria(arqs + QStringLiteral("/folha.pdf"), false);
  cria(sistema.path() + QStringLiteral("/Tavelo2001/notas.txt"), false);
  cria(arqs + QStringLiteral("/jogo"), true);
  RecordingDocumentOpener documentos;
  RecordingProgramRunner programas;
  struct Caso {
    const char* opcao;
    QString aberto;  // empty: nothing opens
  };
  const Caso casos[] = {
      {"folha.pdf", arqs + QStringLiteral("/folha.pdf")},
      // A folder in the name is dropped: the document comes from the teaching folder.
      {"C:\\Outra\\folha.pdf", arqs + QStringLiteral("/folha.pdf")},
      {"..\\notas.txt", QString()},
      {"../notas.txt", QString()},
      {"jogo.exe", QString()},
      {"JOGO.EXE", QString()},
  };
  for (const Caso& c : casos) {
    documentos.opened.clear();
    lesson::Aula a = aula(3, 3, 3);
    a.Pecas(1, 1).Opcao = QString::fromUtf8(c.opcao);
    CONTAR& f = startCounting(a);
    ASSERT_TRUE(f.CmdArquivos->isVisibleTo(&f)) << c.opcao;
    f.CmdArquivos->click();
    EXPECT_EQ(documentos.opened, c.aberto.isEmpty() ? QStringList() : QStringList{c.aberto}) << c.opcao;
  }
  EXPECT_TRUE(programas.calls.isEmpty());
  qunsetenv("TAVELO_SYSDIR");
}

}  // namespace
}  // namespace tavelo::player
