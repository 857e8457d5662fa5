// Lessons of any shape reach the form of every kind through the real core
// without a fault: no pieces, one piece, one part, missing figures, texts that
// are no numbers; each start either plays, or is refused or given up through
// the core, and leaves nothing busy, also after a restart.
#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"
#include "player/activities/shared/forma_atividade.h"

namespace tavelo::player {
namespace {

struct Shape {
  const char* nome;
  int itens, partes;  // 0 items: a lesson that declares no pieces
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.nome; }

// Every kind the player loads a form for.
const char* const kTipos[] = {"MEMÓRIA",    "QUEBRA CABEÇA", "COMPOR",  "COMPARAÇÃO", "DOMINO",
                              "DISCRIMINA", "CONDICIONA",    "ATENÇÃO", "CONTAR",     "BINGO",
                              "V_GAME",     "PERCURSO",      "BALANCA", "CRUZADA",    "ESCOLHA"};

class AnyLesson : public test::FormFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  lesson::Aula licao(int modo) const {
    const Shape& s = GetParam();
    lesson::Aula a;
    if (s.itens > 0) {
      a = test::lessonOf(s.itens, s.partes, 1, modo, QStringLiteral("FTS"), QStringLiteral("2"));
      for (int i = 1; i <= s.itens; ++i) {
        a.Pecas(i, 1).Figura = QStringLiteral("nao_existe");
        a.Pecas(i, 1).Contorno = QStringLiteral("0/0&abc&50/50");
        a.Pecas(i, 1).Texto = QStringLiteral("abc$x$9");
      }
    } else {
      a.Modos.redim(1);
      a.Modos(1).CodAtividade = 1;
      a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
      a.Opcoes.redim(1);
    }
    a.Opcoes(1).Texto = QStringLiteral("abc");
    return a;
  }
};

TEST_P(AnyLesson, EveryKindStartsOrIsRefusedThroughTheCoreWithoutAFault) {
  for (int modo : {1, 2, 6}) {
    for (const char* nome : kTipos) {
      const QString tipo = QString::fromUtf8(nome);
      SCOPED_TRACE(std::string(nome) + " mode " + std::to_string(modo));
      const int recusasAntes = boxesWith(QStringLiteral("não pôde ser iniciada"));
      send(licao(modo), tipo);
      EXPECT_FALSE(state().Ocupado);
      EXPECT_EQ(state().Tipo_Atividade, tipo);
      FormaAtividade* forma = core_.forms()->formForKind(tipo);
      ASSERT_NE(forma, nullptr);
      // Not loaded: the core said so, or the lesson was stopped (the panel went).
      if (!forma->loaded()) {
        EXPECT_TRUE(boxesWith(QStringLiteral("não pôde ser iniciada")) > recusasAntes ||
                    !core_.panelVisible());
      }
      if (forma->loaded()) key(*forma, 113);  // F2
      EXPECT_FALSE(state().Ocupado);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AnyLesson,
                         ::testing::Values(Shape{"NoPieces", 0, 0}, Shape{"OnePiece", 1, 1},
                                           Shape{"OnePart", 3, 1}, Shape{"TwoParts", 2, 2},
                                           Shape{"ManyParts", 8, 13}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.nome);
                         });

}  // namespace
}  // namespace tavelo::player
