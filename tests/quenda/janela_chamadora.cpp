// A window that stands for the file picker's caller in its tests: titled
// "Chamador", at the geometry its arguments give (x y width height).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList a = app.arguments().mid(1);
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Chamador"));
  janela.setGeometry(a.value(0).toInt(), a.value(1).toInt(), a.value(2, "400").toInt(),
                     a.value(3, "300").toInt());
  janela.show();
  janela.activateWindow();
  return app.exec();
}
