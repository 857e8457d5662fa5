#pragma once
// The block runner's dispatcher driven by any bytes: the pupil at the player
// (answers, restarts, the time's end, next, previous, end, lessons asked for
// by code), the teacher choosing pupils, classes, scripts and blocks, the
// answer log refusing its writes once, and messages of every other code with
// the lesson programs' replies or changes of them. The rows are checked from
// the pupil's side (support/answer_oracle.h). Shared by the libFuzzer target
// and, where there is no libFuzzer, a bounded random test.
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace tavelo::blocks::test {

// The replies the other codes' texts start from.
QStringList respostasSemente();
// What is wrong after running the input through a fresh core, closed at the
// end; empty when the run held: the walk always within the script it follows
// (0 to n + 1), and every answer the player reported in exactly one row, of
// the script whose lesson it was given in and of the pupil and class chosen
// when it was reported (in none without a pupil or a script code). The
// steps go to *diario when given.
QString verificaMensagens(const std::uint8_t* dados, std::size_t tamanho, QStringList* diario = nullptr);

}  // namespace tavelo::blocks::test
