#pragma once
// A page's animation script, read into its parts:
//
//   [ "(" initial ")" ] step { "-" step } [ "(" time "/" final "/" repeats ")" ]
//   step = figure [ "&" x "/" y ]
//
// Every cut takes the first occurrence of its separator; nothing is trimmed.
// x runs 0..99 from the left edge of the page image, y 0..99 from its bottom
// edge; a step without a position is a whole-cell step. The time is seconds
// (0.25 when the field is empty; "," or "." as decimal mark), the final figure
// the initial one when empty, the repeat count the number of passes (its
// absolute value, to the nearest whole number). Text after the head is
// ignored. Any text reads into some script: junk gives junk figure names,
// never a fault.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tavelo::books {

struct ScriptStep {
  QString figure;
  QString position;  // "x/y", empty for a whole-cell step
  double x = 0;      // the leading numbers of the position's two parts
  double y = 0;

  bool wholeCell() const { return position.isEmpty(); }
  bool operator==(const ScriptStep&) const = default;
};

struct AnimationScript {
  QString initial;
  QList<ScriptStep> steps;   // at least one (an empty body is one empty step)
  QString firstStep;         // the whole text of the first step
  float stepTime = 0.25f;    // seconds between steps
  bool timeGiven = false;    // the time field was not empty
  QString final;             // as written (may be empty)
  std::int16_t repeats = 0;  // as written, to the nearest whole number within 16 bits
};

AnimationScript readScript(const QString& texto);

// The figure that the page display puts into an empty cell (run mode 1): the
// initial figure, or else the first step's whole text when that step has no
// position; empty when neither.
QString initialFigure(const QString& texto);

// The figure name that the print page shows for a page without a figure: the
// part after the first "(" of the part before the first ")".
QString printedScriptFigure(const QString& texto);

// The moving image's top-left corner, in the page image's own units, so that
// its centre lands on (x, y) of a page image at (esquerda, topo) of that size.
// The result is kept within +-1e7 so that far positions stay placeable.
struct TwipsPoint {
  double left = 0;
  double top = 0;
};
TwipsPoint movingImagePlace(double left, double top, double width, double height, double larguraMovel,
                            double alturaMovel, double x, double y);

}  // namespace tavelo::books
