// The yardstick of the start-up benchmark: an empty Qt Widgets program that
// shows one window and says so.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("vazio"));
  janela.show();
  QTimer::singleShot(0, [] {
    std::puts("shown");
    std::fflush(stdout);
    QApplication::quit();
  });
  return app.exec();
}
