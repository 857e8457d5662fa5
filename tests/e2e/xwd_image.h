#pragma once
// Reads the window dumps that xwd writes (ZPixmap, 24 or 32 bits a pixel, as
// a true-colour X server such as Xvfb gives them) into a QImage, so that a
// test can look at what another program shows.
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace tavelo::test {

// A null image for a dump this reader does not take.
inline QImage imageFromXwd(const QByteArray& dump) {
  constexpr int kHeaderWords = 25;
  if (dump.size() < kHeaderWords * 4) return {};
  auto word = [&](int i) { return qFromBigEndian<quint32>(dump.constData() + i * 4); };
  const quint32 headerSize = word(0), format = word(2), width = word(4), height = word(5), byteOrder = word(7),
                bitsPerPixel = word(11), bytesPerLine = word(12), redMask = word(14), greenMask = word(15),
                blueMask = word(16), colours = word(19);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 10000 ||
      height > 10000)
    return {};
  const qint64 start = qint64(headerSize) + qint64(colours) * 12;
  if (start + qint64(bytesPerLine) * height > dump.size()) return {};
  auto shiftOf = [](quint32 mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  const int rs = shiftOf(redMask), gs = shiftOf(greenMask), bs = shiftOf(blueMask);
  QImage image(int(width), int(height), QImage::Format_RGB32);
  const int bytes = int(bitsPerPixel / 8);
  for (quint32 y = 0; y < height; ++y) {
    const uchar* line = reinterpret_cast<const uchar*>(dump.constData() + start + qint64(y) * bytesPerLine);
    for (quint32 x = 0; x < width; ++x) {
      const uchar* p = line + x * bytes;
      quint32 v = 0;
      for (int b = 0; b < bytes; ++b) v |= quint32(p[b]) << (byteOrder == 0 ? 8 * b : 8 * (bytes - 1 - b));
      image.setPixel(int(x), int(y), qRgb(int((v & redMask) >> rs), int((v & greenMask) >> gs), int((v & blueMask) >> bs)));
    }
  }
  return image;
}

}  // namespace tavelo::test
