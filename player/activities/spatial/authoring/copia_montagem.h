#pragma once
// Field-by-field edits of the authoring working copy (Pecas_Montagem). A part
// flagged new holds no lesson data and is left out when the lesson is stored:
// a field written with a value marks its part as holding data, and removing a
// piece's figure flags it new again. Parts outside the copy are never touched.
#include <QString>

#include "common/lesson/estr_peca.h"
#include "player/activities/spatial/authoring/resposta_seletor.h"

namespace tavelo::player {

class CopiaMontagem {
 public:
  explicit CopiaMontagem(lesson::PieceTable& pecas) : pecas_(pecas) {}

  bool contem(int i, int j) const { return pecas_.isDimensioned() && pecas_.contains(i, j); }
  const lesson::SubPeca* parte(int i, int j) const { return contem(i, j) ? &pecas_(i, j) : nullptr; }

  // A picker's answer: the figure's (or sound's) name and code.
  void figura(int i, int j, const RespostaSeletor& r);
  void som(int i, int j, const RespostaSeletor& r);
  // Empties the figure's name and code (a code left behind would bring the
  // figure back when the lesson is stored); with novo the part is flagged new
  // (a piece whose figure is removed).
  void apagaFigura(int i, int j, bool novo);
  // Empties the sound's name and code.
  void apagaSom(int i, int j);
  // Typed texts, contours and chosen values; marcaDados clears the new flag
  // even for an empty text.
  void texto(int i, int j, const QString& t, bool marcaDados = false);
  void contorno(int i, int j, const QString& c, bool marcaDados = false);
  void valor(int i, int j, qint16 v);

 private:
  lesson::PieceTable& pecas_;
};

}  // namespace tavelo::player
