// Counting a logged run's right and wrong answers: only the answer records
// count, after "<rot>" in the block runner's rows, in every collected text.
#include "common/lesson/answers.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

TEST(CountAnswers, OnlyTheLeadingRecordsOfEachCollectedText) {
  const struct {
    const char* texto;
    int certas, erradas;
  } casos[] = {
      // The block runner's example row, and the manager's rows without the tags.
      {"Matemática<disc>Somas<rot>5,A;7,E;3,A;;;2:", 2, 1},
      {"5,A;7,E;3,A;;;2:", 2, 1},
      {"12,A;5,E;;;1:0,E;;;0:3,A;;;0:", 2, 2},
      // Letters A and E in the names of discipline and script, the extra text and a player's name count
      // nothing.
      {"Artes e Educação<disc>AEAE<rot>4,A;;ERRO AAA;0:", 1, 0},
      {"7,E,Ana;8,A,EVA;;;1;0;1:", 1, 1},
      // Only the first "<rot>" starts the answers.
      {"D<disc>R<rot>1,A;;x<rot>2,A;;0:", 1, 0},
      // Records stop at the first thing that is not one.
      {"1,A;x,A;2,E;;;0:", 1, 0},
      {"1,A;2,AE;3,E;;;0:", 1, 0},
      {"1,a;;;0:", 0, 0},
      {",A;;;0:", 0, 0},
      {"1,A", 0, 0},
      {"1,A;", 1, 0},  // a last text without its ":"
      // An answer given across midnight has negative seconds.
      {"-86390,A;;;0:", 1, 0},
      {"", 0, 0},
      {"<rot>", 0, 0},
      {":::", 0, 0},
      {"sem respostas", 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const AnswerCounts n = countAnswers(QString::fromUtf8(c.texto));
    EXPECT_EQ(n.right, c.certas);
    EXPECT_EQ(n.wrong, c.erradas);
  }
}

TEST(CountAnswers, ALongHistoryCountsBeyondSixteenBits) {
  QString texto = "D<disc>R<rot>";
  for (int i = 0; i < 40000; ++i) texto += "1,A;2,E;;;0:";
  const AnswerCounts n = countAnswers(texto);
  EXPECT_EQ(n.right, 40000);
  EXPECT_EQ(n.wrong, 40000);
}

// The player's texts of one lesson, each holding every answer so far (a
// restart's result, then the lesson's end): the hub takes each answer once.
TEST(LessonAnswers, EachTextGivesOnlyWhatTheLessonsEarlierTextsDidNot) {
  LessonAnswers a;
  EXPECT_EQ(a.take("5,A;;;1"), "5,A;;;1");
  EXPECT_EQ(a.take("5,A;3,A;;;2"), "3,A;;;2") << "a second restart";
  EXPECT_EQ(a.take("5,A;3,A;4,E;;MEMO;0"), "4,E;;MEMO;0") << "the end, its extra text kept";
  EXPECT_EQ(a.take("5,A;3,A;4,E;;;0"), "") << "the same answers once more (next again)";
  EXPECT_EQ(a.take(""), "");
  // Two players: the names are part of the records.
  a.newLesson();
  EXPECT_EQ(a.take("3,A,Ana;;;1;0;1"), "3,A,Ana;;;1;0;1");
  EXPECT_EQ(a.take("3,A,Ana;4,E,Bia;;;1;0;0"), "4,E,Bia;;;1;0;0");
  // A new lesson starts from none, even with the same seconds.
  a.newLesson();
  EXPECT_EQ(a.take("5,A;;;0"), "5,A;;;0");
  // A text without records is taken once; one that does not go on from the
  // lesson's records (another lesson's) whole.
  a.newLesson();
  EXPECT_EQ(a.take(";;0"), ";;0");
  EXPECT_EQ(a.take(";;0"), "");
  EXPECT_EQ(a.take("r1"), "r1");
  EXPECT_EQ(a.take("2,E;;;0"), "2,E;;;0");
  EXPECT_EQ(a.take("7,A;;;0"), "7,A;;;0");
  EXPECT_EQ(a.take("7,A;8,A;;;0"), "8,A;;;0");
}

// The activity's final result comes with the lesson's end, after a restart
// or the time's end reported every answer: it is taken, and replaces the
// extra text the lesson's entry had, while the same extra text again, or none,
// brings nothing.
TEST(LessonAnswers, TheFinalExtraResultAfterTheLastAnswersIsTaken) {
  LessonAnswers a;
  QString row;
  auto collect = [&](const char* text) {
    if (const QString fresh = a.take(QString::fromUtf8(text)); !fresh.isEmpty()) a.append(row, fresh);
  };
  collect("5,A;3,E;;;2");
  collect("5,A;3,E;;CAMINHO 10/20&30/40;0");
  EXPECT_EQ(row, "5,A;3,E;;CAMINHO 10/20&30/40;0:");
  collect("5,A;3,E;;CAMINHO 10/20&30/40;0");
  collect("5,A;3,E;;;0");
  EXPECT_EQ(row, "5,A;3,E;;CAMINHO 10/20&30/40;0:");
  EXPECT_EQ(countAnswers(row).right, 1);
  EXPECT_EQ(countAnswers(row).wrong, 1);
  // Its row already written (another pupil chosen): the result alone makes a
  // text of its own, which counts no answer.
  row.clear();
  collect("5,A;3,E;;OUTRO;0");
  EXPECT_EQ(row, ";OUTRO;0:");
  EXPECT_EQ(countAnswers(row).right + countAnswers(row).wrong, 0);
}

// Which lesson each of the player's reports answers: the one the player last
// said it was ready with when the report came. A report that crosses the
// hub's next lesson on its way (sent, not yet ready) is the old lesson's, and
// no longer moves the walk; lessons taken one behind the other end on the
// last. Another program's ready ends none of the player's lessons, and its
// lesson, sent after, replaces the player's for the walk.
TEST(HubLessons, AReportAnswersTheLessonItsProgramShowedWhenItCame) {
  constexpr qint32 kPlayer = 7;
  constexpr qint32 kCalc = 9;
  HubLessons p;
  EXPECT_EQ(p.shown(kPlayer), 0);
  EXPECT_FALSE(p.replaced(0));
  const int um = p.sending(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), 0) << "sent is not shown";
  EXPECT_TRUE(p.replaced(0));
  p.ready(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), um);
  EXPECT_FALSE(p.replaced(um));
  EXPECT_EQ(p.answers(um).take("4,A;;;1"), "4,A;;;1");

  // The teacher's lesson crosses the player's report.
  const int dois = p.sending(kPlayer);
  const int chegou = p.shown(kPlayer);
  EXPECT_EQ(chegou, um);
  EXPECT_TRUE(p.replaced(chegou));
  EXPECT_EQ(p.answers(chegou).take("4,A;6,E;;;0"), "6,E;;;0") << "only what lesson one had not brought";
  p.ready(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), dois);
  EXPECT_EQ(p.answers(dois).take("4,A;;;1"), "4,A;;;1") << "the new lesson starts from none";

  // A lesson the player did not take changes nothing.
  const int tres = p.sending(kPlayer);
  p.refused(tres);
  EXPECT_FALSE(p.replaced(dois));
  p.ready(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), dois);

  // Two lessons taken before the player was ready with either: it shows the last.
  p.sending(kPlayer);
  const int cinco = p.sending(kPlayer);
  p.ready(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), cinco);
  EXPECT_FALSE(p.replaced(cinco));

  // The player holds a lesson back; the calculator takes one and is ready.
  const int seis = p.sending(kPlayer);
  const int calc = p.sending(kCalc);
  p.ready(kCalc);
  EXPECT_EQ(p.shown(kPlayer), cinco) << "the calculator's ready is not the player's";
  EXPECT_EQ(p.shown(kCalc), calc);
  EXPECT_EQ(p.window(calc), kCalc);
  p.ready(kPlayer);
  EXPECT_EQ(p.shown(kPlayer), seis);
  EXPECT_TRUE(p.replaced(seis)) << "the calculator's lesson came after";
}

