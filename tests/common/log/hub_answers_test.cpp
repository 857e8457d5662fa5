// The hubs' one rule of whose each answer is: every report is filed under the
// lesson, script, pupil and class it was given in, whenever the hub handles
// it. The writer here has no database, so every row it is given stays in
// its queue, in order, where the test reads it.
#include <gtest/gtest.h>

#include <optional>

#include "common/db/bd.h"
#include "common/log/answer_log_writer.h"
#include "common/log/hub_answers.h"
#include "common/transport/cod_mensagem.h"

namespace tavelo {
namespace {

// The windows of the player and of another lesson program (the calculator).
constexpr qint32 kPlayer = 7;
constexpr qint32 kCalc = 9;

// A hub: its pupil, class and script now, its collected answers, and the
// rows it wrote (pupil, class, script, text).
struct Hub {
  BD bd;
  AnswerLogWriter writer{bd};
  QString collected;
  qint32 aluno = 12;
  qint32 classe = 3;
  qint32 roteiro = 40;
  HubAnswers answers{collected, writer, [this] { return AnswerOwner{aluno, classe, roteiro, 0, QString()}; }};

  Hub() {
    writer.setRetryInterval(3600000);
    answers.newRun();
  }
  QStringList rows() const {
    QStringList r;
    for (const LogRun& run : writer.pending())
      r << QStringLiteral("%1 %2 %3 %4").arg(run.aluno).arg(run.classe).arg(run.roteiro).arg(run.respostas);
    return r;
  }
  // A lesson sent and the program (the player) ready with it.
  int shows(qint32 janela = kPlayer) {
    const int n = answers.sending(janela);
    answers.arrives(MSG_DADOS_JOGO, janela);
    return n;
  }
  // A report of the player that arrives now and is handled at once.
  void report(quint32 code, const QString& text) { answers.collect(answers.arrives(code, kPlayer), text); }
  // The teacher chooses another pupil; the player, asked, reports what it
  // has (an empty text: it had reported everything), or cannot be asked.
  void choose(qint32 outro, std::optional<QString> playerReports) {
    answers.pupilChanges(
        kPlayer,
        [&] {
          if (!playerReports) return false;
          if (!playerReports->isEmpty()) report(MSG_HISTORICO, *playerReports);
          return true;
        },
        [&] { aluno = outro; });
  }
};

// The pupil changes in the middle of a lesson: what she answered before is
// hers (the player, asked, reports it first), what the next pupil answers in
// the same lesson is his, and no answer is filed twice.
TEST(HubAnswers, APupilChangedMidLessonKeepsEachAnswerWithWhoGaveIt) {
  Hub h;
  h.shows();
  h.report(MSG_HISTORICO, "4,A;;;1");
  h.choose(13, QStringLiteral("4,A;6,E;;;0"));  // her wrong answer, not reported yet
  h.report(MSG_PROXIMA, "4,A;6,E;2,A;;;0");
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 4,A;6,E;;;0:", "13 3 40 2,A;;;0:"}));
}

// A report that arrived before the change and waited behind its handler is
// the old pupil's: it is tagged when it comes, not when it is handled.
TEST(HubAnswers, AReportQueuedBehindAChangeIsThePupilsWhoGaveIt) {
  Hub h;
  h.shows();
  const ReportTag queued = h.answers.arrives(MSG_PROXIMA, kPlayer);
  h.choose(13, QString());
  h.answers.collect(queued, "4,A;6,E;;;0");
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 4,A;6,E;;;0:"}));
}

// The player could not be asked: the lesson it shows keeps its pupil (no
// answer of hers goes to the next one); a lesson sent before the change and
// not yet shown is the new pupil's, whenever the player gets to it.
TEST(HubAnswers, WithoutTheAskTheLessonShownKeepsItsOwnerAndTheNextIsTheNewPupils) {
  Hub h;
  h.shows();
  h.answers.sending(kPlayer);
  h.choose(13, std::nullopt);
  h.report(MSG_HISTORICO, "4,E;;;0");
  h.answers.arrives(MSG_DADOS_JOGO, kPlayer);
  h.report(MSG_PROXIMA, "5,A;;;0");
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 4,E;;;0:", "13 3 40 5,A;;;0:"}));
}

// The ready message ends the lesson before: a report that comes before it,
// however late it is handled, is the old lesson's (only what that lesson had
// not brought counts); one after it is the new lesson's, from none.
TEST(HubAnswers, TheReadyMessageEndsTheLessonBefore) {
  Hub h;
  h.shows();
  h.report(MSG_HISTORICO, "4,A;;;0");
  h.answers.sending(kPlayer);
  const ReportTag antes = h.answers.arrives(MSG_HISTORICO, kPlayer);
  h.answers.arrives(MSG_DADOS_JOGO, kPlayer);
  const ReportTag depois = h.answers.arrives(MSG_PROXIMA, kPlayer);
  h.answers.collect(antes, "4,A;7,E;;;0");
  h.answers.collect(depois, "4,A;;;0");
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 4,A;7,E;;;0:4,A;;;0:"}));
}

// A run started before its pupil was known keeps what is answered in it:
// the pupil it is then given takes the whole run from its start, a lesson
// gone before and a report tagged before the claim included; a run that
// ends waiting is nobody's, and the next run drops its pupil-less answers.
TEST(HubAnswers, ARunWaitingForItsPupilIsTheFirstPupilsFromItsStart) {
  Hub h;
  h.aluno = 0;
  h.answers.newRun();
  h.answers.awaitPupil();
  h.shows();
  h.report(MSG_PROXIMA, "1,A;;;0");
  h.shows();
  const ReportTag antes = h.answers.arrives(MSG_HISTORICO, kPlayer);
  h.aluno = 12;
  h.answers.claim(true);
  h.answers.collect(antes, "2,E;;;0");
  h.report(MSG_PROXIMA, "2,E;3,A;;;0");
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 1,A;;;0:2,E;3,A;;;0:"}));

  h.aluno = 0;
  h.answers.newRun();
  h.answers.awaitPupil();
  h.shows();
  h.report(MSG_PROXIMA, "4,A;;;0");
  h.answers.write();
  h.answers.newRun();
  h.shows();
  h.report(MSG_PROXIMA, "5,A;;;0");
  h.aluno = 13;
  h.answers.claim(true);
  h.answers.write();
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 1,A;;;0:2,E;3,A;;;0:", "13 3 40 "}));
}

// A lesson of a run that another script has replaced, reported late, makes
// a row of its own under its own run; the new run's answers stay collected.
TEST(HubAnswers, ALateReportOfARunThatIsOverIsARowOfItsOwn) {
  Hub h;
  h.shows();
  const ReportTag velho = h.answers.arrives(MSG_PROXIMA, kPlayer);
  h.answers.newRun();
  h.roteiro = 41;
  h.shows();
  h.report(MSG_HISTORICO, "1,A;;;0");
  h.answers.collect(velho, "9,E;;;0");
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 9,E;;;0:"}));
  EXPECT_EQ(h.collected, "1,A;;;0:");
}

// Each program's ready ends its own lesson before, never another's: the
// player holds back the lesson of the script clicked first (its ready not
// come) while the second script's lesson starts in the calculator, which
// says it is ready. What the player then reports is the lesson's it still
// showed; the calculator's lesson, sent after, keeps the player's step from
// moving the walk.
TEST(HubAnswers, AnotherProgramsReadyLeavesThePlayersLessonItsOwn) {
  Hub h;
  const int primeira = h.shows();
  h.report(MSG_HISTORICO, "4,A;;;1");
  h.answers.write();
  h.answers.newRun();
  h.roteiro = 41;
  const int retida = h.answers.sending(kPlayer);
  h.answers.newRun();
  h.roteiro = 42;
  const int calculadora = h.shows(kCalc);
  const ReportTag tag = h.answers.arrives(MSG_HISTORICO, kPlayer);
  EXPECT_EQ(tag.licao, primeira);
  h.answers.collect(tag, "4,A;6,E;;;1");
  EXPECT_EQ(h.rows(), (QStringList{"12 3 40 4,A;;;1:", "12 3 40 6,E;;;1:"}));
  EXPECT_TRUE(h.answers.replaced(primeira));
  h.answers.arrives(MSG_DADOS_JOGO, kPlayer);
  EXPECT_EQ(h.answers.arrives(MSG_PROXIMA, kPlayer).licao, retida);
  EXPECT_TRUE(h.answers.replaced(retida)) << "the calculator's lesson came after";
  EXPECT_FALSE(h.answers.replaced(calculadora));
  EXPECT_EQ(h.answers.arrives(MSG_PROXIMA, kCalc).licao, calculadora);
}

// A pupil changed while each program shows its lesson: the player, asked,
// gave its answers first, so its lesson is the new pupil's from then on; the
// calculator was not asked and its lesson keeps its pupil; lessons still on
// their way to either are the new pupil's.
TEST(HubAnswers, APupilChangedLeavesEachProgramsShownLessonAsItsAskSays) {
  Hub h;
  const int calc = h.shows(kCalc);
  const int player = h.shows(kPlayer);
  const int aCaminho = h.answers.sending(kCalc);
  h.choose(13, QString());
  EXPECT_EQ(h.answers.owner(player).aluno, 13);
  EXPECT_EQ(h.answers.owner(calc).aluno, 12);
  EXPECT_EQ(h.answers.owner(aCaminho).aluno, 13);
}

// Without a pupil nothing is collected; with the block runner's rule a run
// without a script code is no row.
TEST(HubAnswers, NoRowWithoutAPupilNorWithoutARequiredScript) {
  Hub h;
  h.aluno = 0;
  h.shows();
  h.report(MSG_PROXIMA, "4,A;;;0");
  EXPECT_TRUE(h.collected.isEmpty());
  h.aluno = 12;
  h.roteiro = 0;
  h.answers.setScriptRequired(true);
  h.shows();
  h.report(MSG_PROXIMA, "5,A;;;0");
  EXPECT_FALSE(h.answers.write());
  EXPECT_TRUE(h.rows().isEmpty());
}

}  // namespace
}  // namespace tavelo
