// Colours stored as &HBBGGRR& longs: the language's RGB and QBColor, and the
// way to and from QColor, system colours included.
#include "common/util/colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace tavelo {
namespace {

TEST(Colors, StoredValuesAndQColorsBothWays) {
  const struct {
    qint64 valor;
    QColor cor;
  } casos[] = {
      {0x000000, QColor(0, 0, 0)},   {0xFFFFFF, QColor(255, 255, 255)}, {0x0000FF, QColor(255, 0, 0)},
      {0xFF0000, QColor(0, 0, 255)}, {0xC0FFFF, QColor(255, 255, 192)}, {0xFAB41E, QColor(30, 180, 250)},
      {49152, QColor(0, 192, 0)},    {8421504, QColor(128, 128, 128)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(colorFromBgr(c.valor), c.cor);
    EXPECT_EQ(bgrFromColor(c.cor), c.valor);
  }
  EXPECT_EQ(bgrFromColor(QColor(30, 180, 250, 10)), 0xFAB41E);  // alpha dropped
  EXPECT_EQ(bgrFromColor(QColor::fromHsv(0, 255, 255)), 0x0000FF);
}

TEST(Colors, TheLanguagesRgbAndQBColor) {
  static_assert(RGB(30, 180, 250) == 0xFAB41E);
  EXPECT_EQ(RGB(0, 0, 192), 0xC00000);
  EXPECT_EQ(RGB(300, -5, 255), 0xFF00FF);
  const qint32 esperado[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                               0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                               0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(QBColor(n), esperado[n]) << n;
  EXPECT_EQ(QBColor(16), 0);
  EXPECT_EQ(QBColor(-1), 0);
  EXPECT_EQ(colorFromBgr(QBColor(15)), QColor(Qt::white));
}

TEST(Colors, SystemColoursComeFromThePalette) {
  const QPalette p = QGuiApplication::palette();
  EXPECT_EQ(colorFromBgr(0x80000005LL), p.color(QPalette::Base));
  EXPECT_EQ(colorFromBgr(0x8000000FLL), p.color(QPalette::Button));
  EXPECT_EQ(colorFromBgr(0x80000008LL), p.color(QPalette::Text));
  // Read back from a signed 32-bit column, the same colour.
  EXPECT_EQ(colorFromBgr(qint32(0x8000000F)), p.color(QPalette::Button));
  // Unknown system colours and values past 24 bits: the window background.
  EXPECT_EQ(colorFromBgr(0x800000FFLL), p.color(QPalette::Base));
  EXPECT_EQ(colorFromBgr(0x01000000LL), p.color(QPalette::Base));
}

}  // namespace
}  // namespace tavelo
