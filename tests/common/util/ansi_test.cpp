#include "common/util/ansi.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

TEST(Ansi, EveryHighByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0x80; b <= 0xFF; ++b) all.append(static_cast<char>(b));
  const QString text = fromAnsi(all);
  EXPECT_EQ(text.size(), all.size());
  EXPECT_EQ(toAnsi(text), all);
}

TEST(Ansi, KnownCharacters) {
  EXPECT_EQ(fromAnsi("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(fromAnsi("ATEN\xC7\xC3O"), QStringLiteral("ATENÇÃO"));
  EXPECT_EQ(toAnsi(QStringLiteral("Série: ação")), QByteArray("S\xE9rie: a\xE7\xE3o"));
}

TEST(Ansi, WhatTheCodePageCannotCarry) {
  const QString zero(QChar(0));
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("Ação € “x” ½ ·²")), QStringList());
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("π r ≥ π")),
            QStringList({QStringLiteral("π"), QStringLiteral("≥")}));
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("a") + zero), QStringList({zero}));
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("\U0001F31E")), QStringList({QStringLiteral("\U0001F31E")}));
  // A surrogate standing alone is a character of its own.
  EXPECT_EQ(notCarriedByAnsi(QString(QChar(0xD800))), QStringList({QString(QChar(0xD800))}));
}

}  // namespace
}  // namespace tavelo
