// Walking the tree: the request each level sends, home, one level back, the
// breadcrumb, F1's help sound, the hover sounds and the first activation's wait.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/sound_device.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using teste::itens;
using teste::Nucleo;

// A manager whose every level has two items (ids 10 * level + 1 and + 2) and
// whose level options are "1" and "2".
void arvoreDeDois(Nucleo& n) {
  n.gerente.calcula = [](quint32 codigo, const QString&) -> QList<QPair<quint32, QString>> {
    if (codigo == MSG_LISTA_NIVEIS) return {{codigo, QStringLiteral("51\tN1\t\t\t1\r\n52\tN2\t\t\t2\r\n")}};
    if (codigo >= MSG_LISTA_DISCIPLINAS && codigo <= MSG_LISTA_ROTEIROS) {
      const int nivel = static_cast<int>(codigo - MSG_LISTA_DISCIPLINAS) + 1;
      return {{codigo, itens(10 * nivel + 1, 2)}};
    }
    return {};
  };
}

QStringList pedidos(const Nucleo& n) {
  QStringList r;
  for (const auto& p : n.gerente.pedidos) r << QStringLiteral("%1:%2").arg(p.codigo).arg(p.texto);
  return r;
}

// Walks from the first level down to the list of `ate` (2 to 7), choosing the second item each time.
void desce(Nucleo& n, int ate) {
  // Through the channel, as the runner asks: a reply no request owes fills nothing.
  n.core.canal().envia(MSG_LISTA_DISCIPLINAS, QStringLiteral("EX"));
  for (int nivel = 1; nivel < ate; ++nivel) {
    if (nivel == 5)
      n.core.Dif_Click(1);
    else
      n.core.Botao_Click(1);
  }
}

TEST(SiltraNavegacao, EachLevelSendsThePathSoFarAndAScriptIsRun) {
  Nucleo n;
  arvoreDeDois(n);
  n.estado().curso = QStringLiteral("7");
  n.core.informaAluno(10, 3);  // the manager logs the run: no question first
  n.gerente.pedidos.clear();
  desce(n, 7);
  n.core.Botao_Click(0);
  // The runner's pupil and class go with the script.
  EXPECT_EQ(pedidos(n),
            QStringList({"2089:EX", "2090:12", "2091:12;22", "2092:12;22;32", "2093:12;22;32;42",
                         "2094:12;22;32;42;52", "2095:12;22;32;42;52;62", "2109:10", "2110:3", "2061:71"}));
  EXPECT_EQ(n.sequenciaVisivel(), QStringList({"Disciplina:Item 12", "Projeto:Item 22", "Tópico:Item 32",
                                               "Tema:Item 42", "Nivel:N2", "Disciplina:Item 62"}));
  EXPECT_EQ(n.tela().seq[0].tag, QStringLiteral("1|"));
  EXPECT_EQ(n.estado().caminho, (std::array<qint32, 7>{12, 22, 32, 42, 52, 62, 71}));
}

TEST(SiltraNavegacao, OneLevelBack) {
  Nucleo n;
  arvoreDeDois(n);
  // From the first level: nothing.
  desce(n, 1);
  n.gerente.pedidos.clear();
  n.core.Image2_Click();
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());

  // From the themes: the topics again, with the kept discipline and project; slots 2 to 5 go.
  desce(n, 4);
  ASSERT_EQ(n.estado().nivelAtual, QStringLiteral("Tema"));
  n.gerente.pedidos.clear();
  n.core.Image2_Click();
  EXPECT_EQ(pedidos(n), QStringList{"2091:12;22"});
  EXPECT_EQ(n.sequenciaVisivel(), QStringList({"Disciplina:Item 12", "Projeto:Item 22"}));
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Tópicos:"));

  // From the projects: the same as home.
  desce(n, 2);
  n.estado().curso = QStringLiteral("3");
  n.gerente.pedidos.clear();
  n.core.Image2_Click();
  EXPECT_EQ(pedidos(n), QStringList({"2096:3", "2089:EX"}));
  EXPECT_TRUE(n.sequenciaVisivel().isEmpty());
}

