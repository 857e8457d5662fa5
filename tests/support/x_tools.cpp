#include "support/x_tools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::test {

namespace {

// Between two pictures of a wait: often enough to see a change soon, seldom
// enough to leave the X server to the programs.
constexpr int kPicturePollMs = 25;

QProcessEnvironment displayEnvironment(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("DISPLAY"), display);
  return env;
}

// Whether the server keeps its pixels as 32-bit RGB words in this machine's
// byte order, which an image takes as they are; with its rows' padding.
bool plainRgb(xcb_connection_t* c, const xcb_screen_t* screen, int* scanlinePad) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  int bitsPerPixel = 0;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == screen->root_depth) {
      bitsPerPixel = f.data->bits_per_pixel;
      *scanlinePad = f.data->scanline_pad;
    }
  }
  const xcb_visualtype_t* visual = nullptr;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !visual; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual) visual = v.data;
  return bitsPerPixel == 32 && *scanlinePad >= 8 && visual && visual->red_mask == 0xff0000 &&
         visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
}

// The window's place on the screen; empty when there is no such window.
QRect windowArea(xcb_connection_t* c, const xcb_screen_t* screen, const QString& window) {
  bool ok = false;
  const xcb_window_t id = window.toUInt(&ok, 0);
  if (!ok) return QRect();
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  xcb_translate_coordinates_reply_t* t =
      g ? xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, screen->root, 0, 0), nullptr)
        : nullptr;
  const QRect area = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
  std::free(g);
  std::free(t);
  return area;
}

// The picture read from the server by this process: a null image when there
// is nothing to take, no value when the screenshot program must take it.
std::optional<QImage> grabHere(const QString& display, const QString& window) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
  const auto done = qScopeGuard([c] { xcb_disconnect(c); });
  if (xcb_connection_has_error(c)) return std::nullopt;
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && roots.rem; ++i) xcb_screen_next(&roots);
  if (!roots.rem) return std::nullopt;
  const xcb_screen_t* screen = roots.data;
  int scanlinePad = 32;
  if (!plainRgb(c, screen, &scanlinePad)) return std::nullopt;

  const QRect screenArea(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  const QRect area = window.isEmpty() ? screenArea : windowArea(c, screen, window);
  // The root window holds what the screen shows, windows above included; the
  // server has no pixels off the screen.
  const QRect part = area & screenArea;
  if (part.isEmpty()) return QImage();
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(part.x()),
                                        qint16(part.y()), quint16(part.width()), quint16(part.height()), ~0u),
                          nullptr);
  if (!reply) return QImage();
  const auto freed = qScopeGuard([reply] { std::free(reply); });
  const int stride = (part.width() * 32 + scanlinePad - 1) / scanlinePad * scanlinePad / 8;
  if (xcb_get_image_data_length(reply) < stride * part.height()) return QImage();
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  const uint8_t* data = xcb_get_image_data(reply);
  const QPoint at = part.topLeft() - area.topLeft();
  for (int y = 0; y < part.height(); ++y) {
    const auto* from = reinterpret_cast<const quint32*>(data + qsizetype(y) * stride);
    auto* to = reinterpret_cast<quint32*>(image.scanLine(at.y() + y)) + at.x();
    // The byte above the colour is undefined; the image wants it opaque.
    for (int x = 0; x < part.width(); ++x) to[x] = from[x] | 0xff000000u;
  }
  return image;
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

namespace {

// A connection to the display's server for one question, closed with the object.
class XConnection {
 public:
  explicit XConnection(const QString& display)
      : c_(xcb_connect(display.toLocal8Bit().constData(), &screenNumber_)) {}
  ~XConnection() { xcb_disconnect(c_); }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  bool ok() const { return !xcb_connection_has_error(c_); }
  xcb_connection_t* get() const { return c_; }
  xcb_window_t root() const {
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screenNumber_ && roots.rem; ++i) xcb_screen_next(&roots);
    return roots.rem ? roots.data->root : XCB_NONE;
  }

 private:
  int screenNumber_ = 0;
  xcb_connection_t* c_;
};

