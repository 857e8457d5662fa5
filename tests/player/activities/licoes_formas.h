#pragma once
// Lesson texts of the six activity kinds of the forms, for tests that send them
// to the player as a hub does (the kind after "<TA>"). `figura(nome)` names the
// figure of a piece (a path the test wrote, or "" for none).
#include <QString>

#include <functional>

#include "common/lesson/estr_peca.h"

namespace tavelo::test {

using NomeFigura = std::function<QString(const QString&)>;

inline QString semFigura(const QString&) { return QString(); }

inline lesson::Aula licaoBase(int itens, int partes, int atividade, int modo, const QString& opcaoModo = {}) {
  lesson::Aula a;
  a.Pecas.redim(itens, partes);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Modos(1).ComFigura = true;
  a.Modos(1).ComTexto = true;
  a.Modos(1).Opcao = opcaoModo;
  a.Opcoes.redim(1);
  a.CodAula = 77;
  return a;
}

// Conditioning, mode 2: the keys A, B and C stand for three items.
inline QString licaoCondicionamento(const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(3, 1, 1, 2);
  const char* nomes[] = {"A", "B", "C"};
  const char* figuras[] = {"bola", "casa", "sol"};
  for (int i = 1; i <= 3; ++i) {
    a.Pecas(i, 1).Texto = QString::fromUtf8(nomes[i - 1]);
    a.Pecas(i, 1).Figura = figura(QString::fromUtf8(figuras[i - 1]));
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>CONDICIONA");
}

// A jigsaw of four cells (sub-mode 3) of one picture, with its model.
inline QString licaoQuebra(const NomeFigura& figura = semFigura,
                           const QString& subModo = QStringLiteral("3")) {
  lesson::Aula a = licaoBase(1, 3, 1, 1, subModo);
  a.Pecas(1, 1).Figura = figura(QStringLiteral("quadro"));
  a.Pecas(1, 2).Figura = figura(QStringLiteral("quadro"));
  return a.Monta_TextoAula() + QStringLiteral("<TA>QUEBRA CABEÇA");
}

// A bingo of `itens` items in mode 2: the card and card items with a region each
// (a grid of 4 x 5 cells over the card, in percent).
inline QString licaoBingo(int itens = 5, const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(itens, 2, 1, 2);
  a.Pecas(1, 1).Animacao = figura(QStringLiteral("cartela"));
  for (int i = 2; i <= itens; ++i) {
    const int k = (i - 2) % 20;
    const double x0 = (k % 4) * 25, y0 = 80 - (k / 4) * 20;
    a.Pecas(i, 1).Figura = figura(QStringLiteral("item%1").arg(i));
    a.Pecas(i, 1).Contorno =
        QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x0).arg(y0).arg(x0 + 25).arg(y0 + 20);
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>BINGO");
}

// Same/different: the feedback pieces and three stimulus pairs.
inline QString licaoDiscrimina(const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(4, 2, 1, 1);
  a.Pecas(1, 1).Figura = figura(QStringLiteral("certo"));
  a.Pecas(1, 2).Figura = figura(QStringLiteral("errado"));
  const char* pares[][2] = {{"bola", "casa"}, {"sol", "lua"}, {"flor", "peixe"}};
  for (int i = 2; i <= 4; ++i) {
    for (int j = 1; j <= 2; ++j) {
      const QString nome = QString::fromUtf8(pares[i - 2][j - 1]);
      a.Pecas(i, j).Texto = nome;
      a.Pecas(i, j).Figura = figura(nome);
    }
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>DISCRIMINA");
}

// A domino of `itens` tiles: tile i has the values i and i + 1.
inline QString licaoDomino(int itens = 4, const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(itens, 2, 1, 1);
  for (int i = 1; i <= itens; ++i) {
    for (int j = 1; j <= 2; ++j) {
      a.Pecas(i, j).Valor = static_cast<std::int16_t>(i + j - 1);
      a.Pecas(i, j).Figura = figura(QStringLiteral("valor%1").arg(i + j - 1));
    }
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>DOMINO");
}

// Pairing of five items with values 1 to 5.
inline QString licaoPareamento(const NomeFigura& figura = semFigura) {
  lesson::Aula a = licaoBase(5, 2, 1, 1);
  const char* nomes[] = {"bola", "casa", "sol", "lua", "flor"};
  for (int i = 1; i <= 5; ++i) {
    a.Pecas(i, 1).Texto = QString::fromUtf8(nomes[i - 1]);
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
    a.Pecas(i, 1).Figura = figura(QString::fromUtf8(nomes[i - 1]));
  }
  return a.Monta_TextoAula() + QStringLiteral("<TA>COMPARAÇÃO");
}

// Composition, variant 5 (choose by value), mode 1: the board and three parts
// of values 2, 1 and 3, so that sub-mode 1 makes part 2 (item 3) the answer;
// `regua` (a ruler figure index, "" for none) in option record 3.
inline QString licaoComposicao(const NomeFigura& figura = semFigura, const QString& regua = {}) {
  lesson::Aula a = licaoBase(4, 1, 5, 1);
  a.Pecas(1, 1).Figura = figura(QStringLiteral("quadro"));
  const char* nomes[] = {"bola", "casa", "sol"};
  const std::int16_t valores[] = {2, 1, 3};
  for (int i = 2; i <= 4; ++i) {
    a.Pecas(i, 1).Figura = figura(QString::fromUtf8(nomes[i - 2]));
    a.Pecas(i, 1).Valor = valores[i - 2];
  }
  a.Opcoes.redim(3);
  a.Opcoes(3).Figura = regua;
  return a.Monta_TextoAula() + QStringLiteral("<TA>COMPOR");
}

}  // namespace tavelo::test
