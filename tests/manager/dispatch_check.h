#pragma once
// Shared by the dispatcher's fuzz target and its random test: the script
// manager on the demo's installation (laid out once per process in a
// temporary folder), driven through its dispatcher by sequences of messages
// read from bytes. The codes run from 2059 to 2129; the texts are the ones
// each code takes (lessons and scripts of the demo, pupils and classes,
// answers, edited lessons of the demo, list requests) or junk. Messages also
// arrive where a handler lets them in: while a save writes its sets, and
// while a handler's message box is up. Writes fail at times: a piece of an
// edited lesson is refused, and the pupils' disk is full for a while.
#include <QByteArray>
#include <QString>

namespace tavelo::manager::test {

// Runs one sequence and then checks, over the whole run so far: no lesson has
// two rows at one (piece, sub-piece) or two modes of one number, every edit
// answered true is stored (unless a later one of the same lesson took its
// place) and every edit answered false left nothing, and every answer given
// while a pupil was set is in exactly one log row, under the pupil, class and
// script it was given for (answers given without a pupil are in none).
// Returns what went wrong, empty when nothing did.
QString checkDispatch(const QByteArray& bytes);

}  // namespace tavelo::manager::test
