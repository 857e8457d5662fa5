#pragma once
// Keys, clicks and pictures on an X display for the end-to-end tests: xdotool
// runs as a person would give keys and clicks (windows are X window ids as
// xdotool prints them), and screenshots are taken on the display by the
// tavelo_screenshot helper and kept under the build tree's artefacts folder.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavelo::test {

class Xdo {
 public:
  // The display (":n") every call works on.
  explicit Xdo(const QString& display);

  // Runs xdotool with the arguments; its standard output, trimmed.
  QString run(const QStringList& arguments, int timeoutMs = 10000) const;

  // The windows whose name matches the regular expression (visible ones only
  // unless told otherwise), in xdotool's order.
  QStringList windows(const QString& namePattern, bool onlyVisible = true) const;
  // The first of them; empty when none.
  QString window(const QString& namePattern, bool onlyVisible = true) const;
  // Lets events run until such a window exists; its id, or empty once the time is up.
  QString waitForWindow(const QString& namePattern, int timeoutMs = 20000, bool onlyVisible = true) const;
  // The window's place and size on the screen; an empty rectangle when it is gone.
  QRect geometry(const QString& window) const;

  // Gives the window the keyboard focus (there is no window manager to activate it) and waits
  // until the server says it holds it; false when it does not in time, or at once for a window
  // that is gone or hidden.
  bool focus(const QString& window) const;
  // The window that holds the X input focus, as xdotool prints ids; empty when the focus is on
  // no window or follows the pointer.
  QString focused() const;
  // Whether a program holds the keyboard grabbed, as an open menu does: keys go to it then,
  // whatever window has the focus.
  bool keyboardGrabbed() const;
  // Presses the keys into the menu just opened, once it holds the keyboard: a menu is mapped a
  // moment before it grabs it, and keys pressed in between go to the window under the focus.
  // False, with no key pressed, when nothing grabbed the keyboard in time.
  bool menuKey(const QStringList& keys, int timeoutMs = 10000) const;
  // Moves the pointer to (x, y) inside the window and clicks the button (1 left, 2 middle, 3 right).
  void click(const QString& window, int x, int y, int button = 1) const;
  // Focuses the window and presses the keys ("F3", "ctrl+s", "Return" ...), one after the other;
  // nothing is pressed when the window did not take the focus (false then).
  bool key(const QString& window, const QStringList& keys) const;
  // Focuses the window and types the text; false, with nothing typed, as for key().
  bool type(const QString& window, const QString& text) const;
  // Where the pointer is on the screen.
  QPoint pointer() const;

 private:
  QString display_;
  QString xdotool_;
};

// The top-level windows of a display as its server reports them (xev on the
// root window), from the moment the watch is ready: which were shown and then
// destroyed. A window shown under one id and made again under another flashes,
// and whoever found the first id loses it.
class XWindowWatch {
 public:
  // Starts watching and waits until the watch is seen to work.
  explicit XWindowWatch(const QString& display);
  ~XWindowWatch();
  bool ready() const { return ready_; }
  // The ids ("0x...") of the windows mapped and then destroyed so far, in order:
  // everything the server did before the call, however far the watch lags behind.
  QStringList shownThenDestroyed();
  // How many times the window ("0x...") has been mapped so far, as the server knows it.
  int timesShown(const QString& id);

 private:
  void read();
  // Marks the server's present moment (a root property of a new name set) and
  // reads until that mark comes: the events before it are all read then.
  bool catchUp(int timeoutMs);
  QString display_;
  int marks_ = 0;
  QSet<QString> marksSeen_;
  QProcess xev_;
  QByteArray pending_;
  QString event_;
  QSet<QString> shown_;
  QHash<QString, int> maps_;
  QStringList gone_;
  bool ready_ = false;
};

// The folder of one kind of test artefacts in the build tree
// (TAVELO_TEST_BIN_DIR/artefacts/<kind>), made when missing.
QString artefactsFolder(const QString& kind = QStringLiteral("e2e"));

// A picture of the whole screen, or of one window, as the display shows it
// (whatever lies above the window included, what lies off the screen black); a
// null image when it could not be taken.
QImage grabDisplay(const QString& display, const QString& window = QString());

// Waits for what a click, a key or a message did on the screen, by pictures of
// the window (the whole screen when window is empty) taken every few
// milliseconds. Each gives the picture it waited for, or a null image once the
// time is up.
//
// The first picture that is not `before`.
QImage waitForPictureChange(const QString& display, const QString& window, const QImage& before,
                            int timeoutMs = 20000);
// The picture once it has stayed the same for quietMs (a repaint, a flight or a
// presentation is over) and, when given, `accept` holds for it.
QImage waitForStillPicture(const QString& display, const QString& window, int quietMs = 300,
                           int timeoutMs = 20000, const std::function<bool(const QImage&)>& accept = {});
// Both: the picture changes from `before`, then stays the same for quietMs.
QImage waitForChangeToSettle(const QString& display, const QString& window, const QImage& before,
                             int quietMs = 300, int timeoutMs = 20000);
// Runs an action (a click, keys) and waits for what it did: the picture taken
// before it, then waitForChangeToSettle.
QImage actAndSettle(const QString& display, const QString& window, const std::function<void()>& action,
                    int quietMs = 300, int timeoutMs = 20000);
// A window just shown, once painted: until its program paints it, a window
// shows what lay beneath, on a bare display the black of the screen. The
// picture once it shows something else and has stayed the same for quietMs.
QImage waitForPaintedWindow(const QString& display, const QString& window, int quietMs = 300,
                            int timeoutMs = 20000);

// The share of the picture's pixels within `tolerance` (the sum of the three
// channels' differences) of a colour; 0 for a null picture.
double colourShare(const QImage& picture, const QColor& colour, int tolerance = 60);
// How many colours the picture shows, counted on every step-th pixel of every step-th row.
int colourCount(const QImage& picture, int step = 4);

// The same picture saved as <name>.png in artefactsFolder("e2e"); the file's
// path, or empty when nothing was saved.
QString saveScreenshot(const QString& display, const QString& name, const QString& window = QString());

}  // namespace tavelo::test
