// The block runner's walk under message sequences nobody planned: lesson
// requests by code between answers, another pupil or class before an end,
// scripts clicked (and refused) in the middle, messages that come while a send
// waits or a box is open, writes the pupils' database refuses, the program
// closed in the middle of a script. Each case asserts the rows written: every
// answer once, under its own script, pupil and class.
#include <gtest/gtest.h>

#include <QTimer>

#include "blocks/core/blocks_core.h"
#include "common/transport/cod_mensagem.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using test::FakePrograms;
using test::Licao;
using test::Roteiro;

const Roteiro kRotSomas{"Somas",
                        "4001",
                        {Licao{"Um", test::linhaAula(101)}, Licao{"Dois", test::linhaAula(102)},
                         Licao{"Três", test::linhaAula(103)}}};
const Roteiro kRotLetras{
    "Letras", "4002", {Licao{"A", test::linhaAula(201)}, Licao{"B", test::linhaAula(202)}}};

const char* const kRecusa =
    "CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'recusado'); END";

class Sequencia : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core.LeParametros("/CD /CFG:" + inst.cfg()));
    core.AbreCadastro();
    core.iniciaEstado();
    st().CodDisc = 9;
    st().NomeDisc = "Matemática";
    programs.addWindow(caption::Player);
    programs.addWindow(caption::Calculator);
    st().TextoBloco = test::textoBloco({kRotSomas, kRotLetras});
    core.CarregaRoteiros();
    // What comes while a lesson is being sent arrives through the transport, as it would.
    programs.duranteEnvio = [this](const FakePrograms::Sent& s) {
      if (s.code != MSG_TEXTO_AULA) return;
      for (const auto& [code, texto] : std::exchange(duranteEnvio, {})) respostas << core.recebe(code, texto);
    };
  }

  mDravin& st() { return core.estado(); }

  // A click on a script button, as the script window makes it: a handler of the gate.
  void clique(int roteiro) {
    core.gate().run([this, roteiro] { core.executaRoteiro(roteiro); });
  }

  void recusa(bool sim) {
    ASSERT_TRUE(manager::test::runSql(inst.cadastros(), {sim ? kRecusa : "DROP TRIGGER recusa"}));
  }

  QStringList linhas() {
    return manager::test::queryRows(
        inst.cadastros(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }

  test::Instalacao inst;
  tavelo::test::RecordingMessageBoxes boxes;
  FakePrograms programs;
  NoHost host;
  BlocksCore core{host, programs};
  QList<std::pair<quint32, QString>> duranteEnvio;
  QList<bool> respostas;
};

// One step of a sequence.
struct Passo {
  enum Tipo { Mensagem, Clique, Recusa, Aceita, Permite, DuranteEnvio, Bloco } tipo;
  quint32 code = 0;
  QString texto{};
};
Passo msg(quint32 code, const QString& texto = QString()) { return {Passo::Mensagem, code, texto}; }
Passo clique(int roteiro) { return {Passo::Clique, quint32(roteiro)}; }
// The allowed-scripts list (codes, CR LF after each).
Passo permite(const QString& lista) { return {Passo::Permite, 0, lista}; }
// Another block opened (as a month or a discipline button does): Letras alone, of Português.
const Passo kOutroBloco{Passo::Bloco};
// Arrives while the next lesson is being sent.
Passo durante(quint32 code, const QString& texto) { return {Passo::DuranteEnvio, code, texto}; }
const Passo kRecusaGravacoes{Passo::Recusa};
const Passo kAceitaGravacoes{Passo::Aceita};

QString linha(const QString& resp, qint32 rot = 4001, qint32 aluno = 9999, qint32 classe = 9999) {
  const QString nome = rot == 4001 ? "Somas" : "Letras";
  return QString("%1\t%2\t%3\tMatemática<disc>%4<rot>%5").arg(aluno).arg(classe).arg(rot).arg(nome, resp);
}

struct Caso {
  const char* nome;
  QList<Passo> passos;
  QStringList linhas;
};

class Sequencias : public Sequencia, public ::testing::WithParamInterface<Caso> {};

TEST_P(Sequencias, EveryAnswerOnceUnderItsOwnRun) {
  for (const Passo& p : GetParam().passos) {
    switch (p.tipo) {
      case Passo::Mensagem: respostas << core.recebe(p.code, p.texto); break;
      case Passo::Clique: clique(int(p.code)); break;
      case Passo::Recusa: recusa(true); break;
      case Passo::Aceita: recusa(false); break;
      case Passo::Permite: st().RoteirosSelecionados = p.texto; break;
      case Passo::DuranteEnvio: duranteEnvio << std::pair(p.code, p.texto); break;
      case Passo::Bloco:
        core.gate().run([this] {
          st().NomeDisc = "Português";
          st().TextoBloco = test::textoBloco({kRotLetras});
          core.CarregaRoteiros();
        });
        break;
    }
  }
  // Whatever had to wait is written once the database takes it.
  if (!core.logWriter().pending().isEmpty()) {
    recusa(false);
    core.logWriter().retry();
  }
  EXPECT_EQ(linhas(), GetParam().linhas);
  EXPECT_TRUE(core.logWriter().pending().isEmpty());
  EXPECT_FALSE(respostas.contains(false)) << "every message the walk takes is answered true";
  EXPECT_TRUE(duranteEnvio.isEmpty()) << "a send was expected";
}

INSTANTIATE_TEST_SUITE_P(
    Zududo, Sequencias,
    ::testing::Values(
        // Past the last lesson the last lesson's answers join the row.
        Caso{"a three-lesson script to its end",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_PROXIMA, "2,A;;;0"),
              msg(MSG_PROXIMA, "3,E;;;0")},
             {linha("1,A;;;0:2,A;;;0:3,E;;;0:")}},
        // The player reports a lesson's answers so far at each restart (2111)
        // and all of them again when the lesson is left: each is logged once.
        Caso{"restarts in two lessons",
             {clique(1), msg(MSG_HISTORICO, "5,A;;;1"), msg(MSG_PROXIMA, "5,A;;;0"),
              msg(MSG_HISTORICO, "3,A;;;1"), msg(MSG_HISTORICO, "3,A;4,A;;;2"),
              msg(MSG_PROXIMA, "3,A;4,A;;;0"), msg(MSG_PROXIMA, "7,E;;;0")},
             {linha("5,A;;;1:"), linha("3,A;;;1:"), linha("4,A;;;2:"), linha("7,E;;;0:")}},
        // Another pupil chosen between a restart and the lesson's end: the
        // answers reported before are the first pupil's, the later ones the second's.
        Caso{"another pupil between a restart and the lesson's end",
             {clique(1), msg(MSG_HISTORICO, "5,A;;;1"), msg(MSG_ALUNO, "12"), msg(MSG_PROXIMA, "5,A;6,E;;;0"),
              msg(MSG_PROXIMA, ""), msg(MSG_PROXIMA, "")},
             {linha("5,A;;;1:"), linha("6,E;;;0:", 4001, 12)}},
        // A step back from the first lesson logs its answers; the player
        // still shows that lesson, and its next brings them once more.
        Caso{"the first lesson's answers again after a step back",
             {clique(1), msg(MSG_ANTERIOR, "5,A;;;0"), msg(MSG_PROXIMA, "5,A;;;0"),
              msg(MSG_PROXIMA, "6,A;;;0"), msg(MSG_PROXIMA, ""), msg(MSG_PROXIMA, "")},
             {linha("5,A;;;0:"), linha("6,A;;;0:")}},
        // Another block opened while a script runs: the script goes on with
        // its own lessons, and its answers are its own.
        Caso{"another block opened in the middle of a script",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), kOutroBloco, msg(MSG_PROXIMA, "2,A;;;0"),
              msg(MSG_PROXIMA, "3,E;;;0")},
             {linha("1,A;;;0:2,A;;;0:3,E;;;0:")}},
        Caso{"a lesson by code between two answers, then another script",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_EXECUTA_AULA, "2610"),
              msg(MSG_PROXIMA, "2,E;;;0"), clique(2)},
             {linha("1,A;;;0:2,E;;;0:")}},
        Caso{"a lesson by code, then the end",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_EXECUTA_AULA, "2610"),
              msg(MSG_ENCERRA, "3,A;;;0")},
             {linha("1,A;;;0:3,A;;;0:")}},
        Caso{"a lesson by code, then a result",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_EXECUTA_AULA, "2610EXEC"),
              msg(MSG_HISTORICO, "r")},
             {linha("1,A;;;0:r:")}},
        Caso{"another pupil, then an empty end",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_ALUNO, "12"), msg(MSG_ENCERRA, "")},
             {linha("1,A;;;0:")}},
        Caso{"another pupil, then an empty result",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_ALUNO, "12"), msg(MSG_HISTORICO, "")},
             {linha("1,A;;;0:")}},
        Caso{"another class, then the end's answers",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_CLASSE, "31"), msg(MSG_ENCERRA, "3,A;;;0")},
             {linha("1,A;;;0:"), linha("3,A;;;0:", 4001, 9999, 31)}},
        Caso{"the same pupil's empty end closes the row as it always did",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_ENCERRA, "")},
             {linha("1,A;;;0::")}},
        Caso{"a refused script between two answers",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), permite("4001\r\n"), clique(2),
              msg(MSG_PROXIMA, "2,A;;;0"), msg(MSG_ANTERIOR, "3,A;;;0"), msg(MSG_PROXIMA, ""),
              msg(MSG_PROXIMA, "")},
             {linha("1,A;;;0:2,A;;;0:3,A;;;0:")}},
        Caso{"another script clicked in the middle",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), clique(2), msg(MSG_PROXIMA, "2,A;;;0"),
              msg(MSG_PROXIMA, "")},
             {linha("1,A;;;0:"), linha("2,A;;;0:", 4002)}},
        Caso{"back past the first lesson and on again",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_ANTERIOR, "2,A;;;0"),
              msg(MSG_ANTERIOR, "3,A;;;0"), msg(MSG_PROXIMA, ""), msg(MSG_PROXIMA, "4,A;;;0"),
              msg(MSG_HISTORICO, "r")},
             {linha("1,A;;;0:2,A;;;0:3,A;;;0:"), linha("4,A;;;0:r:")}},
        Caso{"no pupil, then one",
             {clique(1), msg(MSG_ALUNO, "0"), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_ALUNO, "7"),
              msg(MSG_PROXIMA, "2,A;;;0"), msg(MSG_PROXIMA, "")},
             {linha("2,A;;;0:", 4001, 7)}},
        Caso{"answers that come while the first lesson is sent",
             {durante(MSG_PROXIMA, "1,A;;;0"), durante(MSG_PROXIMA, "2,A;;;0"), clique(1),
              msg(MSG_PROXIMA, "")},
             {linha("1,A;;;0:2,A;;;0:")}},
        Caso{"another pupil while a lesson is sent",
             {clique(1), durante(MSG_ALUNO, "12"), msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_PROXIMA, "2,A;;;0"),
              msg(MSG_PROXIMA, "")},
             {linha("1,A;;;0:"), linha("2,A;;;0:", 4001, 12)}},
        Caso{"a refused write, then a script that is written",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), kRecusaGravacoes, msg(MSG_PROXIMA, "2,A;;;0"),
              msg(MSG_PROXIMA, ""), kAceitaGravacoes, clique(2), msg(MSG_PROXIMA, "3,E;;;0"),
              msg(MSG_PROXIMA, "")},
             {linha("1,A;;;0:2,A;;;0:"), linha("3,E;;;0:", 4002)}},
        Caso{"an end while writes are refused, another script's end after",
             {clique(1), msg(MSG_PROXIMA, "1,A;;;0"), kRecusaGravacoes, msg(MSG_ENCERRA, "x"), clique(2),
              msg(MSG_PROXIMA, "2,A;;;0"), kAceitaGravacoes, msg(MSG_ENCERRA, "y")},
             {linha("1,A;;;0:x:"), linha("2,A;;;0:y:", 4002)}},
        Caso{"results while writes are refused, a lesson by code between",
             {clique(1), kRecusaGravacoes, msg(MSG_PROXIMA, "1,A;;;0"), msg(MSG_HISTORICO, "r1"),
              msg(MSG_EXECUTA_AULA, "2610"), msg(MSG_PROXIMA, "2,A;;;0"), msg(MSG_HISTORICO, "r2")},
             {linha("1,A;;;0:r1:"), linha("2,A;;;0:r2:")}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The teacher clicks two scripts while the player holds its lesson back (a
// reward in flight): the first's lesson waits in the player, the second's
// starts in the calculator, which says it is ready. That ready is the
// calculator's own: what the player then reports of the lesson it still
// showed is that lesson's, under its script, and nothing of it is filed twice.
TEST_F(Sequencia, AnotherProgramsReadyLeavesThePlayersLessonItsOwn) {
  st().TextoBloco =
      test::textoBloco({kRotSomas, kRotLetras, Roteiro{"Contas", "4003", {Licao{"C", "2610", "Calc"}}}});
  core.CarregaRoteiros();
  const qint32 ruvo = programs.windows[caption::Player];
  const qint32 calc = programs.windows[caption::Calculator];
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA && s.to == calc) respostas << core.recebe(MSG_DADOS_JOGO, QString(), calc);
  };
  clique(1);
  respostas << core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  respostas << core.recebe(MSG_HISTORICO, "1,A;;;1", ruvo);
  clique(2);  // its lesson waits in the player
  clique(3);  // the calculator's lesson, and its ready
  // The player lets its lesson go: what was not reported comes first, then its ready.
  respostas << core.recebe(MSG_HISTORICO, "1,A;2,E;;;1", ruvo);
  respostas << core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  EXPECT_EQ(linhas(), (QStringList{linha("1,A;;;1:"), linha("2,E;;;1:")}));
  EXPECT_FALSE(respostas.contains(false));
}

