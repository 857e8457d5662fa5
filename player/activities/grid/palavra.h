#pragma once
// One item's word text, "letters$start$direction": letters one character a
// cell ("!" before a given one, "^" for a "$"), the first cell's number, and 2
// for across (any other value down).
#include <QString>

#include <optional>

namespace tavelo::player::grade {

struct Palavra {
  QString letras;             // field 1, "^" read as "$"
  std::optional<int> inicio;  // field 2 when it is a whole number of 16 bits
  QString direcao;            // field 3 as written
  // Whether the word goes across (its direction reads 2); any other value is down.
  bool atravessa() const;
  // 1 across, else the column count (a missing direction reads as down).
  int passo(int colunas) const;
};

Palavra lePalavra(const QString& texto);

}  // namespace tavelo::player::grade
