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

}  // namespace
}  // namespace tavelo
