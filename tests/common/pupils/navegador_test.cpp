// Browsing the register: steps at and past either end in both edge rules, a
// list read again under the position, a search that stops on the first or
// the last match, and a new record hiding the one at the position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pupils/navegador.h"
#include "common/pupils/registro.h"

namespace tavelo::pupils {
namespace {

QList<Aluno> tres() { return {{7, "Ana"}, {3, "Bia"}, {9, "Caio"}}; }

// Runs the steps ('p' first, 'a' previous, 'n' next, 'u' last) and gives the
// caption after each.
std::vector<std::string> passos(Navegador<Aluno>& nav, const std::string& passos) {
  std::vector<std::string> r;
  for (char c : passos) {
    if (c == 'p') nav.primeiro();
    if (c == 'a') nav.anterior();
    if (c == 'n') nav.proximo();
    if (c == 'u') nav.ultimo();
    r.push_back(nav.textoPosicao().toStdString());
  }
  return r;
}

TEST(Navegador, StepsStopAtTheEndsOrGoOnePastThem) {
  struct Caso {
    Bordas bordas;
    std::string passos;
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {Bordas::Param, "paannnnu", {"1 / 3", "1 / 3", "1 / 3", "2 / 3", "3 / 3", "3 / 3", "3 / 3", "3 / 3"}},
      {Bordas::UmAlem, "paannnnu", {"1 / 3", "0 / 3", "0 / 3", "1 / 3", "2 / 3", "3 / 3", "0 / 3", "3 / 3"}},
      // One past the last, a step back shows the last record again.
      {Bordas::UmAlem, "unna", {"3 / 3", "0 / 3", "0 / 3", "3 / 3"}},
  };
  for (const Caso& c : casos) {
    Navegador<Aluno> nav(c.bordas);
    nav.define(tres());
    EXPECT_EQ(passos(nav, c.passos), c.esperado) << c.passos;
  }
}

TEST(Navegador, AnEmptyListShowsNothingWhateverTheSteps) {
  for (Bordas b : {Bordas::Param, Bordas::UmAlem}) {
    Navegador<Aluno> nav(b);
    nav.define({});
    for (const std::string& s : passos(nav, "panu")) EXPECT_EQ(s, "0 / 0");
    EXPECT_EQ(nav.atual(), nullptr);
  }
}

TEST(Navegador, AListReadAgainKeepsThePositionWithinIt) {
  Navegador<Aluno> nav(Bordas::Param);
  nav.define({});
  nav.define(tres());
  // Read first into an empty list, the records show from the first.
  ASSERT_NE(nav.atual(), nullptr);
  EXPECT_EQ(nav.atual()->codigo, 7);
  nav.ultimo();
  nav.define({{7, "Ana"}, {3, "Bia"}});
  ASSERT_NE(nav.atual(), nullptr);
  EXPECT_EQ(nav.atual()->codigo, 3);
  nav.define({});
  EXPECT_EQ(nav.atual(), nullptr);
}

TEST(Navegador, ASearchStopsOnTheFirstOrLastMatchAndKeepsThePlaceWithoutOne) {
  const QList<Ligacao> ligacoes = {{5, 1, {}, "Eva"}, {6, 1, {}, "Rui"}, {5, 2, {}, "Eva"}};
  Navegador<Ligacao> nav(Bordas::Param);
  nav.define(ligacoes);
  const auto de5 = [](const Ligacao& l) { return l.aluno == 5; };
  EXPECT_TRUE(nav.procura(de5));
  EXPECT_EQ(nav.posicao(), 1);
  EXPECT_TRUE(nav.procura(de5, Ocorrencia::Ultima));
  EXPECT_EQ(nav.posicao(), 3);
  EXPECT_FALSE(nav.procura([](const Ligacao& l) { return l.aluno == 8; }));
  EXPECT_EQ(nav.posicao(), 3);
}

TEST(Navegador, ANewRecordHidesTheOneAtThePositionUntilCancelled) {
  Navegador<Aluno> nav(Bordas::UmAlem);
  nav.define(tres());
  nav.proximo();
  nav.novo();
  EXPECT_EQ(nav.mostrado(), nullptr);
  ASSERT_NE(nav.atual(), nullptr);
  EXPECT_EQ(nav.legenda(), "Novo");
  // Steps while adding move the position under the new record.
  nav.proximo();
  EXPECT_EQ(nav.legenda(), "Novo");
  nav.cancela();
  ASSERT_NE(nav.mostrado(), nullptr);
  EXPECT_EQ(nav.mostrado()->codigo, 3);
  EXPECT_EQ(nav.legenda(), "2 / 3");
}

}  // namespace
}  // namespace tavelo::pupils
