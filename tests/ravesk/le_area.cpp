// A small program for the tests of the tools that answer on the clipboard, as
// another program of the display: with no argument it prints the clipboard's
// text; "--formatos" prints the formats its owner offers, one a line, reading
// none; "--copia TEXT" copies a text of its own; "--limpa" clears the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QClipboard* area = QGuiApplication::clipboard();
  if (args.value(0) == QLatin1String("--copia")) {
    area->setText(args.value(1));
    return 0;
  }
  if (args.value(0) == QLatin1String("--formatos")) {
    const QMimeData* dados = area->mimeData();
    const QByteArray formatos = dados ? dados->formats().join(QLatin1Char('\n')).toUtf8() : QByteArray();
    std::fwrite(formatos.constData(), 1, size_t(formatos.size()), stdout);
    return 0;
  }
  if (args.value(0) == QLatin1String("--limpa")) {
    area->clear();
    return 0;
  }
  const QByteArray texto = area->text().toUtf8();
  std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
  return 0;
}