// A lesson sent from a click asks for its game data inside the send: the
// reply goes out before the send returns, to the window the lesson went to.
TEST_F(Sequencia, TheReadyMessageIsAnsweredInsideTheLessonsSend) {
  bool respondidoDentro = false;
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code != MSG_TEXTO_AULA) return;
    respostas << core.recebe(MSG_DADOS_JOGO, QString());
    respondidoDentro = programs.texts(MSG_DADOS_JOGO).size() == 1;
  };
  st().TextoBloco =
      test::textoBloco({Roteiro{"Jogo", "4003", {Licao{"J", test::linhaAula(301), "Ruvo", "j.htm"}}}});
  core.CarregaRoteiros();
  clique(1);
  ASSERT_EQ(programs.sent.size(), 2);
  EXPECT_EQ(programs.sent[0].code, quint32(MSG_TEXTO_AULA));
  EXPECT_EQ(programs.sent[1].code, quint32(MSG_DADOS_JOGO));
  EXPECT_EQ(programs.sent[1].text, "1#j.htm");
  EXPECT_EQ(respostas, QList<bool>{true});
  EXPECT_TRUE(respondidoDentro) << "the reply went out after the send, not inside it";
}

// Nothing of the event loop runs inside a handler: an event posted before a
// message (a block parsed again, as F5 or a month option does) runs after it,
// never while the walk holds the script it is stepping through.
TEST_F(Sequencia, AnEventPostedBeforeAMessageRunsAfterIt) {
  clique(1);
  bool reaberto = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [this, &reaberto] {
    st().TextoBloco = test::textoBloco({kRotLetras});
    core.CarregaRoteiros();
    reaberto = true;
  });
  bool reabertoDuranteOEnvio = false;
  programs.duranteEnvio = [&](const FakePrograms::Sent&) { reabertoDuranteOEnvio |= reaberto; };
  EXPECT_TRUE(core.recebe(MSG_PROXIMA, "1,A;;;0"));
  EXPECT_FALSE(reaberto) << "the posted event ran inside the handler";
  EXPECT_FALSE(reabertoDuranteOEnvio);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(102));
  ASSERT_TRUE(tavelo::test::waitFor([&] { return reaberto; }));
}

