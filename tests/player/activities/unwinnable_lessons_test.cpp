// Lessons that cannot be won, one per row: the task they ask for cannot be
// done with what they give the pupil. Each is refused with the refusal box,
// as other malformed lessons are, and the next lesson is asked for.
#include "player/activities/conditioning/condic.h"
#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/shared/forma_atividade.h"

namespace tavelo::player::test {
namespace {

// Builds a four-corner contour that runs x1/y1, x3/y1, x3/y3, x1/y3, so two opposite corners give
// the whole rectangle. For example, retangulo(30, 70, 70, 30) yields "30/70&70/70&70/30&30/70",
// the middle square of the 0..100 field.
QString retangulo(double x1, double y1, double x3, double y3) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x1).arg(y1).arg(x3).arg(y3);
}

// Four weights on their zones (quarters); `muda` edits the lesson.
lesson::Aula balanca(int variante, int modo, const std::function<void(lesson::Aula&)>& muda) {
  lesson::Aula a = aulaDe(5, 3, variante, modo, QStringLiteral("F"));
  a.Pecas(1, 2).Texto = QStringLiteral("2");
  // Entry 0 is an empty placeholder, so zonas[k] belongs to weight k. The other four are the
  // quarters of the 0..100 square, split at 50 on each axis.
  const QString zonas[] = {QString(), retangulo(0, 100, 50, 50), retangulo(50, 100, 100, 50),
                           retangulo(0, 50, 50, 0), retangulo(50, 50, 100, 0)};
  for (int k = 1; k <= 4; ++k) {
    // Weight k sits in row k+1, so rows 2 to 5 hold the weights and row 1 holds the texts. Each
    // weight's Valor equals its number k.
    a.Pecas(k + 1, 1).Figura = figuraDe(k);
    a.Pecas(k + 1, 1).Contorno = zonas[k];
    a.Pecas(k + 1, 1).Valor = static_cast<std::int16_t>(k);
  }
  // The edit runs after every default is set, so a row can take away part of a lesson that would
  // otherwise be winnable, such as a zone or a text.
  muda(a);
  return a;
}

// A path of one piece walking a road; `muda` edits the lesson.
lesson::Aula percurso(int variante, const std::function<void(lesson::Aula&)>& muda) {
  lesson::Aula a = aulaDe(2, 5, variante, 1, QStringLiteral("F"));
  a.Pecas(1, 4).Texto = QStringLiteral("1");
  // The question's area is the left half of the field. The rows that clear this contour or name
  // piece 4 break exactly this question.
  a.Pecas(1, 4).Contorno = retangulo(0, 100, 50, 0);
  a.Pecas(2, 1).Figura = figuraDe(1);
  // The road is two points at height 50, from 10 to 60. The rows below replace it with one point,
  // a point past 100 or a point below 0.
  a.Pecas(2, 1).Contorno = QStringLiteral("10/50&60/50");
  muda(a);
  return a;
}

// The steering game: a pond or meadow and one figure that moves; `muda` edits it.
lesson::Aula jogo(int modo, const std::function<void(lesson::Aula&)>& muda) {
  lesson::Aula a = aulaDe(2, 3, 1, modo, QStringLiteral("F"));
  // The same middle square as the rules test's pond or meadow. Mode 2 with this contour cleared is
  // refused because nothing is left to avoid.
  a.Pecas(1, 1).Contorno = retangulo(30, 70, 70, 30);
  a.Pecas(2, 1).Figura = figuraDe(1);
  // This text is what makes piece 2 a figure that moves. Clearing it leaves no figure that moves,
  // which is a refusal of its own.
  a.Pecas(2, 1).Texto = QStringLiteral("0.1");
  muda(a);
  return a;
}

// The composition's board with items 2 to 4 and their regions; `muda` edits it.
lesson::Aula compor(int atividade, int modo, const QString& subModo,
                    const std::function<void(lesson::Aula&)>& muda) {
  lesson::Aula a = aulaDe(4, 3, atividade, modo, QStringLiteral("F"), subModo);
  // Items 2 to 4 get regions 8 wide that sit 2 apart: item 2 spans 20..28, item 3 spans 30..38 and
  // item 4 spans 40..48, all between 70 and 90. The regions never overlap.
  a.Opcoes.redim(7);
  for (int i = 2; i <= 4; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(i);
    a.Pecas(i, 1).Contorno = retangulo(10 * i, 90, 10 * i + 8, 70);
  }
  muda(a);
  return a;
}

