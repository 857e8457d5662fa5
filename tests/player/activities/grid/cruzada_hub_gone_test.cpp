// The grid lesson's authoring panel when the hub goes in the middle of an
// edit: the player does not end, the grid keeps the typed word, the player
// says that the hub is gone, and the author's save goes to the next hub that
// appears; then the player ends without reporting to that hub.
#include <QApplication>
#include <QTest>

#include <optional>

#include "common/transport/mod_kestal.h"
#include "grade_fixture.h"

namespace tavelo::player::grade::test {
namespace {

class GradeQuandoOHubVai : public GradeNoNucleo {
 protected:
  int caixasDeComunicacao() const {
    int n = 0;
    for (const auto& b : caixas_.shown())
      n += b.prompt == QStringLiteral("Problemas na comunicação com os programas do TAVELO") ? 1 : 0;
    return n;
  }
};

TEST_F(GradeQuandoOHubVai, TheTypedWordStaysAndItsSaveGoesToTheNextHub) {
  LicaoGrade l;
  l.itens = {Item{QStringLiteral("CASA$1$2")}};
  Cruzada& f = inicia(l, QStringLiteral(" /MT:"));
  ASSERT_TRUE(f.loaded());
  // The author types SOL down from cell 31.
  const QPoint celula = pontoDaCelula(f, 31);
  ASSERT_FALSE(celula.isNull());
  QTest::mouseClick(f.PFundo, Qt::LeftButton, Qt::NoModifier, celula);
  QTest::mouseClick(f.Vertical, Qt::LeftButton);
  QTest::keyClicks(&f, QStringLiteral("SOL"));

  // The hub is gone: its window no longer there, and its end delivered as the
  // player's watch of its hub delivers it.
  hub_.setCaption(QStringLiteral("Nenhum hub"));
  EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString()));
  QApplication::processEvents();
  EXPECT_FALSE(core_.ended()) << "the player ended with the author's word";
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(caixasDeComunicacao(), 1) << "the player did not say that the hub is gone";

  // A save with no hub: the message again, and the grid stays for another try.
  caixas_.setNextAnswer(vbYes);
  QTest::mouseClick(f.BtFim, Qt::LeftButton);
  EXPECT_EQ(caixasDeComunicacao(), 2);
  ASSERT_TRUE(f.loaded());
  EXPECT_TRUE(f.BtFim->isEnabled());

  // The next hub appears and takes the same save; the player then ends.
  // The player keeps its window hooked for the save's answer; a process has
  // one hook, so the next hub of this test, in the same process, takes it
  // (the real programs are apart: the authoring test with the real player).
  ModKestal::Unhook();
  std::optional<tavelo::test::FakeHub> proximo;
  proximo.emplace(caption::ScriptManager);
  caixas_.setNextAnswer(vbYes);
  QTest::mouseClick(f.BtFim, Qt::LeftButton);
  ASSERT_EQ(proximo->count(MSG_GRAVA_AULA), 1);
  lesson::Aula a;
  QString texto = proximo->texts(MSG_GRAVA_AULA).front();
  ASSERT_TRUE(a.Le_TextoAula(texto).accepted);
  QStringList palavras;
  for (int i = 2; i <= a.Pecas.ubound(1); ++i) palavras << a.Pecas(i, 1).Texto;
  EXPECT_TRUE(palavras.contains(QStringLiteral("SOL$31$1"))) << palavras.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(proximo->count(MSG_ENCERRA), 0) << "the next hub heard the end of a lesson it never ran";
  EXPECT_TRUE(core_.ended());
  EXPECT_FALSE(f.loaded());
}

}  // namespace
}  // namespace tavelo::player::grade::test