// A message that comes while a box of a handler is open waits for the
// handler's end, then runs in order with the state the handler left.
TEST_F(Sequencia, AMessageThatComesWhileABoxIsOpenRunsAfterTheHandler) {
  clique(1);
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, "1,A;;;0"));
  st().RoteirosSelecionados = "4001\r\n";
  bool dentro = false;
  const MessageBoxHandler antes = setMessageBoxHandler([&](const QString&, int estilo, const QString&) {
    // The pupil's next lesson is asked for while "Roteiro não autorizado" is open.
    dentro = core.recebe(MSG_PROXIMA, "2,A;;;0");
    EXPECT_EQ(st().AulaAtual, 2) << "handled inside the box";
    return defaultAnswer(estilo);
  });
  clique(2);
  setMessageBoxHandler(antes);
  EXPECT_TRUE(dentro) << "taken, and answered true";
  EXPECT_EQ(st().RotAtual, 1);
  EXPECT_EQ(st().AulaAtual, 3);
  EXPECT_EQ(programs.texts(MSG_TEXTO_AULA).last(), test::linhaAula(103));
  ASSERT_TRUE(core.recebe(MSG_PROXIMA, ""));
  EXPECT_EQ(linhas(), QStringList{linha("1,A;;;0:2,A;;;0:")});
}

