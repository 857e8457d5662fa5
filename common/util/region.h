#pragma once
// Regions: closed polygons in lesson coordinates written as points "x/y"
// joined by "&" (for example 10/10&50/10&50/50&10/50). Numbers take "," or "."
// as decimal mark. A text without "&" is no region; a trailing "&" adds
// nothing; the polygon closes back to its first point unless the last point
// repeats it.
#include <QList>
#include <QString>

namespace tavelo {

// True when the point lies inside the region. For regions whose edges do not
// cross and points on no edge this is the even-odd rule; on an edge the
// comparisons "x <= px is left, y <= py is below" decide (for an axis-parallel
// rectangle the left and bottom edges are inside, the right and top outside).
bool pointInRegion(const QString& regiao, float px, float py);

// A region read once, for testing many points: contem answers as
// pointInRegion, temPontos as regionHoldsPoints.
class RegiaoLida {
 public:
  explicit RegiaoLida(const QString& regiao);
  bool contem(float px, float py) const;
  bool temPontos() const;
  // Whether some point of the grid xs x ys (each list ascending) lies inside
  // by contem: a press on a picture lands on such a grid. Along a row the
  // answer changes only at a vertex's x or where an edge crosses the row, so
  // only the columns beside those places are tried.
  bool contemNaGrade(const QList<float>& xs, const QList<float>& ys) const;

 private:
  struct Vertice {
    float x;
    float y;
  };
  QList<Vertice> v_;
};

// True when some point lies inside the region by pointInRegion (tried over a
// fine grid of its bounding box): a region without area, a text of fewer than
// three points or none holds no point, and nothing can be dropped into it.
bool regionHoldsPoints(const QString& regiao);

}  // namespace tavelo
