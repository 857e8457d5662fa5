// The player's windows with the suite's font and style: the form of every
// kind with a lesson of short words, in each mode, and the control panel show
// every caption, title, header and value whole.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/ui/aplicacao.h"
#include "player/activities/form_fixture.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/forms/panel/ctr.h"
#include "support/caption_check.h"

namespace tavelo::player {
namespace {

// Each of these fifteen names is sent as a lesson's kind and then looked up among the core's
// forms.
const char* const kTipos[] = {"MEMÓRIA",    "QUEBRA CABEÇA", "COMPOR",  "COMPARAÇÃO", "DOMINO",
                              "DISCRIMINA", "CONDICIONA",    "ATENÇÃO", "CONTAR",     "BINGO",
                              "V_GAME",     "PERCURSO",      "BALANCA", "CRUZADA",    "ESCOLHA"};

class Legendas : public test::FormFixture {
 protected:
  // The suite's font and style are set on the running application before each test, so texts are
  // measured as the player draws them.
  void SetUp() override { preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
};

// Fails when textosCortados reports any cut text in w; the message gives the window's objectName
// and a description of each cut.
void confereJanela(const QWidget& w) {
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

TEST_F(Legendas, EveryKindsFormAndThePanelShowTheirTextsWhole) {
  const QStringList palavras{QStringLiteral("Gato"), QStringLiteral("Cachorro"), QStringLiteral("Pássaro"),
                             QStringLiteral("Peixe")};
  // Three modes times fifteen kinds makes 45 lessons in this one test.
  for (int modo : {1, 2, 6}) {
    for (const char* nome : kTipos) {
      const QString tipo = QString::fromUtf8(nome);
      // Each failure is labelled with its kind and mode, for example "BINGO mode 6".
      SCOPED_TRACE(std::string(nome) + " mode " + std::to_string(modo));
      lesson::Aula a = test::lessonOf(4, 2, 1, modo, QStringLiteral("FT"), QStringLiteral("2"));
      // Both pieces of row i get the same word, so rows 1 to 4 read Gato, Cachorro, Pássaro,
      // Peixe.
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 2; ++j) a.Pecas(i, j).Texto = palavras[i - 1];
      a.Opcoes(1).Texto = QStringLiteral("Encontre os pares");
      send(a, tipo);
      FormaAtividade* forma = core_.forms()->formForKind(tipo);
      // An assertion here ends the whole test at the first kind that has no form.
      ASSERT_NE(forma, nullptr);
      // A form that did not load is not checked.
      if (forma->loaded()) confereJanela(*forma);
      // The panel is checked after each lesson, and only when the core has one.
      if (core_.hasPanel()) confereJanela(core_.panel());
    }
  }
}

}  // namespace
}  // namespace tavelo::player