// Closing in the middle of a script: the answers collected so far are the
// writer's; what cannot be written is said once, with the number of runs lost,
// and nothing that comes later is taken.
TEST_F(Sequencia, ClosingInTheMiddleOfAScriptKeepsItsAnswers) {
  clique(1);
  core.recebe(MSG_PROXIMA, "1,A;;;0");
  core.recebe(MSG_PROXIMA, "2,A;;;0");
  core.avisaFechamento();
  EXPECT_EQ(linhas(), QStringList{linha("1,A;;;0:2,A;;;0:")});
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_FALSE(core.recebe(MSG_PROXIMA, "3,A;;;0")) << "refused once closing has begun";
  EXPECT_TRUE(st().RespostasRoteiro.isEmpty());
}

// The block runner closes beside the manager while the pupil plays: it
// tells the manager to close (2062) and ends the player (2071). What the
// player reports of the block runner's lesson reaches it at any moment of
// that: queued behind a handler before or after the close was asked, inside
// the send to the manager (the manager, closing at once, ends the player,
// which reports its last answers), inside the end it sends the player. Each
// is taken and filed once under its script; none moves the walk once the
// close has begun.
enum class Momento { AntesDoFecho, DepoisDoFecho, No2062, No2071 };

struct Relato {
  Momento quando;
  quint32 code;
  QString texto;
};