TEST(SiltraNavegacao, HomeFollowsTheManualsGame) {
  test::RecordingMessageBoxes caixas;
  Nucleo n;
  arvoreDeDois(n);
  desce(n, 3);
  n.janelas.manual = true;
  n.gerente.pedidos.clear();
  n.core.Image1_Click();
  ASSERT_EQ(caixas.shown().size(), 1);
  EXPECT_EQ(caixas.shown()[0].prompt, QStringLiteral("Selecione um Jogo"));
  EXPECT_EQ(caixas.shown()[0].title, QStringLiteral("Manuais"));
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
  EXPECT_EQ(n.visiveis(), 0);
  EXPECT_EQ(n.estado().nivelAtual, QStringLiteral("Disc"));

  n.janelas.jogo = QStringLiteral("Memória\t\t\t\t\t3001\t12");
  n.core.Image1_Click();
  EXPECT_EQ(pedidos(n), QStringList({"2096:JOGO = 12\tManu BOTAO", "2089:EX"}));
}

TEST(SiltraNavegacao, TheBreadcrumb) {
  Nucleo n;
  arvoreDeDois(n);
  desce(n, 5);
  n.estado().curso = QStringLiteral("9");
  n.gerente.pedidos.clear();
  // The slot of level 3 lists level 3 again, after the course's selection.
  n.core.Seq_Click(2);
  EXPECT_EQ(pedidos(n), QStringList({"2096:9", "2091:12;22"}));
  EXPECT_EQ(n.sequenciaVisivel(), QStringList({"Disciplina:Item 12", "Projeto:Item 22"}));
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Tópicos:"));
  EXPECT_EQ(n.core.hover().indice(), -1);

  // The slot of level 1 is home, with the course sent first.
  n.gerente.pedidos.clear();
  n.core.Texto2_Click(0);
  EXPECT_EQ(pedidos(n), QStringList({"2096:9", "2096:9", "2089:EX"}));
  EXPECT_TRUE(n.sequenciaVisivel().isEmpty());

  // With the manuals open the course is not sent.
  desce(n, 3);
  n.janelas.manual = true;
  n.gerente.pedidos.clear();
  n.core.Seq_Click(1);
  EXPECT_EQ(pedidos(n), QStringList{"2090:12"});
}

TEST(SiltraNavegacao, A2114GoesHomeAsTheHomeButtonDoes) {
  Nucleo n;
  arvoreDeDois(n);
  desce(n, 4);
  n.gerente.pedidos.clear();
  n.recebe(MSG_ROTEIROS_SELECIONADOS, QString());
  EXPECT_EQ(pedidos(n), QStringList({"2096:", "2089:EX"}));
  EXPECT_TRUE(n.sequenciaVisivel().isEmpty());
  EXPECT_EQ(n.tela().tipo, QStringLiteral("Disciplinas:"));
}

struct SiltraComSons : testing::Test {
  QTemporaryDir pasta;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  DispositivoSomGravador mm;
  Nucleo n;

  QString somHelp(int k) { return QDir(pasta.path()).filePath(QStringLiteral("Som/H/Help%1.WAV").arg(k)); }
  // The file opened by each play, as the media lookup wrote its path.
  QStringList tocados() const {
    QStringList r;
    for (const QString& c : mm.comandos)
      if (c.startsWith(QLatin1String("Open WaveAudio ")))
        r << c.mid(15).split(QRegularExpression("[/\\\\]")).last();
    return r;
  }
  void SetUp() override {
    QDir(pasta.path()).mkpath(QStringLiteral("Som/H"));
    for (int k : {0, 3}) {
      QFile f(somHelp(k));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("RIFF");
    }
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("RUVO_CNF.TXT"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("RUVO_MM=" + pasta.path() + "\r\n").toUtf8());
    f.close();
    ASSERT_TRUE(cfg.Init(arquivo));
    n.core.setConfiguracao(&cfg);
  }
  QStringList abertos() const { return mm.comandos.filter(QStringLiteral("Open")); }
};

