// Every test program runs inside a QApplication on the offscreen platform, with
// Qt's test mode so that no test touches the user's own settings.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "common/ui/aplicacao.h"
#include "common/ui/instalacao.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAVELO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVELO_SANITIZED 1
#endif
#endif

namespace {

#ifdef TAVELO_SANITIZED
// A program the test starts (and every program it starts in turn) writes its
// sanitizer report into this folder instead of a standard error that a pipe or
// a sandbox file may swallow; a report found there fails the test.
std::unique_ptr<QTemporaryDir> childReports() {
  auto dir = std::make_unique<QTemporaryDir>();
  if (!dir->isValid()) return nullptr;
  const QByteArray prefix = "log_path=" + QFile::encodeName(dir->filePath(QStringLiteral("report")));
  for (const char* setting : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const QByteArray old = qgetenv(setting);
    qputenv(setting, old.isEmpty() ? prefix : old + ':' + prefix);
  }
  return dir;
}

int reportChildFindings(const QTemporaryDir& dir) {
  const QFileInfoList reports = QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& report : reports) {
    QFile f(report.filePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    std::fprintf(stderr, "Sanitizer report of a program the test started (%s):\n%s\n",
                 qPrintable(report.fileName()), f.readAll().constData());
  }
  return reports.isEmpty() ? 0 : 1;
}
#endif

// A window a test opened and left open outlives its test: it stands over the
// next test's windows and takes their keys and clicks. Every test ends with no
// window of its own shown; one left is named, closed and fails the test.
class WindowsLeftOpen : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    before_.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) before_.append(w);
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    // What the test asked to delete goes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->parentWidget() || !w->isVisible() || before_.contains(w)) continue;
      open << QStringLiteral("%1 \"%2\"")
                  .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
      w->close();
    }
    if (!open.isEmpty())
      ADD_FAILURE() << test.test_suite_name() << '.' << test.name()
                    << " left windows open: " << open.join(QStringLiteral(", ")).toStdString();
  }
  QList<QPointer<QWidget>> before_;
};

// What a test changes of the whole program stays for the next test of the same
// program: the pointer a test (or the code it drives) left over a point makes
// the next test's move to that point no move at all; the start-up's
// translators, font and style change every later window's texts and sizes.
// Every test starts with them as the program started.
class ProgramAsItStarted : public ::testing::EmptyTestEventListener {
 public:
  ProgramAsItStarted()
      : pointer_(QCursor::pos()),
        translators_(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)),
        font_(QApplication::font()),
        style_(QApplication::style()),
        styleName_(style_->name()) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    if (QCursor::pos() != pointer_) QCursor::setPos(pointer_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
      if (translators_.contains(t)) continue;
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    if (QApplication::font() != font_) QApplication::setFont(font_);
    // A style deleted since is null here, whatever took its address.
    if (QApplication::style() != style_.data()) {
      QApplication::setStyle(QStyleFactory::create(styleName_));
      style_ = QApplication::style();
    }
  }

 private:
  QPoint pointer_;
  QList<QTranslator*> translators_;
  QFont font_;
  QPointer<QStyle> style_;
  QString styleName_;
};

// A test that leaves the window registry unset sends every later test of its
// program to the user's shared folder, where the test programs running beside
// it find its hubs and players by caption: the folder is put back, and the
// test fails.
class RegistryOfItsOwn : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { folder_ = qgetenv("TAVELO_RUNTIME_DIR"); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (folder_.isEmpty() || !qEnvironmentVariableIsEmpty("TAVELO_RUNTIME_DIR")) return;
    qputenv("TAVELO_RUNTIME_DIR", folder_);
    ADD_FAILURE() << test.test_suite_name() << '.' << test.name()
                  << " left the window registry unset (TAVELO_RUNTIME_DIR): put back what it found";
  }
  QByteArray folder_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Where the suite's programs, the test programs and the sources are.
  if (qEnvironmentVariableIsEmpty("TAVELO_BIN_DIR")) qputenv("TAVELO_BIN_DIR", TAVELO_BIN_DIR_DEFAULT);
  if (qEnvironmentVariableIsEmpty("TAVELO_TEST_BIN_DIR"))
    qputenv("TAVELO_TEST_BIN_DIR", TAVELO_TEST_BIN_DIR_DEFAULT);
  if (qEnvironmentVariableIsEmpty("TAVELO_SOURCE_DIR"))
    qputenv("TAVELO_SOURCE_DIR", TAVELO_SOURCE_DIR_DEFAULT);
  // The programs the tests start find a tray (the manager outlives its scripts) unless a test says "0".
  if (qEnvironmentVariableIsEmpty("TAVELO_BANDEJA")) qputenv("TAVELO_BANDEJA", "1");
  QStandardPaths::setTestModeEnabled(true);
  // The window registry of this test program and the programs it starts: in
  // the user's shared folder, test programs running side by side (ctest -j,
  // other checkouts) would find each other's hubs by caption and talk to them.
  QTemporaryDir registry;
  if (qEnvironmentVariableIsEmpty("TAVELO_RUNTIME_DIR") && registry.isValid())
    qputenv("TAVELO_RUNTIME_DIR", QFile::encodeName(registry.path()));
#ifdef TAVELO_SANITIZED
  const std::unique_ptr<QTemporaryDir> reports = childReports();
#endif
  int result = 0;
  {
    tavelo::Aplicacao app(argc, argv);
    // Message boxes and window commands reach widgets as in the programs.
    tavelo::instalaFormularios();
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsLeftOpen);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramAsItStarted);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryOfItsOwn);
    result = RUN_ALL_TESTS();
  }
#ifdef TAVELO_SANITIZED
  if (reports && reportChildFindings(*reports) != 0) result = 1;
#endif
  return result;
}
