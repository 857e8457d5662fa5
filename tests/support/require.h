#pragma once
// What a test needs from the machine (Xvfb, xdotool, a PDF renderer ...).
// Missing, the test is skipped, except under CI=true, where the README's set-up
// has installed every package the tests need: there a missing one is a broken
// installation and the test fails instead of passing as skipped.
#include <QString>
#include <QStringList>

#include <source_location>

namespace tavelo::test {

// True when present. Otherwise marks the running test skipped (failed under
// CI=true) with the reason and returns false: the caller returns at once. Works
// in a test body and in a fixture's SetUp.
bool requireOrSkip(bool present, const QString& why,
                   const std::source_location& where = std::source_location::current());

// The same for programs that must be on PATH; the reason names the missing ones.
bool requireOrSkip(const QStringList& programs, const std::source_location& where = std::source_location::current());

// True under CI=true.
bool runningUnderCi();

}  // namespace tavelo::test
