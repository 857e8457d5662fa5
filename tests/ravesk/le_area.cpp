// A small program for the tests of the tools that answer on the clipboard:
// prints the clipboard's text as another program of the display would read it.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QByteArray texto = QGuiApplication::clipboard()->text().toUtf8();
  std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
  return 0;
}
