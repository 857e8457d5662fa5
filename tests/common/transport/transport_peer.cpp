// A program for the transport's tests: hooks a hidden window under the caption
// given on its command line and appends to a log what its dispatcher receives:
//   ready TAB handle                          once hooked
//   msg TAB code TAB wParam TAB length TAB md5 of the ANSI bytes TAB text (percent-encoded, first 200
//   characters)
// A message's text may tell it what to do from inside the dispatcher:
//   reply|mode|code|caption|text   send text with code to the window found by caption; logs "sent TAB 0/1"
//   burst|mode|caption|count|size|go  right after returning, wait for the file go to exist, then send count
//                                  texts of size characters; logs "burst TAB ok"
//   caption|new                    change the window's caption
//   flags                          logs "ontop TAB 0/1" (the stay-on-top flag)
//   ignore                         do not take the message
//   die                            end the process at once
// Usage: transport_peer <caption> <log file>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

#include "common/transport/mod_kestal.h"
#include "common/ui/instalacao.h"
#include "common/util/ansi.h"
#include "common/util/window_registry.h"

using namespace tavelo;

namespace {

QString logPath;

void logLine(const QStringList& fields) {
  QFile log(logPath);
  if (log.open(QIODevice::Append)) log.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
}

qint32 target(const QString& mode, const QString& caption) { return findWindow(caption, mode.toInt()); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavelo::instalaFormularios();
  if (argc < 3) return 2;
  logPath = QString::fromLocal8Bit(argv[2]);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(argv[1]));
  const qint32 own = ModKestal::handleOf(&window);

  ModKestal::Hook(own, [&](qint32 wParam, quint32 code, const QString& text) {
    const QByteArray bytes = toAnsi(text);
    logLine({QStringLiteral("msg"), QString::number(code), QString::number(wParam),
             QString::number(text.size()),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()),
             QString::fromLatin1(QUrl::toPercentEncoding(text.left(200)))});
    const QStringList parts = text.split(QLatin1Char('|'));
    const QString verb = parts.value(0);
    if (verb == QLatin1String("reply") && parts.size() >= 5) {
      const bool sent = ModKestal::SendCopyData(target(parts[1], parts[3]), own, parts[2].toUInt(), parts[4]);
      logLine({QStringLiteral("sent"), QString::number(sent)});
    } else if (verb == QLatin1String("burst") && parts.size() >= 6) {
      const qint32 to = target(parts[1], parts[2]);
      const int count = parts[3].toInt();
      const int size = parts[4].toInt();
      const QString go = parts[5];
      QTimer::singleShot(0, [=] {
        // Both peers start at the file's appearance, so that their sends cross.
        while (!QFile::exists(go)) QThread::usleep(200);
        int ok = 0;
        for (int i = 0; i < count; ++i)
          ok += ModKestal::SendCopyData(to, own, MSG_HISTORICO, QString(size, QChar(u'a' + i % 26)));
        logLine({QStringLiteral("burst"), QString::number(ok)});
      });
    } else if (verb == QLatin1String("caption") && parts.size() >= 2) {
      window.setWindowTitle(parts[1]);
    } else if (verb == QLatin1String("flags")) {
      logLine({QStringLiteral("ontop"),
               QString::number(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))});
    } else if (verb == QLatin1String("ignore")) {
      return false;
    } else if (verb == QLatin1String("die")) {
      ::_exit(3);
    }
    return true;
  });
  logLine({QStringLiteral("ready"), QString::number(ModKestal::hookedWindow())});
  return app.exec();
}
