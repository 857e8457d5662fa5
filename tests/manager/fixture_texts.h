#pragma once
// Lesson texts of the fixture lessons, written by hand. "|" stands for the
// sub-piece field separator "<SPÇ>" and "#" for the record end "<PÇ>" (see
// expand), so that the expectations stay readable.
#include <QString>

namespace tavelo::manager::test {

inline QString expand(QString t) {
  t.replace(QLatin1Char('|'), QStringLiteral("<SPÇ>"));
  t.replace(QLatin1Char('#'), QStringLiteral("<PÇ>"));
  return t;
}

// Lesson 101: bounds and its four sub-piece records.
inline const char* const kLesson101Pieces =
    "(2,3)"
    "101|1|1|0|1|1|1|0|um|10/10&20/20|gato.bmp|miau.wav|#"
    "101|1|2|1|2|0|2|-1|||casa.bmp||ANIM1#"
    "101|1|3|0|7|0|3|0|tres||||#"
    "101|2|1|0|0|0|4|0|quatro||||#";
// Lesson 101: modes, its option and its kind's three commands.
inline const char* const kLesson101Rest =
    "<VAA>(2)101\t1\t1\t1\t-1\t0\t-1\t3<MD>101\t2\t1\t2\t0\t-1\t0\t7<MD>"
    "<VOA>(3)101\t902\t2\tCMD B\t2\t102\ttexto op\tAula dois\tcasa.bmp<OP>"
    "<VCM>90\tCMD A\t901<CM>90\tCMD B\t902<CM>90\tCMD C\t903<CM>";
inline const char* const kLesson102 = "(1,1)102|1|1|0|2|0|5|0|dois||casa.bmp||#<VAA>(0)<VOA>";
inline const char* const kLesson103 =
    "(1,1)103|1|1|0|1|0|6|0|tres||gato.bmp||#"
    "<VAA>(1)103\t1\t2\t1\t0\t0\t0\t0<MD>"
    "<VOA>(3)103\t901\t1\tCMD A\t0\t0\tx\t\t<OP>"
    "<VCM>90\tCMD A\t901<CM>90\tCMD B\t902<CM>90\tCMD C\t903<CM>";

// A text whose every sub-piece record carries a script code as its 14th
// field, where the lesson programs' writer puts the "new" flag.
inline QString inScript(const QString& text, int script) {
  QString t = text;
  t.replace(QStringLiteral("#"), QStringLiteral("|%1#").arg(script));
  return expand(t);
}

}  // namespace tavelo::manager::test
