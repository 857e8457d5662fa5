// The real manager and the real player on a virtual X display: the demo
// script runs from its first lesson to the pupil's log row, the pupil's
// clicks and keys given by xdotool, and the manager closes the player.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <functional>

#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/attention_picture.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using manager::test::waitFor;
using test::VirtualDisplay;

TEST(ManagerAndPlayer, DemoScriptFromFirstLessonToLogRow) {
  if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  const QString xdotool = QStandardPaths::findExecutable("xdotool");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bin = manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin");
  QString cfg, erro;
  ASSERT_TRUE(test::instalaDemo({dir.filePath("dados"), bin}, &cfg, &erro)) << erro.toStdString();
  // The pupil asks for the next lesson as soon as a reward is set: no flight.
  ASSERT_TRUE(test::rewardsWithoutFlight(dir.filePath("dados") + "/ruvo.cfg"));

  VirtualDisplay x(xvfb);
  ASSERT_FALSE(x.display().isEmpty()) << "the virtual display did not start";

  const QString runDir = dir.filePath("janelas");
  qputenv("TAVELO_RUNTIME_DIR", runDir.toUtf8());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", x.display());
  env.insert("TAVELO_RUNTIME_DIR", runDir);
  env.insert("TAVELO_SYSDIR", dir.filePath("sistema"));
  env.insert("TAVELO_DATA_DIR", dir.filePath("dados"));
  env.insert("TAVELO_MSGBOX_LOG", dir.filePath("caixas.txt"));

  auto xdo = [&](const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(xdotool, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  };
  // The attention lesson's window while a lesson shows (the player hides it
  // when it leaves a lesson).
  auto lessonWindow = [&] {
    return xdo({"search", "--onlyvisible", "--name", "^Atenção$"}).section('\n', 0, 0);
  };
  const QString cadastros = dir.filePath("dados") + "/CADASTROS.MDB";
  auto rows = [&] {
    return manager::test::queryRows(
        cadastros,
        "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas WHERE LG_Aluno <> 9999 AND RO_Cod = " +
            QString::number(demo::kRoteiro) + " ORDER BY LG_Cod");
  };

  QProcess manager;
  manager.setProcessEnvironment(env);
  manager.setProcessChannelMode(QProcess::ForwardedChannels);
  manager.start(bin + "/kestal",
                {"/cfg:" + cfg, QString("/ROT:%1").arg(demo::kRoteiro), QString("/ALU:%1").arg(demo::kAluno),
                 QString("/CLASSE:%1").arg(demo::kClasse)});
  ASSERT_TRUE(manager.waitForStarted());
  ASSERT_TRUE(waitFor([&] { return !lessonWindow().isEmpty(); }, 60000)) << "the first lesson did not show";

  // What the lesson's window shows, as the pupil sees it.
  auto shot = [&](const QString& w) { return test::grabDisplay(x.display(), w); };

  // The pupil clicks the passing figure when it is the target, then asks for
  // the next lesson (F3), until the script has been passed; a key given while
  // the player is busy does nothing and is given again.
  const bool logged = waitFor(
      [&] {
        const QString w = lessonWindow();
        // A click counts only when the target still shows after it: on a busy
        // machine the figure may pass on between the picture and the click, and
        // the pupil then clicks again when the target comes back.
        bool acertou = false;
        for (int tentativa = 0; tentativa < 5 && !acertou && !w.isEmpty(); ++tentativa) {
          if (!waitFor([&] { return test::attentionShowsTarget(shot(w)); }, 20000)) break;
          xdo({"mousemove", "--window", w, QString::number(test::kAttentionPassing.center().x()),
               QString::number(test::kAttentionPassing.center().y()), "click", "1"});
          acertou = test::attentionShowsTarget(shot(w));
        }
        if (acertou) {
          xdo({"windowfocus", "--sync", w});
          xdo({"key", "F3"});
        }
        return waitFor([&] { return !rows().isEmpty(); }, 3000);
      },
      180000);
  ASSERT_TRUE(logged) << "no log row was written";

  // The first row: the demo pupil and class, the script, and one answer text
  // per lesson (its records, ";", the extra result, ";", the reward count
  // reported as 0 because the lesson is stopped first), each followed by ":";
  // each lesson holds the right answer given on its target.
  const QStringList fields = rows().front().split('\t');
  ASSERT_EQ(fields.size(), 4);
  EXPECT_EQ(fields[0].toInt(), demo::kAluno);
  EXPECT_EQ(fields[1].toInt(), demo::kClasse);
  EXPECT_EQ(fields[2].toInt(), demo::kRoteiro);
  const int lessons = int(demo::roteiro(demo::kRoteiro)->aulas.size());
  EXPECT_TRUE(
      QRegularExpression(QString("^([^:]*,A;[^:]*;0:){%1}$").arg(lessons)).match(fields[3]).hasMatch())
      << fields[3].toStdString();

  // Closing the manager (as the lesson runner does) closes the player too.
  QWidget sender;
  sender.setWindowTitle("Tavelo | teste");
  const qint32 kestal = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(kestal, 0);
  ModKestal::SendCopyData(kestal, ModKestal::handleOf(&sender), MSG_FECHA, QString());
  EXPECT_TRUE(manager.waitForFinished(60000));
  EXPECT_TRUE(waitFor([] { return findWindow(caption::Player, 2) == 0; }, 60000));
}

}  // namespace
}  // namespace tavelo
