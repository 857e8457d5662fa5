/*
 * Tests the conversion between the suite's single-byte code page and QString. Each high byte maps
 * to one character and back. A text file is read by its byte order mark, else as UTF-8 when its
 * bytes are valid UTF-8, else in the code page. notCarriedByAnsi reports what the code page cannot
 * hold.
 */
#include "common/util/ansi.h"

#include <gtest/gtest.h>

namespace tavelo {
namespace {

// The 128 bytes from 0x80 to 0xFF give one character each, and converting back must return the
// same bytes, so no two bytes share a character.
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

TEST(Ansi, ATextFileReadsInItsOwnEncoding) {
  struct Caso {
    const char* nome;
    QByteArray bytes;
    QString texto;
  };
  // The explicit length 8 keeps the zero bytes of the UTF-16 cases, which a plain literal would
  // cut at its first zero.
  const Caso casos[] = {
      {"ASCII", "A=1\r\n", QStringLiteral("A=1\r\n")},
      {"UTF-8", "Jo\xC3\xA3o \xE2\x82\xAC", QStringLiteral("João €")},
      {"UTF-8 mark skipped",
       "\xEF\xBB\xBF"
       "A=1",
       QStringLiteral("A=1")},
      {"UTF-16LE mark",
       QByteArray("\xFF\xFE"
                  "A\0=\0\xE3\0",
                  8),
       QStringLiteral("A=ã")},
      {"UTF-16BE mark", QByteArray("\xFE\xFF\0A\0=\0\xE3", 8), QStringLiteral("A=ã")},
      {"Windows-1252", "Jo\xE3o \x80", QStringLiteral("João €")},
      // Not UTF-8: a lone continuation, an overlong form, a sequence cut at the end.
      {"Windows-1252 lead bytes", "\xC3", QStringLiteral("Ã")},
      {"overlong", "\xC0\xAF", QStringLiteral("À¯")},
      {"cut", "\xC3\xA3\xE2\x82", QStringLiteral("Ã£â‚")},
  };
  for (const Caso& c : casos) EXPECT_EQ(fromTextFile(c.bytes), c.texto) << c.nome;
}

TEST(Ansi, WhatTheCodePageCannotCarry) {
  const QString zero(QChar(0));
  // Characters the code page holds give an empty list.
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("Ação € “x” ½ ·²")), QStringList());
  // Each character that cannot be carried appears once, in order of first sight: the second π is
  // not listed again.
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("π r ≥ π")),
            QStringList({QStringLiteral("π"), QStringLiteral("≥")}));
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("a") + zero), QStringList({zero}));
  // A character beyond the 16-bit range counts as one entry, not as its two halves.
  EXPECT_EQ(notCarriedByAnsi(QStringLiteral("\U0001F31E")), QStringList({QStringLiteral("\U0001F31E")}));
  // A surrogate standing alone is a character of its own.
  EXPECT_EQ(notCarriedByAnsi(QString(QChar(0xD800))), QStringList({QString(QChar(0xD800))}));
}

}  // namespace
}  // namespace tavelo
