// Two lessons of the same kind in a row, the second brought by the hub from
// inside the player's own next-lesson request as the manager does: the last
// answer of the first lesson fills the reward row, and the pupil then answers
// the second lesson through its own controls, which the first lesson's
// handler must not have touched.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "player/activities/counting/contar.h"
#include "player/activities/counting/regras_contagem.h"
#include "player/activities/form_fixture.h"
#include "player/activities/memory/memo.h"
#include "support/fake_hub.h"

namespace tavelo::player {
namespace {

class SameKindInARow : public test::FormFixture {
 protected:
  void SetUp() override {
    // One right answer fills the row; rewards are set at once.
    escreve(QStringLiteral("ruvo.cfg"), "[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 1\r\nANIMA: 0\r\n");
    linha_ = QStringLiteral("/HOOK: /cnf:") +
             escreve(QStringLiteral("RUVO_CNF.TXT"),
                     QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n").arg(dir_.path()).toUtf8());
    // The manager answers the next-lesson request with the next lesson, from
    // inside its dispatcher: the lesson reaches the player inside its send.
    hub_.replies().add([this](quint32 codigo, const QString&) -> QList<::tavelo::test::Reply> {
      if (codigo == MSG_PROXIMA && !proximas_.isEmpty())
        core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, proximas_.takeFirst());
      return {};
    });
  }
  QString escreve(const QString& nome, const QByteArray& conteudo) {
    QFile f(dir_.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
  }
  QString respostas() { return QString(answers()).remove(QRegularExpression(QStringLiteral("\\d+,"))); }

  ::tavelo::test::FakeHub hub_{caption::ScriptManager};
  QStringList proximas_;
};

// A counting lesson of mode 4: two balls to carry into the box, then the "="
// button says the box holds the count.
lesson::Aula contagem() {
  lesson::Aula a = test::lessonOf(4, RegrasContagem::kTipos, 2, 4, QStringLiteral("T"));
  a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
  a.Pecas(1, 2).Texto = QStringLiteral("2");
  a.Pecas(1, 3).Texto = QStringLiteral("1 Ponha as bolas na caixa");
  a.Pecas(2, 1).Texto = QStringLiteral("2");
  a.Pecas(2, 1).Figura = QStringLiteral("bola");
  a.Pecas(4, 1).Texto = QStringLiteral("2");
  return a;
}

// The pupil carries figure k into the box: a press on it, then a press on
// the box, where the carried figure follows the pointer.
void leva(CONTAR& f, int k, double x) {
  QTest::mousePress(f.C[k], Qt::LeftButton);
  const QRectF caixa = f.regras.tela().p2;
  const QPoint ponto(pixels(caixa.left() + x * caixa.width()), pixels(caixa.center().y()));
  QTest::mouseMove(f.I_Base, ponto);
  QTest::mouseClick(f.I_Base, Qt::LeftButton, Qt::NoModifier, ponto);
}

TEST_F(SameKindInARow, TheSecondCountingLessonTakesItsAnswer) {
  proximas_ << contagem().Monta_TextoAula() + QStringLiteral("<TA>CONTAR");
  CONTAR& f = start<CONTAR>(contagem(), QStringLiteral("CONTAR"));
  ASSERT_TRUE(f.loaded());
  leva(f, 0, 0.3);
  leva(f, 1, 0.7);
  QTest::mouseClick(f.Bt[1], Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 1) << respostas().toStdString();
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front().section(QLatin1Char(','), 1), QStringLiteral("A;;;0"));

  // The second lesson, as its start left it: its figures and answer buttons take input.
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(state().lessonStarts, 2);
  EXPECT_EQ(respostas(), QString());
  EXPECT_TRUE(f.Bt[1]->isEnabled());
  EXPECT_TRUE(f.Bt[2]->isEnabled());
  EXPECT_TRUE(f.C[0]->isEnabled());
  EXPECT_FALSE(state().Ocupado);
  leva(f, 0, 0.3);
  leva(f, 1, 0.7);
  QTest::mouseClick(f.Bt[1], Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 2);
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).back().section(QLatin1Char(','), 1), QStringLiteral("A;;;0"));
}

// A memory lesson of variant 3: the pupil clicks the place that shows the model.
lesson::Aula memoria() {
  lesson::Aula a = test::lessonOf(3, 2, 3, 1, QStringLiteral("T"));
  const QString textos[] = {QStringLiteral("sol"), QStringLiteral("lua"), QStringLiteral("mar")};
  for (int i = 1; i <= 3; ++i) {
    a.Pecas(i, 1).Texto = textos[i - 1];
    a.Pecas(i, 2).Texto = QString::number(i);
  }
  a.Opcoes.redim(4);
  return a;
}

// The place that shows the model's text; 0 when none.
int lugarDoModelo(Memo& f) {
  for (int k = 1; k <= 5; ++k)
    if (f.T[k]->isVisibleTo(&f) && f.T[k]->text() == f.T[0]->text()) return k;
  return 0;
}

TEST_F(SameKindInARow, TheSecondMemoryLessonTakesItsAnswer) {
  proximas_ << memoria().Monta_TextoAula() + QStringLiteral("<TA>MEMÓRIA");
  Memo& f = start<Memo>(memoria(), QStringLiteral("MEMÓRIA"));
  ASSERT_TRUE(f.loaded());
  const int lugar = lugarDoModelo(f);
  ASSERT_GT(lugar, 0);
  // The report names the item the pupil picked.
  const QString primeiro = f.T[0]->text();
  QTest::mouseClick(f.T[lugar], Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 1) << respostas().toStdString();
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front().section(QLatin1Char(','), 1),
            QStringLiteral("A;;%1;0").arg(primeiro));

  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(state().lessonStarts, 2);
  for (int k = 1; k <= state().N_Pecas; ++k) EXPECT_TRUE(f.T[k]->isEnabled()) << "place " << k;
  const int outro = lugarDoModelo(f);
  ASSERT_GT(outro, 0);
  const QString segundo = f.T[0]->text();
  QTest::mouseClick(f.T[outro], Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 2);
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).back().section(QLatin1Char(','), 1),
            QStringLiteral("A;;%1;0").arg(segundo));
}

}  // namespace
}  // namespace tavelo::player
