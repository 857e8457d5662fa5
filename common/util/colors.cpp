#include "common/util/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tavelo {

namespace {

constexpr qint64 kSystem = 0x80000000LL;

QPalette palette() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                      : QPalette();
}

// The system colour indexes the forms use, as roles of the palette.
QColor systemColor(int index) {
  const QPalette p = palette();
  switch (index) {
    case 0: return p.color(QPalette::Window);            // scroll bars
    case 1: return p.color(QPalette::Dark);              // desktop
    case 4: return p.color(QPalette::Window);            // menu
    case 5: return p.color(QPalette::Base);              // window background
    case 6: return p.color(QPalette::Shadow);            // window frame
    case 7: return p.color(QPalette::WindowText);        // menu text
    case 8: return p.color(QPalette::Text);              // window text
    case 13: return p.color(QPalette::Highlight);        // selection
    case 14: return p.color(QPalette::HighlightedText);  // selected text
    case 15: return p.color(QPalette::Button);           // button face
    case 16: return p.color(QPalette::Mid);              // button shadow
    case 17: return p.color(QPalette::PlaceholderText);  // grey text
    case 18: return p.color(QPalette::ButtonText);       // button text
    case 20: return p.color(QPalette::Light);            // button highlight
    case 23: return p.color(QPalette::ToolTipText);      // tip text
    case 24: return p.color(QPalette::ToolTipBase);      // tip background
    default: return p.color(QPalette::Base);
  }
}

}  // namespace

qint32 QBColor(int n) {
  static const qint32 colours[16] = {
      RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
  };
  return n >= 0 && n < 16 ? colours[n] : 0;
}

QColor colorFromBgr(qint64 value) {
  // Stored as a signed 32-bit long, a system colour reads as a negative number.
  if (value < 0) value &= 0xFFFFFFFFLL;
  if (value & kSystem) return systemColor(int(value & 0xFF));
  if (value > 0xFFFFFF) return systemColor(5);
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 bgrFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return RGB(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace tavelo