// Counting: balls under a box of one area; `muda` edits the lesson.
lesson::Aula contar(int modo, const std::function<void(lesson::Aula&)>& muda) {
  lesson::Aula a = aulaDe(4, 13, 2, modo, QStringLiteral("FT"));
  // Row 1's count must be a number, since the "dois" row is refused. Piece 2 gives two figures and
  // the box in row 4 asks for two, so the default lesson matches before any edit.
  a.Pecas(1, 2).Texto = QStringLiteral("2");
  a.Pecas(1, 3).Texto = QStringLiteral("1");
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QStringLiteral("2");
  a.Pecas(4, 1).Texto = QStringLiteral("2");
  muda(a);
  return a;
}

// One refused lesson: nome names the test instance, tipo is the activity kind passed to start, and
// aula builds a new lesson each time the test runs.
struct Sem {
  const char* nome;
  const char* tipo;
  std::function<lesson::Aula()> aula;
};

// Without this, gtest would print the struct's raw bytes, including the std::function, when a row
// fails. It prints the row's name instead.
void PrintTo(const Sem& s, std::ostream* os) { *os << s.nome; }

class UnwinnableLessons : public LessonEnds, public ::testing::WithParamInterface<Sem> {};

TEST_P(UnwinnableLessons, AreRefusedAndTheNextLessonIsAsked) {
  const QString tipo = QString::fromUtf8(GetParam().tipo);
  // A refused lesson opens no form, so start returns nullptr.
  EXPECT_EQ(start<FormaAtividade>(GetParam().aula(), tipo, Placar{}), nullptr);
  int recusas = 0;
  // Shown boxes are counted rather than searched, so a refusal shown twice fails the test as
  // surely as one never shown.
  for (const auto& b : caixas_.shown())
    recusas += b.prompt.contains(QStringLiteral("não pôde ser iniciada")) ? 1 : 0;
  EXPECT_EQ(recusas, 1);
  EXPECT_TRUE(hub_.waitFor(MSG_PROXIMA));
  // No answer is recorded and the core is not left busy, so the refusal leaves nothing half
  // started.
  EXPECT_TRUE(core_.coreState().Respostas.isEmpty());
  EXPECT_FALSE(core_.coreState().Ocupado);
}

