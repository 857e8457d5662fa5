// A recording peer as a process of its own, under any caption, answering
// requests from a reply fixture; its settings and log are described in
// peer_process.h.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/instalacao.h"
#include "common/util/cmdline.h"
#include "common/util/window_registry.h"
#include "support/reply_table.h"

namespace {

// State shared by main and dispatch: the log, the published window, the replies loaded at start
// and the code that ends the process (0 for none).
QFile logFile;
QWidget* window = nullptr;
tavelo::test::ReplyTable table;
quint32 endCode = 0;

void record(const QString& tag, const QString& text, const QString& extra) {
  // Each line is the tag, TAB, the text in base64, TAB, the extra field; the flush after every
  // line lets a test read the log while the peer still runs.
  logFile.write(tag.toUtf8() + '\t' + text.toUtf8().toBase64() + '\t' + extra.toUtf8() + '\n');
  logFile.flush();
}

// A reply's own caption wins; otherwise TAVELO_FAKE_REPLY_TO, where a trailing '*' asks for a
// prefix match ("Série: *" looks for "Série: " in mode 0); unset, the requester gets it.
qint32 replyTarget(qint32 requester, const tavelo::test::Reply& reply) {
  if (!reply.toCaption.isEmpty()) return tavelo::findWindow(reply.toCaption, reply.toMode);
  QString to = qEnvironmentVariable("TAVELO_FAKE_REPLY_TO");
  if (to.isEmpty()) return requester;
  const bool prefix = to.endsWith(QLatin1Char('*'));
  if (prefix) to.chop(1);
  return tavelo::findWindow(to, prefix ? 0 : 2);
}

bool dispatch(qint32 wParam, quint32 code, const QString& text) {
  record(QString::number(code), text, QString::number(wParam));
  const qint32 self = tavelo::ModKestal::handleOf(window);
  for (const tavelo::test::Reply& r : table.repliesFor(code, text)) {
    const qint32 to = replyTarget(wParam, r);
    const bool taken = to != 0 && tavelo::ModKestal::SendCopyData(to, self, r.code, r.text);
    // "1" when the target took the reply, "0" when it refused it or no window was found.
    record(QStringLiteral("SENT"), QString::number(r.code),
           taken ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // Unhooking first stops further messages; the quit is queued so the sender's SendCopyData still
  // returns.
  if (endCode != 0 && code == endCode) {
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
  const QString replies = qEnvironmentVariable("TAVELO_FAKE_REPLIES");
  QString error;
  // A fixture that cannot be read ends the process with status 2 before any window is published.
  if (!replies.isEmpty() && !table.load(replies, &error)) {
    std::fprintf(stderr, "fake_peer: %s\n", qPrintable(error));
    return 2;
  }
  // The script manager's answer to a block's request: a line per script of
  // the request, named after its code, the code in field 6.
  if (qEnvironmentVariableIsSet("TAVELO_FAKE_ZUDUDO"))
    table.add([](quint32 code, const QString& text) -> QList<tavelo::test::Reply> {
      if (code != tavelo::MSG_HISTORICO_ZUDUDO) return {};
      QString linhas;
      for (const QString& l : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // Field 5 of each request line is the script code: "a\tb\tc\td\t60" gives "Roteiro
        // 60\t\t\t\t\t60\r\n", with 60 again in field 6.
        const QString roteiro = l.section(QLatin1Char('\t'), 4, 4);
        linhas += QStringLiteral("Roteiro %1\t\t\t\t\t%1\r\n").arg(roteiro);
      }
      return {tavelo::test::Reply{tavelo::MSG_HISTORICO_ZUDUDO, linhas, {}, 2}};
    });
  // Unset or not a number gives 0, so no code ends the process.
  endCode = qEnvironmentVariable("TAVELO_FAKE_END_CODE").toUInt();
  record(QStringLiteral("ARGS"), tavelo::commandLineText(QApplication::arguments()), QString());
  QWidget w;
  window = &w;
  const QString caption = qEnvironmentVariable("TAVELO_FAKE_CAPTION");
  w.setWindowTitle(caption.isEmpty() ? QStringLiteral("fake_peer") : caption);
  w.show();
  // Hooked only after the replies and end code are set, so no message arrives to an empty table.
  tavelo::ModKestal::Hook(&w, dispatch);
  return app.exec();
}