TEST_F(SiltraComSons, F1PlaysTheLevelsHelpAndEscStops) {
  n.core.Form_KeyDown(112);
  ASSERT_EQ(mm.comandos.size(), 5);
  EXPECT_EQ(mm.comandos.mid(0, 3), QStringList({"Stop", "Stop", "Close"}));
  EXPECT_EQ(mm.comandos[4], QStringLiteral("Play"));
  EXPECT_EQ(tocados(), QStringList{"Help0.WAV"});
  mm.comandos.clear();
  n.core.Form_KeyDown(27);
  EXPECT_EQ(mm.comandos, QStringList{"Stop"});
  // A level whose help is missing: silence.
  n.recebe(MSG_LISTA_TOPICOS, itens(31, 2));
  mm.comandos.clear();
  n.core.Form_KeyDown(112);
  EXPECT_EQ(mm.comandos, QStringList{"Stop"});
  n.recebe(MSG_LISTA_TEMAS, itens(41, 2));
  n.core.Form_KeyDown(112);
  EXPECT_EQ(tocados(), QStringList{"Help3.WAV"});
}

TEST_F(SiltraComSons, WithoutASoundCardNothingPlays) {
  n.som.setPlacaSom(false);
  n.core.Form_KeyDown(112);
  EXPECT_TRUE(abertos().isEmpty());
}

TEST_F(SiltraComSons, EachItemSpeaksOnceWhenThePointerArrives) {
  QList<QStringList> linhas;
  for (int k = 0; k < 6; ++k)
    linhas << QStringList{QString::number(k), QStringLiteral("Item %1").arg(k), QString(),
                          QStringLiteral("s%1.WAV").arg(k)};
  n.recebe(MSG_LISTA_TEMAS, teste::lista(linhas));
  auto toca = [&](int k) { return QStringLiteral("Open WaveAudio s%1.WAV").arg(k); };

  n.core.Botao_MouseMove(3);
  EXPECT_EQ(n.tela().tit, QStringLiteral("Item 3"));
  n.core.T_Timer();
  n.core.T_Timer();  // staying on item 3: once
  n.core.Botao_MouseMove(5);
  n.core.T_Timer();
  n.core.Botao_MouseMove(3);
  n.core.T_Timer();
  EXPECT_EQ(abertos(), QStringList({toca(3), toca(5), toca(3)}));

  // Item 0 plays once while the pointer rests, and again when it moves over it.
  mm.comandos.clear();
  n.core.Botao_MouseMove(0);
  n.core.T_Timer();
  n.core.T_Timer();
  n.core.T_Timer();
  n.core.Botao_MouseMove(0);
  n.core.T_Timer();
  EXPECT_EQ(abertos(), QStringList({toca(0), toca(0)}));

  // The breadcrumb speaks the sound of its slot; a slot or an item that is not there clears the hover.
  n.core.Botao_Click(2);
  mm.comandos.clear();
  n.core.Seq_MouseMove(3);
  n.core.T_Timer();
  n.core.Seq_MouseMove(9);
  n.core.T_Timer();
  EXPECT_EQ(n.core.hover().indice(), -1);
  EXPECT_EQ(abertos(), QStringList{toca(2)});
  n.core.I_MouseMove();
  EXPECT_EQ(mm.comandos.last(), QStringLiteral("Stop"));
}

// The wait's end changes nobody: the runner asks the manager whom it has and
// takes its answer as the pupil and class it shows and the manager logs for.
TEST(SiltraPrimeiraAtivacao, AnEmptyReplyEndsTheWaitAndTheManagerSaysWhomItHas) {
  Nucleo n;
  n.gerente.respostas = {{MSG_LISTA_DISCIPLINAS, QString()}};
  n.gerente.calcula = [&](quint32 codigo, const QString& texto) {
    if (codigo != MSG_ALUNO || !texto.isEmpty()) return QList<QPair<quint32, QString>>{};
    return QList<QPair<quint32, QString>>{{MSG_ALUNO, QStringLiteral("12")},
                                          {MSG_CLASSE, QStringLiteral("3")}};
  };
  n.core.primeiraAtivacao();
  EXPECT_FALSE(n.core.esperandoPrimeiraLista());
  EXPECT_EQ(pedidos(n), QStringList({"2089:EX", "2109:"}));
  EXPECT_TRUE(n.estado().primeiraAtivacao);
  EXPECT_EQ(n.estado().aluno, 12);
  EXPECT_EQ(n.estado().classe, 3);
  n.core.primeiraAtivacao();
  EXPECT_EQ(n.gerente.pedidos.size(), 2);
}

