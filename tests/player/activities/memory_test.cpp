// The memory form run by the core on lessons sent as a hub sends them: the
// models taken in the list's order from reload to reload, a new lesson's own
// list, variant 6's places and refusal, typed answers with the operator's
// judgement, and found places.
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <array>

#include "common/util/random_source.h"
#include "player/activities/form_fixture.h"
#include "player/activities/memory/memo.h"

namespace tavelo::player {
namespace {

class MemoryForm : public test::FormFixture {
 protected:
  // Items whose part 1 texts are the given words (part 2: their value as text
  // and number).
  static lesson::Aula aula(const QStringList& textos, int atividade, int modo = 1) {
    lesson::Aula a = test::lessonOf(static_cast<int>(textos.size()), 2, atividade, modo, QStringLiteral("T"));
    for (int i = 1; i <= textos.size(); ++i) {
      a.Pecas(i, 1).Texto = textos[i - 1];
      a.Pecas(i, 2).Texto = QString::number(i);
      a.Pecas(i, 2).Valor = i;
    }
    a.Opcoes.redim(4);
    return a;
  }
  static QStringList palavras(const QString& prefixo, int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << prefixo + QString::number(i);
    return l;
  }
  Memo& startMemory(const lesson::Aula& a) { return start<Memo>(a, QStringLiteral("MEMÓRIA")); }
  // The pupil types the answer into the model's box over what it held.
  static void typeAnswer(Memo& f, const QString& texto) {
    auto* caixa = test::named<QLineEdit>(f, QStringLiteral("T"), 0);
    for (int vez = 0; vez < 64 && !caixa->text().isEmpty(); ++vez) QTest::keyClick(caixa, Qt::Key_Backspace);
    ASSERT_EQ(caixa->text(), QString());
    QTest::keyClicks(caixa, texto);
  }
  // The answers without their seconds: "A;E;".
  QString respostas() { return QString(answers()).remove(QRegularExpression(QStringLiteral("\\d+,"))); }
  // The place showing the model's text.
  static int lugarDoModelo(Memo& f) {
    for (int k = 1; k <= 5; ++k)
      if (f.T[k]->isVisible() && f.T[k]->text() == f.T[0]->text()) return k;
    return 0;
  }
  QStringList textosDosLugares(Memo& f) {
    QStringList l;
    for (int k = 1; k <= state().N_Pecas; ++k) l << f.T[k]->text();
    l.sort();
    return l;
  }
};

TEST_F(MemoryForm, AListOfModelsLastsTheLessonAndANewLessonBuildsItsOwn) {
  Memo& f = startMemory(aula(palavras(QStringLiteral("t"), 8), 1));
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Jogo da memória"));
  // Five of the eight items, kept for the whole lesson.
  EXPECT_EQ(state().N_Pecas, 5);
  const QStringList lugares = textosDosLugares(f);
  // The models come in the order of the list built at the first start.
  QStringList ordem = f.Lista_Alvos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  ASSERT_EQ(ordem.size(), 4);
  ordem.prepend(f.T[0]->text());
  EXPECT_EQ(QSet<QString>(ordem.begin(), ordem.end()), QSet<QString>(lugares.begin(), lugares.end()));
  for (int passo = 1; passo <= 3; ++passo) {
    const int certo = lugarDoModelo(f);
    ASSERT_GT(certo, 0) << passo;
    test::press(f, QStringLiteral("P"), certo);
    ASSERT_TRUE(f.loaded()) << passo;
    EXPECT_EQ(f.T[0]->text(), ordem[passo]) << passo;
    EXPECT_EQ(textosDosLugares(f), lugares) << passo;
  }
  EXPECT_EQ(respostas(), QStringLiteral("A;A;A;"));
  EXPECT_EQ(f.Lista_Alvos.count(QLatin1Char(';')), 1);

  // A lesson sent now, the old list unfinished: its models are its own.
  startMemory(aula(palavras(QStringLiteral("u"), 4), 1));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.T[0]->text().startsWith(QLatin1Char('u'))) << f.T[0]->text().toStdString();
  EXPECT_GT(f.Item_Alvo, 0);
  EXPECT_EQ(f.Lista_Alvos.count(QLatin1Char(';')), 3);
  EXPECT_FALSE(f.Lista_Alvos.contains(QLatin1Char('t')));
}

TEST_F(MemoryForm, AWrongPlaceIsAnErrorAndTheSameModelStays) {
  Memo& f = startMemory(aula(palavras(QStringLiteral("t"), 3), 7));
  // Variant 7: the places show texts only, the model its figure only.
  EXPECT_EQ(f.T[0]->text(), QString());
  const QString modelo = core_.services().Texto_Peca(f.Item_Alvo, 1);
  int errado = 1;
  while (f.T[errado]->text() == modelo) ++errado;
  test::press(f, QStringLiteral("T"), errado);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  EXPECT_EQ(state().Resultado_Extra, f.T[errado]->text());
  EXPECT_EQ(core_.services().Texto_Peca(f.Item_Alvo, 1), modelo);
}

TEST_F(MemoryForm, ThreePlacesSpreadOverTheWidthOfFive) {
  Memo& f = startMemory(aula(palavras(QStringLiteral("t"), 3), 1));
  EXPECT_EQ(pixels(120), f.P[1]->x());
  EXPECT_EQ(pixels(4920), f.P[2]->x());
  EXPECT_EQ(pixels(9720), f.P[3]->x());
  EXPECT_FALSE(f.P[4]->isVisibleTo(&f));
  EXPECT_FALSE(f.T[5]->isVisibleTo(&f));
}

TEST_F(MemoryForm, VariantSixWithoutAPlaceIsRefusedThroughTheCore) {
  startMemory(aula({QStringLiteral("sol")}, 6));
  EXPECT_FALSE(form<Memo>(QStringLiteral("MEMÓRIA")).loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("\"MEMÓRIA\" não pôde ser iniciada")), 1);
  EXPECT_FALSE(state().Ocupado);
}

