#pragma once
// What the rules checks play: the lesson, read from the text before its
// answers ("<TA>") as the player reads it; and the moves, bytes read in turn,
// starting over when they run out, each choosing among n possibilities.
#include <QByteArray>
#include <QString>

#include <algorithm>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"

namespace tavelo::player {

struct LicaoJogada {
  lesson::Aula a;
  int nPecas = 0;
  int modo = 0;
  int atividade = 0;
  int subModo = 0;

  // False when the player would refuse the text.
  bool le(const QString& texto) {
    const qsizetype ta = texto.indexOf(QLatin1String("<TA>"));
    QString licao = ta >= 0 ? texto.left(ta) : texto;
    if (!a.Le_TextoAula(licao).accepted) return false;
    nPecas = a.Pecas.isDimensioned() ? a.Pecas.ubound(1) : 0;
    if (a.Modos.contains(1)) {
      modo = a.Modos(1).CodModo;
      atividade = a.Modos(1).CodAtividade;
      subModo = static_cast<int>(leadingNumber(a.Modos(1).Opcao));
    }
    return true;
  }
};

class Movimentos {
 public:
  explicit Movimentos(const QByteArray& b) : b_(b) {}
  int proximo(int n) {
    if (n <= 0) return 0;
    const int v = b_.isEmpty() ? k_++ : static_cast<unsigned char>(b_.at(k_++ % b_.size()));
    return v % n;
  }
  bool vazio() const { return b_.isEmpty(); }
  int quantos() const { return std::min<int>(static_cast<int>(b_.size()), 64); }

 private:
  QByteArray b_;
  int k_ = 0;
};

}  // namespace tavelo::player