// The window that holds the focus: none, the pointer's, or a window id.
xcb_window_t inputFocus(const XConnection& x) {
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr);
  const xcb_window_t focus = r ? r->focus : XCB_NONE;
  std::free(r);
  return focus;
}

// Whether the window is `top` or lies inside it.
bool insideOf(const XConnection& x, xcb_window_t window, xcb_window_t top) {
  const xcb_window_t root = x.root();
  for (int depth = 0; window != XCB_NONE && window != root && depth < 64; ++depth) {
    if (window == top) return true;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr);
    window = t ? t->parent : XCB_NONE;
    std::free(t);
  }
  return false;
}

}  // namespace

bool Xdo::focus(const QString& window) const {
  bool ok = false;
  const xcb_window_t id = window.toUInt(&ok, 0);
  XConnection x(display_);
  if (!ok || !x.ok()) return false;
  // A window that is gone or hidden never takes it.
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), id), nullptr);
  const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  if (!shown) return false;
  // A program may still move the focus to a window of its own that it activates once mapped:
  // the focus is given again until the server reports it on this one.
  return waitFor(
      [&] {
        if (insideOf(x, inputFocus(x), id)) return true;
        xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        return insideOf(x, inputFocus(x), id);
      },
      10000);
}

QString Xdo::focused() const {
  XConnection x(display_);
  if (!x.ok()) return QString();
  const xcb_window_t focus = inputFocus(x);
  return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT ? QString() : QString::number(focus);
}

bool Xdo::keyboardGrabbed() const {
  XConnection x(display_);
  if (!x.ok()) return false;
  // Asked by grabbing for a window of our own that is never mapped: the server answers
  // "already grabbed" before it would answer "not viewable", so no grab is ever taken here.
  const xcb_window_t probe = xcb_generate_id(x.get());
  xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, probe, x.root(), 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(
      x.get(),
      xcb_grab_keyboard(x.get(), 0, probe, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
      nullptr);
  const bool grabbed = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
  if (r && r->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(x.get(), XCB_CURRENT_TIME);
  std::free(r);
  xcb_destroy_window(x.get(), probe);
  xcb_flush(x.get());
  return grabbed;
}

bool Xdo::menuKey(const QStringList& keys, int timeoutMs) const {
  if (!waitFor([&] { return keyboardGrabbed(); }, timeoutMs)) return false;
  run(QStringList{QStringLiteral("key")} + keys);
  return true;
}

void Xdo::click(const QString& window, int x, int y, int button) const {
  // No "--sync": it waits for a pointer motion that never comes when the pointer
  // is already there (a second click on the same spot). The server takes the
  // move and the click in the order they are sent.
  run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
       QString::number(y), QStringLiteral("click"), QString::number(button)});
}

bool Xdo::key(const QString& window, const QStringList& keys) const {
  if (!focus(window)) return false;
  // Without --window: xdotool then types through XTEST as a keyboard does, where
  // a sent event would be one that programs may ignore.
  run(QStringList{QStringLiteral("key")} + keys);
  return true;
}

bool Xdo::type(const QString& window, const QString& text) const {
  if (!focus(window)) return false;
  run({QStringLiteral("type"), text});
  return true;
}

QPoint Xdo::pointer() const {
  QPoint p;
  for (const QString& line :
       run({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("X="))) p.setX(line.mid(2).toInt());
    if (line.startsWith(QLatin1String("Y="))) p.setY(line.mid(2).toInt());
  }
  return p;
}

XWindowWatch::XWindowWatch(const QString& display) : display_(display) {
  const QString xev = QStandardPaths::findExecutable(QStringLiteral("xev"));
  if (xev.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) return;
  xev_.setProcessEnvironment(displayEnvironment(display));
  xev_.start(xev, {QStringLiteral("-root"), QStringLiteral("-event"), QStringLiteral("substructure"),
                   QStringLiteral("-event"), QStringLiteral("property")});
  if (!xev_.waitForStarted()) return;
  // A mark set before xev listens is never reported: another is set until one is.
  ready_ = waitFor([&] { return catchUp(500); }, 10000);
}