TEST_F(MemoryForm, VariantSixFindsPlacesAndMarksThemFound) {
  // The lesson's first item is the model; seven items leave five places, at
  // least two of them equal to the model (the first found leaves the lesson
  // going) and two of others.
  lesson::Aula a =
      aula({QStringLiteral("sol"), QStringLiteral("sol"), QStringLiteral("lua"), QStringLiteral("sol"),
            QStringLiteral("mar"), QStringLiteral("sol"), QStringLiteral("mar")},
           6);
  a.Opcoes(2).Texto = QStringLiteral("c");
  Memo& f = startMemory(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(state().N_Pecas, 5);
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("sol"));
  EXPECT_EQ(state().SubModo, 1);
  int sol = 0, outro = 0;
  for (int k = 1; k <= 5; ++k) (f.T[k]->text() == QStringLiteral("sol") ? sol : outro) = k;
  ASSERT_GT(outro, 0);
  ASSERT_GT(sol, 0);
  test::press(f, QStringLiteral("T"), outro);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  test::press(f, QStringLiteral("T"), sol);
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
  EXPECT_TRUE(f.achado(sol));
  EXPECT_EQ(f.T[sol]->palette().color(QPalette::Base), QColor(0, 255, 0));
  // Found before: a beep, nothing recorded.
  test::press(f, QStringLiteral("T"), sol);
  EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
}

// A place found is found once, whether the lesson marks found places in
// colour or not at all: the pupil's second click on it records nothing.
TEST_F(MemoryForm, VariantSixCountsAFoundPlaceOnceWithOrWithoutAMark) {
  for (const char* marca : {"C", ""}) {
    SCOPED_TRACE(marca);
    lesson::Aula a = aula({QStringLiteral("sol"), QStringLiteral("sol"), QStringLiteral("lua"),
                           QStringLiteral("sol"), QStringLiteral("mar"), QStringLiteral("sol")},
                          6);
    a.Opcoes(2).Texto = QString::fromUtf8(marca);
    Memo& f = startMemory(a);
    ASSERT_TRUE(f.loaded());
    int sol = 0;
    for (int k = 1; k <= state().N_Pecas && sol == 0; ++k)
      if (f.T[k]->text() == QStringLiteral("sol")) sol = k;
    ASSERT_GT(sol, 0);
    test::clickOn(f.T[sol]);
    test::clickOn(f.T[sol]);
    EXPECT_EQ(respostas(), QStringLiteral("A;"));
    EXPECT_EQ(state().Recompensas1, 1);
    core_.Descarrega_Atividade();
    state().Respostas.clear();
    state().Recompensas1 = 0;
  }
}

