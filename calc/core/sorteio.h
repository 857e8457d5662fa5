#pragma once
// Random-number codes: a cell text holding "<RN" and a code name stands for a
// number drawn anew at each run ("<RND>" a number from 10 to 99 ...).
#include <QString>

#include "common/util/random_source.h"

namespace tavelo::calc {

// The draws come from the suite's random source, seeded once per lesson.
using tavelo::RandomSource;

// The number a cell's code stands for, as text with a decimal comma; the
// empty text when the text holds no "<RN" (upper case) or an unknown code.
// The code name is the text after the first "<" of the part before the first
// ">" (the whole text when it has none), in any case.
QString Sorteia_Numero(const QString& texto, RandomSource& source);

}  // namespace tavelo::calc
