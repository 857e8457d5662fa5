// kestal: the script manager, a tray program that runs lesson scripts.
#include <QApplication>

#include "common/util/aplicacao.h"
#include "common/util/cmdline.h"
#include "manager/frm_kestal.h"
#include "manager/frm_splash.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Kestal"));
  // A tray program: closing a window does not end it; the menu and 2062 do.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::kestal::FrmSplash splash;
  tavelo::kestal::FrmKestal form(&splash);
  if (!form.Form_Load(tavelo::commandLineText(QApplication::arguments()))) return 1;
  return app.exec();
}
