// Both editors of the authoring frame (the steering game's and the path's)
// when the hub goes in the middle of an edit: the player does not end, the
// editor keeps the author's edit, the player says that the hub is gone, and
// the author's save goes to the next hub that appears; then the player ends
// without reporting to a hub that never ran the lesson.
#include <QApplication>
#include <QTest>

#include "player/activities/path/percurso.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/activities/steering/v_game.h"

namespace tavelo::player::test {
namespace {

struct Editor {
  const char* tipo;
  std::function<lesson::Aula()> aula;
};

void PrintTo(const Editor& e, std::ostream* os) { *os << e.tipo; }

const Editor kEditores[] = {
    {"V_GAME",
     [] {
       return aulaDe(3, 1, 1, 1, QStringLiteral("TFS"), [](lesson::PieceTable& p) {
         p(1, 1).Figura = QStringLiteral("campo");
         p(1, 1).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
         p(2, 1).Figura = QStringLiteral("bola");
         p(2, 1).Texto = QStringLiteral("1");
         p(3, 1).Figura = QStringLiteral("sol");
       });
     }},
    {"PERCURSO",
     [] {
       return aulaDe(3, 2, 1, 1, QStringLiteral("FS"), [](lesson::PieceTable& p) {
         p(1, 1).Figura = QStringLiteral("campo");
         p(1, 2).Figura = QStringLiteral("fim");
         p(2, 1).Figura = QStringLiteral("carro01");
         p(2, 1).Contorno = QStringLiteral("10/50&30/50");
         p(2, 1).Texto = QStringLiteral("0.2");
       });
     }},
};

class EditorWhenTheHubGoes : public SpatialFixture, public ::testing::WithParamInterface<Editor> {
 protected:
  // The editor's form, its first piece's speed box and its end button.
  struct Tela {
    FormaAtividade* forma;
    QLineEdit* velocidade;
    QPushButton* fim;
  };
  Tela abre() {
    const QString tipo = QString::fromLatin1(GetParam().tipo);
    if (tipo == QLatin1String("V_GAME")) {
      V_Game& f = start<V_Game>(GetParam().aula(), tipo, QStringLiteral(" /MT:"));
      return {&f, f.Txt_Velocidade[1], f.quadro->Cmd_Fim};
    }
    Percurso& f = start<Percurso>(GetParam().aula(), tipo, QStringLiteral(" /MT:"));
    return {&f, f.Txt_Velocidade[1], f.quadro->Cmd_Fim};
  }
  int caixasDeComunicacao() { return boxesWith(QStringLiteral("Problemas na comunicação")); }
};

TEST_P(EditorWhenTheHubGoes, TheEditStaysAndItsSaveGoesToTheNextHub) {
  hub_.emplace(caption::ScriptManager);
  const Tela t = abre();
  ASSERT_TRUE(t.forma->loaded());
  // The author types a new speed for the first piece.
  QTest::keyClick(t.velocidade, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(t.velocidade, QStringLiteral("0.7"));
  ASSERT_EQ(t.velocidade->text(), QStringLiteral("0.7"));

  // The hub is gone: its window withdrawn, and its end delivered as the
  // player's watch of its hub delivers it.
  const qint32 foi = hub_->handle();
  hub_.reset();
  EXPECT_TRUE(core_.TrataWM_COPYDATA(foi, MSG_ENCERRA, QString()));
  QApplication::processEvents();
  EXPECT_FALSE(core_.ended()) << "the player ended with the author's edit";
  EXPECT_TRUE(t.forma->loaded());
  EXPECT_EQ(t.velocidade->text(), QStringLiteral("0.7"));
  EXPECT_EQ(caixasDeComunicacao(), 1) << "the player did not say that the hub is gone";

  // A save with no hub yet: the message again, and the editor stays.
  boxes_.setNextAnswer(vbYes);
  QTest::mouseClick(t.fim, Qt::LeftButton);
  EXPECT_EQ(caixasDeComunicacao(), 2);
  EXPECT_TRUE(t.forma->loaded());
  EXPECT_FALSE(core_.ended());

  // The next hub appears: the same save reaches it, and the player ends.
  hub_.emplace(caption::ScriptManager);
  boxes_.setNextAnswer(vbYes);
  QTest::mouseClick(t.fim, Qt::LeftButton);
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  QString texto = hub_->texts(MSG_GRAVA_AULA).front();
  ASSERT_TRUE(lida.Le_TextoAula(texto).accepted);
  EXPECT_EQ(lida.Pecas(2, 1).Texto, QStringLiteral("0.7"));
  EXPECT_EQ(hub_->count(MSG_ENCERRA), 0) << "the next hub heard the end of a lesson it never ran";
  EXPECT_TRUE(core_.ended());
  EXPECT_FALSE(t.forma->loaded());
  EXPECT_FALSE(core_.panelVisible());
}

// Given up: "Não" ends the player, and nothing goes to any hub.
TEST_P(EditorWhenTheHubGoes, GivenUpTheEditEndsThePlayer) {
  hub_.emplace(caption::ScriptManager);
  const Tela t = abre();
  QTest::keyClick(t.velocidade, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(t.velocidade, QStringLiteral("0.7"));
  const qint32 foi = hub_->handle();
  hub_.reset();
  core_.TrataWM_COPYDATA(foi, MSG_ENCERRA, QString());
  QApplication::processEvents();
  ASSERT_TRUE(t.forma->loaded());
  hub_.emplace(caption::ScriptManager);
  boxes_.setNextAnswer(vbNo);
  QTest::mouseClick(t.fim, Qt::LeftButton);
  EXPECT_TRUE(core_.ended());
  EXPECT_FALSE(t.forma->loaded());
  EXPECT_TRUE(hub_->messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorWhenTheHubGoes, ::testing::ValuesIn(kEditores),
                         [](const ::testing::TestParamInfo<Editor>& info) {
                           return std::string(info.param.tipo);
                         });

}  // namespace
}  // namespace tavelo::player::test
