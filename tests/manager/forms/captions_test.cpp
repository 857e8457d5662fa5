// The script manager's windows with the suite's font and style: the main form
// with a script's lessons listed, the splash and the extra material's form
// show every caption whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/aplicacao.h"
#include "manager/forms/f_ass_peca.h"
#include "manager/forms/frm_kestal.h"
#include "manager/forms/frm_splash.h"
#include "manager/forms/program.h"
#include "support/caption_check.h"
#include "support/input.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

void confereJanela(const QWidget* w) {
  ASSERT_NE(w, nullptr);
  const QList<tavelo::test::TextoCortado> cortados = tavelo::test::textosCortados(w);
  EXPECT_TRUE(cortados.isEmpty()) << w->objectName().toStdString() << ":\n"
                                  << tavelo::test::descreve(cortados).toStdString();
}

TEST(Legendas, TheManagersWindowsShowTheirTextsWhole) {
  preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  ManagerOnFixture m;
  Program program;
  FrmSplash& splash = program.splash();
  FrmKestal& form = program.form();
  ASSERT_TRUE(form.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QStringLiteral(" /FORM:")));
  form.core().runner().setWindowWait(0);
  confereJanela(&splash);
  confereJanela(&form);
  tavelo::test::typeOver(tavelo::test::named<QLineEdit>(form, "TxtRot"), QStringLiteral("40"));
  tavelo::test::clickThrough(tavelo::test::named(form, "CmdMontar"));
  confereJanela(&form);
  tavelo::test::clickThrough(tavelo::test::named(form, "CmdArquivos"));
  confereJanela(form.f_AssPeca());
  form.FecharKestal();
}

}  // namespace
}  // namespace tavelo::manager::test
