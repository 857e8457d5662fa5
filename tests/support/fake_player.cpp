// A stand-in for the player in the manager's tests: publishes "Ruvo - Tavelo",
// records every message it receives, says it is ready (2123) after each lesson
// and then answers the way a pupil's play would, from a plan.
//
// Environment: TAVELO_FAKE_LOG, the record file (one line per event: a tag, TAB,
// the text in base64; tags "ARGS", a received code, or "SENT" and the code of
// an answer whose send has returned); TAVELO_FAKE_PLAN, the plan file: one line
// per lesson received, "<code> <text>" (2069, 2070 or 2071 and the answer text)
// or "-" for no answer. With TAVELO_FAKE_PLAN_CYCLE set, the plan starts over
// once it has been used up (a long walk with a short plan). TAVELO_FAKE_DELAY_MS:
// how long the pupil takes to answer (50 ms when unset). TAVELO_FAKE_PICKS: the
// chooser's picks, one line per 2121 received from the hub: the 2121 text to
// send back ("(CODROT)60", "(CARAULA)9151") or "-" for none.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "common/transport/mod_kestal.h"
#include "common/ui/instalacao.h"
#include "common/util/cmdline.h"

namespace {

QFile logFile;
QStringList plan;
int lessons = 0;
QStringList picks;
int lists = 0;
QWidget* window = nullptr;

void record(const QString& tag, const QString& text) {
  logFile.write(tag.toUtf8() + '\t' + text.toUtf8().toBase64() + '\n');
  logFile.flush();
}

void answer(int index) {
  if (!plan.isEmpty() && qEnvironmentVariableIsSet("TAVELO_FAKE_PLAN_CYCLE")) index %= plan.size();
  if (index >= plan.size()) return;
  const QString line = plan[index];
  if (line.trimmed() == QLatin1String("-")) return;
  const quint32 code = line.section(QLatin1Char(' '), 0, 0).toUInt();
  const QString text = line.section(QLatin1Char(' '), 1);
  tavelo::ModKestal::SendCopyData(tavelo::ModKestal::findHub(), tavelo::ModKestal::handleOf(window), code,
                                  text);
  record(QStringLiteral("SENT"), QString::number(code));
}

bool dispatch(qint32, quint32 code, const QString& text) {
  record(QString::number(code), text);
  if (code == tavelo::MSG_TEXTO_AULA) {
    const int index = lessons++;
    tavelo::ModKestal::SendCopyData(tavelo::ModKestal::findHub(true), tavelo::ModKestal::handleOf(window),
                                    tavelo::MSG_DADOS_JOGO, QString());
    // The pupil answers later, from the event loop, as the real player does.
    const int delay = qEnvironmentVariableIsSet("TAVELO_FAKE_DELAY_MS")
                          ? qEnvironmentVariableIntValue("TAVELO_FAKE_DELAY_MS")
                          : 50;
    QTimer::singleShot(delay, [index] { answer(index); });
  } else if (code == tavelo::MSG_ESCOLHA) {
    // The pupil picks from the list after it shows, from the event loop.
    const int index = lists++;
    if (index < picks.size() && picks[index].trimmed() != QLatin1String("-")) {
      const QString pick = picks[index];
      QTimer::singleShot(50, [pick] {
        tavelo::ModKestal::SendCopyData(tavelo::ModKestal::findHub(), tavelo::ModKestal::handleOf(window),
                                        tavelo::MSG_ESCOLHA, pick);
        record(QStringLiteral("SENT"), QString::number(tavelo::MSG_ESCOLHA));
      });
    }
  } else if (code == tavelo::MSG_ENCERRA) {
    tavelo::ModKestal::Unhook();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavelo::instalaFormularios();
  logFile.setFileName(qEnvironmentVariable("TAVELO_FAKE_LOG"));
  logFile.open(QIODevice::Append);
  QFile planFile(qEnvironmentVariable("TAVELO_FAKE_PLAN"));
  if (planFile.open(QIODevice::ReadOnly))
    plan = QString::fromUtf8(planFile.readAll()).split(QLatin1Char('\n'));
  QFile picksFile(qEnvironmentVariable("TAVELO_FAKE_PICKS"));
  if (picksFile.open(QIODevice::ReadOnly))
    picks = QString::fromUtf8(picksFile.readAll()).split(QLatin1Char('\n'));
  record(QStringLiteral("ARGS"), tavelo::commandLineText(QApplication::arguments()));
  QWidget w;
  window = &w;
  w.setWindowTitle(tavelo::caption::Player);
  w.show();
  tavelo::ModKestal::Hook(&w, dispatch);
  // Ends with its hub: a test that stopped the manager leaves no player behind.
  // The manager publishes itself before it starts the player, so a hub still
  // unseen after a few seconds died before the first look.
  QTimer watch;
  QElapsedTimer alive;
  alive.start();
  bool hubSeen = false;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const bool hub = tavelo::ModKestal::findHub() != 0;
    if (hubSeen && !hub) QCoreApplication::quit();
    if (!hubSeen && !hub && alive.elapsed() > 5000) QCoreApplication::quit();
    hubSeen = hubSeen || hub;
  });
  watch.start(500);
  return app.exec();
}
