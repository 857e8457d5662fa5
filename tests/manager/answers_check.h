#pragma once
// The script manager's answer log checked from the pupil's side
// (support/answer_oracle.h): the manager on the demo's installation (laid out
// once per process), the player a window of this process that takes the
// lessons the manager sends, and sequences read from bytes of what the pupil
// does at the player (answers, restarts, the time's end, next, previous, end,
// lessons asked for by code), what the teacher chooses in the lesson runner
// (pupils, classes, scripts, among them one that does not exist), the
// lesson runner's own history requests, and the pupils' disk refusing the
// log's writes once.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelo::manager::test {

// Runs one sequence through a fresh manager, closes it and checks its rows:
// every answer the player reported is in exactly one row, of the script
// whose lesson it was given in and of the pupil and class chosen when it was
// reported (in none without a pupil). The steps go to *diary when given.
// Empty when it held; otherwise what went wrong.
QString checkPupilAnswers(const QByteArray& bytes, QStringList* diary = nullptr);

}  // namespace tavelo::manager::test
