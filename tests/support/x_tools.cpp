#include "support/x_tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::test {

namespace {

QProcessEnvironment displayEnvironment(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("DISPLAY"), display);
  return env;
}

}  // namespace

Xdo::Xdo(const QString& display)
    : display_(display), xdotool_(QStandardPaths::findExecutable(QStringLiteral("xdotool"))) {}

QString Xdo::run(const QStringList& arguments, int timeoutMs) const {
  if (xdotool_.isEmpty()) return QString();
  QProcess p;
  p.setProcessEnvironment(displayEnvironment(display_));
  p.start(xdotool_, arguments);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(2000);
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList Xdo::windows(const QString& namePattern, bool onlyVisible) const {
  QStringList args{QStringLiteral("search")};
  if (onlyVisible) args << QStringLiteral("--onlyvisible");
  args << QStringLiteral("--name") << namePattern;
  return run(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Xdo::window(const QString& namePattern, bool onlyVisible) const {
  return windows(namePattern, onlyVisible).value(0);
}

QString Xdo::waitForWindow(const QString& namePattern, int timeoutMs, bool onlyVisible) const {
  QString found;
  waitFor(
      [&] {
        found = window(namePattern, onlyVisible);
        return !found.isEmpty();
      },
      timeoutMs);
  return found;
}

QRect Xdo::geometry(const QString& window) const {
  QRect r;
  for (const QString& line : run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                                 .split(QLatin1Char('\n'))) {
    const QString key = line.section(QLatin1Char('='), 0, 0);
    const int value = line.section(QLatin1Char('='), 1).toInt();
    if (key == QLatin1String("X")) r.moveLeft(value);
    if (key == QLatin1String("Y")) r.moveTop(value);
    if (key == QLatin1String("WIDTH")) r.setWidth(value);
    if (key == QLatin1String("HEIGHT")) r.setHeight(value);
  }
  return r;
}

void Xdo::focus(const QString& window) const {
  run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

void Xdo::click(const QString& window, int x, int y, int button) const {
  // No "--sync": it waits for a pointer motion that never comes when the pointer
  // is already there (a second click on the same spot). The server takes the
  // move and the click in the order they are sent.
  run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
       QStringLiteral("click"), QString::number(button)});
}

void Xdo::key(const QString& window, const QStringList& keys) const {
  focus(window);
  // Without --window: xdotool then types through XTEST as a keyboard does, where
  // a sent event would be one that programs may ignore.
  run(QStringList{QStringLiteral("key")} + keys);
}

void Xdo::type(const QString& window, const QString& text) const {
  focus(window);
  run({QStringLiteral("type"), text});
}

QPoint Xdo::pointer() const {
  QPoint p;
  for (const QString& line : run({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("X="))) p.setX(line.mid(2).toInt());
    if (line.startsWith(QLatin1String("Y="))) p.setY(line.mid(2).toInt());
  }
  return p;
}

XWindowWatch::XWindowWatch(const QString& display) {
  const QString xev = QStandardPaths::findExecutable(QStringLiteral("xev"));
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
  if (xev.isEmpty() || xprop.isEmpty()) return;
  xev_.setProcessEnvironment(displayEnvironment(display));
  xev_.start(xev, {QStringLiteral("-root"), QStringLiteral("-event"), QStringLiteral("substructure"),
                   QStringLiteral("-event"), QStringLiteral("property")});
  if (!xev_.waitForStarted()) return;
  // A property set on the root window is reported once xev listens.
  ready_ = waitFor(
      [&] {
        QProcess::execute(xprop,
                          {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-f"),
                           QStringLiteral("TAVELO_WATCH"), QStringLiteral("8s"), QStringLiteral("-set"),
                           QStringLiteral("TAVELO_WATCH"), QStringLiteral("1")});
        read();
        return sawProperty_;
      },
      10000);
}

XWindowWatch::~XWindowWatch() {
  if (xev_.state() == QProcess::NotRunning) return;
  xev_.kill();
  xev_.waitForFinished(2000);
}

void XWindowWatch::read() {
  xev_.waitForReadyRead(50);
  pending_ += xev_.readAllStandardOutput();
  qsizetype end;
  while ((end = pending_.indexOf('\n')) >= 0) {
    const QString line = QString::fromLatin1(pending_.left(end));
    pending_.remove(0, end + 1);
    // An event's name starts its first line; the window it is about is on the next.
    if (!line.startsWith(QLatin1Char(' '))) {
      event_ = line.section(QLatin1Char(' '), 0, 0);
      if (event_ == QLatin1String("PropertyNotify")) sawProperty_ = true;
      continue;
    }
    const qsizetype at = line.lastIndexOf(QLatin1String("window 0x"));
    if (at < 0) continue;
    const QString id = line.mid(at + 7).section(QLatin1Char(','), 0, 0).trimmed();
    if (event_ == QLatin1String("MapNotify")) {
      shown_.insert(id);
      ++maps_[id];
    }
    if (event_ == QLatin1String("DestroyNotify") && shown_.contains(id)) gone_ << id;
  }
}

QStringList XWindowWatch::shownThenDestroyed() {
  read();
  return gone_;
}

int XWindowWatch::timesShown(const QString& id) {
  read();
  // xdotool prints ids in decimal, xev in hexadecimal.
  bool decimal = false;
  const qulonglong n = id.toULongLong(&decimal);
  return maps_.value(decimal ? QStringLiteral("0x%1").arg(n, 0, 16) : id);
}

QString artefactsFolder(const QString& kind) {
  const QString folder = qEnvironmentVariable("TAVELO_TEST_BIN_DIR") + QStringLiteral("/artefacts/") + kind;
  QDir().mkpath(folder);
  return folder;
}

QImage grabDisplay(const QString& display, const QString& window) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tela.png"));
  QProcess p;
  p.setProcessEnvironment(displayEnvironment(display));
  QStringList args{file};
  if (!window.isEmpty()) args << window;
  p.start(programPath(QStringLiteral("tavelo_screenshot")), args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QImage();
  return QImage(file);
}

QString saveScreenshot(const QString& display, const QString& name, const QString& window) {
  const QImage picture = grabDisplay(display, window);
  if (picture.isNull()) return QString();
  const QString file = artefactsFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  return picture.save(file, "PNG") ? file : QString();
}

}  // namespace tavelo::test