// The generator uses each nome as the test's name, so every nome must be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachKind, UnwinnableLessons,
    ::testing::Values(
        Sem{"CompositionOfValueWithNoCardOfTheNumberAsked", "COMPOR",
            [] {
              return compor(5, 1, QStringLiteral("3"), [](lesson::Aula& a) {
                // Entries 0 and 1 only pad the array so that the index matches the item's row.
                // Items 2, 3 and 4 get the values 1, 2 and 1.
                const int valores[] = {0, 0, 1, 2, 1};
                for (int i = 2; i <= 4; ++i) a.Pecas(i, 1).Valor = static_cast<std::int16_t>(valores[i]);
              });
            }},
        Sem{"CompositionStepWithoutItsRightPart", "COMPOR",
            [] {
              return compor(6, 1, {}, [](lesson::Aula& a) {
                a.Pecas(1, 2).Opcao = QStringLiteral("@");  // step 1 has one; step 2 has none
              });
            }},
        Sem{"CompositionPlaceWithoutARegion", "COMPOR",
            [] { return compor(7, 1, {}, [](lesson::Aula&) {}); }},
        Sem{"CompositionOfSlotsInAModeThatJudgesNothing", "COMPOR",
            [] { return compor(4, 1, {}, [](lesson::Aula&) {}); }},
        Sem{"CompositionCollectionWhoseQuestionNoPartAnswers", "COMPOR",
            [] { return compor(1, 3, {}, [](lesson::Aula&) {}); }},
        Sem{"BalanceWithAWeightWithoutItsZone", "BALANCA",
            [] { return balanca(1, 1, [](lesson::Aula& a) { a.Pecas(4, 1).Contorno.clear(); }); }},
        Sem{"BalanceWhoseQuestionNamesNoWeight", "BALANCA",
            [] { return balanca(2, 1, [](lesson::Aula& a) { a.Pecas(1, 2).Texto = QStringLiteral("7"); }); }},
        Sem{"BalanceWithMoreWeightsThanZones", "BALANCA",
            [] {
              return balanca(1, 3, [](lesson::Aula& a) {
                // The zones of weights 1 and 2 (rows 2 and 3) are cleared, so four weights are
                // left with two zones.
                a.Pecas(2, 1).Contorno.clear();
                a.Pecas(3, 1).Contorno.clear();
              });
            }},
        Sem{"BalanceOfAVariantThatAsksNothing", "BALANCA",
            [] { return balanca(3, 1, [](lesson::Aula&) {}); }},
        Sem{"PathWhoseQuestionHasNoArea", "PERCURSO",
            [] { return percurso(3, [](lesson::Aula& a) { a.Pecas(1, 4).Contorno.clear(); }); }},
        Sem{"PathWhoseQuestionNamesAPieceNotShown", "PERCURSO",
            [] { return percurso(2, [](lesson::Aula& a) { a.Pecas(1, 4).Texto = QStringLiteral("4"); }); }},
        Sem{"PathWithoutARoad", "PERCURSO",
            [] {
              // A single point is no road.
              return percurso(1, [](lesson::Aula& a) { a.Pecas(2, 1).Contorno = QStringLiteral("10/50"); });
            }},
        Sem{"PathWhoseRoadGoesBeyondThePlayArea", "PERCURSO",
            [] {
              return percurso(
                  1, [](lesson::Aula& a) { a.Pecas(2, 1).Contorno = QStringLiteral("10/50&60/50&140/50"); });
            }},
        Sem{"PathWhoseRoadStartsBelowThePlayArea", "PERCURSO",
            [] {
              return percurso(
                  1, [](lesson::Aula& a) { a.Pecas(2, 1).Contorno = QStringLiteral("10/-30&10/50"); });
            }},
        Sem{"SteeringToKeepAwayFromAFieldAllPond", "V_GAME",
            [] { return jogo(2, [](lesson::Aula& a) { a.Pecas(1, 1).Contorno.clear(); }); }},
        Sem{"SteeringWhereNoRegionRaisesTheBar", "V_GAME",
            [] {
              return jogo(1, [](lesson::Aula& a) {
                a.Pecas(1, 1).Texto = QStringLiteral("-1");
                a.Pecas(1, 3).Texto = QStringLiteral("-1");
              });
            }},
        Sem{"SteeringWithoutAFigureThatMoves", "V_GAME",
            [] { return jogo(1, [](lesson::Aula& a) { a.Pecas(2, 1).Texto.clear(); }); }},
        Sem{"MemoryOfEqualsWithNoPlaceEqualToTheModel", "MEMÓRIA",
            [] {
              lesson::Aula a = aulaDe(4, 1, 6, 1, QStringLiteral("T"));
              // Entry 0 pads the array. The four texts differ from each other, so no place matches
              // the model.
              const char* textos[] = {"", "SOL", "LUA", "MAR", "RIO"};
              for (int i = 1; i <= 4; ++i) a.Pecas(i, 1).Texto = QString::fromUtf8(textos[i]);
              return a;
            }},
        Sem{"MemoryOfTheMarkedItemWithNoneMarked", "MEMÓRIA",
            [] {
              lesson::Aula a = aulaDe(3, 1, 4, 1, QStringLiteral("T"));
              // The items get the texts I1, I2 and I3 and no item has a mark.
              for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Texto = QStringLiteral("I%1").arg(i);
              return a;
            }},
        Sem{"BingoWithNoItemWithARegion", "BINGO",
            [] {
              lesson::Aula a = aulaDe(4, 2, 1, 2, QStringLiteral("F"));
              // Items 2 to 4 get figures but no contour, so no item has a region.
              for (int i = 2; i <= 4; ++i) a.Pecas(i, 1).Figura = figuraDe(i);
              return a;
            }},
        Sem{"BingoOfAVariantThatCallsNothing", "BINGO",
            [] {
              lesson::Aula a = aulaDe(3, 2, 2, 2, QStringLiteral("F"));
              // Items 2 and 3 get regions but no figures.
              for (int i = 2; i <= 3; ++i) a.Pecas(i, 1).Contorno = retangulo(10 * i, 90, 10 * i + 8, 70);
              return a;
            }},
        Sem{"JigsawOfAModeThatNeverJudgesIt", "QUEBRA CABEÇA",
            [] { return aulaDe(1, 3, 1, 4, QStringLiteral("F"), QStringLiteral("3")); }},
        Sem{"JigsawWhoseCellsLieInPlaceFromTheStart", "QUEBRA CABEÇA",
            [] {
              lesson::Aula a = aulaDe(1, 3, 1, 1, QStringLiteral("F"), QStringLiteral("2"));
              // Per the row's name, this order leaves every cell in place from the start.
              a.Opcoes(1).Texto = QStringLiteral("1,2,3");
              return a;
            }},
        Sem{"PairingWithEveryItemMarked", "COMPARAÇÃO",
            [] {
              lesson::Aula a = aulaDe(5, 1, 1, 1, QStringLiteral("T"));
              for (int i = 1; i <= 5; ++i) {
                a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
                // Every item is marked with "x", so no item is left unmarked.
                a.Pecas(i, 1).Opcao = QStringLiteral("x");
              }
              return a;
            }},
        Sem{"CountingWithFewerFiguresThanTheBoxAsks", "CONTAR",
            [] { return contar(3, [](lesson::Aula& a) { a.Pecas(4, 1).Texto = QStringLiteral("4"); }); }},
        Sem{"CountingWhoseBoxTakesNoFigureOfTheLesson", "CONTAR",
            [] {
              return contar(6, [](lesson::Aula& a) {
                a.Pecas(4, 1).Figura = figuraDe(2);  // the box lists a kind the figures are not
                a.Pecas(4, 1).Texto = QStringLiteral("1");
              });
            }},
        Sem{"CountingWhoseCountIsNoNumber", "CONTAR",
            [] { return contar(2, [](lesson::Aula& a) { a.Pecas(1, 2).Texto = QStringLiteral("dois"); }); }},
        Sem{"ConditioningWhoseItemsNoKeyAnswers", "CONDICIONA",
            [] { return aulaDe(3, 1, 1, 2, QStringLiteral("F")); }}),
    [](const ::testing::TestParamInfo<Sem>& i) { return std::string(i.param.nome); });