TEST(SiltraPrimeiraAtivacao, AManagerThatComesLateIsAskedUntilItAnswers) {
  Nucleo n;
  n.gerente.presente = false;
  n.gerente.respostas = {{MSG_LISTA_DISCIPLINAS, itens(11, 2)}};
  n.core.setEsperaPrimeiraLista(20, 5000);
  n.core.primeiraAtivacao();
  EXPECT_TRUE(n.core.esperandoPrimeiraLista());
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
  n.gerente.presente = true;
  while (n.core.esperandoPrimeiraLista() && t.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(pedidos(n), QStringList({"2089:EX", "2109:"}));
  EXPECT_EQ(n.visiveis(), 2);
}

// The teacher chooses a pupil while no manager window is up yet (the runner
// started it, and it has not published its window): the manager is told once
// its window comes, before the runner's first list is shown, and is not asked
// whom it has: the teacher chose.
TEST(SiltraPrimeiraAtivacao, APupilChosenBeforeTheManagerCameIsToldWhenItComes) {
  Nucleo n;
  n.gerente.presente = false;
  n.gerente.respostas = {{MSG_LISTA_DISCIPLINAS, itens(11, 2)}};
  n.core.setEsperaPrimeiraLista(20, 5000);
  n.core.primeiraAtivacao();
  n.core.informaAluno(12, 3);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
  n.gerente.presente = true;
  while ((n.core.esperandoPrimeiraLista() || n.gerente.textos(MSG_CLASSE).isEmpty()) && t.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"12"});
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"3"});
  EXPECT_EQ(n.estado().aluno, 12);
  // Told once: nothing more goes when nothing more is chosen.
  while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO).size(), 1);
}

// After the first wait the same: a pupil chosen while the manager is gone
// (it closed; the runner starts another) reaches the next manager as soon as
// its window comes, and a later choice replaces it.
TEST(SiltraAluno, APupilChosenWithNoManagerIsToldWhenItsWindowComes) {
  Nucleo n;
  n.gerente.presente = false;
  n.core.informaAluno(12, 3);
  n.core.informaAluno(13, 3);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(n.gerente.pedidos.isEmpty());
  n.gerente.presente = true;
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !n.gerente.textos(MSG_CLASSE).isEmpty(); }, 3000));
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{"13"});
  EXPECT_EQ(n.gerente.textos(MSG_CLASSE), QStringList{"3"});
}

