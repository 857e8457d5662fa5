// Lessons of any shape reach every form of these kinds without a fault: no
// pieces, one piece, one part, missing figures; each start either plays or is
// refused through the core, and leaves nothing busy.
#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"

namespace tavelo::player {
namespace {

struct Shape {
  const char* nome;
  int itens, partes;  // 0 items: a lesson that declares no pieces
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.nome; }

class AnyLesson : public test::FormFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(AnyLesson, EveryKindStartsOrRefusesWithoutAFault) {
  const Shape& s = GetParam();
  const char* tipos[] = {"CONDICIONA", "QUEBRA CABEÇA", "BINGO", "DISCRIMINA", "DOMINO", "COMPARAÇÃO"};
  for (int modo : {1, 2, 6}) {
    for (const char* tipo : tipos) {
      lesson::Aula a;
      if (s.itens > 0) {
        a = test::lessonOf(s.itens, s.partes, 1, modo, QStringLiteral("FTS"), QStringLiteral("2"));
        for (int i = 1; i <= s.itens; ++i) {
          a.Pecas(i, 1).Figura = QStringLiteral("nao_existe");
          a.Pecas(i, 1).Contorno = QStringLiteral("0/0&abc&50/50");
        }
      } else {
        a.Modos.redim(1);
        a.Modos(1).CodAtividade = 1;
        a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
        a.Opcoes.redim(1);
      }
      a.Opcoes(1).Texto = QStringLiteral("abc");
      send(a, QString::fromUtf8(tipo));
      SCOPED_TRACE(std::string(tipo) + " mode " + std::to_string(modo));
      EXPECT_FALSE(state().Ocupado);
      EXPECT_EQ(state().Tipo_Atividade, QString::fromUtf8(tipo));
      int f2 = 113;
      if (auto* forma = core_.forms()->formForKind(QString::fromUtf8(tipo)); forma && forma->loaded())
        forma->Form_KeyDown(f2);
      EXPECT_FALSE(state().Ocupado);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AnyLesson,
                         ::testing::Values(Shape{"NoPieces", 0, 0}, Shape{"OnePiece", 1, 1}, Shape{"OnePart", 3, 1},
                                           Shape{"TwoParts", 2, 2}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace tavelo::player