// Two lessons wait in a program (behind a question to its author) before it
// is ready with the first; it then does not take the second (2125). It goes
// on with the first, and so does the hub's walk: the lesson not taken is not
// the one shown, and a report then answers the first. With three waiting,
// each lesson is ready or not taken in turn.
TEST(HubLessons, ALessonNotTakenBehindOneShownLeavesTheShownOne) {
  constexpr qint32 kEditor = 5;
  struct Caso {
    const char* nome;
    int esperando;       // lessons taken before the first ready
    QList<char> depois;  // 'P': ready with the next, 'N': the next not taken
    int mostrada;        // which of those lessons shows (1: the first)
  };
  const Caso casos[] = {
      {"second not taken", 2, {'N'}, 1},
      {"second ready, third not taken", 3, {'P', 'N'}, 2},
      {"second not taken, third ready", 3, {'N', 'P'}, 3},
      {"second and third not taken", 3, {'N', 'N'}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    HubLessons p;
    QList<int> aulas;
    for (int i = 0; i < c.esperando; ++i) aulas << p.sending(kEditor);
    p.ready(kEditor);
    int volta = 0;
    for (char passo : c.depois) {
      if (passo == 'P') {
        p.ready(kEditor);
      } else {
        p.notTaken(kEditor);
        volta = p.latestOf(kEditor);
      }
    }
    const int mostrada = aulas[c.mostrada - 1];
    EXPECT_EQ(p.shown(kEditor), mostrada);
    EXPECT_EQ(p.latestOf(kEditor), mostrada);
    if (c.depois.back() == 'N') {
      EXPECT_EQ(volta, mostrada) << "the walk goes on from another lesson";
    }
    EXPECT_FALSE(p.replaced(mostrada));
  }
}

TEST(LeadingRecords, TheRecordsBeforeTheExtraText) {
  EXPECT_EQ(leadingRecords(u"5,A;7,E;;x;0"), 8);
  EXPECT_EQ(leadingRecords(u"3,A,Ana;;;1;0;1"), 8);
  EXPECT_EQ(leadingRecords(u";;0"), 0);
  EXPECT_EQ(leadingRecords(u"1,A"), 0);
  EXPECT_EQ(leadingRecords(u""), 0);
}

// What a hub collects from a lesson's texts: one text per lesson, each answer
// in it once, while the lesson's text is the last collected; answers after
// the earlier ones went to a row of their own start a text of their own.
TEST(LessonAnswers, ALessonStaysOneTextOfItsRow) {
  LessonAnswers a;
  QString row;
  // As the hubs do: a text that brings nothing new adds nothing.
  auto collect = [&](const char* text) {
    if (const QString fresh = a.take(QString::fromUtf8(text)); !fresh.isEmpty()) a.append(row, fresh);
  };
  a.newLesson();
  collect("5,A;;BOLA;1");
  collect("5,A;3,A;;CASA;2");
  collect("5,A;3,A;4,E;;FLOR;0");
  EXPECT_EQ(row, "5,A;3,A;4,E;;FLOR;0:");
  // The next lesson, its result and its end.
  a.newLesson();
  collect("9,A;;;1");
  collect("9,A;;;1");
  collect("9,A;2,A;;;2");
  EXPECT_EQ(row, "5,A;3,A;4,E;;FLOR;0:9,A;2,A;;;2:");
  // The row was written (another pupil chosen) between two texts of a lesson:
  // the new row holds only what came after.
  a.newLesson();
  row.clear();
  collect("1,E;;;0");
  row.clear();
  collect("1,E;6,A;;;1");
  collect("1,E;6,A;8,A;;;2");
  EXPECT_EQ(row, "6,A;8,A;;;2:");
}

}  // namespace
}  // namespace tavelo
