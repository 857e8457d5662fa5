// A form's buttons made from a description: what is given is set, what is left
// out keeps the button's default, and the kit never shows a button itself.
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/ui/controles.h"
#include "common/util/twips.h"

namespace tavelo {
namespace {

// padrao is a plain button on the same form and serves as the reference for defaults. lugar is
// given in twips and must come out as the same twipsRect. plano shows up as autoRaise on the tool
// button.
TEST(BotaoForm, GivenFieldsAreSetAndTheRestKeepTheDefaults) {
  QWidget forma;
  QPushButton padrao(&forma);
  QPixmap verde(8, 8);
  verde.fill(Qt::green);
  auto* completo = formButton<QToolButton>(&forma, QStringLiteral("CmdImprime"),
                                           {.texto = QStringLiteral("Imprime"),
                                            .dica = QStringLiteral("Imprime a página"),
                                            .figura = QIcon(verde),
                                            .tamanhoFigura = QSize(20, 20),
                                            .lugar = QRectF(600, 60, 615, 495),
                                            .semFoco = true,
                                            .visivel = false,
                                            .plano = true});
  EXPECT_EQ(completo->objectName(), "CmdImprime");
  EXPECT_EQ(completo->text(), "Imprime");
  EXPECT_EQ(completo->toolTip(), QStringLiteral("Imprime a página"));
  EXPECT_FALSE(completo->icon().isNull());
  EXPECT_EQ(completo->iconSize(), QSize(20, 20));
  EXPECT_EQ(completo->geometry(), twipsRect(600, 60, 615, 495));
  EXPECT_EQ(completo->focusPolicy(), Qt::NoFocus);
  // visivel false leaves the button explicitly hidden, which isHidden reports even though the form
  // itself was never shown.
  EXPECT_TRUE(completo->isHidden());
  EXPECT_TRUE(completo->autoRaise());

  // An empty description may set only the object name. Icon size, geometry and focus policy must
  // match the untouched reference button.
  auto* minimo = formButton(&forma, QStringLiteral("CmdFecha"), {});
  EXPECT_EQ(minimo->objectName(), "CmdFecha");
  EXPECT_TRUE(minimo->text().isEmpty());
  EXPECT_TRUE(minimo->icon().isNull());
  EXPECT_EQ(minimo->iconSize(), padrao.iconSize());
  EXPECT_EQ(minimo->geometry(), padrao.geometry());
  EXPECT_EQ(minimo->focusPolicy(), padrao.focusPolicy());
  // The button is not explicitly hidden. It is still not visible, because the form is not shown.
  EXPECT_FALSE(minimo->isHidden());
}

// Qt leaves a child created after its parent is shown invisible until the parent is shown again.
// The kit must not call show itself.
TEST(BotaoForm, AButtonAddedToAFormOnScreenWaitsForTheFormToShowIt) {
  QWidget forma;
  forma.show();
  auto* b = formButton(&forma, QStringLiteral("CmdNovo"), {.texto = QStringLiteral("Novo")});
  EXPECT_FALSE(b->isVisible()) << "as any child made after its form is shown";
  // After the form hides and shows again, Qt shows its ordinary children. Only a button hidden by
  // its description stays hidden.
  auto* escondido = formButton(&forma, QStringLiteral("CmdOculto"), {.visivel = false});
  forma.hide();
  forma.show();
  EXPECT_TRUE(escondido->isHidden())
      << "hidden by the description, it stays hidden when the form shows again";
}

}  // namespace
}  // namespace tavelo