struct CasoDeFecho {
  const char* nome;
  QList<Relato> relatos;
  QStringList respostas;  // the answers of each row after the first, which a result wrote before
};

void PrintTo(const CasoDeFecho& c, std::ostream* os) { *os << c.nome; }

class Fecho : public Sequencia, public ::testing::WithParamInterface<CasoDeFecho> {};

TEST_P(Fecho, EveryReportOfTheBlockRunnersLessonIsFiledOnce) {
  programs.addWindow(caption::ScriptManager);
  const qint32 ruvo = programs.windows[caption::Player];
  const auto relatos = [&](Momento m) {
    for (const Relato& r : GetParam().relatos)
      if (r.quando == m) respostas << core.recebe(r.code, r.texto, ruvo);
  };
  bool fechando = false;
  int aulasNoFecho = 0;
  programs.duranteEnvio = [&](const FakePrograms::Sent& s) {
    if (s.code == MSG_TEXTO_AULA) {
      aulasNoFecho += fechando ? 1 : 0;
      core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
    }
    if (s.code == MSG_FECHA) relatos(Momento::No2062);
    if (s.code == MSG_ENCERRA && s.to == ruvo) relatos(Momento::No2071);
  };
  clique(1);
  core.recebe(MSG_DADOS_JOGO, QString(), ruvo);
  core.recebe(MSG_HISTORICO, "1,A;;;1", ruvo);
  // A handler runs (a click's): what comes meanwhile waits behind it, and so
  // does the close asked in it.
  core.gate().run([&] {
    relatos(Momento::AntesDoFecho);
    fechando = true;
    core.fecha({});
    relatos(Momento::DepoisDoFecho);
  });
  tavelo::test::waitFor([&] { return core.gate().queued() == 0 && !core.gate().running(); }, 5000);
  QStringList esperadas{linha("1,A;;;1:")};
  for (const QString& r : GetParam().respostas) esperadas << linha(r);
  EXPECT_EQ(linhas().join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
  EXPECT_FALSE(respostas.contains(false)) << "a report of its lesson was refused";
  EXPECT_EQ(aulasNoFecho, 0) << "the walk moved once the close had begun";
}

INSTANTIATE_TEST_SUITE_P(
    Zududo, Fecho,
    ::testing::Values(CasoDeFecho{"the manager ends the player as it is told to close",
                                  {{Momento::No2062, MSG_HISTORICO, "1,A;2,E;;;1"}},
                                  {"2,E;;;1:"}},
                      CasoDeFecho{"the player reports inside the block runner's end",
                                  {{Momento::No2071, MSG_HISTORICO, "1,A;2,E;;;1"}},
                                  {"2,E;;;1:"}},
                      CasoDeFecho{"the pupil's next as the manager is told to close",
                                  {{Momento::No2062, MSG_PROXIMA, "1,A;2,E;;;0"}},
                                  {"2,E;;;0:"}},
                      CasoDeFecho{"the pupil's next waits behind a handler, the close after it",
                                  {{Momento::AntesDoFecho, MSG_PROXIMA, "1,A;2,E;;;0"},
                                   {Momento::No2071, MSG_HISTORICO, "3,E;;;0"}},
                                  {"2,E;;;0:3,E;;;0:"}},
                      CasoDeFecho{"the pupil's next waits behind the close",
                                  {{Momento::DepoisDoFecho, MSG_PROXIMA, "1,A;2,E;;;0"}},
                                  {"2,E;;;0:"}},
                      CasoDeFecho{"the pupil's end behind the close, the player's result inside its end",
                                  {{Momento::DepoisDoFecho, MSG_ENCERRA, "1,A;2,E;;;0"},
                                   {Momento::No2062, MSG_HISTORICO, "1,A;2,E;;;1"}},
                                  {"2,E;;;1:"}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST_F(Sequencia, ClosingWhileWritesAreRefusedSaysOnceWhatIsLost) {
  clique(1);
  core.recebe(MSG_PROXIMA, "1,A;;;0");
  recusa(true);
  core.recebe(MSG_HISTORICO, "r1");  // its row waits
  core.recebe(MSG_PROXIMA, "2,A;;;0");
  boxes.clear();
  core.avisaFechamento();
  EXPECT_TRUE(linhas().isEmpty());
  ASSERT_EQ(boxes.shown().size(), 1) << "one box, at the close";
  EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("As respostas de 2 execução(ões) de roteiro"))
      << boxes.shown()[0].prompt.toStdString();
}

}  // namespace
}  // namespace tavelo::blocks
