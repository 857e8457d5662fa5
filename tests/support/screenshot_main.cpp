// tavelo_screenshot <file.png> [window id]: saves a picture of the X display's
// screen (or of one window, an id as xdotool prints it) as PNG. Exits 0 when
// the file was written. Runs on the display named by DISPLAY.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || !app.primaryScreen()) {
    std::fprintf(stderr, "tavelo_screenshot: <file.png> [window id], on an X display\n");
    return 2;
  }
  bool ok = true;
  const WId window = argc > 2 ? WId(QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0)) : 0;
  if (!ok) return 2;
  const QPixmap picture = app.primaryScreen()->grabWindow(window);
  return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
