#pragma once
// One item's word text, "letters$start$direction": letters one character a
// cell ("!" before a given one), the first cell's number, and 2 for across
// (any other value down).
//
// The letters are written so that nothing the author typed reads as anything
// else: a "$" (the field separator) as "^", and a "<" as "<>", which no marker
// of the number grids ("<RND>", "<OP+>", "<V12;..>" ...) and no tag of the
// lesson text begins with. escreveLetras is the one writer and leLetras the
// one reader, for the authoring screen and for play alike; a "<" stored alone
// (older lessons) still reads as itself.
#include <QString>

#include <optional>

namespace tavelo::player::grade {

// The letters as typed (with "!" before the given ones) in the written form.
QString escreveLetras(const QString& letras);
// The written letters as they were typed.
QString leLetras(const QString& escritas);

struct Palavra {
  QString letras;             // field 1, read back as typed (leLetras)
  std::optional<int> inicio;  // field 2 when it is a whole number of 16 bits
  QString direcao;            // field 3 as written
  // Whether the word goes across (its direction reads 2); any other value is down.
  bool atravessa() const;
  // 1 across, else the column count (a missing direction reads as down).
  int passo(int colunas) const;
};

Palavra lePalavra(const QString& texto);

}  // namespace tavelo::player::grade