bool XWindowWatch::catchUp(int timeoutMs) {
  const QString mark = QStringLiteral("TAVELO_WATCH_%1").arg(++marks_);
  QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("xprop")),
                    {QStringLiteral("-display"), display_, QStringLiteral("-root"), QStringLiteral("-f"),
                     mark, QStringLiteral("8s"), QStringLiteral("-set"), mark, QStringLiteral("1")});
  return waitFor(
      [&] {
        read();
        return marksSeen_.contains(mark);
      },
      timeoutMs);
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
      continue;
    }
    // xev names the property, not its value: each mark has a name of its own.
    if (event_ == QLatin1String("PropertyNotify")) {
      const qsizetype from = line.indexOf(QLatin1String("(TAVELO_WATCH_"));
      if (from >= 0) marksSeen_.insert(line.mid(from + 1).section(QLatin1Char(')'), 0, 0));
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
  // A killed program's windows go at once in the server, but xev may print them
  // much later on a busy machine.
  if (ready_) catchUp(20000);
  read();
  return gone_;
}

int XWindowWatch::timesShown(const QString& id) {
  // A count taken as the base of a later wait must not lag behind the server.
  if (ready_) catchUp(20000);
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
  // Asked of the server here, a picture takes milliseconds, so that waits can
  // look often; a program of its own takes the rare screen this cannot read.
  if (const std::optional<QImage> here = grabHere(display, window)) return *here;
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

QImage waitForPictureChange(const QString& display, const QString& window, const QImage& before,
                            int timeoutMs) {
  QImage now;
  QElapsedTimer poll;
  waitFor(
      [&] {
        if (poll.isValid() && poll.elapsed() < kPicturePollMs) return false;
        poll.start();
        now = grabDisplay(display, window);
        return !now.isNull() && now != before;
      },
      timeoutMs);
  return !now.isNull() && now != before ? now : QImage();
}

QImage waitForStillPicture(const QString& display, const QString& window, int quietMs, int timeoutMs,
                           const std::function<bool(const QImage&)>& accept) {
  QImage last;
  QElapsedTimer poll, still;
  const bool settled = waitFor(
      [&] {
        if (poll.isValid() && poll.elapsed() < kPicturePollMs) return false;
        poll.start();
        const QImage now = grabDisplay(display, window);
        if (now.isNull() || now != last) {
          last = now;
          still.start();
          return false;
        }
        return still.elapsed() >= quietMs && (!accept || accept(now));
      },
      timeoutMs);
  return settled ? last : QImage();
}

QImage waitForChangeToSettle(const QString& display, const QString& window, const QImage& before, int quietMs,
                             int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  if (waitForPictureChange(display, window, before, timeoutMs).isNull()) return QImage();
  return waitForStillPicture(display, window, quietMs, int(std::max<qint64>(0, deadline.remainingTime())));
}

QImage actAndSettle(const QString& display, const QString& window, const std::function<void()>& action,
                    int quietMs, int timeoutMs) {
  const QImage before = grabDisplay(display, window);
  action();
  return waitForChangeToSettle(display, window, before, quietMs, timeoutMs);
}

QImage waitForPaintedWindow(const QString& display, const QString& window, int quietMs, int timeoutMs) {
  return waitForStillPicture(display, window, quietMs, timeoutMs, [](const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != qRgb(0, 0, 0)) return true;
    return false;
  });
}

double colourShare(const QImage& picture, const QColor& colour, int tolerance) {
  if (picture.isNull()) return 0;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  qint64 near = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const int distance = std::abs(qRed(line[x]) - colour.red()) +
                           std::abs(qGreen(line[x]) - colour.green()) +
                           std::abs(qBlue(line[x]) - colour.blue());
      near += distance < tolerance ? 1 : 0;
    }
  }
  return double(near) / (double(rgb.width()) * rgb.height());
}

int colourCount(const QImage& picture, int step) {
  QSet<QRgb> seen;
  for (int y = 0; y < picture.height(); y += step)
    for (int x = 0; x < picture.width(); x += step) seen.insert(picture.pixel(x, y));
  return int(seen.size());
}

QString saveScreenshot(const QString& display, const QString& name, const QString& window) {
  const QImage picture = grabDisplay(display, window);
  if (picture.isNull()) return QString();
  const QString file = artefactsFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  return picture.save(file, "PNG") ? file : QString();
}

}  // namespace tavelo::test
