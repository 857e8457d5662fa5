#pragma once
// What a test needs from the machine (Xvfb, xdotool, a PDF renderer ...).
// Missing, the test is skipped, except under CI=true, where the README's set-up
// has installed every package the tests need: there a missing one is a broken
// installation and the test fails instead of passing as skipped.
#include <QString>
#include <QStringList>

namespace tavelo::test {

// True when present. Otherwise marks the running test skipped (failed under
// CI=true) with the reason and returns false: the caller returns at once. Works
// in a test body and in a fixture's SetUp.
// The caller's file and line come from the compiler's builtins rather than
// std::source_location, which clang 14 cannot build with this standard library.
bool requireOrSkip(bool present, const QString& why, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE());

// The same for programs that must be on PATH; the reason names the missing ones.
bool requireOrSkip(const QStringList& programs, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE());

// True under CI=true.
bool runningUnderCi();

}  // namespace tavelo::test