// An unreadable feedback settings file (a folder of its name) is read as the
// default one: the lesson keeps its row of five, and the first right answer
// of a lesson of three items, with the marks box ticked, does not end it.
TEST_F(LessonEnds, AnUnreadableSettingsFileKeepsTheDefaultRow) {
  QTemporaryDir pasta;
  // The folder takes the settings file's name, so opening that path as a file fails.
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("ruvo.cfg")));
  // The settings list points RUVO_CFG at the temporary directory, where ruvo.cfg is the folder
  // made above.
  utilTexto().GravaArquivo(pasta.filePath(QStringLiteral("RUVO_CNF.TXT")),
                           QStringLiteral("RUVO_CFG=%1\r\n").arg(pasta.path()));
  lesson::Aula a = aulaDe(3, 1, 1, 2, QStringLiteral("T"));
  for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Texto = QString(QChar('A' + i - 1));
  core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /AM:") +
                                    pasta.filePath(QStringLiteral("aula.mar")) + QStringLiteral(" /CNF:") +
                                    pasta.filePath(QStringLiteral("RUVO_CNF.TXT"));
  // The lesson arrives as the hub sends it, with the kind named after the "<TA>" tag.
  core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, a.Monta_TextoAula() + QStringLiteral("<TA>CONDICIONA"));
  auto* f = static_cast<Condic*>(core_.forms()->formForKind(QStringLiteral("CONDICIONA")));
  ASSERT_TRUE(f->loaded());
  // Five is the default row length, kept even though the settings could not be read.
  EXPECT_EQ(core_.coreState().Cfg.Max_Reco, 5);
  // The first item is chosen and its right answer "A" is typed. The ",A;" ending shows the answer
  // was recorded.
  QTest::mouseClick(f->Lis->viewport(), Qt::LeftButton, {}, f->Lis->visualItemRect(f->Lis->item(0)).center());
  QTest::keyClicks(named(*f, QStringLiteral("Entrada")), QStringLiteral("A"));
  EXPECT_TRUE(core_.coreState().Respostas.endsWith(QStringLiteral(",A;")));
  // With three items, one right answer must not ask for the next lesson or close the form.
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  EXPECT_TRUE(f->loaded());
}

}  // namespace
}  // namespace tavelo::player::test
