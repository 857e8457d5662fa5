// The installer's form with the suite's font and style: its captions, and the
// names it shows while copying, show whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "common/ui/aplicacao.h"
#include "setup/forms/f_install.h"
#include "support/caption_check.h"

namespace tavelo::setup {
namespace {

TEST(Legendas, TheInstallersFormShowsItsTextsWhole) {
  preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  SetupCore instalacao;
  FInstall f(instalacao);
  for (const QString& nome :
       {QStringLiteral("Tavelo2001"), QStringLiteral("Figuras"), QStringLiteral("Sons")}) {
    f.mostraCopiando(nome);
    const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&f);
    EXPECT_TRUE(cortados.isEmpty()) << tavelo::test::descreve(cortados).toStdString();
  }
  f.findChild<QLabel*>(QStringLiteral("LblInstala"))->setText(QStringLiteral("Arquivos Copiados"));
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(&f);
  EXPECT_TRUE(cortados.isEmpty()) << tavelo::test::descreve(cortados).toStdString();
}

}  // namespace
}  // namespace tavelo::setup
