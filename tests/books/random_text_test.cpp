// Without libFuzzer: a few thousand random and mutated texts through the
// rich-text converter, the animation scripts and the book read and sent back,
// from a fixed seed so that a failure repeats.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "book_check.h"
#include "support/random_seed.h"

namespace tavelo::books::test {
namespace {

TEST(LivroRandom, AnyTextIsReadWithoutFault) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20261213);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  QRandomGenerator rng(semente);
  const QStringList sementes = sementesLivro();
  for (int rodada = 0; rodada < 3000; ++rodada) {
    QString texto = sementes.at(int(rng.bounded(sementes.size())));
    const int edicoes = int(rng.bounded(1, 8));
    for (int e = 0; e < edicoes; ++e) texto = mutaTexto(texto, rng);
    const QString problema = verificaTudo(texto);
    ASSERT_TRUE(problema.isEmpty()) << problema.toStdString() << "\ntext: " << texto.left(400).toStdString();
  }
}

}  // namespace
}  // namespace tavelo::books::test