// A manager closed (or killed) and started again by hand while the runner
// stays open is a window of another handle: it is met as the first one was,
// without a script having to start. A runner with a pupil of its own tells
// her; one that chose nobody asks whom the new manager has, and shows that.
// Once met, a manager hears nothing more until the teacher acts.
TEST(SiltraAluno, AManagerStartedAgainIsMetAsTheFirstWas) {
  struct Caso {
    const char* nome;
    bool escolheu;
    QStringList primeiro;  // what the first manager heard of the pupil
    QStringList novo;      // what the one started again heard
  };
  for (const Caso& c : {Caso{"a pupil chosen", true, {"2109:12", "2110:3"}, {"2109:12", "2110:3"}},
                        Caso{"nobody chosen", false, {"2109:"}, {"2109:"}}}) {
    SCOPED_TRACE(c.nome);
    Nucleo n;
    n.gerente.respostas = {{MSG_LISTA_DISCIPLINAS, itens(11, 2)}};
    // Each manager answers whom it has with the pupil of its own command line.
    n.gerente.calcula = [&](quint32 codigo, const QString& texto) {
      if (codigo != MSG_ALUNO || !texto.isEmpty()) return QList<QPair<quint32, QString>>{};
      const QString aluno = n.gerente.handle == 4242 ? QStringLiteral("0") : QStringLiteral("21");
      return QList<QPair<quint32, QString>>{{MSG_ALUNO, aluno}, {MSG_CLASSE, QStringLiteral("5")}};
    };
    n.core.setEsperaGerente(20);
    if (c.escolheu) n.core.informaAluno(12, 3);
    n.core.primeiraAtivacao();
    const auto doAluno = [&] {
      QStringList r;
      for (const auto& p : n.gerente.pedidos)
        if (p.codigo == MSG_ALUNO || p.codigo == MSG_CLASSE)
          r << QStringLiteral("%1:%2").arg(p.codigo).arg(p.texto);
      return r;
    };
    EXPECT_EQ(doAluno(), c.primeiro);

    // The manager goes; another comes, under another handle.
    n.gerente.presente = false;
    tavelo::test::waitFor([] { return false; }, 100);
    n.gerente.pedidos.clear();
    n.gerente.handle = 5151;
    n.gerente.presente = true;
    EXPECT_TRUE(tavelo::test::waitFor([&] { return doAluno().size() >= c.novo.size(); }, 3000));
    tavelo::test::waitFor([] { return false; }, 200);
    EXPECT_EQ(doAluno(), c.novo) << "told once, without a script started";
    if (c.escolheu) {
      EXPECT_EQ(n.estado().aluno, 12) << "the runner's own pupil stays";
    } else {
      EXPECT_EQ(n.estado().aluno, 21) << "the new manager's pupil is shown";
      EXPECT_EQ(n.estado().classe, 5);
    }
  }
}

// Every script the runner starts goes through one road, which tells the
// manager the runner's pupil and class first: no other line of the runner's
// sources sends a script's start.
TEST(SiltraAluno, OneRoadStartsAScript) {
  const QString raiz = qEnvironmentVariable("TAVELO_SOURCE_DIR") + QStringLiteral("/lessons");
  ASSERT_TRUE(QDir(raiz).exists()) << raiz.toStdString();
  static const QRegularExpression envio(QStringLiteral("\\bMSG_EXECUTA_ROTEIRO\\b|\\b2061\\b"));
  QStringList onde;
  QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QString funcao;
    for (int i = 0; i < linhas.size(); ++i) {
      const QString codigo = linhas[i].section(QStringLiteral("//"), 0, 0);
      // The function a line belongs to: the last definition begun at the margin.
      if (!linhas[i].startsWith(QLatin1Char(' ')) && linhas[i].contains(QStringLiteral("::")) &&
          linhas[i].contains(QLatin1Char('(')))
        funcao = linhas[i].section(QLatin1Char('('), 0, 0).section(QLatin1Char(' '), -1);
      if (codigo.contains(envio))
        onde << QDir(raiz).relativeFilePath(f.fileName()) + QStringLiteral(" ") + funcao;
    }
  }
  EXPECT_EQ(onde, QStringList{"core/lessons_core.cpp LessonsCore::executaRoteiro"});
}

TEST(SiltraPrimeiraAtivacao, AManagerThatNeverAnswersIsAskedAtIntervalsAndTheWaitEnds) {
  Nucleo n;
  n.core.setEsperaPrimeiraLista(20, 200);
  n.core.primeiraAtivacao();
  QElapsedTimer t;
  t.start();
  while (n.core.esperandoPrimeiraLista() && t.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(n.core.esperandoPrimeiraLista());
  const int vezes = n.gerente.textos(MSG_LISTA_DISCIPLINAS).size();
  // Every 20 ms for 200 ms: about ten, never a busy loop.
  EXPECT_GE(vezes, 3);
  EXPECT_LE(vezes, 12);
  EXPECT_EQ(n.gerente.textos(MSG_ALUNO), QStringList{""});
  // Home asks again.
  n.core.Image1_Click();
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_DISCIPLINAS).size(), vezes + 1);
}

}  // namespace
}  // namespace tavelo::lessons
