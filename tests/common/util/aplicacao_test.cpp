// What every program sets up at its start: Qt's own buttons and dialogs speak
// Portuguese, the suite's font is set, and the shared dialogs show every
// caption whole with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include "common/db/bd.h"
#include "common/ui/aplicacao.h"
#include "common/ui/f_editor.h"
#include "common/ui/f_html.h"
#include "common/ui/login.h"
#include "support/caption_check.h"
#include "support/recording_msgbox.h"
#include "support/x_tools.h"

namespace tavelo {
namespace {

QApplication& app() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

TEST(Aplicacao, StandardButtonsSpeakPortuguese) {
  QDialogButtonBox antes(QDialogButtonBox::Cancel);
  ASSERT_EQ(antes.button(QDialogButtonBox::Cancel)->text(), "Cancel") << "Qt's own text before the start-up";
  // A question as the programs ask it, pictured before and after (artefacts/see41).
  const auto foto = [](const char* nome) {
    QMessageBox q(QMessageBox::Question, "Tavelo", "Deseja salvar?",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    q.grab().save(test::artefactsFolder(QStringLiteral("see41")) + QLatin1Char('/') + QLatin1String(nome));
  };
  foto("item05_before_pergunta.png");
  preparaAplicacao(app());
  foto("item05_after_pergunta.png");
  const struct {
    QDialogButtonBox::StandardButton botao;
    const char* texto;
  } casos[] = {{QDialogButtonBox::Yes, "&Sim"},
               {QDialogButtonBox::No, "&Não"},
               {QDialogButtonBox::Cancel, "Cancelar"},
               {QDialogButtonBox::Ok, "OK"}};
  for (const auto& c : casos) {
    QDialogButtonBox caixa(c.botao);
    EXPECT_EQ(caixa.button(c.botao)->text(), QString::fromUtf8(c.texto));
  }
  QMessageBox pergunta(QMessageBox::Question, "Tavelo", "Deseja salvar?", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(pergunta.button(QMessageBox::No)->text(), QString::fromUtf8("&Não"));
}

TEST(Aplicacao, TheSuitesFontIsTheOneInstalled) {
  preparaAplicacao(app());
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), fonteTavelo().family())
      << "the font the forms were sized for is missing: the build script installs it";
  EXPECT_EQ(QApplication::font().pointSize(), fonteTavelo().pointSize());
}

void confereJanela(const QWidget& w) {
  const QList<test::TextoCortado> cortados = test::textosCortados(&w);
  EXPECT_TRUE(cortados.isEmpty()) << w.objectName().toStdString() << ":\n"
                                  << test::descreve(cortados).toStdString();
}

TEST(Aplicacao, TheSharedDialogsShowTheirTextsWhole) {
  preparaAplicacao(app());
  test::RecordingMessageBoxes caixas;  // the login finds no database here and says so
  BD bd;
  Login login(bd, LoginContext{});
  confereJanela(login);
  lesson::f_Editor editor;
  confereJanela(editor);
  F_Html html;
  confereJanela(html);
}

}  // namespace
}  // namespace tavelo