// Variant 6 with nine items, the model's one equal among them: over many
// seeded starts the equal shows in each of the five places about as often
// as in another (a fifth of the starts each), not mostly in the first.
TEST_F(MemoryForm, VariantSixShowsASingleEqualInAnyPlaceAlike) {
  QStringList textos = {QStringLiteral("sol"), QStringLiteral("sol")};
  textos << palavras(QStringLiteral("x"), 7);
  const lesson::Aula a = aula(textos, 6);
  constexpr int kInicios = 300;
  std::array<int, 6> vezes{};
  for (quint32 semente = 1; semente <= kInicios; ++semente) {
    const FixedSeed fixa(core_.services().random(), semente);
    Memo& f = startMemory(a);
    ASSERT_TRUE(f.loaded());
    ASSERT_EQ(state().N_Pecas, 5);
    QList<int> sois;
    for (int k = 1; k <= 5; ++k)
      if (f.T[k]->text() == QStringLiteral("sol")) sois << k;
    ASSERT_EQ(sois.size(), 1) << semente;
    ++vezes[size_t(sois.front())];
    core_.Descarrega_Atividade();
  }
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(vezes[size_t(k)], kInicios / 5, kInicios / 10) << "place " << k;
}

TEST_F(MemoryForm, TypedAnswersWithStarsAndTheOperatorsJudgement) {
  Memo& f = startMemory(aula({QStringLiteral("CA*SA"), QStringLiteral("MAR**")}, 2));
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.Ok->isVisibleTo(&f));
  EXPECT_EQ(f.T[0]->text(), QString());
  // A click on a place's picture records nothing in this variant.
  test::press(f, QStringLiteral("P"), 1);
  EXPECT_EQ(respostas(), QString());
  typeAnswer(f, QStringLiteral("xyz"));
  EXPECT_EQ(key(f, 13), 13);
  EXPECT_EQ(respostas(), QStringLiteral("E;"));
  EXPECT_EQ(f.T[0]->selectedText(), QStringLiteral("XYZ"));

  const bool operador = core_.services().Texto_Peca(f.Item_Alvo, 1) == QStringLiteral("MAR**");
  typeAnswer(f, operador ? QStringLiteral("marte") : QStringLiteral("caixa sa"));
  EXPECT_EQ(f.T[0]->text(), operador ? QStringLiteral("MARTE") : QStringLiteral("CAIXA SA"));
  key(f, 13);
  if (!operador) {
    EXPECT_EQ(respostas(), QStringLiteral("E;A;"));
    ASSERT_TRUE(f.loaded());
    ASSERT_EQ(core_.services().Texto_Peca(f.Item_Alvo, 1), QStringLiteral("MAR**"));
    typeAnswer(f, QStringLiteral("marte"));
    key(f, 13);
  }
  // The fixed part and one more letter: the operator decides, nothing else acts.
  EXPECT_TRUE(f.BtAcerto[1]->isVisibleTo(&f));
  EXPECT_TRUE(state().Ocupado);
  const QString antes = respostas();
  key(f, 13);
  test::press(f, QStringLiteral("T"), 1);
  EXPECT_EQ(respostas(), antes);
  test::press(f, QStringLiteral("BtAcerto"), 2);
  EXPECT_EQ(respostas(), antes + QStringLiteral("E;"));
  EXPECT_FALSE(state().Ocupado);
  EXPECT_FALSE(f.BtAcerto[1]->isVisibleTo(&f));
  EXPECT_EQ(f.T[0]->selectedText(), QStringLiteral("MARTE"));
  // Only the fixed part: wrong at once.
  typeAnswer(f, QStringLiteral("mar"));
  key(f, 13);
  EXPECT_EQ(respostas(), antes + QStringLiteral("E;E;"));
}

TEST_F(MemoryForm, AModelVideoOutsideAMarkingRunLeavesTheFormFree) {
  lesson::Aula a = aula(palavras(QStringLiteral("t"), 3), 1);
  a.Opcoes(3).Texto = QStringLiteral("sim");
  Memo& f = startMemory(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_FALSE(state().Ocupado);
  test::press(f, QStringLiteral("P"), lugarDoModelo(f));
  EXPECT_EQ(respostas(), QStringLiteral("A;"));
}

TEST_F(MemoryForm, ModeFourHidesTheModelAfterTheExposureTime) {
  lesson::Aula a = aula(palavras(QStringLiteral("t"), 3), 1, 4);
  a.Opcoes(1).Texto = QStringLiteral("1 segundo");
  a.Opcoes(4).Texto = QStringLiteral("1");
  Memo& f = startMemory(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.T[0]->text(), QString());
  EXPECT_FALSE(f.Frame3D1->isVisibleTo(&f));
  EXPECT_EQ(f.T[0]->width(), pixels(11595));
}

}  // namespace
}  // namespace tavelo::player
